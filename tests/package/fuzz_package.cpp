// libFuzzer target: random bytes as a package file and as manifest text. Nothing may crash,
// leak or hang, and a manifest that parses without a fault must read back from its normalised
// text unchanged.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/package/checker.h"
#include "engine/package/library_builder.h"
#include "engine/package/manifest.h"
#include "engine/package/package_files.h"

namespace {

// Every art file holds every element, with a small box: the fuzzer aims at our code, not at
// the SVG parser.
class AnyArt : public engine::ArtStore {
  public:
    std::optional<std::string> addSvg(std::string, std::vector<uint8_t>) override { return {}; }
    bool hasFile(std::string_view) const override { return true; }
    std::optional<engine::Rect> box(std::string_view) const override {
        return engine::Rect{0, 0, 4, 4};
    }
    std::shared_ptr<const engine::HitMask> mask(std::string_view) const override { return {}; }
};

void manifest(std::string_view text, const engine::FileMap& sounds) {
    engine::Faults faults;
    const engine::Manifest m = engine::parseManifestText(text, engine::kManifestFile, faults);
    const bool parsed = faults.empty();
    const std::string normal = engine::writeManifest(m);
    const auto art = std::make_shared<const AnyArt>();
    engine::checkManifest(m, *art, sounds, faults);
    if (faults.empty()) engine::buildLibrary(m, art);
    if (!parsed) return;
    engine::Faults again;
    const engine::Manifest back = engine::parseManifestText(normal, engine::kManifestFile, again);
    if (!again.empty() || engine::writeManifest(back) != normal) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    const engine::PackageFiles files = engine::readArchive(bytes, "fuzz.pack");
    if (auto text = files.text(engine::kManifestFile)) manifest(*text, files.sounds);
    manifest(std::string_view(reinterpret_cast<const char*>(data), size), {});
    return 0;
}
