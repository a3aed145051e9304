#pragma once
// Starting helper programs (the file dialog, the web opener) without a shell: posix_spawnp with
// an argv array, stdin from /dev/null, signals at their defaults in the child.
#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct ProcessResult {
    bool exited = false;  // ended by exit(), not by a signal
    int exitCode = -1;    // when exited
    std::string out;      // what it wrote on stdout (the first MiB)
    std::string err;      // what it wrote on stderr (the first MiB)
};

// A helper started with its stdout and stderr collected, followed without blocking the caller.
class RunningProcess {
  public:
    // Starts argv[0] (looked up on PATH unless it holds a '/'); nothing, with *error set, when
    // it could not be started.
    static std::unique_ptr<RunningProcess> start(const std::vector<std::string>& argv,
                                                 std::string* error = nullptr);
    // A child still running is killed and collected.
    ~RunningProcess();
    RunningProcess(const RunningProcess&) = delete;
    RunningProcess& operator=(const RunningProcess&) = delete;

    // Reads what the child wrote, waiting up to timeoutMs (-1: until it has ended); true once it
    // has ended and result() is complete.
    bool poll(int timeoutMs = 0);
    const ProcessResult& result() const { return result_; }

  private:
    struct Streams;
    RunningProcess(pid_t pid, std::unique_ptr<Streams> streams);
    pid_t pid_;
    std::unique_ptr<Streams> streams_;
    ProcessResult result_;
    bool ended_ = false;
};

// Runs argv[0] (looked up on PATH unless it holds a '/') with the arguments as they stand and
// waits for it to end. Empty, with *error set, when it could not be started (for instance
// because it is not installed).
std::optional<ProcessResult> runProcess(const std::vector<std::string>& argv,
                                        std::string* error = nullptr);

// Starts argv[0] in a session of its own and returns at once; the caller reaps the child (see
// ChildReaper). Returns the child's id, or -1 with *error set.
pid_t startProcess(const std::vector<std::string>& argv, std::string* error = nullptr);

// Children started with startProcess whose exit status is collected without blocking.
class ChildReaper {
  public:
    ChildReaper() = default;
    ChildReaper(const ChildReaper&) = delete;
    ChildReaper& operator=(const ChildReaper&) = delete;
    // Children still running are not waited for; the system reaps them after the app.
    ~ChildReaper() { reapFinished(); }

    void add(pid_t child) { children_.push_back(child); }
    // Collects the children that have ended (waitpid WNOHANG); returns how many still run.
    size_t reapFinished();
    // Waits until every child has ended.
    void waitAll();

  private:
    std::vector<pid_t> children_;
};

}  // namespace engine
