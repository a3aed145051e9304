#pragma once
// The activities game's clips that lie under the launcher's close button today, by screen (see
// tests/support/close_button.h). Move the art clear and take the entry off: the table may only
// shrink.
#include <vector>

#include "tests/support/close_button.h"

namespace activities::test {

inline const std::vector<tt::test::KnownCloseOffender> kKnownUnderClose = {
    {"activities_4_level1", "Lev1Bg.w1"},              // (59, 390.2, 88 x 88) at 800x480
    {"activities_6_level3", "menuBtn"},                // (23, 408, 74 x 80) at 1280x720 800x480
    {"activities_6_level3_result", "menuBtn"},         // (23, 408, 74 x 80) at 1280x720 800x480
    {"activities_level1_start", "Lev1Bg.w1"},          // (59, 390.2, 88 x 88) at 800x480
    {"activities_level2_10_panel_patterns", "icon5"},  // (24, 378, 64 x 68) at 1280x720 800x480
    {"activities_level2_11_carrying_a_decoration",
     "icon5"},                                            // (24, 378, 64 x 68) at 1280x720 800x480
    {"activities_level2_12_decorated", "icon5"},          // (24, 378, 64 x 68) at 1280x720 800x480
    {"activities_level2_9_cut_out", "icon5"},             // (24, 378, 64 x 68) at 1280x720 800x480
    {"activities_level3_cake_carried", "menuBtn"},        // (23, 408, 74 x 80) at 1280x720 800x480
    {"activities_level3_doll_carried", "menuBtn"},        // (23, 408, 74 x 80) at 1280x720 800x480
    {"activities_level3_ingredient_carried", "menuBtn"},  // (23, 408, 74 x 80) at 1280x720 800x480
    {"activities_level3_pouring", "menuBtn"},             // (23, 408, 74 x 80) at 1280x720 800x480
    {"activities_level3_result", "menuBtn"},              // (23, 408, 74 x 80) at 1280x720 800x480
    {"activities_level3_start", "menuBtn"},               // (23, 408, 74 x 80) at 1280x720 800x480
    {"activities_level3_stirring", "menuBtn"},            // (23, 408, 74 x 80) at 1280x720 800x480
    {"activities_level3_stirring_tool", "menuBtn"},       // (23, 408, 74 x 80) at 1280x720 800x480
    {"activities_level3_table_laid", "menuBtn"},          // (23, 408, 74 x 80) at 1280x720 800x480
};

}  // namespace activities::test
