// Start to first frame: starts the real app (build/app/tidytown, 1280 x 838 window) again and
// again and times each from just before the process is made to its first frame on the screen,
// as the app's loop reports it (TT_FIRST_FRAME=quit: it writes the steady clock's time of its
// first present and ends). It needs a display: run it under a virtual one,
//   Xvfb :91 -screen 0 1400x900x24 & DISPLAY=:91 build/bench/first_frame_bench [runs] [app...]
// Prints each run, then the median, the fastest and the slowest, in ms. Given other builds of the
// app, it starts each of them in turn, start by start, so that all of them see the same machine.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

long long nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// One start: the ms from just before spawning to the first frame, or a negative number.
double oneStart(const std::string& app) {
    int err[2];
    if (pipe(err) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, err[0]);
    std::vector<std::string> env{"TT_FIRST_FRAME=quit", "SDL_AUDIODRIVER=dummy"};
    for (char** e = environ; *e; ++e) {
        if (std::strncmp(*e, "TT_FIRST_FRAME=", 15) != 0 &&
            std::strncmp(*e, "SDL_AUDIODRIVER=", 16) != 0) {
            env.emplace_back(*e);
        }
    }
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string size = "--size", wh = "1280x838", path = app;
    char* argv[] = {path.data(), size.data(), wh.data(), nullptr};
    pid_t pid = 0;
    const long long start = nowNs();
    const int spawned = posix_spawn(&pid, app.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(err[1]);
    if (spawned != 0) {
        close(err[0]);
        return -1;
    }
    std::string out;
    char buf[4096];
    for (ssize_t n; (n = read(err[0], buf, sizeof buf)) > 0;)
        out.append(buf, static_cast<size_t>(n));
    close(err[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    const size_t at = out.find("first frame at ");
    if (at == std::string::npos) {
        std::fprintf(stderr, "no first frame reported:\n%s\n", out.c_str());
        return -1;
    }
    const long long shown = std::atoll(out.c_str() + at + 15);
    return static_cast<double>(shown - start) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    std::vector<std::string> apps(argv + std::min(argc, 2), argv + argc);
    if (apps.empty()) {
        apps.push_back((std::filesystem::path(TT_BUILD_DIR) / "app" / "tidytown").string());
    }
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "no DISPLAY: run under a virtual display (see the top of %s)\n",
                     __FILE__);
        return 1;
    }
    for (const std::string& app : apps) oneStart(app);  // the files come into the page cache
    std::vector<std::vector<double>> ms(apps.size());
    for (int i = 0; i < runs; ++i) {
        for (size_t a = 0; a < apps.size(); ++a) {
            const double t = oneStart(apps[a]);
            if (t < 0) return 1;
            std::printf("start %2d of %s: first frame after %.1f ms\n", i + 1, apps[a].c_str(), t);
            ms[a].push_back(t);
        }
    }
    for (size_t a = 0; a < apps.size(); ++a) {
        std::vector<double>& m = ms[a];
        std::sort(m.begin(), m.end());
        std::printf(
            "%s: start to first frame over %d starts: median %.1f ms, fastest %.1f, "
            "slowest %.1f\n",
            apps[a].c_str(), runs, m[m.size() / 2], m.front(), m.back());
    }
    return 0;
}
