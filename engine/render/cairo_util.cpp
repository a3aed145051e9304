/*
 * Wraps a Bitmap's own pixels in a cairo surface and context without copying; each failed check
 * leaves the context null.
 */
#include "engine/render/cairo_util.h"

namespace engine {

BitmapCanvas::BitmapCanvas(Bitmap& bitmap) {
    if (bitmap.empty() || bitmap.width > kMaxSurfaceSide || bitmap.height > kMaxSurfaceSide ||
        bitmap.pixels.size() != static_cast<size_t>(bitmap.width) * bitmap.height) {
        return;
    }
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, bitmap.width);
    if (stride != bitmap.width * 4) return;  // cairo's ARGB32 rows are never padded; be sure
    surface_.reset(cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(bitmap.pixels.data()), CAIRO_FORMAT_ARGB32, bitmap.width,
        bitmap.height, stride));
    // cairo reports failure through an error surface, not a null pointer, so the status has to be
    // asked.
    if (cairo_surface_status(surface_.get()) != CAIRO_STATUS_SUCCESS) {
        surface_.reset();
        return;
    }
    cr_.reset(cairo_create(surface_.get()));
}

// The context goes first, so its drawing is finished before the flush.
BitmapCanvas::~BitmapCanvas() {
    cr_.reset();
    if (surface_) cairo_surface_flush(surface_.get());
}

}  // namespace engine
