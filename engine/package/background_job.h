#pragma once
// Work on a thread of its own whose reports reach the main thread only through poll(), which
// the frame loop calls each iteration; the stage and the clips stay on one thread.
#include <atomic>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/package/package_files.h"

namespace engine {

class BackgroundJob {
  public:
    // What the work holds: it posts functions for the polling thread and watches for cancel.
    class Reporter {
      public:
        void post(std::function<void()> fn) const;
        // The work's last report: once it is delivered the job is no longer busy, even if its
        // thread has not quite returned yet.
        void finish(std::function<void()> fn) const;
        bool cancelled() const;

      private:
        friend class BackgroundJob;
        struct Shared;
        explicit Reporter(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}
        std::shared_ptr<Shared> shared_;
    };

    BackgroundJob();
    ~BackgroundJob();  // cancels, waits for the thread and drops what was not delivered
    BackgroundJob(const BackgroundJob&) = delete;
    BackgroundJob& operator=(const BackgroundJob&) = delete;

    // Starts the work on a new thread; false while earlier work is still running or has
    // reports waiting.
    bool start(std::function<void(const Reporter&)> work);
    // Runs, on the calling thread and in order, what the work posted since the last poll.
    // A posted function may destroy this job; poll then stops at once. Returns how many ran.
    size_t poll();
    // Asks the work to stop; nothing it posted and nothing it posts later is delivered.
    void cancel();
    // Work was started and not everything it posted has been delivered yet.
    bool busy() const;

  private:
    void join();
    std::shared_ptr<Reporter::Shared> shared_;
    std::thread thread_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// "file://" and the absolute path, with bytes outside the unreserved set percent-encoded.
std::string fileAddress(const std::filesystem::path& file);

// Reads a whole file in pieces, calling progress(loaded, total) after opening it and after
// each piece. Nothing when it cannot be read, is larger than `limit`, or cancelled() says so.
std::optional<Bytes> readFileInPieces(const std::filesystem::path& file, uint64_t limit,
                                      const std::function<bool()>& cancelled,
                                      const std::function<void(uint64_t, uint64_t)>& progress,
                                      std::string* error);

}  // namespace engine
