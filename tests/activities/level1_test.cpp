// The activities game's first level on its real package: its edge cases and a playthrough from
// its entry to its result panel, rendering its screens.
#include "games/activities/level1.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/package/expectations.h"
#include "tests/activities/level1_play.h"

namespace activities::test {
namespace {

// Runs the level's rules one at a time: each test starts with the level freshly entered at its
// first step and uses the stage helpers of Level1Play to reach the step it is about. From there it
// drives the pointer and reads back clip frames, the step number checkNum1, the counters checkNum2
// and starthit1, and the log of sounds. Time moves only through advanceMs, so each wait decides
// which delayed steps have run when a check is made. The tests outside the fixture build their own
// world, for repeated visits, for the package's clips and for one whole play with pictures.
struct Level1 : ::testing::Test {
    ActivitiesWorld w;
    // Holds a reference to w, so w has to be declared before it.
    Level1Play play{w};
    // A fatal failure here, also one inside enter(), makes gtest skip the test body. In a test
    // body it is different: an ASSERT that fails inside a play helper ends that helper alone, and
    // the test goes on.
    void SetUp() override {
        ASSERT_TRUE(w.game);
        w.toSelectPage(0);
        play.enter();
    }
    // Counts exact matches in everything logged so far. A test that wants the sounds of one action
    // clears the mixer's log just before it.
    int count(const std::string& sound) const {
        const auto names = w.played();
        return static_cast<int>(std::count(names.begin(), names.end(), sound));
    }
    engine::ClipRef carrier() const { return w.find("dragMc"); }
};

// The carrier's frame tells what is in hand: 22 for w2, 1 for an empty hand. A drop beside the bin
// has to undo all that the pick-up changed, so item, carrier, bin and hint arrow are each checked.
TEST_F(Level1, LitterDroppedOffTheBinGoesBackAndMustBeTakenAgain) {
    engine::ClipRef item = play.room("w2");
    ASSERT_TRUE(w.driver.pressOn(item));
    EXPECT_EQ(carrier().currentFrame(), 22);
    EXPECT_FALSE(item.visible());
    EXPECT_EQ(w.find("arrowMc").currentFrame(), 2);
    w.driver.move(w.at(500, 250));
    play.releaseHere();
    EXPECT_TRUE(item.visible());
    EXPECT_EQ(carrier().currentFrame(), 1);
    EXPECT_EQ(w.find("dustbinMc").currentFrame(), 1);
    EXPECT_EQ(w.find("arrowMc").currentFrame(), 1);
}

// litter() waits 700 ms after each piece; here the next piece comes after 100 ms, while earlier
// drops still play. The bin has a drop clip of its own for each of the four pieces, so they can
// overlap.
TEST_F(Level1, LitterDroppedWhileTheBinStillPlaysIsCountedOnceEach) {
    for (int k = 1; k <= 4; ++k) {
        ASSERT_TRUE(w.driver.pressOn(play.room("w" + std::to_string(k))));
        play.dropOn(w.find("dustbinMc"));
        w.stage.advanceMs(100);  // far less than a bin drop lasts
    }
    // Together with the last 100 ms of the loop this is 1100 ms after the fourth drop: the counter
    // reads 0, and the step number is checked after another 1100 ms.
    w.stage.advanceMs(1000);
    EXPECT_EQ(w.game->checkNum2, 0);
    w.stage.advanceMs(1100);
    EXPECT_EQ(w.game->checkNum1, 2) << "the fourth piece ends the litter step";
    // Frame 2 on the first book shows that the book step has opened.
    EXPECT_EQ(w.find("Lev1Bg.b_1").currentFrame(), 2);
}

// The slot follows the order of shelving and the slot's frame follows the book: b_3 shelved first
// shows book1 on frame 3, and book2 stays hidden until a second book really lands.
TEST_F(Level1, BooksFillTheSlotsInTheOrderShelved) {
    play.litter();
    ASSERT_TRUE(w.driver.pressOn(play.room("b_3")));
    EXPECT_EQ(carrier().currentFrame(), 27);
    play.dropOn(w.find("arrowMc.hit"));
    EXPECT_TRUE(play.room("book1").visible());
    EXPECT_EQ(play.room("book1").currentFrame(), 3);
    EXPECT_FALSE(play.room("book2").visible());
    // A book dropped off the shelf goes back to its place.
    ASSERT_TRUE(w.driver.pressOn(play.room("b_1")));
    w.driver.move(w.at(300, 420));
    play.releaseHere();
    EXPECT_TRUE(play.room("b_1").visible());
    EXPECT_FALSE(play.room("book2").visible());
}

// starthit1 is the progress of one stroke: 1 after the press, then one more for each checkpoint
// passed in order, so hit1 gives 2, hit2 gives 3 and hit3 gives 4. At 4 the swipe is done, and a
// release before that sets it to 0.
TEST_F(Level1, ASwipeCountsOnlyItsCheckpointsInOrderInOneStroke) {
    play.litter();
    play.books();
    ASSERT_EQ(carrier().currentLabel(), "line1");
    EXPECT_TRUE(w.stage.cursor().systemVisible) << "the swipe cursor shows with the pointer";
    const auto tip = play.tip();
    play.pressHere();
    // Both marks are passed out of turn, so the value stays at the 1 that the press gave.
    w.driver.bringTip(tip, w.find("arrowMc.hit2"));
    w.driver.bringTip(tip, w.find("arrowMc.hit3"));
    EXPECT_EQ(w.game->starthit1, 1) << "hit2 before hit1 does not count";
    w.driver.bringTip(tip, w.find("arrowMc.hit1"));
    w.driver.bringTip(tip, w.find("arrowMc.hit2"));
    EXPECT_EQ(w.game->starthit1, 3);
    play.releaseHere();
    EXPECT_EQ(w.game->starthit1, 0) << "a swipe is one stroke";
    play.swipe();
    EXPECT_EQ(w.game->starthit1, 4);
    EXPECT_EQ(play.room("item1").currentFrame(), 2);
    EXPECT_EQ(carrier().currentFrame(), 1);
    // The arrow's frame is 20 plus the number of the swipe, so 22 asks for the second one.
    w.stage.advanceMs(450);
    EXPECT_EQ(w.find("arrowMc").currentFrame(), 22);
}

// Unlike litter and books, this tool is not put back by a release over nothing. A hit empties the
// hand while the spot is cleaned, about a second with the shower sound, and then the tool returns
// for the next spot.
TEST_F(Level1, TheSpotCleanerStaysInHandOffTheSpotsAndEachSpotReportsOnce) {
    play.litter();
    play.books();
    play.swipes();
    play.takeTool();
    EXPECT_EQ(carrier().currentFrame(), 28);
    EXPECT_EQ(play.room("dd1").currentFrame(), 2);
    w.driver.move(w.at(700, 420));
    play.releaseHere();
    EXPECT_EQ(carrier().currentFrame(), 28) << "over no spot the tool stays in hand";
    play.dropOn(play.room("dd1"));
    EXPECT_TRUE(w.playing("shower"));
    EXPECT_EQ(carrier().currentFrame(), 1);
    w.stage.advanceMs(1000);
    EXPECT_FALSE(w.playing("shower"));
    EXPECT_EQ(w.game->checkNum2, 1);
    EXPECT_EQ(carrier().currentFrame(), 28) << "handed back";
    // The tool comes back after this drop too, but checkNum2 stays at 1, so one spot dropped on
    // twice can't stand in for another.
    play.dropOn(play.room("dd1"));  // already clean
    w.stage.advanceMs(1000);
    EXPECT_EQ(w.game->checkNum2, 1);
    EXPECT_EQ(carrier().currentFrame(), 28);
}

// A mark starts on frame 2 and each rub step moves it one frame, so 149 steps bring it to its last
// frame: 2 + 149 = 151.
TEST_F(Level1, BothTargetsOfAPairAdvanceInOneMoveAndTheToolEndsWhenBothAreClean) {
    play.litter();
    play.books();
    play.swipes();
    play.spots();
    play.takeTool();
    ASSERT_EQ(carrier().currentFrame(), 29);
    engine::ClipRef a = play.room("ww1");
    engine::ClipRef b = play.room("ww2");
    // Laying the second mark on the first puts both under the tip, so every rub step touches the
    // two together.
    b.setX(a.x());
    b.setY(a.y());
    w.fakes.mixer.clearLog();
    w.driver.rub(play.tip(), a, 1);
    EXPECT_EQ(a.currentFrame(), 3);
    EXPECT_EQ(b.currentFrame(), 3);
    EXPECT_EQ(w.find("loaderMc.bar").currentFrame(), 3);
    // With the single step above this makes 149. Both marks finish in the same move, which is why
    // the log holds two "point" sounds and the tray already shows frame 3, the next tool.
    w.driver.rub(play.tip(), a, 148);
    EXPECT_EQ(a.currentFrame(), 151);
    EXPECT_EQ(carrier().currentFrame(), 1);
    EXPECT_EQ(w.find("toolsMc").currentFrame(), 3);
    EXPECT_EQ(count("point"), 2);
}

// The waits between tools are those of play(); a shorter one would try to take a tool that the
// tray does not offer yet.
TEST_F(Level1, TheMarkToolEndsSilentlyTheDustToolWithAChimeAndTheDustEatsOnce) {
    play.litter();
    play.books();
    play.swipes();
    play.spots();
    play.rubPair("ww1", "ww2");
    play.nextOffer(1200 + 1000 + 800 + 800 + 1200);
    play.rubPair("sp1", "sp2");
    play.nextOffer();
    play.takeTool();
    // The large mark has 201 frames and starts on 2, so it needs 199 steps. The last one is made
    // apart, after the log is cleared, so that the sounds counted belong to the end of the tool.
    w.driver.rub(play.tip(), play.room("wMc"), 198);
    w.fakes.mixer.clearLog();
    w.driver.rub(play.tip(), play.room("wMc"), 1);
    EXPECT_EQ(carrier().currentFrame(), 1);
    EXPECT_EQ(count("point"), 0) << "tool 4 ends without a sound";
    play.nextOffer();
    play.takeTool();
    ASSERT_EQ(carrier().currentFrame(), 32);
    w.fakes.mixer.clearLog();
    play.dropOn(play.room("dustMc.hit"));
    w.stage.advanceMs(1200);
    EXPECT_EQ(count("eat"), 1);
    EXPECT_EQ(carrier().currentFrame(), 32) << "the dust tool is handed back";
    play.dropOn(play.room("dustMc.hit"));
    w.stage.advanceMs(1200);
    EXPECT_EQ(count("eat"), 1) << "the second drop eats nothing";
    // With the 1200 ms above, 2900 ms have passed since the second drop, enough for the tray to
    // offer the last tool.
    w.stage.advanceMs(1700);
    play.takeTool();
    // The dust takes 200 steps to reach frame 251, so rubbing begins on frame 51. Again the last
    // step is made alone to catch its sound.
    w.driver.rub(play.tip(), play.room("dustMc"), 199);
    w.fakes.mixer.clearLog();
    w.driver.rub(play.tip(), play.room("dustMc"), 1);
    EXPECT_EQ(play.room("dustMc").currentFrame(), 251);
    EXPECT_EQ(count("point"), 1) << "tool 6 ends with a chime";
}

TEST_F(Level1, StepsDueAfterTheLevelIsLeftDoNothing) {
    // These are the moves of litter() without its final wait and its check for step 2, so the
    // change to the books is still due when the menu is pressed.
    for (int k = 1; k <= 4; ++k) {
        ASSERT_TRUE(w.driver.pressOn(play.room("w" + std::to_string(k))));
        play.dropOn(w.find("dustbinMc"));
        w.stage.advanceMs(700);
    }
    ASSERT_TRUE(w.click("menuBtn"));
    ASSERT_EQ(w.screen(), "selectPage");
    // Longer than the change of step needs; a step that still ran after leaving would set
    // checkNum1 to 2.
    w.stage.advanceMs(3000);
    EXPECT_EQ(w.game->checkNum1, 1);
}

// Left by the menu at any moment of the opening and entered straight again, the level runs
// one step chain: the earlier visit's steps do not run in the new one.
TEST(Level1Visits, LeftEarlyAndEnteredAgainTheLevelRunsOneChain) {
    // The opening takes up to 1500 ms in enter(), so each of these times leaves a different part
    // of it pending.
    for (const double leaveAfter : {100.0, 300.0, 500.0, 700.0, 1000.0, 1300.0}) {
        SCOPED_TRACE(leaveAfter);
        // A new world for each time keeps the passes independent of one another.
        ActivitiesWorld w;
        ASSERT_TRUE(w.game);
        w.toSelectPage(0);
        Level1Play play{w};
        ASSERT_TRUE(w.click("lev1"));
        w.stage.advanceMs(leaveAfter);
        ASSERT_TRUE(w.click("menuBtn"));
        ASSERT_EQ(w.screen(), "selectPage");
        w.stage.advanceMs(650);  // the cards are live
        play.enter();
        // Gives steps left over from the first visit time to show themselves before the step
        // number is read.
        w.stage.advanceMs(2000);
        EXPECT_EQ(w.game->checkNum1, 1) << "one chain: still at the litter";
        play.litter();
        EXPECT_EQ(w.find("dustbinMc").x(), -100) << "the bin has left";
        play.books();
        EXPECT_EQ(w.find("arrowMc").currentFrame(), 21) << "the first swipe";
    }
}

// Left by the menu while a spot's cleaning animation plays (the hand already empty), the
// level stops its shower loop: nothing sounds on the level choice page.
TEST_F(Level1, LeavingDuringASpotsCleaningStopsTheShowerLoop) {
    play.litter();
    play.books();
    play.swipes();
    play.takeTool();
    ASSERT_EQ(carrier().currentFrame(), ActivitiesLevel1::kSpotCleaner);
    play.dropOn(play.room("dd1"));
    ASSERT_EQ(carrier().currentFrame(), 1) << "the hand is empty while the spot is cleaned";
    ASSERT_TRUE(w.playing("shower"));
    ASSERT_TRUE(w.click("menuBtn"));
    ASSERT_EQ(w.screen(), "selectPage");
    EXPECT_FALSE(w.playing("shower"));
    EXPECT_FALSE(w.game->heartsoundChannel.playing());
    // The cleaning lasts about 1000 ms, so its end falls inside this wait and must not start the
    // sound again.
    w.stage.advanceMs(2000);
    EXPECT_FALSE(w.playing("shower"));
    EXPECT_TRUE(w.stage.cursor().systemVisible);
}

// A second press with something in hand picks up nothing: the hand holds one thing.
TEST_F(Level1, APressWithLitterInHandPicksUpNothingMore) {
    ASSERT_TRUE(w.driver.pressOn(play.room("w1")));
    ASSERT_EQ(carrier().currentFrame(), ActivitiesLevel1::kFirstLitter);
    // The press does reach w2, so the carrier staying on the first piece's frame shows that the
    // level itself refused it.
    ASSERT_TRUE(w.driver.pressOn(play.room("w2")));
    EXPECT_EQ(carrier().currentFrame(), ActivitiesLevel1::kFirstLitter);
    EXPECT_TRUE(play.room("w2").visible()) << "the second piece stays where it lies";
    play.dropOn(w.find("dustbinMc"));
    EXPECT_FALSE(play.room("w1").visible());
}

// Nothing is played here. Expectations are collected and compared in one go at the end, so a
// failure lists every clip, frame count or method that doesn't fit.
TEST(Level1Package, HoldsTheClipsTheLevelReaches) {
    ActivitiesWorld w;
    ASSERT_TRUE(w.game);
    const auto& context = *w.root->context();
    engine::PackageExpectations expect(*context.library);
    auto& room = expect.symbol("Level1Room");
    for (const char* name : {"item1", "item2", "item3", "book1", "book2", "book3", "ww1", "ww2",
                             "sp1",   "sp2",   "wMc",   "dd1",   "dd2",   "dd3",   "dd4", "dd5",
                             "b_1",   "b_2",   "b_3",   "w1",    "w2",    "w3",    "w4"}) {
        room.child(1, name);
    }
    room.child(1, "dustMc", "dut_362");
    expect.symbol("dut_362").className("dut_362").frames(251);
    // The level looks up the hit area by name while the dust is on different frames, so each of
    // the 251 frames must hold one.
    for (int f = 1; f <= 251; ++f) expect.symbol("dut_362").child(f, "hit");
    expect.symbol("Level1Spot").frames(3).child(3, "clean", "Symbol3_345");
    expect.symbol("Symbol3_345").className("Symbol3_345").frames(23);
    expect.symbol("Level1Mark").frames(151);
    expect.symbol("Level1BigMark").frames(201);
    expect.symbol("Level1ShelfBook").frames(3);
    auto& bin = expect.symbol("Level1Bin").frames(5);
    // Frame f holds the clip for piece f - 1: drop1 on frame 2 up to drop4 on frame 5.
    for (int f = 2; f <= 5; ++f) bin.child(f, "drop" + std::to_string(f - 1), "t1_390");
    expect.symbol("t1_390").className("t1_390").frames(16);
    expect.symbol("Level1Tray").frames(6);
    expect.symbol("Level1Loader")
        .frames(3)
        .child(2, "bar", "LLoad1_399")
        .child(3, "bar", "LLoad1copy_400");
    expect.symbol("LLoad1_399").className("LLoad1_399").frames(300);
    expect.symbol("LLoad1copy_400").className("LLoad1copy_400").frames(200);
    // Frame 4 carries the target for the books, and frames 21 to 23 the three checkpoints of each
    // swipe.
    auto& hint = expect.symbol("Level1Hint").frames(23).child(4, "hit");
    for (int f = 21; f <= 23; ++f) hint.child(f, "hit1").child(f, "hit2").child(f, "hit3");
    expect.symbol("ActivitiesGame").child(4, "arrowMc", "Level1Hint");
    expect.registeredMethods(context.methods.methodNames());
    EXPECT_EQ(expect.mismatches(), std::vector<std::string>{});
}

TEST(Level1Playthrough, FromTheEntryToTheResultPanelWithItsStars) {
    ActivitiesWorld w;
    ASSERT_TRUE(w.game);
    w.prefix = "activities_level1";
    w.toSelectPage(0);
    // The second member replaces the empty snapshot callback, so each stage that play() reports is
    // rendered under its name.
    Level1Play play{w, [&w](const std::string& name) { w.renderScreen(name); }};
    w.stage.random().script({0.7});
    play.play();
    // The ASSERTs inside play() can't stop this test, so reaching step 18 is checked here before
    // the result panel is read.
    ASSERT_EQ(w.game->checkNum1, 18);
    EXPECT_EQ(w.game->levelNum, 1);
    EXPECT_TRUE(w.find("finalMc.star3").visible()) << "0.7 draws three stars";
    EXPECT_TRUE(w.find("finalMc.nextBut1").visible());
    w.renderScreen("result");
    ASSERT_TRUE(w.click("finalMc.nextBut1"));
    EXPECT_EQ(w.screen(), "selectPage");
    EXPECT_TRUE(w.playing("bg1"));
}

}  // namespace
}  // namespace activities::test
