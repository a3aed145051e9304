// The activities game's second level under a child's hands: a seeded storm of random input
// with trips to the menu and back, then a scripted player finishes the level from whatever state
// the storm left (cloth, strokes, cuts, decoration), and its finish leaves nothing running.
#include <gtest/gtest.h>

#include <string>

#include "games/activities/level2.h"
#include "tests/activities/level2_play.h"
#include "tests/activities/storm_trips.h"

namespace activities::test {
namespace {

struct Level2Storm : ActivitiesStorm {
    void SetUp() override {
        ASSERT_TRUE(w.game);
        level = 2;
        enterLevel = [this] { w.stage.advanceMs(1500); };
        w.toSelectPage(1);
        watch.entered();
        ASSERT_TRUE(w.click("lev2"));
        enterLevel();
    }
    Level2& level2() const { return w.game->level2(); }
    bool tool() const {
        return carried() == Level2::kPencilFrame || carried() == Level2::kScissorsFrame;
    }

    // The cloth choice, from whichever page the panel shows.
    void choose() {
        engine::ClipRef box = w.find("boxPanel");
        if (level2().cloth() == 0) {
            const int page = box.child("Mcc").currentFrame();
            w.click("boxPanel.Mcc.select" + std::to_string(page * 2 - 1));
            w.stage.advanceMs(1100);
        }
        if (live(box.child("NextBut1"))) w.click("boxPanel.NextBut1");
        w.stage.advanceMs(1100);
    }
    // One round of a player who looks at the level and does what it asks now.
    void actOnce() {
        w.driver.release(w.stage.pointer());  // a decoration in hand is let go
        w.stage.advanceMs(1200);
        if (w.find("boxPanel").visible() && w.find("boxPanel").pressable()) {
            choose();
        } else if (live(w.find("iconMc")) && !tool()) {
            w.click("iconMc");
            w.stage.advanceMs(700);
        } else if (tool() && w.find("dragarr1").currentFrame() != 1) {
            stroke(w);
            w.stage.advanceMs(5000);
        } else if (w.find("cardMc.mc1").currentLabel() != "end" && w.find("icon1").visible()) {
            openCategory(w, 1);
            // Every category used, so that the finish shows for cloth 1 too.
            if (!w.find("finishBut01").visible()) decorateEveryCategory(w);
        }
        w.stage.advanceMs(1500);
    }
};

TEST_F(Level2Storm, AStormThenAPlayerFinishesAndTheFinishLeavesNothingRunning) {
    storm(2022);
    if (HasFatalFailure()) return;
    for (int round = 0; round < 60 && !w.find("finishBut01").visible(); ++round) actOnce();
    ASSERT_TRUE(w.find("finishBut01").visible()) << "the level could not be finished";

    watch.leaving();
    ASSERT_TRUE(w.click("finishBut01"));
    EXPECT_EQ(w.screen(), "selectPage");
    EXPECT_EQ(w.game->levelNum, 2);
    EXPECT_TRUE(w.stage.cursor().systemVisible);
    w.stage.advanceMs(100);
    EXPECT_EQ(watch.leftovers(), std::vector<std::string>{});
}

}  // namespace
}  // namespace activities::test
