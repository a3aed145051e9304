#pragma once
// Pictures of clips and of the stage, and PNG files of pictures.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/clip/bitmap.h"
#include "engine/clip/geometry.h"

namespace engine {

class ArtCache;
class Clip;
class Stage;

// The clip drawn in its own coordinates (its own position, scale, rotation, visibility and alpha
// not applied; its filter and its children's properties are) on a white ground of
// width x height pixels, scaled by `scale`. An empty picture for a size that cairo cannot take.
Bitmap snapshot(const Clip& clip, int width, int height, double scale = 1);
// The area of the clip's own coordinates mapped onto width x height pixels (for print pages),
// on a white ground.
Bitmap snapshotArea(const Clip& clip, const Rect& area, int width, int height);
// The whole display tree in stage (window) coordinates, on a white ground. With a cache, art is
// drawn from the rasters kept there.
Bitmap renderStageToBitmap(const Stage& stage, int width, int height,
                           const std::shared_ptr<ArtCache>& cache = nullptr);

// The picture as PNG data; empty when it cannot be encoded.
std::vector<uint8_t> encodePng(const Bitmap& bitmap);
// Writes the picture as a PNG file whole or not at all (a temporary file beside it, renamed
// over it). Returns an error message naming the file, or nothing on success.
std::optional<std::string> writePng(const Bitmap& bitmap, const std::filesystem::path& path);

}  // namespace engine
