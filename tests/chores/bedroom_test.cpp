// The bedroom on the real package: its chores' edge cases and a playthrough from its entry to
// its result panel, drawing its screens to build/screens/chores_bedroom_*.png.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/package/expectations.h"
#include "tests/chores/bedroom_play.h"

namespace chores::test {
namespace {

// Starts each test just inside the bedroom, before its opening has run. The world is declared
// before the player because the player keeps a reference to it. A fatal failure during set-up
// keeps the test body from running.
struct BedroomTest : ::testing::Test {
    ChoresWorld w;
    BedroomPlay play{w};
    void SetUp() override {
        ASSERT_TRUE(w.game);
        w.toSelectPage();
        play.enter();
    }
    // The carrier's frame tells what is in hand, and frame 1 is the empty hand. Thing s01 shows
    // frame 46, rubbish k shows 55 + k, garment k shows 65 + k and the key, tool 5, shows 77.
    int carried() const { return w.find("dragMc").currentFrame(); }
};

TEST_F(BedroomTest, TheOpeningShowsTheTextThenTheChecklistAndOffersTheThings) {
    EXPECT_EQ(w.find("roommc.s01").buttonMode(), false);
    w.stage.advanceMs(500 + 800 + 100);
    EXPECT_EQ(w.find("textmc").currentFrame(), 5);
    // This runs the opening's full 8000 ms on top of the 1400 already spent. The overshoot does no
    // harm, since the room then waits for the player.
    play.opening();
    EXPECT_DOUBLE_EQ(w.find("panel001").y(), 30);
    for (int k = 1; k <= Bedroom::kThings; ++k) {
        EXPECT_TRUE(w.find(BedroomPlay::numbered("roommc.s0", k)).buttonMode()) << k;
    }
}

TEST_F(BedroomTest, AMissKeepsTheThingInHandAndTheRoomZoomed) {
    play.opening();
    play.pick(play.room("s03"));
    // Gives the room's zoom time to finish before its scale is read.
    w.stage.advanceMs(800);
    EXPECT_EQ(carried(), 48);
    EXPECT_DOUBLE_EQ(w.find("roommc").scaleX(), Bedroom::kRoomZoom);
    // A press far from the place changes nothing.
    w.driver.move(w.at(700, 420));
    w.driver.press(w.at(700, 420));
    w.driver.release(w.at(700, 420));
    EXPECT_EQ(carried(), 48);
    // A thing's frame tells where it is: 2 while it is carried, 3 once it is back in its place.
    EXPECT_EQ(play.room("s03").currentFrame(), 2);
    EXPECT_DOUBLE_EQ(w.find("roommc").scaleX(), Bedroom::kRoomZoom);
    play.putOver(play.room("s03"));
    EXPECT_EQ(carried(), 1);
    EXPECT_EQ(play.room("s03").currentFrame(), 3);
    // Putting the thing back also ticks its entry on the checklist.
    EXPECT_EQ(w.find("panel001.panel001.s003").currentFrame(), 2);
    w.stage.advanceMs(800);
    EXPECT_DOUBLE_EQ(w.find("roommc").scaleX(), 1);
}

TEST_F(BedroomTest, TheChecklistPagesTurnBothWays) {
    play.opening();
    ASSERT_TRUE(w.press("panel001.r02"));
    w.stage.advanceMs(800);
    EXPECT_DOUBLE_EQ(w.find("panel001.panel001").x(), -235);
    // On the last page the arrow onwards shows its second frame and takes no press; after turning
    // back, the other arrow shows that frame instead.
    EXPECT_EQ(w.find("panel001.r02").currentFrame(), 2);
    EXPECT_FALSE(w.find("panel001.r02").pressable());
    ASSERT_TRUE(w.press("panel001.r01"));
    w.stage.advanceMs(800);
    EXPECT_DOUBLE_EQ(w.find("panel001.panel001").x(), 220);
    EXPECT_EQ(w.find("panel001.r01").currentFrame(), 2);
}

TEST_F(BedroomTest, TheTenthThingSendsTheChecklistAwayASecondLater) {
    play.opening();
    play.tidyAll();
    // The last put-down in tidyAll is already followed by 800 ms, so the panel is looked at 2600
    // ms after it: the wait of a second and the slide are both over.
    w.stage.advanceMs(1000 + 800);
    EXPECT_DOUBLE_EQ(w.find("panel001").y(), -150);
}

TEST_F(BedroomTest, RubbishMissesStayInHandAndTheTenthPieceFillsTheCounterBar) {
    play.opening();
    play.tidyAll();
    play.toRubbish();
    // The bar's frame tells the chore: 3 is the rubbish counter, and frame 2 is the full bar here
    // as in the later chores.
    EXPECT_EQ(w.find("barMc").currentFrame(), 3);
    play.pick(play.room("rect01"));
    EXPECT_EQ(carried(), 56);
    EXPECT_EQ(w.find("arrowMc1").currentFrame(), 2);
    w.driver.move(w.at(100, 200));
    w.driver.press(w.at(100, 200));
    EXPECT_EQ(carried(), 56) << "a miss keeps the piece in hand";
    EXPECT_EQ(play.room("rect01").currentFrame(), 3) << "no piece goes back to the floor";
    play.putOver(w.find("arrowMc1.hit1"));
    // The binned piece shows as a picture inside the bin, which is how a put-down is told from a
    // piece that merely vanished.
    EXPECT_TRUE(w.find("recyemc.rect001").visible());
    for (int k = 2; k <= Bedroom::kRubbish; ++k) play.binPiece(k);
    EXPECT_EQ(w.find("barMc").currentFrame(), 2);
    EXPECT_GE(w.timesPlayed("point"), 1);
    w.stage.advanceMs(800 + 800);
    // The bin has left to the right once the rubbish is done.
    EXPECT_DOUBLE_EQ(w.find("recyemc").x(), 1000);
}

// A child drops the rubbish on the bin and the garments on the basket, not on the arrow above
// them: a press anywhere on the picture puts the carried thing in.
TEST_F(BedroomTest, APressOnTheBinOrTheBasketPicturePutsTheCarriedThingIn) {
    struct Spot {
        double fx, fy;
    };
    // Fractions of the picture's width and height: the middle and points towards its edges, so a
    // target covering just part of the picture would fail at one of them.
    const Spot spots[] = {{0.5, 0.5},  {0.5, 0.85}, {0.15, 0.6},
                          {0.85, 0.4}, {0.5, 0.15}, {0.3, 0.9}};
    play.opening();
    play.tidyAll();
    play.toRubbish();
    int k = 0;
    for (int round = 0; round < 2; ++round) {
        for (const Spot& s : spots) {
            // Ten pieces share six spots: the first round uses all six, the second the first four,
            // and then the break ends it.
            if (++k > Bedroom::kRubbish) break;
            play.pick(play.room(BedroomPlay::numbered("rect0", k)));
            ASSERT_EQ(carried(), 55 + k);
            play.pressAt(BedroomPlay::onPicture(w.find("recyemc"), s.fx, s.fy));
            EXPECT_EQ(carried(), 1) << "piece " << k << " at " << s.fx << ", " << s.fy;
            EXPECT_TRUE(w.find(BedroomPlay::numbered("recyemc.rect00", k)).visible()) << k;
        }
    }
    ASSERT_EQ(carried(), 1);
    play.toGarments();
    // The six spots now serve the garments dr01 to dr06, one each.
    k = 0;
    for (const Spot& s : spots) {
        ++k;
        play.pick(play.room(BedroomPlay::numbered("dr0", k)));
        ASSERT_EQ(carried(), 65 + k);
        play.pressAt(BedroomPlay::onPicture(w.find("basketmc"), s.fx, s.fy));
        EXPECT_EQ(carried(), 1) << "garment " << k << " at " << s.fx << ", " << s.fy;
        EXPECT_TRUE(w.find(BedroomPlay::numbered("basketmc.dr00", k)).visible()) << k;
    }
}

// Each tool is taken where a child sees it, in the assistant's hand: a press anywhere on the
// held tool's picture takes it.
TEST_F(BedroomTest, APressOnTheToolInTheAssistantsHandTakesIt) {
    struct Spot {
        double fx, fy;
    };
    const Spot spots[] = {{0.5, 0.5}, {0.5, 0.9}, {0.1, 0.5}, {0.9, 0.5}, {0.5, 0.1}};
    int taken = 0;
    // Replaces takeTool's own press for the whole playthrough. The function holds references to
    // locals of this test, so it must not be called after the test body ends.
    play.taking = [&](int t) {
        const engine::ClipRef held = w.find("model001.tool001");
        for (const Spot& s : spots) {
            const engine::Point p = BedroomPlay::onPicture(held, s.fx, s.fy);
            // The spot that reacts is a separate clip from the tool the child sees. Its bounds
            // must cover all five points on the picture, though only one of them is pressed below.
            const auto spot =
                w.find(std::string("arrowMc1.") + Bedroom::tool(t).hotspot).lock()->globalBounds();
            ASSERT_TRUE(spot);
            EXPECT_TRUE(spot->contains(p)) << "tool " << t << " at " << s.fx << ", " << s.fy;
        }
        // Picks one point per tool by remainder: tool 1 takes the second, tool 5 the first, tool 9
        // the fifth. Over nine tools each point is pressed at least once.
        const Spot& s = spots[static_cast<size_t>(t) % std::size(spots)];
        play.pressAt(BedroomPlay::onPicture(held, s.fx, s.fy));
        // The carried tool follows the pointer's moves, so a move is needed before its tip can be
        // relied on.
        play.settle();
        EXPECT_EQ(carried(), Bedroom::tool(t).carrierFrame) << "tool " << t;
        ++taken;
    };
    // No tool has number 0, so this plays through all nine instead of stopping with one in hand.
    play.toToolInHand(0);
    w.stage.advanceMs(800 + 3000 + 600);
    EXPECT_EQ(taken, Bedroom::kTools);
    EXPECT_EQ(w.find("panel002.dec01").buttonMode(), true) << "all nine tools did their chores";
}

TEST_F(BedroomTest, TheVacuumBarIsFullExactlyWhenTheFourPatchesAreCleanAndItsLoopStops) {
    play.toVacuumInHand();
    EXPECT_EQ(carried(), Bedroom::kVacuumFrame);
    EXPECT_TRUE(w.playing("mach01"));
    // Effects off stop the loop, on again restarts it.
    w.click("snd_mc1");
    EXPECT_FALSE(w.playing("mach01"));
    w.click("snd_mc1");
    EXPECT_TRUE(w.playing("mach01"));
    // The hand's trip to the toggle may take the nozzle over a patch: those steps count too.
    const int steppedOn4 = play.room("duty004").currentFrame() - 1;
    // The counts below start from frame 1 on these three patches, so the trip to the toggle must
    // not have touched them.
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(play.room(BedroomPlay::numbered("duty00", k)).currentFrame(), 1) << k;
    }
    w.stage.advanceMs(600);
    w.driver.move(w.at(400, 200));
    for (int k = 1; k <= 3; ++k) {
        // A patch takes 99 steps, one for each move over it, to go from frame 1 to 100.
        w.driver.rub(play.tip(), play.room(BedroomPlay::numbered("duty00", k) + ".hit"), 99);
    }
    // Stops one step short of clean. If the trip had made 3 steps, the patch would stand on frame
    // 4, and 95 more moves would bring it to 99.
    w.driver.rub(play.tip(), play.room("duty004.hit"), 98 - steppedOn4);
    EXPECT_EQ(w.find("barMc").currentFrame(), 4);
    EXPECT_EQ(play.room("duty004").currentFrame(), 99);
    // One of these five moves finishes the patch and fills the bar; the others must change
    // nothing, so the patch stays on 100.
    w.driver.rub(play.tip(), play.room("duty004.hit"), 5);
    EXPECT_EQ(w.find("barMc").currentFrame(), 2);
    for (int k = 1; k <= Bedroom::kPatches; ++k) {
        EXPECT_EQ(play.room(BedroomPlay::numbered("duty00", k)).currentFrame(), 100) << k;
    }
    EXPECT_FALSE(w.playing("mach01"));
    EXPECT_EQ(carried(), 1);
}

TEST_F(BedroomTest, LeavingByTheMenuDuringTheVacuumingStopsItsLoopAndComingBackStartsAnew) {
    play.toVacuumInHand();
    ASSERT_TRUE(w.playing("mach01"));
    w.driver.moveOver(w.find("menuBut01"));
    ASSERT_TRUE(w.press("menuBut01"));
    EXPECT_EQ(w.screen(), "selectpage");
    EXPECT_FALSE(w.playing("mach01"));
    // Lets any step still pending from the bedroom come due on the level choice page, before the
    // room is entered again.
    w.stage.advanceMs(5000);
    play.enter();
    // The thing was tidied to frame 3 in the first visit, so frame 1 shows that the room was
    // reset.
    EXPECT_EQ(w.find("roommc.s01").currentFrame(), 1);
    EXPECT_DOUBLE_EQ(w.find("vacum01").x(), -200);
}

TEST_F(BedroomTest, TheRollerShowsItsPaintOnlyInMovesThatStepASpot) {
    play.toToolInHand(4);
    EXPECT_EQ(carried(), 76);
    play.rub("paintrub01", 3);
    // The paint shows while the roller is stepping the spot. The move away below hides it, but the
    // spot keeps its three steps: frame 1 + 3 = 4.
    EXPECT_EQ(w.find("dragMc.paintfill01").currentFrame(), 2);
    w.driver.move(w.at(700, 420));
    EXPECT_EQ(w.find("dragMc.paintfill01").currentFrame(), 1);
    EXPECT_EQ(play.room("paintrub01").currentFrame(), 4);
}

TEST_F(BedroomTest, TheHandVacuumsLoopRestartsWithTheEffects) {
    play.toToolInHand(3);
    EXPECT_TRUE(w.playing("mach02"));
    w.click("snd_mc1");
    EXPECT_FALSE(w.playing("mach02"));
    w.click("snd_mc1");
    EXPECT_TRUE(w.playing("mach02"));
    // Takes the tool off the toggle before the counted rubbing starts.
    w.driver.move(w.at(400, 200));
    // The spot goes from frame 1 to 300 in 299 moves.
    play.rub("beddust01", 299);
    EXPECT_EQ(play.room("beddust01").currentFrame(), 300);
    EXPECT_EQ(w.find("barMc").currentFrame(), 2);
    EXPECT_FALSE(w.playing("mach02")) << "the full bar stops the loop";
}

TEST_F(BedroomTest, TheKeyIsBackInHandAfterEachDoorUntilTheFourthStartsTheTimer) {
    play.toToolInHand(5);
    EXPECT_EQ(w.find("instMc").currentLabel(), "end") << "the key has no card";
    // A press away from a waiting cupboard keeps the key in hand.
    w.driver.move(w.at(150, 200));
    w.driver.press(w.at(150, 200));
    EXPECT_EQ(carried(), 77);
    for (int k = 1; k <= 4; ++k) {
        play.putOver(play.room(BedroomPlay::numbered("bro0", k) + ".hit1"));
        // The hand is empty while a door opens. 1600 ms later the door rests on frame 35 and the
        // key returns, except after the fourth door, where the timer starts instead.
        EXPECT_EQ(carried(), 1) << k;
        w.stage.advanceMs(1600);
        EXPECT_EQ(play.room(BedroomPlay::numbered("bro0", k)).currentFrame(), 35);
        EXPECT_EQ(carried(), k < 4 ? 77 : 1) << k;
    }
    EXPECT_EQ(w.find("barMc").currentFrame(), 7);
    EXPECT_GE(w.timesPlayed("dooropen"), 4);
    // The timer, then tool 6 with no praise between.
    w.stage.advanceMs(110 * 1000 / 24 + 100);
    // The wait is 110 * 1000 / 24 = 4583 ms in whole numbers, plus 100 to spare; the bar then
    // moves on from frame 7 to 8.
    EXPECT_EQ(w.find("barMc").currentFrame(), 8);
    // The stars of earlier praises are in the log, so it is emptied to count the coming hand-over
    // alone.
    w.fakes.mixer.clearLog();
    // These 2200 ms leave no room for the 3000 ms that a praise takes.
    w.stage.advanceMs(800 + 800 + 600);
    EXPECT_EQ(w.find("model001").currentFrame(), 2);
    // The held tool's frame is its number.
    EXPECT_EQ(w.find("model001.tool001").currentFrame(), 6);
    EXPECT_EQ(w.timesPlayed("star"), 0) << "no praise between tools 5 and 6";
}

TEST_F(BedroomTest, AQuickReturnByTheMenuRunsOneChainOfSteps) {
    // Leaves 1400 ms into the opening, with later steps of this visit still to come.
    w.stage.advanceMs(500 + 800 + 100);
    ASSERT_TRUE(w.press("menuBut01"));
    ASSERT_EQ(w.screen(), "selectpage");
    play.enter();
    w.fakes.mixer.clearLog();
    // The new visit's first two steps run; the old visit's third, due meanwhile, does not.
    w.stage.advanceMs(4200);
    // Going by the waits in opening(), the third step falls 5300 ms after entering. For the old
    // visit that is about 3900 ms into the new one, inside the 4200 run here; the new visit's own
    // third step is still ahead. An old step that survived would therefore show in this count or
    // in the text's frame below.
    EXPECT_EQ(w.timesPlayed("appear1"), 2);
    EXPECT_EQ(w.find("textmc").currentFrame(), 5);
    play.opening();
    EXPECT_TRUE(w.find("roommc.s01").buttonMode());
}

TEST_F(BedroomTest, ADecorationPressedAwayFromItsPlaceStaysInHand) {
    play.toToolInHand(0);
    w.stage.advanceMs(800 + 3000 + 600);
    play.pick(w.find("panel002.dec02"));
    EXPECT_EQ(carried(), 83);
    // The place shows frame 2 while its decoration is carried and returns to 1 once the decoration
    // is put there, when the panel's entry turns to frame 2.
    EXPECT_EQ(play.room("obj002").currentFrame(), 2);
    w.driver.move(w.at(500, 330));
    w.driver.press(w.at(500, 330));
    EXPECT_EQ(carried(), 83);
    play.putOver(play.room("obj002"));
    EXPECT_EQ(play.room("obj002").currentFrame(), 1);
    EXPECT_EQ(w.find("panel002.dec02").currentFrame(), 2);
    EXPECT_EQ(carried(), 1);
}

// The fifth decoration, the rug, goes where the child can see it: its arrow and its place lie
// clear of the decoration panel, and a press on the arrow's tip puts it there.
TEST_F(BedroomTest, TheRugsArrowAndPlaceLieClearOfTheDecorationPanel) {
    play.toToolInHand(0);
    w.stage.advanceMs(800 + 3000 + 600);
    // Takes both the clip and its bounds for granted, so it is only for clips that are on the
    // stage.
    auto bounds = [&](const char* path) { return *w.find(path).lock()->globalBounds(); };
    play.pick(w.find("panel002.dec05"));
    ASSERT_EQ(w.find("arrowMc1").currentFrame(), 14);
    EXPECT_FALSE(bounds("arrowMc1").overlaps(bounds("panel002"))) << "the arrow shows in full";
    play.putOver(w.find("arrowMc1.hit1"));
    EXPECT_EQ(carried(), 1);
    // For the rug, frame 2 is the state after the put-down; obj002 is back on frame 1 by then.
    ASSERT_EQ(play.room("obj005").currentFrame(), 2);
    EXPECT_FALSE(bounds("roommc.obj005").overlaps(bounds("panel002")))
        << "the rug lies in view while the panel is up";
}

TEST_F(BedroomTest, EffectsBackOnDuringTheCupboardTimerRestartTheTick) {
    play.toToolInHand(5);
    play.openCupboards(5);
    ASSERT_EQ(w.find("barMc").currentFrame(), 7);
    // All the checks that follow must fall inside the timer's 4583 ms, while its tick still has a
    // reason to sound.
    w.stage.advanceMs(1000);
    ASSERT_TRUE(w.playing("timesnd"));
    w.click("snd_mc1");
    EXPECT_FALSE(w.playing("timesnd"));
    // Emptied so that the count of 1 below is the restart alone, not the tick's first start.
    w.fakes.mixer.clearLog();
    w.click("snd_mc1");
    EXPECT_EQ(w.timesPlayed("timesnd"), 1);
    EXPECT_TRUE(w.playing("timesnd"));
}

// The hand holds one thing. With the room zoomed, the book s08 and rubbish 6 and 7 lie where
// the carried thing's tip meets the sound toggles, where the pointer guard hides the carrier: a
// press on them there takes nothing while something is in hand, and the first thing still goes
// back to its place.
TEST_F(BedroomTest, APressOnAnotherThingWithSomethingInHandTakesNothing) {
    // One pair to try: the thing held, the carrier frame it shows, and the thing pressed while the
    // hand is full.
    struct Case {
        const char* held;
        int heldFrame;
        const char* other;
    };
    auto tryOther = [&](const Case& c) {
        play.pick(play.room(c.held));
        // The zoom moves the things on the stage, so it must have finished before the pointer goes
        // to the other one.
        w.stage.advanceMs(800);
        ASSERT_EQ(carried(), c.heldFrame) << c.held;
        const engine::ClipRef other = play.room(c.other);
        const int otherFrame = other.currentFrame();
        ASSERT_TRUE(w.driver.moveOver(other)) << c.other;
        // The press must land on the other thing for the test to mean anything; otherwise an
        // unchanged hand would prove nothing.
        ASSERT_TRUE(w.driver.pressOn(other)) << c.other;
        w.driver.release(w.stage.pointer());
        EXPECT_EQ(carried(), c.heldFrame) << c.other << " taken with " << c.held << " in hand";
        // An unchanged frame shows that the other thing was not marked as taken either.
        EXPECT_EQ(other.currentFrame(), otherFrame) << c.other;
    };
    play.opening();
    tryOther({"s01", 46, "s08"});
    play.putOver(play.room("s01"));
    EXPECT_EQ(carried(), 1);
    EXPECT_EQ(play.room("s01").currentFrame(), 3) << "the first thing went back to its place";
    w.stage.advanceMs(800);
    play.tidy(8);
    EXPECT_EQ(play.room("s08").currentFrame(), 3) << "the book is taken once the hand is free";
    // Things 1 and 8 are already tidied. The remaining eight must follow, since the rubbish comes
    // only after the tenth.
    for (int k : {2, 3, 4, 5, 6, 7, 9, 10}) play.tidy(k);
    play.toRubbish();
    for (const Case& c : {Case{"rect01", 56, "rect06"}, Case{"rect02", 57, "rect07"}}) {
        tryOther(c);
        play.putOver(w.find("arrowMc1.hit1"));
        EXPECT_EQ(carried(), 1) << c.held << " went into the bin";
        // The piece's number is the sixth character of its name, so "rect06" gives 6. This holds
        // for pieces 1 to 9 only.
        play.binPiece(c.other[5] - '0');
        EXPECT_EQ(carried(), 1) << c.other << " is taken and binned once the hand is free";
    }
}

// The vacuum cleaner is taken where a child sees it: a press on its picture takes it.
TEST_F(BedroomTest, APressOnTheVacuumCleanersPictureTakesIt) {
    play.opening();
    play.tidyAll();
    play.toRubbish();
    for (int k = 1; k <= Bedroom::kRubbish; ++k) play.binPiece(k);
    play.toGarments();
    for (int k = 1; k <= Bedroom::kGarments; ++k) play.basketGarment(k);
    play.toVacuum();
    // Goes for the cleaner's own picture, where takeVacuum presses the hotspot in arrowMc1.
    ASSERT_TRUE(w.driver.moveOver(w.find("vacum01")));
    ASSERT_TRUE(w.driver.pressOn(w.find("vacum01")));
    w.driver.release(w.stage.pointer());
    EXPECT_EQ(carried(), Bedroom::kVacuumFrame);
}

// Rolling over a thing to take grows it about its own centre: it stays under the pointer, so
// it neither flickers nor slips away from the press that follows.
TEST_F(BedroomTest, HoverGrowthKeepsEachThingToTakeInPlace) {
    // The stage distance that one step of w.at's x covers. A thing's centre may shift by no more
    // than this while it grows.
    const double unit = w.at(1, 0).x - w.at(0, 0).x;
    auto growsInPlace = [&](const std::string& name) {
        const engine::ClipRef thing = play.room(name);
        const auto before = engine::Driver::centre(thing);
        ASSERT_TRUE(before) << name;
        const double scale = thing.scaleX();
        // The growth that rolling over the thing gives it, and the shrinking on the next out.
        w.game->itemOverFun(thing, 0.05);
        EXPECT_NEAR(thing.scaleX(), scale + 0.05, 1e-9) << name;
        const auto after = engine::Driver::centre(thing);
        EXPECT_NEAR(after->x, before->x, unit) << name;
        EXPECT_NEAR(after->y, before->y, unit) << name;
        // Undoes the growth before the next thing is tried, so the chore is later played with
        // things at their usual size.
        w.game->outFun();
        EXPECT_NEAR(thing.scaleX(), scale, 1e-9) << name;
    };
    struct Chore {
        const char* stem;
        int count;
        std::function<void()> reach;  // from the chore before to this chore's things offered
    };
    // The order matters: each entry's reach carries on from where the one before left the room, so
    // the list cannot be shuffled or run in part.
    const std::vector<Chore> chores{
        {"s0", Bedroom::kThings, [&] { play.opening(); }},
        {"rect0", Bedroom::kRubbish,
         [&] {
             play.tidyAll();
             play.toRubbish();
         }},
        {"dr0", Bedroom::kGarments,
         [&] {
             for (int k = 1; k <= Bedroom::kRubbish; ++k) play.binPiece(k);
             play.toGarments();
         }},
    };
    for (const Chore& chore : chores) {
        chore.reach();
        // Numbers are simply appended to the stem, so the tenth thing is "s010", not "s10".
        for (int k = 1; k <= chore.count; ++k) growsInPlace(BedroomPlay::numbered(chore.stem, k));
    }
}

TEST(BedroomPackage, HoldsTheClipsTheLevelNames) {
    ChoresWorld w;
    ASSERT_TRUE(w.game);
    const auto& context = *w.root->context();
    // Gathers what the level relies on by name. Mismatches are collected and compared once at the
    // end, so one run reports them together instead of stopping at the first.
    engine::PackageExpectations expect(*context.library);
    auto& root = expect.symbol(w.root->symbolId());
    for (const char* name : {"roommc", "recyemc", "basketmc", "vacum01", "model001", "panel001",
                             "panel002", "instMc", "finalMc"}) {
        root.child(4, name);
    }
    auto& room = expect.symbol("BedroomScene");
    for (int k = 1; k <= 10; ++k) {
        room.child(1, BedroomPlay::numbered("s0", k)).child(1, BedroomPlay::numbered("rect0", k));
        expect.symbol(BedroomPlay::numbered("Thing", k)).frames(3);
        expect.symbol(BedroomPlay::numbered("Rubbish", k)).frames(3);
    }
    for (int k = 1; k <= 6; ++k) room.child(1, BedroomPlay::numbered("dr0", k));
    for (int k = 1; k <= 4; ++k) {
        room.child(1, BedroomPlay::numbered("duty00", k))
            .child(1, BedroomPlay::numbered("obj00", k));
        room.child(1, BedroomPlay::numbered("bro0", k));
    }
    for (const char* name : {"obj005", "watt011", "watt012", "paint01", "beddust01", "paintrub01",
                             "paintrub02", "bro001", "bro002"}) {
        room.child(1, name);
    }
    expect.symbol("DustPatch").frames(Bedroom::kPatchClean).child(1, "hit").child(100, "hit");
    // A spot starts on frame 1 and steps once for a move, so the moves that finish it are one
    // fewer than its frames: 149 for 150, 299 for 300.
    expect.symbol("SpotWindow").frames(150);
    expect.symbol("SpotCrayon").frames(300);
    expect.symbol("SpotBed").frames(300);
    expect.symbol("SpotScuff").frames(150);
    for (const char* cls : {"Symbol100_331", "Symbol101_333"}) {
        expect.symbol(cls).frames(135).className(cls).child(1, "hit").child(135, "hit1");
    }
    for (const char* cls : {"Symbol111_337", "Symbol112_341"}) {
        expect.symbol(cls).frames(330).className(cls).child(1, "hit").child(330, "hit1");
    }
    expect.symbol("Symbol44_401").className("Symbol44_401").child(1, "panel001").child(1, "r01");
    expect.symbol("Assistant").frames(2).child(2, "tool001");
    expect.symbol("HeldTool").frames(Bedroom::kTools);
    expect.symbol("InstructionCards").frames(9).label("end", 9);
    expect.symbol("BedroomResult").child(1, "nextBut");
    expect.symbol("Vacuum").frames(410);
    expect.registeredMethods(context.methods.methodNames());
    // Comparing with an empty list makes a failure print the mismatches themselves.
    EXPECT_EQ(expect.mismatches(), std::vector<std::string>{});
}

// The whole level, with the counts each tool's bar takes, to the result panel and on.
TEST(BedroomPlaythrough, FromItsEntryToItsResultPanelAndBackToTheLevelChoice) {
    ChoresWorld w;
    ASSERT_TRUE(w.game);
    w.toSelectPage();
    BedroomPlay play{w};
    play.shot = [&w](const std::string& name) { w.renderScreen("bedroom_" + name); };
    play.enter();
    // The opening is run in two parts, 2500 and 5700 ms, so that its text can be drawn in between.
    // Together they cover the 8000 ms that opening() takes.
    w.stage.advanceMs(500 + 800 + 1200);
    w.renderScreen("bedroom_0_text");
    w.stage.advanceMs(3000 + 1000 + 800 + 800 + 100);
    play.pick(play.room("s05"));
    w.stage.advanceMs(800);
    w.renderScreen("bedroom_1_tidying_zoomed");
    play.putOver(play.room("s05"));
    w.stage.advanceMs(800);
    for (int k = 1; k <= Bedroom::kThings; ++k) {
        // The fifth thing was put back above, for the zoomed picture, and can't be picked again.
        if (k != 5) play.tidy(k);
    }
    play.toRubbish();
    play.pick(play.room("rect01"));
    w.driver.move(w.at(600, 300));
    w.renderScreen("bedroom_2_rubbish");
    play.putOver(w.find("arrowMc1.hit1"));
    for (int k = 2; k <= Bedroom::kRubbish; ++k) play.binPiece(k);
    play.toGarments();
    w.renderScreen("bedroom_3_garments");
    for (int k = 1; k <= Bedroom::kGarments; ++k) play.basketGarment(k);
    play.toVacuum();
    w.renderScreen("bedroom_4_vacuum_offered");
    play.takeVacuum();
    w.stage.advanceMs(600);
    w.driver.rub(play.tip(), play.room("duty001.hit"), 99);
    // The second patch is rubbed in two halves, 50 + 49 = 99 moves, to draw the screen partway.
    // The total stays exact, so the full bar can be asserted below.
    w.driver.rub(play.tip(), play.room("duty002.hit"), 50);
    w.renderScreen("bedroom_4_vacuuming");
    w.driver.rub(play.tip(), play.room("duty002.hit"), 49);
    w.driver.rub(play.tip(), play.room("duty003.hit"), 99);
    w.driver.rub(play.tip(), play.room("duty004.hit"), 99);
    ASSERT_EQ(w.find("barMc").currentFrame(), 2);
    w.stage.advanceMs(900);
    play.toTool(true);
    w.renderScreen("bedroom_5_tool1_offered");
    struct Rub {
        int tool;
        std::vector<std::pair<const char*, int>> moves;
        bool praiseBefore;
    };
    const std::vector<Rub> rubs{
        {1, {{"watt011", 149}, {"watt012", 149}}, true},
        {2, {{"paint01", 299}}, true},
        {3, {{"beddust01", 299}}, true},
        {4, {{"paintrub01", 149}, {"paintrub02", 149}}, true},
    };
    for (const Rub& r : rubs) {
        // The first tool was already brought out above for its picture; waiting again is only
        // needed from the second on.
        if (r.tool > 1) play.toTool(r.praiseBefore);
        play.takeTool(r.tool);
        // Tools 1 to 4 show carrier frames 73 to 76.
        ASSERT_EQ(w.find("dragMc").currentFrame(), 72 + r.tool) << r.tool;
        w.stage.advanceMs(600);
        play.rub(r.moves[0].first, r.moves[0].second / 2);
        w.renderScreen("bedroom_6_tool" + std::to_string(r.tool));
        // Whole-number halves can differ: 149 splits into 74 and 75, so the rest is found by
        // subtraction to keep the total.
        play.rub(r.moves[0].first, r.moves[0].second - r.moves[0].second / 2);
        for (size_t i = 1; i < r.moves.size(); ++i) play.rub(r.moves[i].first, r.moves[i].second);
        ASSERT_EQ(w.find("barMc").currentFrame(), 2) << r.tool;
        for (const auto& [name, n] : r.moves) {
            EXPECT_EQ(play.room(name).currentFrame(), Bedroom::tool(r.tool).stopFrame) << name;
        }
        w.stage.advanceMs(900);
    }
    play.toTool(true);
    play.takeTool(5);
    // A cupboard waiting for the key stands on frame 2.
    EXPECT_EQ(play.room("bro01").currentFrame(), 2);
    play.putOver(play.room("bro01.hit1"));
    EXPECT_EQ(w.find("dragMc").currentFrame(), 1) << "the hand is empty while the door opens";
    // The 1600 ms a door takes is split into 600 and 1000, to draw it half open.
    w.stage.advanceMs(600);
    w.renderScreen("bedroom_7_cupboard_opening");
    w.stage.advanceMs(1000);
    EXPECT_EQ(w.find("dragMc").currentFrame(), 77) << "the key is back in hand";
    for (const char* c : {"bro02", "bro03", "bro04"}) {
        play.putOver(play.room(std::string(c) + ".hit1"));
        w.stage.advanceMs(1600);
    }
    EXPECT_EQ(w.find("barMc").currentFrame(), 7);
    w.stage.advanceMs(2000);
    w.renderScreen("bedroom_7_timer");
    // The 2000 ms spent before the picture are taken off the timer: 4583 - 2000 + 900 + 100 = 3583
    // ms remain.
    w.stage.advanceMs(110 * 1000 / 24 - 2000 + 900 + 100);
    play.toTool(false);
    play.takeTool(6);
    w.stage.advanceMs(600);
    for (const char* c : {"bro01", "bro02"}) play.rub(std::string(c) + ".hit", 100);
    play.rub("bro03.hit", 50);
    w.renderScreen("bedroom_8_tool6");
    play.rub("bro03.hit", 50);
    play.rub("bro04.hit", 96);
    ASSERT_EQ(w.find("barMc").currentFrame(), 2);
    // The key left this door on frame 35, and 96 moves take it to 131.
    EXPECT_EQ(play.room("bro04").currentFrame(), 131);
    w.stage.advanceMs(900);
    play.toTool(true);
    play.takeTool(7);
    play.openCupboards(7);
    // The second round of cupboards has its own timer bar on frame 9, where the key's was on 7.
    ASSERT_EQ(w.find("barMc").currentFrame(), 9);
    w.stage.advanceMs(110 * 1000 / 24 + 900 + 100);
    // Both tools rub the same two doors with 150 + 148 moves, and neither is preceded by praise.
    for (int t : {8, 9}) {
        play.toTool(false);
        play.takeTool(t);
        w.stage.advanceMs(600);
        play.rub("bro001", 150);
        if (t == 9) w.renderScreen("bedroom_9_tool9");
        play.rub("bro002", 148);
        ASSERT_EQ(w.find("barMc").currentFrame(), 2) << t;
        EXPECT_EQ(play.room("bro002").currentFrame(), Bedroom::tool(t).stopFrame);
        w.stage.advanceMs(900);
    }
    w.stage.advanceMs(800 + 3000 + 600);
    w.renderScreen("bedroom_10_decorations");
    // Out of order on purpose, since a player may choose freely. The third is kept for last so
    // that it can be drawn in the hand.
    for (int k : {5, 2, 4, 1}) play.decorate(k);
    play.pick(w.find("panel002.dec03"));
    w.driver.moveOver(play.room("obj003"));
    w.renderScreen("bedroom_10_decoration_carried");
    play.putOver(play.room("obj003"));
    // Stops 1300 ms after the last decoration, while the final praise is running, to look at the
    // star before the result panel arrives.
    w.stage.advanceMs(800 + 500);
    EXPECT_EQ(w.find("starmc1a").currentFrame(), 1) << "hidden during the last praise";
    w.stage.advanceMs(3000 + 1200);
    // Finishing the level has moved the level count on, and the result panel has come to rest.
    EXPECT_EQ(w.game->levelcount1, 2);
    EXPECT_DOUBLE_EQ(w.find("finalMc").y(), 200);
    w.renderScreen("bedroom_11_result");
    ASSERT_TRUE(w.press("finalMc.nextBut"));
    EXPECT_EQ(w.screen(), "selectpage");
    // The bedroom's press and move handlers must be gone from the screen, or they would go on
    // answering the pointer on the level choice page.
    EXPECT_FALSE(w.screenHas(engine::PointerEvent::Press, "clickFunc3"));
    EXPECT_FALSE(w.screenHas(engine::PointerEvent::Move, "moveFun31"));
}

}  // namespace
}  // namespace chores::test
