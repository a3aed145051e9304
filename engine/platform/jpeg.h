#pragma once
// JPEG through libjpeg-turbo.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/clip/bitmap.h"

namespace engine {

// The quality at which pictures are saved.
inline constexpr int kPictureJpegQuality = 100;

// Encodes the bitmap as a baseline JPEG at quality 1..100. JPEG has no transparency: every
// pixel is composited onto white first (premultiplied, so colour + (255 - alpha)). Quality 90
// and above keep full colour resolution (no chroma subsampling). Empty on an empty bitmap, a
// quality outside 1..100 or an encoder error, with *error set.
std::optional<std::vector<uint8_t>> encodeJpeg(const Bitmap& bitmap, int quality,
                                               std::string* error = nullptr);

// Decodes JPEG bytes to an opaque bitmap. Empty, with *error set, on anything that is not a
// whole JPEG or is larger than 16384 x 16384.
std::optional<Bitmap> decodeJpeg(std::span<const uint8_t> bytes, std::string* error = nullptr);

}  // namespace engine
