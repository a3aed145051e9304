#pragma once
// The app's frames: the display tree drawn into one picture kept from frame to frame, redrawing
// only what changed.
//
// Each frame the tree is walked into a list of what it draws (its graphics with their device
// transforms, and the opacity and filter groups around them), which is compared with the last
// frame's: the old and new areas of every graphic that appeared, went, moved or changed in any
// way that shows (transform, opacity, filter, content, order, the raster it is drawn from) are
// redrawn, clipped, and reported so that only they need to reach the screen. Texts are drawn
// from rasters of them kept in the art cache, like art. What an opaque box,
// picture or piece of art covers whole is not drawn. Opacity and filter groups take surfaces of
// their own content's size; an opacity over a single piece of art or picture is painted straight
// from its cached raster, and one over a single box goes into the box's colour. A group whose
// members draw the same from one frame to the next (the same content, transforms, rasters and
// filter) keeps its result and is painted from it (the grey locked cards are not filtered again
// at every frame, a fading group is not drawn again for each step of its opacity); its members
// are drawn whole inside it, not cut around what covers them.
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/clip/bitmap.h"
#include "engine/clip/clip.h"
#include "engine/render/art_cache.h"
#include "engine/render/cairo_util.h"

namespace engine {

class CairoRenderer;

struct FrameStats {
    size_t graphics = 0;   // in the tree this frame
    size_t drawn = 0;      // drawn this frame
    size_t covered = 0;    // not drawn: an opaque graphic above covers them
    size_t groups = 0;     // opacity and filter groups drawn
    size_t kept = 0;       // groups drawn from their result kept from an earlier frame
    size_t resampled = 0;  // graphics drawn under a rotation or from their vectors
    bool whole = false;    // the whole frame was drawn
};

class FrameRenderer {
  public:
    // Without a cache the renderer makes its own.
    explicit FrameRenderer(std::shared_ptr<ArtCache> cache = nullptr);
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    // Brings `frame` up to date with the tree under `root`, on a white ground. The frame must
    // be the same picture as last time (or it is drawn whole); its size is the window's.
    // Returns the areas that changed (empty: none).
    const std::vector<PixelRect>& render(const Clip& root, Bitmap& frame);
    // The same for trees drawn one over the other, the first lowest (each a stage's root).
    const std::vector<PixelRect>& render(std::span<const Clip* const> layers, Bitmap& frame);
    // Draws every frame whole (the reference the incremental frames are checked against).
    void setIncremental(bool on) { incremental_ = on; }
    // The next frame is drawn whole.
    void invalidate() { drawn_ = false; }

    const std::vector<PixelRect>& changed() const { return changed_; }
    const FrameStats& stats() const { return stats_; }
    const std::shared_ptr<ArtCache>& cache() const { return cache_; }

    struct Item;
    struct Group;
    struct Kept;

  private:
    void collect(std::span<const Clip* const> layers);
    std::vector<PixelRect> diff() const;
    void paint(Bitmap& frame, const std::vector<PixelRect>& areas, bool whole);
    void drawItem(CairoRenderer& renderer, cairo_t* cr, const Item& item);
    // The extent of a text in its own units; `key` becomes the key of its raster.
    Rect textBox(const Graphic& g, std::string& key);
    // Lets go of the kept results of groups that are gone or hold something else now.
    void sweepKept();
    cairo_pattern_t* keptResult(const Group& g) const;
    void keep(const Group& g, PatternPtr result);

    std::shared_ptr<ArtCache> cache_;
    bool incremental_ = true;
    bool drawn_ = false;
    int width_ = 0, height_ = 0;
    const void* pixels_ = nullptr;
    std::vector<Item> items_, last_;
    std::vector<Group> groups_;
    std::vector<PixelRect> changed_;
    FrameStats stats_;
    std::unordered_map<std::string, Rect> textExtents_;
    // By clip, and whether the group is its filter (a clip may have both an opacity and a filter).
    std::map<std::pair<const Clip*, bool>, Kept> kept_;
    size_t keptBytes_ = 0;
    uint64_t frameCount_ = 0;
    std::unique_ptr<BitmapCanvas> canvas_;  // over the frame's pixels, kept while they stay
    std::unique_ptr<CairoRenderer> renderer_;
};

}  // namespace engine
