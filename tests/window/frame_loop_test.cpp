// The frame loop with a fake window and a virtual clock.
#include "engine/platform/frame_loop.h"

#include <gtest/gtest.h>

#include <functional>

namespace engine {
namespace {

// The loop comes last because it is built from the members above it and from callbacks that
// capture `this`; for the same reason a LoopWorld must stay where it was made. Its time moves only
// when a test changes nowUs.
struct LoopWorld {
    Stage stage;
    FakeWindow window{1280, 838};
    BasicAppControl app;
    int64_t nowUs = 0;
    int draws = 0;
    FrameLoop loop{
        stage, window, app, 1280, 838, [this](Bitmap&) { ++draws; }, [this] { return nowUs; }};
};

TEST(FrameLoop, StillScreenDrawsNoFrames) {
    LoopWorld w;
    EXPECT_TRUE(w.loop.step());
    EXPECT_EQ(w.draws, 1) << "the first frame";
    for (int i = 0; i < 100; ++i) {
        // 41,667 µs is just over 1/24 s, so each step crosses one tick: 100 steps make 4,166,700
        // µs, a little past the 4,166,667 µs of 100 ticks. With 41,666 the last tick would not be
        // due yet.
        w.nowUs += 41667;
        EXPECT_TRUE(w.loop.step());
    }
    EXPECT_EQ(w.stage.tickCount(), 100);
    EXPECT_EQ(w.draws, 1) << "nothing changed: nothing drawn";
    EXPECT_EQ(w.window.presented, 1);
    ClipPtr c = w.stage.createContainer("c");
    w.stage.root()->addChild(c);
    w.loop.step();
    EXPECT_EQ(w.draws, 2);
    w.window.events.push_back(WindowEvent::of(WindowEvent::Type::Exposed));
    w.loop.step();
    EXPECT_EQ(w.draws, 2) << "an exposed window is shown again, not drawn again";
    EXPECT_EQ(w.window.presented, 3);
}

TEST(FrameLoop, PointerEventsArriveInLayoutPixelsAfterAResize) {
    LoopWorld w;
    std::vector<Point> seen;
    w.stage.root()->on(PointerEvent::Press, "p",
                       [&](const PointerInfo& info) { seen.push_back(info.stage); });
    using T = WindowEvent::Type;
    w.window.events.push_back(WindowEvent::pointer(T::PointerDown, {100, 200}));
    w.window.events.push_back(WindowEvent::resized(640, 838));  // narrower: bars above, below
    // The press before the resize keeps the 1:1 mapping. At 640 x 838 the scale is 0.5 and the
    // picture starts 209.5 pixels down, so this one lands at x = 320 / 0.5 = 640 and y = (419 -
    // 209.5) / 0.5 = 419.
    w.window.events.push_back(WindowEvent::pointer(T::PointerDown, {320, 419}));
    w.window.events.push_back(WindowEvent::pointer(T::PointerDown, {100, 200}, 3));
    w.loop.step();
    ASSERT_EQ(seen.size(), 2u) << "the secondary button presses nothing";
    EXPECT_DOUBLE_EQ(seen[0].x, 100);
    EXPECT_DOUBLE_EQ(seen[1].x, 640);
    EXPECT_DOUBLE_EQ(seen[1].y, 419);
}

TEST(FrameLoop, AnEventComesAfterWhatFellDueBeforeIt) {
    LoopWorld w;
    w.loop.step();
    std::vector<std::string> order;
    w.stage.callLater(100, w.stage.root(), [&] { order.push_back("step due at 100 ms"); });
    w.stage.root()->on(PointerEvent::Press, "p",
                       [&](const PointerInfo&) { order.push_back("press"); });
    w.nowUs = 150000;  // the press waited in the window's queue past the step's due time
    w.window.events.push_back(WindowEvent::pointer(WindowEvent::Type::PointerDown, {100, 200}));
    // The step has to run the stage up to 150 ms before it hands over the press; the other way
    // round, the press would reach a stage whose earlier work is still to be done.
    w.loop.step();
    EXPECT_EQ(order, (std::vector<std::string>{"step due at 100 ms", "press"}));
}

TEST(FrameLoop, QuitAndCloseEndTheLoopAndCursorFollowsTheStage) {
    LoopWorld w;
    w.stage.setSystemPointerVisible(false);
    EXPECT_TRUE(w.loop.step());
    EXPECT_FALSE(w.window.cursor.systemVisible);
    w.app.quit();
    EXPECT_FALSE(w.loop.step());
    LoopWorld v;
    v.window.events.push_back(WindowEvent::of(WindowEvent::Type::Quit));
    EXPECT_FALSE(v.loop.step());
}

TEST(FrameLoop, InputWaitsWhileADialogIsOpenAndTheLoopGoesOn) {
    LoopWorld w;
    bool dialogOpen = true;
    w.loop.holdInput = [&dialogOpen] { return dialogOpen; };
    std::vector<double> pressed;
    w.stage.root()->on(PointerEvent::Press, "p",
                       [&](const PointerInfo& info) { pressed.push_back(info.stage.x); });
    using T = WindowEvent::Type;
    for (const double x : {10.0, 20.0}) {
        w.window.events.push_back(WindowEvent::pointer(T::PointerMove, {x, 50}));
        w.window.events.push_back(WindowEvent::pointer(T::PointerDown, {x, 50}));
        w.window.events.push_back(WindowEvent::pointer(T::PointerUp, {x, 50}));
    }
    for (int i = 0; i < 10; ++i) {
        w.nowUs += 41667;
        EXPECT_TRUE(w.loop.step());
    }
    EXPECT_TRUE(pressed.empty()) << "input waits while the dialog is open";
    EXPECT_EQ(w.stage.tickCount(), 10) << "the clock goes on";
    ClipPtr c = w.stage.createContainer("c");
    w.stage.root()->addChild(c);
    // The clock stands still here: the step draws because of the new clip. The other of the two
    // draws is the first frame, made in the loop above.
    w.loop.step();
    EXPECT_EQ(w.draws, 2) << "drawing goes on";

    dialogOpen = false;
    w.window.events.push_back(WindowEvent::pointer(T::PointerMove, {30, 50}));
    w.window.events.push_back(WindowEvent::pointer(T::PointerDown, {30, 50}));
    w.loop.step();
    EXPECT_EQ(pressed, (std::vector<double>{10, 20, 30})) << "kept input first, in its order";

    dialogOpen = true;
    // Quit must get past the hold, unlike the pointer events, or an open dialog would keep the
    // window from closing.
    w.window.events.push_back(WindowEvent::of(T::Quit));
    EXPECT_FALSE(w.loop.step()) << "the window closes while the dialog is open";
}

TEST(WindowSize, Parsing) {
    EXPECT_TRUE(parseWindowSize("1024x683"));
    EXPECT_EQ(parseWindowSize("1024x683")->height, 683);
    // "10x10" and "99999x100" are well formed but out of range; "800x600x2" begins with a valid
    // size, so the parser must also see that nothing follows it.
    for (const char* bad : {"", "x", "1024", "10x10", "1024x", "axb", "99999x100", "800x600x2"}) {
        EXPECT_FALSE(parseWindowSize(bad)) << bad;
    }
    // The smaller of 640 / 1280 and 838 / 838 sets the scale. The picture is then 419 high, and
    // the 419 pixels left over make two bars of 209.5.
    Letterbox b = Letterbox::fit(1280, 838, 640, 838);
    EXPECT_DOUBLE_EQ(b.scale, 0.5);
    EXPECT_DOUBLE_EQ(b.offsetY, 209.5);
}

}  // namespace
// The wait is cut to the nearest thing due and is kIdleWaitMs when there is none. A tick handler
// or background work holds the loop to the pace of ticks: 1/24 s is 41.67 ms, rounded up to 42 so
// that it does not wake just short of the tick.
TEST(FrameLoop, AStillStageSleepsUntilWhatIsDueNext) {
    struct Case {
        const char* what;
        std::function<void(LoopWorld&)> set;
        int sleepMs;
    };
    const Case cases[] = {
        {"nothing due", [](LoopWorld&) {}, FrameLoop::kIdleWaitMs},
        {"a timer in 300 ms",
         [](LoopWorld& w) {
             w.stage.startTimer({300, 1, {}}, [](int) {});
         },
         300},
        {"a tick handler", [](LoopWorld& w) { w.stage.onTick(w.stage.root(), "t", [] {}); }, 42},
        {"work in the background", [](LoopWorld& w) { w.loop.keepAwake = [] { return true; }; },
         42},
    };
    for (const Case& c : cases) {
        LoopWorld w;
        w.loop.step();
        c.set(w);
        EXPECT_EQ(w.loop.sleepMs(), c.sleepMs) << c.what;
    }
}

TEST(FrameLoop, AfterASleepInputIsTimedFromNow) {
    LoopWorld w;
    w.loop.step();
    w.nowUs = 10'000'000;  // ten seconds asleep
    double firedAt = -1;
    w.window.events.push_back(WindowEvent::pointer(WindowEvent::Type::PointerMove, {5, 5}));
    w.window.events.push_back(WindowEvent::pointer(WindowEvent::Type::PointerDown, {5, 5}));
    w.window.events.push_back(WindowEvent::pointer(WindowEvent::Type::PointerUp, {5, 5}));
    w.stage.root()->on(PointerEvent::Press, "start", [&](const PointerInfo&) {
        // The stage must already stand at 10,000 ms when this runs. Were it still at 0, the timer
        // would fall due at 100 ms and fire within the same step, as the clock caught up on the
        // sleep.
        w.stage.startTimer({100, 1, {}}, [&](int) { firedAt = w.stage.nowMs(); });
    });
    w.loop.step();
    EXPECT_LT(firedAt, 0) << "not at once: the timer starts now";
    w.nowUs += 100'000;
    w.loop.step();
    EXPECT_DOUBLE_EQ(firedAt, 10'100);
}

TEST(FrameLoop, OnlyTheChangedAreasAreShownAgain) {
    LoopWorld w;
    std::vector<PixelRect> next{{0, 0, 1280, 838}};
    w.loop.drawChanges = [&](Bitmap&) { return next; };
    w.loop.step();
    EXPECT_EQ(w.window.presented, 1);
    next = {{10, 20, 30, 40}};
    // Without this the stage counts as still and the step would not draw, so the new areas would
    // never be asked for.
    w.stage.markDirty();
    w.loop.step();
    EXPECT_EQ(w.window.presented, 2);
    ASSERT_EQ(w.window.lastChanges.size(), 1u);
    EXPECT_EQ(w.window.lastChanges[0], (PixelRect{10, 20, 30, 40}));
    next.clear();
    w.stage.markDirty();
    w.loop.step();
    EXPECT_EQ(w.window.presented, 2) << "a draw that changed nothing is not shown";
}

}  // namespace engine
