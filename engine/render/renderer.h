#pragma once
// Drawing the display tree. The Renderer interface keeps cairo out of the model: drawTree walks
// the clips and says what to draw; a cairo renderer paints pixels and a recording renderer
// writes readable lines for tests.
#include <memory>
#include <string>
#include <string_view>

#include "engine/clip/bitmap.h"
#include "engine/clip/color.h"
#include "engine/clip/geometry.h"
#include "engine/clip/symbol.h"

namespace engine {

class ArtStore;
class Clip;

class Renderer {
  public:
    virtual ~Renderer() = default;

    // Transforms nest: push multiplies `m` onto the current transform (m applies first), pop
    // goes back to the one before.
    virtual void pushTransform(const Matrix& m) = 0;
    virtual void popTransform() = 0;
    // What is drawn until the matching pop is composited with this opacity (0..1) as one group.
    virtual void pushOpacity(double alpha) = 0;
    virtual void popOpacity() = 0;
    // What is drawn until the matching pop goes through the colour matrix, then the colour
    // offset, on unpremultiplied colour, as one group.
    virtual void pushFilter(const ColorMatrix& matrix, const ColorOffset& offset) = 0;
    virtual void popFilter() = 0;

    // A filled box, colour RRGGBBAA, with corners rounded by `cornerRadius` (0: square).
    virtual void drawBox(const Rect& box, uint32_t rgba, double cornerRadius = 0) = 0;
    // A piece of art from a store ("file.svg" or "file.svg#id"), drawn in the art's own units;
    // `box` is its extent there. Nothing is drawn for a missing store or reference.
    virtual void drawArt(const std::shared_ptr<const ArtStore>& store, std::string_view ref,
                         const Rect& box) = 0;
    // A text laid out inside the box's width (wrapped at words), from the box's top.
    virtual void drawText(std::string_view text, const TextStyle& style, const Rect& box) = 0;
    // A decoded picture stretched over the box. Nothing is drawn without one.
    virtual void drawPicture(const std::shared_ptr<const Bitmap>& picture, const Rect& box) = 0;
};

// Draws a clip and its subtree under `base`: the clip's own transform, visibility, alpha, filter
// and colour offset apply. Art is drawn with the art store of the clip's game context (a clip
// made in code without a context uses the one of the nearest clip above it that has one). Hidden
// subtrees, subtrees at alpha 0 and subtrees under a transform that flattens them to nothing are
// skipped; alpha below 1 gives an opacity group, a filter or a colour offset a filter group (inside
// the opacity group).
void drawTree(const Clip& root, Renderer& renderer, const Matrix& base = {});

// The art a clip draws with: its own package's, or for a clip made in code without one,
// `inherited` (the package art of the nearest clip above it that has some, as artAbove finds).
const std::shared_ptr<const ArtStore>& artFor(const Clip& clip,
                                              const std::shared_ptr<const ArtStore>& inherited);
std::shared_ptr<const ArtStore> artAbove(const Clip& clip);

// Draws a clip's content and children in the clip's own coordinates under `base`: its own
// position, scale, rotation, visibility and alpha are not applied (its filter and colour
// offset are; its children's properties all are). What snapshots draw.
void drawClipContent(const Clip& clip, Renderer& renderer, const Matrix& base = {});

}  // namespace engine
