// Transitions: fly, zoom, photo flash and fade, in and out, with their home properties.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/motion/motion_world.h"

namespace engine::test {
namespace {

using Kind = TransitionKind;
using Dir = TransitionDirection;

// Builds a definition in one call. The default start point 0 lies off the keypad, so a fly has to
// pass its own; the other kinds do not need one. An empty done means that nothing is called at the
// end.
TransitionDef def(Kind kind, Dir dir, double seconds, Easing e = Easing::StrongOut,
                  int startPoint = 0, std::function<void()> done = {}) {
    TransitionDef d;
    d.kind = kind;
    d.direction = dir;
    d.durationSec = seconds;
    d.ease = e;
    d.startPoint = startPoint;
    d.onComplete = std::move(done);
    return d;
}

// Fly moves x and y while fade changes alpha, so both can run on one clip and share one recorded
// home. Ending hidden but back at home is what lets the later fly-in find its goal again.
TEST(Transition, FlyOutWithFadeOutLeavesTheClipHiddenAtHomeAndTheNextFlyInComesBack) {
    MotionWorld w;
    ClipPtr bar = w.make("card", "barMc", 350, 200);
    int outDone = 0, inDone = 0;
    ASSERT_TRUE(w.transitions.start(
        bar, def(Kind::Fly, Dir::Out, 1, Easing::StrongOut, 4, [&] { ++outDone; })));
    ASSERT_TRUE(w.transitions.start(bar, def(Kind::Fade, Dir::Out, 1, Easing::StrongOut, 0, [&] {
                                        ++outDone;
                                        // Runs inside the completion, so the clip has to be hidden
                                        // before the callback is called, not after it.
                                        EXPECT_FALSE(bar->visible());
                                    })));
    w.stage.advanceTicks(12);
    // The stage runs 24 ticks a second, so 12 ticks are half of the one-second duration. Both
    // transitions started at stage time 0 and share this p.
    const double p = ease(Easing::StrongOut, w.u(0, 1));
    EXPECT_NEAR(bar->x(), 350 + (-100 - 350) * p, 1e-9);  // towards x = 350 - box right (450)
    EXPECT_DOUBLE_EQ(bar->alpha(), 1 - p);
    EXPECT_TRUE(bar->visible());
    w.stage.advanceTicks(12);
    EXPECT_FALSE(bar->visible());
    EXPECT_EQ(bar->x(), 350);
    EXPECT_EQ(bar->y(), 200);
    EXPECT_EQ(bar->alpha(), 1);
    EXPECT_EQ(outDone, 2);
    // The home is dropped once the last transition on the clip has ended; the fly-in below records
    // it afresh from the restored values.
    EXPECT_FALSE(w.transitions.homeOf(bar));

    ASSERT_TRUE(w.transitions.start(
        bar, def(Kind::Fly, Dir::In, 1, Easing::StrongOut, 4, [&] { ++inDone; })));
    EXPECT_TRUE(bar->visible());
    EXPECT_NEAR(bar->boundsIn(w.area.get())->right(), 0, 1e-9);  // just beyond the left edge
    w.stage.advanceTicks(24);
    EXPECT_EQ(bar->x(), 350);
    EXPECT_EQ(bar->y(), 200);
    EXPECT_EQ(bar->alpha(), 1);
    EXPECT_TRUE(bar->visible());
    EXPECT_EQ(inDone, 1);
}

// Where the box lies at the start point, for each point of the keypad.
struct FlyCase {
    // Numbered row by row from the top left: column is (point - 1) % 3 and row is (point - 1) / 3.
    // Point 6 gives column 2 and row 1, the right side at home height.
    int point;
    int column;  // 0: box right on 0, 1: origin at home x (centred for 5), 2: box left on 800
    int row;     // 0: box bottom on 0, 1: origin at home y (centred for 5), 2: box top on 480
};

class FlyStart : public ::testing::TestWithParam<FlyCase> {};

TEST_P(FlyStart, PutsTheBoxJustOutsideThePlayArea) {
    const FlyCase& c = GetParam();
    // A clip at the origin with its art from its origin on (the simple form: -b.right, ...),
    // and a scaled one away from the origin with its art around its origin.
    for (const char* symbol : {"card", "badge"}) {
        // The badge checks that the box counts and not the origin. At 300, 200 with scale 2 its
        // box runs from 260 to 340 and from 180 to 220, so point 4 needs x = 300 - 340 = -40 and
        // point 6 needs x = 300 + (800 - 260) = 840.
        SCOPED_TRACE(symbol);
        MotionWorld w;
        const bool simple = std::string(symbol) == "card";
        ClipPtr clip = w.make(symbol, "c", simple ? 0 : 300, simple ? 0 : 200);
        if (!simple) {
            clip->setScaleX(2);
            clip->setScaleY(2);
        }
        // Taken before start(), because an in-transition puts the clip at its start point within
        // that call. The box read after it is the start position, with no tick in between.
        const Rect home = *clip->boundsIn(w.area.get());
        ASSERT_TRUE(w.transitions.start(clip, def(Kind::Fly, Dir::In, 1, Easing::Linear, c.point)));
        const Rect b = *clip->boundsIn(w.area.get());
        switch (c.column) {
            case 0:
                EXPECT_NEAR(b.right(), 0, 1e-9);
                break;
            case 1:
                if (c.point == 5) {
                    // A box centred in 800 has equal gaps on both sides, so its left and right
                    // edges add up to 800. The same holds below for 480 and the height.
                    EXPECT_NEAR(b.left() + b.right(), 800, 1e-9);
                } else {
                    // Points 2 and 8 start straight above or below home, so x has to remain
                    // exactly the home value.
                    EXPECT_EQ(clip->x(), simple ? 0 : 300);
                }
                break;
            case 2:
                EXPECT_NEAR(b.left(), 800, 1e-9);
                break;
        }
        switch (c.row) {
            case 0:
                EXPECT_NEAR(b.bottom(), 0, 1e-9);
                break;
            case 1:
                if (c.point == 5) {
                    EXPECT_NEAR(b.top() + b.bottom(), 480, 1e-9);
                } else {
                    EXPECT_EQ(clip->y(), simple ? 0 : 200);
                }
                break;
            case 2:
                EXPECT_NEAR(b.top(), 480, 1e-9);
                break;
        }
        if (simple) {
            // In the form written for a clip whose origin is at home 0, 0.
            const auto p = TransitionManager::flyStart(c.point, 0, 0, home);
            ASSERT_TRUE(p);
            if (c.point == 2) {
                // The card's box is 100 x 50 from its origin, so with home 0, 0 the results are y
                // = -50 for point 2, x = -100 for point 4 and x = 800 for point 6.
                EXPECT_EQ(p->y, -home.bottom());
            }
            if (c.point == 4) {
                EXPECT_EQ(p->x, -home.right());
            }
            if (c.point == 6) {
                EXPECT_EQ(p->x, 800 - home.left());
            }
        }
        w.stage.advanceTicks(24);
        // After one full second the clip must be back at home exactly, whichever side it came
        // from.
        EXPECT_EQ(clip->x(), simple ? 0 : 300);
        EXPECT_EQ(clip->y(), simple ? 0 : 200);
    }
}

INSTANTIATE_TEST_SUITE_P(Keypad, FlyStart,
                         ::testing::Values(FlyCase{1, 0, 0}, FlyCase{2, 1, 0}, FlyCase{3, 2, 0},
                                           FlyCase{4, 0, 1}, FlyCase{5, 1, 1}, FlyCase{6, 2, 1},
                                           FlyCase{7, 0, 2}, FlyCase{8, 1, 2}, FlyCase{9, 2, 2}));

// A refused start returns false, reports on stderr and leaves the clip as it was. The clip is
// hidden beforehand so that the test notices if an in-transition shows it before its start point
// has been checked.
TEST(Transition, FlyStartPointsOutsideTheKeypadAreRefused) {
    MotionWorld w;
    ClipPtr c = w.make("card", "c", 10, 20);
    c->setVisible(false);
    for (int point : {0, 10, -4}) {
        // A new capture in each round, so a message from the previous point cannot satisfy the
        // check for this one.
        StderrCapture err;
        EXPECT_FALSE(w.transitions.start(c, def(Kind::Fly, Dir::In, 1, Easing::Linear, point)));
        EXPECT_NE(err.text().find("start point"), std::string::npos);
    }
    EXPECT_FALSE(w.transitions.flyStart(0, 0, 0, {}));
    EXPECT_FALSE(c->visible());
    EXPECT_EQ(c->x(), 10);
    EXPECT_FALSE(w.transitions.isRunning(c));
}

TEST(Transition, ElasticZoomInOvershootsTheHomeScaleAndEndsExactlyOnIt) {
    MotionWorld w;
    // The home scales differ from 1 and from each other, so a zoom that aimed at 1 or used one
    // factor for both axes would fail.
    ClipPtr c = w.make("badge", "wordsmc", 400, 240);
    c->setScaleX(0.8);
    c->setScaleY(0.6);
    c->setVisible(false);
    int done = 0;
    ASSERT_TRUE(w.transitions.start(
        c, def(Kind::Zoom, Dir::In, 1, Easing::ElasticOut, 0, [&] { ++done; })));
    EXPECT_TRUE(c->visible());
    EXPECT_EQ(c->scaleX(), 0);
    w.stage.advanceTicks(12);  // half way
    const double p = ease(Easing::ElasticOut, w.u(0, 1));
    EXPECT_GT(p, 1);
    // The curve multiplies the home scale. Elastic is about 1.015625 half way, so x is about
    // 0.8125, a little over its home of 0.8.
    EXPECT_DOUBLE_EQ(c->scaleX(), 0.8 * p);
    EXPECT_DOUBLE_EQ(c->scaleY(), 0.6 * p);
    EXPECT_GT(c->scaleX(), 0.8);
    EXPECT_EQ(c->x(), 400);  // about its own origin
    EXPECT_EQ(c->y(), 240);
    w.stage.advanceTicks(12);
    // Exact, because the end writes the home value itself rather than a last product.
    EXPECT_EQ(c->scaleX(), 0.8);
    EXPECT_EQ(c->scaleY(), 0.6);
    EXPECT_EQ(done, 1);
}

// Zooming out scales by 1 - p, and elastic p goes past 1: at u = 0.1 it is 1.25, which would give
// -0.25 and mirror the clip. The scale is held at 0 instead.
TEST(Transition, ElasticZoomOutNeverTurnsTheScaleNegative) {
    MotionWorld w;
    ClipPtr c = w.make("badge", "c", 0, 0);
    w.transitions.start(c, def(Kind::Zoom, Dir::Out, 1, Easing::ElasticOut));
    // 23 of the 24 ticks: the clip has to stay visible through all of them, even while its scale
    // is 0, and is hidden by the tick that ends the zoom.
    for (int i = 0; i < 23; ++i) {
        w.stage.advanceTicks(1);
        EXPECT_GE(c->scaleX(), 0);
        EXPECT_TRUE(c->visible());
    }
    w.stage.advanceTicks(1);
    EXPECT_FALSE(c->visible());
    EXPECT_EQ(c->scaleX(), 1);
}

// Photo flash, linear, 1 s: the state at a number of ticks (u = ticks / 24).
struct FlashCase {
    int ticks;
    bool in;
    // Already multiplied by the clip's home alpha of 0.5, so 0.5 here stands for the full alpha of
    // that clip.
    double alpha;
    double offset;
};

class PhotoFlash : public ::testing::TestWithParam<FlashCase> {};

TEST_P(PhotoFlash, AlphaAndOffsetAtSamplePoints) {
    const FlashCase& c = GetParam();
    MotionWorld w;
    ClipPtr clip = w.make("card", "c", 0, 0);
    // Set before start(), which records the home. The flash then rises to 0.5 and not to 1.
    clip->setAlpha(0.5);  // the home alpha
    w.transitions.start(clip, def(Kind::Photo, c.in ? Dir::In : Dir::Out, 1, Easing::Linear));
    // Out at tick 3 as an example: u = 0.125, q = 0.875, so alpha is at home and the offset is
    // 2550 x 0.075 = 191.25. In at tick 22: q = 0.91667 is past 0.9, and 2550 x 0.08333 = 212.5.
    w.stage.advanceTicks(c.ticks);
    // Tick times are whole microseconds: u is within 1e-6 of ticks / 24.
    EXPECT_NEAR(clip->alpha(), c.alpha, 1e-6);
    // The offset changes by 2550 for a full unit of u, so an error of 1e-6 in u grows to 0.00255.
    // That is why this tolerance is wider than the one for alpha.
    EXPECT_NEAR(clip->colorOffset().r, c.offset, 3e-3);
    EXPECT_EQ(clip->colorOffset().g, clip->colorOffset().r);
    EXPECT_EQ(clip->colorOffset().b, clip->colorOffset().r);
}

// In: q = u. Out: q = 1 - u. Up to 0.8 alpha = 0.5 q / 0.8; then full alpha and an offset of
// 2550 (q - 0.8) up to 0.9 and 2550 (1 - q) after.
INSTANTIATE_TEST_SUITE_P(
    Samples, PhotoFlash,
    ::testing::Values(FlashCase{0, true, 0, 0}, FlashCase{6, true, 0.5 * 0.25 / 0.8, 0},
                      FlashCase{12, true, 0.5 * 0.5 / 0.8, 0}, FlashCase{20, true, 0.5, 85},
                      FlashCase{21, true, 0.5, 191.25}, FlashCase{22, true, 0.5, 212.5},
                      FlashCase{23, true, 0.5, 106.25}, FlashCase{24, true, 0.5, 0},
                      FlashCase{1, false, 0.5, 106.25}, FlashCase{3, false, 0.5, 191.25},
                      FlashCase{4, false, 0.5, 85}, FlashCase{12, false, 0.5 * 0.5 / 0.8, 0},
                      FlashCase{18, false, 0.5 * 0.25 / 0.8, 0}));

TEST(Transition, PhotoFlashOutEndsHiddenWithItsHomeAlphaAndOffset) {
    MotionWorld w;
    ClipPtr c = w.make("card", "c", 0, 0);
    w.transitions.start(c, def(Kind::Photo, Dir::Out, 0.4, Easing::ElasticOut));
    // 0.4 s is 9.6 ticks, so the tenth tick is the first one past the end.
    w.stage.advanceTicks(10);
    EXPECT_FALSE(c->visible());
    EXPECT_EQ(c->alpha(), 1);
    EXPECT_TRUE(c->colorOffset().isZero());
}

// Zoom drives the scales, photo drives alpha and the colour offset, so they do not disturb each
// other. Each counts as its own running transition and calls its own completion, hence done ends
// at 2.
TEST(Transition, DifferentKindsRunTogetherOnOneClip) {
    MotionWorld w;
    ClipPtr title = w.make("badge", "titlemc", 400, 100);
    title->setVisible(false);
    int done = 0;
    w.transitions.start(title, def(Kind::Zoom, Dir::In, 1, Easing::StrongOut, 0, [&] { ++done; }));
    w.transitions.start(title, def(Kind::Photo, Dir::In, 1, Easing::StrongOut, 0, [&] { ++done; }));
    EXPECT_TRUE(w.transitions.isRunning(title, Kind::Zoom));
    EXPECT_TRUE(w.transitions.isRunning(title, Kind::Photo));
    w.stage.advanceTicks(3);
    const double p = ease(Easing::StrongOut, w.u(0, 1));
    EXPECT_DOUBLE_EQ(title->scaleX(), p);
    // At tick 3 strong p is about 0.487, still in the rising part of the flash, so alpha is about
    // 0.609.
    EXPECT_DOUBLE_EQ(title->alpha(), p <= 0.8 ? p / 0.8 : 1);
    w.stage.advanceTicks(21);
    EXPECT_EQ(title->scaleX(), 1);
    EXPECT_EQ(title->alpha(), 1);
    EXPECT_TRUE(title->colorOffset().isZero());
    EXPECT_EQ(done, 2);
    EXPECT_FALSE(w.transitions.isRunning(title));
}

TEST(Transition, FadeAndPhotoTogetherMultiplyTheirAlpha) {
    MotionWorld w;
    ClipPtr c = w.make("card", "c", 0, 0);
    w.transitions.start(c, def(Kind::Fade, Dir::In, 1, Easing::Linear));
    w.transitions.start(c, def(Kind::Photo, Dir::In, 1, Easing::Linear));
    w.stage.advanceTicks(12);
    const double u = w.u(0, 1);
    // Both kinds want to set alpha, so the result is the product of their factors and not that of
    // the last one written. Half way it is 0.5 x 0.625 = 0.3125.
    EXPECT_DOUBLE_EQ(c->alpha(), u * (u / 0.8));
}

TEST(Transition, LaterTransitionsAimAtTheHomeRecordedByTheFirst) {
    MotionWorld w;
    ClipPtr c = w.make("card", "c", 200, 100);
    c->setScaleX(2);
    w.transitions.start(c, def(Kind::Zoom, Dir::In, 1, Easing::Linear));
    w.stage.advanceTicks(12);  // scale about 1 now
    // The zoom has the scale near 1 at this moment, but the home stays as the first transition
    // recorded it. Recording it again here would make the half-way scale the goal for good.
    w.transitions.start(c, def(Kind::Fade, Dir::In, 2, Easing::Linear));
    ASSERT_TRUE(w.transitions.homeOf(c));
    EXPECT_EQ(w.transitions.homeOf(c)->scaleX, 2);
    // A fly started while zoomed uses the box at home (scale 2: 200 wide).
    w.transitions.start(c, def(Kind::Fly, Dir::In, 1, Easing::Linear, 4));
    // At home the card is 200 wide and its right edge is at 400, so the start is x = -200. The box
    // at the current scale of about 1 would end near 300 and give -100.
    EXPECT_NEAR(c->x(), 200 - (200 + 200), 1e-9);
    w.stage.advanceTicks(12);  // the zoom ends: scale back at home
    EXPECT_EQ(c->scaleX(), 2);
    // The zoom has finished, but one transition is still running, and that alone keeps the home
    // recorded.
    EXPECT_TRUE(w.transitions.homeOf(c));  // the fade still runs
    w.stage.advanceTicks(36);              // the fly ended at tick 36, the fade ends at tick 60
    EXPECT_EQ(c->x(), 200);
    EXPECT_EQ(c->alpha(), 1);
    EXPECT_FALSE(w.transitions.homeOf(c));
    // Nothing runs any more: the next transition records the home anew.
    c->setX(50);
    w.transitions.start(c, def(Kind::Fade, Dir::Out, 1));
    // The home is now x = 50 and no longer 200, because it was dropped when the fade ended.
    EXPECT_EQ(w.transitions.homeOf(c)->x, 50);
}

// A clip runs one transition of a kind at a time. Starting a second one first jumps the running
// one to its end state and discards its completion, so a follow-up placed in that completion does
// not happen.
TEST(Transition, StartingARunningKindTakesTheRunningOneToItsEndWithoutItsCompletion) {
    MotionWorld w;
    ClipPtr c = w.make("card", "dreamMc1", 0, 0);
    std::vector<std::string> log;
    w.transitions.start(
        c, def(Kind::Zoom, Dir::In, 1, Easing::StrongOut, 0, [&] { log.push_back("zoom in"); }));
    w.stage.advanceTicks(6);
    EXPECT_LT(c->scaleX(), 1);
    w.transitions.start(
        c, def(Kind::Zoom, Dir::Out, 1, Easing::StrongOut, 0, [&] { log.push_back("zoom out"); }));
    EXPECT_EQ(c->scaleX(), 1);  // the zoom-in's end, which is where the zoom-out starts
    EXPECT_TRUE(c->visible());
    w.stage.advanceTicks(6);
    // The same again, now taking an out-transition to its end: hidden and home, then shown.
    w.transitions.start(
        c, def(Kind::Zoom, Dir::In, 1, Easing::Linear, 0, [&] { log.push_back("zoom in 2"); }));
    // Two steps lie behind this: the zoom-out is finished, which hides the clip and puts the scale
    // back to 1, and then the zoom-in shows it and sets the scale to its start, 0. In the reverse
    // order the clip would end up hidden.
    EXPECT_TRUE(c->visible());
    EXPECT_EQ(c->scaleX(), 0);
    w.stage.advanceTicks(30);
    // Neither replaced zoom reported its end; the last one alone ran its full time.
    EXPECT_EQ(log, (std::vector<std::string>{"zoom in 2"}));
    EXPECT_EQ(c->scaleX(), 1);
    EXPECT_TRUE(c->visible());
}

TEST(Transition, AnInTransitionShowsAHiddenClipAsItStarts) {
    MotionWorld w;
    ClipPtr c = w.make("card", "c", 0, 0);
    c->setVisible(false);
    w.transitions.start(c, def(Kind::Fade, Dir::In, 1, Easing::Linear));
    EXPECT_TRUE(c->visible());
    // Shown and set to its start value in the same call, so the clip does not appear at full alpha
    // until the first tick.
    EXPECT_EQ(c->alpha(), 0);
}

TEST(Transition, OutTransitionsPutBackOnlyWhatDiffersFromHome) {
    MotionWorld w;
    // Made by hand because make() calls setX and setY, which would count as set by code and spoil
    // the check at the end.
    ClipPtr fresh = w.stage.instantiate(w.context, "card", "fresh");
    w.area->addChild(fresh);
    w.transitions.start(fresh, def(Kind::Fade, Dir::Out, 0.5));
    w.stage.advanceTicks(13);
    EXPECT_FALSE(fresh->visible());
    // The fade touched alpha only: x, y and the scales stay the timeline's.
    EXPECT_EQ(fresh->codeSetProps() & (kPropX | kPropY | kPropScaleX | kPropScaleY), 0u);
}

TEST(Transition, ATransitionOfAClipThatIsGoneDoesNothing) {
    MotionWorld w;
    ClipPtr c = w.make("card", "c", 0, 0);
    ClipRef ref = c;
    int done = 0;
    w.transitions.start(c, def(Kind::Fly, Dir::In, 1, Easing::StrongOut, 6, [&] { ++done; }));
    w.stage.advanceTicks(3);
    c->removeFromParent();
    // The parent's pointer went with the line before and this drops the test's own. The manager
    // must not keep the clip alive itself, or the transition would go on and done would become 1.
    c.reset();
    w.stage.advanceTicks(30);
    EXPECT_EQ(done, 0);
    // The reference now points at nothing, so start() refuses it.
    EXPECT_FALSE(w.transitions.start(ref, def(Kind::Fade, Dir::In, 1)));
}

// The completion starts the same kind on the same clip, so the finished zoom must no longer count
// as running when its callback is called. The manager also has to bear a new entry being added
// while it is ending an old one.
TEST(Transition, ACompletionMayStartTheNextTransition) {
    MotionWorld w;
    ClipPtr c = w.make("card", "c", 100, 100);
    int legs = 0;
    w.transitions.start(c, def(Kind::Zoom, Dir::In, 0.5, Easing::StrongOut, 0, [&] {
                            ++legs;
                            w.transitions.start(c, def(Kind::Zoom, Dir::Out, 0.5, Easing::StrongOut,
                                                       0, [&] { ++legs; }));
                        }));
    // 0.5 s is 12 ticks, so 13 ticks reach past the end of the first zoom but not past that of the
    // second.
    w.stage.advanceTicks(13);
    EXPECT_EQ(legs, 1);
    EXPECT_TRUE(c->visible());
    w.stage.advanceTicks(13);
    EXPECT_EQ(legs, 2);
    EXPECT_FALSE(c->visible());
    EXPECT_EQ(c->scaleX(), 1);
}

TEST(Transition, BadDurationsAreReportedAndStartNothing) {
    MotionWorld w;
    ClipPtr c = w.make("card", "c", 0, 0);
    c->setVisible(false);
    // A non-number gives false in every ordered comparison, so a plain test for below zero would
    // let it through; it needs its own check. The clip stays hidden because the refusal comes
    // before the in-transition shows it.
    for (double d : {-1.0, std::nan("")}) {
        StderrCapture err;
        EXPECT_FALSE(w.transitions.start(c, def(Kind::Fade, Dir::In, d)));
        EXPECT_NE(err.text().find("duration"), std::string::npos);
    }
    EXPECT_FALSE(c->visible());
    EXPECT_FALSE(w.transitions.isRunning(c));
}

TEST(Transition, FramesActionsStartTransitionsThroughTheStageHook) {
    MotionWorld w;
    SymbolBuilder game("game");
    game.frames(3);
    game.place(game.layer(), 1, named("card", "finalMc", 300, 200));
    TransitionSpec request;
    request.kind = "fly";
    request.in = true;
    request.duration = 1;
    request.easing = "strong";
    request.startPoint = 4;
    game.action(1, Action::stop());
    // The two actions of frame 2 run in the order they are added: hide, then fly in, which shows
    // the panel again. The other way round the panel would fly in unseen.
    game.action(2, Action::hide({TargetBase::Self, "finalMc"}));
    game.action(2, Action::transition(request, {TargetBase::Self, "finalMc"}));
    TransitionSpec bad;
    bad.kind = "spin";
    game.action(3, Action::transition(bad, {TargetBase::Self, "finalMc"}));
    w.add(game);
    ClipPtr root = w.show("game");
    ClipPtr panel = root->child("finalMc");
    root->gotoAndStop(2);
    EXPECT_TRUE(panel->visible());
    EXPECT_TRUE(w.transitions.isRunning(panel, Kind::Fly));
    // The card in the panel reaches from 300 to 400, so start point 4 puts it at -100, as a direct
    // call to start() would.
    EXPECT_NEAR(panel->x(), 300 - 400, 1e-9);
    w.stage.advanceTicks(24);
    EXPECT_EQ(panel->x(), 300);
    EXPECT_FALSE(w.transitions.isRunning(panel));
    StderrCapture err;
    // The unknown kind is reported when the frame's action runs, not when the symbol is added, and
    // nothing is started.
    root->gotoAndStop(3);
    EXPECT_NE(err.text().find("unknown kind 'spin'"), std::string::npos);
    EXPECT_FALSE(w.transitions.isRunning(panel));
}

TEST(Transition, FrameActionRequestsMapToDefinitions) {
    struct Case {
        const char* kind;
        const char* easing;
        bool in;
        Kind wantKind;
        Easing wantEase;
    };
    const Case cases[] = {{"fade", "", true, Kind::Fade, Easing::Linear},
                          {"zoom", "strong", false, Kind::Zoom, Easing::StrongOut},
                          {"fly", "bounce", true, Kind::Fly, Easing::BounceOut},
                          {"photo", "elastic", false, Kind::Photo, Easing::ElasticOut}};
    for (const Case& c : cases) {
        TransitionSpec s;
        s.kind = c.kind;
        s.easing = c.easing;
        s.in = c.in;
        s.duration = 0.4;
        s.startPoint = 6;
        // A static call, so the mapping from names to enum values is tested without a stage or a
        // clip.
        auto d = TransitionManager::fromRequest(s);
        ASSERT_TRUE(d) << c.kind;
        EXPECT_EQ(d->kind, c.wantKind);
        EXPECT_EQ(d->ease, c.wantEase);
        EXPECT_EQ(d->direction, c.in ? Dir::In : Dir::Out);
        EXPECT_EQ(d->durationSec, 0.4);
        // The start point is carried over for all four kinds, although fly is the one that uses
        // it.
        EXPECT_EQ(d->startPoint, 6);
    }
    TransitionSpec badEase;
    badEase.easing = "wobbly";
    StderrCapture err;
    // A bad easing name refuses the whole request instead of falling back to linear.
    EXPECT_FALSE(TransitionManager::fromRequest(badEase));
    EXPECT_NE(err.text().find("unknown easing 'wobbly'"), std::string::npos);
}

}  // namespace
}  // namespace engine::test
