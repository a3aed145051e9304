/*
 * Renders layers of clips into a bitmap, repainting just the areas that changed since the last
 * frame. collect flattens the trees into items in painting order, with the groups around them and
 * hashes of what they draw; diff compares these with last_ and yields areas, which render merges
 * and grows before paint redraws them back to front. Opaque items hide what lies under them, and
 * results of unchanged groups are held in kept_ and painted again. The steps must run in this
 * order, for they share items_ and groups_, and items_ is swapped into last_ at the end.
 */
#include "engine/render/frame_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "engine/render/cairo_renderer.h"
#include "engine/render/cairo_util.h"
#include "engine/render/renderer.h"

namespace engine {

// Groups refer to each other by index into groups_; a parent is added before its children, so its
// index is lower. A clip with both an opacity and a filter makes two groups, the filter inside the
// opacity.
struct FrameRenderer::Group {
    int parent = -1;
    const Clip* clip = nullptr;
    bool filter = false;  // a colour filter; otherwise an opacity
    double alpha = 1;
    ColorMatrix matrix{};
    ColorOffset offset{};
    PixelRect area;     // what its members cover
    bool exact = true;  // no member resampled: its surface may start anywhere
    // What its members draw, where, less its own opacity: the key of its kept result.
    uint64_t content = 0;
    size_t end = 0;  // one past its last member's item
};

// A group's result kept from frame to frame while what it holds stays the same: the filtered
// pixels, or those its opacity is painted with.
struct FrameRenderer::Kept {
    uint64_t content = 0;
    PatternPtr result;  // null until the same content is drawn a second time
    size_t bytes = 0;
    uint64_t frame = 0;  // the last frame that had the group
};

// The clip and graphic are bare pointers into the tree, good for the frame being drawn. Once an
// item has moved to last_, diff uses the clip's address as a key and does not follow it, so the
// clip may be gone by then.
struct FrameRenderer::Item {
    const Clip* clip = nullptr;
    const Graphic* graphic = nullptr;
    std::shared_ptr<const ArtStore> art;
    Matrix m;
    double alpha = 1;                 // an opacity painted straight (from a raster, or a box's)
    int group = -1;                   // the innermost group around it
    PixelRect area;                   // device pixels it may touch
    std::optional<PixelRect> opaque;  // device pixels it covers whole
    // Drawn the same in part as whole: placed on whole pixels, not resampled under a rotation
    // (whose filter steps along each row from where the drawing starts).
    bool exact = true;
    uint64_t signature = 0;
    // A text's extent in its own units, and the key of its raster.
    Rect textBox;
    std::string textKey;
};

namespace {

using ArtPtr = std::shared_ptr<const ArtStore>;

// A transform that can be drawn under: finite and not flattening the plane to a line or a point.
bool drawable(const Matrix& m) {
    const double det = m.a * m.d - m.b * m.c;
    return std::isfinite(det) && det != 0 && std::isfinite(m.tx) && std::isfinite(m.ty);
}

struct Hash {
    uint64_t h = 1469598103934665603ull;
    Hash& bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) {
            h ^= b[i];
            h *= 1099511628211ull;
        }
        return *this;
    }
    // Hashes the object's raw bytes, so it suits types without padding; strings, matrices and
    // rectangles have overloads of their own.
    template <class T>
    Hash& add(const T& v) {
        return bytes(&v, sizeof v);
    }
    Hash& add(const std::string& s) {
        // The length goes first so that "ab" then "c" differs from "a" then "bc".
        add(s.size());
        return bytes(s.data(), s.size());
    }
    Hash& add(const Matrix& m) {
        const double v[6] = {m.a, m.b, m.c, m.d, m.tx, m.ty};
        return bytes(v, sizeof v);
    }
    Hash& add(const Rect& r) {
        const double v[4] = {r.x, r.y, r.w, r.h};
        return bytes(v, sizeof v);
    }
};

uint64_t contentHash(const Graphic& g) {
    Hash h;
    h.add(static_cast<int>(g.kind)).add(g.box).add(g.color).add(g.art);
    // A picture counts by address, not by its pixels: changed pixels are noticed when they come in
    // another Bitmap.
    h.add(static_cast<const void*>(g.picture.get())).add(g.text).add(g.style.font);
    h.add(g.style.size).add(g.style.color).add(g.style.bold).add(g.style.align);
    return h.h;
}

