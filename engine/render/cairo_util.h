#pragma once
// Owning handles for cairo objects, and cairo surfaces over Bitmaps.
#include <cairo.h>

#include <memory>

#include "engine/clip/bitmap.h"

namespace engine {

struct CairoDeleter {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
    void operator()(cairo_pattern_t* p) const { cairo_pattern_destroy(p); }
};
using CairoPtr = std::unique_ptr<cairo_t, CairoDeleter>;
using SurfacePtr = std::unique_ptr<cairo_surface_t, CairoDeleter>;
using PatternPtr = std::unique_ptr<cairo_pattern_t, CairoDeleter>;

// The largest side of a surface cairo's image backend accepts.
inline constexpr int kMaxSurfaceSide = 32767;

// A cairo context drawing straight into a Bitmap's pixels (same layout as cairo's ARGB32). The
// bitmap must outlive the canvas and keep its size; the pixels are flushed when it goes.
class BitmapCanvas {
  public:
    explicit BitmapCanvas(Bitmap& bitmap);
    ~BitmapCanvas();
    BitmapCanvas(const BitmapCanvas&) = delete;
    BitmapCanvas& operator=(const BitmapCanvas&) = delete;
    // Null when the bitmap is empty or too large for cairo.
    cairo_t* context() const { return cr_.get(); }

  private:
    SurfacePtr surface_;
    CairoPtr cr_;
};

// The channels of a premultiplied ARGB32 pixel, 0..255.
inline unsigned alphaOf(uint32_t p) {
    return p >> 24;
}
inline unsigned redOf(uint32_t p) {
    return (p >> 16) & 0xffu;
}
inline unsigned greenOf(uint32_t p) {
    return (p >> 8) & 0xffu;
}
inline unsigned blueOf(uint32_t p) {
    return p & 0xffu;
}

}  // namespace engine
