// The activities game's first level under a child's hands: a seeded storm of random input with
// trips to the menu and back, then a scripted player finishes the level from whatever state the
// storm left, and leaving it leaves nothing running.
#include <gtest/gtest.h>

#include <string>

#include "games/activities/level1.h"
#include "tests/activities/level1_play.h"
#include "tests/activities/storm_trips.h"

namespace activities::test {
namespace {

using L1 = ActivitiesLevel1;

struct Level1Storm : ActivitiesStorm {
    Level1Play play{w};

    void SetUp() override {
        ASSERT_TRUE(w.game);
        level = 1;
        enterLevel = [this] { w.stage.advanceMs(600 + 800 + 100); };
        w.toSelectPage(0);
        watch.entered();
        play.enter();
    }
    void rubTo(const std::string& name, int stop) {
        for (int i = 0; i < 400 && play.room(name).currentFrame() < stop; ++i) {
            w.driver.rub(play.tip(), play.room(name), 1);
        }
    }

    // One round of a player who looks at the level and does what it asks now.
    void actOnce() {
        w.driver.release(w.stage.pointer());  // whatever the storm left in hand goes back
        w.stage.advanceMs(1200);
        for (int k = 1; k <= 4; ++k) {
            if (!live(play.room("w" + std::to_string(k)))) continue;
            w.driver.pressOn(play.room("w" + std::to_string(k)));
            play.dropOn(w.find("dustbinMc"));
            w.stage.advanceMs(700);
        }
        for (int k = 1; k <= 3; ++k) {
            if (!live(play.room("b_" + std::to_string(k)))) continue;
            w.driver.pressOn(play.room("b_" + std::to_string(k)));
            play.dropOn(w.find("arrowMc.hit"));
        }
        if (w.find("dragMc").currentLabel() == "line1") play.swipe();
        if (live(w.find("toolsMc"))) play.takeTool();
        switch (carried()) {
            case L1::kSpotCleaner:
                for (int k = 1; k <= 5; ++k) {
                    engine::ClipRef spot = play.room("dd" + std::to_string(k));
                    if (spot.currentFrame() == 2) play.dropOn(spot);
                    w.stage.advanceMs(1000);
                }
                break;
            case L1::kPairTool1:
                rubTo("ww1", L1::kPairStop);
                rubTo("ww2", L1::kPairStop);
                break;
            case L1::kPairTool2:
                rubTo("sp1", L1::kPairStop);
                rubTo("sp2", L1::kPairStop);
                break;
            case L1::kMarkTool:
                rubTo("wMc", L1::kMarkStop);
                break;
            case L1::kDustDrop:
                play.dropOn(play.room("dustMc.hit"));
                break;
            case L1::kDustRub:
                rubTo("dustMc", L1::kDustStop);
                break;
            default:
                break;
        }
        w.stage.advanceMs(2500);
    }
};

TEST_F(Level1Storm, AStormThenAPlayerFinishesAndLeavingLeavesNothingRunning) {
    storm(1011);
    if (HasFatalFailure()) return;
    for (int round = 0; round < 40 && w.game->checkNum1 < 18; ++round) actOnce();
    w.stage.advanceMs(3000);
    ASSERT_EQ(w.game->checkNum1, 18) << "the level could not be finished after the storm";
    ASSERT_TRUE(w.find("finalMc.nextBut1").visible());

    watch.leaving();
    ASSERT_TRUE(w.click("finalMc.nextBut1"));
    EXPECT_EQ(w.screen(), "selectPage");
    w.stage.advanceMs(100);
    EXPECT_EQ(watch.leftovers(), std::vector<std::string>{});
}

// The watch itself: what a visit schedules and leaves behind is listed, what the game had
// before the visit and what the next screen schedules is not.
TEST_F(Level1Storm, TheWatchListsWhatTheVisitLeftScheduled) {
    const engine::ClipRef root = w.root;
    w.stage.onTick(w.root, "stray", [] {});
    w.stage.callLater(60000, root.lock(), [] {});
    w.stage.startTimer({1000, 0, root.lock()}, [](int) {});
    w.stage.setSystemPointerVisible(false);
    watch.leaving();
    ASSERT_TRUE(w.click("menuBtn"));
    w.stage.callLater(60000, root.lock(), [] {});  // the level choice page's own
    EXPECT_EQ(
        watch.leftovers(),
        (std::vector<std::string>{"per-tick handler \"stray\" of root.Game1.game",
                                  "timer of root.Game1.game", "delayed call of root.Game1.game"}));
}

}  // namespace
}  // namespace activities::test
