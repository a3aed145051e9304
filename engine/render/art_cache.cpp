#include "engine/render/art_cache.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

// Rasters are split in tiles of kTile pixels square: which of them hold anything.
constexpr int kTile = 64;

std::vector<uint8_t> tilesOf(cairo_surface_t* surface) {
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int cols = (w + kTile - 1) / kTile, rows = (h + kTile - 1) / kTile;
    std::vector<uint8_t> shows(static_cast<size_t>(cols) * rows, 0);
    for (int y = 0; y < h; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        uint8_t* tileRow = &shows[static_cast<size_t>(y / kTile) * cols];
        for (int x = 0; x < w; ++x) tileRow[x / kTile] |= row[x] != 0;
    }
    return shows;
}

// The largest rectangle of pixels that `fits` in a surface, by the largest rectangle under the
// histogram of runs of such pixels that end at each row.
template <class Fits>
PixelRect largestRect(cairo_surface_t* surface, Fits fits) {
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    std::vector<int> heights(static_cast<size_t>(w) + 1, 0), stack;
    stack.reserve(static_cast<size_t>(w) + 1);
    PixelRect best;
    long long bestArea = 0;
    for (int y = 0; y < h; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < w; ++x) heights[x] = fits(row[x]) ? heights[x] + 1 : 0;
        // heights[w] stays 0: it closes every run at the row's end.
        stack.clear();
        for (int x = 0; x <= w; ++x) {
            while (!stack.empty() && heights[stack.back()] >= heights[x]) {
                const int height = heights[stack.back()];
                stack.pop_back();
                const int left = stack.empty() ? 0 : stack.back() + 1;
                const long long area = static_cast<long long>(height) * (x - left);
                if (height > 0 && area > bestArea) {
                    bestArea = area;
                    best = {left, y + 1 - height, x - left, height};
                }
            }
            stack.push_back(x);
        }
    }
    return best;
}

// Smaller fills are not worth drawing apart from the rest of their raster.
constexpr long long kMinFill = 64 * 64;

// A large rectangle of one see-through colour in a raster (a veil, a dimming layer): the colour
// of its middle pixel, over the largest rectangle of it when that holds at least a quarter of the
// raster. (Opaque pixels are copied instead, over the largest rectangle of them.)
std::optional<std::pair<PixelRect, uint32_t>> flatFill(cairo_surface_t* surface) {
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    if (static_cast<long long>(w) * h < 4 * kMinFill) return std::nullopt;
    const unsigned char* middle =
        cairo_image_surface_get_data(surface) +
        static_cast<ptrdiff_t>(h / 2) * cairo_image_surface_get_stride(surface) +
        static_cast<ptrdiff_t>(w / 2) * 4;
    uint32_t colour;
    std::memcpy(&colour, middle, sizeof colour);
    if (colour == 0 || (colour >> 24) == 0xffu) return std::nullopt;
    const PixelRect r = largestRect(surface, [colour](uint32_t p) { return p == colour; });
    const long long area = static_cast<long long>(r.w) * r.h;
    if (area < kMinFill || area * 4 < static_cast<long long>(w) * h) return std::nullopt;
    return std::pair{r, colour};
}

// Whether the clip is whole device pixels (or none): there, copying opaque pixels equals
// painting them over what lies beneath.
bool clipOnWholePixels(cairo_t* cr) {
    cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(cr);
    bool whole = list->status == CAIRO_STATUS_SUCCESS;
    for (int i = 0; whole && i < list->num_rectangles; ++i) {
        const cairo_rectangle_t& r = list->rectangles[i];
        whole = r.x == std::floor(r.x) && r.y == std::floor(r.y) &&
                r.width == std::floor(r.width) && r.height == std::floor(r.height);
    }
    cairo_rectangle_list_destroy(list);
    return whole;
}

// The raster grid of a box at a scale: one pixel of margin for soft edges.
struct Grid {
    double left = 0, top = 0, right = 0, bottom = 0;
};

Grid gridOf(const Rect& box, double sx, double sy) {
    return {std::floor(box.x * sx) - 1, std::floor(box.y * sy) - 1, std::ceil(box.right() * sx) + 1,
            std::ceil(box.bottom() * sy) + 1};
}

std::string pictureKey(const Rect& box) {
    return std::to_string(box.x) + ',' + std::to_string(box.y) + ',' + std::to_string(box.w) + ',' +
           std::to_string(box.h);
}

