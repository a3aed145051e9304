// Tweens: timing by the clock, exact ends, callbacks, take-overs, curves and ownership.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/motion/motion_world.h"

namespace engine::test {
namespace {

// Interpolates from s to e by the eased progress: s=1200, e=400 and an eased value of 0.5 give
// 800. The curve comes from ease() itself, so the tests built on this pin the start value, the
// target and the timing rather than the curve's shape. The underscore in ease_ keeps the parameter
// from hiding the function that the body calls.
double expected(double s, double e, Easing ease_, double u) {
    return s + (e - s) * ease(ease_, u);
}

TEST(Tween, StrongEaseOutSlideEndsExactlyOnTargetAndCallsBackOnce) {
    MotionWorld w;
    ClipPtr card = w.make("card", "icon02", 1200, 0);
    int calls = 0;
    // Holds the position as seen from inside the callback; the check below uses it to show that x
    // is already on the target when onComplete runs.
    double xAtCallback = 0;
    ASSERT_TRUE(w.tweens.tween(
        card, {.durationSec = 0.7, .ease = Easing::StrongOut, .x = 400, .onComplete = [&] {
                   ++calls;
                   xAtCallback = card->x();
               }}));
    w.stage.advanceTicks(8);
    // Ticks are 1/24 s apart, so 8 of them are 0.333 s, a little under half of the 0.7 s. Values
    // on the way are compared with DOUBLE_EQ, which forgives a few units of rounding.
    EXPECT_DOUBLE_EQ(card->x(), expected(1200, 400, Easing::StrongOut, w.u(0, 0.7)));
    // 16 ticks are 0.667 s: still moving; the 17th tick is past 0.7 s.
    w.stage.advanceTicks(8);
    EXPECT_GT(card->x(), 400);
    EXPECT_EQ(calls, 0);
    w.stage.advanceTicks(1);
    // Plain EXPECT_EQ on doubles is an exact comparison: the last step has to store the target
    // itself, not a sum that comes out close to it.
    EXPECT_EQ(card->x(), 400);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(xAtCallback, 400);
    w.stage.advanceTicks(30);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(w.tweens.runningCount(), 0u);
}

TEST(Tween, ProgressFollowsTimeNotTicks) {
    MotionWorld w;
    ClipPtr card = w.make("card", "c", 0, 0);
    // A tick lasts about 41.7 ms, so 10 ms leaves the clock between two of them and the first tick
    // comes less than a full tick after the start. A tween that counted ticks would be ahead of
    // the expected values.
    w.stage.advanceMs(10);  // between two ticks
    const int64_t start = w.stage.nowUs();
    w.tweens.tween(card, {.durationSec = 0.5, .y = -100});
    // Five ticks stay well inside the 0.5 s, so the formula can be used without clamping the
    // progress at 1.
    for (int i = 0; i < 5; ++i) {
        w.stage.advanceTicks(1);
        EXPECT_DOUBLE_EQ(card->y(), expected(0, -100, Easing::RegularOut, w.u(start, 0.5)));
    }
}

TEST(Tween, StartValuesAreReadWhenTheTweenStarts) {
    MotionWorld w;
    ClipPtr card = w.make("card", "c", 100, 0);
    w.tweens.tween(card, {.durationSec = 1, .ease = Easing::Linear, .x = 200});
    card->setX(500);  // before the first tick: the tween still runs from 100
    w.stage.advanceTicks(6);
    // Six ticks are 0.25 s of 1 s, so the linear tween stands at 125. Had it taken its start from
    // the later setX(500), it would be at 425.
    EXPECT_DOUBLE_EQ(card->x(), 100 + 100 * w.u(0, 1));
}

TEST(Tween, ANewTweenOfAPropertyReplacesTheRunningOne) {
    MotionWorld w;
    ClipPtr card = w.make("card", "c", 1200, 0);
    int first = 0, second = 0;
    w.tweens.tween(
        card,
        {.durationSec = 0.7, .ease = Easing::StrongOut, .x = 400, .onComplete = [&] { ++first; }});
    w.stage.advanceTicks(8);
    // Position and time are both taken just before the second tween starts, because these are the
    // values it has to run from: the take-over continues from where the card is, without a jump.
    const double midway = card->x();
    const int64_t start = w.stage.nowUs();
    w.tweens.tween(card,
                   {.durationSec = 0.7, .ease = Easing::StrongOut, .x = -300, .onComplete = [&] {
                        ++second;
                    }});
    w.stage.advanceTicks(1);
    EXPECT_DOUBLE_EQ(card->x(), expected(midway, -300, Easing::StrongOut, w.u(start, 0.7)));
    // With the tick before, 41 ticks pass after the take-over, far beyond 0.7 s for either tween.
    // The first one's callback would have run by now if replacing it had merely postponed it.
    w.stage.advanceTicks(40);
    EXPECT_EQ(card->x(), -300);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST(Tween, OtherPropertiesOfAReplacedTweenGoOn) {
    MotionWorld w;
    ClipPtr card = w.make("card", "c", 0, 0);
    int first = 0, second = 0;
    w.tweens.tween(card, {.durationSec = 1, .x = 100, .y = 50, .onComplete = [&] { ++first; }});
    w.stage.advanceTicks(6);
    // Takes over x alone. The first tween keeps y and its own end time, so its callback is still
    // due at 1 s.
    w.tweens.tween(card, {.durationSec = 2, .x = 700, .onComplete = [&] { ++second; }});
    EXPECT_TRUE(w.tweens.isTweening(card, TweenProp::Y));
    // The first tween is now 26 ticks old (1.083 s) and has ended; the second is 20 ticks old
    // (0.833 s of 2 s) and still under way, so x must not have been put on the first tween's
    // target of 100.
    w.stage.advanceTicks(20);  // past 1 s
    EXPECT_EQ(card->y(), 50);
    EXPECT_EQ(first, 1);  // its remaining property ended
    EXPECT_NE(card->x(), 100);
    EXPECT_EQ(second, 0);
    w.stage.advanceTicks(30);
    EXPECT_EQ(card->x(), 700);
    EXPECT_EQ(second, 1);
}

TEST(Tween, SeparatelyTimedSinglePropertiesEndOnTheirOwnTimes) {
    MotionWorld w;
    ClipPtr bg = w.make("card", "bgMc", 0, 0);
    std::vector<std::string> ended;
    struct Move {
        TweenProp prop;
        double target, seconds;
        const char* name;
    };
    const Move moves[] = {{TweenProp::X, -400, 1, "x"},
                          {TweenProp::Y, -240, 0.5, "y"},
                          {TweenProp::ScaleX, 2, 1, "scaleX"},
                          {TweenProp::ScaleY, 2, 0.25, "scaleY"},
                          {TweenProp::Rotation, 90, 0.75, "rotation"},
                          {TweenProp::Alpha, 0.5, 1, "alpha"}};
    // The order of starting matters: x, scaleX and alpha all end at 1 s, and the list expected
    // below has them in the order they were started here. Each callback copies m, so it holds its
    // own name after the loop has moved on.
    for (const Move& m : moves) {
        ASSERT_TRUE(
            w.tweens.tweenProperty(bg, {.prop = m.prop,
                                        .target = m.target,
                                        .durationSec = m.seconds,
                                        .ease = Easing::StrongOut,
                                        .onComplete = [&, m] { ended.push_back(m.name); }}));
    }
    w.stage.advanceTicks(7);  // 0.29 s
    EXPECT_EQ(ended, (std::vector<std::string>{"scaleY"}));
    EXPECT_EQ(bg->scaleY(), 2);
    EXPECT_DOUBLE_EQ(bg->y(), expected(0, -240, Easing::StrongOut, w.u(0, 0.5)));
    w.stage.advanceTicks(24);
    // Sorted by end time first (0.25, 0.5 and 0.75 s), then by start order for the three that end
    // together at 1 s. By now 31 ticks, or 1.29 s, have passed.
    EXPECT_EQ(ended, (std::vector<std::string>{"scaleY", "y", "rotation", "x", "scaleX", "alpha"}));
    EXPECT_EQ(bg->x(), -400);
    EXPECT_EQ(bg->y(), -240);
    EXPECT_EQ(bg->scaleX(), 2);
    EXPECT_EQ(bg->rotation(), 90);
    EXPECT_EQ(bg->alpha(), 0.5);
}

TEST(Tween, CurveThroughASinglePointIsAStraightLineWithTheDefaultEase) {
    MotionWorld w;
    ClipPtr fig = w.make("card", "charMc1", 100, 300);
    // No control point and no ease are given, so the motion must match a plain tween with
    // RegularOut, and y, which has no target, must stay at 300.
    w.tweens.tween(fig, {.durationSec = 0.5, .x = 550, .curveThroughPoint = true});
    // Eleven ticks are 0.458 s; the twelfth falls exactly on 0.5 s and is left to the exact check
    // after the loop.
    for (int i = 0; i < 11; ++i) {
        w.stage.advanceTicks(1);
        const double n = ease(Easing::RegularOut, std::min(1.0, w.u(0, 0.5)));
        EXPECT_DOUBLE_EQ(fig->x(), n < 1 ? 100 + n * (550 - 100) : 550);
        EXPECT_EQ(fig->y(), 300);
    }
    w.stage.advanceTicks(1);
    EXPECT_EQ(fig->x(), 550);
}

TEST(Tween, CurveWithAControlPointBendsAndEndsOnTarget) {
    MotionWorld w;
    ClipPtr c = w.make("card", "c", 0, 0);
    // The y target equals its start, so whatever movement y shows comes from the control point
    // alone.
    TweenDef def{.durationSec = 1, .ease = Easing::Linear, .x = 100, .y = 0};
    def.curveThroughPoint = true;
    def.control.y = -200;  // y rises and comes back down; x goes straight
    w.tweens.tween(c, def);
    w.stage.advanceTicks(12);
    const double t = w.u(0, 1);
    // A quadratic Bezier written relative to its start: 2(1-t)t weighs the control point and t
    // squared the end. At t = 0.5 this is 0.5 * (2 * 0.5 * -200) = -100, which is why y is below
    // -99 in the check that follows. x has no control value and is simply 50.
    EXPECT_DOUBLE_EQ(c->y(), 0 + t * (2 * (1 - t) * (-200 - 0) + t * (0 - 0)));
    EXPECT_DOUBLE_EQ(c->x(), 100 * t);
    EXPECT_LT(c->y(), -99);
    w.stage.advanceTicks(12);
    EXPECT_EQ(c->x(), 100);
    EXPECT_EQ(c->y(), 0);
}

TEST(Tween, ControlPointsCountOnlyInTheCurveForm) {
    MotionWorld w;
    ClipPtr c = w.make("card", "c", 0, 0);
    TweenDef def{.durationSec = 1, .ease = Easing::Linear, .y = 0};
    def.control.y = -200;
    w.tweens.tween(c, def);
    w.stage.advanceTicks(12);
    // Halfway through, the curve form with the same control value would have y at -100. Without
    // curveThroughPoint the control is ignored, and y goes from 0 to 0.
    EXPECT_EQ(c->y(), 0);
}

TEST(Tween, ATweenOfARemovedAndReleasedClipDoesNothing) {
    MotionWorld w;
    ClipPtr card = w.make("card", "c", 0, 0);
    ClipRef ref = card;
    int calls = 0;
    w.tweens.tween(card, {.durationSec = 0.5, .x = 300, .onComplete = [&] { ++calls; }});
    w.stage.advanceTicks(3);
    card->removeFromParent();
    // Both the parent and this pointer have to let go before the clip can die. That ref is empty
    // afterwards also shows that a running tween does not keep its clip alive.
    card.reset();
    ASSERT_FALSE(ref);
    w.stage.advanceTicks(30);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(w.tweens.runningCount(), 0u);
    // Starting on a reference whose clip is gone is refused with false, in both forms of the call.
    EXPECT_FALSE(w.tweens.tween(ref, {.x = 5}));
    EXPECT_FALSE(w.tweens.tweenProperty(ref, {.target = 5}));
}

TEST(Tween, ARemovedClipStillHeldKeepsMoving) {
    MotionWorld w;
    ClipPtr card = w.make("card", "c", 0, 0);
    int calls = 0;
    w.tweens.tween(card, {.durationSec = 0.5, .x = 300, .onComplete = [&] { ++calls; }});
    // Leaves the parent but not the test's own pointer, so the clip lives on, and being on the
    // stage is no condition for a tween to run to its end and call back.
    card->removeFromParent();
    w.stage.advanceTicks(13);
    EXPECT_EQ(card->x(), 300);
    EXPECT_EQ(calls, 1);
}

TEST(Tween, KillTweensOfEndsThemWhereTheyAreWithoutCallbacks) {
    MotionWorld w;
    ClipPtr a = w.make("card", "a", 0, 0);
    ClipPtr b = w.make("card", "b", 0, 0);
    int calls = 0;
    // The durations are left at their default. The checks need it to last beyond 6 ticks (0.25 s),
    // so that there is something to kill, and to end within 36 ticks (1.5 s), so that b arrives.
    w.tweens.tween(a, {.x = 100, .y = 100, .onComplete = [&] { ++calls; }});
    w.tweens.tweenProperty(a, {.prop = TweenProp::Alpha, .target = 0});
    w.tweens.tween(b, {.x = 100, .onComplete = [&] { ++calls; }});
    w.stage.advanceTicks(6);
    const double x = a->x();
    w.tweens.killTweensOf(a);
    EXPECT_FALSE(w.tweens.isTweening(a));
    EXPECT_TRUE(w.tweens.isTweening(b));
    w.stage.advanceTicks(30);
    EXPECT_EQ(a->x(), x);
    EXPECT_EQ(b->x(), 100);
    // One call, and it is b's: the killed tween of a would have raised the same counter.
    EXPECT_EQ(calls, 1);
}

TEST(Motion, UnloadingAGameEndsItsTweensAndTransitionsWithoutCallbacks) {
    MotionWorld w;
    ClipPtr root = w.showGame({"inner", "panelClip"});
    ClipPtr inner = root->child("inner");
    ClipPtr panel = root->child("panelClip");
    ClipPtr other = w.make("card", "other");
    // The callbacks add different amounts so that one number tells who ran: 1 for each of the
    // three inside the game, 10 and 100 for the two on the clip outside it. The final 110 means
    // both outsiders finished and none of the insiders called back.
    int calls = 0;
    w.tweens.tween(inner, {.x = 100, .onComplete = [&] { ++calls; }});
    w.tweens.tween(root, {.y = 100, .onComplete = [&] { ++calls; }});
    TransitionDef fly{.kind = TransitionKind::Fly,
                      .direction = TransitionDirection::Out,
                      .startPoint = 6,
                      .onComplete = [&] { ++calls; }};
    w.transitions.start(panel, fly);
    w.tweens.tween(other, {.x = 100, .onComplete = [&] { calls += 10; }});
    w.transitions.start(other, {.kind = TransitionKind::Zoom, .onComplete = [&] { calls += 100; }});
    w.stage.advanceTicks(3);
    // Unloading has to reach the root's own tween as well as the tweens and transitions of its
    // children, and leave those of other alone.
    w.stage.unload(root);
    EXPECT_FALSE(w.tweens.isTweening(inner));
    EXPECT_FALSE(w.tweens.isTweening(root));
    EXPECT_FALSE(w.transitions.isRunning(panel));
    w.stage.advanceTicks(30);
    EXPECT_EQ(calls, 110);
}

TEST(Tween, ACallbackMayStartTheNextTweenOfTheSameProperty) {
    MotionWorld w;
    ClipPtr c = w.make("card", "c", 0, 0);
    int legs = 0;
    // The callback starts a tween on the very property whose tween is just finishing, so finishing
    // the old one must not remove the new one.
    w.tweens.tween(c, {.durationSec = 0.25, .x = 100, .onComplete = [&] {
                           ++legs;
                           w.tweens.tween(
                               c, {.durationSec = 0.25, .x = 0, .onComplete = [&] { ++legs; }});
                       }});
    w.stage.advanceTicks(6);  // 0.25 s
    EXPECT_EQ(legs, 1);
    // The second leg has been started within this tick but has not moved anything yet; x still
    // shows the first leg's target until the next tick.
    EXPECT_EQ(c->x(), 100);
    w.stage.advanceTicks(1);
    EXPECT_LT(c->x(), 100);
    // With the tick before, six ticks or 0.25 s since the second leg began, which is exactly its
    // duration.
    w.stage.advanceTicks(5);
    EXPECT_EQ(legs, 2);
    EXPECT_EQ(c->x(), 0);
}

TEST(Tween, ACallbackThatUnloadsTheGameCancelsTheOtherCallbacksOfTheTick) {
    MotionWorld w;
    ClipPtr root = w.showGame({"a", "b"});
    std::vector<std::string> log;
    w.tweens.tween(root->child("a"), {.durationSec = 0.5, .x = 1, .onComplete = [&] {
                                          log.push_back("a");
                                          w.stage.unload(root);
                                      }});
    w.tweens.tween(root->child("b"),
                   {.durationSec = 0.5, .x = 1, .onComplete = [&] { log.push_back("b"); }});
    // Both tweens last 0.5 s and end in the same tick, a's callback running first. By unloading
    // the root it takes b away before b's callback has had its turn, so the log holds a single
    // entry.
    w.stage.advanceTicks(13);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
}

TEST(Tween, ZeroDurationEndsAtTheNextTick) {
    MotionWorld w;
    ClipPtr c = w.make("card", "c", 0, 0);
    int calls = 0;
    w.tweens.tween(c, {.durationSec = 0, .scaleX = 3, .onComplete = [&] { ++calls; }});
    // Even with no duration nothing is written inside the call; the value and the callback both
    // wait for the tick.
    EXPECT_EQ(c->scaleX(), 1);
    w.stage.advanceTicks(1);
    EXPECT_EQ(c->scaleX(), 3);
    EXPECT_EQ(calls, 1);
}

TEST(Tween, BadDefinitionsAreReportedAndStartNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        TweenDef def;
        // A word that has to occur in the text on stderr, not the whole message.
        const char* message;
    };
    // The curve flag is set because control points count only in that form; the x target is valid,
    // leaving the control as the one thing to refuse.
    TweenDef badControl{.x = 5, .curveThroughPoint = true};
    badControl.control.x = nan;
    const Case cases[] = {
        {"no target", TweenDef{.durationSec = 1}, "no target"},
        {"NaN duration", TweenDef{.durationSec = nan, .x = 5}, "duration"},
        {"negative duration", TweenDef{.durationSec = -1, .x = 5}, "duration"},
        {"infinite target", TweenDef{.x = 5, .y = std::numeric_limits<double>::infinity()},
         "target"},
        {"NaN control", badControl, "control"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh world for each case, so the running count and the clip's position owe nothing to
        // the case before.
        MotionWorld w;
        ClipPtr clip = w.make("card", "c", 1, 2);
        StderrCapture err;
        EXPECT_FALSE(w.tweens.tween(clip, c.def));
        EXPECT_NE(err.text().find(c.message), std::string::npos) << err.text();
        w.stage.advanceTicks(30);
        // In the infinite-target case x = 5 is valid by itself. That x stays at 1 shows a
        // definition is refused as a whole and not property by property.
        EXPECT_EQ(clip->x(), 1);
        EXPECT_EQ(clip->y(), 2);
        EXPECT_EQ(w.tweens.runningCount(), 0u);
    }
}

TEST(Tween, TweenedPropertiesAreTakenFromTheTimeline) {
    MotionWorld w;
    SymbolBuilder s("mover");
    const int layer = s.layer();
    Element e0 = named("card", "m");
    Element e1 = named("card", "m", 0, 240);
    // Asks the timeline to move m between the keyframes on frames 1 and 20, so that it competes
    // with the scripted tween for y.
    e0.tween = true;
    s.place(layer, 1, e0).place(layer, 20, e1);
    w.add(s);
    ClipPtr root = w.show("mover");
    ClipPtr m = root->child("m");
    w.tweens.tween(m, {.durationSec = 0.25, .y = -50});
    // The scripted tween is over after 6 ticks. The remaining ones give the timeline time to pull
    // m back towards 240, which it must not do even once the tween has ended.
    w.stage.advanceTicks(10);
    EXPECT_EQ(m->y(), -50);  // the keyframes no longer move it
}

}  // namespace
}  // namespace engine::test
