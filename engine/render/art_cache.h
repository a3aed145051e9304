#pragma once
// Rasters of art kept between frames, so that a frame does not draw SVG from scratch.
//
// A raster holds one reference at one device scale (x and y apart: the play area is scaled
// differently in each). It serves any transform that only scales by that much (within half a
// device pixel over the art's extent), mirrors and moves: it is placed at the transform's
// translation rounded to whole device pixels. Other transforms (rotation, skew) draw the vector
// art. The first raster of a reference is made the first time it is drawn; a further scale of a
// reference that already has one is drawn as vectors the first time and kept from the second
// time on, so that art that is being zoomed does not churn the cache. Least recently used
// rasters go first when the limits are reached.
#include <cstddef>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/art_store.h"
#include "engine/render/cairo_util.h"

namespace engine {

struct ArtCacheLimits {
    size_t maxBytes = size_t{128} << 20;  // the pixels of all rasters together
    size_t maxEntries = 4096;             // rasters, and scales seen once
    double tolerancePx = 0.5;             // how far a raster's extent may be off at another scale
    int maxSide = 4096;                   // larger rasters are not kept (drawn as vectors)
};

struct ArtCacheStats {
    size_t rasterisations = 0;  // rasters made
    size_t rasterDraws = 0;     // draws served from a raster
    size_t vectorDraws = 0;     // draws that rendered the SVG directly
    size_t entries = 0;
    size_t bytes = 0;
};

class ArtCache {
  public:
    explicit ArtCache(ArtCacheLimits limits = {});
    ~ArtCache();
    ArtCache(const ArtCache&) = delete;
    ArtCache& operator=(const ArtCache&) = delete;

    // Draws `ref` of `store` into `cr` under its current transform, as ArtStore::render does.
    // Returns false when nothing could be drawn.
    bool draw(cairo_t* cr, const std::shared_ptr<const ArtStore>& store, std::string_view ref);

    ArtCacheStats stats() const;
    void clear();

  private:
    struct Raster {
        const ArtStore* store = nullptr;
        std::string ref;
        double scaleX = 0, scaleY = 0;
        int originX = 0, originY = 0;  // device pixel of the raster's top left at zero offset
        int width = 0, height = 0;
        SurfacePtr surface;  // null while the scale has been seen only once
        size_t bytes = 0;
    };
    using Lru = std::list<Raster>;  // most recently used first
    struct StoreRecord {
        std::weak_ptr<const ArtStore> owner;
        std::map<std::string, std::vector<Lru::iterator>, std::less<>> refs;
    };

    StoreRecord& recordFor(const std::shared_ptr<const ArtStore>& store);
    void dropRecord(StoreRecord& record);
    bool rasterise(Raster& r, const ArtStore& store);
    void blit(cairo_t* cr, const Raster& r) const;
    void forget(Lru::iterator it);
    void trim();

    ArtCacheLimits limits_;
    Lru lru_;
    std::map<const ArtStore*, StoreRecord> stores_;
    ArtCacheStats stats_;
};

}  // namespace engine
