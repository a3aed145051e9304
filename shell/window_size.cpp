/*
 * Chooses the window size: the preferred one if the display holds it in both directions, else a
 * scaled play area plus the unscaled band.
 */
#include "shell/window_size.h"

#include <algorithm>
#include <cmath>

namespace shell {

engine::WindowSize defaultWindowSize(int displayW, int displayH) {
    if (displayW >= kPreferredWindowSize.width && displayH >= kPreferredWindowSize.height) {
        return kPreferredWindowSize;
    }
    constexpr double kAreaW = 800, kAreaH = 480, kBand = 70;
    // The tighter direction decides: 800 x 600 gives min(1, 1.104) = 1, so 800 x 550. The lower
    // limit of 0.1 keeps the result at 80 x 118 or more, even on a display lower than the band.
    const double s = std::max(0.1, std::min(displayW / kAreaW, (displayH - kBand) / kAreaH));
    return {static_cast<int>(std::floor(kAreaW * s)),
            static_cast<int>(std::floor(kAreaH * s + kBand))};
}

}  // namespace shell
