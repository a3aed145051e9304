// The real window under SDL's offscreen driver: what is presented is in the window's pixels,
// from the first frame on (the window's pixels are first touched beside the first drawing).
#include "engine/platform/sdl_window.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>

namespace engine {
namespace {

// The colour at (x, y) of the window's own pixels, as 0xRRGGBB.
uint32_t shownAt(int x, int y) {
    SDL_Window* window = SDL_GetWindowFromID(1);
    if (!window) return 0;
    SDL_Surface* pixels = SDL_GetWindowSurface(window);
    if (!pixels) return 0;
    const auto* row = static_cast<const unsigned char*>(pixels->pixels) + y * pixels->pitch;
    uint32_t value = 0;
    std::memcpy(&value, row + x * pixels->format->BytesPerPixel, sizeof value);
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(value, pixels->format, &r, &g, &b);
    return uint32_t(r) << 16 | uint32_t(g) << 8 | b;
}

TEST(SdlWindow, TheFirstFrameAndLaterChangesAreInTheWindowsPixels) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SdlWindowOptions options;
    options.size = WindowSize{320, 200};
    std::string error;
    auto window = SdlWindow::open(options, error);
    ASSERT_TRUE(window) << error;
    ASSERT_EQ(window->width(), 320);
    ASSERT_EQ(window->height(), 200);

    Bitmap frame(320, 200, 0xff336699u);
    window->present(frame);
    EXPECT_EQ(shownAt(0, 0), 0x336699u);
    EXPECT_EQ(shownAt(319, 199), 0x336699u);

    for (int y = 10; y < 20; ++y) {
        for (int x = 30; x < 40; ++x) frame.at(x, y) = 0xffcc2211u;
    }
    frame.at(0, 0) = 0xff000000u;  // changed outside the rectangle sent: not shown
    window->presentChanges(frame, {PixelRect{30, 10, 10, 10}});
    EXPECT_EQ(shownAt(30, 10), 0xcc2211u);
    EXPECT_EQ(shownAt(39, 19), 0xcc2211u);
    EXPECT_EQ(shownAt(40, 19), 0x336699u);
    EXPECT_EQ(shownAt(0, 0), 0x336699u);
}

}  // namespace
}  // namespace engine
