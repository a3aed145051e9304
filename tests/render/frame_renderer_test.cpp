// The app's frames: only what changed is redrawn, the result equals a full redraw, what an
// opaque graphic covers is not drawn, pictures are scaled once.
#include "engine/render/frame_renderer.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/render/snapshot.h"
#include "tests/render/render_world.h"

namespace engine::test {
namespace {

// The game is scaled by 1.6 and 1.354, so its 200 x 100 units take 320 x 135.4 pixels: the full
// width, with a strip of bare ground left below, which the faded box test samples.
constexpr int kW = 320, kH = 160;

// Two renderers look at one stage. `frames` redraws only what changed and so relies on `frame`
// still holding its last result; `reference` draws the whole tree into `whole`. Comparing the two
// bitmaps shows both stale pixels left behind and areas wrongly skipped.
struct FrameWorld : ArtWorld {
    FrameRenderer frames;
    // Takes the cache of `frames`, so it must be declared after it. Rasters are shared, and the
    // cache's counters include the work of both renderers; the `stats()` of each renderer stay its
    // own.
    FrameRenderer reference{frames.cache()};
    Bitmap frame{kW, kH}, whole{kW, kH};
    ClipPtr panel = artClip("scene.svg#panel", "panel");
    ClipPtr button = artClip("scene.svg#button", "button");
    ClipPtr tool = artClip("centred.svg#square", "tool");