// A picture's pixels stretched over its box, as a source of rasters.
bool paintPicture(cairo_t* cr, const Bitmap& picture, const Rect& box) {
    // cairo only reads the pixels, but its surface API takes them writable.
    auto* data = reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(picture.pixels.data()));
    SurfacePtr surface(cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, picture.width,
                                                           picture.height, picture.width * 4));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return false;
    cairo_save(cr);
    cairo_translate(cr, box.x, box.y);
    cairo_scale(cr, box.w / picture.width, box.h / picture.height);
    cairo_set_source_surface(cr, surface.get(), 0, 0);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_rectangle(cr, 0, 0, picture.width, picture.height);
    cairo_fill(cr);
    cairo_restore(cr);
    return true;
}

bool paintWithAlpha(cairo_t* cr, double alpha, const std::function<bool(cairo_t*)>& paint) {
    if (alpha >= 1) return paint(cr);
    cairo_push_group(cr);
    const bool drawn = paint(cr);
    cairo_pop_group_to_source(cr);
    if (drawn) cairo_paint_with_alpha(cr, alpha);
    return drawn;
}

}  // namespace

ArtCache::ArtCache(ArtCacheLimits limits) : limits_(limits) {}
ArtCache::~ArtCache() = default;

// The entry count is taken from the list when asked for, not kept up to date in stats_.
ArtCacheStats ArtCache::stats() const {
    ArtCacheStats s = stats_;
    s.entries = lru_.size();
    return s;
}

void ArtCache::clear() {
    lru_.clear();
    sources_.clear();
    stats_.bytes = 0;
}

void ArtCache::dropRecord(SourceRecord& record) {
    for (auto& [ref, rasters] : record.refs) {
        for (Lru::iterator r : rasters) {
            stats_.bytes -= r->bytes;
            lru_.erase(r);
        }
    }
    record.refs.clear();
}

ArtCache::SourceRecord& ArtCache::recordFor(const std::shared_ptr<const void>& owner) {
    if (!sources_.count(owner.get())) {
        // A source seen for the first time: let go of the rasters of sources that are gone.
        for (auto it = sources_.begin(); it != sources_.end();) {
            if (it->second.owner.expired()) {
                dropRecord(it->second);
                it = sources_.erase(it);
            } else {
                ++it;
            }
        }
    }
    auto [it, added] = sources_.try_emplace(owner.get());
    SourceRecord& record = it->second;
    const bool same = !record.owner.owner_before(owner) && !owner.owner_before(record.owner);
    if (!added && (record.owner.expired() || !same)) {
        // A source that went away left its address to this one: its rasters are not this art.
        dropRecord(record);
    }
    record.owner = owner;
    return record;
}

const ArtCache::Rasters* ArtCache::rastersOf(const Source& source) const {
    auto it = sources_.find(source.owner.get());
    if (it == sources_.end()) return nullptr;
    const SourceRecord& record = it->second;
    if (record.owner.expired() || record.owner.owner_before(source.owner) ||
        source.owner.owner_before(record.owner)) {
        return nullptr;
    }
    auto refIt = record.refs.find(source.ref);
    return refIt == record.refs.end() ? nullptr : &refIt->second;
}

ArtCache::Scale ArtCache::scaleOf(const Matrix& m) {
    Scale s;
    s.axisAligned = m.b == 0 && m.c == 0;
    s.sx = s.axisAligned ? std::abs(m.a) : std::hypot(m.a, m.b);
    s.sy = s.axisAligned ? std::abs(m.d) : std::hypot(m.c, m.d);
    s.turn = {m.a, m.b, m.c, m.d, m.tx - std::floor(m.tx), m.ty - std::floor(m.ty)};
    return s;
}

bool ArtCache::sameScale(const Raster& r, const Source& source, const Scale& s) const {
    return !r.turned && std::abs(r.scaleX - s.sx) * source.box.w <= limits_.tolerancePx &&
           std::abs(r.scaleY - s.sy) * source.box.h <= limits_.tolerancePx;
}

