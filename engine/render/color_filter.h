#pragma once
// The colour-matrix filter on premultiplied pixels.
#include <cstdint>

#include "engine/clip/bitmap.h"
#include "engine/clip/color.h"

namespace engine {

// One premultiplied ARGB32 pixel through the matrix: unpremultiplied, the rows applied with
// their offsets, the colour offset added to red, green and blue, clamped to 0..255 and
// premultiplied again. A fully transparent pixel stays transparent (an alpha offset does not
// make colour appear where nothing was drawn).
uint32_t filterPixel(uint32_t premultiplied, const ColorMatrix& matrix, const ColorOffset& offset);

// The same over rows of pixels; `stride` is in bytes.
void applyColorFilter(unsigned char* data, int width, int height, int stride,
                      const ColorMatrix& matrix, const ColorOffset& offset);
void applyColorFilter(Bitmap& bitmap, const ColorMatrix& matrix, const ColorOffset& offset);

}  // namespace engine
