// packer build <source folder> <out.pack> [--sounds <folder>]
//                                            checks the source, then writes the package file;
//                                            sounds may come from a folder of their own
// packer check <file.pack | source folder>  checks a package file or a source
// Every fault is printed on stderr as "<file>:<line>: <what is wrong>"; any fault gives exit 1.
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "engine/package/checker.h"
#include "engine/package/manifest.h"
#include "engine/package/package_files.h"
#include "engine/platform/atomic_file.h"

namespace {

int usage() {
    std::cerr << "usage: packer build <source folder> <out" << engine::kPackageExtension
              << "> [--sounds <folder>]\n       packer check <file" << engine::kPackageExtension
              << " | source folder> [--sounds <folder>]\n";
    return 2;
}

bool report(const engine::CheckedPackage& checked) {
    for (const engine::Fault& f : checked.faults) std::cerr << f.format(checked.origin) << "\n";
    return checked.ok();
}

std::string summary(const engine::CheckedPackage& c) {
    return "package " + c.manifest.info.name + " (game " + c.manifest.info.game +
           "): " + std::to_string(c.manifest.symbols.size()) + " symbols, " +
           std::to_string(c.manifest.sounds.size()) + " sounds";
}

int build(const std::filesystem::path& source, const std::filesystem::path& out,
          const std::optional<std::filesystem::path>& sounds) {
    if (out.extension() != engine::kPackageExtension) {
        std::cerr << out.string() << ": a package file's name ends in " << engine::kPackageExtension
                  << "\n";
        return 1;
    }
    engine::CheckOptions options;
    options.expectedName = out.stem().string();
    const engine::PackageFiles files = engine::readSourceFolder(source, sounds);
    const engine::CheckedPackage checked = engine::checkPackage(files, options);
    if (!report(checked)) return 1;

    std::string error;
    auto bytes = engine::writeArchive(engine::writeManifest(checked.manifest), files, &error);
    if (!bytes) {
        std::cerr << out.string() << ": the package file cannot be made (" << error << ")\n";
        return 1;
    }
    // The file as written must pass the same checks as its source before it takes the place of
    // an earlier one.
    const engine::CheckedPackage again =
        engine::checkPackage(engine::readArchive(*bytes, out.string()), options);
    if (!report(again)) return 1;
    if (!engine::writeFileAtomically(out, *bytes, &error)) {
        std::cerr << error << "\n";
        return 1;
    }
    std::cout << "packed " << out.string() << ": " << summary(checked) << ", " << bytes->size()
              << " bytes\n";
    return 0;
}

int check(const std::filesystem::path& path, const std::optional<std::filesystem::path>& sounds) {
    engine::CheckOptions options;
    std::error_code ec;
    const bool folder = std::filesystem::is_directory(path, ec);
    if (!folder) options.expectedName = path.stem().string();
    const engine::CheckedPackage checked =
        folder ? engine::checkPackage(engine::readSourceFolder(path, sounds), options)
               : engine::checkPackageAt(path, options);
    if (!report(checked)) return 1;
    std::cout << path.string() << ": " << summary(checked) << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::optional<std::filesystem::path> sounds;
    for (size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == "--sounds") {
            sounds = args[i + 1];
            args.erase(args.begin() + static_cast<long>(i),
                       args.begin() + static_cast<long>(i) + 2);
            break;
        }
    }
    if (args.empty()) return usage();
    if (args[0] == "build" && args.size() == 3) return build(args[1], args[2], sounds);
    if (args[0] == "check" && args.size() == 2) return check(args[1], sounds);
    return usage();
}
