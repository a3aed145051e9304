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
    {"chores_4_page1_bedroom", "menuBut01"},          // (16, 402, 68 x 76) at 1280x720 800x480
    {"chores_4_page1_kit", "menuBut01"},              // (16, 402, 68 x 76) at 1280x720 800x480
    {"chores_5_page2_kitchen", "menuBut02"},          // (16, 402, 68 x 76) at 1280x720 800x480
    {"chores_6_page3_laundry", "menuBut002"},         // (16, 402, 68 x 76) at 1280x720 800x480
    {"chores_7_page4_ironing", "menuBut002"},         // (16, 402, 68 x 76) at 1280x720 800x480
    {"chores_bedroom_0_text", "menuBut01"},           // (16, 402, 68 x 76) at 1280x720 800x480
    {"chores_bedroom_10_decoration_carried",
     "menuBut01"},                                        // (16, 402, 68 x 76) at 1280x720 800x480
    {"chores_bedroom_10_decorations", "menuBut01"},       // (16, 402, 68 x 76) at 1280x720 800x480
    {"chores_bedroom_11_result", "menuBut01"},            // (16, 402, 68 x 76) at 1280x720 800x480
    {"chores_bedroom_1_tidying_zoomed", "menuBut01"},     // (16, 402, 68 x 76) at 1280x720 800x480
    {"chores_bedroom_2_rubbish", "menuBut01"},            // (16, 402, 68 x 76) at 1280x720 800x480
    {"chores_bedroom_3_garments", "menuBut01"},           // (16, 402, 68 x 76) at 1280x720 800x480
    {"chores_bedroom_4_vacuum_offered", "menuBut01"},     // (16, 402, 68 x 76) at 1280x720 800x480
    {"chores_bedroom_4_vacuuming", "menuBut01"},          // (16, 402, 68 x 76) at 1280x720 800x480
    {"chores_bedroom_5_tool1_offered", "menuBut01"},      // (16, 402, 68 x 76) at 1280x720 800x480
    {"chores_bedroom_6_tool1", "menuBut01"},              // (16, 402, 68 x 76) at 1280x720 800x480
    {"chores_bedroom_6_tool2", "menuBut01"},              // (16, 402, 68 x 76) at 1280x720 800x480
    {"chores_bedroom_6_tool3", "menuBut01"},              // (16, 402, 68 x 76) at 1280x720 800x480
    {"chores_bedroom_6_tool4", "menuBut01"},              // (16, 402, 68 x 76) at 1280x720 800x480
    {"chores_bedroom_7_cupboard_opening", "menuBut01"},   // (16, 402, 68 x 76) at 1280x720 800x480
    {"chores_bedroom_7_timer", "menuBut01"},              // (16, 402, 68 x 76) at 1280x720 800x480
    {"chores_bedroom_8_tool6", "menuBut01"},              // (16, 402, 68 x 76) at 1280x720 800x480
    {"chores_bedroom_9_tool9", "menuBut01"},              // (16, 402, 68 x 76) at 1280x720 800x480
    {"chores_ironing_1_entry", "menuBut002"},             // (16, 402, 68 x 76) at 1280x720 800x480
    {"chores_ironing_2_garment", "menuBut002"},           // (16, 402, 68 x 76) at 1280x720 800x480
    {"chores_ironing_3_ironing", "menuBut002"},           // (16, 402, 68 x 76) at 1280x720 800x480
    {"chores_ironing_4_ironed", "menuBut002"},            // (16, 402, 68 x 76) at 1280x720 800x480
    {"chores_ironing_5_shelves", "menuBut002"},           // (16, 402, 68 x 76) at 1280x720 800x480
    {"chores_ironing_6_result", "menuBut002"},            // (16, 402, 68 x 76) at 1280x720 800x480
    {"chores_kitchen_10_step_menu_sink", "menuBut02"},    // (16, 402, 68 x 76) at 1280x720 800x480
    {"chores_kitchen_11_brush", "menuBut02"},             // (16, 402, 68 x 76) at 1280x720 800x480
    {"chores_kitchen_12_sink_clean", "menuBut02"},        // (16, 402, 68 x 76) at 1280x720 800x480
    {"chores_kitchen_13_towel", "menuBut02"},             // (16, 402, 68 x 76) at 1280x720 800x480
    {"chores_kitchen_14_dish_to_cupboard", "menuBut02"},  // (16, 402, 68 x 76) at 1280x720 800x480
    {"chores_kitchen_15_result", "menuBut02"},            // (16, 402, 68 x 76) at 1280x720 800x480
    {"chores_kitchen_1_intro", "menuBut02"},              // (16, 402, 68 x 76) at 1280x720 800x480
    {"chores_kitchen_2_outfit", "menuBut02"},             // (16, 402, 68 x 76) at 1280x720 800x480
    {"chores_kitchen_3_apron_in_hand", "menuBut02"},      // (16, 402, 68 x 76) at 1280x720 800x480
    {"chores_kitchen_4_step_menu", "menuBut02"},          // (16, 402, 68 x 76) at 1280x720 800x480
    {"chores_kitchen_5_tub", "kitchenMc.tubMc1"},  // (25.25, 290.25, 207.5 x 121.5) at 800x480
    {"chores_kitchen_5_tub", "menuBut02"},         // (16, 402, 68 x 76) at 1280x720 800x480
    {"chores_kitchen_6_dirty_dish",
     "kitchenMc.tubMc1"},                             // (25.25, 290.25, 207.5 x 121.5) at 800x480
    {"chores_kitchen_6_dirty_dish", "menuBut02"},     // (16, 402, 68 x 76) at 1280x720 800x480
    {"chores_kitchen_7_sponge", "menuBut02"},         // (16, 402, 68 x 76) at 1280x720 800x480
    {"chores_kitchen_8_rinse", "menuBut02"},          // (16, 402, 68 x 76) at 1280x720 800x480
    {"chores_kitchen_9_praise", "menuBut02"},         // (16, 402, 68 x 76) at 1280x720 800x480
    {"chores_laundry_10_taking_down", "menuBut002"},  // (16, 402, 68 x 76) at 1280x720 800x480
    {"chores_laundry_11_done", "menuBut002"},         // (16, 402, 68 x 76) at 1280x720 800x480
    {"chores_laundry_1_entry", "menuBut002"},         // (16, 402, 68 x 76) at 1280x720 800x480
    {"chores_laundry_2_intro", "menuBut002"},         // (16, 402, 68 x 76) at 1280x720 800x480
    {"chores_laundry_3_loading", "menuBut002"},       // (16, 402, 68 x 76) at 1280x720 800x480
    {"chores_laundry_4_powder", "menuBut002"},        // (16, 402, 68 x 76) at 1280x720 800x480
    {"chores_laundry_5_pouring", "menuBut002"},       // (16, 402, 68 x 76) at 1280x720 800x480
    {"chores_laundry_6_washing", "menuBut002"},       // (16, 402, 68 x 76) at 1280x720 800x480
    {"chores_laundry_7_load", "menuBut002"},          // (16, 402, 68 x 76) at 1280x720 800x480
    {"chores_laundry_8_hanging", "menuBut002"},       // (16, 402, 68 x 76) at 1280x720 800x480
    {"chores_laundry_9_drying", "menuBut002"},        // (16, 402, 68 x 76) at 1280x720 800x480
};

}  // namespace chores::test
