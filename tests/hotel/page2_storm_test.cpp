// The hotel's level 2 under a child's hands: a seeded storm of random input, then a scripted
// player finishes all three rooms from whatever state the storm left, and leaving by the result
// panel leaves nothing running.
#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "tests/hotel/hotel_storm.h"
#include "tests/hotel/page2_play.h"
#include "tests/support/live_clips.h"

namespace hotel::test {
namespace {

// Holds one level 2 world and a watch over it. The simulated player keeps no plan: each round
// reads the page's state afresh, so it can carry on from whatever the storm left.
struct Page2Storm : ::testing::Test {
    Page2World w;
    // Built from parts of w, so it must stay declared after w: members are initialised in
    // declaration order.
    tt::test::VisitWatch watch{w.stage, w.tweens, w.transitions, w.fakes.mixer};

    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so nothing below works on a
        // missing game.
        ASSERT_TRUE(w.game);
        watch.entered();
    }
    // From wherever the storm went (the end page, the level choice page, level 1), back onto
    // level 2 by its card.
    void comeBack() {
        watch.entered();
        backByCard(w, "icon02", "s2");
    }
    // Both conditions count: button mode alone does not say that the clip, or something in it, is
    // among the live clips.
    bool live(std::string_view path) const {
        return !tt::test::liveClips(w.find(path)).empty() && w.find(path).buttonMode();
    }
    // The instructions and the result panel share finalMc; frame 2 tells the result from the
    // instructions on frame 1, which actOnce clicks away.
    bool done() const {
        return w.screen() == "page2" && w.find("finalMc").visible() &&
               w.find("finalMc").currentFrame() == 2 && w.game->selectNo1 == 2;
    }
    // Rubs whichever of the zones the tool in hand works on until it leaves the hand.
    void rubAll(std::initializer_list<const char*> zones) {
        // A change of the carried number means the tool was put down. Steps go one at a time so
        // that the rubbing ends on the very step that finishes the chore, and the bounds (3 passes
        // of 300 steps a zone) turn a stuck tool into a failed test instead of an endless loop.
        const int tool = w.carried();
        for (int pass = 0; pass < 3 && w.carried() == tool; ++pass) {
            for (const char* z : zones) {
                if (w.carried() != tool) break;
                if (!w.find(z) || !w.driver.bringTip(w.tip(), w.find(z))) continue;
                for (int i = 0; i < 300 && w.carried() == tool; ++i) {
                    w.driver.rub(w.tip(), w.find(z), 1);
                }
            }
        }
    }

    // One round of a player who looks at the page and does what it asks now.
    void actOnce() {
        // A press may still be held from the round before or from the storm, so the pointer is let
        // go before anything is read.
        w.driver.release(w.stage.pointer());
        w.stage.advanceMs(1200);
        if (w.find("finalMc").visible() && w.find("finalMc").currentFrame() == 1 &&
            live("finalMc.nextBut")) {
            w.click("finalMc.nextBut");
            w.stage.advanceMs(1600);
        }
        // Frame 3 is the map. One room is entered per round; a finished room's hotspot has lost
        // its button mode, so live() passes over it.
        if (w.find("arrowMc1").currentFrame() == 3) {
            for (const char* room : {"arrowMc1.hittt11", "arrowMc1.hittt12", "arrowMc1.hittt13"}) {
                if (live(room)) {
                    w.click(room);
                    w.stage.advanceMs(2000);
                    break;
                }
            }
        }
        for (const char* piece :
             {"clean11.t1", "clean11.t2", "clean11.t3", "clean11.t4", "zoomset01.th1",
              "zoomset01.th2", "zoomset01.th3", "zoomset01.th4"}) {
            // Carried 1 is the empty hand. A piece on frame 2 lies in the room and one on frame 3
            // is binned. The wait after the drop matters, as a bin still dropping sends the next
            // piece back.
            if (w.carried() != 1 || !live(piece) || w.find(piece).currentFrame() != 2) continue;
            w.press(piece);
            w.dropOn("arrowMc1.hit1");
            w.stage.advanceMs(1200);
        }
        for (const char* hot : {"hit11", "hit12", "hit1a", "hit1b", "hit1c", "hit1d"}) {
            const std::string path = std::string("arrowMc1.") + hot;
            if (w.carried() == 1 && live(path)) {
                w.click(path);
                w.stage.advanceMs(2000);
            }
        }
        if (w.carried() == 1 && live("arrowMc1.hit13")) {
            w.press("arrowMc1.hit13");
            w.dropOn("arrowMc1.hit1");
            w.stage.advanceMs(1000);
        }
        // These icons are dragged straight onto their spots, where a mere click would count as a
        // miss and put them back.
        for (const auto& [icon, spot] :
             {std::pair{"ic09", "clean11.tt2"}, std::pair{"ic010", "clean11.tt1"},
              std::pair{"ic0101", "clean11.tt4"}, std::pair{"ic017", "zoomset01.ves01"},
              std::pair{"ic018", "zoomset01.ves02"}}) {
            const std::string path = std::string("pan001.") + icon;
            if (w.carried() != 1 || !live(path)) continue;
            w.press(path);
            w.dropOn(spot);
            w.stage.advanceMs(400);
        }
        // Names are tried with both stems, so n = 3 gives ic03 and ic3, and find() weeds out those
        // the tray lacks. The frame test leaves out an icon such as ic09, which rests on frame 1.
        for (int n = 1; n <= 29 && w.carried() == 1; ++n) {
            for (const char* stem : {"ic0", "ic"}) {
                const std::string path = "pan001." + std::string(stem) + std::to_string(n);
                if (w.carried() == 1 && w.find(path) && live(path) &&
                    w.find(path).currentFrame() == 2) {
                    // take() wants the bare icon name, so the 7 characters of "pan001." are cut
                    // off.
                    w.take(path.substr(7));
                }
            }
        }
        useWhatIsInHand();
        w.stage.advanceMs(2500);
    }