bool ArtCache::sameTurn(const Raster& r, const Source& source, const Scale& s) const {
    if (!r.turned || s.axisAligned) return false;
    constexpr double kPhase = 1.0 / 32;  // of a pixel
    if (!(std::abs(s.turn.phaseX - r.turn.phaseX) <= kPhase) ||
        !(std::abs(s.turn.phaseY - r.turn.phaseY) <= kPhase)) {
        return false;
    }
    // How far apart the two turns put each corner of the extent.
    const double da = s.turn.a - r.turn.a, db = s.turn.b - r.turn.b;
    const double dc = s.turn.c - r.turn.c, dd = s.turn.d - r.turn.d;
    const Rect& box = source.box;
    for (const double x : {box.x, box.right()}) {
        for (const double y : {box.y, box.bottom()}) {
            if (!(std::abs(da * x + dc * y) <= limits_.tolerancePx) ||
                !(std::abs(db * x + dd * y) <= limits_.tolerancePx)) {
                return false;
            }
        }
    }
    return true;
}

ArtCache::Lru::iterator ArtCache::addEntry(Rasters& rasters, const Source& source, const Scale& s,
                                           bool turned) {
    // A reference keeps only a few scales and turns seen once, so that art being zoomed or
    // turning smoothly leaves no trail of them in the cache.
    constexpr size_t kMaxSeenOnce = 16;
    size_t seenOnce = 0;
    for (Lru::iterator r : rasters) seenOnce += !r->surface;
    for (; seenOnce >= kMaxSeenOnce; --seenOnce) {
        forget(*std::find_if(rasters.begin(), rasters.end(),
                             [](Lru::iterator r) { return !r->surface; }));
    }
    lru_.push_front(Raster{});
    Lru::iterator added = lru_.begin();
    added->source = source.owner.get();
    added->ref = std::string(source.ref);
    added->scaleX = s.sx;
    added->scaleY = s.sy;
    added->turned = turned;
    added->turn = s.turn;
    added->id = nextId_++;
    rasters.push_back(added);
    return added;
}

std::pair<ArtCache::Lru::iterator, bool> ArtCache::turnFor(Rasters& rasters, const Source& source,
                                                           const Scale& s) {
    auto seen = std::find_if(rasters.begin(), rasters.end(),
                             [&](Lru::iterator r) { return sameTurn(*r, source, s); });
    if (seen != rasters.end()) return {*seen, false};
    return {addEntry(rasters, source, s, true), true};
}

bool ArtCache::drawSource(cairo_t* cr, const Source& source, double alpha, bool placed) {
    cairo_matrix_t cm;
    cairo_get_matrix(cr, &cm);
    const Scale s = scaleOf(Matrix{cm.xx, cm.yx, cm.xy, cm.yy, cm.x0, cm.y0});
    const Rect& box = source.box;
    const auto direct = [&] {
        ++stats_.vectorDraws;
        if (!(s.sx > 0) || !(s.sy > 0)) return paintWithAlpha(cr, alpha, source.paint);
        // No further than a raster of it would reach, so that the two draw the same area.
        cairo_save(cr);
        cairo_rectangle(cr, box.x - 1 / s.sx, box.y - 1 / s.sy, box.w + 2 / s.sx, box.h + 2 / s.sy);
        cairo_clip(cr);
        const bool drawn = paintWithAlpha(cr, alpha, source.paint);
        cairo_restore(cr);
        return drawn;
    };
    if (!(s.sx > 0) || !(s.sy > 0) || box.w <= 0 || box.h <= 0) return direct();

    const Grid g = gridOf(box, s.sx, s.sy);
    const double side = std::max(g.right - g.left, g.bottom - g.top);
    if (!std::isfinite(side) || side > limits_.maxSide ||
        (g.right - g.left) * (g.bottom - g.top) * 4 > static_cast<double>(limits_.maxBytes)) {
        return direct();
    }

    SourceRecord& record = recordFor(source.owner);
    auto refIt = record.refs.find(source.ref);
    if (refIt == record.refs.end()) refIt = record.refs.emplace(std::string(source.ref), 0).first;
    Rasters& rasters = refIt->second;
    const auto shown = [&](Lru::iterator r) {
        lru_.splice(lru_.begin(), lru_, r);
        blit(cr, *r, s, alpha);
        ++stats_.rasterDraws;
        trim();
        return true;
    };
    if (!s.axisAligned) {
        auto turned = std::find_if(rasters.begin(), rasters.end(), [&](Lru::iterator r) {
            return r->surface && sameTurn(*r, source, s);
        });
        if (turned != rasters.end()) return shown(*turned);
    }
    auto match = std::find_if(rasters.begin(), rasters.end(),
                              [&](Lru::iterator r) { return sameScale(*r, source, s); });
    Lru::iterator raster;
    if (match != rasters.end()) {
        raster = *match;
        lru_.splice(lru_.begin(), lru_, raster);
    } else {
        const bool firstScale = std::none_of(rasters.begin(), rasters.end(),
                                             [](Lru::iterator r) { return !r->turned; });
        raster = addEntry(rasters, source, s, false);
        raster->originX = static_cast<int>(g.left);
        raster->originY = static_cast<int>(g.top);
        raster->width = static_cast<int>(g.right - g.left);
        raster->height = static_cast<int>(g.bottom - g.top);
        if (!firstScale && !placed) {
            // The turn is marked too, so that both are made the next time.
            if (!s.axisAligned) turnFor(rasters, source, s);
            trim();
            return direct();
        }
    }
    if (!raster->surface && !rasterise(*raster, source)) {
        forget(raster);
        return direct();
    }
    if (!s.axisAligned) {
        // A turn seen before is turned now; one seen for the first time is marked (and turned
        // all the same when the frame planned it placed).
        const auto [turned, fresh] = turnFor(rasters, source, s);
        if (!fresh || placed) {
            if (turn(*turned, *raster)) return shown(turned);
            forget(turned);
        }
    }
    return shown(raster);
}

