#pragma once
// The chores game's clips that lie under the launcher's close button today, by screen (see
// tests/support/close_button.h). Move the art clear and take the entry off: the table may only
// shrink.
#include <vector>

#include "tests/support/close_button.h"

namespace chores::test {

inline const std::vector<tt::test::KnownCloseOffender> kKnownUnderClose = {
    {"chores_3_selectpage", "level1Mc"},              // (44, 142, 232 x 280) at 1280x720 800x480
    {"chores_3_selectpage_after_page1", "level1Mc"},  // (44, 142, 232 x 280) at 1280x720 800x480
    {"chores_3_selectpage_after_page2", "level1Mc"},  // (44, 142, 232 x 280) at 1280x720 800x480
    {"chores_kitchen_5_tub", "kitchenMc.tubMc1"},     // (25.25, 290.25, 207.5 x 121.5) at 800x480
    {"chores_kitchen_6_dirty_dish",
     "kitchenMc.tubMc1"},  // (25.25, 290.25, 207.5 x 121.5) at 800x480
};

}  // namespace chores::test
