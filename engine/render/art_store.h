#pragma once
// The art of one package: SVG files by name, parsed once, with the boxes and hit masks of their
// elements and rasterisation for the renderer. A reference is "file.svg" (the whole picture) or
// "file.svg#id" (one element of it, by its SVG id).
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/clip/symbol.h"

namespace engine {

class ArtStore {
public:
    virtual ~ArtStore() = default;
    // Adds an SVG file; returns an error message (file and fault) when it does not parse.
    virtual std::optional<std::string> addSvg(std::string fileName, std::vector<uint8_t> bytes) = 0;
    virtual bool hasFile(std::string_view fileName) const = 0;
    // The box of a reference in the art's own units (the whole picture: its viewBox or size;
    // an element: its ink extent), or nothing when the file or the element does not exist.
    virtual std::optional<Rect> box(std::string_view ref) const = 0;
    // Alpha coverage of a reference over its box, for hit tests.
    virtual std::shared_ptr<const HitMask> mask(std::string_view ref) const = 0;
};

// The librsvg implementation (engine/render).
std::unique_ptr<ArtStore> makeSvgArtStore();

}  // namespace engine
