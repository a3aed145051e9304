/*
 * Tests the parsing of sizes and the conversion from SVG to PNG with real files. The fixture gives
 * each conversion test its own temporary folder, where SVG text is written, converted and loaded
 * back through cairo to compare single pixels. The number of entries in that folder shows whether
 * a temporary file was left behind. Accepted and refused inputs are listed in tables, one row per
 * case.
 */
#include "tools/svg2png/svg_raster.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <memory>

namespace tools {
namespace {

namespace fs = std::filesystem;

// A 10 x 20 document: red on the left half, blue on the right half.
constexpr const char* kHalves =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="20">)"
    R"(<rect width="5" height="20" fill="#ff0000"/><rect x="5" width="5" height="20" fill="#0000ff"/>)"
    R"(</svg>)";

struct SurfaceDestroy {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDestroy>;

class SvgRasterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "svg_raster_test.XXXXXX").string();
        // mkdtemp fills in the X characters within pattern itself, so dir_ can be set only after
        // the call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path write(const std::string& name, const std::string& text) {
        const fs::path path = dir_ / name;
        // The unnamed stream is closed at the end of this statement, so the text is in the file
        // before the converter opens it.
        std::ofstream(path) << text;
        return path;
    }

    // An unreadable PNG gives a surface in an error state, not null; cairo_surface_status tells
    // them apart.
    static SurfacePtr load(const fs::path& png) {
        return SurfacePtr(cairo_image_surface_create_from_png(png.c_str()));
    }

    // The pixel at (x, y) as 0xAARRGGBB (premultiplied, as cairo keeps it).
    static std::uint32_t pixel(cairo_surface_t* surface, int x, int y) {
        // The stride is in bytes and may exceed 4 x width, so the row is found on the byte pointer
        // before the cast to 32-bit pixels.
        const unsigned char* row =
            cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
        return reinterpret_cast<const std::uint32_t*>(row)[x];
    }

    // Counts the direct entries of the folder, without going into subfolders.
    std::size_t fileCount() const {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
    }

    fs::path dir_;
};

TEST(ParsePixelSize, AcceptsOnlyWholeNumbersInRange) {
    struct Case {
        const char* text;
        std::optional<int> expected;
    };
    // 16384 is the largest size accepted and 16385 the first one refused. The last row does not
    // fit an int, so it fails in the conversion and not in the range check.
    const Case cases[] = {
        {"1", 1},
        {"512", 512},
        {"16384", 16384},
        {"0", std::nullopt},
        {"-3", std::nullopt},
        {"16385", std::nullopt},
        {"", std::nullopt},
        {"12px", std::nullopt},
        {" 12", std::nullopt},
        {"1.5", std::nullopt},
        {"abc", std::nullopt},
        {"99999999999", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parsePixelSize(c.text), c.expected) << "'" << c.text << "'";
    }
}

TEST_F(SvgRasterTest, StretchesToTheExactSizeOnBothAxes) {
    const fs::path in = write("halves.svg", kHalves);
    const fs::path out = dir_ / "halves.png";
    // The scales are 40 / 10 = 4 across and 30 / 20 = 1.5 down, so the red half, 5 units wide,
    // ends at 5 x 4 = 20. With its proportions kept the drawing would be only 15 pixels wide.
    ASSERT_EQ(rasteriseSvgToPng(in, out, 40, 30), std::nullopt);

    SurfacePtr png = load(out);
    // Stops the test here on a bad file, since a surface in an error state has no pixel data to
    // read.
    ASSERT_EQ(cairo_surface_status(png.get()), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(png.get()), 40);
    EXPECT_EQ(cairo_image_surface_get_height(png.get()), 30);
    // Stretched, not fitted: the halves meet at x 20 and both reach the top and bottom rows.
    EXPECT_EQ(pixel(png.get(), 0, 0), 0xffff0000u);
    // Columns 19 and 20 lie on either side of the edge. It falls exactly between two pixels, so no
    // blended colour appears and the values can be compared exactly.
    EXPECT_EQ(pixel(png.get(), 19, 29), 0xffff0000u);
    EXPECT_EQ(pixel(png.get(), 20, 0), 0xff0000ffu);
    EXPECT_EQ(pixel(png.get(), 39, 29), 0xff0000ffu);
    EXPECT_EQ(fileCount(), 2u);  // the source and the picture, no temporary left behind
}

TEST_F(SvgRasterTest, UsesTheViewBoxWhenTheDocumentHasNoSize) {
    const fs::path in =
        write("box.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4 4">)"
                         R"(<rect width="2" height="4" fill="#00ff00"/></svg>)");
    const fs::path out = dir_ / "box.png";
    // The 4 x 4 viewBox serves as the size: scales 2 and 0.5 put the green edge at 2 x 2 = 4,
    // between the two pixels checked below.
    ASSERT_EQ(rasteriseSvgToPng(in, out, 8, 2), std::nullopt);
    SurfacePtr png = load(out);
    EXPECT_EQ(cairo_image_surface_get_width(png.get()), 8);
    EXPECT_EQ(pixel(png.get(), 3, 1), 0xff00ff00u);
    EXPECT_EQ(pixel(png.get(), 4, 1), 0x00000000u);  // the right half stays transparent
}

TEST_F(SvgRasterTest, FaultsNameTheFileAndLeaveTheOutputAsItWas) {
    struct Case {
        const char* name;
        const char* source;  // nullptr: no source file at all
        const char* outputFolder;
        int width;
        int height;
        const char* namedFile;  // the file the message must name
    };
    // A fault in the source must name the source; a bad size or a folder that cannot be written to
    // must name the output. In the last row the SVG itself is good, and the failure comes when the
    // temporary file is made.
    const Case cases[] = {
        {"missing.svg", nullptr, "", 10, 10, "missing.svg"},
        {"broken.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect", "", 10, 10, "broken.svg"},
        {"notsvg.svg", "hello, this is text", "", 10, 10, "notsvg.svg"},
        {"sizeless.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>", "", 10, 10, "sizeless.svg"},
        {"zero.svg", kHalves, "", 0, 10, "out.png"},
        {"huge.svg", kHalves, "", 10, kMaxPixelSize + 1, "out.png"},
        {"nowhere.svg", kHalves, "no/such/folder/", 10, 10, "out.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path in = c.source ? write(c.name, c.source) : dir_ / c.name;
        const fs::path out = dir_ / (std::string(c.outputFolder) + "out.png");
        // Gives the output earlier content to preserve. The row with a missing folder has no place
        // for such a file.
        if (std::string(c.outputFolder).empty()) std::ofstream(out) << "old";
        // Taken after the source and the old output are written, so only something left by the
        // conversion can change the count. Files from earlier rows stay in the folder and are
        // counted too.
        const std::size_t before = fileCount();

        const std::optional<std::string> error = rasteriseSvgToPng(in, out, c.width, c.height);
        // Ends the test when there is no message, because the checks below dereference it.
        ASSERT_TRUE(error.has_value());
        EXPECT_NE(error->find(c.namedFile), std::string::npos) << *error;
        EXPECT_EQ(error->find('\n'), std::string::npos) << *error;
        EXPECT_EQ(fileCount(), before);
        if (std::string(c.outputFolder).empty()) {
            std::ifstream kept(out);
            std::string content;
            kept >> content;
            EXPECT_EQ(content, "old");
        }
    }
}

}  // namespace
}  // namespace tools
