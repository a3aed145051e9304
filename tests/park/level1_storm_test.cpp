// The park's first level under a child's hands: a seeded storm of random input, then a scripted
// player finishes the level from whatever state the storm left, and leaving it leaves nothing
// running.
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "games/park/level1.h"
#include "tests/park/level1_play.h"
#include "tests/support/storm.h"

namespace park::test {
namespace {

// Holds the world, the scripted player and the watch for one storm. The order of the members
// matters: p keeps a reference to w and watch is built from its parts, so w has to be constructed
// first.
struct Level1Storm : ::testing::Test {
    ParkWorld w;
    Level1Player p{w};
    tt::test::VisitWatch watch{w.stage, w.tweens, w.transitions, w.fakes.mixer};

    void SetUp() override {
        ASSERT_TRUE(w.game);
        p.enterFromStart();
        watch.entered();
    }
    // The level is left only by its result panel's next button, onto the level choice, where
    // the storm may go on into level 2: back onto level 1.
    void comeBack() {
        // The storm may have wandered into another level, so the root is sent to the choice page
        // directly. The 800 ms match the wait that enterFromStart makes before it clicks the same
        // icon.
        if (w.screen() != "selectPage") w.root->gotoAndStop("selectPage");
        w.stage.advanceMs(800);
        watch.entered();
        w.click("iconMc1");
    }
    // True when a press on the clip would count now. A path that finds no clip gives false, so
    // callers may ask about clips that are not on the current frame.
    bool live(std::string_view path) const {
        const engine::ClipRef c = w.find(path);
        return c && c.visible() && c.buttonMode() && c.pressable();
    }

    // What is in hand goes where it works.
    void useWhatIsInHand() {
        // `carried` is the frame of dragMc, `target` the clip whose frame climbs to `stop`, and
        // `hit` the clip to rub over. An empty `hit` rubs the target itself.
        struct Rub {
            int carried;
            const char* target;
            int stop;
            const char* hit;
        };
        static const Rub kRubs[] = {
            {7, "bgF.horse.dust1", 100, ""},
            {9, "bgF.horse.dust1.waterdrop_mc", 100, ""},
            {10, "bgF.horse.dust1", 200, ""},
            {11, "bgF.horse.dust1.waterdrop_mc", 200, ""},
            {12, "bgF.slider.dust2", 100, ""},
            {13, "bgF.slide1.inslide.dust3", 100, ""},
            {15, "bgF.slide1.inslide.dust4", 100, ""},
            {17, "bgF.dust5.indust5", 100, "bgF.dust5"},
            {20, "bgF.dust6", 100, ""},
        };
        struct Drop {
            int carried;
            const char* target;
        };
        // Frames 18, 21 and 23 are the three pans, which go to the bin; the others are tools let
        // go over their target. No frame stands in both tables, so at most one entry applies.
        static const Drop kDrops[] = {
            {8, "bgF.horse.dust1"}, {14, "bgF.slide1.inslide.dust4"},
            {16, "bgF.dust5"},      {19, "bgF.dust6"},
            {22, "bgF.dust7"},      {18, "dustBinMc"},
            {21, "dustBinMc"},      {23, "dustBinMc"},
        };
        // Frame 1 is the empty hand and frames 2 to 6 are the litter pieces 1 to 5, so piece k
        // shows frame k + 1. The frame is read once, because using the thing changes it.
        const int c = p.carried();
        if (c >= 2 && c <= 6) {
            p.dropOn("arrMc3.hitLc1");
            w.stage.advanceMs(700);
            return;
        }
        for (const Rub& r : kRubs) {
            if (r.carried == c) p.rubUntil(r.target, r.stop, r.hit);
        }
        for (const Drop& d : kDrops) {
            if (d.carried == c) p.dropOn(d.target);
        }
        p.settle(1500);
    }

    // One round of a player who looks at the level and does what it asks now.
    void actOnce() {
        // The storm may end with the pointer down, so the round starts with a release and then
        // empties the hand before anything new is taken.
        w.driver.release(p.at());
        w.stage.advanceMs(1200);
        useWhatIsInHand();
        for (const char* next : {"text1_mc.nextbut2", "text1_mc.nextbut3"}) {
            // The panel's scale runs between 0 and 1, so this waits for a panel that is nearly
            // full size and passes over one still growing or shrinking.
            if (live(next) && w.find("text1_mc").scaleX() > 0.9) {
                p.next(next);
                p.settle(3000);
            }
        }
        for (int k = 1; k <= 5; ++k) {
            const std::string piece = "bgF.dustR" + std::to_string(k);
            // Frame 2 marks a piece as offered; a piece in hand shows frame 3 and is skipped.
            if (live(piece) && w.find(piece).currentFrame() == 2) {
                p.carryLitter(k);
                w.stage.advanceMs(700);
            }
        }
        if (live("bgF.horse") && !w.game->horsevar) p.next("bgF.horse");
        for (int n = 1; n <= ParkLevel1::kTools; ++n) {
            const std::string icon = "sidePanelMc.toolSc" + std::to_string(n);
            // Tool 14 is left out because its icon shows as done on its page and a press on it
            // takes nothing. The other icons are taken on frame 2, the offered one.
            if (n == 14 || !live(icon) || w.find(icon).currentFrame() != 2) continue;
            // A tray still sliding is not at kTrayIn yet; its tools are left for a later round.
            if (w.find("sidePanelMc").x() != ParkLevel1::kTrayIn) continue;
            if (p.take(n)) {
                p.settle(1000);
                useWhatIsInHand();
            }
        }
        for (const char* pan :
             {"bgF.dust5.indust5.pan1_mc", "bgF.dust6.pan2_mc", "bgF.dust7.pan3_mc"}) {
            if (live(pan)) p.carryPan(pan);
        }
        w.stage.advanceMs(2500);
    }
    bool finished() const { return live("finaltext1.nextbut1"); }
};

TEST_F(Level1Storm, AStormThenAPlayerFinishesAndLeavingLeavesNothingRunning) {
    tt::test::StormSpec spec;
    spec.seed = 1131;
    spec.area = {0, 70, 1280, 650};
    spec.live = w.root;
    spec.away = [this] { return w.screen() != "level1"; };
    spec.comeBack = [this] { comeBack(); };
    w.stopDrawingFrames();
    tt::test::runCheckedStorm(w.driver, spec);
    if (w.screen() != "level1") comeBack();
    ASSERT_EQ(w.screen(), "level1");

    // A round does only what the level offers at that moment, and later steps appear after delays,
    // so rounds repeat until the result panel's button is live. The limit of 60 turns a stuck
    // level into a failure.
    for (int round = 0; round < 60 && !finished(); ++round) actOnce();
    ASSERT_TRUE(finished()) << "the level could not be finished after the storm";

    // The watch is told before the press that leaves the level. The 100 ms after it give the
    // change of screen time to finish before leftovers are listed.
    watch.leaving();
    ASSERT_TRUE(w.press("finaltext1.nextbut1"));
    w.driver.release(p.at());
    EXPECT_EQ(w.screen(), "selectPage");
    EXPECT_EQ(w.game->selectNo1, 1);
    w.stage.advanceMs(100);
    EXPECT_EQ(watch.leftovers(), std::vector<std::string>{});
}

}  // namespace
}  // namespace park::test
