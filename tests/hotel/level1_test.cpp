// The hotel's level 1 on its real package: the opening, the carrier and its guard, the seven
// cleaning parts' rubs, sprays, keys and battery, the bubble, and a whole playthrough.
#include "games/hotel/level1.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/package/expectations.h"
#include "games/common/hand_carrier.h"
#include "games/common/level_motion.h"
#include "tests/hotel/level1_play.h"

namespace hotel::test {
namespace {

using engine::ClipRef;

// Serves the plain TEST cases that build their own HotelWorld. Inside the Level1 fixtures the
// member of the same name hides it, so a one-argument call there means the fixture's world.
int frame(const HotelWorld& w, std::string_view path) {
    return w.find(path).currentFrame();
}

// Starts each test with the player already on level 1. The world is declared before the player
// because members are built in declaration order and the player is built from the world.
struct Level1 : ::testing::Test {
    HotelWorld w;
    Level1Player p{w};
    void SetUp() override {
        ASSERT_TRUE(w.game);
        p.enterFromStart();
    }
    int frame(std::string_view path) const { return w.find(path).currentFrame(); }
    // Searches everything in the played list, not just the latest sound, so a test clears the
    // mixer's log right before the action whose sound it wants to see.
    bool sounded(const std::string& s) const {
        const auto played = w.played();
        return std::find(played.begin(), played.end(), s) != played.end();
    }
};

TEST_F(Level1, EntryStartsAfreshEveryTime) {
    // The second visit is the telling one: the first leaves with two items done, so zeros found on
    // the next entry come from a reset and not from a new world's starting values.
    for (int visit = 0; visit < 2; ++visit) {
        EXPECT_EQ(w.game->dreamCount, 0);
        EXPECT_EQ(w.game->dustCount, 0);
        EXPECT_EQ(w.game->keyCount, 0);
        EXPECT_FALSE(w.find("dustbinMc").visible());
        EXPECT_FALSE(w.find("panelClip").visible());
        EXPECT_FALSE(w.find("finalMc").visible());
        EXPECT_EQ(w.find("barMc").currentLabel(), "end");
        EXPECT_EQ(frame("bgMc.itemClip03"), 3);
        for (const char* item : {"bgMc.itemClip1", "bgMc.itemClip2", "bgMc.itemClip3"}) {
            EXPECT_EQ(frame(item), 2) << item;
            EXPECT_TRUE(w.find(item).buttonMode());
        }
        EXPECT_EQ(w.game->bgX1, w.find("bgMc").x());
        // Some of the opening done, then the level entered again.
        w.driver.clickOn(w.find("bgMc.itemClip1"));
        w.driver.clickOn(w.find("bgMc.itemClip2"));
        EXPECT_EQ(w.game->dustCount, 2);
        w.root->gotoAndStop("selectpage");
        w.root->gotoAndStop("level1");
    }
}

// The papers come 1000 ms after the third item, whichever item was done last.
TEST_F(Level1, PapersOffered1000msAfterTheThirdItemInAnyOrder) {
    // The second pass enters the level again to have all three items undone, then reverses the
    // order: pillow first, itemClip1 last. The wait is measured from whichever action came last.
    for (bool pillowLast : {true, false}) {
        if (!pillowLast) {
            w.root->gotoAndStop("selectpage");
            w.root->gotoAndStop("level1");
        }
        if (pillowLast) {
            w.driver.clickOn(w.find("bgMc.itemClip1"));
            w.driver.clickOn(w.find("bgMc.itemClip2"));
        }
        // The pillow is dragged, not clicked: it is pressed, its tip is brought over its place,
        // and it is released there. The other two items need only a click.
        w.driver.pressOn(w.find("bgMc.itemClip3"));
        w.driver.bringTip(p.tip(), w.find("bgMc.itemClip03"));
        w.driver.release(p.at());
        if (!pillowLast) {
            w.driver.clickOn(w.find("bgMc.itemClip2"));
            w.driver.clickOn(w.find("bgMc.itemClip1"));
        }
        EXPECT_EQ(frame("bgMc.itemClip03"), 1) << "the pillow in its place";
        // The two waits bracket the delay: at 990 ms the papers still stand on frame 1, and at 990
        // + 20 = 1010 ms all three are on frame 2, the offered one.
        w.stage.advanceMs(990);
        EXPECT_EQ(frame("bgMc.paperMc1"), 1);
        w.stage.advanceMs(20);
        for (const char* paper : {"bgMc.paperMc1", "bgMc.paperMc2", "bgMc.paperMc3"}) {
            EXPECT_EQ(frame(paper), 2) << paper;
        }
    }
}

TEST_F(Level1, PillowDroppedOffItsPlaceIsOfferedAgain) {
    w.driver.pressOn(w.find("bgMc.itemClip3"));
    // carried() is a code for what the hand holds: 1 is an empty hand, 2 the pillow, paper n gives
    // n + 2, and the tools, keys and battery have higher numbers, such as 6 for the dryer and 19
    // for the battery.
    EXPECT_EQ(p.carried(), 2);
    EXPECT_EQ(frame("bgMc.itemClip03"), 4) << "the place is marked while it is carried";
    EXPECT_FALSE(w.stage.cursor().systemVisible);
    w.driver.move({300, 200});
    w.fakes.mixer.clearLog();
    w.driver.release({300, 200});
    EXPECT_TRUE(sounded("appear"));
    EXPECT_EQ(p.carried(), 1);
    EXPECT_EQ(frame("bgMc.itemClip03"), 3);
    // Back on frame 2 and pressable, the pillow can be tried again, and the count stays at 0
    // because a missed drop is not an item done.
    EXPECT_EQ(frame("bgMc.itemClip3"), 2);
    EXPECT_TRUE(w.find("bgMc.itemClip3").pressable());
    EXPECT_EQ(w.game->dustCount, 0);
    // After the put-down the carrier stays where it was, empty.
    const double x = w.find("dragMcc").x();
    w.driver.move({500, 300});
    EXPECT_EQ(w.find("dragMcc").x(), x);
    EXPECT_TRUE(w.stage.cursor().systemVisible);
}

TEST_F(Level1, PapersStayInHandUntilReleasedOverTheBin) {
    p.items();
    struct Case {
        int paper;
        const char* lying;
    };
    // Paper 2 goes first because its round also presses paper 3, which must still be lying there.
    // Papers 2 and 3 are both checked through the same clip in the bin, ii2.
    for (const Case& c :
         {Case{2, "dustbinMc.ii2"}, Case{1, "dustbinMc.ii1"}, Case{3, "dustbinMc.ii2"}}) {
        const std::string paper = "bgMc.paperMc" + std::to_string(c.paper);
        // The hint has to be back on frame 1 before each paper, or the frame 2 expected below
        // could be left over from the paper before.
        EXPECT_EQ(frame("arrowMc"), 1);
        p.take(paper);
        EXPECT_EQ(p.carried(), c.paper + 2);
        EXPECT_EQ(frame("arrowMc"), 2) << "the hint shows the bin with each paper taken";
        w.stage.advanceMs(1000);
        EXPECT_TRUE(w.find("dustbinMc").visible());
        // Released away from the bin: it keeps following.
        w.driver.move({600, 300});
        w.driver.release({600, 300});
        EXPECT_EQ(p.carried(), c.paper + 2);
        w.driver.move({620, 310});
        // The pointer moves in stage units while the carrier's x is in the scaled area's units,
        // hence the division: at a scale of 2, a pointer at 620 puts the carrier at 310. The small
        // tolerance absorbs floating-point rounding.
        EXPECT_NEAR(w.find("dragMcc").x(), 620 / w.area->scaleX(), 1e-6);
        // Another paper pressed meanwhile is not taken: the one in hand would be lost.
        if (c.paper == 2) {
            w.driver.pressOn(w.find("bgMc.paperMc3"));
            EXPECT_EQ(p.carried(), 4);
            EXPECT_EQ(frame("bgMc.paperMc3"), 2);
            w.driver.release(p.at());
        }
        p.dropOn("arrowMc.hitClip");
        EXPECT_EQ(p.carried(), 1);
        EXPECT_EQ(frame("arrowMc"), 1);
        EXPECT_TRUE(w.find(c.lying).visible()) << c.lying;
    }
    EXPECT_EQ(w.game->dustCount, 3);
    w.fakes.mixer.clearLog();
    // Silence 10 ms before the 2000 ms mark, then 150 ms more, reaching 2140 ms, which covers both
    // the bubble's sound and the end of the bin's flight.
    w.stage.advanceMs(1990);
    EXPECT_FALSE(sounded("star"));
    w.stage.advanceMs(150);
    EXPECT_FALSE(w.find("dustbinMc").visible()) << "the bin has flown out";
    EXPECT_TRUE(sounded("star")) << "the first reward bubble, 2000 ms after the third paper";
}

TEST_F(Level1, OverASoundToggleTheCarrierHidesAndThePointerShows) {
    w.driver.pressOn(w.find("bgMc.itemClip3"));
    ClipRef carrier = w.find("dragMcc");
    w.driver.bringTip(p.tip(), w.find("snd_mc"));
    EXPECT_FALSE(carrier.visible());
    EXPECT_TRUE(w.stage.cursor().systemVisible);
    w.driver.move({400, 300});
    EXPECT_TRUE(carrier.visible());
    EXPECT_FALSE(w.stage.cursor().systemVisible);
    w.driver.bringTip(p.tip(), w.find("snd_mc1"));
    EXPECT_FALSE(carrier.visible());
    // The effects toggle pressed with the pillow in hand still works.
    w.driver.press(p.at());
    EXPECT_EQ(frame("snd_mc1"), 2);
}

// Starts each test at the first cleaning part. The base SetUp has to come first, since the opening
// is played on a level already entered.
struct Level1Parts : Level1 {
    void SetUp() override {
        Level1::SetUp();
        p.opening();
    }
};

TEST_F(Level1Parts, DryerRubsBothFloorSpotsAtOnceAndEndsWithBothClean) {
    // dreamCount goes up by one with each stage finished: 1 after the opening, 2 after part 1, and
    // so on to 7 after part 6. The tests use it to tell which part is on.
    EXPECT_EQ(w.game->dreamCount, 1);
    EXPECT_EQ(frame("panelClip.toolClip1"), 2);
    w.fakes.mixer.clearLog();
    p.take("panelClip.toolClip1");
    EXPECT_EQ(p.carried(), 6);
    EXPECT_TRUE(w.playing("dryer"));
    // This loop checks only the entries it finds and would pass on a log without the dryer; the
    // playing check above it makes sure that the sound did start.
    for (const auto& e : w.fakes.mixer.log()) {
        if (e.sound == "dryer") {
            EXPECT_EQ(e.loops, 1000);
        }
    }
    EXPECT_EQ(frame("roundClip"), 1);
    ClipRef s1 = w.find("bgMc.bgClip.floordustMc1");
    ClipRef s2 = w.find("bgMc.bgClip.floordustMc2");
    ClipRef fill = w.find("barMc.loaderClip");
    // A precondition of the whole test: without a shared area no single move could advance both
    // spots, and the aim computed below would point at nothing useful.
    ASSERT_TRUE(engine::overlaps(s1, s2)) << "the two floor spots meet";
    // Aim the tip where the two spots overlap.
    auto b1 = s1.lock()->globalBounds();
    auto b2 = s2.lock()->globalBounds();
    ASSERT_TRUE(b1 && b2);
    // The middle of the shared strip lies between the larger left edge and the smaller right edge.
    // For spots spanning 100 to 200 and 160 to 260 that is (160 + 200) / 2 = 180.
    const double midX = (std::max(b1->x, b2->x) + std::min(b1->right(), b2->right())) / 2;
    const double midY = (std::max(b1->y, b2->y) + std::min(b1->bottom(), b2->bottom())) / 2;
    auto t = p.tip().lock()->globalBounds();
    // The tip is offset from the pointer but travels with it, so the pointer moves by the distance
    // from the tip's centre to the target. With the pointer at 400, the tip's centre at 390 and
    // the target at 180, it goes to 400 + 180 - 390 = 190.
    const engine::Point aim{p.at().x + midX - (t->x + t->w / 2),
                            p.at().y + midY - (t->y + t->h / 2)};
    w.driver.move(aim);
    EXPECT_EQ(s1.currentFrame(), 2);
    EXPECT_EQ(s2.currentFrame(), 2);
    // The fill starts on frame 1 and takes a step for each spot that advances, so two spots in one
    // move bring it to 3.
    EXPECT_EQ(fill.currentFrame(), 3) << "one move, two steps";
    // Leaves the part one step from its end. Frame 150 is 149 steps from frame 1 and frame 149 is
    // 148, so the fill stands at 1 + 149 + 148 = 298 of its 299 frames and the dryer is still in
    // hand.
    p.rubUntil("bgMc.bgClip.floordustMc1", 6, 150);
    p.rubUntil("bgMc.bgClip.floordustMc2", 6, 149);
    EXPECT_EQ(fill.currentFrame(), 298);
    EXPECT_EQ(p.carried(), 6);
    // The last step finishes spot 2 and the fill together: two spots of 149 steps make 298, just
    // what a fill of 299 frames needs.
    w.driver.rub(p.tip(), s2, 1);
    EXPECT_EQ(s1.currentFrame(), 150);
    EXPECT_EQ(s2.currentFrame(), 150);
    EXPECT_EQ(fill.currentFrame(), 299);
    EXPECT_EQ(p.carried(), 1) << "the fill ended the part";
    EXPECT_FALSE(w.playing("dryer"));
    EXPECT_FALSE(w.find("roundClip").visible());
    EXPECT_EQ(frame("panelClip.toolClip1"), 4);
    EXPECT_FALSE(w.find("panelClip.toolClip1").pressable());
    EXPECT_FALSE(w.find("roundClip.round1").visible()) << "each clean spot hid its ring";
}

TEST_F(Level1Parts, RubbingACleanSpotAdvancesNothing) {
    p.take("panelClip.toolClip1");
    ClipRef fill = w.find("barMc.loaderClip");
    p.rubUntil("bgMc.bgClip.floordustMc1", 6, 150);
    const int before = fill.currentFrame();
    w.driver.rub(p.tip(), w.find("bgMc.bgClip.floordustMc1"), 5);
    EXPECT_EQ(frame("bgMc.bgClip.floordustMc1"), 150);
    // An upper bound and not an equality: the clean spot overlaps the other one, so each of the
    // five rubs may still advance that neighbour, and the fill with it.
    EXPECT_LE(fill.currentFrame(), before + 5);
    // Off every spot nothing moves either.
    const int now = fill.currentFrame();
    w.driver.rub(p.tip(), w.find("bgMc.itemClip03"), 5);
    EXPECT_EQ(fill.currentFrame(), now);
}

TEST_F(Level1Parts, SprayHandIsEmptyWhileTheFoamSpraysThenTheTrayReturns) {
    p.part1();
    EXPECT_EQ(w.game->dreamCount, 2);
    EXPECT_EQ(frame("panelClip"), 2);
    EXPECT_FALSE(w.find("panelClip.toolClip3").pressable()) << "set up, not yet offered";
    p.take("panelClip.toolClip2");
    // Frame 2 is a foam waiting for its spray; frame 21 is the foam fully sprayed.
    EXPECT_EQ(frame("sprayAnim1"), 2);
    // Released away from every spot, the spray stays in hand.
    w.driver.move({400, 200});
    p.clickHere();
    EXPECT_EQ(p.carried(), 7);
    w.fakes.mixer.clearLog();
    p.dropOn("sprayAnim2");
    EXPECT_EQ(p.carried(), 1);
    // At one frame per tick the foam needs 19 ticks from frame 2 to frame 21. After 18 it is one
    // frame short and the hand is still empty; the next tick ends the foam and gives the spray
    // back.
    w.stage.advanceTicks(18);
    EXPECT_EQ(p.carried(), 1) << "the hand is empty while the foam sprays";
    EXPECT_TRUE(sounded("put3"));
    w.stage.advanceTicks(1);
    EXPECT_EQ(frame("sprayAnim2"), 21);
    EXPECT_EQ(p.carried(), 7) << "the spray is back in hand";
    p.sprayAll({"sprayAnim1", "sprayAnim3"});  // each ends one tick after its frame 21
    EXPECT_FALSE(w.find("panelClip").visible());
    // The delay runs from the end of the last foam, and sprayAll returns slightly later than that.
    // This is why 900 + 80 = 980 ms counted from here is already enough to see the tray.
    w.stage.advanceMs(900);
    EXPECT_FALSE(w.find("panelClip").visible());
    w.stage.advanceMs(80);
    EXPECT_TRUE(w.find("panelClip").visible()) << "the tray comes back 1000 ms after";
    EXPECT_EQ(frame("panelClip.toolClip2"), 1);
}

// A child clicks a spray in the tray: press, a moment, release on the same spot. The scene zooms
// meanwhile, and a sofa foam comes to lie under the pointer; the release that ends the taking
// sprays nothing, the spray stays in hand.
TEST_F(Level1Parts, TakingASprayByAClickSpraysNoFoamUnderTheTray) {
    // Five parts are played only to reach the sofa spray, the one whose taking zooms the scene so
    // that a foam ends up under the pointer.
    p.part1();
    p.part2();
    p.part3();
    p.part4();
    p.part5();
    ASSERT_EQ(w.game->dreamCount, 6);
    w.stage.advanceMs(1000);
    ASSERT_TRUE(w.find("panelClip.toolClip8").pressable());
    ASSERT_TRUE(w.driver.pressOn(w.find("panelClip.toolClip8")));
    w.stage.advanceMs(150);
    w.driver.release(p.at());
    EXPECT_EQ(p.carried(), 13) << "the spray is in hand";
    // Five ticks give a foam started by mistake time to leave frame 2, so finding both still on 2
    // shows that neither was begun.
    w.stage.advanceTicks(5);
    EXPECT_EQ(frame("bgMc.sobasprayAnim1"), 2);
    EXPECT_EQ(frame("bgMc.sobasprayAnim2"), 2) << "no foam is sprayed by the taking click";
    // Brought to each foam and released there, the spray lands on both in turn.
    p.sprayAll({"bgMc.sobasprayAnim1", "bgMc.sobasprayAnim2"});
    EXPECT_EQ(frame("bgMc.sobasprayAnim1"), 21);
    EXPECT_EQ(frame("bgMc.sobasprayAnim2"), 21);
}

// Three spots of 149 steps need 447; the 447-frame fill ends the part at its 446th step.
TEST_F(Level1Parts, LongFillEndsOneStepShortOfTheLastSpot) {
    p.part1();
    p.take("panelClip.toolClip2");
    p.sprayAll({"sprayAnim1", "sprayAnim2", "sprayAnim3"});
    // Longer than the 1000 ms the tray stays away after the last foam, so the next tool is on
    // offer when it is taken.
    w.stage.advanceMs(2000);
    EXPECT_EQ(w.find("roundClip").currentLabel(), "end");
    p.take("panelClip.toolClip3");
    EXPECT_EQ(frame("roundClip"), 2);
    EXPECT_EQ(frame("barMc"), 2);
    // Counts the rubs over all three spots: 149 for the first, 149 for the second and 148 for the
    // third, which is cut off when the full bar empties the hand. That makes 446 and leaves the
    // third spot on frame 149.
    int steps = 0;
    for (const char* s : {"floordust1", "floordust2", "floordust3"}) {
        steps += p.rubUntil(std::string("bgMc.bgClip.") + s, 8, 150);
    }
    EXPECT_EQ(steps, 446);
    EXPECT_EQ(frame("barMc.loaderClip"), 447);
    EXPECT_EQ(frame("bgMc.bgClip.floordust3"), 149);
    // The foam was left on frame 21 by the spray and has 54 frames to go to 75. The spot's 149
    // steps are more than enough, and the foam then rests on its last frame.
    EXPECT_EQ(frame("sprayAnim1"), 75) << "each wiped step took the foam on, to its last frame";
    EXPECT_EQ(p.carried(), 1);
    EXPECT_EQ(frame("panelClip.toolClip3"), 4);
}

TEST_F(Level1Parts, TvEndsAfter199StepsWhateverTheDirtsFrames) {
    p.part1();
    p.part2();
    EXPECT_EQ(w.game->dreamCount, 3);
    EXPECT_EQ(frame("arrowMc"), 3);
    p.part3();  // checked again step by step below
}

TEST_F(Level1Parts, TvStepByStep) {
    p.part1();
    p.part2();
    w.driver.clickOn(w.find("arrowMc.hitClip"));
    EXPECT_EQ(frame("arrowMc"), 1);
    EXPECT_EQ(frame("zoomMc"), 3);
    w.stage.advanceMs(3000);
    p.take("panelClip.toolClip4");
    p.sprayAll({"zoomMc.sprayAnim"});
    w.stage.advanceMs(2000);
    p.take("panelClip.toolClip5");
    EXPECT_EQ(frame("barMc"), 3);
    // Passes when the rings are hidden or when they are parked on their "end" label; either way no
    // ring is shown for the screen's single spot.
    EXPECT_FALSE(w.find("roundClip").visible() && w.find("roundClip").currentLabel() != "end");
    const int dirtFrames = w.find("zoomMc.dustClip").totalFrames();
    // The target frame 1000 is out of reach on purpose, so the rubbing stops only when the part
    // ends and the hand no longer holds 10. The 200-frame fill sets that end: 200 - 1 = 199 steps.
    const int steps = p.rubUntil("zoomMc.dustClip", 10, 1000);
    EXPECT_EQ(steps, 199);
    EXPECT_EQ(frame("barMc.loaderClip"), 200);
    // The dirt stops on its own last frame if it has fewer than 200: a clip of 120 frames would
    // rest on 120, one of 250 would show 1 + 199 = 200. The fill decides when the part is over,
    // not the dirt.
    EXPECT_EQ(frame("zoomMc.dustClip"), std::min(dirtFrames, 200));
    w.stage.advanceMs(1010);
    EXPECT_EQ(frame("bgMc.bgClip.tvMc"), 2);
    EXPECT_EQ(frame("zoomMc"), 1);
}

TEST_F(Level1Parts, KeysFitOnlyTheirOwnHooks) {
    p.part1();
    p.part2();
    p.part3();
    p.part4();
    EXPECT_EQ(w.game->dreamCount, 5);
    EXPECT_EQ(w.find("bgMc").scaleX(), 1) << "the room is back home";
    p.pressHint();
    w.stage.advanceMs(1000);
    p.pressHint();
    w.stage.advanceMs(3200);
    EXPECT_TRUE(w.find("panelClip").visible());
    // Key 2 over hook 1 goes back to the tray.
    w.driver.pressOn(w.find("panelClip.keyClip2"));
    EXPECT_EQ(p.carried(), 16);
    EXPECT_EQ(frame("panelClip.keyClip2"), 3);
    w.driver.release(p.at());
    // hang takes the key's number and then the hook's. A wrong pair leaves the hook on frame 1,
    // puts the key back in the tray and counts nothing, so key 2 can still be hung properly in the
    // loop below.
    p.hang(2, 1);
    EXPECT_EQ(p.carried(), 1);
    EXPECT_EQ(frame("zoomMc.rackMc.keyMc1"), 1);
    EXPECT_EQ(frame("panelClip.keyClip2"), 1);
    EXPECT_EQ(w.game->keyCount, 0);
    for (int n = 1; n <= 4; ++n) {
        const std::string k = std::to_string(n);
        p.hang(n, n);
        EXPECT_EQ(frame("zoomMc.rackMc.keyMc" + k), 2);
        EXPECT_EQ(frame("panelClip.keyClip" + k), 4);
        EXPECT_FALSE(w.find("panelClip.keyClip" + k).pressable());
        // The fourth key is left out because it completes the set and sends the tray away, which
        // is checked after the loop once the tray has had time to go.
        if (n < 4) {
            EXPECT_TRUE(w.find("panelClip").visible()) << "the tray stays";
        }
    }
    EXPECT_EQ(w.game->keyCount, 4);
    EXPECT_EQ(frame("arrowMc"), 6) << "the door's hotspot";
    w.stage.advanceMs(1100);
    EXPECT_FALSE(w.find("panelClip").visible()) << "the tray has left";
    w.driver.clickOn(w.find("arrowMc.hitClip"));
    // Brackets a delay of 1400 ms after the press on the door: at 1390 the box is unchanged, at
    // 1410 it has changed and the close-up is closed.
    w.stage.advanceMs(1390);
    EXPECT_EQ(frame("bgMc.bgClip.boxMc"), 1);
    w.stage.advanceMs(20);
    EXPECT_EQ(frame("bgMc.bgClip.boxMc"), 2);
    EXPECT_EQ(frame("zoomMc"), 1);
}

// The hand holds one thing: with the dryer in hand, a key or another tool offered now takes
// nothing and stays where it is.
TEST_F(Level1Parts, WithAToolInHandNoKeyOrToolIsTaken) {
    ASSERT_TRUE(p.takeAndWait("panelClip.toolClip1"));
    ASSERT_EQ(p.carried(), 6);
    // A fixture: the tray back in reach with a key offered, then with a spray offered, while
    // the dryer is still in hand.
    for (const auto& [trayFrame, other] :
         {std::pair{5, "panelClip.keyClip1"}, std::pair{2, "panelClip.toolClip2"}}) {
        ClipRef tray = w.find("panelClip");
        // Any movement still running on the tray is stopped first, or it would go on overwriting
        // the position and visibility set by hand below.
        w.tweens.killTweensOf(tray);
        tray.gotoAndStop(trayFrame);
        tray.setVisible(true);
        tray.setX(400);
        tray.setY(240);
        // Looked up only after the tray has changed frame, because the key is sought on tray frame
        // 5 and the spray on frame 2.
        ClipRef icon = w.find(other);
        ASSERT_TRUE(icon) << other;
        icon.setButtonMode(true);
        icon.setPressable(true);
        // Makes the press land on the icon itself and not on a clip inside it.
        icon.setChildrenPressable(false);
        w.stage.advanceTicks(1);
        const int before = frame(other);
        w.driver.pressOn(w.find(other));
        w.driver.release(p.at());
        EXPECT_EQ(p.carried(), 6) << other;
        // Taking an icon changes its frame, as key 2 goes to 3 when picked up, so an unchanged
        // frame shows that the press did not take it even for a moment.
        EXPECT_EQ(frame(other), before) << other << " was taken";
    }
}

TEST_F(Level1Parts, BatteryStaysInHandUntilDroppedOnItsPlaceAndTheLevelEnds) {
    // Starting from 2 shows that the end of the level writes 1 outright and does not keep the
    // larger number.
    w.game->selectNo1 = 2;  // level 2 was finished before
    p.part1();
    p.part2();
    p.part3();
    p.part4();
    p.part5();
    p.part6();
    EXPECT_EQ(w.game->dreamCount, 7);
    // The hotspot is used twice: the first press opens the close-up on frame 4, the second takes
    // the old battery out. Only then is the new one taken from the tray.
    w.driver.clickOn(w.find("arrowMc.hitClip"));
    EXPECT_EQ(frame("zoomMc"), 4);
    EXPECT_FALSE(w.find("zoomMc.batteryClip1").visible());
    w.stage.advanceMs(1000);
    w.driver.clickOn(w.find("arrowMc.hitClip"));
    w.stage.advanceMs(2000);
    EXPECT_FALSE(w.find("zoomMc.batteryClip").visible()) << "the old battery is out";
    p.take("panelClip.toolClip10");
    EXPECT_EQ(p.carried(), 19);
    EXPECT_EQ(frame("arrowMc"), 9);
    w.driver.move({200, 150});
    p.clickHere();
    EXPECT_EQ(p.carried(), 19) << "released elsewhere, the battery stays in hand";
    p.dropOn("arrowMc.hitClip");
    EXPECT_EQ(p.carried(), 1);
    EXPECT_TRUE(w.find("zoomMc.batteryClip1").visible());
    w.stage.advanceMs(2010);
    EXPECT_EQ(frame("bgMc.damageclockMc"), 2);
    EXPECT_EQ(w.game->selectNo1, 1) << "set back to 1 after level 2";
    EXPECT_TRUE(w.find("finalMc").visible());
    EXPECT_EQ(frame("finalMc"), 3);
}

// The picture of the bubble: pictures 2 to 4 each a quarter of the time, 1 and 5 an eighth.
TEST(Level1Bubble, FirstAndLastPicturesComeHalfAsOften) {
    std::map<int, int> counts;
    constexpr int kRuns = 8000;
    // The half step puts each sample in the middle of its slot, so none falls on a boundary and
    // the counts can be exact. Picture 1 takes numbers below 0.125, which are i = 0 to 999, or
    // 1000 of the 8000.
    for (int i = 0; i < kRuns; ++i) counts[games::rewardPicture((i + 0.5) / kRuns, 5)]++;
    EXPECT_EQ(counts[1], kRuns / 8);
    EXPECT_EQ(counts[2], kRuns / 4);
    EXPECT_EQ(counts[3], kRuns / 4);
    EXPECT_EQ(counts[4], kRuns / 4);
    EXPECT_EQ(counts[5], kRuns / 8);
    // Guards against pictures outside 1 to 5: a stray number would add a sixth key to the map.
    EXPECT_EQ(counts.size(), 5u);
}

TEST_F(Level1, BubbleShowsThePictureOfTheRandomNumber) {
    struct Case {
        double uniform;
        int picture;
    };
    // The values sit just either side of 0.125 and 0.875, where the half-width bands of the first
    // and last pictures meet their neighbours, with both ends of the range and the middle added.
    for (const Case& c : {Case{0.0, 1}, Case{0.124, 1}, Case{0.126, 2}, Case{0.5, 3},
                          Case{0.874, 4}, Case{0.876, 5}, Case{0.999, 5}}) {
        w.root->gotoAndStop("selectpage");
        w.root->gotoAndStop("level1");
        // Scripted after the level is entered, so the number is still waiting when the bubble
        // draws it. A step of the opening that drew a random number of its own would use it up and
        // change the picture.
        w.stage.random().script({c.uniform});
        // The opening's last step brings the bubble.
        p.items();
        p.papers();
        w.stage.advanceMs(2010);
        EXPECT_EQ(frame("dreamMc1"), c.picture) << c.uniform;
        EXPECT_TRUE(w.find("dreamMc1").visible());
    }
}

TEST(Level1Package, HoldsWhatTheLevelNames) {
    HotelWorld w;
    ASSERT_TRUE(w.game);
    engine::PackageExpectations expect(*w.root->context()->library);
    auto& root = expect.symbol(w.root->symbolId());
    for (const char* c :
         {"bgMc", "dustbinMc", "arrowMc", "panelClip", "barMc", "roundClip", "dreamMc1", "zoomMc",
          "finalMc", "dragMcc", "sprayAnim1", "sprayAnim2", "sprayAnim3"}) {
        // The number is the frame on which the child must exist, here frame 5 of the root.
        root.child(5, c);
    }
    // One frame for each code the hand can show, up to 19 for the battery. Each needs its "hit"
    // clip, since that is the tip brought over spots and targets.
    expect.symbol("Level1Carrier").frames(19);
    for (int f = 1; f <= 19; ++f) expect.symbol("Level1Carrier").child(f, "hit");
    for (const char* cls : {"ad1_294", "ad2_296", "ee3_264"}) expect.symbol(cls).frames(150);
    for (const char* cls :
         {"Symbol18_411", "Symbol18copy_398", "Symbol18copy2_374", "Symbol18copy3_379"}) {
        expect.symbol(cls).frames(75).className(cls);
    }
    // The frame counts are part of the rules of play, because a part ends when its fill reaches
    // the last frame, after one step fewer than the frames listed. A changed length would end the
    // part early or late.
    const std::pair<const char*, int> fills[] = {{"Symbol4copy9_443", 299},
                                                 {"Symbol4copy10_444", 447},
                                                 {"Symbol4copy11_445", 200},
                                                 {"Symbol4copy13_446", 299},
                                                 {"Symbol4copy14_447", 447}};
    for (const auto& [cls, frames] : fills) expect.symbol(cls).frames(frames).className(cls);
    expect.symbol("Level1Tray").frames(7);
    expect.symbol("Level1Bar").label("end", 6);
    expect.symbol("Level1Rings").label("end", 6);
    expect.symbol("Level1Bubble").label("end", 6);
    expect.symbol("Level1RackDoor").label("start1", 9);
    expect.symbol("Level1CloseUp")
        .frames(4)
        .child(2, "rackMc")
        .child(3, "dustClip")
        .child(3, "sprayAnim")
        .child(4, "batteryClip")
        .child(4, "batteryClip1");
    expect.registeredMethods(w.root->context()->methods.methodNames());
    // Comparing the whole list with an empty one makes a failure print all the mismatches together
    // and not just the first.
    EXPECT_EQ(expect.mismatches(), std::vector<std::string>{});
}

TEST(Level1Playthrough, FromTheEntryToTheResultPanelAndBack) {
    HotelWorld w;
    ASSERT_TRUE(w.game);
    Level1Player p{w};
    // The player calls this during the parts with a name for each picture. It holds the world by
    // reference, so the world must outlive the player, as the declaration order here ensures.
    p.shot = [&w](const std::string& name) { w.renderScreen("level1_" + name); };
    p.enterFromStart();
    w.stage.advanceMs(1000);
    w.renderScreen("level1_1_entry");
    p.opening();
    EXPECT_EQ(w.game->dreamCount, 1);
    p.part1();
    EXPECT_EQ(w.game->dreamCount, 2);
    p.part2();
    EXPECT_EQ(w.game->dreamCount, 3);
    p.part3();
    EXPECT_EQ(frame(w, "bgMc.bgClip.tvMc"), 2);
    EXPECT_EQ(w.game->dreamCount, 4);
    p.part4();
    EXPECT_EQ(w.game->dreamCount, 5);
    p.part5();
    EXPECT_EQ(w.game->keyCount, 4);
    EXPECT_EQ(frame(w, "bgMc.bgClip.boxMc"), 2);
    EXPECT_EQ(w.game->dreamCount, 6);
    p.part6();
    EXPECT_EQ(w.game->dreamCount, 7);
    p.part7();
    EXPECT_EQ(frame(w, "bgMc.damageclockMc"), 2);
    EXPECT_EQ(w.game->selectNo1, 1);
    ASSERT_TRUE(w.find("finalMc").visible());
    w.renderScreen("level1_15_result");
    ASSERT_TRUE(w.driver.clickOn(w.find("finalMc.nextBut")));
    EXPECT_EQ(w.root->currentLabel(), "selectpage");
    EXPECT_EQ(w.game->selectNo1, 1);
    EXPECT_EQ(w.find("icon01").currentFrame(), 3) << "level 1 done";
    // The level's handlers are gone with it.
    EXPECT_FALSE(w.stage.root()->hasListener(engine::PointerEvent::Press, "downFun1"));
    // These listeners sit on the stage's root, which stays when the level goes. One left behind
    // would keep answering the pointer on the pages that follow.
    EXPECT_FALSE(w.stage.root()->hasListener(engine::PointerEvent::Move, "moveFun1"));
    EXPECT_FALSE(w.stage.root()->hasListener(engine::PointerEvent::Release, "upFun1"));
}

}  // namespace
}  // namespace hotel::test
