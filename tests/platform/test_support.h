#pragma once
// A fresh temporary folder per test, and small helper programs written into it.
#include <filesystem>
#include <string>
#include <vector>

namespace engine::test {

class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    // Names of the entries of a folder (this one by default), sorted.
    std::vector<std::string> entries(const std::filesystem::path& folder = {}) const;
    // Writes an executable /bin/sh script and returns its path.
    std::filesystem::path writeScript(const std::string& name, const std::string& body) const;

  private:
    std::filesystem::path path_;
};

std::string readText(const std::filesystem::path& file);
std::vector<uint8_t> readBytes(const std::filesystem::path& file);
void writeText(const std::filesystem::path& file, const std::string& text);

}  // namespace engine::test
