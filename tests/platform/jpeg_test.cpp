/*
 * Checks the JPEG encoder and decoder against each other: a bitmap is encoded, decoded again and
 * compared with what it should look like. JPEG loses a little, so colours are compared by distance
 * and not for equality. The refusal tests feed each side input it must turn down.
 */
#include "engine/platform/jpeg.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace engine {
namespace {

// The largest difference in any one of the four channels, alpha included: 0xffff7f7f against
// 0xffff8080 gives 1.
int channelDistance(uint32_t a, uint32_t b) {
    int worst = 0;
    for (int shift : {0, 8, 16, 24}) {
        worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xff) -
                                         static_cast<int>((b >> shift) & 0xff)));
    }
    return worst;
}

// A bitmap without pixels gives 0, a perfect match. Callers therefore check the size first,
// because roundTrip returns an empty bitmap on failure.
int worstDistance(const Bitmap& bitmap, uint32_t expected) {
    int worst = 0;
    for (uint32_t p : bitmap.pixels) worst = std::max(worst, channelDistance(p, expected));
    return worst;
}

// Uses EXPECT and early returns because gtest's ASSERT macros work only in functions that return
// void.
Bitmap roundTrip(const Bitmap& picture) {
    std::string error;
    const auto bytes = encodeJpeg(picture, kPictureJpegQuality, &error);
    EXPECT_TRUE(bytes) << error;
    if (!bytes) return {};
    const auto decoded = decodeJpeg(*bytes, &error);
    EXPECT_TRUE(decoded) << error;
    return decoded ? *decoded : Bitmap{};
}

struct FlatCase {
    const char* label;
    uint32_t pixel;     // premultiplied ARGB
    uint32_t expected;  // opaque, after compositing onto white
};

TEST(JpegTest, FlatPicturesKeepSizeAndColourOntoWhite) {
    // Half-transparent red by numbers: alpha 0x80 leaves 255 - 128 = 127 of white. Red becomes 128
    // + 127 = 255, green and blue 0 + 127 = 0x7f.
    const FlatCase cases[] = {
        {"opaque colour", 0xff3366ccu, 0xff3366ccu},
        {"opaque black", 0xff000000u, 0xff000000u},
        {"transparent", 0x00000000u, 0xffffffffu},
        {"half-transparent red", 0x80800000u, 0xffff7f7fu},
    };
    for (const FlatCase& c : cases) {
        SCOPED_TRACE(c.label);
        const Bitmap decoded = roundTrip(Bitmap(800, 480, c.pixel));
        ASSERT_EQ(decoded.width, 800);
        ASSERT_EQ(decoded.height, 480);
        EXPECT_LE(worstDistance(decoded, c.expected), 2);
    }
}

TEST(JpegTest, QualityHundredKeepsDetail) {
    Bitmap picture(1280, 768);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            // Dividing by width - 1 lets the ramp reach both ends: 0 in the first column, 255 in
            // the last.
            const uint32_t r = static_cast<uint32_t>(x * 255 / (picture.width - 1));
            const uint32_t g = static_cast<uint32_t>(y * 255 / (picture.height - 1));
            const uint32_t b = ((x / 16 + y / 16) % 2) ? 200u : 40u;  // sharp-edged checks
            picture.at(x, y) = 0xff000000u | r << 16 | g << 8 | b;
        }
    }
    const Bitmap decoded = roundTrip(picture);
    ASSERT_EQ(decoded.width, picture.width);
    ASSERT_EQ(decoded.height, picture.height);
    double total = 0;
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        total += channelDistance(picture.pixels[i], decoded.pixels[i]);
    }
    // An average of each pixel's worst channel, so a few larger errors at the edges of the checks
    // are allowed.
    EXPECT_LT(total / static_cast<double>(picture.pixels.size()), 2.0);
}

TEST(JpegTest, RefusesWhatCannotBeEncoded) {
    std::string error;
    EXPECT_FALSE(encodeJpeg(Bitmap(), 100, &error));
    EXPECT_FALSE(error.empty());
    // 0 and 101 lie just outside the accepted quality range, whose upper end, 100, is used above.
    EXPECT_FALSE(encodeJpeg(Bitmap(4, 4), 0, &error));
    EXPECT_FALSE(encodeJpeg(Bitmap(4, 4), 101, &error));
    Bitmap malformed(4, 4);
    // Three pixels where 4 x 4 calls for 16: an encoder that relied on width and height would read
    // past the end.
    malformed.pixels.resize(3);
    EXPECT_FALSE(encodeJpeg(malformed, 100, &error));
}

TEST(JpegTest, RefusesBytesThatAreNotAWholeJpeg) {
    const auto good = encodeJpeg(Bitmap(64, 64, 0xff102030u), 100);
    ASSERT_TRUE(good);
    struct Case {
        const char* label;
        std::vector<uint8_t> bytes;
    };
    // The header case copies the first 100 bytes, so the good picture must encode to at least that
    // many.
    const Case cases[] = {
        {"empty", {}},
        {"garbage", std::vector<uint8_t>(300, 0x42)},
        {"header only", std::vector<uint8_t>(good->begin(), good->begin() + 100)},
        {"cut short", std::vector<uint8_t>(good->begin(), good->begin() + good->size() / 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string error;
        EXPECT_FALSE(decodeJpeg(c.bytes, &error));
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace engine
