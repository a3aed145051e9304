/*
 * Applies a colour matrix and offset to premultiplied ARGB32 pixels in place. The row walker looks
 * each pixel up in a small table of results and calls filterPixel when it is not there; the Bitmap
 * overload checks its size and passes on to the walker. The table lives for one call, since its
 * results hold for one matrix and offset.
 */
#include "engine/render/color_filter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/render/cairo_util.h"

namespace engine {
namespace {

unsigned toByte(double v) {
    if (!(v > 0)) return 0;  // also NaN
    if (v >= 255) return 255;
    return static_cast<unsigned>(std::lround(v));
}

}  // namespace

uint32_t filterPixel(uint32_t p, const ColorMatrix& matrix, const ColorOffset& offset) {
    const unsigned a = alphaOf(p);
    if (a == 0) return 0;
    // The cap covers pixels whose colour exceeds their alpha. With alpha 128 a stored 64 becomes
    // 127.5.
    const auto unpremultiply = [a](unsigned c) { return std::min(255.0, c * 255.0 / a); };
    const double in[4] = {unpremultiply(redOf(p)), unpremultiply(greenOf(p)),
                          unpremultiply(blueOf(p)), static_cast<double>(a)};
    const double add[4] = {offset.r, offset.g, offset.b, 0};
    unsigned out[4];
    for (int row = 0; row < 4; ++row) {
        // Five numbers a row: factors for red, green, blue and alpha, then a constant on the
        // 0..255 scale.
        const double* m = &matrix.m[static_cast<size_t>(row) * 5];
        out[row] =
            toByte(m[0] * in[0] + m[1] * in[1] + m[2] * in[2] + m[3] * in[3] + m[4] + add[row]);
    }
    const unsigned na = out[3];
    // Rounds to nearest and does not exceed na, as premultiplied colour requires: 255 at alpha 128
    // gives 32767 / 255 = 128.
    const auto premultiply = [na](unsigned c) { return (c * na + 127) / 255; };
    return (na << 24) | (premultiply(out[0]) << 16) | (premultiply(out[1]) << 8) |
           premultiply(out[2]);
}

void applyColorFilter(unsigned char* data, int width, int height, int stride,
                      const ColorMatrix& matrix, const ColorOffset& offset) {
    if (!data || width <= 0 || height <= 0) return;
    // Art holds few colours, each over many pixels (flat fills, the same soft edges again and
    // again): the pixels worked out are remembered, by a hash of their value (0, which stays 0,
    // marks a free place).
    constexpr int kBits = 12;
    std::vector<uint32_t> seenIn(size_t{1} << kBits, 0), seenOut(size_t{1} << kBits, 0);
    for (int y = 0; y < height; ++y) {
        unsigned char* row = data + static_cast<ptrdiff_t>(y) * stride;
        for (int x = 0; x < width; ++x) {
            uint32_t p;
            std::memcpy(&p, row + static_cast<ptrdiff_t>(x) * 4, sizeof p);
            if (p == 0) continue;
            // The product wraps at 32 bits and its top 12 bits pick one of 4096 places. Two
            // colours may share a place; the full value is compared, so a clash costs a
            // recalculation and not a wrong pixel.
            const size_t at = (p * 2654435761u) >> (32 - kBits);
            if (seenIn[at] != p) {
                seenIn[at] = p;
                seenOut[at] = filterPixel(p, matrix, offset);
            }
            std::memcpy(row + static_cast<ptrdiff_t>(x) * 4, &seenOut[at], sizeof p);
        }
    }
}

void applyColorFilter(Bitmap& bitmap, const ColorMatrix& matrix, const ColorOffset& offset) {
    if (bitmap.empty() || bitmap.pixels.size() != static_cast<size_t>(bitmap.width) * bitmap.height)
        return;
    applyColorFilter(reinterpret_cast<unsigned char*>(bitmap.pixels.data()), bitmap.width,
                     bitmap.height, bitmap.width * 4, matrix, offset);
}

}  // namespace engine
