/*
 * Draws vector art by way of cached pixel surfaces. draw() decides whether the transform and size
 * suit a raster, finds or adds an entry, and then blits it or falls back to the vector art.
 * Entries are nodes of the list lru_, and the records in stores_ hold iterators to the same nodes,
 * so the two must change together. stats_.bytes follows the surfaces held in the list, and trim()
 * measures it against the limits.
 */
#include "engine/render/art_cache.h"

#include <algorithm>
#include <cmath>

namespace engine {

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
    stores_.clear();
    stats_.bytes = 0;
}

// Frees the list nodes the record points to and takes back their bytes. The emptied record itself
// stays in stores_ for the caller to erase or reuse.
void ArtCache::dropRecord(StoreRecord& record) {
    for (auto& [ref, rasters] : record.refs) {
        for (Lru::iterator r : rasters) {
            stats_.bytes -= r->bytes;
            lru_.erase(r);
        }
    }
    record.refs.clear();
}

ArtCache::StoreRecord& ArtCache::recordFor(const std::shared_ptr<const ArtStore>& store) {
    if (!stores_.count(store.get())) {
        // A store seen for the first time: let go of the rasters of stores that are gone.
        for (auto it = stores_.begin(); it != stores_.end();) {
            if (it->second.owner.expired()) {
                // This must come before the erase, or the nodes would stay in the list with no
                // record leading to them.
                dropRecord(it->second);
                it = stores_.erase(it);
            } else {
                ++it;
            }
        }
    }
    auto [it, added] = stores_.try_emplace(store.get());
    StoreRecord& record = it->second;
    // Compares ownership rather than addresses, which also works when the old owner has expired:
    // if neither comes before the other, both share one owner.
    const bool same = !record.owner.owner_before(store) && !store.owner_before(record.owner);
    if (!added && (record.owner.expired() || !same)) {
        // A store that went away left its address to this one: its rasters are not this art.
        dropRecord(record);
    }
    record.owner = store;
    return record;
}

bool ArtCache::draw(cairo_t* cr, const std::shared_ptr<const ArtStore>& store,
                    std::string_view ref) {
    if (!cr || !store || cairo_status(cr) != CAIRO_STATUS_SUCCESS) return false;
    // The way out whenever a raster does not suit. The draw is counted before its outcome is
    // known.
    const auto vector = [&] {
        ++stats_.vectorDraws;
        return store->render(cr, ref);
    };
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    if (m.xy != 0 || m.yx != 0) return vector();
    // The signs are dropped, so mirrored and plain draws share a raster; blit() puts the mirroring
    // back.
    const double sx = std::abs(m.xx), sy = std::abs(m.yy);
    const auto box = store->box(ref);
    if (!box) return false;
    // Written as !(sx > 0) so that a NaN scale is caught along with zero.
    if (!(sx > 0) || !(sy > 0) || box->w <= 0 || box->h <= 0) return vector();

    // The raster's pixel grid: the box at this scale, one pixel of margin for soft edges.
    const double left = std::floor(box->x * sx) - 1, top = std::floor(box->y * sy) - 1;
    // A box from 10 to 30 at scale 1.5 covers 15 to 45, so left is 14, right is 46 and the raster
    // is 32 pixels wide.
    const double right = std::ceil(box->right() * sx) + 1,
                 bottom = std::ceil(box->bottom() * sy) + 1;
    const double side = std::max(right - left, bottom - top);
    // Tested in doubles, before the casts to int below, so that a huge or infinite extent never
    // reaches them. The 4 is the bytes per pixel.
    if (!std::isfinite(side) || side > limits_.maxSide ||
        (right - left) * (bottom - top) * 4 > static_cast<double>(limits_.maxBytes)) {
        return vector();
    }

    StoreRecord& record = recordFor(store);
    auto refIt = record.refs.find(ref);
    if (refIt == record.refs.end()) refIt = record.refs.emplace(std::string(ref), 0).first;
    std::vector<Lru::iterator>& rasters = refIt->second;
    // The difference in scale is weighed by the size of the art: at a tolerance of 0.5, art 200
    // units wide accepts scales up to 0.0025 apart.
    auto match = std::find_if(rasters.begin(), rasters.end(), [&](Lru::iterator r) {
        return std::abs(r->scaleX - sx) * box->w <= limits_.tolerancePx &&
               std::abs(r->scaleY - sy) * box->h <= limits_.tolerancePx;
    });
    Lru::iterator raster;
    if (match != rasters.end()) {
        raster = *match;
        // splice relinks the node without copying it, so the iterators held in the records stay
        // valid.
        lru_.splice(lru_.begin(), lru_, raster);
    } else {
        const bool firstScale = rasters.empty();
        lru_.push_front(Raster{});
        raster = lru_.begin();
        raster->store = store.get();
        raster->ref = std::string(ref);
        raster->scaleX = sx;
        raster->scaleY = sy;
        raster->originX = static_cast<int>(left);
        raster->originY = static_cast<int>(top);
        raster->width = static_cast<int>(right - left);
        raster->height = static_cast<int>(bottom - top);
        rasters.push_back(raster);
        // A further scale is only noted, as an entry without a surface. The next draw at this
        // scale matches that entry and makes the raster.
        if (!firstScale) {
            trim();
            return vector();
        }
    }
    if (!raster->surface && !rasterise(*raster, *store)) {
        // Removes the entry that could not be rasterised, so that a later draw starts afresh.
        forget(raster);
        return vector();
    }
    blit(cr, *raster);
    ++stats_.rasterDraws;
    trim();
    return true;
}

