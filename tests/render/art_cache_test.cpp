// The art cache: one rasterisation per reference and scale, reused across frames.
#include "engine/render/art_cache.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/render/cairo_renderer.h"
#include "engine/render/snapshot.h"
#include "tests/render/render_world.h"

namespace engine::test {
namespace {

// Passes everything to a real store and counts the times art is rendered from its vectors.
class CountingStore final : public ArtStore {
  public:
    explicit CountingStore(std::shared_ptr<ArtStore> inner) : inner_(std::move(inner)) {}
    std::optional<std::string> addSvg(std::string name, std::vector<uint8_t> bytes) override {
        return inner_->addSvg(std::move(name), std::move(bytes));
    }
    bool hasFile(std::string_view name) const override { return inner_->hasFile(name); }
    std::optional<Rect> box(std::string_view ref) const override { return inner_->box(ref); }
    std::shared_ptr<const HitMask> mask(std::string_view ref) const override {
        return inner_->mask(ref);
    }
    bool render(cairo_t* cr, std::string_view ref) const override {
        ++renders;
        return inner_->render(cr, ref);
    }
    // Mutable because the store's render is const, yet has to be counted.
    mutable int renders = 0;

  private:
    std::shared_ptr<ArtStore> inner_;
};

struct CacheWorld : ArtWorld {
    std::shared_ptr<CountingStore> counted;
    std::shared_ptr<ArtCache> cache;
    ClipPtr area = game;
    ClipPtr button;
    // The base is initialised first, so art already holds the counting store when counted is set
    // from it. The downcast is valid because this constructor itself supplied that store.
    explicit CacheWorld(ArtCacheLimits limits = {})
        : ArtWorld(std::make_shared<CountingStore>(testArt())),
          counted(std::static_pointer_cast<CountingStore>(art)),
          cache(std::make_shared<ArtCache>(limits)) {
        area->setScaleX(1.6);
        area->setScaleY(1.354);
        button = stage.createContainer("button", artGraphic(*art, "scene.svg#button"));
        area->addChild(button);
    }
    // Each frame gets a new bitmap but the same cache, so whatever is reused between frames comes
    // from the cache.
    Bitmap frame() { return renderStageToBitmap(stage, 320, 160, cache); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
};

TEST(ArtCache, RasterisesAReferenceOncePerScale) {
    CacheWorld w;
    w.frames(5);
    EXPECT_EQ(w.cache->stats().rasterisations, 1u);
    EXPECT_EQ(w.counted->renders, 1);
    // All five frames count as raster draws, including the first, which draws from the raster it
    // has just made.
    EXPECT_EQ(w.cache->stats().rasterDraws, 5u);
    // Moving is not a new scale.
    w.button->setX(13.3);
    w.frames(3);
    EXPECT_EQ(w.cache->stats().rasterisations, 1u);
    // A second scale: drawn from its vectors once, kept from the second frame on.
    w.button->setScaleX(0.5);
    w.frames(4);
    EXPECT_EQ(w.cache->stats().rasterisations, 2u);
    // The first frame at the new scale renders the vectors straight to the picture and the second
    // renders them into a raster, so the count goes from 1 to 3. The last two frames only reuse
    // that raster.
    EXPECT_EQ(w.counted->renders, 3);
    EXPECT_EQ(w.cache->stats().vectorDraws, 1u);
    // Back at the first scale: still kept.
    w.button->setScaleX(1);
    w.frames(2);
    // The cache holds the rasters of both scales side by side, so going back costs nothing.
    EXPECT_EQ(w.cache->stats().rasterisations, 2u);
    EXPECT_EQ(w.counted->renders, 3);
}

// The largest difference of one channel between two pictures of the same size, and how many
// pixels differ by more than `by`.
struct Difference {
    int worst = 0;
    size_t over = 0;
};
Difference differenceOf(const Bitmap& a, const Bitmap& b, int by) {
    Difference d;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        int here = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            here = std::max(here, std::abs(static_cast<int>((a.pixels[i] >> shift) & 0xffu) -
                                           static_cast<int>((b.pixels[i] >> shift) & 0xffu)));
        }
        d.worst = std::max(d.worst, here);
        d.over += here > by;
    }
    return d;
}

TEST(ArtCache, RotatedAndMirroredArtIsPaintedFromItsUprightRaster) {
    struct Case {
        const char* what;
        double x, y, rotation, scaleX;
    };
    const Case cases[] = {{"rotated", 0, 0, 20, 1}, {"rotated and mirrored", 250, 30, 15, -1}};
    for (const Case& c : cases) {
        CacheWorld w;
        w.button->setX(c.x);
        w.button->setY(c.y);
        w.button->setRotation(c.rotation);
        w.button->setScaleX(c.scaleX);
        w.frames(2);
        const Bitmap cached = w.frame();
        EXPECT_EQ(w.cache->stats().rasterisations, 1u) << c.what;
        EXPECT_EQ(w.cache->stats().rasterDraws, 3u) << c.what;
        EXPECT_EQ(w.counted->renders, 1) << c.what << ": librsvg drew it once, upright";
        // Only the soft edges, resampled, differ from the art drawn from its vectors.
        const Bitmap vector = renderStageToBitmap(w.stage, 320, 160);
        const Difference d = differenceOf(cached, vector, 48);
        EXPECT_LE(d.over, 40u) << c.what << " (worst " << d.worst << ")";
        // The button's centre, at (150, 50) of the art, turns about the clip's origin.
        const double r = c.rotation * M_PI / 180, cx = 150 * c.scaleX, cy = 50;
        const double x = c.x + cx * std::cos(r) - cy * std::sin(r);
        const double y = c.y + cx * std::sin(r) + cy * std::cos(r);
        const Rgba middle = pixel(cached, static_cast<int>(x * 1.6), static_cast<int>(y * 1.354));
        EXPECT_TRUE(near(middle, kGreen, 0)) << c.what;
    }
}

TEST(ArtCache, ATurnThatComesAgainIsPaintedOnceAndPlacedFromThen) {
    struct Case {
        const char* what;
        int frames;
        std::function<double(int)> rotation;  // at each frame
        size_t turnings;                      // turned rasters made
    };
    const Case cases[] = {
        {"held", 6, [](int) { return 20.0; }, 1},
        {"spun smoothly", 40, [](int i) { return 20 + 1.7 * i; }, 0},
        {"spun through a loop of six", 30, [](int i) { return 60.0 * (i % 6); }, 5},
    };
    for (const Case& c : cases) {
        CacheWorld w;
        // Under the same scale across and down, a turn needs no new upright scale.
        w.area->setScaleY(1.6);
        w.button->setVisible(false);
        ClipPtr square =
            w.stage.createContainer("square", artGraphic(*w.art, "centred.svg#square"));
        w.area->addChild(square);
        square->setX(41.3);
        square->setY(37.9);
        std::vector<Bitmap> shown;
        for (int i = 0; i < c.frames; ++i) {
            square->setRotation(c.rotation(i));
            shown.push_back(w.frame());
        }
        const ArtCacheStats stats = w.cache->stats();
        // (The loop's upright angle, 0, needs no turn.)
        EXPECT_EQ(stats.turnings, c.turnings) << c.what;
        EXPECT_EQ(stats.rasterDraws, static_cast<size_t>(c.frames)) << c.what;
        EXPECT_EQ(w.counted->renders, 1) << c.what << ": librsvg drew it once, upright";
        // What turns smoothly leaves only a few marks of the turns it passed through.
        EXPECT_LE(stats.entries, 17u) << c.what;
        // The last frame, from a turned raster, shows what painting the upright raster under
        // the same turn showed the first time.
        int first = 0;
        while (c.rotation(first) != c.rotation(c.frames - 1)) ++first;
        if (c.turnings > 0) {
            const Difference d = differenceOf(shown[static_cast<size_t>(first)], shown.back(), 2);
            EXPECT_EQ(d.over, 0u) << c.what << " (worst " << d.worst << ")";
        }
    }
}

TEST(ArtCache, CachedPixelsMatchTheVectorDrawing) {
    struct Case {
        const char* what;
        double x, scaleX;
    };
    // Mirroring turns the button to the left of its origin, so it is placed at 300 to stay in the
    // picture. Both positions fall on whole device pixels: 10 * 1.6 = 16 and 300 * 1.6 = 480.
    const Case cases[] = {{"placed", 10, 1}, {"mirrored", 300, -1}};
    for (const Case& c : cases) {
        CacheWorld w;
        w.button->setX(c.x);
        w.button->setScaleX(c.scaleX);
        w.frame();  // keeps the raster
        const Bitmap cached = w.frame();
        // Without a cache the renderer draws from the vectors, which gives the reference picture.
        const Bitmap vector = renderStageToBitmap(w.stage, 320, 160);
        // Confirms that both frames came from the raster; otherwise the comparison would set one
        // vector drawing against another.
        EXPECT_EQ(w.cache->stats().rasterDraws, 2u) << c.what;
        int worst = 0;
        for (size_t i = 0; i < cached.pixels.size(); ++i) {
            // Compares the four 8-bit channels of a pixel one by one and keeps the largest
            // difference, so a single bad pixel is not averaged away.
            for (int shift = 0; shift < 32; shift += 8) {
                const int a = static_cast<int>((cached.pixels[i] >> shift) & 0xffu);
                const int b = static_cast<int>((vector.pixels[i] >> shift) & 0xffu);
                worst = std::max(worst, std::abs(a - b));
            }
        }
        // The translation is on whole device pixels here, so only the soft edges may differ.
        EXPECT_LE(worst, 32) << c.what;
        // The button's middle is 150 from its origin: (10 + 150) * 1.6 = 256 when placed and (300
        // - 150) * 1.6 = 240 when mirrored. Away from the edges the colour must match exactly.
        const Rgba middle = pixel(cached, static_cast<int>((c.x + c.scaleX * 150) * 1.6),
                                  static_cast<int>(50 * 1.354));
        EXPECT_TRUE(near(middle, kGreen, 0)) << c.what;
    }
}

TEST(ArtCache, ARasterSpreadThinShowsTheSameDrawnByItsTilesWithSomethingInThem) {
    // Two small squares in the far corners of a large, otherwise empty picture, over the art.
    auto picture = std::make_shared<Bitmap>(300, 150, 0u);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            picture->at(3 + x, 4 + y) = 0xffff0000u;
            picture->at(290 + x, 140 + y) = 0x80000080u;  // half covering, premultiplied
        }
    }
    auto g = std::make_shared<Graphic>();
    g->kind = GraphicKind::Picture;
    g->box = {0, 0, 300, 150};
    g->picture = picture;
    CacheWorld w;
    w.area->setScaleY(1);
    w.area->setScaleX(1);
    w.stage.root()->addChild(w.stage.createContainer("picture", g));
    w.frame();
    const Bitmap cached = w.frame();
    EXPECT_EQ(w.cache->stats().rasterDraws, 4u) << "the button and the picture, twice";
    const Bitmap direct = renderStageToBitmap(w.stage, 320, 160);
    const Difference d = differenceOf(cached, direct, 0);
    EXPECT_EQ(d.over, 0u) << "worst " << d.worst;
    EXPECT_TRUE(near(pixel(cached, 5, 6), {0xff, 0, 0, 255}, 0));
}

