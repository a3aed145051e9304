// The level base: delayed steps keep to their visit (the package's delayed calls too), leaving
// removes what the level placed, controls act once per showing, the hand holds one thing and
// the carrier never catches a press, and the chain of named steps.
#include "games/common/level_base.h"

#include <gtest/gtest.h>

#include "games/common/step_chain.h"
#include "tests/games_common/test_world.h"

namespace games {
namespace {

using engine::ClipRef;
using engine::PointerEvent;
using engine::PointerInfo;

// These tests run a minimal level through visits and check what must end with each one: delayed
// steps, listeners, ticks, loops and the thing in hand. A LevelWorld shows the screen and enters
// the level; a visit ends either by leave() or by the root moving to another screen, and both take
// the same way out. The hand carrier and the step chain belong to the level, so their tests start
// with a visit too. Delays run on the stage's clock, which moves only when a test advances it.
class TestLevel : public LevelBase {
  public:
    explicit TestLevel(GameRoot& root) : LevelBase(root, "level") { useCarrier("dragMc", "hit"); }
    int leaves = 0;

  protected:
    void onLeave() override { ++leaves; }
};

struct LevelWorld : World {
    // The level keeps to the game root made by the World base, which is built before this member
    // and destroyed after it.
    TestLevel level{*game};
    int pings = 0;
    LevelWorld() {
        // The package's own level calls this method some time after it is shown. The expectations
        // below put that between 300 and 600 ms.
        game->method("ping", [this] { ++pings; });
    }
    // Entering is an explicit call, made once the screen is shown. Leaving needs none: goBack()
    // only changes the frame, and the root makes the level leave.
    void visit() {
        root->gotoAndStop("level");
        level.enter();
    }
    void goBack() { root->gotoAndStop("startPage"); }
    bool pointerShown() const { return stage.cursor().systemVisible; }
    // The name of what each press on the screen reached, last first.
    std::string pressed;
    // The listener goes through the level, so it is removed when the visit ends and must be set
    // after visit().
    void recordPresses() {
        level.listen(PointerEvent::Press, "pressFun",
                     [this](const PointerInfo& p) { pressed = p.targetName; });
    }
};

TEST(LevelBase, AStepOfAnEarlierVisitNeverRuns) {
    LevelWorld w;
    w.visit();
    int mine = 0;
    w.level.after(500, [&] { ++mine; });
    w.stage.advanceMs(300);
    w.goBack();
    // The first step is due at 500 ms, when the level is shown again. A check of the screen alone
    // would let it run, so steps have to be tied to their visit.
    w.visit();  // back within the delay
    int second = 0;
    w.level.after(500, [&] { ++second; });
    w.stage.advanceMs(300);
    EXPECT_EQ(mine, 0) << "scheduled in the first visit";
    EXPECT_EQ(w.pings, 0) << "the package's delayed call of the first visit";
    // The clock is now at 900 ms. The second visit began at 300, so its step was due at 800.
    w.stage.advanceMs(300);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(w.pings, 1) << "the second visit's own delayed call runs";
}

TEST(LevelBase, ALeaveWithoutANewScreenDropsTheVisitsSteps) {
    LevelWorld w;
    w.visit();
    int runs = 0;
    w.level.after(200, [&] { ++runs; });
    // The root stays on the level's screen, so the step is dropped because the visit ended and not
    // because the screen changed.
    w.level.leave();
    w.stage.advanceMs(300);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(w.level.leaves, 1);
    w.level.leave();
    EXPECT_EQ(w.level.leaves, 1) << "a leave runs once per visit";
}

TEST(LevelBase, LeavingRemovesWhatTheLevelPlacedAndStopsItsLoops) {
    LevelWorld w;
    w.visit();
    int ticks = 0;
    w.level.listen(PointerEvent::Press, "pressFun", [](const PointerInfo&) {});
    w.level.listen(w.level.find("thing"), PointerEvent::Click, "thingFun",
                   [](const PointerInfo&) {});
    w.level.tick("loopFun", [&] { ++ticks; });
    engine::Playback loop;
    w.game->playLoop("loop", loop);
    // A loop started by the game is not the level's until it is handed over here; leaving then
    // stops it through this channel.
    w.level.stopsOnLeave(loop);
    ASSERT_TRUE(w.fakes.mixer.isPlaying("loop"));
    // Picking up hides the system pointer and makes the carrier follow the mouse. Leaving has to
    // undo both, or the next screen would have no pointer.
    EXPECT_TRUE(w.level.carrier().pickUp(2));
    EXPECT_FALSE(w.pointerShown());
    ClipRef thing = w.level.find("thing");

    w.level.leave();  // as a menu button does, before the root goes
    EXPECT_FALSE(w.stage.root()->hasListener(PointerEvent::Press, "pressFun"));
    EXPECT_FALSE(thing.lock()->hasListener(PointerEvent::Click, "thingFun"));
    const int before = ticks;
    w.stage.advanceTicks(3);
    EXPECT_EQ(ticks, before);
    EXPECT_FALSE(w.fakes.mixer.isPlaying("loop"));
    EXPECT_TRUE(w.pointerShown());
    // Frame 1 is the empty hand.
    EXPECT_EQ(w.level.carrier().frame(), 1);
    EXPECT_FALSE(w.stage.followed());
}

TEST(LevelBase, TheRootLeavesTheLevelWhenItGoesToAnotherScreen) {
    LevelWorld w;
    w.visit();
    w.level.listen(PointerEvent::Press, "pressFun", [](const PointerInfo&) {});
    w.goBack();
    // No leave() was called here: the change of screen alone ended the visit.
    EXPECT_EQ(w.level.leaves, 1);
    EXPECT_FALSE(w.stage.root()->hasListener(PointerEvent::Press, "pressFun"));
}

TEST(LevelBase, AControlActsOncePerShowing) {
    LevelWorld w;
    w.visit();
    ClipRef next = w.level.find("nextBut");
    int runs = 0;
    // The first click disarms the control and takes away its button mode, so the second click
    // finds it spent. It is armed again by name, either by rearm() or by a new visit.
    w.level.wireOnce(next, "nextFun", [&] { ++runs; });
    auto click = [&] {
        w.driver.moveOver(next);
        w.driver.clickOn(next);
    };
    click();
    click();  // while its panel would fly out
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(next.buttonMode());
    w.level.rearm("nextFun");  // shown again
    click();
    EXPECT_EQ(runs, 2);
    w.goBack();
    EXPECT_FALSE(w.level.armed("nextFun"));
    w.visit();
    EXPECT_TRUE(w.level.armed("nextFun")) << "a new visit shows it afresh";
}

TEST(LevelBase, AClipIsPressableOnlyOnceItsStepComes) {
    LevelWorld w;
    w.visit();
    ClipRef thing = w.level.find("thing");
    w.recordPresses();
    LevelBase::dormant(thing);
    w.driver.moveOver(thing);
    w.driver.pressOn(thing);
    // What lies beneath the dormant clip does not matter, only that the press did not reach the
    // clip itself.
    EXPECT_NE(w.pressed, "thing");
    LevelBase::wake(thing);
    w.driver.moveOver(thing);
    w.driver.pressOn(thing);
    EXPECT_EQ(w.pressed, "thing");
}

TEST(HandCarrier, HoldsOneThingAndNeverCatchesAPress) {
    LevelWorld w;
    w.visit();
    ClipRef thing = w.level.find("thing");
    w.recordPresses();
    const HandCarrier hand = w.level.carrier();
    ASSERT_TRUE(hand.pickUp(2));
    // A refused pick-up changes nothing: the carrier stays on frame 2.
    EXPECT_FALSE(hand.pickUp(3)) << "something is in hand";
    EXPECT_EQ(hand.frame(), 2);
    // The carrier follows the pointer onto the thing: the press reaches the thing.
    w.driver.moveOver(thing);
    // This makes sure the carrier really lies over the thing; otherwise the press below would
    // prove nothing about the carrier letting it through.
    ASSERT_TRUE(hand.tipOverlaps(thing));
    w.driver.pressOn(thing);
    EXPECT_EQ(w.pressed, "thing");
    hand.putDown();
    EXPECT_TRUE(hand.pickUp(3));
}

TEST(HandCarrier, RubStepTable) {
    struct Case {
        const char* what;
        int carried, toolFrame;
        bool overZone;
        int boundAt, boundFrame;
        bool steps;
    };
    // The first row meets every condition and each later row breaks one: the carried frame differs
    // from the tool's, the pointer is off the zone, or the bound is already on its last frame.
    const Case cases[] = {
        {"tool over its zone", 2, 2, true, 1, 10, true},
        {"another tool", 3, 2, true, 1, 10, false},
        {"away from the zone", 2, 2, false, 1, 10, false},
        {"the bound reached", 2, 2, true, 10, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelWorld w;
        w.visit();
        const HandCarrier hand = w.level.carrier();
        ASSERT_TRUE(hand.pickUp(c.carried));
        ClipRef zone = w.level.find("thing");
        if (c.overZone) {
            w.driver.moveOver(zone);
        } else {
            w.driver.move({700, 50});
        }
        ClipRef fill = w.level.find("barMc");
        // The same clip serves as fill and as bound, so this sets both. Starting at 1 with the
        // bound at 10 it steps to 2; starting at 10 it must stay there and not run on to 11.
        fill.gotoAndStop(c.boundAt);
        ClipRef target = w.level.find("nextBut");
        const RubStep step{.toolFrame = c.toolFrame,
                           .zone = zone,
                           .fill = fill,
                           .targets = {target},
                           .bound = fill,
                           .boundFrame = c.boundFrame};
        // A step that counts moves the fill and each target on by one frame; one that does not
        // leaves them all where they were.
        EXPECT_EQ(hand.rub(step), c.steps);
        EXPECT_EQ(fill.currentFrame(), c.boundAt + (c.steps ? 1 : 0));
        EXPECT_EQ(target.currentFrame(), c.steps ? 2 : 1);
    }
}

TEST(HandCarrier, PointerGuardKeepsTheQuietFrames) {
    LevelWorld w;
    w.visit();
    HandCarrier hand = w.level.carrier();
    const ClipRef controls[] = {w.level.find("snd_mc")};
    ASSERT_TRUE(hand.pickUp(2));
    w.driver.moveOver(controls[0]);
    // Over a control the carrier gives way to the system pointer but keeps what it holds, so it
    // can come back once the pointer moves off.
    hand.guard(controls);
    EXPECT_FALSE(hand.clip().visible());
    EXPECT_TRUE(w.pointerShown());
    w.driver.move({700, 50});
    hand.guard(controls);
    EXPECT_TRUE(hand.clip().visible());
    EXPECT_FALSE(w.pointerShown());
    // A bare hand (a quiet frame) keeps the system pointer.
    hand.setEmptyFrames({2});
    // The last guard() hid the system pointer, so it is shown again by hand first. With frame 2
    // now counted as empty, guard() must leave it shown.
    w.stage.setSystemPointerVisible(true);
    hand.guard(controls);
    EXPECT_TRUE(w.pointerShown());
}

TEST(StepChain, RunsItsStepsInOrderAndOnlyMarkedStepsAreMethods) {
    LevelWorld w;
    w.visit();
    std::vector<std::string> ran;
    StepChain& chain = w.level.steps();
    chain.add({
        {"feedFunc_1", [&] { ran.push_back("feedFunc_1"); }, 200, "feedFunc_2"},
        {"feedFunc_2", [&] { ran.push_back("feedFunc_2"); }, 0, "feedFunc_3"},
        {"feedFunc_3", [&] { ran.push_back("feedFunc_3"); }, 0, ""},
    });
    // Only the listed step becomes a method of the game. The condition is asked at each call, so
    // the method stays registered after the level is left but then does nothing.
    chain.callableFrom(*w.game, {"feedFunc_3"}, [&] { return w.level.shown(); });
    EXPECT_TRUE(w.context->methods.has("feedFunc_3"));
    EXPECT_FALSE(w.context->methods.has("feedFunc_1"));
    EXPECT_TRUE(w.level.run("feedFunc_1"));
    EXPECT_EQ(ran.size(), 1u);
    // The second step comes 200 ms after the first, and the third follows it with no delay, so 250
    // ms covers the whole chain.
    w.stage.advanceMs(250);
    EXPECT_EQ(ran, (std::vector<std::string>{"feedFunc_1", "feedFunc_2", "feedFunc_3"}));
    EXPECT_FALSE(w.level.run("feedFunc_9"));
    w.goBack();
    w.game->call("feedFunc_3");
    EXPECT_EQ(ran.size(), 3u) << "the package's call while the level is not shown";
}

TEST(StepChain, ACheckRunsItsActionAndNextOnlyWhenItsConditionHolds) {
    LevelWorld w;
    w.visit();
    bool cleared = false;
    int ends = 0, trays = 0;
    w.level.steps().add({
        {.name = "feedFunc_3",
         .action = [&] { ++ends; },
         .afterMs = 500,
         .next = "feedFunc_4",
         .when = [&] { return cleared; }},
        {"feedFunc_4", [&] { ++trays; }},
    });
    // The result says that the step exists, not that its condition held: it is true although the
    // action did not run.
    EXPECT_TRUE(w.level.run("feedFunc_3"));
    w.stage.advanceMs(600);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(trays, 0) << "a check that does not hold schedules nothing";
    cleared = true;
    // A check that failed is not tried again by itself; once the condition holds, the step has to
    // be run anew.
    w.level.run("feedFunc_3");
    EXPECT_EQ(ends, 1);
    // The delay counts from the run that passed: at 400 ms the next step is still waiting, and at
    // 600 its 500 ms are over.
    w.stage.advanceMs(400);
    EXPECT_EQ(trays, 0);
    w.stage.advanceMs(200);
    EXPECT_EQ(trays, 1);
}

}  // namespace
}  // namespace games
