#pragma once
// Small package sources written by the tests, and the sample package the build makes.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/package/checker.h"
#include "engine/package/package_loader.h"
#include "engine/render/art_store.h"
#include "test_sounds.h"
#include "test_support.h"

namespace engine::test {

// Paths given by the build.
inline std::filesystem::path samplePack() {
    return TT_SAMPLE_PACK;
}
inline std::filesystem::path sampleSource() {
    return TT_SAMPLE_SOURCE;
}

// The sample package as the loader gives it.
inline std::shared_ptr<const LoadedPackage> loadSample() {
    auto out = loadPackageFile(samplePack());
    EXPECT_TRUE(out.value) << out.error.message;
    return out.value;
}

// Polls a loader until `done` says so; a load that never ends fails the test instead of
// hanging it.
template <class Loader, class Done>
void pollUntil(Loader& loader, Done done) {
    for (int i = 0; i < 100000 && !done(); ++i) {
        loader.poll();
        if (!done()) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_TRUE(done());
}

// Texts of files by name, for parseManifest.
inline TextSource textsOf(std::map<std::string, std::string> files) {
    return [files = std::move(files)](const std::string& name) -> std::optional<std::string> {
        auto it = files.find(name);
        if (it == files.end()) return std::nullopt;
        return it->second;
    };
}

// Art every fixture has: art/dot.svg with the elements "a" and "b".
inline const char* kDotSvg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"10\" viewBox=\"0 0 20 10\">"
    "<rect id=\"a\" x=\"0\" y=\"0\" width=\"10\" height=\"10\" fill=\"#f00\"/>"
    "<circle id=\"b\" cx=\"15\" cy=\"5\" r=\"5\" fill=\"#00f\"/></svg>";

// A package source folder in a temporary folder: art/dot.svg, sounds/beep.wav and the
// manifest a test gives.
class SourceFixture {
  public:
    SourceFixture() {
        std::filesystem::create_directories(folder_ / "art");
        std::filesystem::create_directories(folder_ / "sounds");
        file("art/dot.svg", kDotSvg);
        const std::vector<uint8_t> wav = makeWav(8000, 1, 400);
        file("sounds/beep.wav", std::string(wav.begin(), wav.end()));
    }
    void file(const std::string& name, const std::string& content) const {
        const auto path = folder_ / name;
        std::filesystem::create_directories(path.parent_path());
        writeText(path, content);
    }
    void manifest(const std::string& text) const { file("manifest.txt", text); }
    std::filesystem::path path() const { return folder_.path(); }
    CheckedPackage check(const CheckOptions& options = {}) const {
        return checkPackage(readSourceFolder(path()), options);
    }

  private:
    TempFolder folder_;
};

// "file:line: message" of every fault, without the origin.
inline std::vector<std::string> faultLines(const Faults& faults) {
    std::vector<std::string> out;
    for (const Fault& f : faults) out.push_back(f.format(""));
    return out;
}

inline std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

// An art store answering from a table of references, for checks that need no SVG.
class TableArtStore : public ArtStore {
  public:
    explicit TableArtStore(std::map<std::string, Rect> boxes) : boxes_(std::move(boxes)) {}
    std::optional<std::string> addSvg(std::string fileName, std::vector<uint8_t> bytes) override {
        if (bytes.empty()) return fileName + ": empty";
        files_.push_back(std::move(fileName));
        return std::nullopt;
    }
    bool hasFile(std::string_view fileName) const override {
        return std::find(files_.begin(), files_.end(), fileName) != files_.end();
    }
    std::optional<Rect> box(std::string_view ref) const override {
        auto it = boxes_.find(std::string(ref));
        if (it == boxes_.end()) return std::nullopt;
        return it->second;
    }
    std::shared_ptr<const HitMask> mask(std::string_view) const override { return nullptr; }

  private:
    std::map<std::string, Rect> boxes_;
    std::vector<std::string> files_;
};

}  // namespace engine::test