TEST(ArtCache, APartOfOneColourIsFilledAndOpaquePixelsCopiedToTheSamePixels) {
    // Pictures over the scene's art, shown pixel for pixel from their rasters: the part of one
    // colour is filled with it and opaque pixels are copied, which must show what blending the
    // raster over the art shows.
    struct Case {
        const char* what;
        uint32_t ground;  // premultiplied; the picture's top rows are a gradient of others
        double x, scaleX;
    };
    const Case cases[] = {
        {"a dimming veil", 0x8c21182au, 0, 1},
        {"a dimming veil, mirrored", 0x8c21182au, 300, -1},
        {"an opaque flat ground", 0xff3d2c4eu, 0, 1},
        {"opaque, not flat", 0u, 0, 1},
    };
    for (const Case& c : cases) {
        auto picture = std::make_shared<Bitmap>(300, 150, c.ground);
        for (int y = 0; y < 150; ++y) {
            for (int x = 0; x < 300; ++x) {
                const uint32_t v = static_cast<uint32_t>((x * 7 + y * 3) & 0xff);
                if (y < 40 || c.ground == 0) picture->at(x, y) = 0xff000000u | v << 16 | 0x40u;
            }
        }
        auto g = std::make_shared<Graphic>();
        g->kind = GraphicKind::Picture;
        g->box = {0, 0, 300, 150};
        g->picture = picture;
        CacheWorld w;
        ClipPtr shown = w.stage.createContainer("picture", g);
        shown->setX(c.x);
        shown->setScaleX(c.scaleX);
        w.stage.root()->addChild(shown);
        w.frame();
        const Bitmap cached = w.frame();
        EXPECT_GE(w.cache->stats().fills, 1u) << c.what;
        const Bitmap direct = renderStageToBitmap(w.stage, 320, 160);
        const Difference d = differenceOf(cached, direct, 0);
        EXPECT_EQ(d.over, 0u) << c.what << " (worst " << d.worst << ")";
    }
}

