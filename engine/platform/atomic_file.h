#pragma once
// Writing a file whole or not at all.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace engine {

// Writes the bytes to `path` so that afterwards the path holds either all of them or what it
// held before: a temporary file in the same folder is written, flushed to disk and renamed over
// the path. On any failure the temporary file is removed and false is returned with *error
// saying what went wrong; nothing is printed (reporting is the caller's). A new file gets mode
// 0644.
bool writeFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                         std::string* error = nullptr);

}  // namespace engine
