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

// cairo's drawing context, declared as cairo.h declares it so that this header needs no cairo.
typedef struct _cairo cairo_t;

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
    // Draws a reference into `cr` under its current transform, in the art's own units: an element
    // keeps its place in its document, so it lands inside box(ref). Returns false (and draws
    // nothing) when the reference does not exist or cannot be drawn. Used by the renderer.
    virtual bool render(cairo_t* /*cr*/, std::string_view /*ref*/) const { return false; }
};

// The librsvg implementation (engine/render).
std::unique_ptr<ArtStore> makeSvgArtStore();

}  // namespace engine