PixelRect intersect(const PixelRect& a, const PixelRect& b) {
    const int x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    const int r = std::min(a.right(), b.right()), bt = std::min(a.bottom(), b.bottom());
    if (r <= x || bt <= y) return {};
    return {x, y, r - x, bt - y};
}

PixelRect unite(const PixelRect& a, const PixelRect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    const int x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, std::max(a.right(), b.right()) - x, std::max(a.bottom(), b.bottom()) - y};
}

bool contains(const PixelRect& outer, const PixelRect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() &&
           inner.bottom() <= outer.bottom();
}

long long areaOf(const PixelRect& r) {
    return r.empty() ? 0 : static_cast<long long>(r.w) * r.h;
}

// Whole pixels around a device box, with two pixels for soft edges and filtering, within the
// frame.
PixelRect around(const Rect& r, const PixelRect& frame) {
    if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.w) || !std::isfinite(r.h)) {
        return frame;
    }
    // A box from 10.3 to 20.6 spans 10 - 2 = 8 to 21 + 2 = 23, a width of 15. The limits are
    // applied as doubles, before the casts, so far-off boxes cannot overflow an int.
    const double x1 = std::max<double>(frame.x, std::floor(r.x) - 2);
    const double y1 = std::max<double>(frame.y, std::floor(r.y) - 2);
    const double x2 = std::min<double>(frame.right(), std::ceil(r.right()) + 2);
    const double y2 = std::min<double>(frame.bottom(), std::ceil(r.bottom()) + 2);
    if (x2 <= x1 || y2 <= y1) return {};
    return {static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2 - x1),
            static_cast<int>(y2 - y1)};
}

// The whole pixels inside a device box.
PixelRect inside(const Rect& r) {
    // Rounded inwards: 10.3 to 20.6 gives 11 to 20, since the partly covered pixels at the ends do
    // not hide what is below.
    const double x1 = std::ceil(r.x), y1 = std::ceil(r.y);
    const double x2 = std::floor(r.right()), y2 = std::floor(r.bottom());
    // The negated tests catch NaN as well, and the 1e6 limit keeps the casts in range. An empty
    // answer merely means nothing is hidden.
    if (!(x2 > x1) || !(y2 > y1) || std::abs(x1) > 1e6 || std::abs(y1) > 1e6 ||
        std::abs(x2) > 1e6 || std::abs(y2) > 1e6) {
        return {};
    }
    return {static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2 - x1),
            static_cast<int>(y2 - y1)};
}

void clipTo(cairo_t* cr, const std::vector<PixelRect>& areas) {
    cairo_new_path(cr);
    for (const PixelRect& a : areas) cairo_rectangle(cr, a.x, a.y, a.w, a.h);
    cairo_clip(cr);
}

// Merges overlapping areas, and areas whose joint box wastes little, into fewer.
std::vector<PixelRect> merged(std::vector<PixelRect> areas) {
    bool again = true;
    while (again) {
        again = false;
        for (size_t i = 0; i < areas.size() && !again; ++i) {
            for (size_t j = i + 1; j < areas.size(); ++j) {
                const PixelRect u = unite(areas[i], areas[j]);
                // Joining may waste up to 1024 pixels. Two 10 by 10 areas at x 0 and 50 join, 600
                // against 200 + 1024; two 100 by 100 areas with a gap of 100 stay separate, 30000
                // against 21024.
                if (areaOf(u) <= areaOf(areas[i]) + areaOf(areas[j]) + 1024) {
                    areas[i] = u;
                    areas.erase(areas.begin() + static_cast<ptrdiff_t>(j));
                    // The grown box may now suit one passed over before, so the search starts
                    // again; each join removes an area, which ends the loop.
                    again = true;
                    break;
                }
            }
        }
    }
    return areas;
}

bool validPicture(const Bitmap& p) {
    return !p.empty() && p.width <= kMaxSurfaceSide && p.height <= kMaxSurfaceSide &&
           p.pixels.size() == static_cast<size_t>(p.width) * p.height;
}

}  // namespace

FrameRenderer::FrameRenderer(std::shared_ptr<ArtCache> cache)
    : cache_(cache ? std::move(cache) : std::make_shared<ArtCache>()) {}

FrameRenderer::~FrameRenderer() = default;

