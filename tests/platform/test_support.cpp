/*
 * Gives each test a folder of its own and the means to fill and inspect it. The folder lives as
 * long as its TempFolder object: the constructor creates it under gtest's temporary directory and
 * the destructor removes it with everything inside.
 */
#include "test_support.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace engine::test {

TempFolder::TempFolder() {
    std::string pattern =
        (std::filesystem::path(testing::TempDir()) / "tt-platform-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    // mkdtemp replaces the X characters in place, so it needs a writable buffer that ends in a
    // null character.
    buffer.push_back('\0');
    if (!::mkdtemp(buffer.data())) throw std::runtime_error("mkdtemp failed");
    path_ = buffer.data();
}

TempFolder::~TempFolder() {
    // Errors go into a code that nobody reads, because an exception leaving a destructor would end
    // the program.
    std::error_code ec;
    // Folders a test made read-only are opened again so they can be removed.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        // The iterator enters a folder only on the next increment, so the rights are added while
        // it still stands on the folder.
        if (it->is_directory(ec)) {
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
        }
    }
    std::filesystem::remove_all(path_, ec);
}

std::vector<std::string> TempFolder::entries(const std::filesystem::path& folder) const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.empty() ? path_ : folder)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no fixed order; sorting lets tests compare against a literal list.
    std::sort(names.begin(), names.end());
    return names;
}

std::filesystem::path TempFolder::writeScript(const std::string& name,
                                              const std::string& body) const {
    const auto file = path_ / name;
    writeText(file, "#!/bin/sh\n" + body);
    // The execute right is needed because the script is started directly as a program.
    std::filesystem::permissions(file, std::filesystem::perms::owner_all);
    return file;
}

std::string readText(const std::filesystem::path& file) {
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<uint8_t> readBytes(const std::filesystem::path& file) {
    const std::string text = readText(file);
    return {text.begin(), text.end()};
}

void writeText(const std::filesystem::path& file, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the text is written out before
    // the function returns. An existing file is replaced.
    std::ofstream(file, std::ios::binary) << text;
}

}  // namespace engine::test