// The bytes are counted only after the render has worked, so a failed entry still holds zero when
// forget() subtracts them.
bool ArtCache::rasterise(Raster& r, const ArtStore& store) {
    SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, r.width, r.height));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return false;
    {
        CairoPtr cr(cairo_create(surface.get()));
        // The translation is set before the scale, so the origin counts in device pixels: a corner
        // at 10 with scale 1.5 and origin 14 lands on 15 - 14 = 1, just inside the margin.
        cairo_translate(cr.get(), -r.originX, -r.originY);
        cairo_scale(cr.get(), r.scaleX, r.scaleY);
        if (!store.render(cr.get(), r.ref)) return false;
    }
    cairo_surface_flush(surface.get());
    ++stats_.rasterisations;
    // Uses the stride because a row may take more memory than four bytes times the width.
    r.bytes = static_cast<size_t>(cairo_image_surface_get_stride(surface.get())) * r.height;
    stats_.bytes += r.bytes;
    r.surface = std::move(surface);
    return true;
}

void ArtCache::blit(cairo_t* cr, const Raster& r) const {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    const double flipX = m.xx < 0 ? -1 : 1, flipY = m.yy < 0 ? -1 : 1;
    // Device position of the raster's pixel (i, j): the translation, on whole pixels, plus
    // (origin + i) in the transform's direction.
    cairo_matrix_t place;
    // With flipX at -1, x0 at 100.4 and origin 14, the raster starts at 100 - 14 = 86 and its
    // pixels run to the left.
    cairo_matrix_init(&place, flipX, 0, 0, flipY, std::round(m.x0) + flipX * r.originX,
                      std::round(m.y0) + flipY * r.originY);
    cairo_save(cr);
    cairo_set_matrix(cr, &place);
    cairo_set_source_surface(cr, r.surface.get(), 0, 0);
    // Raster pixels fall exactly on device pixels, so the nearest filter copies them without
    // blurring.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_rectangle(cr, 0, 0, r.width, r.height);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Removes an entry from its record and from the list, along with a reference or store record left
// empty by that. The store pointer serves only as a key here, so the store itself may be gone. The
// node is erased last, because its fields are read until then.
void ArtCache::forget(Lru::iterator it) {
    auto storeIt = stores_.find(it->store);
    if (storeIt != stores_.end()) {
        auto refIt = storeIt->second.refs.find(it->ref);
        if (refIt != storeIt->second.refs.end()) {
            std::erase(refIt->second, it);
            if (refIt->second.empty()) storeIt->second.refs.erase(refIt);
        }
        if (storeIt->second.refs.empty()) stores_.erase(storeIt);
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
