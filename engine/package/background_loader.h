#pragma once
// Loading one file in the background: progress (bytes loaded and total, and the file's own
// address), then either completion with the finished result or one error. Everything is
// delivered by poll() on the thread that calls it; a result is made whole on the background
// thread, so nothing half-made ever reaches the caller.
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/package/background_job.h"
#include "engine/package/fault.h"

namespace engine {

struct LoadProgress {
    uint64_t loaded = 0;
    uint64_t total = 0;   // the file's size
    std::string address;  // the file's own address (file://...)
};

struct LoadError {
    std::string message;  // one clear message: "<file>: <place>: <what is wrong>"
    Faults faults;        // every fault, when there were several
    std::string address;
};

// What decoding a file's bytes gives: a value, or an error when value is null.
template <class T>
struct LoadOutcome {
    std::shared_ptr<const T> value;
    LoadError error;
};

template <class T>
class BackgroundLoader {
  public:
    struct Handlers {
        std::function<void(const LoadProgress&)> progress;
        std::function<void(std::shared_ptr<const T>)> complete;
        std::function<void(const LoadError&)> error;
    };
    // Turns the whole file's bytes into the result; runs on the background thread.
    using Decode = std::function<LoadOutcome<T>(Bytes bytes, const std::filesystem::path& file,
                                                const std::string& address)>;

    BackgroundLoader(Decode decode, uint64_t limit) : decode_(std::move(decode)), limit_(limit) {}
    BackgroundLoader(const BackgroundLoader&) = delete;
    BackgroundLoader& operator=(const BackgroundLoader&) = delete;

    // Starts loading `file`; false while an earlier load of this loader is not finished.
    bool load(std::filesystem::path file, Handlers handlers) {
        if (job_.busy()) return false;
        handlers_ = std::move(handlers);
        progress_ = {};
        return job_.start([this, file = std::move(file), decode = decode_,
                           limit = limit_](const BackgroundJob::Reporter& r) {
            const std::string address = fileAddress(file);
            auto fail = [&](std::string message, Faults faults = {}) {
                r.finish([this, e = LoadError{std::move(message), std::move(faults), address}] {
                    auto h = handlers_.error;
                    if (h) h(e);
                });
            };
            try {
                std::string why;
                auto bytes = readFileInPieces(
                    file, limit, [&] { return r.cancelled(); },
                    [&](uint64_t loaded, uint64_t total) {
                        r.post([this, p = LoadProgress{loaded, total, address}] {
                            progress_ = p;
                            auto h = handlers_.progress;
                            if (h) h(p);
                        });
                    },
                    &why);
                if (!bytes) return fail(file.string() + ": " + why);
                LoadOutcome<T> out = decode(std::move(*bytes), file, address);
                if (!out.value)
                    return fail(std::move(out.error.message), std::move(out.error.faults));
                r.finish([this, v = std::move(out.value)] {
                    auto h = handlers_.complete;
                    if (h) h(v);
                });
            } catch (const std::exception& e) {
                fail(file.string() + ": " + e.what());
            }
        });
    }

    // Delivers what happened since the last call; the frame loop calls it each iteration.
    // A handler may destroy the loader.
    void poll() { job_.poll(); }
    // Stops the load; none of its handlers is called any more.
    void cancel() { job_.cancel(); }
    // Started and its completion or error not yet delivered.
    bool loading() const { return job_.busy(); }
    // The latest progress delivered.
    const LoadProgress& progress() const { return progress_; }

  private:
    Decode decode_;
    uint64_t limit_;
    Handlers handlers_;
    LoadProgress progress_;
    BackgroundJob job_;  // last: its thread ends before the members above go
};

}  // namespace engine
