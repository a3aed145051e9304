// The render_frame tool: its command line, the window layout, and frames of a small package.
#include "tools/render/render_frame.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/package/package_files.h"
#include "engine/package/package_loader.h"
#include "engine/render/cairo_util.h"
#include "tests/render/render_world.h"

namespace engine::test {
namespace {

namespace fs = std::filesystem;
using tools::RenderFrameOptions;

// The panel on frames 1 and 2; the button, moved right by 20, on frame 3 ("last").
constexpr const char* kManifest = R"(format 1
package scene
game test
root main

symbol main frames=3
  label 3 last
  layer
    1-2 art scene.svg#panel
    3 art scene.svg#button x=20
)";

// Builds the archive in memory. The art's key must be the name the manifest uses, "scene.svg". On
// failure the test is marked failed and the result is empty, so callers check it before use.
std::optional<Bytes> scenePackageBytes() {
    PackageFiles files;
    files.origin = "scene";
    files.texts["manifest.txt"] = kManifest;
    files.art["scene.svg"] = bytesOf(kSceneSvg);
    std::string error;
    auto bytes = writeArchive(kManifest, files, &error);
    EXPECT_TRUE(bytes) << error;
    return bytes;
}

// Goes through the real loader, from archive bytes to a package. Null stands for a failure already
// reported; callers stop there with ASSERT_TRUE.
std::shared_ptr<const LoadedPackage> scenePackage() {
    auto bytes = scenePackageBytes();
    if (!bytes) return nullptr;
    auto loaded = loadPackageBytes(*bytes, "scene.pack", "file:///scene.pack");
    EXPECT_TRUE(loaded.value) << loaded.error.message;
    return loaded.value;
}

// The parser gives either options or a reason for refusing. ASSERT macros cannot be used in a
// function that returns a value, so a refusal is recorded with ADD_FAILURE and default options are
// returned.
RenderFrameOptions parsed(const std::vector<std::string>& args) {
    auto result = tools::parseRenderFrameArgs(args);
    if (auto* error = std::get_if<std::string>(&result)) {
        ADD_FAILURE() << *error;
        return {};
    }
    return std::get<RenderFrameOptions>(result);
}

// The package comes from memory; the two file names in `args` are there because the parser insists
// on them. An error gives an empty bitmap, which the size checks in the tests then catch.
Bitmap frameOf(const LoadedPackage& package, const std::vector<std::string>& args) {
    auto result = tools::renderPackageFrame(package, parsed(args));
    if (auto* error = std::get_if<std::string>(&result)) {
        ADD_FAILURE() << *error;
        return {};
    }
    return std::get<Bitmap>(result);
}

TEST(RenderFrameArgs, DefaultsAndOptions) {
    const RenderFrameOptions d = parsed({"a.pack", "out.png"});
    EXPECT_EQ(d.package, "a.pack");
    EXPECT_EQ(d.output, "out.png");
    EXPECT_EQ(d.width, 1280);
    // The band of 70 plus the play area at 1.6: 70 + 480 x 1.6 = 838.
    EXPECT_EQ(d.height, 838);
    EXPECT_FALSE(d.playAreaOnly);
    // Frames count from 1, so 0 can stand for "none given".
    EXPECT_EQ(d.frame, 0);

    // Options may come before, between or after the two file names.
    const RenderFrameOptions o =
        parsed({"--size", "1280x720", "a.pack", "--symbol", "fill", "--frame", "12", "out.png"});
    EXPECT_EQ(o.width, 1280);
    EXPECT_EQ(o.height, 720);
    EXPECT_EQ(o.symbol, "fill");
    EXPECT_EQ(o.frame, 12);

    // The play area alone is drawn at its own size, one pixel to a unit, with no `--size` needed.
    const RenderFrameOptions p = parsed({"a.pack", "out.png", "--play-area", "--label", "ready"});
    EXPECT_EQ(p.width, 800);
    EXPECT_EQ(p.height, 480);
    EXPECT_EQ(p.label, "ready");
}

TEST(RenderFrameArgs, BadCommandLinesAreRefusedWithAReason) {
    struct Case {
        std::vector<std::string> args;
        // A part of the message, enough to tell which rule refused the line without fixing the
        // whole wording.
        const char* saying;
    };
    // Among them are a size that is well formed but too small, 50x50, and a number with something
    // after it, "3x", which must not be read as 3.
    const Case cases[] = {
        {{}, "package file"},
        {{"a.pack"}, "package file"},
        {{"a.pack", "b.png", "c.png"}, "package file"},
        {{"a.pack", "b.png", "--size"}, "needs a value"},
        {{"a.pack", "b.png", "--size", "12x"}, "WxH"},
        {{"a.pack", "b.png", "--size", "50x50"}, "WxH"},
        {{"a.pack", "b.png", "--frame", "0"}, "frame number"},
        {{"a.pack", "b.png", "--frame", "3x"}, "frame number"},
        {{"a.pack", "b.png", "--frame", "2", "--label", "x"}, "not both"},
        {{"a.pack", "b.png", "--colour"}, "unknown option"},
    };
    for (const Case& c : cases) {
        auto result = tools::parseRenderFrameArgs(c.args);
        // Must stop here if it fails, as `std::get` on the other alternative throws.
        ASSERT_TRUE(std::holds_alternative<std::string>(result)) << c.saying;
        EXPECT_NE(std::get<std::string>(result).find(c.saying), std::string::npos)
            << std::get<std::string>(result);
    }
}

TEST(RenderFrameLayout, PlayAreaUnderTheBandAsTheAppShowsIt) {
    // 1280 / 800 = 1.6 across and (838 - 70) / 480 = 1.6 down, so the default window keeps the
    // proportions.
    const Matrix window = tools::playAreaTransform(parsed({"a", "b"}));
    EXPECT_DOUBLE_EQ(window.a, 1.6);
    EXPECT_DOUBLE_EQ(window.d, 1.6);
    EXPECT_DOUBLE_EQ(window.ty, 70);
    // The lower window squeezes the height alone: (720 - 70) / 480 = 1.354, while the width stays
    // at 1.6.
    const Matrix wide = tools::playAreaTransform(parsed({"a", "b", "--size", "1280x720"}));
    EXPECT_DOUBLE_EQ(wide.a, 1.6);
    EXPECT_NEAR(wide.d, 1.354, 0.001);
    const Matrix alone = tools::playAreaTransform(parsed({"a", "b", "--play-area"}));
    EXPECT_DOUBLE_EQ(alone.a, 1);
    EXPECT_DOUBLE_EQ(alone.d, 1);
    EXPECT_DOUBLE_EQ(alone.ty, 0);
}

TEST(RenderFrame, DrawsTheRootSymbolInTheWindowLayout) {
    auto package = scenePackage();
    ASSERT_TRUE(package);
    const Bitmap b = frameOf(*package, {"scene.pack", "out.png"});
    ASSERT_EQ(b.width, 1280);
    ASSERT_EQ(b.height, 838);
    // The panel (10, 20, 50, 30) is at x 16..96, y 70 + 32..80.
    EXPECT_TRUE(near(pixel(b, 50, 120), kRed, 0));
    EXPECT_TRUE(near(pixel(b, 50, 95), kWhite, 0));
    EXPECT_TRUE(near(pixel(b, 100, 120), kWhite, 0));
    EXPECT_NE(b.at(5, 5), 0xffffffffu);  // the band
}

TEST(RenderFrame, FramesByNumberOrLabelAndThePlayAreaAlone) {
    auto package = scenePackage();
    ASSERT_TRUE(package);
    // Label "last" sits on frame 3, so both ways must lead to the same picture.
    for (const auto& how : {std::vector<std::string>{"--frame", "3"}, {"--label", "last"}}) {
        std::vector<std::string> args = {"scene.pack", "out.png", "--play-area"};
        args.insert(args.end(), how.begin(), how.end());
        const Bitmap b = frameOf(*package, args);
        ASSERT_EQ(b.width, 800);
        // At one pixel to a unit, the button's centre at 150 moves to 170.
        EXPECT_TRUE(near(pixel(b, 170, 50), kGreen, 0)) << how[0];  // the button, moved by 20
        EXPECT_TRUE(near(pixel(b, 30, 30), kWhite, 0)) << how[0];   // the panel is gone
    }
    // With neither a frame nor a label given, the first frame is drawn.
    const Bitmap first = frameOf(*package, {"scene.pack", "out.png", "--play-area"});
    EXPECT_TRUE(near(pixel(first, 30, 30), kRed, 0));
}

TEST(RenderFrame, UnknownSymbolsLabelsAndFramesAreReported) {
    auto package = scenePackage();
    ASSERT_TRUE(package);
    // These command lines are well formed and pass the parser; only the package can tell that the
    // names or the frame do not exist.
    struct Case {
        std::vector<std::string> args;
        const char* saying;
    };
    const Case cases[] = {
        {{"--symbol", "nothing"}, "no symbol \"nothing\""},
        {{"--label", "nowhere"}, "no label \"nowhere\""},
        {{"--frame", "4"}, "frames 1 to 3"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"scene.pack", "out.png"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        auto result = tools::renderPackageFrame(*package, parsed(args));
        ASSERT_TRUE(std::holds_alternative<std::string>(result)) << c.saying;
        EXPECT_NE(std::get<std::string>(result).find(c.saying), std::string::npos)
            << std::get<std::string>(result);
    }
}

TEST(RenderFrame, WritesThePngFileAndReportsABrokenPackage) {
    // The process id keeps test runs going on at the same time apart; what an earlier process with
    // the same id left is removed first.
    const fs::path dir =
        fs::temp_directory_path() / ("render-frame-test-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    auto bytes = scenePackageBytes();
    ASSERT_TRUE(bytes);
    {
        // The inner block closes the stream, so all the bytes are in the file before the tool
        // reads it.
        std::ofstream out(dir / "scene.pack", std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes->data()),
                  static_cast<std::streamsize>(bytes->size()));
    }
    const fs::path png = dir / "frame.png";
    // The result is an optional error: empty means the file was written.
    EXPECT_FALSE(tools::renderFrameToFile(parsed({(dir / "scene.pack").string(), png.string()})));
    // Cairo reports a missing or unreadable file through the status of the surface it returns, not
    // with a null pointer, so the status is checked before the size.
    SurfacePtr back(cairo_image_surface_create_from_png(png.c_str()));
    ASSERT_EQ(cairo_surface_status(back.get()), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(back.get()), 1280);

    { std::ofstream(dir / "broken.pack") << "not a package"; }
    const fs::path none = dir / "none.png";
    auto error = tools::renderFrameToFile(parsed({(dir / "broken.pack").string(), none.string()}));
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("broken.pack"), std::string::npos) << *error;
    // A failed run must not leave an output file that could be taken for a frame.
    EXPECT_FALSE(fs::exists(none));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace engine::test
