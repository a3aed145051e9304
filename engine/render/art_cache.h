#pragma once
// Rasters of art and pictures kept between frames, so that a frame neither draws SVG from
// scratch nor scales a large picture down again.
//
// A raster holds one reference (or one picture over one box) at one device scale (x and y
// apart: the play area is scaled differently in each). Under a transform that only scales by
// that much (within half a device pixel over the extent), mirrors and moves, it is placed at the
// transform's translation rounded to whole device pixels, pixel for pixel. Under a rotation or a
// skew the upright raster at the transform's scale is painted under the transform with a
// bilinear filter. The first raster of a reference is made the first time it is drawn; a further
// scale of a reference that already has one is drawn from its source the first time and kept
// from the second time on, so that art that is being zoomed does not churn the cache. Least
// recently used rasters go first when the limits are reached.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/clip/bitmap.h"
#include "engine/clip/geometry.h"
#include "engine/render/art_store.h"
#include "engine/render/cairo_util.h"

namespace engine {

struct ArtCacheLimits {
    size_t maxBytes = size_t{128} << 20;  // the pixels of all rasters together
    size_t maxEntries = 4096;             // rasters, and scales seen once
    double tolerancePx = 0.5;             // how far a raster's extent may be off at another scale
    int maxSide = 4096;                   // larger rasters are not kept (drawn from the source)
};

struct ArtCacheStats {
    size_t rasterisations = 0;  // rasters made
    size_t rasterDraws = 0;     // draws served from a raster
    size_t vectorDraws = 0;     // draws that rendered the source directly
    size_t entries = 0;
    size_t bytes = 0;
};

// What a draw under a device transform will use: the raster (0: none yet, or drawn from the
// source) and, for a raster placed pixel for pixel that is opaque inside, the device pixels it
// covers whole.
struct ArtPlan {
    uint64_t raster = 0;
    std::optional<PixelRect> opaque;
};

class ArtCache {
  public:
    explicit ArtCache(ArtCacheLimits limits = {});
    ~ArtCache();
    ArtCache(const ArtCache&) = delete;
    ArtCache& operator=(const ArtCache&) = delete;

    // Draws `ref` of `store` into `cr` under its current transform, as ArtStore::render does,
    // with the opacity `alpha`. Returns false when nothing could be drawn.
    bool draw(cairo_t* cr, const std::shared_ptr<const ArtStore>& store, std::string_view ref,
              double alpha = 1);
    // Draws a picture stretched over `box` (in user units) under the current transform.
    bool drawPicture(cairo_t* cr, const std::shared_ptr<const Bitmap>& picture, const Rect& box,
                     double alpha = 1);

    // What draw() and drawPicture() would use under the device transform `m`; changes nothing.
    ArtPlan plan(const std::shared_ptr<const ArtStore>& store, std::string_view ref,
                 const Matrix& m) const;
    ArtPlan planPicture(const std::shared_ptr<const Bitmap>& picture, const Rect& box,
                        const Matrix& m) const;

    ArtCacheStats stats() const;
    void clear();

  private:
    struct Raster {
        const void* source = nullptr;
        std::string ref;
        double scaleX = 0, scaleY = 0;
        int originX = 0, originY = 0;  // device pixel of the raster's top left at zero offset
        int width = 0, height = 0;
        SurfacePtr surface;  // null while the scale has been seen only once
        size_t bytes = 0;
        uint64_t id = 0;
        bool opaque = false;  // every pixel but a two-pixel rim is opaque
    };
    using Lru = std::list<Raster>;  // most recently used first
    struct SourceRecord {
        std::weak_ptr<const void> owner;
        std::map<std::string, std::vector<Lru::iterator>, std::less<>> refs;
    };
    // One thing to rasterise: its extent in user units and how to paint it there.
    struct Source {
        std::shared_ptr<const void> owner;
        std::string_view ref;
        Rect box;
        std::function<bool(cairo_t*)> paint;
    };
    struct Scale {
        double sx = 0, sy = 0;
        bool axisAligned = true;
    };

    bool drawSource(cairo_t* cr, const Source& source, double alpha);
    const Raster* lookup(const Source& source, const Scale& s) const;
    SourceRecord& recordFor(const std::shared_ptr<const void>& owner);
    void dropRecord(SourceRecord& record);
    bool rasterise(Raster& r, const Source& source);
    void blit(cairo_t* cr, const Raster& r, const Scale& s, double alpha) const;
    ArtPlan planFor(const Source& source, const Matrix& m) const;
    void forget(Lru::iterator it);
    void trim();

    ArtCacheLimits limits_;
    Lru lru_;
    std::map<const void*, SourceRecord> sources_;
    ArtCacheStats stats_;
    uint64_t nextId_ = 1;
};

}  // namespace engine
