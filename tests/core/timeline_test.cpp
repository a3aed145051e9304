// Timelines, spans, frame actions and the order they run in.
#include <gtest/gtest.h>

#include "tests/core/world.h"

namespace engine::test {
namespace {

// A symbol whose every frame action calls "<id>:<frame>", so the log shows arrivals.
SymbolBuilder logged(World& w, const std::string& id, int frames) {
    SymbolBuilder b(id);
    b.frames(frames);
    for (int f = 1; f <= frames; ++f) {
        const std::string m = id + ":" + std::to_string(f);
        w.logMethod(m);
        // Frames count from 1. A caller can add further actions to the same frame, such as a stop,
        // and the logging call still runs.
        b.action(f, Action::call(m));
    }
    return b;
}

TEST(Timeline, ChildKeepsWhatCodeDidWithinItsSpanAndComesBackFresh) {
    World w;
    auto kid = logged(w, "kid", 3);
    w.add(kid);
    // "a" spans frames 1-2 over two keyframes; "b" spans 1-3; frame 3 lacks "a".
    SymbolBuilder r("root");
    r.frames(3);
    const int la = r.layer("a");
    const int lb = r.layer("b");
    // The second keyframe names the same symbol and the same child, so it continues the span with
    // a new authored x instead of starting another clip. The clear on frame 3 is what ends the
    // span.
    r.place(la, 1, named("kid", "a", 10, 0)).place(la, 2, named("kid", "a", 20, 0)).clear(la, 3);
    r.place(lb, 1, named("kid", "b"));
    r.action(1, Action::stop());
    w.add(r);
    ClipPtr root = w.show("root");

    ClipRef a = root->child("a");
    ClipRef b = root->child("b");
    a.gotoAndStop(3);
    // Code sets y but leaves x alone, so the two can be told apart on frame 2: y keeps 55 while x
    // follows the keyframe from 10 to 20.
    a.setY(55);
    b.gotoAndStop(2);
    root->gotoAndStop(2);
    EXPECT_EQ(root->child("a").get(), a.lock().get()) << "same instance across the span";
    EXPECT_EQ(a.currentFrame(), 3);
    EXPECT_EQ(a.y(), 55);
    EXPECT_EQ(a.x(), 20) << "authored x of the second keyframe still applies";

    root->gotoAndStop(3);
    EXPECT_FALSE(a) << "leaving the span removes the child";
    EXPECT_EQ(b.currentFrame(), 2) << "a child spanning both frames keeps its frame";

    // Going back into the span builds a new clip. The old reference stays empty, so the child has
    // to be looked up again by name.
    root->gotoAndStop(1);
    ClipRef a2 = root->child("a");
    ASSERT_TRUE(a2);
    EXPECT_EQ(a2.currentFrame(), 1);
    EXPECT_EQ(a2.y(), 0) << "a fresh instance has its authored properties";
    EXPECT_TRUE(a2.isPlaying());
}

TEST(Timeline, ParentActionRunsBeforeNewChildrenAndSentChildrenSkipFrameOne) {
    World w;
    auto kid = logged(w, "kid", 3);
    kid.action(1, Action::stop());
    w.add(kid);
    auto root = logged(w, "root", 2);
    const int l = root.layer();
    root.place(l, 2, named("kid", "k1")).place(root.layer(), 2, named("kid", "k2"));
    root.action(1, Action::stop());
    w.add(root);
    ClipPtr game = w.show("root");
    EXPECT_EQ(w.log, (std::vector<std::string>{"root:1"}));
    w.log.clear();

    // Frame 2's action sends k2 to frame 3 before the children's frame-1 actions run.
    w.context->methods.add("root:2", [&] {
        // This takes the place of the method logged() registered under the same name, so it has to
        // write the root:2 entry itself.
        w.log.push_back("root:2");
        game->child("k2")->gotoAndStop(3);
    });
    game->gotoAndStop(2);
    // The go-to inside the action logs kid:3 for k2 at once. After the action, k1 runs its frame
    // 1, while k2 has already left that frame and adds no kid:1 of its own.
    EXPECT_EQ(w.log, (std::vector<std::string>{"root:2", "kid:3", "kid:1"}));
    EXPECT_EQ(game->child("k1")->currentFrame(), 1);
    EXPECT_EQ(game->child("k2")->currentFrame(), 3);
}

TEST(Timeline, NestedNewChildrenRunFrameOneParentFirst) {
    World w;
    auto leaf = logged(w, "leaf", 2);
    w.add(leaf);
    auto mid = logged(w, "mid", 2);
    mid.place(mid.layer(), 1, named("leaf", "leaf"));
    w.add(mid);
    auto root = logged(w, "root", 1);
    root.place(root.layer(), 1, named("mid", "mid"));
    w.add(root);
    ClipPtr game = w.show("root");
    // The whole nest is built by one show, and the actions then run from the outside in, so a
    // parent's frame 1 can still act on children whose own has not run.
    EXPECT_EQ(w.log, (std::vector<std::string>{"root:1", "mid:1", "leaf:1"}));
    EXPECT_TRUE(game->find("mid.leaf"));
    EXPECT_EQ(ClipRef(game).find("mid.leaf").name(), "leaf");
}

// Each way of arriving at a frame runs its action once; a go-to to the frame shown runs nothing.
struct ArrivalCase {
    const char* what;
    // A plain function pointer, so the case lambdas cannot capture and work on the clip they are
    // given.
    void (*act)(Clip&);
    int frameAfter;
    bool playingAfter;
    // The methods called during act, in order, as "s:<frame>". Arrivals from the setup are cleared
    // beforehand and do not count.
    std::vector<std::string> logged;
};

class Arrival : public ::testing::TestWithParam<ArrivalCase> {};

TEST_P(Arrival, RunsTheFrameActionOncePerArrival) {
    const ArrivalCase& c = GetParam();
    World w;
    auto s = logged(w, "s", 4);
    s.label(3, "three");
    w.add(s);
    ClipPtr clip = w.show("s");
    // Puts every case on frame 2 of 4, stopped, which leaves room to step both ways and makes a
    // go-to to 2 the frame already shown.
    clip->gotoAndStop(2);
    w.log.clear();
    c.act(*clip);
    EXPECT_EQ(clip->currentFrame(), c.frameAfter) << c.what;
    EXPECT_EQ(clip->isPlaying(), c.playingAfter) << c.what;
    EXPECT_EQ(w.log, c.logged) << c.what;
}

// Read each case from frame 2, stopped. A go-to to -5 is clamped to 1 and logs s:1, while a label
// in the wrong case finds nothing and leaves the frame, the stopped state and the log as they
// were.
INSTANTIATE_TEST_SUITE_P(
    Rules, Arrival,
    ::testing::Values(
        ArrivalCase{"go to the frame shown", [](Clip& k) { k.gotoAndStop(2); }, 2, false, {}},
        ArrivalCase{"play half of a go-to to the frame shown",
                    [](Clip& k) { k.gotoAndPlay(2); },
                    2,
                    true,
                    {}},
        ArrivalCase{"go to a number", [](Clip& k) { k.gotoAndStop(4); }, 4, false, {"s:4"}},
        ArrivalCase{"go to a label", [](Clip& k) { k.gotoAndStop("three"); }, 3, false, {"s:3"}},
        ArrivalCase{
            "labels are case-sensitive", [](Clip& k) { k.gotoAndStop("Three"); }, 2, false, {}},
        ArrivalCase{
            "numbers are clamped high", [](Clip& k) { k.gotoAndStop(99); }, 4, false, {"s:4"}},
        ArrivalCase{
            "numbers are clamped low", [](Clip& k) { k.gotoAndPlay(-5); }, 1, true, {"s:1"}},
        ArrivalCase{"step forward", [](Clip& k) { k.nextFrame(); }, 3, false, {"s:3"}},
        ArrivalCase{"step back", [](Clip& k) { k.prevFrame(); }, 1, false, {"s:1"}},
        ArrivalCase{"playing one frame", [](Clip& k) { k.advance(); }, 3, false, {"s:3"}},
        ArrivalCase{"step stops a playing clip",
                    [](Clip& k) {
                        // The clip starts out stopped, so it has to be set playing first for the
                        // step's stop to show.
                        k.play();
                        k.nextFrame();
                    },
                    3,
                    false,
                    {"s:3"}},
        ArrivalCase{"step at the last frame stays and runs nothing",
                    [](Clip& k) {
                        // The one s:4 entry comes from this go-to. The step after it has no frame
                        // to move to, and a second s:4 would mean the action had run again.
                        k.gotoAndStop(4);
                        k.nextFrame();
                    },
                    4,
                    false,
                    {"s:4"}},
        ArrivalCase{"step back at the first frame stays",
                    [](Clip& k) {
                        k.gotoAndStop(1);
                        k.prevFrame();
                    },
                    1,
                    false,
                    {"s:1"}},
        ArrivalCase{"playing past the last frame wraps and runs frame 1",
                    [](Clip& k) {
                        // Starts from the last frame, playing, so one advance has to wrap: s:4 is
                        // logged by the go-to and s:1 by the wrap.
                        k.gotoAndPlay(4);
                        k.advance();
                    },
                    1,
                    true,
                    {"s:4", "s:1"}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(Timeline, UnknownLabelIsReportedAndChangesNothing) {
    World w;
    SymbolBuilder s("s");
    s.frames(3).label(2, "two");
    w.add(s);
    ClipPtr clip = w.show("s");
    clip->gotoAndStop(3);
    // Set up before the call, since the report is written to stderr while the go-to runs.
    StderrCapture err;
    EXPECT_FALSE(clip->gotoAndPlay("nowhere"));
    EXPECT_EQ(clip->currentFrame(), 3);
    // A failed go-to drops its play half too, so the clip stays stopped where it was.
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_NE(err.text().find("nowhere"), std::string::npos);
    EXPECT_EQ(clip->currentLabel(), "two") << "the latest label at or before the frame";
}

TEST(Timeline, FillLastFrameSendsParentOnInsideTheStep) {
    World w;
    SymbolBuilder fill("fill");
    fill.frames(5).action(1, Action::stop());
    fill.action(5, Action::gotoAndStop(2, {TargetBase::Parent, ""}));
    // The action on frame 5 is aimed at the parent. It moves the bar to frame 2, where the layer
    // is cleared, so the fill is taken off while its own step is still running.
    w.add(fill);
    SymbolBuilder bar("bar");
    bar.frames(3).action(1, Action::stop());
    bar.place(bar.layer(), 1, named("fill", "fill")).clear(0, 2);
    w.add(bar);
    ClipPtr b = w.show("bar");
    // A strong pointer keeps the fill alive after the bar drops it, so the test's last step does
    // not end on a destroyed clip.
    ClipPtr f = b->child("fill");
    for (int i = 0; i < 3; ++i) f->nextFrame();
    EXPECT_EQ(b->currentFrame(), 1);
    f->nextFrame();  // reaches frame 5
    EXPECT_EQ(b->currentFrame(), 2) << "the bar moved inside the step";
    EXPECT_EQ(b->child("fill"), nullptr) << "the fill left with its span";
}

TEST(Timeline, PlaysByDefaultOneFrameClipsNeverAdvance) {
    World w;
    SymbolBuilder one("one");
    w.add(one);
    SymbolBuilder many("many");
    many.frames(4).action(3, Action::stop());
    w.add(many);
    ClipPtr a = w.show("one", "a");
    ClipPtr b = w.show("many", "b");
    EXPECT_TRUE(b->isPlaying());
    // The second tick reaches frame 3 and its stop; the other three ticks show that the clip stays
    // there.
    w.stage.advanceTicks(5);
    EXPECT_EQ(a->currentFrame(), 1);
    EXPECT_EQ(b->currentFrame(), 3) << "stopped by frame 3's action";
    b->gotoAndPlay(3);
    EXPECT_TRUE(b->isPlaying()) << "a go-to to the frame shown runs no action";
    // Leaves frame 3 first, so that the next go-to is a real arrival. The frame's stop then runs
    // after the play half and wins.
    b->gotoAndStop(1);
    b->gotoAndPlay(3);
    EXPECT_FALSE(b->isPlaying()) << "go-to-and-play onto a stopping frame stops";
}

TEST(Timeline, CodeTakesOverTransformFromLaterKeyframes) {
    World w;
    SymbolBuilder kid("kid");
    w.add(kid);
    SymbolBuilder r("root");
    const int l = r.layer();
    Element e = named("kid", "k", 0, 0);
    // The tween flag goes on the keyframe the motion starts from; the next keyframe on the layer,
    // here 301, gives the end values.
    e.tween = true;
    r.place(l, 1, e);
    Element end = named("kid", "k", 300, 30);
    end.props.alpha = 0;
    r.place(l, 301, end);
    r.action(1, Action::stop());
    w.add(r);
    ClipPtr root = w.show("root");
    EXPECT_EQ(root->totalFrames(), 301);
    // Frame 101 is 100 of 300 steps along, so x is 300 * 1/3 = 100 and y is 30 * 1/3 = 10.
    root->gotoAndStop(101);
    ClipRef k = root->child("k");
    EXPECT_DOUBLE_EQ(k.x(), 100) << "a 300-frame tween between two keyframes";
    EXPECT_DOUBLE_EQ(k.y(), 10);
    // Taking over works property by property. At frame 201, two thirds along, the timeline would
    // put x at 200, but it stays 7, while y goes on to 20 and alpha falls to 1/3.
    k.setX(7);
    root->gotoAndStop(201);
    EXPECT_EQ(k.x(), 7) << "code set x: the timeline no longer moves it";
    EXPECT_DOUBLE_EQ(k.y(), 20) << "y is still the timeline's";
    EXPECT_NEAR(k.alpha(), 1.0 / 3.0, 1e-12);
}

TEST(Timeline, HiddenClipsKeepPlayingAndRunningActions) {
    World w;
    auto s = logged(w, "s", 3);
    w.add(s);
    ClipPtr c = w.show("s");
    w.log.clear();
    c->setVisible(false);
    w.stage.advanceTicks(2);
    EXPECT_EQ(c->currentFrame(), 3);
    EXPECT_EQ(w.log, (std::vector<std::string>{"s:2", "s:3"}));
}

// Takes its clip off the stage from within the clip's own frame 2 arrival, the moment when the
// caller is still working on that clip.
class RemovesItself : public Behaviour {
  public:
    void arrived(Clip& c, int frame) override {
        if (frame == 2) {
            c.removeFromParent();
            c.setX(5);  // still safe: the clip lives until its action returns
        }
    }
};

TEST(Timeline, ClipRemovingItselfInsideItsActionIsSafe) {
    World w;
    // The factory is found by the symbol's class name when the clip is made, so it has to be
    // registered before the show below.
    w.context->classes["Quitter"] = [](Clip&) { return std::make_unique<RemovesItself>(); };
    SymbolBuilder q("q");
    q.frames(3).className("Quitter");
    w.add(q);
    SymbolBuilder r("root");
    r.place(r.layer(), 1, named("q", "q")).action(1, Action::stop());
    w.add(r);
    ClipPtr root = w.show("root");
    ClipRef q1 = root->child("q");
    w.stage.advanceTicks(1);
    // The reference is weak and the test holds no strong pointer to the child, so it empties once
    // the tick has let go of the clip.
    EXPECT_FALSE(q1) << "removed and released";
    EXPECT_EQ(root->children().size(), 0u);
    w.stage.advanceTicks(3);  // the removed child does not come back within the span
    EXPECT_EQ(root->children().size(), 0u);
}

// Logs each callback with the clip's name, so the order of construction and arrivals can be read
// back. The log is borrowed and must outlive the clip.
struct Recorder : Behaviour {
    std::vector<std::string>* log;
    explicit Recorder(std::vector<std::string>* l) : log(l) {}
    void constructed(Clip& c) override {
        // The child count shows whether the clip's frame 1 children are already in place when this
        // is called.
        log->push_back("constructed " + c.name() + " kids=" + std::to_string(c.children().size()));
    }
    void arrived(Clip& c, int frame) override {
        log->push_back("arrived " + c.name() + " " + std::to_string(frame));
    }
};

TEST(Timeline, BehaviourClassesAreBoundByClassName) {
    World w;
    w.context->classes["star_233"] = [&](Clip&) { return std::make_unique<Recorder>(&w.log); };
    SymbolBuilder box("dot");
    box.place(box.layer(), 1, engine::box({0, 0, 4, 4}));
    w.add(box);
    SymbolBuilder star("star");
    star.className("star_233").frames(2).place(star.layer(), 1, named("dot", "d"));
    star.action(2, Action::stop());
    w.add(star);
    ClipPtr s = w.show("star", "s");
    EXPECT_EQ(s->className(), "star_233");
    EXPECT_NE(s->behaviourAs<Recorder>(), nullptr);
    w.stage.advanceTicks(1);
    // Construction comes before the first arrival and already sees the child d, so a behaviour can
    // look up its frame 1 children there.
    EXPECT_EQ(w.log,
              (std::vector<std::string>{"constructed s kids=1", "arrived s 1", "arrived s 2"}));
}

TEST(Timeline, NoneIsHarmless) {
    World w;
    SymbolBuilder s("s");
    w.add(s);
    ClipPtr root = w.show("s");
    ClipRef none = root->child("missing");
    EXPECT_FALSE(none);
    // Calls on an empty reference do nothing, and reads give 0, false or another empty reference,
    // so callers can chain them without a check. Frame 0 cannot be mistaken for a real one, as
    // frames count from 1.
    none.gotoAndStop(3);
    none.setX(4);
    none.setVisible(true);
    EXPECT_EQ(none.currentFrame(), 0);
    EXPECT_FALSE(none.visible());
    EXPECT_FALSE(none.find("a.b"));
    EXPECT_FALSE(overlaps(none, root));
}

TEST(Timeline, UnknownMethodIsReportedAndDoesNothing) {
    World w;
    SymbolBuilder s("s");
    s.action(1, Action::call("noSuchStep"));
    w.add(s);
    // The frame 1 action runs inside show, so the capture has to be in place before it.
    StderrCapture err;
    w.show("s");
    EXPECT_NE(err.text().find("noSuchStep"), std::string::npos);
}

TEST(Timeline, ScenesAndActionTargets) {
    World w;
    SymbolBuilder kid("kid");
    kid.frames(2).action(1, Action::stop());
    // The label is looked up on the target, not on the clip that owns the action: endpage is a
    // label of the root, and kid has none.
    kid.action(2, Action::gotoAndStop("endpage", {TargetBase::Root, ""}));
    kid.action(2, Action::hide({TargetBase::Root, "other"}));
    w.add(kid);
    SymbolBuilder r("root");
    r.frames(4).scene("Game", 2).label(4, "endpage").action(1, Action::stop());
    r.place(r.layer(), 1, named("kid", "kid")).place(r.layer(), 1, named("kid", "other"));
    w.add(r);
    ClipPtr root = w.show("root");
    // Frames given with a scene count from the scene's start. Game starts on frame 2, so its frame
    // 2 is 2 + 2 - 1 = 3 on the whole timeline.
    root->gotoAndStop(2, "Game");
    EXPECT_EQ(root->currentFrame(), 3);
    root->gotoAndStop(1);
    root->child("kid")->nextFrame();
    EXPECT_EQ(root->currentFrame(), 4) << "the child sent the game root on by label";
}

}  // namespace
}  // namespace engine::test
