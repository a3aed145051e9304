#pragma once
// What the activities levels' storm tests share: the trip to the menu and back, the way back
// onto a level from wherever a storm went (its result panel, the final page, the start page,
// a carousel slid elsewhere), and the storm's run with its tally.
#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "tests/activities/activities_world.h"
#include "tests/support/storm.h"

namespace activities::test {

struct ActivitiesStorm : ::testing::Test {
    ActivitiesWorld w;
    tt::test::VisitWatch watch{w.stage, w.tweens, w.transitions, w.fakes.mixer};
    int level = 1;  // the level stormed, 1 to 3
    // The level's own entry from the level choice page, with its opening waited for.
    std::function<void()> enterLevel;

    std::string label() const { return "level" + std::to_string(level); }
    engine::ClipRef card() const { return w.find("lev" + std::to_string(level)); }
    bool live(const engine::ClipRef& c) const { return c.visible() && c.buttonMode(); }
    int carried() const { return w.find("dragMc").currentFrame(); }

    void menuAndBack() {
        w.click("menuBtn");
        w.stage.advanceMs(800);
        comeBack();
    }
    // From wherever the storm went, back onto the level.
    void comeBack() {
        for (int k = 0; k < 4 && w.screen() != "selectPage"; ++k) {
            for (const char* out : {"menuBtn", "finalMc.nextBut1", "menuBtn1", "playbut"}) {
                if (w.find(out).visible()) {
                    w.click(out);
                    break;
                }
            }
            w.stage.advanceMs(1200);
        }
        if (w.screen() != "selectPage") return;
        // The carousel may stand on another card: slide the level's card into the middle.
        for (int k = 0; k < 4 && card().x() != ActivitiesGame::kMiddle; ++k) {
            const int middle = w.find("lev1").x() == ActivitiesGame::kMiddle   ? 1
                               : w.find("lev2").x() == ActivitiesGame::kMiddle ? 2
                                                                               : 3;
            w.click(middle < level ? "bb1" : "bb2");
            w.stage.advanceMs(800);
        }
        watch.entered();
        w.driver.clickOn(card());
        enterLevel();
    }

    // The storm, through the hand-like Driver, ending on the level.
    void storm(uint32_t seed) {
        tt::test::StormSpec spec;
        spec.seed = seed;
        spec.events = tt::test::stormEvents();
        spec.area = {0, 70, 1280, 650};
        spec.live = w.root;
        spec.menuAndBack = [this] { menuAndBack(); };
        spec.away = [this] { return w.screen() != label(); };
        spec.comeBack = [this] { comeBack(); };
        w.stopDrawingFrames();
        const auto tally = tt::test::runStorm(w.driver, spec);
        EXPECT_GT(tally.presses, spec.events / 10);
        std::cerr << "storm: " << tally.moves << " moves, " << tally.presses << " presses, "
                  << tally.menus << " trips to the menu, " << tally.returns << " returns, "
                  << tally.ms / 1000 << " s\n";
        if (w.screen() != label()) comeBack();
        ASSERT_EQ(w.screen(), label());
    }
};

}  // namespace activities::test
