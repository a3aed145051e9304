// Loading PNG pictures: pixels and size, in the background with progress and completion, and a
// clear error for what is not a whole PNG picture.
#include <cairo.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/package/picture_loader.h"
#include "package_fixture.h"

namespace engine {
namespace {

using ::testing::StartsWith;

// A 3 x 2 picture: red, half-transparent green, blue on the first row, white below; an opaque
// one (a PNG without alpha) has its green whole and dark.
std::filesystem::path writePng(const std::filesystem::path& file,
                               cairo_format_t format = CAIRO_FORMAT_ARGB32) {
    cairo_surface_t* s = cairo_image_surface_create(format, 3, 2);
    // The flush finishes any pending drawing before the pixels are written directly. The
    // mark_dirty call has to come after the writes, so that cairo takes the changed memory into
    // account when it writes the PNG.
    cairo_surface_flush(s);
    auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
    // Cairo gives the stride in bytes and may pad a row, so the second row starts at px[stride]
    // and not at px[3].
    const int stride = cairo_image_surface_get_stride(s) / 4;
    // ARGB32 holds colours already multiplied by alpha: full green at alpha 0x80 is the word
    // 0x80008000, not 0x8000ff00. RGB24 ignores the top byte, so there the same word is an opaque
    // green of 0x80.
    const uint32_t row0[3] = {0xffff0000u, 0x80008000u, 0xff0000ffu};
    for (int x = 0; x < 3; ++x) {
        px[x] = row0[x];
        px[stride + x] = 0xffffffffu;
    }
    cairo_surface_mark_dirty(s);
    cairo_surface_write_to_png(s, file.c_str());
    cairo_surface_destroy(s);
    return file;
}

TEST(Picture, LoadsPixelsAndSize) {
    test::TempFolder folder;
    const auto file = writePng(folder / "icon.png");
    const auto out = loadPictureFile(file);
    ASSERT_TRUE(out.value) << out.error.message;
    EXPECT_EQ(out.value->width, 3);
    EXPECT_EQ(out.value->height, 2);
    EXPECT_EQ(out.value->address, fileAddress(file));
    const Bitmap& b = *out.value->bitmap;
    EXPECT_EQ(b.at(0, 0), 0xffff0000u);
    // A PNG file stores colours not multiplied by alpha, so this word comes back only if loading
    // multiplies them again.
    EXPECT_EQ(b.at(1, 0), 0x80008000u);
    EXPECT_EQ(b.at(2, 0), 0xff0000ffu);
    EXPECT_EQ(b.at(1, 1), 0xffffffffu);
    const auto graphic = pictureGraphic(*out.value);
    EXPECT_EQ(graphic->kind, GraphicKind::Picture);
    EXPECT_EQ(graphic->picture, out.value->bitmap);
    EXPECT_EQ(graphic->box.w, 3);
    EXPECT_EQ(graphic->box.h, 2);
}

TEST(Picture, APictureWithoutAlphaLoadsOpaque) {
    test::TempFolder folder;
    const auto file = writePng(folder / "background.png", CAIRO_FORMAT_RGB24);
    const auto out = loadPictureFile(file);
    ASSERT_TRUE(out.value) << out.error.message;
    const Bitmap& b = *out.value->bitmap;
    ASSERT_EQ(b.width, 3);
    ASSERT_EQ(b.height, 2);
    EXPECT_EQ(b.at(0, 0), 0xffff0000u);
    // The source word was 0x80008000; its alpha byte is not stored in an RGB24 picture, so alpha
    // reads 0xff while green keeps 0x80.
    EXPECT_EQ(b.at(1, 0), 0xff008000u);
    EXPECT_EQ(b.at(2, 0), 0xff0000ffu);
    EXPECT_EQ(b.at(0, 1), 0xffffffffu);
}

TEST(Picture, LoadsInTheBackground) {
    test::TempFolder folder;
    const auto file = writePng(folder / "background1.png");
    PictureLoader loader;
    std::shared_ptr<const LoadedPicture> done;
    LoadProgress last;
    // The error callback fails the test with the loader's own message; without it a failed load
    // would show up only as a poll that never ends.
    ASSERT_TRUE(loader.load(file, {[&](const LoadProgress& p) { last = p; },
                                   [&](std::shared_ptr<const LoadedPicture> p) { done = p; },
                                   [&](const LoadError& e) { ADD_FAILURE() << e.message; }}));
    test::pollUntil(loader, [&] { return done != nullptr; });
    EXPECT_EQ(done->width, 3);
    // The last progress report has to cover the whole file, so a loader that completes without
    // reporting its final bytes fails here.
    EXPECT_EQ(last.loaded, std::filesystem::file_size(file));
    EXPECT_EQ(last.total, last.loaded);
    EXPECT_EQ(last.address, done->address);
}

TEST(Picture, WhatIsNotAWholePngIsRefused) {
    test::TempFolder folder;
    const std::vector<uint8_t> png = test::readBytes(writePng(folder / "good.png"));
    std::vector<uint8_t> huge = png;
    // Byte 16 is the top byte of the big-endian width, after the 8-byte signature and the chunk's
    // length and type. The width 3 becomes 0x7f000003, which is 2130706435.
    huge[16] = 0x7f;  // width 0x7f000003
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* message;
    };
    // The 40 bytes of cut.png keep the signature and the whole size header, 33 bytes together, so
    // the size passes and the decoding fails. Its message stops at the bracket because the
    // decoder's reason follows.
    const std::vector<Case> cases = {
        {"text.png", {'h', 'e', 'l', 'l', 'o'}, "not a PNG picture"},
        {"huge.png", huge, "the picture's size 2130706435 x 2 is not between 1 and 16384"},
        {"cut.png", {png.begin(), png.begin() + 40}, "the PNG picture does not decode ("},
    };
    for (const Case& c : cases) {
        const auto file = folder / c.name;
        test::writeText(file, std::string(c.bytes.begin(), c.bytes.end()));
        const auto out = loadPictureFile(file);
        EXPECT_FALSE(out.value) << c.name;
        EXPECT_THAT(out.error.message, StartsWith(file.string() + ": " + c.message)) << c.name;
    }
    EXPECT_THAT(loadPictureFile(folder / "absent.png").error.message,
                StartsWith((folder / "absent.png").string() + ": no such file"));
}

}  // namespace
}  // namespace engine
