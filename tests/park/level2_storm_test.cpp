// The park's second level under a child's hands: a seeded storm of random input, then a scripted
// player finishes the level from whatever state the storm left, and leaving it leaves nothing
// running.
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "games/park/level2.h"
#include "tests/park/level2_play.h"
#include "tests/support/storm.h"

namespace park::test {
namespace {

// Throws seeded random input at level 2, then has a scripted player finish it from whatever the
// input left on the stage. The player keeps no plan: actOnce reads the hint, the trays and the
// side list anew in each round, and useWhatIsInHand picks its action from the carrier's frame.
// Rounds repeat until finished() sees the end panel, and state() describes the level if it never
// comes. The watch is told of entries first and of the leaving last, and is then asked for
// leftovers.
struct Level2Storm : ::testing::Test {
    ParkWorld w;
    Level2Player p{w};
    // Needs w declared above it: members are initialised in order of declaration, and both p and
    // the watch are built from w.
    tt::test::VisitWatch watch{w.stage, w.tweens, w.transitions, w.fakes.mixer};

    void SetUp() override {
        // The next line dereferences game. A fatal failure here ends SetUp, and GoogleTest then
        // skips the test body.
        ASSERT_TRUE(w.game);
        w.game->selectNo1 = 1;
        p.enter();
        watch.entered();
    }
    // The level is left only by its end panel's next button: back onto it.
    void comeBack() {
        w.root->gotoAndStop("level2");
        // The watch hears of each return as it heard of the first entry in SetUp, since the storm
        // can leave the level again.
        watch.entered();
    }
    bool live(std::string_view path) const {
        // A path that is not on the stage gives a ref that tests false, which ends the && before
        // the clip is asked anything.
        const engine::ClipRef c = w.find(path);
        return c && c.visible() && c.buttonMode() && c.pressable();
    }
    int frame(std::string_view path) const { return w.find(path).currentFrame(); }

    // What is in hand goes where it works.
    void useWhatIsInHand() {
        // Indexed by the tool's offset: carrier frame 25 gives index 1, so the holes are rubbed up
        // to frame 240, where the tool on frame 26 goes on towards 360.
        static constexpr int kHoleBounds[] = {120, 240, 360};
        const int c = p.carried();
        if (c >= kFirstTool && c < kFirstTool + 3) {
            p.rubPair("holeMc1", "holeMc2", c, kHoleBounds[c - kFirstTool]);
        } else if (c == kFirstTool + 3) {
            p.rubPair("crackMc1", "crackMc2", c, 120);
        } else if (c == kHammer) {
            const std::string label = w.find("bgClip.crackAnim").currentLabel();
            // A blow is struck only at the labels where the nail waits for one; otherwise the wait
            // at the end lets its animation run on.
            if (label == "step1" || label == "step2") p.strike();
        } else if (c == 45) {
            // A full measure takes 149 moves in toLines, so 400 is a ceiling only. A rub that
            // makes no move ends the loop early.
            for (int i = 0; i < 400 && p.carried() == 45; ++i) {
                if (w.driver.rub(p.tip(), w.find("arrowMc.hitClip"), 1) == 0) break;
            }
        } else if (c == 51) {
            p.trace();
        } else if (c >= 46 && c <= 50) {
            // Frames 47, 49 and 50 go over the chain's zone. Frames 46 and 48 are let go at the
            // spot dropPart uses for "away".
            if (c == 47 || c == 49 || c == 50) {
                w.driver.bringTip(p.tip(), w.find("arrowMc.hitClip"));
            } else {
                w.driver.move(w.at(200, 420));
            }
            p.releaseHere();
        } else if (c == 30) {
            w.driver.bringTip(p.tip(), w.find("arrowMc.hit"));
            p.releaseHere();
        } else if (c == 31 || c == 32) {
            for (int n = 1; n <= 6; ++n) {
                const std::string spot = "zoomMc.s" + std::to_string(n);
                // The screwdriver (31) works on spots at frame 2 and the mallet (32) on spots at
                // frame 4. The hand is checked again for each spot because the mallet leaves it
                // during a blow; the 700 ms below let it return.
                if (frame(spot) != (c == 31 ? 2 : 4) || p.carried() != c) continue;
                w.driver.bringTip(p.tip(), w.find(spot));
                p.releaseHere();
                w.stage.advanceMs(700);
            }
        } else if (c >= 52 && c <= 56) {
            w.driver.bringTip(p.tip(), w.find("arrowMc.hitClip"));
            p.releaseHere();
        }
        w.stage.advanceMs(1500);
    }
    void scrollSomeWay() {
        // Arrow 1 wins while it is live, so arrow 2 gets its turn only where the list can go no
        // further.
        if (live("sidePanel.arrowMc1")) {
            p.scroll(1);
        } else if (live("sidePanel.arrowMc2")) {
            p.scroll(2);
        }
    }