    void useWhatIsInHand() {
        // The carried number selects the gesture: a release over the target, a press with the tip
        // on it, or rubbing.
        switch (w.carried()) {
            case 9:
                w.dropOn("spy01.spy1");
                break;
            case 23:
                w.dropOn("zoomset01.ss1");
                break;
            case 33:
                w.dropOn("zoomset01.spy01.spy1");
                break;
            case 37:
                w.dropOn("zoomm.zoomm1.hit1");
                break;
            case 39:
                w.dropOn("zoomm.zoomm2.hit1");
                break;
            case 11:
                w.pressWithTip("spy01.spy2");
                break;
            case 24:
                w.pressWithTip("zoomset01.spy01.spy21");
                break;
            case 35:
                w.pressWithTip("zoomset01.spy01.spy2");
                break;
            case 26:
                // The first press empties the hand, and the wait lets the foam bring the tool back
                // as 26 for the second spot. If the first spot was sprayed in an earlier round,
                // its press does nothing and the second gets the spray.
                for (const char* s : {"zoomset01.spy01.spy1", "zoomset01.spy01.spy11"}) {
                    if (w.carried() != 26) break;
                    w.pressWithTip(s);
                    w.stage.advanceMs(1200);
                }
                break;
            case 28:
                rubAll({"zoomset01.dust006", "zoomset01.dust007", "zoomset01.dust008"});
                break;
            case 1:
                break;
            default:
                // Other numbers are taken as rubbing tools: hit1 serves those with one zone, hit01
                // and hit02 those with two.
                rubAll({"arrowMc1.hit1", "arrowMc1.hit01", "arrowMc1.hit02"});
                break;
        }
        w.stage.advanceMs(1200);
    }
};

TEST_F(Page2Storm, AStormThenAPlayerFinishesAndLeavingLeavesNothingRunning) {
    stormOn(w, 2111, "page2", [this] { comeBack(); });
    if (w.screen() != "page2") comeBack();
    ASSERT_EQ(w.screen(), "page2");

    // A round lasts at least 1200 + 1200 + 2500 = 4900 ms of stage time, so 120 rounds give the
    // player close to ten minutes before the test gives up.
    for (int round = 0; round < 120 && !done(); ++round) actOnce();
    ASSERT_TRUE(done()) << "the level could not be finished after the storm: rooms "
                        << w.game->roomval1 << w.game->roomval2 << w.game->roomval3 << ", carried "
                        << w.carried() << ", hint " << w.find("arrowMc1").currentFrame();

    w.stage.advanceMs(1500);
    // Called while the level is still up, before the click that leaves it; what is left over is
    // read 100 ms after the change of screen.
    watch.leaving();
    ASSERT_TRUE(w.driver.clickOn(w.find("finalMc.nextBut")));
    EXPECT_EQ(w.screen(), "endpage");
    w.stage.advanceMs(100);
    EXPECT_EQ(watch.leftovers(), std::vector<std::string>{});
}

}  // namespace
}  // namespace hotel::test
