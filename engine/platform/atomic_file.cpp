/*
 * Replaces a file so that a reader finds either the old content or the new, never a half-written
 * mix. The bytes go to a temporary file in the target's folder, which gets its owner and mode, is
 * flushed to disk and is then renamed over the target. A failure up to the rename removes the
 * temporary file and leaves the target as it was. Each write also clears out old temporary files
 * of the same name first.
 */
#include "engine/platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <vector>

namespace engine {
namespace {

// Takes the error number as a value, since a later call may change errno, and returns false so
// that callers can report and leave in one statement.
bool fail(std::string* error, const std::filesystem::path& path, const std::string& what, int err) {
    if (error)
        *error = "cannot write " + path.string() + ": " + what + " (" + std::strerror(err) + ")";
    return false;
}

// write() may take fewer bytes than asked: if 4 of 10 are taken, the next round starts at offset 4
// with 6 left. A signal that interrupts it before anything is written just repeats the call. On
// failure errno is still the one from write().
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

// What stands at the path, through symbolic links: nothing, a regular file (its mode and owner
// in `st`), or something else.
enum class Target { none, regular, other };
Target targetAt(const std::filesystem::path& path, struct stat& st, int& err) {
    if (::stat(path.c_str(), &st) != 0) {
        err = errno;
        return Target::none;
    }
    return S_ISREG(st.st_mode) ? Target::regular : Target::other;
}

// Our own temporary files beside `name` (".name.XXXXXX") that a crashed write left behind; a
// fresh one may belong to a write in progress in another process and is left alone.
void removeStaleTemporaries(const std::filesystem::path& folder, const std::string& name) {
    const std::string prefix = "." + name + ".";
    const auto staleBefore = std::filesystem::file_time_type::clock::now() - kStaleTemporaryAge;
    std::error_code ec;
    // An error while listing the folder just ends the sweep; it does not stop the write.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        // The 6 is the length of the random part. For "a.txt" the prefix ".a.txt." has 7
        // characters, so just names of 13 characters match.
        if (entry.size() != prefix.size() + 6 || entry.compare(0, prefix.size(), prefix) != 0) {
            continue;
        }
        struct stat st {};
        // lstat looks at the entry itself, so a symbolic link with a matching name is skipped, as
        // are files of other users.
        if (::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
            st.st_uid != ::geteuid()) {
            continue;
        }
        std::error_code timeError;
        const auto written = std::filesystem::last_write_time(it->path(), timeError);
        if (!timeError && written < staleBefore) ::unlink(it->path().c_str());
    }
}

}  // namespace

bool writeFileAtomically(const std::filesystem::path& chosen, std::span<const uint8_t> bytes,
                         std::string* error) {
    if (chosen.empty() || !chosen.has_filename()) {
        if (error) *error = "cannot write \"" + chosen.string() + "\": not a file name";
        return false;
    }
    // A symbolic link is kept: the file it points at is the one replaced.
    std::filesystem::path path = chosen;
    std::error_code linkError;
    if (std::filesystem::is_symlink(chosen, linkError)) {
        const auto resolved = std::filesystem::weakly_canonical(chosen, linkError);
        if (linkError) return fail(error, chosen, "cannot follow the link", linkError.value());
        path = resolved;
    }
    struct stat existing {};
    int statError = 0;
    const Target target = targetAt(path, existing, statError);
    if (target == Target::other) {
        if (error) {
            *error = "cannot write " + chosen.string() +
                     ": it is not a regular file (a folder, a device or another special file)";
        }
        return false;
    }
    // ENOENT is the normal case of a new file. With another error, such as a denied folder, it is
    // unknown what stands there, so nothing is written.
    if (target == Target::none && statError != ENOENT) {
        return fail(error, chosen, "cannot look at what is there", statError);
    }
    // The temporary file has to share the target's folder because rename() does not work across
    // file systems. A bare file name means the current folder.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    removeStaleTemporaries(folder, path.filename().string());
    const std::string pattern = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    // mkostemp writes the chosen name into its argument, so it needs a writable buffer that ends
    // in a null character.
    std::vector<char> temp(pattern.begin(), pattern.end());
    temp.push_back('\0');

    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return fail(error, path, "cannot make a temporary file in " + folder.string(), errno);
    const std::string tempPath(temp.data());

    int err = 0;
    std::string what;
    // A replaced file keeps its permissions (and, where we may, its owner and group).
    const mode_t mode = target == Target::regular ? (existing.st_mode & 07777) : 0644;
    // The owner is set before the mode because changing the owner can clear the set-user-ID and
    // set-group-ID bits. A refusal is ignored, and the file then stays with the user who writes
    // it.
    if (target == Target::regular &&
        (existing.st_uid != ::geteuid() || existing.st_gid != ::getegid())) {
        [[maybe_unused]] const int ignored = ::fchown(fd, existing.st_uid, existing.st_gid);
    }
    if (::fchmod(fd, mode) != 0) {
        err = errno;
        what = "cannot set the file mode";
    } else if (!writeAll(fd, bytes)) {
        err = errno;
        what = "writing failed";
    } else if (::fsync(fd) != 0) {
        err = errno;
        what = "flushing to disk failed";
    }
    // The descriptor is closed even after a failure, but an earlier error is kept, as it names the
    // real cause.
    if (::close(fd) != 0 && err == 0) {
        err = errno;
        what = "closing failed";
    }
    if (err == 0 && ::rename(tempPath.c_str(), path.c_str()) != 0) {
        err = errno;
        what = "cannot put the file in place";
    }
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
