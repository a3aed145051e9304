#include "engine/render/art_cache.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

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

const ArtCache::Raster* ArtCache::lookup(const Source& source, const Scale& s) const {
    auto it = sources_.find(source.owner.get());
    if (it == sources_.end()) return nullptr;
    const SourceRecord& record = it->second;
    if (record.owner.expired() || record.owner.owner_before(source.owner) ||
        source.owner.owner_before(record.owner)) {
        return nullptr;
    }
    auto refIt = record.refs.find(source.ref);
    if (refIt == record.refs.end()) return nullptr;
    for (Lru::iterator r : refIt->second) {
        if (std::abs(r->scaleX - s.sx) * source.box.w <= limits_.tolerancePx &&
            std::abs(r->scaleY - s.sy) * source.box.h <= limits_.tolerancePx) {
            return &*r;
        }
    }
    return nullptr;
}

bool ArtCache::drawSource(cairo_t* cr, const Source& source, double alpha) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    Scale s;
    s.axisAligned = m.xy == 0 && m.yx == 0;
    s.sx = s.axisAligned ? std::abs(m.xx) : std::hypot(m.xx, m.yx);
    s.sy = s.axisAligned ? std::abs(m.yy) : std::hypot(m.xy, m.yy);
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
    std::vector<Lru::iterator>& rasters = refIt->second;
    auto match = std::find_if(rasters.begin(), rasters.end(), [&](Lru::iterator r) {
        return std::abs(r->scaleX - s.sx) * box.w <= limits_.tolerancePx &&
               std::abs(r->scaleY - s.sy) * box.h <= limits_.tolerancePx;
    });
    Lru::iterator raster;
    if (match != rasters.end()) {
        raster = *match;
        lru_.splice(lru_.begin(), lru_, raster);
    } else {
        const bool firstScale = rasters.empty();
        lru_.push_front(Raster{});
        raster = lru_.begin();
        raster->source = source.owner.get();
        raster->ref = std::string(source.ref);
        raster->scaleX = s.sx;
        raster->scaleY = s.sy;
        raster->originX = static_cast<int>(g.left);
        raster->originY = static_cast<int>(g.top);
        raster->width = static_cast<int>(g.right - g.left);
        raster->height = static_cast<int>(g.bottom - g.top);
        raster->id = nextId_++;
        rasters.push_back(raster);
        if (!firstScale) {
            trim();
            return direct();
        }
    }
    if (!raster->surface && !rasterise(*raster, source)) {
        forget(raster);
        return direct();
    }
    blit(cr, *raster, s, alpha);
    ++stats_.rasterDraws;
    trim();
    return true;
}

bool ArtCache::draw(cairo_t* cr, const std::shared_ptr<const ArtStore>& store, std::string_view ref,
                    double alpha) {
    if (!cr || !store || cairo_status(cr) != CAIRO_STATUS_SUCCESS || !(alpha > 0)) return false;
    const auto box = store->box(ref);
    if (!box) return false;
    const Source source{store, ref, *box, [&](cairo_t* c) { return store->render(c, ref); }};
    return drawSource(cr, source, alpha);
}

bool ArtCache::drawPicture(cairo_t* cr, const std::shared_ptr<const Bitmap>& picture,
                           const Rect& box, double alpha) {
    if (!cr || !picture || picture->empty() || cairo_status(cr) != CAIRO_STATUS_SUCCESS ||
        !(alpha > 0)) {
        return false;
    }
    const std::string key = pictureKey(box);
    const Source source{picture, key, box,
                        [&](cairo_t* c) { return paintPicture(c, *picture, box); }};
    return drawSource(cr, source, alpha);
}

ArtPlan ArtCache::planFor(const Source& source, const Matrix& m) const {
    ArtPlan plan;
    Scale s;
    s.axisAligned = m.b == 0 && m.c == 0;
    s.sx = s.axisAligned ? std::abs(m.a) : std::hypot(m.a, m.b);
    s.sy = s.axisAligned ? std::abs(m.d) : std::hypot(m.c, m.d);
    if (!(s.sx > 0) || !(s.sy > 0)) return plan;
    const Raster* r = lookup(source, s);
    if (!r) return plan;
    plan.raster = r->id;
    if (r->surface && r->opaque && s.axisAligned) {
        // Where blit() puts the raster, less its soft rim.
        const int x = static_cast<int>(std::round(m.tx)), y = static_cast<int>(std::round(m.ty));
        const int left = m.a < 0 ? x - r->originX - r->width : x + r->originX;
        const int top = m.d < 0 ? y - r->originY - r->height : y + r->originY;
        plan.opaque = PixelRect{left + 2, top + 2, r->width - 4, r->height - 4};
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
    // Opaque inside its rim: what it covers need not be drawn.
    r.opaque = r.width > 4 && r.height > 4;
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    for (int y = 2; r.opaque && y < r.height - 2; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 2; x < r.width - 2; ++x) {
            if ((row[x] >> 24) != 0xffu) {
                r.opaque = false;
                break;
            }
        }
    }
    r.surface = std::move(surface);
    return true;
}

void ArtCache::blit(cairo_t* cr, const Raster& r, const Scale& s, double alpha) const {
    cairo_save(cr);
    if (s.axisAligned) {
        cairo_matrix_t m;
        cairo_get_matrix(cr, &m);
        const double flipX = m.xx < 0 ? -1 : 1, flipY = m.yy < 0 ? -1 : 1;
        // Device position of the raster's pixel (i, j): the translation, on whole pixels, plus
        // (origin + i) in the transform's direction.
        cairo_matrix_t place;
        cairo_matrix_init(&place, flipX, 0, 0, flipY, std::round(m.x0) + flipX * r.originX,
                          std::round(m.y0) + flipY * r.originY);
        cairo_set_matrix(cr, &place);
        cairo_set_source_surface(cr, r.surface.get(), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    } else {
        // Rotated or skewed: the upright raster's pixels are units of its scale along the art's
        // own axes, painted under the transform.
        cairo_scale(cr, 1 / r.scaleX, 1 / r.scaleY);
        cairo_translate(cr, r.originX, r.originY);
        cairo_set_source_surface(cr, r.surface.get(), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    }
    cairo_rectangle(cr, 0, 0, r.width, r.height);
    if (alpha >= 1) {
        cairo_fill(cr);
    } else {
        cairo_clip(cr);
        cairo_paint_with_alpha(cr, alpha);
    }
    cairo_restore(cr);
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

void ArtCache::trim() {
    // The front is the raster just drawn; it stays even when it alone is over the limits.
    while (lru_.size() > 1 &&
           (lru_.size() > limits_.maxEntries || stats_.bytes > limits_.maxBytes)) {
        forget(std::prev(lru_.end()));
    }
}

}  // namespace engine