    // The tool is added last and so lies on top. Its art spans -10 to 10 around its origin, so at
    // (40, 60) it covers units 30..50 by 50..70.
    FrameWorld() {
        reference.setIncremental(false);
        game->setScaleX(1.6);
        game->setScaleY(1.354);
        game->addChild(panel);
        game->addChild(button);
        tool->setX(40);
        tool->setY(60);
        game->addChild(tool);
    }
    // Always draws into the same bitmap, as a partial redraw leaves the other pixels as they were.
    // The areas returned are the ones redrawn, and an empty list means the frame needed nothing.
    const std::vector<PixelRect>& draw() { return frames.render(*stage.root(), frame); }
    // The frame drawn so far against the whole tree drawn afresh.
    size_t differingPixels() {
        // Drawing with the other renderer leaves `frames.stats()` as the last `draw()` set it, so
        // tests can still read it afterwards.
        reference.render(*stage.root(), whole);
        size_t n = 0;
        for (size_t i = 0; i < frame.pixels.size(); ++i) n += frame.pixels[i] != whole.pixels[i];
        return n;
    }
};

// Overlapping areas count twice, so the sum is never less than the number of pixels touched. The
// cast comes before the product to keep it out of int arithmetic.
long long areaOf(const std::vector<PixelRect>& areas) {
    long long a = 0;
    for (const PixelRect& r : areas) a += static_cast<long long>(r.w) * r.h;
    return a;
}

TEST(FrameRenderer, ACarriedToolCostsTheAreasItLeftAndEntered) {
    FrameWorld w;
    // Two frames let the art settle into its kept rasters; the third is the first that must find
    // nothing to do.
    w.draw();
    w.draw();
    EXPECT_TRUE(w.draw().empty()) << "a still tree changes nothing";
    // The square is 20 x 20 units: 32 x 27 pixels, with a rim of two for soft edges.
    const long long toolArea = 36 * 32;
    // The height is 20 x 1.354 = 27.08 pixels, which needs 28 rows, and the rim makes it 32. Each
    // step moves the tool 9.3 x 1.6 = 14.88 pixels, so it lands on fractions of a pixel and its
    // old and new areas overlap. The bound of two tool areas is 2304 of the frame's 51200 pixels.
    for (int step = 1; step <= 12; ++step) {
        w.tool->setX(40 + step * 9.3);
        w.tool->setY(60 - step * 2.1);
        const auto& changed = w.draw();
        ASSERT_FALSE(changed.empty()) << "step " << step;
        EXPECT_FALSE(w.frames.stats().whole) << "step " << step;
        EXPECT_LE(areaOf(changed), 2 * toolArea) << "step " << step;
        // Checked after each step, as a trail left by one step could be painted over by a later
        // one.
        EXPECT_EQ(w.differingPixels(), 0u) << "step " << step;
    }
}

TEST(FrameRenderer, ATurnedPieceThatStaysIsRedrawnInPartLikeAnUprightOne) {
    FrameWorld w;
    // The turn is about the clip's own origin, not the middle of the panel, whose art starts at
    // (10, 20).
    w.panel->setRotation(15);
    w.panel->setX(20);
    w.tool->setY(40);
    w.draw();
    w.draw();
    EXPECT_TRUE(w.draw().empty());
    EXPECT_EQ(w.differingPixels(), 0u);
    // The turned panel has been put into a raster of its own, which the loop below relies on.
    EXPECT_GE(w.frames.cache()->stats().turnings, 1u);
    // The tool passes over the turned panel: only the areas it left and entered are drawn.
    const long long toolArea = 36 * 32;
    // The first step goes back from 40 to 35.7; from there the tool moves on by 5.7 units, or 9.12
    // pixels, across the panel up to x = 87.
    for (int step = 1; step <= 10; ++step) {
        w.tool->setX(30 + step * 5.7);
        const auto& changed = w.draw();
        // Zero means the turned panel under the tool comes from its kept raster and is not turned
        // anew for each frame.
        EXPECT_EQ(w.frames.stats().resampled, 0u) << "step " << step;
        EXPECT_FALSE(w.frames.stats().whole) << "step " << step;
        EXPECT_LE(areaOf(changed), 2 * toolArea) << "step " << step;
        EXPECT_EQ(w.differingPixels(), 0u) << "step " << step;
    }
}

TEST(FrameRenderer, EveryKindOfChangeIsRedrawnAsAFullRedrawDrawsIt) {
    // `change` is applied to a settled world, so the next frame differs from the last one by this
    // change alone.
    struct Case {
        const char* what;
        std::function<void(FrameWorld&)> change;
    };
    const Case cases[] = {
        {"moved", [](FrameWorld& w) { w.button->setX(17.5); }},
        {"faded", [](FrameWorld& w) { w.button->setAlpha(0.4); }},
        {"faded with a child",
         [](FrameWorld& w) {
             // With a child the fade applies to two graphics together, unlike the plain "faded"
             // case, where the clip holds a single one.
             w.panel->addChild(w.artClip("centred.svg#square"));
             w.panel->setAlpha(0.5);
         }},
        {"filtered",
         [](FrameWorld& w) {
             // The matrix has rows of five: row 2, column 1 is entry 11. Each of the three colour
             // rows weighs red, green and blue equally, which takes the hue out of the red panel.
             ColorMatrix grey{};
             for (int row = 0; row < 3; ++row) {
                 for (int col = 0; col < 3; ++col)
                     grey.m[static_cast<size_t>(row * 5 + col)] = 1 / 3.0;
             }
             w.panel->setFilter(grey);
         }},
        {"a faded box",
         [](FrameWorld& w) {
             // The box hangs on the stage root, outside the scaled game, so its numbers are
             // pixels. It lies across the panel and the tool, which must show through it.
             ClipPtr dim =
                 w.stage.createContainer("dim", boxGraphic({20, 20, 120, 60}, 0x102030ffu));
             dim->setAlpha(0.5);
             w.stage.root()->addChild(dim);
         }},
        {"hidden", [](FrameWorld& w) { w.button->setVisible(false); }},
        {"taken away", [](FrameWorld& w) { w.game->removeChild(w.panel); }},
        {"put underneath", [](FrameWorld& w) { w.game->addChildAt(w.tool, 0); }},
        {"rotated", [](FrameWorld& w) { w.tool->setRotation(33); }},
        {"rotated and mirrored",
         [](FrameWorld& w) {
             // Mirroring about the clip's origin takes the button, whose art lies at x 110 to 190,
             // off the left side of the frame. What must be redrawn is the area it left.
             w.button->setRotation(-20);
             w.button->setScaleX(-0.8);
         }},
    };
    for (const Case& c : cases) {
        // Each case gets a new world, so that no change builds on another.
        FrameWorld w;
        w.draw();
        w.draw();
        c.change(w);
        EXPECT_FALSE(w.draw().empty()) << c.what;
        // Read straight after the first frame with the change, since the next `draw()` replaces
        // these numbers.
        EXPECT_FALSE(w.frames.stats().whole) << c.what;
        w.draw();  // art at a new scale is kept from its second frame on
        EXPECT_EQ(w.differingPixels(), 0u) << c.what;
    }
}

// Covered graphics are counted, not just compared by pixel, because the picture would be the same
// if they were drawn and then painted over.
TEST(FrameRenderer, WhatAnOpaqueBoxCoversWholeIsNotDrawn) {
    FrameWorld w;
    // A screen over the game, as an open game covers the menu.
    ClipPtr cover = w.stage.createContainer("cover", boxGraphic({0, 0, kW, kH}, 0x3366ccff));
    w.stage.root()->addChild(cover);
    w.draw();
    EXPECT_EQ(w.frames.stats().covered, 3u) << "panel, button and tool";
    // The one graphic drawn is the box itself.
    EXPECT_EQ(w.frames.stats().drawn, 1u);
    EXPECT_TRUE(near(pixel(w.frame, 100, 50), {0x33, 0x66, 0xcc, 255}, 0));
    EXPECT_EQ(w.differingPixels(), 0u);
    // Uncovered, they show again.
    cover->setVisible(false);
    // While covered, the three pieces were never drawn by `frames`, so these are their first two
    // frames.
    w.draw();
    w.draw();
    EXPECT_EQ(w.frames.stats().covered, 0u);
    EXPECT_EQ(w.differingPixels(), 0u);
    // The centre of the button, unit (150, 50), falls on pixel (240, 67).
    EXPECT_TRUE(
        near(pixel(w.frame, static_cast<int>(150 * 1.6), static_cast<int>(50 * 1.354)), kGreen, 0));
}

TEST(FrameRenderer, WhatOpaqueArtCoversIsNotDrawnHoweverSoftItsEdge) {
    // A room over the whole game: opaque inside, framed by a wide half-clear stroke.
    constexpr std::string_view kRoomSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg"
         width="200" height="100" viewBox="0 0 200 100">
      <rect id="room" x="4" y="4" width="192" height="92" fill="#ffe0e0"
            stroke="#3d2c4e" stroke-opacity="0.5" stroke-width="8"/>
    </svg>)svg";
    // Each placement maps the room back onto the same 200 x 100 units: mirrored, x becomes 200 -
    // x. The stroke reaches from the edge to 8 units inside, so the opaque part is 8..192 by
    // 8..92. Panel, button and tool all lie within it, the nearest of them 2 units from its edge.
    struct Case {
        const char* what;
        double x, y, scaleX, scaleY;
    };
    const Case cases[] = {
        {"upright", 0, 0, 1, 1},
        {"mirrored", 200, 0, -1, 1},
        {"upside down", 0, 100, 1, -1},
    };
    for (const Case& c : cases) {
        FrameWorld w;
        // The picture must be in the store before `artClip` asks for its box and mask. A false
        // result means it was added without an error.
        EXPECT_FALSE(w.art->addSvg("room.svg", bytesOf(kRoomSvg)));
        ClipPtr room = w.artClip("room.svg#room", "room");
        room->setX(c.x);
        room->setY(c.y);
        room->setScaleX(c.scaleX);
        room->setScaleY(c.scaleY);
        w.game->addChild(room);
        w.draw();  // its raster is made
        // Without this the second frame would find a still tree and draw nothing, so there would
        // be no coverage to count. The room's raster, made by the frame before, now exists when
        // coverage is worked out.
        w.frames.invalidate();
        w.draw();
        EXPECT_EQ(w.frames.stats().covered, 3u) << c.what << ": panel, button and tool";
        EXPECT_EQ(w.differingPixels(), 0u) << c.what;
        // Moved by a fraction of a pixel, it still covers them and draws the same.
        room->setX(c.x + 0.3);
        w.draw();
        w.draw();
        EXPECT_EQ(w.differingPixels(), 0u) << c.what;
    }
}

TEST(FrameRenderer, AFadedBoxNeedsNoGroupOfItsOwn) {
    FrameWorld w;
    // The box is a single graphic, so its fade can go into its own colour; a group is needed only
    // where several graphics must fade as one.
    ClipPtr dim = w.stage.createContainer("dim", boxGraphic({0, 0, kW, kH}, 0x000000ffu));
    dim->setAlpha(0.5);
    w.stage.root()->addChild(dim);
    w.draw();
    EXPECT_EQ(w.frames.stats().groups, 0u);
    // Half black over the white ground.
    EXPECT_TRUE(near(pixel(w.frame, kW - 3, kH - 3), {0x80, 0x80, 0x80, 255}, 1));
}

TEST(FrameRenderer, AGroupThatStaysTheSameIsDrawnFromItsKeptResult) {
    // A filtered or faded group (the panel holding a square) over the button and the tool: once
    // drawn the same twice, its result is kept and drawn again, while each frame's pixels, whole
    // and drawn in part, equal those of a renderer that keeps nothing.
    struct Case {
        const char* what;
        // `make` runs once, before the first frame; `step` runs before every frame, the first
        // included, with step 0.
        std::function<void(FrameWorld&, ClipPtr&)> make;
        std::function<void(FrameWorld&, ClipPtr&, int)> step;
        // At the last frame: groups drawn from their kept results, groups drawn afresh.
        size_t kept, drawn;
    };
    const auto filtered = [](FrameWorld&, ClipPtr& group) { group->setFilter(greyFilter()); };
    const Case cases[] = {
        {"filtered, still", filtered, [](FrameWorld&, ClipPtr&, int) {}, 1, 0},
        {"filtered, a tool passing over it", filtered,
         [](FrameWorld& w, ClipPtr&, int step) {
             // The tool lies over the group, so its moving dirties part of the frame but nothing
             // inside the group, and the kept result stays good.
             w.tool->setX(20 + step * 9.5);
             w.tool->setY(38);
         },
         1, 0},
        {"filtered, its child moving", filtered,
         [](FrameWorld&, ClipPtr& group, int step) { group->children()[0]->setX(10 + step); }, 0,
         1},
        {"filtered, moving", filtered,
         [](FrameWorld&, ClipPtr& group, int step) { group->setX(step * 3.0); }, 0, 1},
        {"filtered, its filter changing", filtered,
         [](FrameWorld&, ClipPtr& group, int step) {
             // Entry 4 is the constant added to red. A new value each frame means a result made
             // with the old filter must not be used again.
             ColorMatrix m = greyFilter();
             m.m[4] = step * 10.0;
             group->setFilter(m);
         },
         0, 1},
        {"fading", [](FrameWorld&, ClipPtr& group) { group->setAlpha(0.9); },
         [](FrameWorld&, ClipPtr& group, int step) { group->setAlpha(0.9 - step * 0.1); }, 1, 0},
        {"filtered and fading, both on one clip",
         [](FrameWorld&, ClipPtr& group) {
             // The fade changes every frame, yet a kept result is expected: the opacity is applied
             // when the result is drawn and is not part of it.
             group->setFilter(greyFilter());
             group->setAlpha(0.9);
         },
         [](FrameWorld&, ClipPtr& group, int step) { group->setAlpha(0.9 - step * 0.1); }, 1, 0},
        {"filtered inside a fading group",
         [](FrameWorld& w, ClipPtr& group) {
             // Adding the group to `outer` takes it out of the game's own list, and `outer` comes
             // last, so the pair now lies over the tool. One kept result is expected for the two
             // nested groups.
             group->setFilter(greyFilter());
             ClipPtr outer = w.stage.createContainer("outer");
             w.game->addChild(outer);
             outer->addChild(group);
             outer->setAlpha(0.6);
         },
         [](FrameWorld&, ClipPtr&, int) {}, 1, 0},
        {"filtered, an opaque box moving off it",
         [](FrameWorld& w, ClipPtr& group) {
             group->setFilter(greyFilter());
             w.stage.root()->addChild(
                 w.stage.createContainer("cover", boxGraphic({0, 0, 60, kH}, 0x3366ccff)));
         },
         [](FrameWorld& w, ClipPtr&, int step) {
             // The box hides x 0..60 until step 3, then moves to -20, -40 and -60, where it has
             // left the frame. The group starts at about x = 0, so its kept result must also be
             // right in the parts that were hidden when it was first drawn.
             if (step >= 3) w.stage.root()->children().back()->setX(-20.0 * (step - 2));
         },
         1, 0},
        {"filtered, under an opaque box",
         [](FrameWorld& w, ClipPtr& group) {
             // A group wholly covered is neither drawn nor taken from a kept result, so both
             // counts are 0.
             group->setFilter(greyFilter());
             w.stage.root()->addChild(
                 w.stage.createContainer("cover", boxGraphic({0, 0, kW, kH}, 0x3366ccff)));
         },
         [](FrameWorld&, ClipPtr&, int) {}, 0, 0},
    };
    for (const Case& c : cases) {
        FrameWorld w;
        ClipPtr group = w.artClip("scene.svg#panel", "group");
        ClipPtr square = w.artClip("centred.svg#square");
        // The square covers units 0..20 by 20..40 and so overlaps the left edge of the panel at
        // 10. Filtering or fading the two one by one would look different there.
        square->setX(10);
        square->setY(30);
        group->addChild(square);
        w.game->addChild(group);
        // The tool is already in the game; adding it again moves it to the top.
        w.game->addChild(w.tool);  // over the group
        c.make(w, group);
        // Draws every frame in full but lives through all six, so it can reuse group results. Its
        // counts are the ones checked, as the partial renderer may have no need to touch the group
        // at all.
        FrameRenderer keeping{w.frames.cache()};
        keeping.setIncremental(false);
        Bitmap kept{kW, kH};
        for (int step = 0; step < 6; ++step) {
            c.step(w, group, step);
            w.draw();
            keeping.render(*w.stage.root(), kept);
            // A new renderer each frame has no earlier results, which makes it the measure for the
            // other two; only the cache of rasters is shared.
            FrameRenderer fresh{w.frames.cache()};
            fresh.setIncremental(false);
            Bitmap drawn{kW, kH};
            fresh.render(*w.stage.root(), drawn);
            EXPECT_EQ(fresh.stats().kept, 0u);
            size_t inPart = 0, whole = 0;
            for (size_t i = 0; i < drawn.pixels.size(); ++i) {
                inPart += w.frame.pixels[i] != drawn.pixels[i];
                whole += kept.pixels[i] != drawn.pixels[i];
            }
            EXPECT_EQ(inPart, 0u) << c.what << ", step " << step << ": drawn in part";
            EXPECT_EQ(whole, 0u) << c.what << ", step " << step << ": drawn whole";
        }
        // These are the counts of the last frame, when a group that stays the same has long been
        // drawn the required two times.
        EXPECT_EQ(keeping.stats().kept, c.kept) << c.what;
        EXPECT_EQ(keeping.stats().groups, c.drawn) << c.what;
    }
}

TEST(FrameRenderer, ATextIsLaidOutOnceAndDrawnFromItsRaster) {
    FrameWorld w;
    // The graphic is held on to because the cases below change it in place, behind the clip's
    // back: the renderer has to notice by itself.
    auto g = textGraphic("Tidy the room!", {20, 10, 160, 30}, 20);
    ClipPtr label = w.stage.createContainer("label", g);
    w.game->addChild(label);
    FrameRenderer fresh{w.frames.cache()};
    fresh.setIncremental(false);
    Bitmap drawn{kW, kH};
    for (int i = 0; i < 4; ++i) {
        // Forces a full redraw; a still tree would otherwise leave the text undrawn and the count
        // below would prove nothing.
        w.frames.invalidate();
        w.draw();
    }
    // The text and the three pieces of art.
    EXPECT_EQ(w.frames.cache()->stats().rasterisations, 4u);
    fresh.render(*w.stage.root(), drawn);
    EXPECT_EQ(w.frame.pixels, drawn.pixels);
    // Another colour, another text: each its own raster, drawn as a full redraw draws it.
    struct Case {
        const char* what;
        std::function<void(Graphic&)> change;
    };
    const Case cases[] = {
        {"another colour", [](Graphic& t) { t.style.color = 0xff0000ffu; }},
        {"another text", [](Graphic& t) { t.text = "Well done!"; }},
        {"moved", [](Graphic& t) { t.box.x += 7.5; }},
    };
    for (const Case& c : cases) {
        // Read anew for each case, as the counter only grows. The changes add up too: by the last
        // case the text is red and reads "Well done!".
        const size_t before = w.frames.cache()->stats().rasterisations;
        c.change(*g);
        w.draw();
        w.draw();
        // Two frames, but one raster: the second draws from what the first made. Moving the box by
        // 7.5 units, exactly 12 pixels, costs a raster as well.
        EXPECT_EQ(w.frames.cache()->stats().rasterisations, before + 1) << c.what;
        EXPECT_EQ(w.differingPixels(), 0u) << c.what;
        fresh.render(*w.stage.root(), drawn);
        EXPECT_EQ(w.frame.pixels, drawn.pixels) << c.what;
    }
}

TEST(FrameRenderer, APictureIsScaledOnceForTheWindow) {
    FrameWorld w;
    auto picture = std::make_shared<Bitmap>(400, 300, 0xff808080u);
    // The red line crosses row 150, which the scaling puts near y = 43, well away from the pixel
    // sampled below.
    for (int x = 0; x < 400; ++x) picture->at(x, 150) = 0xffff0000u;
    auto g = std::make_shared<Graphic>();
    g->kind = GraphicKind::Picture;
    g->box = {0, 0, 400, 300};
    g->picture = picture;
    ClipPtr shown = w.stage.createContainer("picture", g);
    shown->setScaleX(0.37);
    shown->setScaleY(0.29);
    // Placed under the game and outside its scaling, the picture takes 400 x 0.37 = 148 by 300 x
    // 0.29 = 87 pixels.
    w.stage.root()->addChildAt(shown, 0);
    for (int i = 0; i < 4; ++i) {
        w.frames.invalidate();
        w.draw();
    }
    const ArtCacheStats stats = w.frames.cache()->stats();
    // At least one draw from a raster in each of the four frames, while the rasters themselves are
    // made once.
    EXPECT_GE(stats.rasterDraws, 4u);
    // The picture, and the three pieces of art.
    EXPECT_EQ(stats.rasterisations, 4u);
    EXPECT_TRUE(near(pixel(w.frame, 5, 5), {0x80, 0x80, 0x80, 255}, 0));
}

}  // namespace
}  // namespace engine::test
