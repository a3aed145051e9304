#pragma once
// Rasters of art, pictures and texts kept between frames, so that a frame neither draws SVG
// from scratch, nor scales a large picture down again, nor lays a text out again.
//
// A raster holds one reference (or one picture over one box) at one device scale (x and y
// apart: the play area is scaled differently in each). Under a transform that only scales by
// that much (within half a device pixel over the extent), mirrors and moves, it is placed at the
// transform's translation rounded to whole device pixels, pixel for pixel. Under a rotation or a
// skew the upright raster at the transform's scale is painted under the transform with a
// bilinear filter; when the same turn comes again (the same rotation, skew and mirroring, within
// half a device pixel over the extent, at the same place within a pixel) it is painted once so
// into a turned raster, which is then placed on whole pixels like an upright one. The first raster
// of a reference is made the first time it is drawn; a further scale of a reference that already
// has one, and a turn, are drawn the slow way the first time and kept from the second time on, so
// that art that is being zoomed or spun does not churn the cache (a reference keeps at most a few
// turns seen only once). Least recently used rasters go first when the limits are reached.
// A placed raster that holds a large rectangle of one see-through colour (a veil, a dimming
// layer) fills it with that colour, and one with a large rectangle of opaque pixels copies them
// rather than blending them: the same pixels, at a fraction of the cost.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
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
    size_t rasterisations = 0;  // rasters made from the source
    size_t turnings = 0;        // turned rasters made from upright ones
    size_t rasterDraws = 0;     // draws served from a raster
    size_t vectorDraws = 0;     // draws that rendered the source directly
    size_t fills = 0;  // placed draws that filled a part of one colour or copied opaque ones
    size_t entries = 0;
    size_t bytes = 0;
};

// What a draw under a device transform will use: the raster (0: none yet, or drawn from the
// source); whether that raster is placed pixel for pixel (so that a part of it is drawn the same
// as the whole); and, for such a raster that is opaque inside, the device pixels it covers whole.
struct ArtPlan {
    uint64_t raster = 0;
    bool placed = false;
    std::optional<PixelRect> opaque;
};

class ArtCache {
  public:
    explicit ArtCache(ArtCacheLimits limits = {});
    ~ArtCache();
    ArtCache(const ArtCache&) = delete;
    ArtCache& operator=(const ArtCache&) = delete;

    // Draws `ref` of `store` into `cr` under its current transform, as ArtStore::render does,
    // with the opacity `alpha`. Returns false when nothing could be drawn. `placed`: a plan
    // made for this draw said its raster is placed pixel for pixel, so it is, even if that
    // raster was let go since (a frame drawn in part relies on it).
    bool draw(cairo_t* cr, const std::shared_ptr<const ArtStore>& store, std::string_view ref,
              double alpha = 1, bool placed = false);
    // Draws a picture stretched over `box` (in user units) under the current transform.
    bool drawPicture(cairo_t* cr, const std::shared_ptr<const Bitmap>& picture, const Rect& box,
                     double alpha = 1, bool placed = false);

    // Draws a text whose extent in user units is `box`, painted by `paint` (into the context it
    // is given, under the transform it finds there); `key` names the text, its style and colour.
    bool drawText(cairo_t* cr, const std::string& key, const Rect& box,
                  const std::function<bool(cairo_t*)>& paint, bool placed = false);

    // What draw() and drawPicture() would use under the device transform `m`; changes nothing.
    ArtPlan plan(const std::shared_ptr<const ArtStore>& store, std::string_view ref,
                 const Matrix& m) const;
    ArtPlan planPicture(const std::shared_ptr<const Bitmap>& picture, const Rect& box,
                        const Matrix& m) const;
    ArtPlan planText(const std::string& key, const Rect& box, const Matrix& m) const;

    ArtCacheStats stats() const;
    void clear();

  private:
    // A device transform less its whole pixels of translation: the linear part (cairo's xx, yx,
    // xy, yy) and where within a pixel the art's origin falls.
    struct Turn {
        double a = 1, b = 0, c = 0, d = 1;
        double phaseX = 0, phaseY = 0;
    };
    struct Raster {
        const void* source = nullptr;
        std::string ref;
        double scaleX = 0, scaleY = 0;
        bool turned = false;  // painted under `turn` from the upright raster at this scale
        Turn turn;
        int originX = 0, originY = 0;  // device pixel of the raster's top left at zero offset
        int width = 0, height = 0;
        SurfacePtr surface;  // null while the scale or turn has been seen only once
        size_t bytes = 0;
        uint64_t id = 0;
        // The largest rectangle of its pixels that are all opaque (empty: none): what it covers
        // need not be drawn.
        PixelRect opaque;
        // A large rectangle of one see-through colour (empty: none), and that colour as one
        // repeated pixel: filled rather than blended from the raster.
        PixelRect flat;
        SurfacePtr flatColour;
        // Of its tiles (kTile pixels square, row by row), which hold anything: a placed raster
        // draws only those.
        std::vector<uint8_t> tiles;
    };
    using Lru = std::list<Raster>;  // most recently used first
    using Rasters =
        std::vector<Lru::iterator>;  // of one reference: upright and turned, oldest first
    struct SourceRecord {
        std::weak_ptr<const void> owner;
        std::map<std::string, Rasters, std::less<>> refs;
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
        Turn turn;
    };

    bool drawSource(cairo_t* cr, const Source& source, double alpha, bool placed);
    const Rasters* rastersOf(const Source& source) const;
    bool sameScale(const Raster& r, const Source& source, const Scale& s) const;
    bool sameTurn(const Raster& r, const Source& source, const Scale& s) const;
    Lru::iterator addEntry(Rasters& rasters, const Source& source, const Scale& s, bool turned);
    // The turned entry for the turn, and whether it was just made (a mark, without pixels).
    std::pair<Lru::iterator, bool> turnFor(Rasters& rasters, const Source& source, const Scale& s);
    bool turn(Raster& turned, const Raster& upright);
    SourceRecord& recordFor(const std::shared_ptr<const void>& owner);
    void dropRecord(SourceRecord& record);
    bool rasterise(Raster& r, const Source& source);
    void blit(cairo_t* cr, const Raster& r, const Scale& s, double alpha);
    // Fills the part of a placed raster that is one colour, or copies its opaque part, and clips
    // what is left to the rest.
    void placeFill(cairo_t* cr, const Raster& r);
    // The path of the tiles of a placed raster that hold anything, when that is worth it.
    static bool placeTiles(cairo_t* cr, const Raster& r);
    static Scale scaleOf(const Matrix& m);
    ArtPlan planFor(const Source& source, const Matrix& m) const;
    void forget(Lru::iterator it);
    void trim();

    ArtCacheLimits limits_;
    // What the rasters of texts belong to.
    std::shared_ptr<const int> texts_ = std::make_shared<const int>(0);
    Lru lru_;
    std::map<const void*, SourceRecord> sources_;
    ArtCacheStats stats_;
    uint64_t nextId_ = 1;
};

}  // namespace engine
