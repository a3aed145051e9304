// The one clock: the order of a tick, timers, delayed calls, randomness and unloading.
#include <gtest/gtest.h>

#include "tests/core/world.h"

namespace engine::test {
namespace {

// A stage system that leaves one "motion" entry per tick, so a test can see where systems fall
// within it. The log is borrowed and must outlive the ticks run while this is registered.
class Recording : public TickSystem {
  public:
    explicit Recording(std::vector<std::string>* log) : log_(log) {}
    void tick(int64_t) override { log_->push_back("motion"); }

  private:
    std::vector<std::string>* log_;
};

// One tick moves the clip from frame 1 to 2, which runs arrived2. The handler and the system write
// to the same log, so a single tick shows the whole order.
TEST(Clock, TickAdvancesClipsThenHandlersThenMotion) {
    World w;
    SymbolBuilder s("s");
    s.frames(3);
    w.logMethod("arrived2");
    s.action(2, Action::call("arrived2"));
    w.add(s);
    ClipPtr c = w.show("s");
    Recording motion(&w.log);
    w.stage.addSystem(&motion);
    w.stage.onTick(c, "handler", [&] { w.log.push_back("handler"); });
    w.stage.advanceTicks(1);
    EXPECT_EQ(w.log, (std::vector<std::string>{"arrived2", "handler", "motion"}));
    // The stage was handed a plain pointer, and motion, declared after w, is destroyed before it.
    // Taking it out here keeps the stage from holding a pointer to a dead object.
    w.stage.removeSystem(&motion);
}

TEST(Clock, ClipsMadeDuringATickWaitForTheNext) {
    World w;
    SymbolBuilder kid("kid");
    kid.frames(5);
    w.add(kid);
    ClipPtr holder = w.stage.createContainer("holder");
    w.stage.root()->addChild(holder);
    ClipPtr made;
    w.stage.onTick(holder, "make", [&] {
        // The handler runs on both ticks, so the guard keeps it to one clip. That clip is made
        // after the first tick's clips have moved, which is why it still shows frame 1.
        if (!made) {
            made = w.stage.instantiate(w.context, "kid");
            holder->addChild(made);
        }
    });
    w.stage.advanceTicks(1);
    EXPECT_EQ(made->currentFrame(), 1);
    w.stage.advanceTicks(1);
    EXPECT_EQ(made->currentFrame(), 2);
}

// A 305-frame bar that plays by itself until a per-tick handler first steps it; the handler
// steps it to frame 300, then lets it play out and stop on 305. The handler and the bar come up
// inside a tick, as a screen shown by a per-tick check does.
TEST(Clock, PreloaderBarTiming) {
    World w;
    SymbolBuilder bar("bar");
    bar.frames(305).action(300, Action::stop()).action(305, Action::stop());
    w.add(bar);
    SymbolBuilder page("page");
    page.place(page.layer(), 1, named("bar", "bar"));
    w.add(page);
    ClipPtr holder = w.stage.createContainer("holder");
    w.stage.root()->addChild(holder);
    ClipRef barRef;
    bool complete = false;
    w.stage.onTick(holder, "check", [&] {
        if (barRef) return;
        ClipPtr p = w.stage.instantiate(w.context, "page");
        holder->addChild(p);
        barRef = p->child("bar");
        w.stage.onTick(p, "loading", [&] {
            if (complete) return;
            // A step also stops the bar, so from the second tick on the handler alone moves it,
            // one frame a tick.
            if (barRef.currentFrame() < 300) barRef.nextFrame();
            if (barRef.currentFrame() == 300) {
                complete = true;
                // Arriving on 300 ran that frame's stop. A go-to to the frame already shown runs
                // no action, so this sets the bar playing without meeting the stop again.
                barRef.gotoAndPlay(300);
            }
        });
    });
    w.stage.advanceTicks(1);  // the page comes up: the first of the 299 ticks
    EXPECT_EQ(barRef.currentFrame(), 1);
    w.stage.advanceTicks(1);
    EXPECT_EQ(barRef.currentFrame(), 3) << "played one frame by itself, then stepped";
    EXPECT_FALSE(barRef.isPlaying());
    w.stage.advanceTicks(296);
    EXPECT_EQ(barRef.currentFrame(), 299);
    w.stage.advanceTicks(1);
    EXPECT_EQ(barRef.currentFrame(), 300) << "frame 300 after 299 ticks";
    w.stage.advanceTicks(4);
    EXPECT_EQ(barRef.currentFrame(), 304);
    w.stage.advanceTicks(1);
    EXPECT_EQ(barRef.currentFrame(), 305) << "five ticks later";
    w.stage.advanceTicks(10);
    EXPECT_EQ(barRef.currentFrame(), 305);
}

TEST(Clock, TimersAndDelayedCallsRunInDueOrderThenScheduleOrder) {
    World w;
    ClipPtr owner = w.stage.createContainer("owner");
    w.stage.root()->addChild(owner);
    std::vector<std::string> log;
    w.stage.callLater(800, owner, [&] { log.push_back("a@800"); });
    w.stage.callLater(500, owner, [&] { log.push_back("b@500"); });
    w.stage.callLater(800, owner, [&] { log.push_back("c@800"); });
    // Fires every 400 ms, three times: at 400, 800 and 1200. The callback gets the number of the
    // firing, counted from 1.
    TimerId t = w.stage.startTimer({400, 3, owner}, [&](int n) {
        log.push_back("timer" + std::to_string(n) + "@" + std::to_string(int(w.stage.nowMs())));
    });
    // Stops one millisecond short of 800, so that the next step has three entries falling due at
    // the same instant and their order there can be seen.
    w.stage.advanceMs(799);
    EXPECT_EQ(log, (std::vector<std::string>{"timer1@400", "b@500"}));
    w.stage.advanceMs(1);
    // The timer's second firing was scheduled at 400 ms, after both calls.
    EXPECT_EQ(log,
              (std::vector<std::string>{"timer1@400", "b@500", "a@800", "c@800", "timer2@800"}));
    w.stage.advanceMs(10000);
    EXPECT_EQ(log.back(), "timer3@1200");
    EXPECT_FALSE(w.stage.timerRunning(t)) << "a timer with a count ends after it";
    EXPECT_EQ(w.stage.tickCount(), 259) << "ticks ran alongside: 10.8 s at 24 a second";
}

TEST(Clock, VirtualTimeAndSeedableRandom) {
    World a;
    World b;
    a.stage.random().seed(7);
    b.stage.random().seed(7);
    for (int i = 0; i < 5; ++i) {
        const double v = a.stage.random().next();
        EXPECT_EQ(v, b.stage.random().next());
        EXPECT_GE(v, 0.0);
        EXPECT_LT(v, 1.0);
    }
    // Scripted values come back in the order given, in place of the seeded sequence, so a test can
    // force the draws it needs.
    a.stage.random().script({0.99, 0.0});
    EXPECT_EQ(a.stage.random().next(), 0.99);
    EXPECT_EQ(a.stage.random().next(), 0.0);
    EXPECT_EQ(a.stage.nowUs(), 0);
    a.stage.advanceMs(1000);
    EXPECT_EQ(a.stage.nowUs(), 1000000);
    EXPECT_EQ(a.stage.tickCount(), 24);
}

TEST(Clock, UnloadEndsEverythingTheGameOwns) {
    World w;
    SymbolBuilder s("s");
    s.frames(2).place(s.layer(), 1, named("s2", "inner"));
    w.add(s);
    SymbolBuilder s2("s2");
    w.add(s2);
    ClipPtr game = w.show("s");
    ClipPtr inner = game->child("inner");
    int runs = 0;
    w.stage.onTick(inner, "t", [&] { ++runs; });
    w.stage.startTimer({100, 0, game}, [&](int) { ++runs; });
    w.stage.callLater(100, game, [&] { ++runs; });
    // The listener sits on the root, which outlives the game. Its last argument makes the game its
    // owner, and that is what lets unloading the game take it off.
    w.stage.root()->on(
        PointerEvent::Press, "press", [&](const PointerInfo&) { ++runs; }, game);
    w.stage.unload(game);
    EXPECT_FALSE(game->onStage());
    EXPECT_FALSE(w.stage.root()->hasListener(PointerEvent::Press, "press"));
    EXPECT_EQ(w.stage.pendingCalls(), 0u);
    ClipRef weak = game;
    // A ClipRef does not keep its clip alive. The strong pointers held by the test and the context
    // must go first, or the check below would say nothing about the stage.
    game.reset();
    inner.reset();
    w.context->root.reset();
    EXPECT_FALSE(weak) << "nothing keeps the game alive";
    // Runs well past the 100 ms at which the timer and the delayed call were due, and through 24
    // ticks for the handler.
    w.stage.advanceMs(1000);
    EXPECT_EQ(runs, 0);
}

TEST(Clock, HandlersAreIdentifiedByName) {
    World w;
    ClipPtr owner = w.stage.createContainer("owner");
    w.stage.root()->addChild(owner);
    int ticks = 0;
    w.stage.onTick(owner, "h", [&] { ++ticks; });
    // The owner and the name match the line above, so one entry is left and a tick counts 1, not
    // 2.
    w.stage.onTick(owner, "h", [&] { ++ticks; });
    w.stage.advanceTicks(1);
    EXPECT_EQ(ticks, 1);
    int presses = 0;
    auto handler = [&](const PointerInfo&) { ++presses; };
    w.stage.root()->on(PointerEvent::Press, "pressHandler", handler);
    w.stage.root()->on(PointerEvent::Press, "pressHandler", handler);
    w.stage.root()->dispatch(PointerEvent::Press, {});
    EXPECT_EQ(presses, 1) << "a press handler registered twice runs once";
    w.stage.offTick(*owner, "h");
    w.stage.advanceTicks(1);
    EXPECT_EQ(ticks, 1);
}

TEST(Clock, HandlerListIsASnapshot) {
    World w;
    ClipPtr node = w.stage.root();
    std::vector<std::string> log;
    node->on(PointerEvent::Press, "first", [&](const PointerInfo&) {
        log.push_back("first");
        // The handler removes itself while it runs and still uses its captures below, so the
        // running function has to stay alive until it returns.
        node->off(PointerEvent::Press, "first");
        node->off(PointerEvent::Press, "second");
        node->on(PointerEvent::Press, "third", [&](const PointerInfo&) { log.push_back("third"); });
    });
    node->on(PointerEvent::Press, "second", [&](const PointerInfo&) { log.push_back("second"); });
    node->dispatch(PointerEvent::Press, {});
    // The second listener was removed before its turn and is skipped; the third was added too late
    // for this dispatch and waits for the next.
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    node->dispatch(PointerEvent::Press, {});
    EXPECT_EQ(log, (std::vector<std::string>{"first", "third"}));
}

}  // namespace
}  // namespace engine::test
