/*
 * Takes a package from file bytes to a LoadedPackage in a fixed order: unpack the archive, check
 * it, build the library, then register the decoded sounds. The blocking and the background loader
 * both end in loadPackageBytes, so they accept and refuse the same packages. The outcome gets its
 * value only after the last step; an earlier failure returns with just the error filled in.
 */
#include "engine/package/package_loader.h"

#include "engine/package/library_builder.h"

namespace engine {

LoadOutcome<LoadedPackage> loadPackageBytes(std::span<const uint8_t> bytes,
                                            const std::filesystem::path& file,
                                            const std::string& address,
                                            const LoadOptions& options) {
    LoadOutcome<LoadedPackage> out;
    out.error.address = address;
    const std::string origin = file.string();
    const PackageFiles files = readArchive(bytes, origin);
    CheckOptions check;
    check.makeArtStore = options.makeArtStore;
    // The name a package must carry is its file name without the extension: "games/111.pack" has
    // to declare "111".
    check.expectedName = file.stem().string();
    CheckedPackage checked = checkPackage(files, check);
    if (!checked.ok()) {
        // The message spells out the first fault and counts the rest: three faults end in "(and 2
        // more faults)", two in "(and 1 more fault)". The full list is moved into the error
        // afterwards, because the message still reads from it.
        out.error.message = checked.faults.front().formatLoadError(origin);
        if (checked.faults.size() > 1) {
            out.error.message += " (and " + std::to_string(checked.faults.size() - 1) +
                                 " more fault" + (checked.faults.size() > 2 ? "s)" : ")");
        }
        out.error.faults = std::move(checked.faults);
        return out;
    }
    // The library is built before the art is moved out of the check result, since both need the
    // same store.
    auto package = std::make_shared<LoadedPackage>();
    package->info = checked.manifest.info;
    package->library = buildLibrary(checked.manifest, checked.art);
    package->art = std::move(checked.art);
    auto sounds = std::make_shared<SoundLibrary>();
    for (const SoundDef& s : checked.manifest.sounds) {
        const Bytes& encoded = files.sounds.at(s.file);  // present: the check saw to it
        package->sounds[s.name] = encoded;
        // The check result keys decoded sounds by file, while the package keys them by library
        // name, so two names for one file find the same decoded sound here.
        const SoundRef& decoded = checked.sounds.at(s.file);
        std::string error;
        // A file under a second library name is the same sound under that name.
        if (!sounds->add(decoded->name() == s.name ? decoded : decoded->renamed(s.name), &error)) {
            out.error.message = Fault{s.place.file, s.place.line, error}.formatLoadError(origin);
            return out;
        }
    }
    package->soundLibrary = std::move(sounds);
    package->address = address;
    package->bytes = bytes.size();
    out.value = std::move(package);
    return out;
}

LoadOutcome<LoadedPackage> loadPackageFile(const std::filesystem::path& file,
                                           const LoadOptions& options) {
    const std::string address = fileAddress(file);
    std::string why;
    auto bytes = readWholeFile(file, PackageLimits::kMaxTotalBytes, &why);
    if (!bytes) {
        LoadOutcome<LoadedPackage> out;
        out.error = {file.string() + ": " + why, {}, address};
        return out;
    }
    return loadPackageBytes(*bytes, file, address, options);
}

// The options live in the closure, so each load this loader starts uses the same ones.
PackageLoader::PackageLoader(LoadOptions options)
    : BackgroundLoader<LoadedPackage>(
          [options = std::move(options)](Bytes bytes, const std::filesystem::path& file,
                                         const std::string& address) {
              return loadPackageBytes(bytes, file, address, options);
          },
          PackageLimits::kMaxTotalBytes) {}

std::shared_ptr<GameContext> makeGameContext(const LoadedPackage& package) {
    auto context = std::make_shared<GameContext>();
    context->library = package.library;
    context->art = package.art;
    context->sounds = package.soundLibrary;
    context->address = package.address;
    // Loaded and total are equal, so progress reads as complete from the start.
    context->bytesLoaded = static_cast<int64_t>(package.bytes);
    context->bytesTotal = static_cast<int64_t>(package.bytes);
    return context;
}

}  // namespace engine
