// Walking the display tree into a recording renderer.
#include <gtest/gtest.h>

#include "engine/render/recording_renderer.h"
#include "tests/render/render_world.h"

namespace engine::test {
namespace {

// The play area under its band, a panel in it and a box inside the panel.
struct TreeWorld : World {
    ClipPtr area = stage.createContainer("area");
    // These initialisers use the stage of the World base, which is built before them.
    ClipPtr panel = stage.createContainer("panel", boxGraphic({0, 0, 40, 20}, 0xff0000ff));
    ClipPtr dot = stage.createContainer("dot", boxGraphic({0, 0, 4, 4}, 0x0000ffff));
    RecordingRenderer rec;
    TreeWorld() {
        // Placements compose outwards: the panel lands at x 1.6 * 100 = 160 and y 70 + 1.6 * 50 =
        // 150, the dot at x 160 + 1.6 * 10 = 176 with a horizontal scale of 1.6 * 2 = 3.2.
        area->setY(70);
        area->setScaleX(1.6);
        area->setScaleY(1.6);
        panel->setX(100);
        panel->setY(50);
        dot->setX(10);
        dot->setScaleX(2);
        stage.root()->addChild(area);
        area->addChild(panel);
        panel->addChild(dot);
    }
    std::string draw() {
        // Clearing first makes the returned text cover this walk alone, however often draw() is
        // called.
        rec.clear();
        drawTree(*stage.root(), rec);
        return rec.text();
    }
};

TEST(DrawTree, ComposesTransformsDownTheTree) {
    TreeWorld w;
    // A push line shows the clip's local matrix, a box line the product of the matrices open at
    // that point. A clip's own graphic comes before its children, and its pop comes after them.
    EXPECT_EQ(w.draw(),
              "push transform [1.6 0 0 1.6 0 70]\n"
              "push transform [1 0 0 1 100 50]\n"
              "box 0 0 40 20 #ff0000ff at [1.6 0 0 1.6 160 150]\n"
              "push transform [2 0 0 1 10 0]\n"
              "box 0 0 4 4 #0000ffff at [3.2 0 0 1.6 176 150]\n"
              "pop transform\n"
              "pop transform\n"
              "pop transform\n");
}

TEST(DrawTree, BaseMatrixGoesUnderTheRoot) {
    TreeWorld w;
    // The walk starts at the panel, so the area's 1.6 and 70 play no part. The base is folded into
    // the panel's own push: 2 * 100 + 5 = 205 and 2 * 50 + 5 = 105.
    drawTree(*w.panel, w.rec, Matrix{2, 0, 0, 2, 5, 5});
    EXPECT_EQ(w.rec.lines().at(0), "push transform [2 0 0 2 205 105]");
    EXPECT_EQ(w.rec.lines().at(1), "box 0 0 40 20 #ff0000ff at [2 0 0 2 205 105]");
}

TEST(DrawTree, SkipsHiddenAndInvisibleSubtrees) {
    struct Case {
        const char* what;
        void (*change)(Clip&);
    };
    const Case cases[] = {
        {"hidden", [](Clip& c) { c.setVisible(false); }},
        {"alpha 0", [](Clip& c) { c.setAlpha(0); }},
        {"scale 0", [](Clip& c) { c.setScaleX(0); }},
    };
    for (const Case& c : cases) {
        // A new world for each case keeps one change from hiding the panel in the next.
        TreeWorld w;
        c.change(*w.panel);
        // The area still pushes and pops, since just the panel's branch is left out, and the dot
        // goes with its parent.
        EXPECT_EQ(w.draw(), "push transform [1.6 0 0 1.6 0 70]\npop transform\n") << c.what;
    }
}

TEST(DrawTree, AlphaBelowOneIsAnOpacityGroupAroundTheSubtree) {
    TreeWorld w;
    w.panel->setAlpha(0.5);
    // The group opens inside the panel's transform and closes before it. The dot has no group of
    // its own and the box colours stay unchanged, because the alpha belongs to the group as a
    // whole.
    EXPECT_EQ(w.draw(),
              "push transform [1.6 0 0 1.6 0 70]\n"
              "push transform [1 0 0 1 100 50]\n"
              "push opacity 0.5\n"
              "box 0 0 40 20 #ff0000ff at [1.6 0 0 1.6 160 150]\n"
              "push transform [2 0 0 1 10 0]\n"
              "box 0 0 4 4 #0000ffff at [3.2 0 0 1.6 176 150]\n"
              "pop transform\n"
              "pop opacity\n"
              "pop transform\n"
              "pop transform\n");
}

TEST(DrawTree, FilterAndColourOffsetAreAFilterGroupInsideTheOpacityGroup) {
    TreeWorld w;
    w.dot->setFilter(greyFilter());
    w.dot->setAlpha(0.25);
    w.panel->setColorOffset({255, 255, 255});
    w.draw();
    const auto& lines = w.rec.lines();
    // Three transform pairs, two filter pairs, one opacity pair and two boxes make 6 + 4 + 2 + 2 =
    // 14 lines. The assertion also stops the test before the indexing below could run past the
    // end.
    ASSERT_EQ(lines.size(), 14u);
    // A colour offset with no filter still opens a filter group, with the identity matrix. The dot
    // shows the reverse: a filter with a zero offset.
    EXPECT_EQ(lines[2], "push filter [1 0 0 0 0 0 1 0 0 0 0 0 1 0 0 0 0 0 1 0] offset 255 255 255");
    EXPECT_EQ(lines[3], "box 0 0 40 20 #ff0000ff at [1.6 0 0 1.6 160 150]");
    EXPECT_EQ(lines[5], "push opacity 0.25");
    EXPECT_EQ(lines[6],
              "push filter [0.162029 0.273145 -0.0351737 0 38.1 0.0973647 0.253909 0.0487268 0 "
              "38.1 0.161797 0.174071 0.0641317 0 38.1 0 0 0 1 0] offset 0 0 0");
    EXPECT_EQ(lines[7], "box 0 0 4 4 #0000ffff at [3.2 0 0 1.6 176 150]");
    EXPECT_EQ(lines[8], "pop filter");
    EXPECT_EQ(lines[9], "pop opacity");
    EXPECT_EQ(lines[11], "pop filter");
}

TEST(DrawTree, ContentOfAClipLeavesOutItsOwnPlacement) {
    TreeWorld w;
    w.panel->setRotation(30);
    w.panel->setAlpha(0.5);
    w.panel->setVisible(false);
    // The panel's rotation, alpha and hidden flag are all set so that using any of them would
    // change the text. The dot's placement still counts, now measured from the panel's own origin.
    drawClipContent(*w.panel, w.rec);
    EXPECT_EQ(w.rec.text(),
              "box 0 0 40 20 #ff0000ff at [1 0 0 1 0 0]\n"
              "push transform [2 0 0 1 10 0]\n"
              "box 0 0 4 4 #0000ffff at [2 0 0 1 10 0]\n"
              "pop transform\n");
}

TEST(DrawTree, ArtTextAndPicturesGoToTheRendererWithTheContextArt) {
    ArtWorld w;
    RecordingRenderer rec;
    ClipPtr button = w.artClip("scene.svg#button", "button");
    auto label = std::make_shared<Graphic>();
    label->kind = GraphicKind::Text;
    label->text = "Play";
    label->box = {0, 0, 200, 40};
    label->style.align = "center";
    ClipPtr text = w.stage.createContainer("label", label);
    auto banner = std::make_shared<Graphic>();
    banner->kind = GraphicKind::Picture;
    banner->picture = std::make_shared<Bitmap>(32, 5);
    banner->box = {0, 0, 320, 50};
    ClipPtr picture = w.stage.createContainer("banner", banner);
    w.game->addChild(button);
    w.game->addChild(text);
    w.game->addChild(picture);
    // None of these clips is moved, and an identity placement pushes nothing, so the text has no
    // transform lines. The children come out in the order they were added, and the game root,
    // being empty, adds no line.
    drawTree(*w.game, rec);
    EXPECT_EQ(rec.text(),
              "art scene.svg#button box 110 10 80 80 at [1 0 0 1 0 0]\n"
              "text \"Play\" Comic Neue 24 #3d2c4eff center box 0 0 200 40 at [1 0 0 1 0 0]\n"
              "picture 32x5 box 0 0 320 50 at [1 0 0 1 0 0]\n");
}

}  // namespace
}  // namespace engine::test
