// Snapshots of clips and of the stage, and PNG files.
#include "engine/render/snapshot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/render/cairo_util.h"
#include "tests/render/render_world.h"

namespace engine::test {
namespace {

namespace fs = std::filesystem;

// A picture clip: a red panel and a child holding the round button.
struct PictureWorld : ArtWorld {
    // The art store belongs to the ArtWorld base and so exists before these members are built.
    ClipPtr picture = stage.createContainer("picture", artGraphic(*art, "scene.svg#panel"));
    ClipPtr button = artClip("scene.svg#button", "button");
    PictureWorld() {
        // Moves the button's box from x 110..190 to 70..150 and its centre to (110, 50), the point
        // the tests sample for green.
        button->setX(-40);
        picture->addChild(button);
        game->addChild(picture);
    }
};

TEST(Snapshot, IgnoresTheClipsOwnPlacement) {
    // The same picture is built twice, once moved, scaled and turned and once left alone. Equal
    // pixels show that a snapshot uses none of the clip's own placement.
    PictureWorld placed;
    placed.picture->setX(100);
    placed.picture->setY(50);
    placed.picture->setScaleX(0.5);
    placed.picture->setScaleY(0.5);
    placed.picture->setRotation(30);
    PictureWorld unplaced;
    const Bitmap a = snapshot(*placed.picture, 200, 100);
    const Bitmap b = snapshot(*unplaced.picture, 200, 100);
    ASSERT_EQ(a.width, 200);
    ASSERT_EQ(a.height, 100);
    EXPECT_EQ(a.pixels, b.pixels);
    EXPECT_TRUE(near(pixel(a, 30, 30), kRed, 0));
    EXPECT_TRUE(near(pixel(a, 110, 50), kGreen, 0));  // the child keeps its own move of -40
    EXPECT_EQ(a.at(5, 5), 0xffffffffu);               // white where there is no art
    EXPECT_EQ(a.at(190, 95), 0xffffffffu);
}

TEST(Snapshot, ScaleScalesTheWholePicture) {
    PictureWorld w;
    // At scale 0.5 the panel covers x 5..30 and y 10..25, and the button's centre moves from (110,
    // 50) to (55, 25).
    const Bitmap half = snapshot(*w.picture, 100, 50, 0.5);
    EXPECT_TRUE(near(pixel(half, 15, 15), kRed, 0));
    EXPECT_TRUE(near(pixel(half, 55, 25), kGreen, 0));
    EXPECT_EQ(half.at(2, 2), 0xffffffffu);
}

TEST(Snapshot, AreaIsMappedOntoThePage) {
    PictureWorld w;
    // The panel (10, 20, 50, 30) onto 100 x 60: twice as large.
    const Bitmap page = snapshotArea(*w.picture, {10, 20, 50, 30}, 100, 60);
    ASSERT_EQ(page.width, 100);
    // Points one pixel inside two opposite corners, and the middle. If the area's origin or its
    // factor of 2 were wrong, a corner would turn white.
    for (auto [x, y] : {std::pair{1, 1}, {50, 30}, {98, 58}}) {
        EXPECT_TRUE(near(pixel(page, x, y), kRed, 0)) << x << "," << y;
    }
}

TEST(Snapshot, UnusableSizesGiveAnEmptyPicture) {
    PictureWorld w;
    // An empty bitmap is the only sign of failure. Besides zero and negative sizes, this covers a
    // side of 40000, more than a cairo image can have, a scale of 0 and an area without width.
    EXPECT_TRUE(snapshot(*w.picture, 0, 10).empty());
    EXPECT_TRUE(snapshot(*w.picture, 10, -1).empty());
    EXPECT_TRUE(snapshot(*w.picture, 40000, 10).empty());
    EXPECT_TRUE(snapshot(*w.picture, 10, 10, 0).empty());
    EXPECT_TRUE(snapshotArea(*w.picture, {0, 0, 0, 10}, 10, 10).empty());
}

TEST(Snapshot, StageIsDrawnWithEveryTransform) {
    PictureWorld w;
    w.picture->setX(100);
    // Unlike snapshot(), this keeps the picture's own move: the panel goes from x 10..60 to
    // 110..160, so its old place is white.
    const Bitmap b = renderStageToBitmap(w.stage, 300, 100);
    EXPECT_TRUE(near(pixel(b, 130, 30), kRed, 0));
    EXPECT_TRUE(near(pixel(b, 30, 30), kWhite, 0));
}

class PngFile : public ::testing::Test {
  protected:
    // The test's name is part of the path, so the tests of this fixture don't share a folder. It
    // can be read here because the fixture is built while its test is the current one.
    fs::path dir =
        fs::temp_directory_path() /
        ("render-png-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override {
        // Clears what an interrupted run may have left, which would upset the counts of filesIn().
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Counts the direct entries, folders included. The empty braces make the end iterator.
    size_t filesIn() const {
        return static_cast<size_t>(std::distance(fs::directory_iterator(dir), {}));
    }
};

TEST_F(PngFile, IsWrittenWholeAndReadsBack) {
    PictureWorld w;
    const Bitmap b = snapshot(*w.picture, 200, 100);
    const fs::path out = dir / "picture.png";
    EXPECT_FALSE(writePng(b, out));
    ASSERT_TRUE(fs::exists(out));
    EXPECT_EQ(filesIn(), 1u);  // no temporary file left
    std::ifstream in(out, std::ios::binary);
    char signature[8] = {};
    in.read(signature, 8);
    // The PNG signature has a non-text byte before these three letters, hence the + 1.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    SurfacePtr back(cairo_image_surface_create_from_png(out.c_str()));
    ASSERT_EQ(cairo_surface_status(back.get()), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(back.get()), 200);
    EXPECT_EQ(cairo_image_surface_get_height(back.get()), 100);
    // The mask picks out one permission bit: users other than the owner must be able to read the
    // finished file, whatever the other bits are.
    EXPECT_EQ(fs::status(out).permissions() & fs::perms::others_read, fs::perms::others_read);
}

TEST_F(PngFile, FailuresNameTheFileAndLeaveWhatWasThere) {
    const fs::path out = dir / "keep.png";
    { std::ofstream(out) << "old"; }
    struct Case {
        const char* what;
        Bitmap bitmap;
        fs::path path;
    };
    // The first case aims at the file that already exists, so a writer that opened it before
    // looking at the bitmap would destroy "old". The other two have a usable bitmap but a path
    // that can't be written.
    const Case cases[] = {
        {"empty picture", Bitmap{}, out},
        {"missing folder", Bitmap(4, 4), dir / "no" / "such" / "x.png"},
        {"a folder in the way", Bitmap(4, 4), dir},
    };
    for (const Case& c : cases) {
        auto error = writePng(c.bitmap, c.path);
        ASSERT_TRUE(error) << c.what;
        EXPECT_NE(error->find(c.path.filename().string()), std::string::npos) << *error;
    }
    std::ifstream in(out);
    std::string text;
    in >> text;
    EXPECT_EQ(text, "old");
    // Only keep.png may be left: no temporary file, and no folder made for the missing path.
    EXPECT_EQ(filesIn(), 1u);
}

}  // namespace
}  // namespace engine::test