// Returns the text's extent placed at its box, and builds its raster key in two steps. The first
// part (text, font, size, weight, alignment, width) decides the extent and is the key of
// textExtents_; colour and position are added afterwards, so texts differing just in those share
// one measurement. The separator keeps neighbouring fields apart.
Rect FrameRenderer::textBox(const Graphic& g, std::string& key) {
    key = g.text;
    key += '\x1f';
    key += g.style.font;
    key += '\x1f';
    key += std::to_string(g.style.size) + (g.style.bold ? "b" : "") + g.style.align + '\x1f' +
           std::to_string(g.box.w);
    auto it = textExtents_.find(key);
    if (it == textExtents_.end()) {
        if (textExtents_.size() > 4096) textExtents_.clear();
        // Measured at the origin and shifted on return, so a text that moves need not be measured
        // again.
        const Rect at{0, 0, g.box.w, g.box.h};
        it = textExtents_.emplace(key, renderer_->textExtent(g.text, g.style, at).value_or(Rect{}))
                 .first;
    }
    // Its raster is of this text in this colour, laid out from this point.
    key += '\x1f' + std::to_string(g.style.color) + '\x1f' + std::to_string(g.box.x) + ',' +
           std::to_string(g.box.y);
    const Rect& e = it->second;
    return {g.box.x + e.x, g.box.y + e.y, e.w, e.h};
}