    // One round of a player who looks at the level and does what it asks now.
    void actOnce() {
        // The storm may end with the pointer down or a thing in hand. Both are settled first, as a
        // full hand takes no other tool.
        p.releaseHere();
        w.stage.advanceMs(1200);
        useWhatIsInHand();
        if (live("text1_mc.nextbut4")) {
            w.press("text1_mc.nextbut4");
            p.releaseHere();
            w.stage.advanceMs(1100);
        }
        // Read after the introduction's button, which brings hint 10. The frame is compared
        // because hitClip also stands on hint frames that are not there to be pressed.
        const int hint = frame("arrowMc");
        if ((hint == 10 || hint == 11 || hint == 12 || hint == 14) && live("arrowMc.hitClip")) {
            p.pressHotspot();
            w.stage.advanceMs(2200);
        }
        if (hint == 2 && w.find("arrowMc.chairBtn")) {
            w.press("arrowMc.chairBtn");
            p.releaseHere();
            w.stage.advanceMs(2100);
        }
        for (int n = 1; n <= 7; ++n) {
            const std::string icon = "toolPanel.toolMc" + std::to_string(n);
            // Frame 2 marks a tool on offer, frame 4 a spent one. live() goes first so that
            // frame() is not asked of an icon the tray's present frame lacks.
            if (live(icon) && frame(icon) == 2 && p.take(icon)) useWhatIsInHand();
        }
        for (int n = 1; n <= 3; ++n) {
            const std::string icon = "panMc.tooMc_" + std::to_string(n);
            // Each pass takes tooMc_1 once at most, so the chair's three pieces are spread over
            // several rounds.
            if (live(icon) && frame(icon) == 2 && p.take(icon)) useWhatIsInHand();
        }
        if (w.find("sidePanel").visible() && frame("sidePanel") == 1 && frame("zoomPanel") == 2) {
            // Only these three parts fit the chain. Frame 2 of a part means it is already placed.
            for (int n : {2, 6, 8}) {
                const std::string part = "sidePanel.clip.dragClip" + std::to_string(n);
                // A part out of the list's view is scrolled to.
                for (int tries = 0; tries < 3 && live(part) && frame(part) != 2; ++tries) {
                    if (tries > 0) scrollSomeWay();
                    p.dropPart(n);
                    useWhatIsInHand();
                }
            }
        }
        if (w.find("sidePanel").visible() && frame("sidePanel") == 2) {
            for (int n = 1; n <= 5; ++n) {
                const std::string deco = "sidePanel.clip.decoMc" + std::to_string(n);
                for (int tries = 0; tries < 3 && live(deco) && frame(deco) != 2; ++tries) {
                    if (tries > 0) scrollSomeWay();
                    placeDeco(p, w, n);
                    useWhatIsInHand();
                }
            }
        }
        w.stage.advanceMs(2500);
    }
    std::string state() const {
        std::string s = "carried " + std::to_string(p.carried()) + ", hint " +
                        std::to_string(frame("arrowMc")) + ", tray " +
                        std::to_string(frame("toolPanel")) + ", bubbles " +
                        std::to_string(p.level().dreamCount);
        for (int n = 1; n <= 7; ++n) {
            const std::string icon = "toolPanel.toolMc" + std::to_string(n);
            if (w.find(icon))
                s += ", tool " + std::to_string(n) + " frame " + std::to_string(frame(icon)) +
                     (live(icon) ? " live" : "");
        }
        for (const char* spot : {"holeMc1", "holeMc2", "crackMc1", "crackMc2"}) {
            s += std::string(", ") + spot + " " +
                 std::to_string(frame(std::string("bgClip.") + spot));
        }
        s += ", crack " + w.find("bgClip.crackAnim").currentLabel();
        s += ", side " + std::to_string(frame("sidePanel")) + ", zoom " +
             std::to_string(frame("zoomPanel")) + ", chain " +
             std::to_string(frame("zoomPanel.chainMc")) + ", numCheck1 " +
             std::to_string(p.level().numCheck1) + ", numCheck2 " +
             std::to_string(p.level().numCheck2);
        for (int n = 1; n <= 5; ++n) {
            const std::string deco = "sidePanel.clip.decoMc" + std::to_string(n);
            s += ", deco " + std::to_string(n) + " frame " + std::to_string(frame(deco)) +
                 (live(deco) ? " live" : "") + " y " + std::to_string(w.find(deco).y());
        }
        s += ", list y " + std::to_string(w.find("sidePanel.clip").y());
        for (const char* a : {"sidePanel.arrowMc1", "sidePanel.arrowMc2"}) {
            const engine::ClipRef c = w.find(a);
            if (auto b = c.lock()->globalBounds()) {
                // Names the clip a press at the arrow's middle would reach, which shows whether
                // something covers it. A box 40 wide at x 100 is probed at x 120.
                if (auto hit = w.stage.hitTarget({b->x + b->w / 2, b->y + b->h / 2})) {
                    s += std::string(" hit ") + hit->name() + " of " +
                         (hit->parent() ? hit->parent()->name() : "");
                }
            }
            s += std::string(", ") + a + (c.visible() ? " shown" : "") +
                 (c.buttonMode() ? " button" : "") + (c.pressable() ? " pressable" : "");
        }
        s += ", text " + std::to_string(frame("text1_mc")) +
             (w.find("text1_mc").visible() ? " shown" : "") +
             (live("text1_mc.nextbut5") ? " next live" : "");
        s += std::string(", side ") + (w.find("sidePanel").visible() ? "shown" : "hidden") + " x " +
             std::to_string(w.find("sidePanel").x());
        return s;
    }
    bool finished() const { return live("text1_mc.nextbut5") && frame("text1_mc") == 4; }
};

TEST_F(Level2Storm, AStormThenAPlayerFinishesAndLeavingLeavesNothingRunning) {
    tt::test::StormSpec spec;
    spec.seed = 1132;
    spec.area = {0, 70, 1280, 650};
    spec.live = w.root;
    spec.away = [this] { return w.screen() != "level2"; };
    spec.comeBack = [this] { comeBack(); };
    w.stopDrawingFrames();
    tt::test::runCheckedStorm(w.driver, spec);
    if (w.screen() != "level2") comeBack();
    ASSERT_EQ(w.screen(), "level2");

    int rounds = 0;
    // A round lasts at least 1200 + 1500 + 2500 = 5200 ms of stage time, so slow animations get
    // many rounds to end before the limit.
    for (; rounds < 200 && !finished(); ++rounds) actOnce();
    std::cerr << "finished in " << rounds << " rounds\n";
    // The streamed text is evaluated only on failure, so state() costs nothing in a passing run.
    ASSERT_TRUE(finished()) << "the level could not be finished after the storm: " << state();

    watch.leaving();
    ASSERT_TRUE(w.press("text1_mc.nextbut5"));
    p.releaseHere();
    EXPECT_EQ(w.screen(), "finalPage");
    w.stage.advanceMs(100);
    EXPECT_EQ(watch.leftovers(), std::vector<std::string>{});
}

}  // namespace
}  // namespace park::test
