#pragma once
// The files of a package, read from its source folder or from its package file, and the
// writing of package files.
//
// A source folder holds manifest.txt (and the .txt files it includes), art/*.svg and
// sounds/*.wav|*.ogg. A package file is a zip archive of manifest.txt (the normalised manifest),
// art/ and sounds/ with the same names.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/package/fault.h"

namespace engine {

inline constexpr const char* kManifestFile = "manifest.txt";
inline constexpr const char* kPackageExtension = ".pack";

// Limits that keep a hostile archive from exhausting memory.
struct PackageLimits {
    static constexpr uint64_t kMaxFileBytes = 64u << 20;    // one file inside a package
    static constexpr uint64_t kMaxTotalBytes = 512u << 20;  // all of them
    static constexpr uint64_t kMaxEntries = 10000;
};

using Bytes = std::vector<uint8_t>;
using FileMap = std::map<std::string, Bytes, std::less<>>;

struct PackageFiles {
    // Shown before each fault: the source folder or the package file, as it was named.
    std::string origin;
    std::map<std::string, std::string, std::less<>> texts;  // manifest.txt and the other .txt
    FileMap art;     // by name under art/ ("bar.svg", "ui/button.svg")
    FileMap sounds;  // by name under sounds/
    Faults faults;   // what went wrong reading them

    // The text of a file, for parseManifest.
    std::optional<std::string> text(const std::string& name) const;
};

// Reads a source folder; the sound files may also come from a folder of their own (sounds the
// build makes), which then stands for sounds/.
PackageFiles readSourceFolder(const std::filesystem::path& folder,
                              const std::optional<std::filesystem::path>& soundsFolder = {});
// Reads a package file's bytes; `origin` names it in faults.
PackageFiles readArchive(std::span<const uint8_t> bytes, std::string origin);
PackageFiles readPackageFile(const std::filesystem::path& file);

// Reads a whole file, or nothing (with *error set) when it cannot be read or is larger than
// `limit` bytes.
std::optional<Bytes> readWholeFile(const std::filesystem::path& file, uint64_t limit,
                                   std::string* error);

// The bytes of a package file holding `manifest` as manifest.txt and every art and sound file
// of `files`. The same input always gives the same bytes.
std::optional<Bytes> writeArchive(const std::string& manifest, const PackageFiles& files,
                                  std::string* error);

}  // namespace engine
