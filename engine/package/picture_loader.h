#pragma once
// Loading a PNG picture (the menu background, the game icons) in the background, with the same
// progress, completion and error events as packages.
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/clip/bitmap.h"
#include "engine/clip/symbol.h"
#include "engine/package/background_loader.h"

namespace engine {

struct LoadedPicture {
    std::shared_ptr<const Bitmap> bitmap;
    int width = 0;
    int height = 0;
    std::string address;  // file://<absolute path>
    uint64_t bytes = 0;   // the file's size
};

// The largest picture side accepted.
inline constexpr int kMaxPictureSide = 16384;

// Decodes PNG bytes; nothing (with *error set) when they are not a whole PNG picture.
std::optional<Bitmap> decodePng(std::span<const uint8_t> bytes, std::string* error);

// The same on the calling thread, from the file.
LoadOutcome<LoadedPicture> loadPictureFile(const std::filesystem::path& file);

class PictureLoader : public BackgroundLoader<LoadedPicture> {
  public:
    PictureLoader();
};

// A graphic that shows the picture at its own size, its top-left corner at the origin.
std::shared_ptr<const Graphic> pictureGraphic(const LoadedPicture& picture);

}  // namespace engine