// Fills items_ in painting order, a clip's graphic before its children, and groups_ with outer
// groups before inner ones. Matrices are multiplied down the tree, so an item's m leads straight
// to device pixels. A hidden, fully faded or flattened clip ends its branch; diff then finds its
// old items gone and repaints their places.
void FrameRenderer::collect(std::span<const Clip* const> layers) {
    items_.clear();
    groups_.clear();
    const PixelRect frame{0, 0, width_, height_};
    std::vector<uint64_t> groupHashes, groupOwn;
    const std::function<void(const Clip&, const Matrix&, const ArtPtr&, int)> walk =
        [&](const Clip& clip, const Matrix& m, const ArtPtr& inherited, int group) {
            if (!clip.visible()) return;
            const double alpha = std::min(clip.alpha(), 1.0);
            if (!(alpha > 0) || !drawable(m)) return;
            const ArtPtr& art = artFor(clip, inherited);
            const Graphic* g = clip.graphic();
            const bool filtered = clip.hasFilter() || !clip.colorOffset().isZero();
            const bool faded = alpha < 1;
            // An opacity over a single raster or box needs no group of its own.
            const bool straight = faded && !filtered && g && clip.children().empty() &&
                                  (g->kind == GraphicKind::Art || g->kind == GraphicKind::Picture ||
                                   g->kind == GraphicKind::Box);
            int inner = group;
            const auto open = [&](Group made) {
                made.parent = inner;
                made.clip = &clip;
                Hash own;
                own.add(static_cast<const void*>(&clip)).add(made.filter).add(made.alpha);
                own.bytes(made.matrix.m.data(), sizeof(double) * made.matrix.m.size());
                own.add(made.offset.r).add(made.offset.g).add(made.offset.b);
                Hash h;
                // Chained to the parent's hash, so a change in an outer group changes the
                // signature of the items within it: a parent going from alpha 0.5 to 0.4 gets them
                // all repainted.
                h.add(inner >= 0 ? groupHashes[static_cast<size_t>(inner)] : 0).add(own.h);
                groups_.push_back(made);
                groupHashes.push_back(h.h);
                groupOwn.push_back(own.h);
                inner = static_cast<int>(groups_.size()) - 1;
            };
            // Text is not among the straight kinds, so a faded text gets a group. The opacity
            // opens before the filter, which puts the filter inside it.
            if (faded && !straight) {
                Group o;
                o.alpha = alpha;
                open(o);
            }
            if (filtered) {
                Group f;
                f.filter = true;
                f.matrix = clip.filter().value_or(ColorMatrix{});
                f.offset = clip.colorOffset();
                open(f);
            }
            if (g) {
                Item item;
                item.clip = &clip;
                item.graphic = g;
                item.m = m;
                item.group = inner;
                item.alpha = straight ? alpha : 1;
                Rect box = g->box;
                ArtPlan plan;
                switch (g->kind) {
                    case GraphicKind::Art:
                        item.art = art;
                        if (art) {
                            // The reference's own box counts, where the store knows it, since the
                            // art is drawn at its place in the document.
                            if (auto b = art->box(g->art)) box = *b;
                            plan = cache_->plan(art, g->art, m);
                        }
                        item.area = around(m.applyBox(box), frame);
                        break;
                    case GraphicKind::Picture:
                        if (g->picture) plan = cache_->planPicture(g->picture, box, m);
                        item.area = around(m.applyBox(box), frame);
                        break;
                    case GraphicKind::Text:
                        if (!g->text.empty()) {
                            item.textBox = textBox(*g, item.textKey);
                            item.area = around(m.applyBox(item.textBox), frame);
                            plan = cache_->planText(item.textKey, item.textBox, m);
                        }
                        break;
                    case GraphicKind::Box:
                        item.area = around(m.applyBox(box), frame);
                        if ((g->color & 0xffu) == 0xffu && m.b == 0 && m.c == 0) {
                            plan.opaque = inside(m.applyBox(box));
                        }
                        break;
                }
                const bool upright = m.b == 0 && m.c == 0;
                item.exact = g->kind == GraphicKind::Box ? upright : plan.placed;

                // Inside a group a filter or opacity could still change the pixels, so grouped or
                // faded items do not count as covers.
                if (inner < 0 && item.alpha >= 1 && plan.opaque) {
                    item.opaque = intersect(*plan.opaque, frame);
                }
                Hash own;
                own.add(contentHash(*g)).add(static_cast<const void*>(item.art.get()));
                own.add(m).add(item.alpha).add(plan.raster);
                Hash h;
                h.add(inner >= 0 ? groupHashes[static_cast<size_t>(inner)] : 0).add(own.h);
                item.signature = h.h;
                // Each group around it holds it, under the groups between the two.
                uint64_t between = 0;
                // From the innermost group outwards. Each group takes in the item and the groups
                // lying between them, but not its own settings: with a filter in an opacity, the
                // filter sees `between` as 0 and the opacity sees the filter's hash. Changing just
                // a group's alpha therefore leaves its own content as it was.
                for (int at = inner; at >= 0; at = groups_[static_cast<size_t>(at)].parent) {
                    Group& owner = groups_[static_cast<size_t>(at)];
                    owner.area = unite(owner.area, item.area);
                    owner.exact = owner.exact && item.exact;
                    owner.content = Hash{}.add(owner.content).add(between).add(own.h).h;
                    owner.end = items_.size() + 1;
                    between = Hash{}.add(between).add(groupOwn[static_cast<size_t>(at)]).h;
                }
                items_.push_back(std::move(item));
            }
            for (const ClipPtr& child : clip.children()) {
                if (child) walk(*child, m * child->localMatrix(), art, inner);
            }
        };
    for (const Clip* layer : layers) {
        if (layer) walk(*layer, layer->localMatrix(), artAbove(*layer), -1);
    }
    // Done last because the areas are complete only now. The area is part of the key since a kept
    // result covers exactly that rectangle; alpha is absent because paint applies it when the
    // result is painted.
    for (Group& g : groups_) {
        Hash h;
        h.add(g.content).add(static_cast<const void*>(g.clip)).add(g.filter);
        h.add(g.area.x).add(g.area.y).add(g.area.w).add(g.area.h);
        h.bytes(g.matrix.m.data(), sizeof(double) * g.matrix.m.size());
        h.add(g.offset.r).add(g.offset.g).add(g.offset.b);
        g.content = h.h;
    }
}

// Runs after collect and before paint: stamps the entries whose group is still there with the same
// content, and drops the others with their bytes. A group that is present but needs no repainting
// thus keeps its result.
void FrameRenderer::sweepKept() {
    ++frameCount_;
    for (const Group& g : groups_) {
        auto it = kept_.find({g.clip, g.filter});
        if (it != kept_.end() && it->second.content == g.content) it->second.frame = frameCount_;
    }
    std::erase_if(kept_, [&](const auto& entry) {
        if (entry.second.frame == frameCount_) return false;
        keptBytes_ -= entry.second.bytes;
        return true;
    });
}

