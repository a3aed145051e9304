// The hotel's level 1 under a child's hands: a seeded storm of random input, then a scripted
// player finishes the level from whatever state the storm left, and leaving it by its result
// panel leaves nothing running.
#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "tests/hotel/hotel_storm.h"
#include "tests/hotel/level1_play.h"
#include "tests/support/live_clips.h"

namespace hotel::test {
namespace {

struct Level1Storm : ::testing::Test {
    HotelWorld w;
    Level1Player p{w};
    tt::test::VisitWatch watch{w.stage, w.tweens, w.transitions, w.fakes.mixer};

    void SetUp() override {
        ASSERT_TRUE(w.game);
        watch.entered();
        p.enterFromStart();
    }
    // From wherever the storm went (the level's end, the level choice page, level 2), back
    // onto level 1 by its card.
    void comeBack() {
        watch.entered();
        backByCard(w, "icon01", "s1");
    }
    bool live(std::string_view path) const {
        auto c = w.find(path).lock();
        return c && c->visible() && tt::test::takesPresses(*c) &&
               !tt::test::liveClips(w.find(path)).empty();
    }
    bool done() const {
        return w.screen() == "level1" && w.find("finalMc").visible() &&
               w.find("finalMc").currentFrame() == 3;
    }

    // One round of a player who looks at the level and does what it asks now.
    void actOnce() {
        w.driver.release(p.at());  // whatever the storm left in hand goes back or stays
        w.stage.advanceMs(1200);
        for (int n = 1; n <= 2; ++n) {
            const std::string item = "bgMc.itemClip" + std::to_string(n);
            if (live(item)) w.driver.clickOn(w.find(item));
        }
        if (live("bgMc.itemClip3") && p.carried() == 1) {
            w.driver.pressOn(w.find("bgMc.itemClip3"));
            w.driver.bringTip(p.tip(), w.find("bgMc.itemClip03"));
            w.driver.release(p.at());
        }
        for (int n = 1; n <= 3; ++n) {
            const std::string paper = "bgMc.paperMc" + std::to_string(n);
            if (!live(paper) || p.carried() != 1) continue;
            p.take(paper);
            w.stage.advanceMs(1000);
            p.dropOn("arrowMc.hitClip");
        }
        if (p.carried() == 1 && live("arrowMc.hitClip") && w.find("arrowMc").currentFrame() > 2) {
            p.pressHint();
            w.stage.advanceMs(1500);
        }
        for (int n = 1; n <= 10 && p.carried() == 1; ++n) {
            const std::string tool = "panelClip.toolClip" + std::to_string(n);
            if (live(tool)) p.takeAndWait(tool);
        }
        for (int n = 1; n <= 4 && p.carried() == 1; ++n) {
            if (live("panelClip.keyClip" + std::to_string(n))) p.hang(n, n);
        }
        switch (p.carried()) {
            case 7:
                p.sprayAll({"sprayAnim1", "sprayAnim2", "sprayAnim3"});
                break;
            case 9:
                p.sprayAll({"zoomMc.sprayAnim"});
                break;
            case 11:
                p.sprayAll({"bgMc.wallsprayAnim1", "bgMc.wallsprayAnim2"});
                break;
            case 13:
                p.sprayAll({"bgMc.sobasprayAnim1", "bgMc.sobasprayAnim2"});
                break;
            case 6:
                p.rubSpots({"floordustMc1", "floordustMc2"}, 6, "");
                break;
            case 8:
                p.rubSpots({"floordust1", "floordust2", "floordust3"}, 8, "");
                break;
            case 10:
                p.rubUntil("zoomMc.dustClip", 10, 1000);
                break;
            case 12:
                p.rubSpots({"walldustClip1", "walldustClip2"}, 12, "");
                break;
            case 14:
                p.rubSpots({"sobadustMc1", "sobadustMc2", "sobadustMc3"}, 14, "");
                break;
            case 19:
                p.dropOn("arrowMc.hitClip");
                break;
            default:
                break;
        }
        w.stage.advanceMs(2500);
    }
};

TEST_F(Level1Storm, AStormThenAPlayerFinishesAndLeavingLeavesNothingRunning) {
    stormOn(w, 1111, "level1", [this] { comeBack(); });
    if (w.screen() != "level1") comeBack();
    ASSERT_EQ(w.screen(), "level1");

    for (int round = 0; round < 60 && !done(); ++round) actOnce();
    ASSERT_TRUE(done()) << "the level could not be finished after the storm";
    EXPECT_EQ(w.game->selectNo1 >= 1, true);

    w.stage.advanceMs(1500);
    watch.leaving();
    ASSERT_TRUE(w.driver.clickOn(w.find("finalMc.nextBut")));
    EXPECT_EQ(w.screen(), "selectpage");
    w.stage.advanceMs(100);
    EXPECT_EQ(watch.leftovers(), std::vector<std::string>{});
}

}  // namespace
}  // namespace hotel::test