bool ArtCache::draw(cairo_t* cr, const std::shared_ptr<const ArtStore>& store, std::string_view ref,
                    double alpha, bool placed) {
    if (!cr || !store || cairo_status(cr) != CAIRO_STATUS_SUCCESS || !(alpha > 0)) return false;
    const auto box = store->box(ref);
    if (!box) return false;
    const Source source{store, ref, *box, [&](cairo_t* c) { return store->render(c, ref); }};
    return drawSource(cr, source, alpha, placed);
}

bool ArtCache::drawPicture(cairo_t* cr, const std::shared_ptr<const Bitmap>& picture,
                           const Rect& box, double alpha, bool placed) {
    if (!cr || !picture || picture->empty() || cairo_status(cr) != CAIRO_STATUS_SUCCESS ||
        !(alpha > 0)) {
        return false;
    }
    const std::string key = pictureKey(box);
    const Source source{picture, key, box,
                        [&](cairo_t* c) { return paintPicture(c, *picture, box); }};
    return drawSource(cr, source, alpha, placed);
}

bool ArtCache::drawText(cairo_t* cr, const std::string& key, const Rect& box,
                        const std::function<bool(cairo_t*)>& paint, bool placed) {
    if (!cr || cairo_status(cr) != CAIRO_STATUS_SUCCESS) return false;
    return drawSource(cr, Source{texts_, key, box, paint}, 1, placed);
}

ArtPlan ArtCache::planText(const std::string& key, const Rect& box, const Matrix& m) const {
    return planFor(Source{texts_, key, box, {}}, m);
}

ArtPlan ArtCache::planFor(const Source& source, const Matrix& m) const {
    ArtPlan plan;
    const Scale s = scaleOf(m);
    if (!(s.sx > 0) || !(s.sy > 0)) return plan;
    const Rasters* rasters = rastersOf(source);
    if (!rasters) return plan;
    const auto find = [&](auto&& fits) -> const Raster* {
        auto it = std::find_if(rasters->begin(), rasters->end(), fits);
        return it == rasters->end() ? nullptr : &**it;
    };
    // What drawSource() takes, in its order: a turned raster, a turn seen before, the upright
    // raster.
    const Raster* r = find([&](Lru::iterator t) { return t->surface && sameTurn(*t, source, s); });
    if (!r) r = find([&](Lru::iterator t) { return sameTurn(*t, source, s); });
    if (!r) r = find([&](Lru::iterator u) { return sameScale(*u, source, s); });
    if (!r) return plan;
    plan.raster = r->id;
    plan.placed = s.axisAligned || r->turned;
    if (r->surface && !r->opaque.empty() && s.axisAligned) {
        // Where blit() puts the raster's opaque pixels (pixel i of a mirrored raster lands at
        // the translation less origin + i + 1).
        const PixelRect& o = r->opaque;
        const int x = static_cast<int>(std::round(m.tx)), y = static_cast<int>(std::round(m.ty));
        const int left = m.a < 0 ? x - r->originX - o.x - o.w : x + r->originX + o.x;
        const int top = m.d < 0 ? y - r->originY - o.y - o.h : y + r->originY + o.y;
        plan.opaque = PixelRect{left, top, o.w, o.h};
    }
    return plan;
}

