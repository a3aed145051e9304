/*
 * Walks a clip tree depth first and replays it on a Renderer, a clip's graphic before its children
 * so that children lie on top. A clip opens its transform, then its opacity, then its filter, and
 * closes them in reverse, as nested levels need. The art store in force is handed down, replaced
 * where a clip's context brings its own; the entry points look it up among the ancestors before
 * they start.
 */
#include <algorithm>
#include <cmath>

#include "engine/clip/clip.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

bool isIdentity(const Matrix& m) {
    return m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1 && m.tx == 0 && m.ty == 0;
}

// A transform that can be drawn under: finite and not flattening the plane to a line or a point.
bool drawable(const Matrix& m) {
    const double det = m.a * m.d - m.b * m.c;
    return std::isfinite(det) && det != 0 && std::isfinite(m.tx) && std::isfinite(m.ty);
}

using ArtPtr = std::shared_ptr<const ArtStore>;

void drawGraphic(const Clip& clip, Renderer& renderer, const ArtPtr& art) {
    const Graphic* g = clip.graphic();
    if (!g) return;
    switch (g->kind) {
        case GraphicKind::Box:
            renderer.drawBox(g->box, g->color);
            break;
        case GraphicKind::Art:
            renderer.drawArt(art, g->art, g->box);
            break;
        case GraphicKind::Text:
            renderer.drawText(g->text, g->style, g->box);
            break;
        case GraphicKind::Picture:
            renderer.drawPicture(g->picture, g->box);
            break;
    }
}

void drawClip(const Clip& clip, Renderer& renderer, const Matrix& m, bool placed,
              const ArtPtr& inherited);

// The clip's filter group, graphic and children.
void drawInside(const Clip& clip, Renderer& renderer, const ArtPtr& inherited) {
    const ArtPtr& art = artFor(clip, inherited);
    // A colour offset alone opens the group too, with a default ColorMatrix beside it.
    const bool filtered = clip.hasFilter() || !clip.colorOffset().isZero();
    if (filtered) renderer.pushFilter(clip.filter().value_or(ColorMatrix{}), clip.colorOffset());
    drawGraphic(clip, renderer, art);
    for (const ClipPtr& child : clip.children()) {
        if (child) drawClip(*child, renderer, child->localMatrix(), true, art);
    }
    if (filtered) renderer.popFilter();
}

void drawClip(const Clip& clip, Renderer& renderer, const Matrix& m, bool placed,
              const ArtPtr& inherited) {
    double alpha = 1;
    // When not placed, the clip's own visibility and alpha are ignored, while drawInside still
    // applies its filter.
    if (placed) {
        if (!clip.visible()) return;
        alpha = std::min(clip.alpha(), 1.0);
        if (!(alpha > 0)) return;  // nothing to see (NaN included); hits are not the renderer's
    }
    // Leaves out the whole subtree, since the children would be drawn under the same matrix.
    if (!drawable(m)) return;
    const bool transformed = !isIdentity(m);
    if (transformed) renderer.pushTransform(m);
    const bool faded = alpha < 1;
    if (faded) renderer.pushOpacity(alpha);
    drawInside(clip, renderer, inherited);
    if (faded) renderer.popOpacity();
    if (transformed) renderer.popTransform();
}

}  // namespace

// Returns a reference to one of its two sources, so `inherited` has to outlive the use of the
// result.
const ArtPtr& artFor(const Clip& clip, const ArtPtr& inherited) {
    const auto& context = clip.context();
    return context && context->art ? context->art : inherited;
}

ArtPtr artAbove(const Clip& clip) {
    // Starts at the parent because drawInside consults the clip itself; the nearest ancestor with
    // art wins, and null means none has any.
    for (const Clip* at = clip.parent(); at; at = at->parent()) {
        if (at->context() && at->context()->art) return at->context()->art;
    }
    return nullptr;
}

void drawTree(const Clip& root, Renderer& renderer, const Matrix& base) {
    // The root's own matrix applies first, then base.
    drawClip(root, renderer, base * root.localMatrix(), true, artAbove(root));
}

void drawClipContent(const Clip& clip, Renderer& renderer, const Matrix& base) {
    // Here base replaces the clip's own matrix altogether.
    drawClip(clip, renderer, base, false, artAbove(clip));
}

}  // namespace engine
