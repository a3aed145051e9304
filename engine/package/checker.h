#pragma once
// The package check: a package is read, parsed and held against its own art and sounds as a
// whole, and every fault is reported with its file, its line and what is wrong. The packer runs
// it before writing a package file, the loader before handing a package over, and the games'
// tests through it hold their packages against their code (see expectations.h).
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/audio/sound.h"
#include "engine/package/art_budget.h"
#include "engine/package/fault.h"
#include "engine/package/manifest.h"
#include "engine/package/package_files.h"
#include "engine/render/art_store.h"

namespace engine {

using ArtStoreFactory = std::function<std::unique_ptr<ArtStore>()>;

struct CheckOptions {
    ArtStoreFactory makeArtStore;  // empty: makeSvgArtStore
    // When set, the package must carry this name (the name of its package file).
    std::string expectedName;
    // What each picture may ask of the renderer; one over it is refused with its file named.
    ArtBudget artBudget;
};

struct CheckedPackage {
    std::string origin;  // the source folder or package file, as named
    Faults faults;       // empty when the package passed
    Manifest manifest;
    std::shared_ptr<ArtStore> art;  // holds the package's SVG files
    // Every sound file decoded (engine/audio), by name under sounds/; each is named after the
    // first library name that uses it.
    std::map<std::string, SoundRef, std::less<>> sounds;
    bool ok() const { return faults.empty(); }
};

// Parses and checks the files of a package (their reading faults included).
CheckedPackage checkPackage(const PackageFiles& files, const CheckOptions& options = {});
// Reads a source folder or a package file and checks it.
CheckedPackage checkPackageAt(const std::filesystem::path& path, const CheckOptions& options = {});

// The checks of a parsed manifest against the art and the sound files of its package: symbols,
// frames, labels, instance names, art references, action targets, and sounds that name a file
// which exists. Appends every fault.
void checkManifest(const Manifest& manifest, const ArtStore& art, const FileMap& sounds,
                   Faults& faults);

}  // namespace engine
