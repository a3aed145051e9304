// The menu lays its pictures out for fixed sizes, and sizes the shell's clips from their own
// width and height with the origin at the top-left corner; these tests hold the art to that.
#include <cairo.h>
#include <gtest/gtest.h>
#include <librsvg/rsvg.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

// Gives the surface back on each way out of a test, the early return of a failed ASSERT included.
struct SurfaceDestroy {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
// An RsvgHandle is a GObject, so it is released by dropping a reference. unique_ptr skips its
// deleter for null, so a failed load never reaches g_object_unref.
struct HandleUnref {
    void operator()(RsvgHandle* handle) const { g_object_unref(handle); }
};

// Alpha of the pixel at (x, y) of an ARGB32 picture.
unsigned alphaAt(cairo_surface_t* surface, int x, int y) {
    // Rows lie stride bytes apart, which may be more than four times the width, so the row is
    // found in bytes before the cast to 32-bit pixels. Neither x nor y is checked here; callers
    // must keep them inside the picture.
    const unsigned char* row =
        cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    // ARGB32 keeps a pixel as one native-endian 32-bit number with alpha in the top byte, so
    // 0xFF102030 >> 24 gives 255 on any byte order.
    return reinterpret_cast<const std::uint32_t*>(row)[x] >> 24;
}

TEST(MenuPictures, HaveTheSizesTheMenuLayoutAssumes) {
    const fs::path app = APP_DIR;
    struct Picture {
        const char* path;
        int width;
        int height;
        bool roundedCard;  // an icon: transparent outside its rounded corners
    };
    const Picture pictures[] = {
        {"image_background/background1.png", 1601, 1201, false},
        {"image_main/111.png", 512, 512, true},
        {"image_main/112.png", 512, 512, true},
        {"image_main/113.png", 512, 512, true},
        {"image_main/114.png", 512, 512, true},
    };
    for (const Picture& picture : pictures) {
        SCOPED_TRACE(picture.path);
        const fs::path file = app / picture.path;
        std::unique_ptr<cairo_surface_t, SurfaceDestroy> png(
            cairo_image_surface_create_from_png(file.c_str()));
        // Cairo hands back a surface object even when the read fails, so the status has to be
        // asked, not the pointer. ASSERT ends the whole test here, because a failed surface has no
        // pixels to sample below.
        ASSERT_EQ(cairo_surface_status(png.get()), CAIRO_STATUS_SUCCESS) << file;
        EXPECT_EQ(cairo_image_surface_get_width(png.get()), picture.width);
        EXPECT_EQ(cairo_image_surface_get_height(png.get()), picture.height);
        const int w = picture.width;
        const int h = picture.height;
        if (picture.roundedCard) {
            EXPECT_EQ(alphaAt(png.get(), 0, 0), 0u);
            EXPECT_EQ(alphaAt(png.get(), w - 1, 0), 0u);
            EXPECT_EQ(alphaAt(png.get(), w / 2, h / 2), 255u);
        } else {
            // The background covers the whole screen below the banner band.
            for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}}) {
                // For the 1601 x 1201 background these are (0, 0), (1600, 0), (0, 1200) and (1600,
                // 1200).
                EXPECT_EQ(alphaAt(png.get(), x, y), 255u) << x << "," << y;
            }
        }
    }
}

TEST(ShellClipArt, HasASizeAndItsOriginAtTheTopLeft) {
    const fs::path shell = SHELL_ART_DIR;
    for (const char* name : {"Q.svg", "S2.svg", "N.svg", "ad.svg"}) {
        SCOPED_TRACE(name);
        // GLib requires the error pointer to be null before the call.
        GError* error = nullptr;
        std::unique_ptr<RsvgHandle, HandleUnref> handle(
            rsvg_handle_new_from_file((shell / name).c_str(), &error));
        ASSERT_NE(handle, nullptr) << (error ? error->message : "");
        double width = 0;
        double height = 0;
        ASSERT_TRUE(rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &width, &height));
        EXPECT_GT(width, 0);
        EXPECT_GT(height, 0);
        gboolean hasWidth = FALSE;
        gboolean hasHeight = FALSE;
        gboolean hasViewBox = FALSE;
        RsvgLength w{};
        RsvgLength h{};
        RsvgRectangle viewBox{};
        rsvg_handle_get_intrinsic_dimensions(handle.get(), &hasWidth, &w, &hasHeight, &h,
                                             &hasViewBox, &viewBox);
        // The viewBox values below mean something only when this flag is set, so the test stops
        // without it.
        ASSERT_TRUE(hasViewBox);
        EXPECT_EQ(viewBox.x, 0.0);
        EXPECT_EQ(viewBox.y, 0.0);
        // With the viewBox as large as the pixel size, one drawing unit is one pixel.
        EXPECT_DOUBLE_EQ(viewBox.width, width);
        EXPECT_DOUBLE_EQ(viewBox.height, height);
    }
}

}  // namespace
