#pragma once
// Keeps what system libraries print on stderr while a device is opened (ALSA's and Wayland's
// probing lines) from the user: stderr goes to /dev/null for the object's lifetime. Our own
// messages are written after it, with the reason the library gave through its error call.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace engine {

class QuietStderr {
  public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStderr() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    int saved_ = -1;
};

}  // namespace engine
