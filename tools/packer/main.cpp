// packer build <source folder> <out.pack>   checks the source, then writes the package file
// packer check <file.pack | source folder>  checks a package file or a source
// Every fault is printed on stderr as "<file>:<line>: <what is wrong>"; any fault gives exit 1.
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/package/checker.h"
#include "engine/package/manifest.h"
#include "engine/package/package_files.h"
#include "engine/platform/atomic_file.h"

namespace {

int usage() {
    std::cerr << "usage: packer build <source folder> <out" << engine::kPackageExtension
              << ">\n       packer check <file" << engine::kPackageExtension
              << " | source folder>\n";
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

int build(const std::filesystem::path& source, const std::filesystem::path& out) {
    if (out.extension() != engine::kPackageExtension) {
        std::cerr << out.string() << ": a package file's name ends in " << engine::kPackageExtension
                  << "\n";
        return 1;
    }
    engine::CheckOptions options;
    options.expectedName = out.stem().string();
    const engine::PackageFiles files = engine::readSourceFolder(source);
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

int check(const std::filesystem::path& path) {
    engine::CheckOptions options;
    std::error_code ec;
    if (!std::filesystem::is_directory(path, ec)) options.expectedName = path.stem().string();
    const engine::CheckedPackage checked = engine::checkPackageAt(path, options);
    if (!report(checked)) return 1;
    std::cout << path.string() << ": " << summary(checked) << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::string command = argv[1];
    if (command == "build" && argc == 4) return build(argv[2], argv[3]);
    if (command == "check" && argc == 3) return check(argv[2]);
    return usage();
}