ArtPlan ArtCache::plan(const std::shared_ptr<const ArtStore>& store, std::string_view ref,
                       const Matrix& m) const {
    if (!store) return {};
    const auto box = store->box(ref);
    if (!box) return {};
    return planFor(Source{store, ref, *box, {}}, m);
}

ArtPlan ArtCache::planPicture(const std::shared_ptr<const Bitmap>& picture, const Rect& box,
                              const Matrix& m) const {
    if (!picture) return {};
    const std::string key = pictureKey(box);
    return planFor(Source{picture, key, box, {}}, m);
}

bool ArtCache::rasterise(Raster& r, const Source& source) {
    SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, r.width, r.height));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return false;
    {
        CairoPtr cr(cairo_create(surface.get()));
        cairo_translate(cr.get(), -r.originX, -r.originY);
        cairo_scale(cr.get(), r.scaleX, r.scaleY);
        if (!source.paint(cr.get())) return false;
    }
    cairo_surface_flush(surface.get());
    ++stats_.rasterisations;
    const int stride = cairo_image_surface_get_stride(surface.get());
    r.bytes = static_cast<size_t>(stride) * r.height;
    stats_.bytes += r.bytes;
    r.opaque = largestRect(surface.get(), [](uint32_t p) { return (p >> 24) == 0xffu; });
    if (auto fill = flatFill(surface.get())) {
        SurfacePtr pixel(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1));
        if (cairo_surface_status(pixel.get()) == CAIRO_STATUS_SUCCESS) {
            cairo_surface_flush(pixel.get());
            std::memcpy(cairo_image_surface_get_data(pixel.get()), &fill->second, 4);
            cairo_surface_mark_dirty(pixel.get());
            r.flat = fill->first;
            r.flatColour = std::move(pixel);
        }
    }
    r.tiles = tilesOf(surface.get());
    r.surface = std::move(surface);
    return true;
}

bool ArtCache::turn(Raster& t, const Raster& upright) {
    // The upright raster's pixels are units of its scale along the art's own axes; under the
    // turn, translated by its phase, they land around the device origin.
    cairo_matrix_t place;
    cairo_matrix_init(&place, t.turn.a, t.turn.b, t.turn.c, t.turn.d, t.turn.phaseX, t.turn.phaseY);
    cairo_matrix_scale(&place, 1 / upright.scaleX, 1 / upright.scaleY);
    cairo_matrix_translate(&place, upright.originX, upright.originY);
    double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
    for (const double cx : {0, upright.width}) {
        for (const double cy : {0, upright.height}) {
            double x = cx, y = cy;
            cairo_matrix_transform_point(&place, &x, &y);
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x);
            bottom = std::max(bottom, y);
        }
    }
    left = std::floor(left) - 1;
    top = std::floor(top) - 1;
    right = std::ceil(right) + 1;
    bottom = std::ceil(bottom) + 1;
    if (!std::isfinite(left + top + right + bottom) ||
        std::max(right - left, bottom - top) > limits_.maxSide ||
        (right - left) * (bottom - top) * 4 > static_cast<double>(limits_.maxBytes)) {
        return false;
    }
    t.originX = static_cast<int>(left);
    t.originY = static_cast<int>(top);
    t.width = static_cast<int>(right - left);
    t.height = static_cast<int>(bottom - top);
    SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, t.width, t.height));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return false;
    {
        CairoPtr cr(cairo_create(surface.get()));
        place.x0 -= left;
        place.y0 -= top;
        cairo_set_matrix(cr.get(), &place);
        cairo_set_source_surface(cr.get(), upright.surface.get(), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr.get()), CAIRO_FILTER_BILINEAR);
        cairo_rectangle(cr.get(), 0, 0, upright.width, upright.height);
        cairo_fill(cr.get());
        if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) return false;
    }
    cairo_surface_flush(surface.get());
    ++stats_.turnings;
    t.bytes = static_cast<size_t>(cairo_image_surface_get_stride(surface.get())) * t.height;
    stats_.bytes += t.bytes;
    t.tiles = tilesOf(surface.get());
    t.surface = std::move(surface);
    return true;
}

