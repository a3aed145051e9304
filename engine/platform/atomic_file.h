#pragma once
// Writing a file whole or not at all.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace engine {

// Writes the bytes to `path` so that afterwards the path holds either all of them or what it
// held before: a temporary file in the same folder is written, flushed to disk and renamed over
// the path. On any failure the temporary file is removed and false is returned with *error
// saying what went wrong; nothing is printed (reporting is the caller's). A new file gets mode
// 0644; a replaced file keeps its mode. Only regular files are written: a folder, a device or
// another special file at the path is refused and left as it is; a symbolic link stays and the
// file it points at is replaced. Temporary files of an earlier write that never finished
// (older than kStaleTemporaryAge) are removed from beside the path.
inline constexpr std::chrono::minutes kStaleTemporaryAge{10};
bool writeFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                         std::string* error = nullptr);

}  // namespace engine
