#pragma once
// The launcher's window: by default the largest that fits the display with the 800 x 480 play
// area undistorted below the 70-pixel band (W / 800 = (H - 70) / 480), 1280 x 838 where that fits.
#include "engine/platform/window.h"

namespace shell {

inline constexpr engine::WindowSize kPreferredWindowSize{1280, 838};
engine::WindowSize defaultWindowSize(int displayW, int displayH);

}  // namespace shell