// Null when the group has no entry, has changed, or has been drawn once and so has just its hash.
// The pattern stays owned by kept_.
cairo_pattern_t* FrameRenderer::keptResult(const Group& g) const {
    auto it = kept_.find({g.clip, g.filter});
    return it == kept_.end() || it->second.content != g.content ? nullptr : it->second.result.get();
}

void FrameRenderer::keep(const Group& g, PatternPtr result) {
    // A group's pixels are kept the second frame they are the same, so that a group that
    // changes at every frame keeps nothing.
    constexpr size_t kMaxKeptBytes = size_t{32} << 20;
    Kept& k = kept_[{g.clip, g.filter}];
    k.frame = frameCount_;
    // First drawing of this content: just the hash is stored. While the content stays the same,
    // the second drawing can store the pixels and the third can use them.
    if (k.content != g.content) {
        keptBytes_ -= k.bytes;
        k = Kept{g.content, nullptr, 0, frameCount_};
        return;
    }
    cairo_surface_t* surface = nullptr;
    if (k.result || cairo_pattern_get_surface(result.get(), &surface) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) {
        return;
    }
    const size_t bytes = static_cast<size_t>(cairo_image_surface_get_stride(surface)) *
                         static_cast<size_t>(cairo_image_surface_get_height(surface));
    if (keptBytes_ + bytes > kMaxKeptBytes) return;
    k.result = std::move(result);
    k.bytes = bytes;
    keptBytes_ += bytes;
}

// Lists the areas to repaint: where an item is new, changed or moved in depth, and where such an
// item, or one now gone, stood before. The areas may overlap and repeat.
std::vector<PixelRect> FrameRenderer::diff() const {
    std::vector<PixelRect> areas;
    std::unordered_map<const Clip*, size_t> before;
    before.reserve(last_.size());
    for (size_t i = 0; i < last_.size(); ++i) before.emplace(last_[i].clip, i);
    std::vector<char> oldKept(last_.size(), 0);
    // The items that are as they were, in the new order, with their old places.
    std::vector<size_t> newIndex, oldIndex;
    for (size_t i = 0; i < items_.size(); ++i) {
        auto it = before.find(items_[i].clip);
        if (it != before.end() && last_[it->second].signature == items_[i].signature &&
            last_[it->second].area == items_[i].area) {
            newIndex.push_back(i);
            oldIndex.push_back(it->second);
        } else {
            // Its old place, if it had one, is added by the last loop, because oldKept stays 0.
            areas.push_back(items_[i].area);
        }
    }
    // Of those, the longest run in the old order keeps its place; the others moved in depth.
    std::vector<size_t> tails, tailAt, previous(oldIndex.size(), SIZE_MAX);
    // Finds the longest increasing run of old places. tails[n] is the smallest old place that ends
    // a run of n + 1, tailAt[n] its position, and previous links back along the run. Order A B C D
    // turned into D A B C gives 3 0 1 2; tails ends as 0 1 2, so A, B and C stay and just D is
    // repainted.
    for (size_t k = 0; k < oldIndex.size(); ++k) {
        auto pos = std::lower_bound(tails.begin(), tails.end(), oldIndex[k]);
        const size_t at = static_cast<size_t>(pos - tails.begin());
        if (pos == tails.end()) {
            tails.push_back(oldIndex[k]);
            tailAt.push_back(k);
        } else {
            *pos = oldIndex[k];
            tailAt[at] = k;
        }
        if (at > 0) previous[k] = tailAt[at - 1];
    }
    std::vector<char> inRun(oldIndex.size(), 0);
    for (size_t k = tailAt.empty() ? SIZE_MAX : tailAt.back(); k != SIZE_MAX; k = previous[k]) {
        inRun[k] = 1;
    }
    for (size_t k = 0; k < oldIndex.size(); ++k) {
        if (inRun[k]) {
            oldKept[oldIndex[k]] = 1;
        } else {
            areas.push_back(items_[newIndex[k]].area);
        }
    }
    for (size_t i = 0; i < last_.size(); ++i) {
        if (!oldKept[i]) areas.push_back(last_[i].area);
    }
    std::erase_if(areas, [](const PixelRect& r) { return r.empty(); });
    return areas;
}

