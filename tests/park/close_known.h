#pragma once
// The park game's clips that lie under the launcher's close button today, by screen (see
// tests/support/close_button.h). Move the art clear and take the entry off: the table may only
// shrink.
#include <vector>

#include "tests/support/close_button.h"

namespace park::test {

inline const std::vector<tt::test::KnownCloseOffender> kKnownUnderClose = {
    {"park_3_selectpage", "iconMc1"},              // (60, 125, 324 x 340) at 800x480
    {"park_3_selectpage_level1_done", "iconMc1"},  // (60, 116, 334 x 349) at 800x480
    {"park_6_finalpage", "portalLogo"},  // (20.25, 382.25, 127.5 x 93.75) at 1280x720 800x480
    {"park_level2_23_chair_hint",
     "arrowMc.chairBtn"},  // (31.35, 366.35, 87.3 x 87.3) at 1280x720 800x480
    {"park_level2_28_decorations",
     "sidePanel.clip.decoMc4"},  // (49.3944, 422.5, 79 x 79) at 1280x720 800x480
    {"park_level2_29_deco_carried",
     "sidePanel.clip.decoMc4"},  // (49.3944, 422.5, 79 x 79) at 1280x720 800x480
    {"park_level2_31_final_page",
     "portalLogo"},  // (20.25, 382.25, 127.5 x 93.75) at 1280x720 800x480
};

}  // namespace park::test
