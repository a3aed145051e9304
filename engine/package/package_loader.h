#pragma once
// Loading a package file: read in the background, checked whole, and handed over as one
// LoadedPackage (definitions, art, sound bytes, address) or refused with one clear error.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>

#include "engine/audio/sound_library.h"
#include "engine/clip/clip.h"
#include "engine/package/background_loader.h"
#include "engine/package/checker.h"

namespace engine {

struct LoadedPackage {
    PackageInfo info;
    std::shared_ptr<const Library> library;
    std::shared_ptr<ArtStore> art;                     // holds the package's SVG files
    std::map<std::string, Bytes, std::less<>> sounds;  // encoded sound files by library name
    std::shared_ptr<const SoundLibrary> soundLibrary;  // the same sounds, decoded
    std::string address;                               // file://<absolute path>
    uint64_t bytes = 0;                                // the package file's size
};

struct LoadOptions {
    ArtStoreFactory makeArtStore;  // empty: makeSvgArtStore
};

// Checks and builds a package from the bytes of its file. `file` names it in messages and gives
// the name the package must carry.
LoadOutcome<LoadedPackage> loadPackageBytes(std::span<const uint8_t> bytes,
                                            const std::filesystem::path& file,
                                            const std::string& address,
                                            const LoadOptions& options = {});
// The same on the calling thread, from the file.
LoadOutcome<LoadedPackage> loadPackageFile(const std::filesystem::path& file,
                                           const LoadOptions& options = {});

// Loads a package file on a background thread; see BackgroundLoader for the events. Each load
// builds everything anew: two loads of one file give two independent packages.
class PackageLoader : public BackgroundLoader<LoadedPackage> {
  public:
    explicit PackageLoader(LoadOptions options = {});
};

// A game context with the package's library, art, sounds and address, and its download
// progress.
std::shared_ptr<GameContext> makeGameContext(const LoadedPackage& package);

}  // namespace engine
