// The park's level 2 on its real package: the entry, the holes rubbed with three tools, the
// cracks with a fourth, the bubbles and the hammer; the chain's parts, oil and lines; the chair's
// pieces, screws and blows; the decorations and the end panel; and a playthrough to the final
// page rendering its screens to build/screens/park_level2_*.png.
#include <gtest/gtest.h>

#include <string>

#include "engine/package/expectations.h"
#include "tests/park/level2_play.h"

namespace park::test {
namespace {

using engine::ClipRef;

struct Level2World : ParkWorld {
    Level2World() { prefix = "park_level2"; }
};

// Gives each test its own world with the level just entered. p keeps a reference to w, so w has to
// be declared first. A fatal failure inside enter() makes GoogleTest skip the test body.
class Level2 : public ::testing::Test {
  protected:
    Level2World w;
    Level2Player p{w};
    void SetUp() override { p.enter(); }
};

TEST_F(Level2, EntrySetsTheLevelUpAndThePanelComesAfter500ms) {
    ParkLevel2& level = p.level();
    EXPECT_EQ(level.dreamCount, 0);
    EXPECT_EQ(level.starthit3, 0);
    EXPECT_FALSE(level.drawing3);
    // bgX1 and bgY1 hold the scene's resting place. Later tests compare the scene with them to see
    // that a zoom has been undone.
    EXPECT_EQ(level.bgX1, w.find("bgClip").x());
    EXPECT_EQ(level.bgY1, w.find("bgClip").y());
    EXPECT_EQ(w.find("barMc").currentLabel(), "end");
    EXPECT_EQ(w.find("dreamClip").currentLabel(), "end");
    EXPECT_EQ(w.find("bgClip.roundClip").currentLabel(), "end");
    for (const char* hidden : {"text1_mc", "toolPanel"}) EXPECT_FALSE(w.find(hidden).visible());
    EXPECT_EQ(w.find("text1_mc").currentFrame(), 3);
    EXPECT_FALSE(w.find("toolPanel.toolMc1").pressable());
    EXPECT_FALSE(w.find("toolPanel.toolMc2").pressable());
    // Clears the sounds of the entry, so that the list checked at the end holds only what comes
    // with the panel.
    w.fakes.mixer.clearLog();
    // 499 ms and then 2 ms more stand on both sides of the 500 ms delay.
    w.stage.advanceMs(499);
    EXPECT_FALSE(w.find("text1_mc").visible());
    w.stage.advanceMs(2);
    EXPECT_TRUE(w.find("text1_mc").visible());
    EXPECT_EQ(w.played(), std::vector<std::string>{"effect2"});
}

// A control acts once per showing: a second press during the introduction's fly-out does not
// bring the hint over the holes back once it has been pressed.
TEST_F(Level2, ASecondPressOnTheIntroNextDuringItsFlyOutRunsTheFirstStepOnce) {
    w.stage.advanceMs(1600);
    ASSERT_TRUE(w.press("text1_mc.nextbut4"));
    p.releaseHere();
    w.stage.advanceMs(300);
    ASSERT_TRUE(w.press("text1_mc.nextbut4"));  // the panel is still flying out
    p.releaseHere();
    // 300 + 750 = 1050 ms after the first press its hint has come, while a step started by the
    // second press would still be 300 ms behind.
    w.stage.advanceMs(750);
    ASSERT_EQ(w.find("arrowMc").currentFrame(), 10);
    p.pressHotspot();
    EXPECT_EQ(w.find("arrowMc").currentFrame(), 1);
    // This reaches 1450 ms after the first press and 1150 ms after the second. A second run of the
    // step would have put the hint back on frame 10 by now.
    w.stage.advanceMs(400);
    EXPECT_EQ(w.find("arrowMc").currentFrame(), 1);
    // With the 400 ms above this makes 2100 ms from the hotspot, the wait toFirstTool uses for the
    // first tool.
    w.stage.advanceMs(1700);
    EXPECT_EQ(w.find("toolPanel.toolMc1").currentFrame(), 2);
    ASSERT_TRUE(p.take("toolPanel.toolMc1"));
    EXPECT_EQ(p.carried(), kFirstTool);
}

// The hand holds one thing: a second press on the tool while its tray flies out takes nothing
// more (no second loop, no second bar).
TEST_F(Level2, ASecondPressOnTheToolInHandWhileItsTrayLeavesTakesNothing) {
    p.toFirstTool();
    // Pressed directly and not through take(), whose 1000 ms wait would let the tray finish
    // leaving before the second press.
    ASSERT_TRUE(w.driver.pressOn(w.find("toolPanel.toolMc1")));
    p.releaseHere();
    ASSERT_EQ(p.carried(), kFirstTool);
    w.stage.advanceMs(150);
    w.fakes.mixer.clearLog();
    ASSERT_TRUE(w.driver.pressOn(w.find("toolPanel.toolMc1")));  // the tray still on its way
    p.releaseHere();
    // An empty list rules out both a click and a second start of the tool's loop.
    EXPECT_EQ(w.played(), std::vector<std::string>{});
    EXPECT_EQ(p.carried(), kFirstTool);
}

TEST_F(Level2, HotspotOnAnotherHintFrameOnlyClicks) {
    p.toFirstTool();
    ClipRef arrow = w.find("arrowMc");
    // toFirstTool has already zoomed the scene, so the position is compared with this reading and
    // not with bgX1.
    const double x = w.find("bgClip").x();
    arrow.gotoAndStop(10);
    ClipRef spot = w.find("arrowMc.hitClip");
    spot.setButtonMode(true);
    arrow.gotoAndStop(1);
    arrow.gotoAndStop(10);
    // The same press on frame 10 zooms; here the hint is moved on to a frame that does nothing.
    arrow.gotoAndStop(16);
    w.fakes.mixer.clearLog();
    // Calls the handler directly, so the outcome depends on the hint's frame alone and not on
    // whether the clip on frame 16 would take a real press.
    p.level().downfun(engine::PointerInfo{{}, {}, "hitClip", true});
    w.stage.advanceMs(1500);
    EXPECT_EQ(w.played(), std::vector<std::string>{"btns"});
    EXPECT_EQ(arrow.currentFrame(), 16);
    EXPECT_EQ(w.find("bgClip").x(), x);
}

TEST_F(Level2, FirstFillIsFullExactlyWhenBothHolesReach120) {
    p.toFirstTool();
    ASSERT_TRUE(p.take("toolPanel.toolMc1"));
    ASSERT_EQ(p.carried(), kFirstTool);
    EXPECT_TRUE(w.playing("dryer"));
    const int steps = p.rubPair("holeMc1", "holeMc2", kFirstTool, 120);
    // Each hole goes from frame 1 to 120 in 119 moves, and 2 x 119 = 238. The bar starts at frame
    // 1 as well, so the last move brings it to its final frame, 239.
    EXPECT_EQ(steps, 238);
    EXPECT_EQ(p.frameOf("holeMc1"), 120);
    EXPECT_EQ(p.frameOf("holeMc2"), 120);
    // Carrier frame 1 is the empty hand: the full bar takes the tool away without a release.
    EXPECT_EQ(p.carried(), 1);
    EXPECT_FALSE(w.playing("dryer"));
    EXPECT_FALSE(w.find("bgClip.roundClip.round1").visible());
    EXPECT_FALSE(w.find("bgClip.roundClip.round2").visible());
    EXPECT_EQ(w.find("toolPanel.toolMc1").currentFrame(), 4);
    EXPECT_FALSE(w.find("toolPanel.toolMc1").pressable());
}

TEST_F(Level2, RubAwayOrOverADoneHoleChangesNothingAndReleaseKeepsTheTool) {
    p.toFirstTool();
    ASSERT_TRUE(p.take("toolPanel.toolMc1"));
    // One finished hole leaves the bar at 1 + 119 = 120 of 239, so the tool is still needed and
    // stays in hand.
    p.rubUntil("holeMc1", kFirstTool, 120);
    ClipRef fill = w.find("barMc.loaderClip");
    const int filled = fill.currentFrame();
    // The hole is at the first tool's bound, and the nail is no spot for this tool. Neither rub
    // may move the bar, or it would fill before the second hole is done.
    w.driver.rub(p.tip(), w.find("bgClip.holeMc1"), 5);
    w.driver.rub(p.tip(), w.find("bgClip.crackAnim"), 5);
    w.driver.release(w.stage.pointer());
    EXPECT_EQ(fill.currentFrame(), filled);
    EXPECT_EQ(p.frameOf("holeMc1"), 120);
    EXPECT_EQ(p.carried(), kFirstTool);
}

TEST_F(Level2, OneMoveOverBothHolesAdvancesBothAndTheFillTwice) {
    p.toFirstTool();
    ASSERT_TRUE(p.take("toolPanel.toolMc1"));
    ClipRef a = w.find("bgClip.holeMc1");
    ClipRef b = w.find("bgClip.holeMc2");
    // Laying the second hole on the first lets a single move touch both. The bar then goes from 1
    // to 3, one step for each hole touched.
    b.setX(a.x());
    b.setY(a.y());
    w.driver.rub(p.tip(), a, 1);
    EXPECT_EQ(a.currentFrame(), 2);
    EXPECT_EQ(b.currentFrame(), 2);
    EXPECT_EQ(w.find("barMc.loaderClip").currentFrame(), 3);
}

// After each tool the two holes together stand at the sum the fill allows, each tool going on
// from where a hole stopped.
TEST_F(Level2, LaterToolsEndWithTheirFillWhateverTheHolesFrames) {
    p.toFirstTool();
    ASSERT_TRUE(p.take("toolPanel.toolMc1"));
    p.rubPair("holeMc1", "holeMc2", kFirstTool, 120);
    p.waitBubble();
    EXPECT_EQ(p.level().dreamCount, 1);
    w.stage.advanceMs(1000);
    ASSERT_TRUE(p.take("toolPanel.toolMc2"));
    EXPECT_EQ(p.rubPair("holeMc1", "holeMc2", kFirstTool + 1, 240), 238);
    // The bar decides when the tool is done: 240 + 238 = 478, two short of both holes at 240.
    // Since neither hole passes 240, the other has at least 478 - 240 = 238.
    EXPECT_EQ(p.frameOf("holeMc1") + p.frameOf("holeMc2"), 478);
    EXPECT_GE(p.frameOf("holeMc2"), 238);
    w.stage.advanceMs(2000);
    ASSERT_TRUE(p.take("toolPanel.toolMc3"));
    EXPECT_EQ(p.rubPair("holeMc1", "holeMc2", kFirstTool + 2, 360), 238);
    // The shortfall carries over: 478 + 238 = 716, four short of 720. With 360 as the most for one
    // hole, the other has at least 356.
    EXPECT_EQ(p.frameOf("holeMc1") + p.frameOf("holeMc2"), 716);
    EXPECT_GE(p.frameOf("holeMc1"), 356);
    EXPECT_GE(p.frameOf("holeMc2"), 356);
    EXPECT_EQ(w.find("toolPanel.toolMc3").currentFrame(), 4);
}

TEST_F(Level2, DelayedStepsDoNothingOnAnotherScreen) {
    // Leaves while the panel's 500 ms delay is still running. The 600 ms below go past the moment
    // when it would have come.
    w.root->gotoAndStop("selectPage");
    w.stage.advanceMs(600);
    EXPECT_FALSE(w.find("text1_mc"));
    // Calls two of the level's steps by hand with its clips gone from the stage. They have to
    // return without touching a clip or changing the screen.
    p.level().stepone2();
    p.level().zoombginFun();
    EXPECT_EQ(w.screen(), "selectPage");
}

TEST_F(Level2, HammerStaysInHandAwayFromTheNailAndStrikesTwiceOverIt) {
    toHammer(p, w);
    // A release away from the nail must neither strike nor drop the hammer, so the child can try
    // again.
    w.driver.move(w.at(700, 120));
    w.driver.release(w.stage.pointer());
    EXPECT_EQ(p.carried(), kHammer);
    ClipRef nail = w.find("bgClip.crackAnim");
    EXPECT_EQ(nail.currentLabel(), "step1");
    p.strike();
    EXPECT_EQ(p.carried(), 1);
    w.stage.advanceMs(1000);
    // The first blow plays from start1 on frame 2 to step2 on frame 12, where the nail waits again
    // and the hammer is handed back.
    EXPECT_EQ(nail.currentFrame(), 12);
    EXPECT_EQ(p.carried(), kHammer);
    EXPECT_EQ(w.find("bgClip.roundClip").currentFrame(), 3);
    p.strike();
    w.stage.advanceMs(2000);
    // Frame 23 is the nail's last. By then the scene has also returned to its resting place and
    // scale.
    EXPECT_EQ(nail.currentFrame(), 23);
    EXPECT_EQ(w.find("bgClip").x(), p.level().bgX1);
    EXPECT_EQ(w.find("bgClip").scaleX(), 1);
}

// Adds nothing to Level2. The separate name makes a suite of its own, which
// --gtest_filter=Level2Chain.* can run alone.
class Level2Chain : public Level2 {};

TEST_F(Level2Chain, WrongPartsNeverCountAndARightPartAwayFromTheChainGoesBack) {
    toParts(p, w);
    ClipRef chain = w.find("zoomPanel.chainMc");
    // Part 1 is let go over the chain itself, so only its being the wrong part keeps the chain on
    // frame 1.
    ASSERT_TRUE(p.dropPart(1));
    EXPECT_EQ(p.carried(), 1);
    EXPECT_EQ(chain.currentFrame(), 1);
    EXPECT_EQ(w.find("arrowMc").currentFrame(), 1);
    ASSERT_TRUE(p.dropPart(2, true));
    EXPECT_EQ(chain.currentFrame(), 1);
    // A right part dropped elsewhere stays available. Otherwise one slip would leave the chain
    // impossible to finish.
    EXPECT_TRUE(w.find("sidePanel.clip.dragClip2").pressable());
    ASSERT_TRUE(p.dropPart(2));
    EXPECT_EQ(chain.currentFrame(), 2);
    EXPECT_FALSE(w.find("sidePanel.clip.dragClip2").pressable());
    EXPECT_EQ(w.find("sidePanel.clip.dragClip2").currentFrame(), 2);
}

TEST_F(Level2Chain, RightPartsFitInAnyOrderFromAnyListPosition) {
    toParts(p, w);
    p.scroll(1);
    p.scroll(1);
    ASSERT_TRUE(p.dropPart(8));
    // Part 9 is a wrong one dropped between two right ones. The chain then stands at frame 3,
    // which is 1 plus the two right parts, 8 and 6.
    ASSERT_TRUE(p.dropPart(9));
    p.scroll(2);
    ASSERT_TRUE(p.dropPart(6));
    EXPECT_EQ(w.find("zoomPanel.chainMc").currentFrame(), 3);
    EXPECT_TRUE(w.find("zoomPanel.textMc1").visible());
    p.scroll(2);
    ASSERT_TRUE(p.dropPart(2));
    EXPECT_EQ(w.find("zoomPanel.chainMc").currentFrame(), 4);
    EXPECT_FALSE(w.find("zoomPanel.textMc1").visible());
    w.stage.advanceMs(1100);
    EXPECT_FALSE(w.find("sidePanel").visible());
}

TEST_F(Level2Chain, ScrollArrowsMoveOnlyFromARestAndADisabledOneTakesNoPress) {
    toParts(p, w);
    ClipRef list = w.find("sidePanel.clip");
    EXPECT_EQ(list.y(), 265);
    // scroll() does not check its press, so it can be used on a disabled arrow; the list's
    // position shows whether anything happened.
    p.scroll(2);  // disabled at the start
    EXPECT_EQ(list.y(), 265);
    w.press("sidePanel.arrowMc1");
    p.releaseHere();
    w.stage.advanceMs(300);
    // A press accepted here would start from a position between two stops. The list must still
    // come to rest at 2, the stop after 265.
    w.press("sidePanel.arrowMc1");  // during the move
    p.releaseHere();
    w.stage.advanceMs(1000);
    EXPECT_EQ(list.y(), 2);
    EXPECT_TRUE(w.find("sidePanel.arrowMc2").pressable());
    p.scroll(1);
    EXPECT_EQ(list.y(), -260);
    EXPECT_FALSE(w.find("sidePanel.arrowMc1").pressable());
    // The stops are 265, 2 and -260. At the last one arrow 1 is disabled, so the list stays where
    // it is.
    p.scroll(1);
    EXPECT_EQ(list.y(), -260);
    p.scroll(2);
    p.scroll(2);
    EXPECT_EQ(list.y(), 265);
    EXPECT_FALSE(w.find("sidePanel.arrowMc2").pressable());
}

TEST_F(Level2Chain, ALineNeedsTheStartFirstWithThePenDownAndARelaseStartsAgain) {
    toLines(p, w);
    ParkLevel2& level = p.level();
    ClipRef strokes = w.find("zoomPanel.strichMc");
    // Over the end first: nothing.
    p.pressHere();
    w.driver.bringTip(p.tip(), w.find("line1.hit2"));
    // starthit3 is 0 with the pen up, 1 with the pen down and 2 once the line's start has been
    // touched. The end counts only at 2, so touching it first leaves the value at 1.
    EXPECT_EQ(level.starthit3, 1);
    w.driver.bringTip(p.tip(), w.find("line1.hit1"));
    EXPECT_EQ(level.starthit3, 2);
    p.releaseHere();
    EXPECT_EQ(level.starthit3, 0);
    // The start was touched before the release, but the release cleared it, so reaching the end
    // now draws no stroke.
    w.driver.bringTip(p.tip(), w.find("line1.hit2"));
    EXPECT_EQ(strokes.currentFrame(), 1);
    p.trace();
    EXPECT_EQ(strokes.currentFrame(), 2);
    // Out of hand for 500 ms, the carrier still following the pointer.
    EXPECT_EQ(p.carried(), 1);
    w.driver.move(w.at(300, 300));
    EXPECT_EQ(w.find("dragMc").x(), 300);
    w.stage.advanceMs(499);
    EXPECT_EQ(p.carried(), 1);
    w.stage.advanceMs(2);
    EXPECT_EQ(p.carried(), 51);
    // The line clip moves on from frame 2 to 3 when the pen returns: the next line is ready to
    // trace.
    EXPECT_EQ(w.find("line1").currentFrame(), 3);
}

TEST_F(Level2Chain, ThreeLinesPaintTheSeatAndTheSceneZoomsBack) {
    toLines(p, w);
    for (int line = 1; line <= 3; ++line) {
        p.trace();
        // The pen is away for 500 ms after a line, so 600 ms bring it back for the next. After the
        // third it does not return, which the longer wait confirms.
        w.stage.advanceMs(line < 3 ? 600 : 1100);
    }
    EXPECT_EQ(p.carried(), 1);
    w.stage.advanceMs(1000);
    EXPECT_EQ(w.find("zoomPanel").currentFrame(), 1);
    EXPECT_EQ(w.find("bgClip.chaindamageMc.chaindamageMc1").currentFrame(), 3);
    // The closing goes in two stages: the close-up is gone 2100 ms after the last line, and the
    // scene is back in place after another 2100 ms.
    w.stage.advanceMs(2100);
    EXPECT_EQ(w.find("bgClip").x(), p.level().bgX1);
}

class Level2Chair : public Level2 {};

TEST_F(Level2Chair, OneReleaseOfTheScrewdriverOverTwoMarkedSpotsCountsBoth) {
    toScrews(p, w);
    ClipRef s1 = w.find("zoomMc.s1");
    ClipRef s2 = w.find("zoomMc.s2");
    // Puts the second screw under the first, so that one release finds two spots still at frame 2.
    s2.setX(s1.x());
    s2.setY(s1.y());
    w.driver.bringTip(p.tip(), s1);
    p.releaseHere();
    EXPECT_EQ(s1.currentFrame(), 3);
    EXPECT_EQ(s2.currentFrame(), 3);
    EXPECT_EQ(p.level().numCheck2, 2);
    // Four of the six screws remain, so the screwdriver stays in hand.
    EXPECT_EQ(p.carried(), 31);
    // Away from every marked spot the tool stays in hand.
    w.driver.move(w.at(400, 460));
    p.releaseHere();
    EXPECT_EQ(p.carried(), 31);
    EXPECT_EQ(p.level().numCheck2, 2);
}

TEST_F(Level2Chair, OneReleaseOfTheMalletOverTwoSpotsStrikesOnlyTheFirst) {
    toScrews(p, w);
    screwAll(p, w);
    ASSERT_TRUE(p.take("panMc.tooMc_3"));
    ClipRef s3 = w.find("zoomMc.s3");
    ClipRef s4 = w.find("zoomMc.s4");
    s4.setX(s3.x());
    s4.setY(s3.y());
    w.driver.bringTip(p.tip(), s3);
    p.releaseHere();
    // The mallet leaves the hand as the blow starts, so the second spot under it cannot be struck
    // by the same release. It stays at frame 4, still waiting for its own blow.
    EXPECT_EQ(p.carried(), 1);
    w.stage.advanceMs(600);
    EXPECT_EQ(s3.currentFrame(), 12);
    EXPECT_EQ(s4.currentFrame(), 4);
    EXPECT_EQ(p.carried(), 32);
}

// The decorations list stands on the left of the scene: each decoration's place, the flag
// once it stands on the slide, and the end panel are never behind it.
TEST_F(Level2Chair, ThePlacesAndTheFlagStandClearOfTheListWhichLeavesForTheEndPanel) {
    toDecorations(p, w);
    const auto list = w.find("sidePanel").lock()->globalBounds();
    ASSERT_TRUE(list);
    const auto clearOfList = [&](const char* path) {
        const auto b = w.find(path).lock()->globalBounds();
        // A clip without bounds counts as a failure, and merely touching the list's edge is not
        // clear of it.
        return b && b->left() > list->right();
    };
    const auto placeShown = [&](int n) {
        if (!w.driver.pressOn(w.find("sidePanel.clip.decoMc" + std::to_string(n)))) return false;
        // Measured while the decoration is in hand, as the hint then marks its place. Letting go
        // at (400, 460) afterwards puts nothing down, so the same decorations can still be placed
        // below.
        const bool clear = clearOfList("arrowMc");
        w.driver.move(w.at(400, 460));
        p.releaseHere();
        return clear;
    };
    for (int n = 1; n <= 3; ++n) EXPECT_TRUE(placeShown(n)) << "decoration " << n;
    p.scroll(1);
    for (int n = 4; n <= 5; ++n) EXPECT_TRUE(placeShown(n)) << "decoration " << n;
    p.scroll(2);
    // Decoration 3 is placed first because its result, the slide at frame 2, has to be measured
    // while the list is still shown.
    ASSERT_TRUE(placeDeco(p, w, 3));
    EXPECT_EQ(w.find("bgClip.sliderClip").currentFrame(), 2);
    EXPECT_TRUE(clearOfList("bgClip.sliderClip"));
    for (int n : {1, 2}) ASSERT_TRUE(placeDeco(p, w, n));
    p.scroll(1);
    for (int n : {4, 5}) ASSERT_TRUE(placeDeco(p, w, n));
    w.stage.advanceMs(1100);
    EXPECT_TRUE(w.find("text1_mc").visible());
    EXPECT_FALSE(w.find("sidePanel").visible());
}

TEST_F(Level2Chair, DecorationsInAnyOrderAndTheEndPanelComesWithTheFifth) {
    toDecorations(p, w);
    // Set here and read again at the end: finishing the level must leave the value as it was.
    w.game->selectNo1 = 1;
    ClipRef chain = w.find("bgClip.chaindamageMc.chaindamageMc1");
    EXPECT_EQ(chain.currentFrame(), 3);
    // A decoration let go away from its place changes nothing in the scene and can be taken again.
    ASSERT_TRUE(placeDeco(p, w, 2, true));
    EXPECT_EQ(w.find("bgClip.horseClip").currentFrame(), 1);
    EXPECT_TRUE(w.find("sidePanel.clip.decoMc2").pressable());
    for (int n : {3, 1, 2}) ASSERT_TRUE(placeDeco(p, w, n));
    EXPECT_EQ(chain.currentFrame(), 4);
    EXPECT_EQ(w.find("bgClip.horseClip").currentFrame(), 2);
    EXPECT_EQ(w.find("bgClip.sliderClip").currentFrame(), 2);
    // Taken while the list scrolls on.
    w.press("sidePanel.arrowMc1");
    p.releaseHere();
    // scroll() allows 1100 ms for a move. At 900 ms the list is still on its way, and a decoration
    // taken now must work all the same.
    w.stage.advanceMs(900);
    ASSERT_TRUE(placeDeco(p, w, 5));
    EXPECT_TRUE(w.find("bgClip.bg_Mc.decoMc5").visible());
    // Four of the five are placed, so the panel must not come yet. The 200 ms that follow let the
    // list come to rest.
    EXPECT_FALSE(w.find("text1_mc").visible());
    w.stage.advanceMs(200);
    ASSERT_TRUE(placeDeco(p, w, 4));
    EXPECT_TRUE(w.find("bgClip.decoMc4").visible());
    w.stage.advanceMs(1100);
    EXPECT_TRUE(w.find("text1_mc").visible());
    EXPECT_EQ(w.find("text1_mc").currentFrame(), 4);
    ASSERT_TRUE(w.click("text1_mc.nextbut5"));
    EXPECT_EQ(w.screen(), "finalPage");
    EXPECT_EQ(w.game->selectNo1, 1);
}

TEST(Level2Package, HoldsWhatTheLevelNames) {
    Level2World w;
    ASSERT_TRUE(w.game);
    // Gathers mismatches as the expectations are stated; the comparison at the end of the test
    // prints them together.
    engine::PackageExpectations expect(*w.root->context()->library);
    auto& root = expect.symbol(w.root->symbolId());
    for (const char* c : {"bgClip", "arrowMc", "toolPanel", "barMc", "dreamClip", "text1_mc",
                          "dragMc", "zoomPanel", "sidePanel", "line1", "panMc", "zoomMc"}) {
        root.child(5, c);
    }
    expect.symbol("Level2Carrier").frames(56);
    // The tip is looked up as dragMc.hitMc whatever is in hand, so a carrier frame without it
    // would leave that thing with nothing to rub or drop with.
    for (int f = 1; f <= 56; ++f) expect.symbol("Level2Carrier").child(f, "hitMc");
    expect.symbol("Level2Scene")
        .child(1, "holeMc1", "w2_329")
        .child(1, "holeMc2", "w1_327")
        .child(1, "crackMc1", "r1_331")
        .child(1, "crackMc2", "q2_333")
        .child(1, "crackAnim", "dfghdg_335")
        .child(1, "roundClip")
        .child(1, "chaindamageMc")
        .child(1, "chairMc")
        .child(1, "horseClip")
        .child(1, "sliderClip")
        .child(1, "decoMc4")
        .child(1, "bg_Mc");
    // The lengths match the rubbing bounds: the third tool ends the holes at 360, and the cracks
    // end at 120.
    for (const char* cls : {"w1_327", "w2_329"}) expect.symbol(cls).frames(360).className(cls);
    for (const char* cls : {"q2_333", "r1_331"}) expect.symbol(cls).frames(120).className(cls);
    expect.symbol("dfghdg_335")
        .frames(23)
        .label("step1", 1)
        .label("start1", 2)
        .label("step2", 12)
        .label("start2", 13);
    // A bar has one frame more than the moves it takes: 238 moves from frame 1 reach 239, and the
    // 149 moves of toLines reach 150.
    const std::pair<const char*, int> fills[] = {{"Symbol4_385", 239},
                                                 {"bbh2_389", 239},
                                                 {"bbh3_390", 239},
                                                 {"bbh4_391", 239},
                                                 {"bbh5_392", 150}};
    for (const auto& [cls, frames] : fills) expect.symbol(cls).frames(frames).className(cls);
    expect.symbol("Level2Rings").label("end", 4).child(1, "round1").child(1, "round2");
    expect.symbol("Level2Bar").label("end", 6);
    expect.symbol("Level2Bubble").frames(7).label("end", 7);
    expect.symbol("Level2Hint").frames(19).child(2, "chairBtn").child(13, "hitClip");
    // The chair's pieces are brought over arrowMc.hit, while the chain and the decorations use
    // hitClip, so the two names are not interchangeable.
    for (int f : {3, 4, 5}) expect.symbol("Level2Hint").child(f, "hit");
    for (int f : {10, 11, 12, 14, 15, 16, 17, 18, 19}) {
        expect.symbol("Level2Hint").child(f, "hitClip");
    }
    expect.symbol("Level2Tray").frames(5).child(4, "toolMc6").child(5, "toolMc7");
    expect.symbol("Level2Message").child(3, "nextbut4").child(4, "nextbut5");
    expect.symbol("Level2CloseUp").frames(3).child(2, "chainMc").child(2, "textMc1");
    expect.symbol("Level2CloseUp").child(3, "strichMc");
    expect.symbol("Level2SideList").child(1, "clip").child(2, "clip").child(1, "arrowMc1");
    expect.symbol("Level2Line").frames(4).child(2, "hit1").child(2, "hit2");
    expect.symbol("Broken_309").frames(4).className("Broken_309").child(1, "anim");
    expect.symbol("Level2ChairTray").child(1, "tooMc_1").child(2, "tooMc_2").child(2, "tooMc_3");
    expect.symbol("Level2ChairCloseUp").child(2, "chair").child(2, "s6");
    // toScrews relies on this length: it expects the chair at frame 7 once the three pieces are
    // in.
    expect.symbol("Level2Chair").frames(7);
    expect.symbol("Tween3copy2_436").frames(12).className("Tween3copy2_436");
    expect.symbol("Level2SceneChair").label("end", 2);
    expect.symbol("Level2SceneBunting").child(1, "decoMc5");
    expect.registeredMethods(w.root->context()->methods.methodNames());
    EXPECT_EQ(expect.mismatches(), std::vector<std::string>{});
}

TEST(Level2Playthrough, FromTheEntryToTheFinalPageRenderingEachScreen) {
    Level2World w;
    Level2Player p{w};
    p.enter();
    w.stage.advanceMs(1600);
    w.renderScreen("01_intro");
    ASSERT_TRUE(w.press("text1_mc.nextbut4"));
    w.stage.advanceMs(1100);
    w.renderScreen("02_hint");
    ASSERT_TRUE(w.press("arrowMc.hitClip"));
    w.stage.advanceMs(2100);
    w.renderScreen("03_tray");
    ASSERT_TRUE(p.take("toolPanel.toolMc1"));
    // Stops halfway for the picture. rubPair below goes on from frame 60, since rubbing continues
    // from the spot's present frame.
    p.rubUntil("holeMc1", kFirstTool, 60);
    w.renderScreen("04_blower");
    p.rubPair("holeMc1", "holeMc2", kFirstTool, 120);
    // A bubble needs 1000 ms to come and stays for 2400 ms, so 1500 ms falls while it is shown.
    w.stage.advanceMs(1500);
    w.renderScreen("05_bubble");
    w.stage.advanceMs(3000);
    ASSERT_TRUE(p.take("toolPanel.toolMc2"));
    p.rubUntil("holeMc1", kFirstTool + 1, 180);
    w.renderScreen("06_shovel");
    p.rubPair("holeMc1", "holeMc2", kFirstTool + 1, 240);
    w.stage.advanceMs(2000);
    ASSERT_TRUE(p.take("toolPanel.toolMc3"));
    p.rubPair("holeMc1", "holeMc2", kFirstTool + 2, 360);
    w.renderScreen("07_holes_done");
    p.waitBubble();
    w.stage.advanceMs(1000);
    ASSERT_TRUE(p.take("toolPanel.toolMc4"));
    p.rubUntil("crackMc1", kFirstTool + 3, 60);
    w.renderScreen("08_trowel");
    p.rubPair("crackMc1", "crackMc2", kFirstTool + 3, 120);
    p.waitBubble();
    w.stage.advanceMs(600);
    w.renderScreen("09_hammer_tray");
    ASSERT_TRUE(p.take("toolPanel.toolMc5"));
    w.driver.bringTip(p.tip(), w.find("bgClip.crackAnim"));
    w.renderScreen("10_hammer");
    w.driver.release(w.stage.pointer());
    // A few ticks are enough to catch the blow in motion; the 1000 ms after the picture let it end
    // and the hammer return.
    w.stage.advanceTicks(5);
    w.renderScreen("11_blow");
    w.stage.advanceMs(1000);
    p.strike();
    w.stage.advanceMs(2000);
    EXPECT_EQ(w.find("bgClip.crackAnim").currentFrame(), 23);
    w.renderScreen("12_zoomed_back");
    w.stage.advanceMs(100);
    w.renderScreen("13_chain_hint");
    p.pressHotspot();
    w.stage.advanceMs(1000);
    w.renderScreen("14_chain_zoomed");
    p.pressHotspot();
    w.stage.advanceMs(1100);
    w.renderScreen("15_parts");
    // dropPart would take and release in one go. The steps are written out so that the part can be
    // drawn while it is carried.
    ASSERT_TRUE(w.driver.pressOn(w.find("sidePanel.clip.dragClip2")));
    w.driver.bringTip(p.tip(), w.find("arrowMc.hitClip"));
    w.renderScreen("16_part_carried");
    p.releaseHere();
    p.scroll(1);
    ASSERT_TRUE(p.dropPart(6));
    p.scroll(1);
    w.renderScreen("17_parts_page3");
    ASSERT_TRUE(p.dropPart(8));
    w.stage.advanceMs(1600);
    ASSERT_TRUE(p.take("toolPanel.toolMc6"));
    w.driver.rub(p.tip(), w.find("arrowMc.hitClip"), 80);
    w.renderScreen("18_oil");
    // 80 + 69 = 149 moves, the full measure, with a picture taken on the way.
    w.driver.rub(p.tip(), w.find("arrowMc.hitClip"), 69);
    w.stage.advanceMs(3100);
    w.renderScreen("19_lines_hint");
    p.pressHotspot();
    w.stage.advanceMs(1600);
    ASSERT_TRUE(p.take("toolPanel.toolMc7"));
    p.pressHere();
    w.driver.bringTip(p.tip(), w.find("line1.hit1"));
    w.renderScreen("20_pen");
    w.driver.bringTip(p.tip(), w.find("line1.hit2"));
    p.releaseHere();
    w.stage.advanceMs(600);
    p.trace();
    w.stage.advanceMs(600);
    p.trace();
    // The wait is cut into 100, 2000 and 2100 ms, 4200 in all, the same as toChair allows from the
    // last line to the chair's hint.
    w.stage.advanceMs(100);
    w.renderScreen("21_lines_done");
    w.stage.advanceMs(2000);
    w.renderScreen("22_swing_mended");
    w.stage.advanceMs(2100);
    EXPECT_EQ(w.find("bgClip").x(), p.level().bgX1);
    w.stage.advanceMs(1000);
    w.renderScreen("23_chair_hint");
    ASSERT_TRUE(w.press("arrowMc.chairBtn"));
    p.releaseHere();
    w.stage.advanceMs(2100);
    w.renderScreen("24_chair_closeup");
    for (int piece = 1; piece <= 3; ++piece) {
        ASSERT_TRUE(p.take("panMc.tooMc_1"));
        w.driver.bringTip(p.tip(), w.find("arrowMc.hit"));
        if (piece == 2) w.renderScreen("25_piece");
        p.releaseHere();
        w.stage.advanceMs(2100);
    }
    ASSERT_TRUE(p.take("panMc.tooMc_2"));
    w.driver.bringTip(p.tip(), w.find("zoomMc.s1"));
    w.renderScreen("26_screwdriver");
    p.releaseHere();
    // Starts at 2 because the first screw was done above, after its picture.
    for (int n = 2; n <= 6; ++n) {
        w.driver.bringTip(p.tip(), w.find("zoomMc.s" + std::to_string(n)));
        p.releaseHere();
    }
    w.stage.advanceMs(2100);
    ASSERT_TRUE(p.take("panMc.tooMc_3"));
    for (int n = 1; n <= 6; ++n) {
        w.driver.bringTip(p.tip(), w.find("zoomMc.s" + std::to_string(n)));
        p.releaseHere();
        if (n == 3) {
            // Draws the third blow while it is under way. The 700 ms after it still run in full,
            // so the mallet is back for the fourth.
            w.stage.advanceTicks(6);
            w.renderScreen("27_mallet");
        }
        w.stage.advanceMs(700);
    }
    w.stage.advanceMs(3500);
    w.renderScreen("28_decorations");
    for (int n = 1; n <= 3; ++n) {
        ASSERT_TRUE(w.driver.pressOn(w.find("sidePanel.clip.decoMc" + std::to_string(n))));
        w.driver.bringTip(p.tip(), w.find("arrowMc.hitClip"));
        if (n == 3) w.renderScreen("29_deco_carried");
        p.releaseHere();
    }
    p.scroll(1);
    ASSERT_TRUE(placeDeco(p, w, 4));
    ASSERT_TRUE(placeDeco(p, w, 5));
    w.stage.advanceMs(1100);
    w.renderScreen("30_end_panel");
    ASSERT_TRUE(w.click("text1_mc.nextbut5"));
    ASSERT_EQ(w.screen(), "finalPage");
    w.stage.advanceMs(1100);
    w.renderScreen("31_final_page");
}

}  // namespace
}  // namespace park::test
