// The app's frames: only what changed is redrawn, the result equals a full redraw, what an
// opaque graphic covers is not drawn, pictures are scaled once.
#include "engine/render/frame_renderer.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/render/snapshot.h"
#include "tests/render/render_world.h"

namespace engine::test {
namespace {

constexpr int kW = 320, kH = 160;

struct FrameWorld : ArtWorld {
    FrameRenderer frames;
    FrameRenderer reference{frames.cache()};
    Bitmap frame{kW, kH}, whole{kW, kH};
    ClipPtr panel = artClip("scene.svg#panel", "panel");
    ClipPtr button = artClip("scene.svg#button", "button");
    ClipPtr tool = artClip("centred.svg#square", "tool");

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
    const std::vector<PixelRect>& draw() { return frames.render(*stage.root(), frame); }
    // The frame drawn so far against the whole tree drawn afresh.
    size_t differingPixels() {
        reference.render(*stage.root(), whole);
        size_t n = 0;
        for (size_t i = 0; i < frame.pixels.size(); ++i) n += frame.pixels[i] != whole.pixels[i];
        return n;
    }
};

long long areaOf(const std::vector<PixelRect>& areas) {
    long long a = 0;
    for (const PixelRect& r : areas) a += static_cast<long long>(r.w) * r.h;
    return a;
}

TEST(FrameRenderer, ACarriedToolCostsTheAreasItLeftAndEntered) {
    FrameWorld w;
    w.draw();
    w.draw();
    EXPECT_TRUE(w.draw().empty()) << "a still tree changes nothing";
    // The square is 20 x 20 units: 32 x 27 pixels, with a rim of two for soft edges.
    const long long toolArea = 36 * 32;
    for (int step = 1; step <= 12; ++step) {
        w.tool->setX(40 + step * 9.3);
        w.tool->setY(60 - step * 2.1);
        const auto& changed = w.draw();
        ASSERT_FALSE(changed.empty()) << "step " << step;
        EXPECT_FALSE(w.frames.stats().whole) << "step " << step;
        EXPECT_LE(areaOf(changed), 2 * toolArea) << "step " << step;
        EXPECT_EQ(w.differingPixels(), 0u) << "step " << step;
    }
}

TEST(FrameRenderer, ATurnedPieceThatStaysIsRedrawnInPartLikeAnUprightOne) {
    FrameWorld w;
    w.panel->setRotation(15);
    w.panel->setX(20);
    w.tool->setY(40);
    w.draw();
    w.draw();
    EXPECT_TRUE(w.draw().empty());
    EXPECT_EQ(w.differingPixels(), 0u);
    EXPECT_GE(w.frames.cache()->stats().turnings, 1u);
    // The tool passes over the turned panel: only the areas it left and entered are drawn.
    const long long toolArea = 36 * 32;
    for (int step = 1; step <= 10; ++step) {
        w.tool->setX(30 + step * 5.7);
        const auto& changed = w.draw();
        EXPECT_EQ(w.frames.stats().resampled, 0u) << "step " << step;
        EXPECT_FALSE(w.frames.stats().whole) << "step " << step;
        EXPECT_LE(areaOf(changed), 2 * toolArea) << "step " << step;
        EXPECT_EQ(w.differingPixels(), 0u) << "step " << step;
    }
}

TEST(FrameRenderer, EveryKindOfChangeIsRedrawnAsAFullRedrawDrawsIt) {
    struct Case {
        const char* what;
        std::function<void(FrameWorld&)> change;
    };
    const Case cases[] = {
        {"moved", [](FrameWorld& w) { w.button->setX(17.5); }},
        {"faded", [](FrameWorld& w) { w.button->setAlpha(0.4); }},
        {"faded with a child",
         [](FrameWorld& w) {
             w.panel->addChild(w.artClip("centred.svg#square"));
             w.panel->setAlpha(0.5);
         }},
        {"filtered",
         [](FrameWorld& w) {
             ColorMatrix grey{};
             for (int row = 0; row < 3; ++row) {
                 for (int col = 0; col < 3; ++col)
                     grey.m[static_cast<size_t>(row * 5 + col)] = 1 / 3.0;
             }
             w.panel->setFilter(grey);
         }},
        {"a faded box",
         [](FrameWorld& w) {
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
             w.button->setRotation(-20);
             w.button->setScaleX(-0.8);
         }},
    };
    for (const Case& c : cases) {
        FrameWorld w;
        w.draw();
        w.draw();
        c.change(w);
        EXPECT_FALSE(w.draw().empty()) << c.what;
        EXPECT_FALSE(w.frames.stats().whole) << c.what;
        w.draw();  // art at a new scale is kept from its second frame on
        EXPECT_EQ(w.differingPixels(), 0u) << c.what;
    }
}

TEST(FrameRenderer, WhatAnOpaqueBoxCoversWholeIsNotDrawn) {
    FrameWorld w;
    // A screen over the game, as an open game covers the menu.
    ClipPtr cover = w.stage.createContainer("cover", boxGraphic({0, 0, kW, kH}, 0x3366ccff));
    w.stage.root()->addChild(cover);
    w.draw();
    EXPECT_EQ(w.frames.stats().covered, 3u) << "panel, button and tool";
    EXPECT_EQ(w.frames.stats().drawn, 1u);
    EXPECT_TRUE(near(pixel(w.frame, 100, 50), {0x33, 0x66, 0xcc, 255}, 0));
    EXPECT_EQ(w.differingPixels(), 0u);
    // Uncovered, they show again.
    cover->setVisible(false);
    w.draw();
    w.draw();
    EXPECT_EQ(w.frames.stats().covered, 0u);
    EXPECT_EQ(w.differingPixels(), 0u);
    EXPECT_TRUE(
        near(pixel(w.frame, static_cast<int>(150 * 1.6), static_cast<int>(50 * 1.354)), kGreen, 0));
}

TEST(FrameRenderer, AFadedBoxNeedsNoGroupOfItsOwn) {
    FrameWorld w;
    ClipPtr dim = w.stage.createContainer("dim", boxGraphic({0, 0, kW, kH}, 0x000000ffu));
    dim->setAlpha(0.5);
    w.stage.root()->addChild(dim);
    w.draw();
    EXPECT_EQ(w.frames.stats().groups, 0u);
    // Half black over the white ground.
    EXPECT_TRUE(near(pixel(w.frame, kW - 3, kH - 3), {0x80, 0x80, 0x80, 255}, 1));
}

TEST(FrameRenderer, APictureIsScaledOnceForTheWindow) {
    FrameWorld w;
    auto picture = std::make_shared<Bitmap>(400, 300, 0xff808080u);
    for (int x = 0; x < 400; ++x) picture->at(x, 150) = 0xffff0000u;
    auto g = std::make_shared<Graphic>();
    g->kind = GraphicKind::Picture;
    g->box = {0, 0, 400, 300};
    g->picture = picture;
    ClipPtr shown = w.stage.createContainer("picture", g);
    shown->setScaleX(0.37);
    shown->setScaleY(0.29);
    w.stage.root()->addChildAt(shown, 0);
    for (int i = 0; i < 4; ++i) {
        w.frames.invalidate();
        w.draw();
    }
    const ArtCacheStats stats = w.frames.cache()->stats();
    EXPECT_GE(stats.rasterDraws, 4u);
    // The picture, and the three pieces of art.
    EXPECT_EQ(stats.rasterisations, 4u);
    EXPECT_TRUE(near(pixel(w.frame, 5, 5), {0x80, 0x80, 0x80, 255}, 0));
}

}  // namespace
}  // namespace engine::test