void FrameRenderer::drawItem(CairoRenderer& renderer, cairo_t* cr, const Item& item) {
    const Graphic& g = *item.graphic;
    cairo_save(cr);
    cairo_matrix_t m;
    cairo_matrix_init(&m, item.m.a, item.m.b, item.m.c, item.m.d, item.m.tx, item.m.ty);
    // Replaces the transform instead of adding to it, since m leads from the item's units to
    // device pixels. This holds inside a group too, because cairo gives group surfaces a device
    // offset.
    cairo_set_matrix(cr, &m);
    switch (g.kind) {
        case GraphicKind::Box: {
            // A straight opacity goes into the colour's own.
            const uint32_t a = static_cast<uint32_t>(std::lround((g.color & 0xffu) * item.alpha));
            renderer.drawBox(g.box, (g.color & ~0xffu) | std::min(a, 0xffu));
            break;
        }
        case GraphicKind::Art:
            if (item.art) cache_->draw(cr, item.art, g.art, item.alpha, item.exact);
            break;
        case GraphicKind::Text:
            if (!g.text.empty()) {
                cache_->drawText(
                    cr, item.textKey, item.textBox,
                    [&](cairo_t* c) {
                        // The callback may be given the frame's context or another one. A renderer
                        // is tied to its context, so the second case gets a short-lived one
                        // without a cache.
                        if (c == cr) {
                            renderer.drawText(g.text, g.style, g.box);
                        } else {
                            CairoRenderer(c, nullptr).drawText(g.text, g.style, g.box);
                        }
                        return true;
                    },
                    item.exact);
            }
            break;
        case GraphicKind::Picture:
            if (g.picture && validPicture(*g.picture) && g.box.w > 0 && g.box.h > 0) {
                cache_->drawPicture(cr, g.picture, g.box, item.alpha, item.exact);
            }
            break;
    }
    cairo_restore(cr);
}

