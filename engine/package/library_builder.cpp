/*
 * Builds the symbol library from a manifest, one symbol at a time, feeding labels, scenes, actions
 * and then the layers' keyframes to a SymbolBuilder. Each keyframe becomes either an element that
 * names another symbol or one that carries a Graphic. The builder remembers the previous keyframe
 * of the layer and reuses its Graphic when the visible content is equal. Nothing is validated
 * here, so the manifest has to be checked beforehand.
 */
#include "engine/package/library_builder.h"

#include <algorithm>

namespace engine {

namespace {

// Rough metrics of a rounded sans font: the renderer measures exactly, the box serves bounds
// and hit tests.
constexpr double kAdvancePerEm = 0.55;
constexpr double kLineHeightPerEm = 1.2;

// Compares just what goes into a Graphic. Name, properties and tween belong to the Element, so
// keyframes that differ in those alone still share. A text's height is left out because textBox
// derives it from the text and style.
bool sameGraphic(const ElementDef& a, const ElementDef& b) {
    if (a.kind != b.kind) return false;
    switch (a.kind) {
        case ElementKind::Instance:
            return false;
        case ElementKind::Art:
            return a.ref == b.ref;
        case ElementKind::Text:
            return a.text == b.text && a.width == b.width && a.style.size == b.style.size &&
                   a.style.color == b.style.color && a.style.align == b.style.align &&
                   a.style.font == b.style.font && a.style.bold == b.style.bold;
        case ElementKind::Box:
            return a.width == b.width && a.height == b.height && a.color == b.color;
    }
    return false;
}

std::shared_ptr<const Graphic> makeGraphic(const ElementDef& e,
                                           const std::shared_ptr<const ArtStore>& art) {
    auto g = std::make_shared<Graphic>();
    switch (e.kind) {
        case ElementKind::Instance:
            return nullptr;
        case ElementKind::Art:
            g->kind = GraphicKind::Art;
            g->art = e.ref;
            g->box = art->box(e.ref).value_or(Rect{});
            // The closure holds its own reference to the art store and a copy of the name, so the
            // mask can still be fetched after the manifest is gone.
            g->mask = HitMaskRef([art, ref = e.ref] { return art->mask(ref); });
            break;
        case ElementKind::Text:
            g->kind = GraphicKind::Text;
            g->text = e.text;
            g->style = e.style;
            g->box = textBox(e.text, e.style, e.width);
            break;
        case ElementKind::Box:
            g->kind = GraphicKind::Box;
            g->box = {0, 0, e.width, e.height};
            g->color = e.color;
            break;
    }
    return g;
}

}  // namespace

// With size 20 and width 0, "ab\ncde" has 2 lines and a longest line of 3, giving a box 3 * 20 *
// 0.55 = 33 wide and 2 * 20 * 1.2 = 48 high. An empty text still counts as one line.
Rect textBox(const std::string& text, const TextStyle& style, double width) {
    size_t lines = 1, longest = 0, current = 0;
    for (unsigned char c : text) {
        if (c == '\n') {
            ++lines;
            current = 0;
            continue;
        }
        if ((c & 0xc0) != 0x80) ++current;  // count characters, not UTF-8 continuation bytes
        longest = std::max(longest, current);
    }
    const double w = width > 0 ? width : static_cast<double>(longest) * style.size * kAdvancePerEm;
    return {0, 0, w, static_cast<double>(lines) * style.size * kLineHeightPerEm};
}

std::shared_ptr<const Library> buildLibrary(const Manifest& manifest,
                                            std::shared_ptr<const ArtStore> art) {
    auto library = std::make_shared<Library>();
    for (const SymbolDef& s : manifest.symbols) {
        SymbolBuilder b(s.id);
        b.className(s.className).frames(s.frameCount());
        for (const LabelDef& l : s.labels) b.label(l.frame, l.name);
        for (const SceneDef& c : s.scenes) b.scene(c.name, c.firstFrame);
        for (const ActionDef& a : s.actions) b.action(a.frame, a.action);
        for (const LayerDef& layerDef : s.layers) {
            const int layer = b.layer(layerDef.name);
            const ElementDef* previous = nullptr;
            std::shared_ptr<const Graphic> previousGraphic;
            for (const KeyDef& k : layerDef.keys) {
                if (!k.element) {
                    // An empty keyframe ends the run: equal content placed after it gets a Graphic
                    // of its own.
                    b.clear(layer, k.frame);
                    previous = nullptr;
                    continue;
                }
                const ElementDef& e = *k.element;
                Element el;
                el.name = e.name;
                el.props = e.props;
                el.tween = e.tween;
                if (e.kind == ElementKind::Instance) {
                    el.symbol = e.symbol;
                    previousGraphic = nullptr;
                } else {
                    if (!previous || !previousGraphic || !sameGraphic(*previous, e)) {
                        previousGraphic = makeGraphic(e, art);
                    }
                    el.graphic = previousGraphic;
                }
                // Points into the manifest's own keys, which stay put for the whole build, so no
                // copy is needed.
                previous = &e;
                b.place(layer, k.frame, std::move(el));
            }
        }
        library->add(b.build());
    }
    return library;
}

}  // namespace engine
