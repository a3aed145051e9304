// The activities game's third level under a child's hands: a seeded storm of random input
// with trips to the menu and back, then a scripted player finishes the level from whatever state
// the storm left, and leaving it for the final page leaves nothing running.
#include <gtest/gtest.h>

#include <string>

#include "games/activities/level3.h"
#include "tests/activities/level3_play.h"
#include "tests/activities/storm_trips.h"

namespace activities::test {
namespace {

using L3 = ActivitiesLevel3;

struct Level3Storm : ActivitiesStorm {
    Level3Play play{w};

    void SetUp() override {
        ASSERT_TRUE(w.game);
        level = 3;
        enterLevel = [this] { w.stage.advanceMs(400 + 800 + 1000 + 100); };
        w.toSelectPage(2);
        watch.entered();
        play.enter();
    }

    // Puts what is in hand where it belongs.
    void putAway() {
        const int f = carried();
        if (f == L3::kDoll1 || f == L3::kDoll2) {
            play.dropOn(play.scene(f == L3::kDoll1 ? "doll1" : "doll2"));
        } else if (f == L3::kCap) {
            play.dropOn(play.scene("item5"));
        } else if (f >= L3::kFirstCake && f < L3::kFirstCake + 3) {
            play.dropOn(play.scene("cakeMc" + std::to_string(f - L3::kFirstCake + 1)));
        } else if (f != 1) {
            play.dropInZone();  // an ingredient, the container or the stirring tool
        }
    }

    // One round of a player who looks at the level and does what it asks now.
    void actOnce() {
        w.driver.release(w.stage.pointer());
        w.stage.advanceMs(1500);
        putAway();
        engine::ClipRef arrow = w.find("arrowMc");
        engine::ClipRef tray = w.find("panMc");
        if (carried() == 1 && live(tray) && tray.pressable() && tray.x() == 713) {
            play.takeFromTray();
            putAway();
        } else if (carried() == 1 && arrow.currentFrame() == 7) {
            w.driver.pressOn(arrow.child("capBtn"));
            putAway();
        } else if (carried() == 1 && arrow.currentFrame() == 16) {
            w.driver.pressOn(arrow.child("s_Btn"));
        } else if (carried() == 1) {
            for (const char* item : {"item1", "item2", "item3", "item4", "item5", "bMc2"}) {
                if (!live(play.scene(item))) continue;
                play.take(item);
                putAway();
                break;
            }
        }
        w.stage.advanceMs(2500);
    }
};

TEST_F(Level3Storm, AStormThenAPlayerFinishesAndLeavingLeavesNothingRunning) {
    storm(3033);
    if (HasFatalFailure()) return;
    for (int round = 0; round < 60 && w.game->checkNum1 < 19; ++round) actOnce();
    w.stage.advanceMs(3000);
    ASSERT_EQ(w.game->checkNum1, 19) << "the level could not be finished after the storm";
    ASSERT_TRUE(w.find("finalMc.nextBut1").visible());

    watch.leaving();
    ASSERT_TRUE(w.click("finalMc.nextBut1"));
    EXPECT_EQ(w.screen(), "finalPage");
    EXPECT_TRUE(w.stage.cursor().systemVisible);
    w.stage.advanceMs(100);
    EXPECT_EQ(watch.leftovers(), std::vector<std::string>{});
}

}  // namespace
}  // namespace activities::test
