/*
 * Starts child programs with posix_spawnp and collects their output and exit status. Both ways of
 * starting go through spawn(): RunningProcess::start first queues its pipe ends as the child's
 * stdout and stderr, while startProcess queues nothing and asks for a new session. A
 * RunningProcess is then driven by poll(), which drains both pipes to their end before it collects
 * the exit status; runProcess repeats that without a time limit. A pid from startProcess is the
 * caller's to wait for, for instance through a ChildReaper. Once a child is collected its pid may
 * be reused, so it must not be waited for again.
 */
#include "engine/platform/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

extern char** environ;

namespace engine {
namespace {

// Bytes kept per stream (1048576). poll() goes on reading beyond it and drops the rest, so that a
// talkative child does not block on a full pipe.
constexpr size_t kOutputCap = 1 << 20;

// Closes the descriptor when it goes out of scope.
class Fd {
  public:
    Fd() = default;
    explicit Fd(int fd) : fd_(fd) {}
    Fd(Fd&& o) noexcept : fd_(o.release()) {}
    // o is released before reset() closes anything, so moving an Fd onto itself keeps the
    // descriptor open.
    Fd& operator=(Fd&& o) noexcept {
        reset(o.release());
        return *this;
    }
    ~Fd() { reset(); }
    int get() const { return fd_; }
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    void reset(int fd = -1) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }

  private:
    int fd_ = -1;
};

struct SpawnActions {
    posix_spawn_file_actions_t actions;
    SpawnActions() { posix_spawn_file_actions_init(&actions); }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&actions); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;
};

struct SpawnAttributes {
    posix_spawnattr_t attr;
    explicit SpawnAttributes(bool newSession) {
        posix_spawnattr_init(&attr);
        sigset_t none;
        sigemptyset(&none);
        // Blocked and ignored signals both survive exec, so the mask is emptied here and the
        // listed signals go back to their default action below.
        posix_spawnattr_setsigmask(&attr, &none);
        sigset_t defaults;
        sigemptyset(&defaults);
        for (int sig : {SIGPIPE, SIGINT, SIGQUIT, SIGTERM, SIGCHLD, SIGHUP})
            sigaddset(&defaults, sig);
        posix_spawnattr_setsigdefault(&attr, &defaults);
        short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
        if (newSession) flags |= POSIX_SPAWN_SETSID;
        posix_spawnattr_setflags(&attr, flags);
    }
    ~SpawnAttributes() { posix_spawnattr_destroy(&attr); }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;
};

// The pointers borrow from args, which must outlive the result and stay unchanged. The closing
// null is the end mark that exec needs.
std::vector<char*> argvOf(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    return argv;
}

pid_t spawn(const std::vector<std::string>& args, SpawnActions& actions, bool newSession,
            std::string* error) {
    if (args.empty() || args[0].empty()) {
        if (error) *error = "no program given";
        return -1;
    }
    SpawnAttributes attributes(newSession);
    // File actions run in the order they were added. The caller's dup2 actions therefore come
    // first; closing everything from descriptor 3 up before them would take away the pipe ends
    // they copy.
    posix_spawn_file_actions_addopen(&actions.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The helper gets stdin, stdout and stderr and nothing else of the app's.
    posix_spawn_file_actions_addclosefrom_np(&actions.actions, STDERR_FILENO + 1);
    std::vector<char*> argv = argvOf(args);
    pid_t pid = -1;
    // The error comes back as the return value, not in errno.
    const int rc =
        posix_spawnp(&pid, argv[0], &actions.actions, &attributes.attr, argv.data(), environ);
    if (rc != 0) {
        if (error) *error = "cannot start " + args[0] + ": " + std::strerror(rc);
        return -1;
    }
    return pid;
}

// Returns the raw wait status, or -1 when there is no such child to wait for.
int waitFor(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return status;
}

}  // namespace

struct RunningProcess::Streams {
    Fd out, err;
};

