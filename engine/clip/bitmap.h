#pragma once
// A picture in memory: 32-bit pixels, premultiplied alpha, 0xAARRGGBB in native byte order
// (the layout of cairo's ARGB32 image surfaces), rows of exactly width pixels.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// A rectangle of whole pixels: columns x to x + w - 1, rows y to y + h - 1.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    int right() const { return x + w; }
    int bottom() const { return y + h; }
    bool operator==(const PixelRect&) const = default;
};

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // width * height entries, row after row

    Bitmap() = default;
    Bitmap(int w, int h, uint32_t fill = 0xffffffffu)
        : width(w), height(h), pixels(static_cast<size_t>(w) * static_cast<size_t>(h), fill) {}

    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    uint32_t& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    bool empty() const { return width <= 0 || height <= 0; }
};

}  // namespace engine
