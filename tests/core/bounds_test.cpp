// Bounds through transforms and the overlap test.
#include <gtest/gtest.h>

#include "tests/core/world.h"

namespace engine::test {
namespace {

// Checks clip bounds through nested transforms and the rule by which two clips overlap.
// BoundsWorld puts two 10 by 10 squares in an area scaled 1.6 by 650/480 and moved down 70, so
// stage and area coordinates differ and mixing them up shows in the numbers. Each test builds its
// own world, moves the squares and reads the result.
struct BoundsWorld : World {
    ClipPtr scaled;  // stands for the play area, scaled differently in x and y
    ClipPtr a;
    ClipPtr b;
    BoundsWorld() {
        SymbolBuilder sq("square");
        sq.place(sq.layer(), 1, box({0, 0, 10, 10}));
        add(sq);
        SymbolBuilder empty("empty");
        add(empty);
        scaled = stage.createContainer("area");
        scaled->setScaleX(1.6);
        scaled->setScaleY(650.0 / 480.0);
        scaled->setY(70);
        stage.root()->addChild(scaled);
        a = stage.instantiate(context, "square", "a");
        b = stage.instantiate(context, "square", "b");
        scaled->addChild(a);
        scaled->addChild(b);
    }
};

TEST(Bounds, FollowEveryAncestorTransform) {
    BoundsWorld w;
    w.a->setX(100);
    w.a->setY(50);
    w.a->setScaleX(2);
    auto r = w.a->globalBounds();
    ASSERT_TRUE(r);
    // 100 * 1.6 = 160 across; the width below is 10 * 2 * 1.6 = 32.
    EXPECT_DOUBLE_EQ(r->x, 160);
    EXPECT_DOUBLE_EQ(r->y, 70 + 50 * 650.0 / 480.0);
    EXPECT_DOUBLE_EQ(r->w, 32);
    auto inArea = w.a->boundsIn(w.scaled.get());
    ASSERT_TRUE(inArea);
    EXPECT_DOUBLE_EQ(inArea->x, 100);
    EXPECT_DOUBLE_EQ(inArea->w, 20);
    EXPECT_DOUBLE_EQ(w.a->width(), 20);
    // Setting a width works through the scale: 40 over the unscaled 10 gives 4.
    w.a->setWidth(40);
    EXPECT_DOUBLE_EQ(w.a->scaleX(), 4);
    w.a->setRotation(90);
    auto rot = w.a->boundsIn(w.scaled.get());
    // Turned about its origin at x 100, the 40 by 10 box reaches 10 to the left, so it spans 90 to
    // 100.
    EXPECT_NEAR(rot->x, 90, 1e-9);
    EXPECT_NEAR(rot->w, 10, 1e-9);
    EXPECT_NEAR(rot->h, 40, 1e-9);
}

struct OverlapCase {
    const char* what;
    double bx, by;
    bool hideB;
    double alphaB;
    bool overlap;
};

class Overlap : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(Overlap, BoxesInPlayAreaCoordinates) {
    const OverlapCase& c = GetParam();
    BoundsWorld w;
    w.b->setX(c.bx);
    w.b->setY(c.by);
    w.b->setVisible(!c.hideB);
    w.b->setAlpha(c.alphaB);
    EXPECT_EQ(overlaps(w.a, w.b), c.overlap) << c.what;
    EXPECT_EQ(overlaps(w.b, w.a), c.overlap) << c.what;
}

// Square a spans 0 to 10, so b placed at 10 shares only an edge, which has no area and does not
// count.
INSTANTIATE_TEST_SUITE_P(
    Rule, Overlap,
    ::testing::Values(OverlapCase{"overlapping", 5, 5, false, 1, true},
                      OverlapCase{"touching edges only", 10, 0, false, 1, false},
                      OverlapCase{"touching corners only", 10, 10, false, 1, false},
                      OverlapCase{"apart", 30, 0, false, 1, false},
                      OverlapCase{"hidden still overlaps", 5, 5, true, 1, true},
                      OverlapCase{"alpha 0 still overlaps", 5, 5, false, 0, true}));

TEST(Bounds, HiddenChildrenCountAndEmptyClipsHaveNone) {
    BoundsWorld w;
    ClipPtr group = w.stage.createContainer("group");
    w.scaled->addChild(group);
    EXPECT_FALSE(group->globalBounds()) << "no content, no bounds";
    ClipPtr e = w.stage.instantiate(w.context, "empty");
    w.scaled->addChild(e);
    EXPECT_FALSE(overlaps(e, w.a));
    ClipPtr kid = w.stage.instantiate(w.context, "square");
    kid->setX(50);
    kid->setVisible(false);
    group->addChild(kid);
    // The group sits unmoved in the area, so its hidden child's x of 50 comes through unchanged.
    auto r = group->boundsIn(w.scaled.get());
    ASSERT_TRUE(r);
    EXPECT_DOUBLE_EQ(r->x, 50);
}

}  // namespace
}  // namespace engine::test
