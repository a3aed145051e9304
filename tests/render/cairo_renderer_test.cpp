// The cairo renderer: pixels at the right places under the play area's scale.
#include "engine/render/cairo_renderer.h"

#include <gtest/gtest.h>

#include "engine/render/cairo_util.h"
#include "engine/render/snapshot.h"
#include "tests/render/render_world.h"

namespace engine::test {
namespace {

// The play area scaled as on a 1280 x 720 screen, drawn into a white 400 x 200 picture.
struct PixelWorld : ArtWorld {
    static constexpr double kSx = 1.6, kSy = 1.354;
    ClipPtr area = game;
    PixelWorld() {
        area->setScaleX(kSx);
        area->setScaleY(kSy);
    }
    Bitmap draw(std::shared_ptr<ArtCache> cache = nullptr) {
        return renderStageToBitmap(stage, 400, 200, cache);
    }
    // The device pixel holding a play-area point.
    static Rgba at(const Bitmap& b, double x, double y) {
        // The casts cut off the fraction, which picks the pixel containing the point: (35, 35) is
        // device (56, 47.39), so pixel (56, 47).
        return pixel(b, static_cast<int>(x * kSx), static_cast<int>(y * kSy));
    }
};

TEST(CairoRenderer, BoxFillsItsScaledExtent) {
    PixelWorld w;
    // Box colours are written as red, green, blue, alpha from the top byte down, so this is opaque
    // blue.
    ClipPtr box = w.stage.createContainer("box", boxGraphic({0, 0, 50, 30}, 0x0000ffff));
    box->setX(20);
    box->setY(40);
    w.area->addChild(box);
    const Bitmap b = w.draw();
    // The edges at 54.2 and 94.8 cover rows 54 and 94 only in part. The samples keep clear of
    // those rows, inside at 55 and 93 and outside at 52 and 96.
    EXPECT_TRUE(near(pixel(b, 33, 55), kBlue));    // (20, 40) is device (32, 54.2)
    EXPECT_TRUE(near(pixel(b, 111, 93), kBlue));   // (70, 70) is device (112, 94.8)
    EXPECT_TRUE(near(pixel(b, 30, 60), kWhite));   // left of it
    EXPECT_TRUE(near(pixel(b, 114, 60), kWhite));  // right of it
    EXPECT_TRUE(near(pixel(b, 60, 52), kWhite));   // above
    EXPECT_TRUE(near(pixel(b, 60, 96), kWhite));   // below
}

TEST(CairoRenderer, SvgElementsLandWhereTheDocumentPutsThem) {
    // Both ways of drawing have to pass the same checks, so the cache cannot shift or resize the
    // art unnoticed.
    for (bool cached : {false, true}) {
        PixelWorld w;
        auto cache = cached ? std::make_shared<ArtCache>() : nullptr;
        ClipPtr panel = w.artClip("scene.svg#panel");
        ClipPtr button = w.artClip("scene.svg#button");
        w.area->addChild(panel);
        w.area->addChild(button);
        button->setY(10);
        const Bitmap b = w.draw(cache);
        const char* how = cached ? "cached" : "vector";
        // The panel fills x 10 to 60 and y 20 to 50. The samples take its middle, a point just
        // inside its top left corner, and points just beyond its left, right and bottom edges.
        EXPECT_TRUE(near(PixelWorld::at(b, 35, 35), kRed)) << how;
        EXPECT_TRUE(near(PixelWorld::at(b, 11, 21), kRed)) << how;
        EXPECT_TRUE(near(PixelWorld::at(b, 8, 35), kWhite)) << how;
        EXPECT_TRUE(near(PixelWorld::at(b, 62, 35), kWhite)) << how;
        EXPECT_TRUE(near(PixelWorld::at(b, 35, 52), kWhite)) << how;
        // The button's middle, moved down 10 by its clip; the corner of its box is empty.
        EXPECT_TRUE(near(PixelWorld::at(b, 150, 60), kGreen)) << how;
        EXPECT_TRUE(near(PixelWorld::at(b, 150, 97), kGreen)) << how;
        EXPECT_TRUE(near(PixelWorld::at(b, 113, 23), kWhite)) << how;
        EXPECT_TRUE(near(PixelWorld::at(b, 150, 15), kWhite)) << how;
        if (cache) {
            // One raster for each of the two references, made within a single frame.
            EXPECT_EQ(cache->stats().rasterisations, 2u);
        }
    }
}

TEST(CairoRenderer, GreyFilterTurnsWhiteIntoGrey140) {
    PixelWorld w;
    ClipPtr card = w.stage.createContainer("card", boxGraphic({0, 0, 100, 100}, 0xffffffff));
    ClipPtr mark = w.stage.createContainer("mark", boxGraphic({0, 0, 20, 20}, 0xff0000ff));
    card->addChild(mark);
    // The filter is set on the card alone, but it applies to the finished subtree, so the red mark
    // inside is changed too.
    card->setFilter(greyFilter());
    w.area->addChild(card);
    const Bitmap b = w.draw();
    EXPECT_TRUE(near(PixelWorld::at(b, 50, 50), {140, 140, 140, 255}, 1));
    EXPECT_TRUE(near(PixelWorld::at(b, 10, 10), {79, 63, 79, 255}, 1));  // red, greyed
    EXPECT_TRUE(near(PixelWorld::at(b, 150, 50), kWhite, 0));            // outside: untouched
}

TEST(CairoRenderer, ColourOffsetBrightensToWhite) {
    PixelWorld w;
    ClipPtr card = w.stage.createContainer("card", boxGraphic({0, 0, 100, 100}, 0x204080ff));
    // Each sum is capped at 255: 32 + 255, 64 + 255 and 128 + 255 all end as full white.
    card->setColorOffset({255, 255, 255});
    w.area->addChild(card);
    EXPECT_TRUE(near(PixelWorld::at(w.draw(), 50, 50), kWhite, 0));
}

TEST(CairoRenderer, ArtAtAlphaZeroDrawsNothing) {
    PixelWorld w;
    ClipPtr button = w.artClip("scene.svg#button");
    button->setAlpha(0);
    w.area->addChild(button);
    const Bitmap blank(400, 200, 0xffffffffu);
    // Compares the whole picture, so even one faintly tinted pixel would fail.
    EXPECT_EQ(w.draw().pixels, blank.pixels);
    // Also when the renderer is asked for an opacity group of 0 directly.
    Bitmap direct(400, 200, 0xffffffffu);
    {
        BitmapCanvas canvas(direct);
        CairoRenderer r(canvas.context());
        r.pushOpacity(0);
        r.drawArt(w.art, "scene.svg#button", *w.art->box("scene.svg#button"));
        r.popOpacity();
    }
    EXPECT_EQ(direct.pixels, blank.pixels);
}

TEST(CairoRenderer, HalfAlphaBlendsWithWhatLiesBelow) {
    PixelWorld w;
    ClipPtr panel = w.artClip("scene.svg#panel");
    panel->setAlpha(0.5);
    w.area->addChild(panel);
    // Red stays at 255 because both layers have it in full; green and blue are halfway between 0
    // and 255, about 128.
    EXPECT_TRUE(near(PixelWorld::at(w.draw(), 35, 35), {255, 128, 128, 255}, 2));
}

TEST(CairoRenderer, TextIsDrawnInsideItsBoxInItsColour) {
    PixelWorld w;
    auto label = textGraphic("HHH", {0, 0, 200, 60}, 40);
    label->style.color = 0xff0000ff;
    label->style.align = "right";
    ClipPtr text = w.stage.createContainer("label", label);
    w.area->addChild(text);
    const Bitmap b = w.draw();
    int inked = 0, leftHalf = 0, outside = 0;
    for (int y = 0; y < b.height; ++y) {
        for (int x = 0; x < b.width; ++x) {
            const Rgba c = pixel(b, x, y);
            if (c.g > 200) continue;  // white-ish
            ++inked;
            EXPECT_GT(c.r, c.g);  // red ink
            if (x < 100 * PixelWorld::kSx) ++leftHalf;
            // Soft glyph edges may reach a pixel or two past the box's edge.
            if (x > 200 * PixelWorld::kSx + 2 || y > 60 * PixelWorld::kSy) ++outside;
        }
    }
    EXPECT_GT(inked, 200);
    EXPECT_EQ(leftHalf, 0);  // aligned right inside the box width
    EXPECT_EQ(outside, 0);
}

TEST(CairoRenderer, PicturesAreStretchedOverTheirBox) {
    PixelWorld w;
    auto banner = std::make_shared<Graphic>();
    banner->kind = GraphicKind::Picture;
    auto pixels = std::make_shared<Bitmap>(2, 1, 0xff0000ffu);
    // Bitmap pixels put alpha in the top byte, followed by red, green and blue. This one is
    // therefore red and the fill above is blue, unlike the box colours, where alpha comes last.
    pixels->at(1, 0) = 0xffff0000u;
    banner->picture = pixels;
    banner->box = {0, 0, 100, 50};
    w.area->addChild(w.stage.createContainer("banner", banner));
    const Bitmap b = w.draw();
    // Each source pixel covers 50 units of the box. The samples at 10 and 90 stay far from the
    // seam at 50, where the two colours could blend.
    EXPECT_TRUE(near(PixelWorld::at(b, 10, 25), kBlue, 0));
    EXPECT_TRUE(near(PixelWorld::at(b, 90, 25), kRed, 0));
    EXPECT_TRUE(near(PixelWorld::at(b, 110, 25), kWhite, 0));
}

TEST(CairoRenderer, UnbalancedCallsAndFlatTransformsLeaveTheContextUsable) {
    Bitmap b(20, 20, 0xffffffffu);
    BitmapCanvas canvas(b);
    {
        // The inner block destroys the renderer before the context is examined, because closing
        // what was left open is part of what is tested.
        CairoRenderer r(canvas.context());
        r.popTransform();  // nothing pushed: ignored
        r.popFilter();
        // This matrix has no inverse, and cairo puts a context into a lasting error state when it
        // is given one.
        r.pushTransform(Matrix{0, 0, 0, 0, 5, 5});  // flattens everything: nothing shows
        r.drawBox({0, 0, 10, 10}, 0xff0000ffu);
        r.popTransform();
        r.pushFilter(ColorMatrix{}, {});
        r.pushOpacity(0.5);  // left open: the renderer closes both when it goes
    }
    // Cairo errors stick to the context, so this one check covers every call made above.
    EXPECT_EQ(cairo_status(canvas.context()), CAIRO_STATUS_SUCCESS);
    CairoRenderer again(canvas.context());
    again.drawBox({0, 0, 10, 10}, 0x0000ffffu);
    // Drawing may still be pending in the surface, so it is flushed before the pixels are read
    // straight from the bitmap.
    cairo_surface_flush(cairo_get_target(canvas.context()));
    // Pure blue at the untransformed position shows that no transform, filter or half opacity
    // survived from the first renderer.
    EXPECT_TRUE(near(pixel(b, 5, 5), kBlue, 0));
}

}  // namespace
}  // namespace engine::test
