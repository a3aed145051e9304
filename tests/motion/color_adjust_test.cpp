// Colour matrices from brightness, contrast, saturation and hue, and the grey filter.
#include "engine/motion/color_adjust.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/core/world.h"

namespace engine {
namespace {

// The table holds four rows of five: weights for red, green, blue and alpha, then an offset. The
// three colour weights of a colour row add up to 0.4 and its offset is 38.1, which is 63.5 x (1 -
// 0.4), so contrast -60 shrinks values towards 63.5.
TEST(ColorAdjust, GreyFilterRowsToNineDecimals) {
    const double want[20] = {0.16202907288048685,
                             0.27314465309646985,
                             -0.0351737259769567,
                             0,
                             38.1,  //
                             0.09736466938070601,
                             0.2539085154776142,
                             0.048726815141679675,
                             0,
                             38.1,  //
                             0.16179695942226824,
                             0.17407134690353016,
                             0.06413169367420163,
                             0,
                             38.1,  //
                             0,
                             0,
                             0,
                             1,
                             0};
    const ColorMatrix m = greyFilter();
    for (size_t i = 0; i < 20; ++i) EXPECT_NEAR(m.m[i], want[i], 5e-10) << "entry " << i;
    // Exact equality, not a tolerance: the filter has to be the same matrix that these four
    // settings give.
    EXPECT_EQ(m, adjustColor(0, -60, -80, -60));
}

TEST(ColorAdjust, GreyFilterOnReferenceColours) {
    struct Case {
        const char* what;
        double in[3];
        double out[3];
    };
    // Greys stay grey because the weights of a row add up to 0.4: 128 gives 51.2 + 38.1 = 89.3.
    // Blue shows the negative weight in the red row: 255 x -0.03517 + 38.1 = 29.13.
    const Case cases[] = {
        {"white", {255, 255, 255}, {140.10, 140.10, 140.10}},
        {"black", {0, 0, 0}, {38.10, 38.10, 38.10}},
        {"grey 128", {128, 128, 128}, {89.30, 89.30, 89.30}},
        {"red", {255, 0, 0}, {79.42, 62.93, 79.36}},
        {"green", {0, 255, 0}, {107.75, 102.85, 82.49}},
        {"blue", {0, 0, 255}, {29.13, 50.53, 54.45}},
    };
    const ColorMatrix m = greyFilter();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ColorRgba out = applyColorMatrix(m, c.in[0], c.in[1], c.in[2], 200);
        // The expected colours are rounded to two decimals, so half a unit of the second decimal
        // is allowed. Alpha passes through unchanged and is compared exactly.
        EXPECT_NEAR(out.r, c.out[0], 0.005);
        EXPECT_NEAR(out.g, c.out[1], 0.005);
        EXPECT_NEAR(out.b, c.out[2], 0.005);
        EXPECT_EQ(out.a, 200);
    }
}

TEST(ColorAdjust, NeutralSettingsGiveTheIdentity) {
    const ColorMatrix m = adjustColor(0, 0, 0, 0);
    // A default-made ColorMatrix is the identity.
    const ColorMatrix identity;
    for (size_t i = 0; i < 20; ++i) EXPECT_NEAR(m.m[i], identity.m[i], 1e-15) << i;
}

TEST(ColorAdjust, TheColourGoesThroughBrightnessContrastSaturationHueInThatOrder) {
    // Each setting alone, then all: applying them one after the other gives the same colour.
    const double in[3] = {200, 90, 30};
    ColorRgba step{in[0], in[1], in[2], 255};
    for (const ColorMatrix& single : {adjustColor(-20, 0, 0, 0), adjustColor(0, -35, 0, 0),
                                      adjustColor(0, 0, -50, 0), adjustColor(0, 0, 0, 40)}) {
        // applyColorMatrix clamps its result, which would spoil this comparison if a step left 0
        // to 255. Brightness -20 gives 180, 70, 10, still inside the range.
        step = applyColorMatrix(single, step.r, step.g, step.b, step.a);
    }
    const ColorRgba all =
        applyColorMatrix(adjustColor(-20, -35, -50, 40), in[0], in[1], in[2], 255);
    EXPECT_NEAR(all.r, step.r, 1e-9);
    EXPECT_NEAR(all.g, step.g, 1e-9);
    EXPECT_NEAR(all.b, step.b, 1e-9);
}

TEST(ColorAdjust, SettingsAreClampedAndNonNumbersCountAsZero) {
    EXPECT_EQ(adjustColor(0, -500, 0, 0), adjustColor(0, -100, 0, 0));
    EXPECT_EQ(adjustColor(400, 0, 0, 0), adjustColor(100, 0, 0, 0));
    // Hue is clamped, not wrapped: 720 counts as 180, whereas going round in full turns would end
    // at 0.
    EXPECT_EQ(adjustColor(0, 0, 0, 720), adjustColor(0, 0, 0, 180));
    EXPECT_EQ(adjustColor(std::nan(""), 0, std::nan(""), 0), adjustColor(0, 0, 0, 0));
}

TEST(ColorAdjust, PositiveSettings) {
    // Brightness 50 adds 50; contrast 100 doubles around 63.5; saturation 100 is x = 4.
    const ColorRgba b = applyColorMatrix(adjustColor(50, 0, 0, 0), 10, 20, 30, 255);
    EXPECT_DOUBLE_EQ(b.r, 60);
    EXPECT_DOUBLE_EQ(b.b, 80);
    const ColorRgba c = applyColorMatrix(adjustColor(0, 100, 0, 0), 100, 63.5, 70, 255);
    // 63.5 + 2 x (100 - 63.5) = 136.5, while 63.5 itself is the fixed point and stays.
    EXPECT_DOUBLE_EQ(c.r, 136.5);
    EXPECT_DOUBLE_EQ(c.g, 63.5);
    const ColorMatrix s = adjustColor(0, 0, 100, 0);
    // With x = 4 the diagonal entry is 0.3086 x (1 - 4) + 4 = 3.0742, and the green weight in the
    // red row is 0.6094 x (1 - 4) = -1.8282.
    EXPECT_NEAR(s.m[0], 0.3086 * -3 + 4, 1e-12);
    EXPECT_NEAR(s.m[1], 0.6094 * -3, 1e-12);
}

TEST(ColorAdjust, ResultsAreClampedToTheColourRange) {
    const ColorRgba up = applyColorMatrix(adjustColor(100, 0, 0, 0), 250, 0, 255, 255);
    EXPECT_EQ(up.r, 255);
    EXPECT_EQ(up.g, 100);
    const ColorRgba down = applyColorMatrix(adjustColor(-100, 0, 0, 0), 50, 0, 255, 255);
    EXPECT_EQ(down.r, 0);
    EXPECT_EQ(down.b, 155);
    // The identity matrix leaves the values alone, so this shows the clamping of applyColorMatrix
    // itself: a non-number becomes 0, -20 becomes 0 and 900 becomes 255.
    const ColorRgba odd = applyColorMatrix(ColorMatrix{}, std::nan(""), -20, 900, 255);
    EXPECT_EQ(odd.r, 0);
    EXPECT_EQ(odd.g, 0);
    EXPECT_EQ(odd.b, 255);
}

TEST(ColorAdjust, ConcatAppliesTheRightHandMatrixFirst) {
    const ColorMatrix bright = adjustColor(30, 0, 0, 0);
    const ColorMatrix contrast = adjustColor(0, -50, 0, 0);
    // 100 goes to 130 and then to 63.5 + 0.5 x (130 - 63.5) = 96.75. The other order would give
    // 111.75, so the check tells them apart. Red alone is compared; contrast does not mix the
    // channels.
    const ColorRgba twoSteps =
        applyColorMatrix(contrast, applyColorMatrix(bright, 100, 0, 0, 255).r, 30, 0, 255);
    const ColorRgba once = applyColorMatrix(concat(contrast, bright), 100, 0, 0, 255);
    EXPECT_NEAR(once.r, twoSteps.r, 1e-12);
}

TEST(ColorAdjust, TheGreyFilterIsSetOnAndClearedFromAClip) {
    test::World w;
    ClipPtr icon = w.stage.createContainer("icon");
    ClipRef ref = icon;
    ref.setFilter(greyFilter());
    ASSERT_TRUE(icon->filter());
    EXPECT_EQ(*icon->filter(), greyFilter());
    // An empty optional takes the filter off, so the clip reports none rather than an identity
    // matrix.
    ref.setFilter(std::nullopt);
    EXPECT_FALSE(icon->filter());
}

}  // namespace
}  // namespace engine