TEST(ArtCache, KeepsWithinItsLimitsDroppingTheLeastRecentlyUsed) {
    ArtCacheLimits limits;
    limits.maxEntries = 2;
    CacheWorld w(limits);
    ClipPtr panel = w.stage.createContainer("panel", artGraphic(*w.art, "scene.svg#panel"));
    ClipPtr square = w.stage.createContainer("square", artGraphic(*w.art, "centred.svg#square"));
    w.area->addChild(panel);
    w.frames(2);
    EXPECT_EQ(w.cache->stats().rasterisations, 2u);
    w.area->removeChild(panel);
    w.area->addChild(square);
    w.frames(2);  // the square pushes the panel out
    // The button is drawn in every frame, so when the square needs room the panel is the entry
    // unused for longest.
    EXPECT_EQ(w.cache->stats().entries, 2u);
    EXPECT_EQ(w.cache->stats().rasterisations, 3u);
    w.area->removeChild(square);
    w.area->addChild(panel);
    w.frames(1);  // the panel is rasterised again
    // Two for the button and the panel, one for the square, and one more for the panel that had
    // been dropped.
    EXPECT_EQ(w.cache->stats().rasterisations, 4u);
    EXPECT_EQ(w.cache->stats().entries, 2u);
}

TEST(ArtCache, ANewStoreAtTheAddressOfAnOldOneIsNotServedItsRasters) {
    auto cache = std::make_shared<ArtCache>();
    Bitmap b(50, 50, 0xffffffffu);
    BitmapCanvas canvas(b);
    {
        // This store dies at the end of the block, and the next one may be allocated at the same
        // address. A cache that knew stores by address alone would then hand out the old raster.
        std::shared_ptr<const ArtStore> first = testArt();
        CairoRenderer r(canvas.context(), cache);
        r.drawArt(first, "scene.svg#panel", {10, 20, 50, 30});
        EXPECT_EQ(cache->stats().rasterisations, 1u);
    }
    std::shared_ptr<const ArtStore> second = testArt();
    CairoRenderer r(canvas.context(), cache);
    r.drawArt(second, "scene.svg#panel", {10, 20, 50, 30});
    EXPECT_EQ(cache->stats().rasterisations, 2u);
    // A single entry shows that the raster of the dead store was dropped and not merely passed
    // over.
    EXPECT_EQ(cache->stats().entries, 1u);
}

}  // namespace
}  // namespace engine::test
