#pragma once
// The hotel game's clips that lie under the launcher's close button today, by screen (see
// tests/support/close_button.h). Move the art clear and take the entry off: the table may only
// shrink.
#include <vector>

#include "tests/support/close_button.h"

namespace hotel::test {

inline const std::vector<tt::test::KnownCloseOffender> kKnownUnderClose = {
    {"hotel_page2_16_all_done", "arrowMc1.hittt11"},  // (30, 160, 460 x 300) at 1280x720 800x480
    {"hotel_page2_2_map", "arrowMc1.hittt11"},        // (30, 160, 460 x 300) at 1280x720 800x480
    {"hotel_page2_9_map_room1_done",
     "arrowMc1.hittt11"},  // (30, 160, 460 x 300) at 1280x720 800x480
};

}  // namespace hotel::test
