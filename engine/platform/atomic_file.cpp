/*
 * Replaces a file's content in one step by writing a temporary neighbour and renaming it over the
 * target. The order matters: the data is written and flushed before the rename, so the name never
 * points to a partly written file, and the folder is flushed after it. The first error met is kept
 * and reported once the temporary file is gone.
 */
#include "engine/platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace engine {
namespace {

bool fail(std::string* error, const std::filesystem::path& path, const std::string& what, int err) {
    if (error)
        *error = "cannot write " + path.string() + ": " + what + " (" + std::strerror(err) + ")";
    return false;
}

// write() may take fewer bytes than asked, so the loop goes on from where it stopped; a call
// interrupted by a signal is simply repeated. On failure errno is left for the caller.
bool writeAll(int fd, std::span<const uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

bool writeFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                         std::string* error) {
    if (path.empty() || !path.has_filename()) {
        if (error) *error = "cannot write \"" + path.string() + "\": not a file name";
        return false;
    }
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    // The temporary file sits in the target's own folder because rename() cannot cross file
    // systems. "out/a.json" gives the pattern "out/.a.json.XXXXXX".
    const std::string pattern = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    // mkostemp writes the chosen name into its argument, so it needs a writable, null-terminated
    // buffer.
    std::vector<char> temp(pattern.begin(), pattern.end());
    temp.push_back('\0');

    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return fail(error, path, "cannot make a temporary file in " + folder.string(), errno);
    const std::string tempPath(temp.data());

    int err = 0;
    std::string what;
    // mkostemp creates the file readable by its owner only; fchmod sets the exact mode, unaffected
    // by the umask.
    if (::fchmod(fd, 0644) != 0) {
        err = errno;
        what = "cannot set the file mode";
    } else if (!writeAll(fd, bytes)) {
        err = errno;
        what = "writing failed";
    } else if (::fsync(fd) != 0) {
        err = errno;
        what = "flushing to disk failed";
    }
    // The descriptor is closed on every path, but a close error counts only if nothing failed
    // earlier, so the first cause is the one reported.
    if (::close(fd) != 0 && err == 0) {
        err = errno;
        what = "closing failed";
    }
    if (err == 0 && ::rename(tempPath.c_str(), path.c_str()) != 0) {
        err = errno;
        what = "cannot put the file in place";
    }
    // The error number was saved in `err` because unlink may change errno.
    if (err != 0) {
        ::unlink(tempPath.c_str());
        return fail(error, path, what, err);
    }
    // Make the rename itself durable; the file is already in place if this fails.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace engine
