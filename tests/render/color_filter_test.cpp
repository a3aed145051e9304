// The colour-matrix filter on premultiplied pixels.
#include "engine/render/color_filter.h"

#include <gtest/gtest.h>

#include "tests/render/render_world.h"

namespace engine::test {
namespace {

// Runs single pixels and one small bitmap through the colour filter and checks the channels that
// come out. Inputs are packed as 0xAARRGGBB; results go back through channels(), which undoes
// premultiplication, so that expected values can be written as plain colours.
uint32_t opaque(int r, int g, int b) {
    return 0xff000000u | (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) |
           static_cast<uint32_t>(b);
}

Rgba channels(uint32_t p) {
    Bitmap one(1, 1, p);
    return pixel(one, 0, 0);
}

struct GreyCase {
    const char* what;
    int r, g, b;
    double wr, wg, wb;
};

TEST(ColorFilter, GreyFilterGivesTheDesignedColours) {
    const GreyCase cases[] = {
        {"white", 255, 255, 255, 140.10, 140.10, 140.10}, {"black", 0, 0, 0, 38.10, 38.10, 38.10},
        {"grey 128", 128, 128, 128, 89.30, 89.30, 89.30}, {"red", 255, 0, 0, 79.42, 62.93, 79.36},
        {"green", 0, 255, 0, 107.75, 102.85, 82.49},      {"blue", 0, 0, 255, 29.13, 50.53, 54.45},
    };
    for (const GreyCase& c : cases) {
        const Rgba got = channels(filterPixel(opaque(c.r, c.g, c.b), greyFilter(), {}));
        // The expected values are unrounded, so rounding to a whole channel can differ by up to
        // 0.5. Red's own channel is 255 * 0.16203 + 38.1 = 79.42, stored as 79.
        EXPECT_NEAR(got.r, c.wr, 0.51) << c.what;
        EXPECT_NEAR(got.g, c.wg, 0.51) << c.what;
        EXPECT_NEAR(got.b, c.wb, 0.51) << c.what;
        EXPECT_EQ(got.a, 255) << c.what;
    }
}

TEST(ColorFilter, WorksOnUnpremultipliedColourAndKeepsAlpha) {
    // White at half alpha is stored as (128, 128, 128, 128); filtered it is grey 140 at half alpha.
    const uint32_t halfWhite = 0x80808080u;
    // The stored 128 must first become 255, which filters to 140. Filtering the stored 128
    // directly would give 89. The tolerance of 1 covers storing 140 as 70 and reading it back as
    // 139.
    const uint32_t out = filterPixel(halfWhite, greyFilter(), {});
    EXPECT_EQ(out >> 24, 0x80u);
    const Rgba got = channels(out);
    EXPECT_NEAR(got.r, 140, 1);
    EXPECT_NEAR(got.g, 140, 1);
}

TEST(ColorFilter, OffsetIsAddedAfterTheMatrixAndClamped) {
    const Rgba got = channels(filterPixel(opaque(100, 200, 250), ColorMatrix{}, {100, 100, 100}));
    EXPECT_EQ(got.r, 200);
    EXPECT_EQ(got.g, 255);
    EXPECT_EQ(got.b, 255);
    const Rgba low = channels(filterPixel(opaque(100, 20, 0), ColorMatrix{}, {-50, -50, -50}));
    EXPECT_EQ(low.r, 50);
    EXPECT_EQ(low.g, 0);
    EXPECT_EQ(low.b, 0);
}

TEST(ColorFilter, TransparentPixelsStayTransparent) {
    ColorMatrix alphaUp;
    // Index 19 ends the fourth row of five. Even with this and a colour offset, alpha 0 must give
    // 0.
    alphaUp.m[19] = 200;  // an alpha offset
    EXPECT_EQ(filterPixel(0, alphaUp, {255, 255, 255}), 0u);
}

TEST(ColorFilter, IdentityLeavesABitmapAsItWas) {
    Bitmap b(3, 2, opaque(10, 20, 30));
    b.at(1, 1) = 0x80402010u;
    b.at(2, 0) = 0;
    const Bitmap before = b;
    applyColorFilter(b, ColorMatrix{}, {});
    EXPECT_EQ(b.pixels, before.pixels);
}

}  // namespace
}  // namespace engine::test