void ArtCache::blit(cairo_t* cr, const Raster& r, const Scale& s, double alpha) {
    cairo_save(cr);
    if (s.axisAligned || r.turned) {
        cairo_matrix_t m;
        cairo_get_matrix(cr, &m);
        // A turned raster holds the transform's mirroring already.
        const double flipX = !r.turned && m.xx < 0 ? -1 : 1;
        const double flipY = !r.turned && m.yy < 0 ? -1 : 1;
        // Device position of the raster's pixel (i, j): the translation, on whole pixels, plus
        // (origin + i) in the transform's direction. A turned raster holds the translation's
        // phase: it goes at the whole pixels below.
        const double x = r.turned ? std::floor(m.x0) : std::round(m.x0);
        const double y = r.turned ? std::floor(m.y0) : std::round(m.y0);
        cairo_matrix_t place;
        cairo_matrix_init(&place, flipX, 0, 0, flipY, x + flipX * r.originX, y + flipY * r.originY);
        cairo_set_matrix(cr, &place);
        if (alpha >= 1) placeFill(cr, r);
        cairo_set_source_surface(cr, r.surface.get(), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        if (!placeTiles(cr, r)) cairo_rectangle(cr, 0, 0, r.width, r.height);
    } else {
        // Rotated or skewed: the upright raster's pixels are units of its scale along the art's
        // own axes, painted under the transform.
        cairo_scale(cr, 1 / r.scaleX, 1 / r.scaleY);
        cairo_translate(cr, r.originX, r.originY);
        cairo_set_source_surface(cr, r.surface.get(), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
        cairo_rectangle(cr, 0, 0, r.width, r.height);
    }
    if (alpha >= 1) {
        cairo_fill(cr);
    } else {
        cairo_clip(cr);
        cairo_paint_with_alpha(cr, alpha);
    }
    cairo_restore(cr);
}

void ArtCache::placeFill(cairo_t* cr, const Raster& r) {
    // Placed pixel for pixel, a rectangle of one colour is filled with that colour, and opaque
    // pixels are copied rather than blended (the same pixels, at a fraction of the cost); the
    // rest of the raster is then drawn around it.
    const PixelRect& part = r.flatColour ? r.flat : r.opaque;
    const bool opaque = !r.flatColour;
    if (static_cast<long long>(part.w) * part.h < kMinFill) return;
    if (opaque && !clipOnWholePixels(cr)) return;
    cairo_save(cr);
    if (r.flatColour) {
        cairo_set_source_surface(cr, r.flatColour.get(), 0, 0);
        cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_REPEAT);
    } else {
        cairo_set_source_surface(cr, r.surface.get(), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    }
    if (opaque) cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_rectangle(cr, part.x, part.y, part.w, part.h);
    cairo_fill(cr);
    cairo_restore(cr);
    ++stats_.fills;
    // The rest: the raster less that rectangle (the caller's save and restore drop this clip).
    cairo_new_path(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_rectangle(cr, 0, 0, r.width, r.height);
    cairo_rectangle(cr, part.x, part.y, part.w, part.h);
    cairo_clip(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

bool ArtCache::placeTiles(cairo_t* cr, const Raster& r) {
    // Pixel for pixel, an empty tile adds nothing: a raster with many of them (art spread thin
    // over a large box) draws only the others.
    const size_t empty = static_cast<size_t>(std::count(r.tiles.begin(), r.tiles.end(), 0));
    if (empty * 4 < r.tiles.size()) return false;
    const int cols = (r.width + kTile - 1) / kTile;
    cairo_new_path(cr);
    for (size_t i = 0; i < r.tiles.size(); ++i) {
        if (!r.tiles[i]) continue;
        const int x = static_cast<int>(i) % cols * kTile, y = static_cast<int>(i) / cols * kTile;
        cairo_rectangle(cr, x, y, std::min(kTile, r.width - x), std::min(kTile, r.height - y));
    }
    return true;
}

void ArtCache::forget(Lru::iterator it) {
    auto sourceIt = sources_.find(it->source);
    if (sourceIt != sources_.end()) {
        auto refIt = sourceIt->second.refs.find(it->ref);
        if (refIt != sourceIt->second.refs.end()) {
            std::erase(refIt->second, it);
            if (refIt->second.empty()) sourceIt->second.refs.erase(refIt);
        }
        if (sourceIt->second.refs.empty()) sources_.erase(sourceIt);
    }
    stats_.bytes -= it->bytes;
    lru_.erase(it);
}

// Drops entries from the least recently used end. Those without a surface free no bytes, but they
// count towards maxEntries.
void ArtCache::trim() {
    // The front is the raster just drawn; it stays even when it alone is over the limits.
    while (lru_.size() > 1 &&
           (lru_.size() > limits_.maxEntries || stats_.bytes > limits_.maxBytes)) {
        forget(std::prev(lru_.end()));
    }
}

}  // namespace engine
