#pragma once
// Turns a checked manifest into the immutable library of symbols the clips are made of.
#include <memory>

#include "engine/clip/symbol.h"
#include "engine/package/manifest.h"
#include "engine/render/art_store.h"

namespace engine {

// Builds every symbol through SymbolBuilder. Art elements get their box from `art`, and their
// hit mask from it when a hit test first asks (on the thread that then uses the art); texts get a
// box worked out from their size (see docs/package-format.md). Consecutive keyframes of one layer
// that place the same content share one Graphic, so that a span of them stays one instance. The
// manifest must have passed checkManifest.
std::shared_ptr<const Library> buildLibrary(const Manifest& manifest,
                                            std::shared_ptr<const ArtStore> art);

// The box of a text: `width` wide (or an estimate from the longest line when 0), as tall as
// its lines, with its top-left corner at the origin.
Rect textBox(const std::string& text, const TextStyle& style, double width);

}  // namespace engine
