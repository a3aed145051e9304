// The librsvg art store: parsing, boxes in document units, hit masks, bad files.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/cairo_util.h"
#include "tests/render/render_world.h"

namespace engine::test {
namespace {

// Loads small SVG documents into an art store and checks what it reports for them: boxes, hit
// masks, refusals and drawing. References are a file name, or a file name and an element id joined
// by "#". Boxes and hit points are in the document's own units, so the tests can compare them with
// the numbers in the SVG text. Most tests start from a new store made by testArt(); those on large
// and rotated art add their own document.
void expectRect(const std::optional<Rect>& got, Rect want, double tolerance = 0.01) {
    ASSERT_TRUE(got);
    EXPECT_NEAR(got->x, want.x, tolerance);
    EXPECT_NEAR(got->y, want.y, tolerance);
    EXPECT_NEAR(got->w, want.w, tolerance);
    EXPECT_NEAR(got->h, want.h, tolerance);
}

TEST(SvgArtStore, BoxesAreInDocumentUnits) {
    auto art = testArt();
    EXPECT_TRUE(art->hasFile("scene.svg"));
    EXPECT_FALSE(art->hasFile("other.svg"));
    expectRect(art->box("scene.svg"), {0, 0, 200, 100});
    expectRect(art->box("scene.svg#panel"), {10, 20, 50, 30});
    // The button keeps the place its group's transform gives it.
    expectRect(art->box("scene.svg#button"), {110, 10, 80, 80});
    // A viewBox that does not start at 0: the document's own coordinates still hold.
    expectRect(art->box("centred.svg"), {-50, -50, 100, 100});
    // The square keeps its negative coordinates; they are not shifted to make the viewBox start at
    // 0.
    expectRect(art->box("centred.svg#square"), {-10, -10, 20, 20});
}

TEST(SvgArtStore, MissingReferencesGiveNothing) {
    auto art = testArt();
    // The references fail in different ways: an unknown file, an unknown id, an id left empty
    // after the "#", and no file name at all. An empty id does not fall back to the whole file.
    for (const char* ref :
         {"nothing.svg", "nothing.svg#panel", "scene.svg#nothing", "scene.svg#", "#panel", ""}) {
        EXPECT_FALSE(art->box(ref)) << ref;
        EXPECT_EQ(art->mask(ref), nullptr) << ref;
    }
}

struct BadFile {
    const char* what;
    std::string name;
    std::string text;
    const char* saying;  // part of the message
};

TEST(SvgArtStore, BadFilesAreRefusedWithTheirNameAndChangeNothing) {
    // Where the reason matters, the expected text is a word of it, otherwise the file's name. A
    // "#" can't be in a name, since references use it to split off the id.
    const BadFile cases[] = {
        {"empty", "empty.svg", "", "empty.svg"},
        {"not xml", "junk.svg", "this is not a picture", "junk.svg"},
        {"cut short", "cut.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10",
         "cut.svg"},
        {"no size", "nosize.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>", "neither"},
        {"flat viewBox", "flat.svg",
         "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 0 10\"/>", "viewBox"},
        {"twice", "scene.svg", std::string(kSceneSvg), "twice"},
        {"hash in name", "a#b.svg", std::string(kSceneSvg), "a#b.svg"},
    };
    for (const BadFile& c : cases) {
        // A new store for each case, so that one refusal can't affect the next.
        auto art = testArt();
        auto error = art->addSvg(c.name, bytesOf(c.text));
        ASSERT_TRUE(error) << c.what;
        EXPECT_NE(error->find(c.saying), std::string::npos) << c.what << ": " << *error;
        // A refused file must leave the earlier art usable, also when the refused name is the one
        // already loaded.
        expectRect(art->box("scene.svg#panel"), {10, 20, 50, 30});
        // In the "twice" case the name is rightly present from the first load, so it can't be
        // expected to be missing.
        if (c.name != "scene.svg") {
            EXPECT_FALSE(art->hasFile(c.name)) << c.what;
        }
    }
}

TEST(SvgArtStore, MaskOfARoundButtonMissesItsCornersAndHitsItsMiddle) {
    auto art = testArt();
    auto g = artGraphic(*art, "scene.svg#button");
    // Stops here if there is no mask, as the size checks dereference it.
    ASSERT_TRUE(g->mask);
    EXPECT_EQ(g->mask->width, 80);  // one sample per unit
    EXPECT_EQ(g->mask->height, 80);
    EXPECT_TRUE(g->covers({150, 50}));   // the middle
    // Points are in document units, with the centre at (150, 50) and a radius of 40. This one is
    // 38 away and hits. (113, 13) is 37 away on both axes, about 52 in all, so it misses although
    // it lies inside the box.
    EXPECT_TRUE(g->covers({150, 88}));   // just inside the rim
    EXPECT_FALSE(g->covers({113, 13}));  // a corner of the box, outside the circle
    EXPECT_FALSE(g->covers({187, 87}));
    EXPECT_FALSE(g->covers({100, 50}));  // outside the box
}

TEST(SvgArtStore, PressesOnARoundButtonThroughTheScaledPlayArea) {
    ArtWorld w;
    ClipPtr area = w.stage.createContainer("area");
    area->setScaleX(1.6);
    area->setScaleY(1.354);
    area->setY(70);
    w.stage.root()->addChild(area);
    ClipPtr button = w.artClip("scene.svg#button", "button");
    button->setX(20);
    area->addChild(button);
    // Takes a point of the art to the stage: the button's move, then the area's scale and offset.
    // (150, 50) becomes (170 * 1.6, 70 + 50 * 1.354) = (272, 137.7). artCovers() has to undo these
    // steps, with a different scale on each axis.
    const auto onStage = [&](double x, double y) { return Point{(x + 20) * 1.6, 70 + y * 1.354}; };
    EXPECT_TRUE(button->artCovers(onStage(150, 50)));
    EXPECT_FALSE(button->artCovers(onStage(113, 13)));
    EXPECT_FALSE(button->artCovers(onStage(187, 87)));
}

TEST(SvgArtStore, LargeArtHasAMaskOfAtMost256PerSide) {
    // Each side is capped by itself, so that the shorter one keeps its detail.
    auto art = makeSvgArtStore();
    ASSERT_FALSE(art->addSvg("big.svg", bytesOf(R"svg(<svg xmlns="http://www.w3.org/2000/svg"
        viewBox="0 0 2000 1000"><rect id="r" x="0" y="0" width="2000" height="1000"/></svg>)svg")));
    auto mask = art->mask("big.svg#r");
    ASSERT_TRUE(mask);
    // The box is 2000 x 1000, so a sample stands for about 7.8 units across but 3.9 down. The mask
    // need not have the shape of the art.
    EXPECT_EQ(mask->width, 256);
    EXPECT_EQ(mask->height, 256);
    EXPECT_EQ(mask->alpha.size(), 256u * 256u);
    // The rectangle fills its box, so a zero anywhere, such as along an edge, would be a hole in
    // the hit area.
    EXPECT_TRUE(
        std::all_of(mask->alpha.begin(), mask->alpha.end(), [](uint8_t a) { return a > 0; }));
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

// Art with a group opacity, drawn rotated or mirrored, shows, and what is drawn after it still
// shows too.
TEST(SvgArtStore, RotatedAndMirroredArtDrawsAndLeavesTheContextWhole) {
    auto art = makeSvgArtStore();
    ASSERT_FALSE(art->addSvg("dot.svg", bytesOf(R"svg(<svg xmlns="http://www.w3.org/2000/svg"
        width="40" height="40" viewBox="-20 -20 40 40"><g opacity="0.8">
        <circle r="18" fill="#ff0000"/></g></svg>)svg")));
    struct Case {
        const char* what;
        double rotation, scaleX;
    };
    // The upright case is the plain one to compare with when a turned or mirrored one fails.
    for (Case c : {Case{"rotated", 61, 1}, Case{"mirrored", 0, -1}, Case{"upright", 0, 1}}) {
        SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 100, 100));
        CairoPtr cr(cairo_create(surface.get()));
        cairo_save(cr.get());
        // The document's origin is the dot's centre, so moving the origin to (30, 50) keeps the
        // dot there under every rotation and mirroring.
        cairo_translate(cr.get(), 30, 50);
        cairo_rotate(cr.get(), c.rotation * M_PI / 180);
        cairo_scale(cr.get(), c.scaleX, 1);
        EXPECT_TRUE(art->render(cr.get(), "dot.svg")) << c.what;
        // Brings back the untransformed coordinates for the blue square. Cairo ignores drawing on
        // a context that is in an error state, so the square shows up only if render() left the
        // context usable.
        cairo_restore(cr.get());
        cairo_set_source_rgb(cr.get(), 0, 0, 1);
        cairo_rectangle(cr.get(), 70, 40, 20, 20);
        cairo_fill(cr.get());
        // Cairo needs a flush before the pixel memory is read directly.
        cairo_surface_flush(surface.get());
        // Hides the pixel() helper of the shared header and returns the raw premultiplied value.
        // The stride is in bytes, so the row is found before the cast to 32-bit pixels.
        auto pixel = [&](int x, int y) {
            const auto* row = cairo_image_surface_get_data(surface.get()) +
                              y * cairo_image_surface_get_stride(surface.get());
            return reinterpret_cast<const uint32_t*>(row)[x];
        };
        // Full red at opacity 0.8 is stored as about 204, so 150 leaves some room and still tells
        // the dot from an empty surface.
        EXPECT_GT((pixel(30, 50) >> 16) & 0xff, 150u) << c.what << ": the dot is drawn";
        EXPECT_EQ(pixel(80, 50), 0xff0000ffu) << c.what << ": what follows is drawn";
    }
}

}  // namespace
}  // namespace engine::test