std::unique_ptr<RunningProcess> RunningProcess::start(const std::vector<std::string>& argv,
                                                      std::string* error) {
    int outPipe[2];
    int errPipe[2];
    // Close-on-exec keeps these ends out of other programs started meanwhile; the copies dup2
    // makes in the child lack the flag and stay open.
    if (::pipe2(outPipe, O_CLOEXEC) != 0) {
        if (error) *error = std::string("cannot make a pipe: ") + std::strerror(errno);
        return nullptr;
    }
    Fd outRead(outPipe[0]), outWrite(outPipe[1]);
    if (::pipe2(errPipe, O_CLOEXEC) != 0) {
        if (error) *error = std::string("cannot make a pipe: ") + std::strerror(errno);
        return nullptr;
    }
    Fd errRead(errPipe[0]), errWrite(errPipe[1]);

    SpawnActions actions;
    posix_spawn_file_actions_adddup2(&actions.actions, outWrite.get(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions.actions, errWrite.get(), STDERR_FILENO);
    const pid_t pid = spawn(argv, actions, false, error);
    if (pid < 0) return nullptr;
    auto streams = std::make_unique<Streams>();
    streams->out = std::move(outRead);
    streams->err = std::move(errRead);
    // The write ends close on return. Were they kept here, the read ends would never report end of
    // file and poll() could not finish.
    return std::unique_ptr<RunningProcess>(new RunningProcess(pid, std::move(streams)));
}

RunningProcess::RunningProcess(pid_t pid, std::unique_ptr<Streams> streams)
    : pid_(pid), streams_(std::move(streams)) {}

RunningProcess::~RunningProcess() {
    if (ended_) return;
    // With the read ends closed first, a child stuck writing to a full pipe gets an error instead
    // of waiting for a reader.
    streams_.reset();
    ::kill(pid_, SIGTERM);
    waitFor(pid_);
}

bool RunningProcess::poll(int timeoutMs) {
    if (ended_) return true;
    Fd* streams[2] = {&streams_->out, &streams_->err};
    std::string* sinks[2] = {&result_.out, &result_.err};
    char buffer[4096];
    while (streams_->out.get() >= 0 || streams_->err.get() >= 0) {
        // A stream that has ended has descriptor -1, which ::poll skips, leaving its revents 0.
        // The timeout applies to each round, not to the whole call.
        pollfd fds[2] = {{streams[0]->get(), POLLIN, 0}, {streams[1]->get(), POLLIN, 0}};
        const int ready = ::poll(fds, 2, timeoutMs);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;  // nothing yet (or poll failed: try again later)
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                streams[i]->reset();  // end of this stream
                continue;
            }
            std::string& sink = *sinks[i];
            if (sink.size() < kOutputCap) {
                // With 1048000 bytes held and 4096 read, only the 576 that still fit are added.
                sink.append(buffer, std::min(static_cast<size_t>(n), kOutputCap - sink.size()));
            }
        }
    }
    // Both streams have ended; the child has ended too, or is about to.
    int status = 0;
    pid_t r;
    do {
        // Without blocking, 0 means the child still runs; the next call finds both streams closed
        // and comes straight back here.
        r = ::waitpid(pid_, &status, timeoutMs < 0 ? 0 : WNOHANG);
    } while (r < 0 && errno == EINTR);
    if (r == 0) return false;
    // Set even when waitpid failed, so that neither a later poll() nor the destructor waits again;
    // exited then stays false.
    ended_ = true;
    if (r > 0 && WIFEXITED(status)) {
        result_.exited = true;
        result_.exitCode = WEXITSTATUS(status);
    }
    return true;
}

std::optional<ProcessResult> runProcess(const std::vector<std::string>& argv, std::string* error) {
    auto process = RunningProcess::start(argv, error);
    if (!process) return std::nullopt;
    // poll(-1) can still return false when ::poll itself fails, hence the loop.
    while (!process->poll(-1)) {
    }
    return process->result();
}

pid_t startProcess(const std::vector<std::string>& argv, std::string* error) {
    SpawnActions actions;
    return spawn(argv, actions, true, error);
}

size_t ChildReaper::reapFinished() {
    std::erase_if(children_, [](pid_t child) {
        int status = 0;
        pid_t r;
        do {
            r = ::waitpid(child, &status, WNOHANG);
        } while (r < 0 && errno == EINTR);
        return r != 0;  // ended and collected, or not ours to wait for any more
    });
    return children_.size();
}

// Waits in the order added; children that end earlier simply stay uncollected until their turn.
void ChildReaper::waitAll() {
    for (pid_t child : children_) waitFor(child);
    children_.clear();
}

}  // namespace engine
