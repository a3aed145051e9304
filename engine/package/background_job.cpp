/*
 * Runs one piece of work at a time on its own thread and hands results back as functions that
 * poll() runs on the thread calling it; also turns a path into a file address and reads a file in
 * pieces. Job and worker meet in a Shared block, with a queue and a finished flag under its mutex
 * and an atomic cancel flag. Both sides own that block.
 */
#include "engine/package/background_job.h"

#include <fstream>
#include <vector>

namespace engine {

struct BackgroundJob::Reporter::Shared {
    std::mutex mutex;
    std::deque<std::function<void()>> queue;
    std::atomic<bool> cancelled{false};
    bool finished = false;  // under mutex: the work returned
};

void BackgroundJob::Reporter::post(std::function<void()> fn) const {
    // A cancel may come between this check and the lock; the function then stays queued, but
    // poll() runs nothing once the flag is set.
    if (shared_->cancelled) return;
    std::lock_guard lock(shared_->mutex);
    shared_->queue.push_back(std::move(fn));
}

void BackgroundJob::Reporter::finish(std::function<void()> fn) const {
    // One lock covers both steps, so busy() cannot see the work finished without its last function
    // in the queue.
    std::lock_guard lock(shared_->mutex);
    if (!shared_->cancelled) shared_->queue.push_back(std::move(fn));
    shared_->finished = true;
}

bool BackgroundJob::Reporter::cancelled() const {
    return shared_->cancelled;
}

BackgroundJob::BackgroundJob() = default;

BackgroundJob::~BackgroundJob() {
    *alive_ = false;
    // Cancelling first lets work that asks cancelled() return early; join() waits for it to return
    // either way.
    cancel();
    join();
}

void BackgroundJob::join() {
    if (thread_.joinable()) thread_.join();
}

bool BackgroundJob::start(std::function<void(const Reporter&)> work) {
    if (busy()) return false;
    // After a cancel busy() is false although the old thread may still run, so this can block. It
    // cannot be left out: assigning to a std::thread that is still joinable ends the program.
    join();
    shared_ = std::make_shared<Reporter::Shared>();
    thread_ = std::thread([shared = shared_, work = std::move(work)] {
        work(Reporter(shared));
        std::lock_guard lock(shared->mutex);
        shared->finished = true;
    });
    return true;
}

size_t BackgroundJob::poll() {
    if (!shared_) return 0;
    std::deque<std::function<void()>> ready;
    {
        std::lock_guard lock(shared_->mutex);
        ready.swap(shared_->queue);
    }
    // A function may destroy this job or start it anew, so the loop uses only these copies and the
    // local queue. The lock is not held while they run, which lets them call back into the job.
    const std::shared_ptr<bool> alive = alive_;
    const std::shared_ptr<Reporter::Shared> shared = shared_;
    size_t ran = 0;
    for (auto& fn : ready) {
        if (!*alive || shared->cancelled) break;
        fn();
        ++ran;
    }
    return ran;
}

void BackgroundJob::cancel() {
    if (!shared_) return;
    shared_->cancelled = true;
    std::lock_guard lock(shared_->mutex);
    shared_->queue.clear();
}

bool BackgroundJob::busy() const {
    if (!shared_ || shared_->cancelled) return false;
    std::lock_guard lock(shared_->mutex);
    return !shared_->finished || !shared_->queue.empty();
}

std::string fileAddress(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::path abs = std::filesystem::absolute(file, ec);
    if (ec) abs = file;
    const std::string path = abs.lexically_normal().generic_string();
    static const char* hex = "0123456789ABCDEF";
    std::string out = "file://";
    for (unsigned char c : path) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~' ||
                           c == '/';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            // A space, byte 0x20, becomes "%20".
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::optional<Bytes> readFileInPieces(const std::filesystem::path& file, uint64_t limit,
                                      const std::function<bool()>& cancelled,
                                      const std::function<void(uint64_t, uint64_t)>& progress,
                                      std::string* error) {
    auto fail = [&](std::string why) -> std::optional<Bytes> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return fail("no such file");
    const uint64_t total = std::filesystem::file_size(file, ec);
    if (ec) return fail("cannot be read (" + ec.message() + ")");
    if (total > limit) return fail("is larger than " + std::to_string(limit >> 20) + " MiB");
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail("cannot be opened");
    progress(0, total);
    constexpr size_t kPiece = 256 * 1024;
    Bytes bytes(static_cast<size_t>(total));
    uint64_t loaded = 0;
    // A file of 600 KiB is read in pieces of 256, 256 and 88 KiB; an empty one skips the loop and
    // gives empty bytes after a single progress(0, 0).
    while (loaded < total) {
        if (cancelled()) return fail("cancelled");
        const size_t n = static_cast<size_t>(std::min<uint64_t>(kPiece, total - loaded));
        if (!in.read(reinterpret_cast<char*>(bytes.data() + loaded),
                     static_cast<std::streamsize>(n))) {
            return fail("cannot be read to its end");
        }
        loaded += n;
        progress(loaded, total);
    }
    return bytes;
}

}  // namespace engine