// Paints the ground and then the items back to front, clipped to the areas unless whole. Groups
// are opened and closed as the items' chains change, so neighbouring members share one group. The
// clip, source and groups set here are undone by the end.
void FrameRenderer::paint(Bitmap& frame, const std::vector<PixelRect>& areas, bool whole) {
    cairo_t* cr = canvas_->context();
    const PixelRect full{0, 0, frame.width, frame.height};
    // The largest opaque graphic above each item, and whether it covers it whole.
    std::vector<int> coverAbove(items_.size() + 1, -1);
    // Runs from the top down, so each place extends the answer for the one above; the extra last
    // place, -1, means nothing lies above. One rectangle is kept, not a union, so items hidden by
    // several together are still drawn.
    for (size_t i = items_.size(); i-- > 0;) {
        const int next = coverAbove[i + 1];
        const bool better =
            items_[i].opaque && (next < 0 || areaOf(*items_[i].opaque) >
                                                 areaOf(*items_[static_cast<size_t>(next)].opaque));
        coverAbove[i] = better ? static_cast<int>(i) : next;
    }
    // coverAbove[i] includes item i itself; what covers item i is what lies above it.
    const auto coverFor = [&](size_t i) -> const PixelRect* {
        const int c = coverAbove[i + 1];
        return c < 0 ? nullptr : &*items_[static_cast<size_t>(c)].opaque;
    };
    // A resampled drawing inside one changed area is drawn under the clip a full redraw has,
    // which it does not reach beyond: pixman's filters step along rows from where the clip
    // starts them.
    const auto unclipIfInside = [&](const PixelRect& r) {
        if (whole) return;
        for (const PixelRect& a : areas) {
            if (contains(a, r)) {
                cairo_reset_clip(cr);
                return;
            }
        }
    };
    const auto touches = [&](const PixelRect& r) {
        if (whole) return !r.empty();
        return std::any_of(areas.begin(), areas.end(),
                           [&](const PixelRect& a) { return !intersect(a, r).empty(); });
    };
    // Runs `draw` with what `cover` hides clipped away.
    const auto outside = [&](const PixelRect* cover, const std::function<void()>& draw) {
        if (!cover || cover->empty()) return draw();
        cairo_save(cr);
        cairo_new_path(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        // Under the even-odd rule the cover lies in two rectangles and so falls out, leaving a
        // hole in the clip.
        cairo_rectangle(cr, full.x, full.y, full.w, full.h);
        cairo_rectangle(cr, cover->x, cover->y, cover->w, cover->h);
        cairo_clip(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        draw();
        cairo_restore(cr);
    };

    cairo_save(cr);
    cairo_identity_matrix(cr);
    if (!whole) clipTo(cr, areas);
    // The white ground, where nothing opaque covers it.
    const PixelRect* groundCover =
        coverAbove[0] < 0 ? nullptr : &*items_[static_cast<size_t>(coverAbove[0])].opaque;
    outside(groundCover, [&] {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        // Reset by hand because without a cover `outside` runs this without a save.
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    });

    std::vector<int> open;  // the groups pushed on the context, outermost first
    // Of each group: whether its surface holds all it draws (nothing clipped away by the
    // areas, nothing covered left out), so that it can be kept.
    std::vector<char> entire(groups_.size(), 0);
    // A group missing a member makes the groups around it incomplete as well.
    const auto leftOut = [&](int group) {
        for (int at = group; at >= 0; at = groups_[static_cast<size_t>(at)].parent) {
            entire[static_cast<size_t>(at)] = 0;
        }
    };
    const auto paintGroup = [&](const Group& g, cairo_pattern_t* result) {
        cairo_set_source(cr, result);
        if (g.filter) {
            cairo_paint(cr);
        } else {
            cairo_paint_with_alpha(cr, g.alpha);
        }
    };
    const auto closeTo = [&](size_t depth) {
        // Innermost first. The filter runs on the finished pixels before they are painted and
        // kept, and the restore matches the save made ahead of the push.
        while (open.size() > depth) {
            const Group& g = groups_[static_cast<size_t>(open.back())];
            PatternPtr result(cairo_pop_group(cr));
            if (g.filter) filterGroup(result.get(), g.matrix, g.offset);
            paintGroup(g, result.get());
            if (entire[static_cast<size_t>(open.back())]) keep(g, std::move(result));
            cairo_restore(cr);
            open.pop_back();
        }
    };
    const auto within = [&](const PixelRect& r) {
        return whole || std::any_of(areas.begin(), areas.end(),
                                    [&](const PixelRect& a) { return contains(a, r); });
    };
    std::vector<int> chain;
    for (size_t i = 0; i < items_.size(); ++i) {
        const Item& item = items_[i];
        if (!touches(item.area)) {
            if (!item.area.empty()) leftOut(item.group);
            continue;
        }
        // In a group every member is drawn whole, so that the group's result holds all of it
        // (to be kept), unless something above covers the whole group.
        int outermost = item.group;
        while (outermost >= 0 && groups_[static_cast<size_t>(outermost)].parent >= 0) {
            outermost = groups_[static_cast<size_t>(outermost)].parent;
        }
        const PixelRect* cover = coverFor(i);
        // A grouped item is left out only if the whole outermost group is hidden. Grouped items
        // have no opaque areas, so the members all see the same cover and are left out or drawn
        // together.
        const PixelRect& hidden =
            outermost < 0 ? item.area : groups_[static_cast<size_t>(outermost)].area;
        if (cover && contains(*cover, hidden)) {
            ++stats_.covered;
            leftOut(item.group);
            continue;
        }
        if (outermost >= 0) cover = nullptr;
        chain.clear();
        for (int at = item.group; at >= 0; at = groups_[static_cast<size_t>(at)].parent) {
            chain.push_back(at);
        }
        std::reverse(chain.begin(), chain.end());
        // Keeps open the groups shared with the item before: with 0 and 2 open and a chain of 0
        // and 3, group 2 is closed and 3 is opened.
        size_t common = 0;
        while (common < open.size() && common < chain.size() && open[common] == chain[common]) {
            ++common;
        }
        closeTo(common);
        bool reused = false;
        for (size_t k = common; k < chain.size() && !reused; ++k) {
            const Group& g = groups_[static_cast<size_t>(chain[k])];
            if (cairo_pattern_t* result = keptResult(g)) {
                // Drawn from its kept result, members and all.
                cairo_save(cr);
                cairo_rectangle(cr, g.area.x, g.area.y, g.area.w, g.area.h);
                cairo_clip(cr);
                paintGroup(g, result);
                cairo_restore(cr);
                ++stats_.kept;
                // Jumps over the members: for items 4 to 6, end is 7, i becomes 6 and the loop
                // goes on at 7. Outer groups already open stay open and receive the result.
                i = g.end - 1;
                reused = true;
                break;
            }
            entire[static_cast<size_t>(chain[k])] = within(g.area);
            cairo_save(cr);
            if (k == 0 && !g.exact) unclipIfInside(g.area);
            // cairo sizes a group's surface by the clip, so clipping first keeps it down to the
            // group's area.
            cairo_rectangle(cr, g.area.x, g.area.y, g.area.w, g.area.h);
            cairo_clip(cr);
            cairo_push_group(cr);
            open.push_back(chain[k]);
            ++stats_.groups;
        }
        if (reused) continue;
        ++stats_.drawn;
        stats_.resampled += !item.exact;
        cairo_save(cr);
        // Ungrouped items only; inside a group the clip is the group's and must stay.
        if (item.group < 0 && !item.exact) unclipIfInside(item.area);
        if (cover && !intersect(*cover, item.area).empty()) {
            outside(cover, [&] { drawItem(*renderer_, cr, item); });
        } else {
            drawItem(*renderer_, cr, item);
        }
        cairo_restore(cr);
    }
    closeTo(0);
    cairo_restore(cr);
    cairo_surface_flush(cairo_get_target(cr));
}

const std::vector<PixelRect>& FrameRenderer::render(const Clip& root, Bitmap& frame) {
    const Clip* const layers[] = {&root};
    return render(layers, frame);
}

// Brings the bitmap up to date and returns the repainted areas, a reference to changed_ that the
// next call overwrites. It relies on the bitmap still holding the last frame's pixels.
const std::vector<PixelRect>& FrameRenderer::render(std::span<const Clip* const> layers,
                                                    Bitmap& frame) {
    changed_.clear();
    stats_ = {};
    if (frame.empty()) return changed_;
    // The canvas is bound to one pixel buffer and size, so another address or size needs a new
    // one.
    if (!canvas_ || frame.pixels.data() != pixels_ || frame.width != width_ ||
        frame.height != height_) {
        renderer_.reset();
        canvas_ = std::make_unique<BitmapCanvas>(frame);
        if (!canvas_->context()) {
            canvas_.reset();
            return changed_;
        }
        renderer_ = std::make_unique<CairoRenderer>(canvas_->context(), cache_);
        pixels_ = frame.pixels.data();
        width_ = frame.width;
        height_ = frame.height;
        // New pixels hold nothing of earlier frames, so the next paint is whole and kept results
        // start afresh.
        drawn_ = false;
        kept_.clear();
        keptBytes_ = 0;
    }
    collect(layers);
    sweepKept();
    stats_.graphics = items_.size();
    const PixelRect full{0, 0, width_, height_};
    bool whole = !drawn_ || !incremental_;
    std::vector<PixelRect> areas;
    if (!whole) {
        areas = merged(diff());
        // What is not drawn the same in part is drawn whole where it is touched: resampled
        // items, and the groups around them (whose surfaces start where they are clipped).
        for (int pass = 0; pass < 4; ++pass) {
            // Growing an area may make it touch another such item, so the check repeats, four
            // times at most.
            bool grew = false;
            const auto wholeIfTouched = [&](const PixelRect& r) {
                if (r.empty()) return;
                bool touched = false, within = false;
                for (const PixelRect& a : areas) {
                    touched = touched || !intersect(a, r).empty();
                    within = within || contains(a, r);
                }
                if (touched && !within) {
                    areas.push_back(r);
                    grew = true;
                }
            };
            for (const Item& item : items_) {
                if (!item.exact) wholeIfTouched(item.area);
            }
            for (const Group& group : groups_) {
                if (!group.exact) wholeIfTouched(group.area);
            }
            if (!grew) break;
            areas = merged(std::move(areas));
        }
        long long total = 0;
        for (const PixelRect& a : areas) total += areaOf(a);
        // In a 1000 by 500 frame the switch to a full redraw comes above 300000 pixels, three
        // fifths of it; overlaps count twice.
        if (areas.size() > 64 || total * 5 > areaOf(full) * 3) whole = true;
    }
    if (whole) {
        areas = {full};
    }
    // With nothing changed the bitmap is left alone and an empty list returned.
    if (!areas.empty()) paint(frame, areas, whole);
    stats_.whole = whole;
    drawn_ = true;
    // This frame becomes the one to compare with, after paint has read items_; the next collect
    // clears the old list.
    last_.swap(items_);
    changed_ = std::move(areas);
    return changed_;
}

}  // namespace engine
