// Pointer targets, delivery order, hover, following the pointer, the cursor and keys.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/testing/driver.h"
#include "tests/core/world.h"

namespace engine::test {
namespace {

// A play area scaled as on a 1280 x 720 screen, holding a game with a few square clips.
struct InputWorld : World {
    ClipPtr area;
    ClipPtr game;
    // The driver acts on the stage that the World base has already built by the time this member
    // is initialised.
    Driver driver{stage};
    std::vector<std::string> events;

    InputWorld() {
        SymbolBuilder sq("square");
        sq.place(sq.layer(), 1, box({0, 0, 100, 100}));
        add(sq);
        SymbolBuilder button("button");  // a square with a smaller square inside
        button.place(button.layer(), 1, box({0, 0, 100, 100}));
        button.place(button.layer(), 1, named("square", "inner", 25, 25));
        add(button);
        SymbolBuilder g("game");
        g.action(1, Action::stop());
        add(g);
        area = stage.createContainer("area");
        area->setScaleX(1.6);
        // The two scales differ, so a test that mixes up the axes or skips the conversion misses
        // its point. Vertically 480 units become 650 pixels, which with the offset of 70 end at
        // 720.
        area->setScaleY(650.0 / 480.0);
        area->setY(70);
        stage.root()->addChild(area);
        game = stage.instantiate(context, "game", "game");
        context->root = game;
        area->addChild(game);
    }
    // A null parent means the game itself. The position is in the parent's coordinates and is set
    // before the clip joins the tree.
    ClipPtr place(const std::string& symbol, const std::string& name, double x, double y,
                  ClipPtr parent = nullptr) {
        ClipPtr c = stage.instantiate(context, symbol, name);
        c->setX(x);
        c->setY(y);
        (parent ? parent : game)->addChild(c);
        return c;
    }
    // Turns a point in the game's coordinates into the stage coordinates that the driver takes.
    // With the scales above, (150, 150) becomes (240, 273.125), as 150 * 1.6 = 240 and 150 * 650 /
    // 480 + 70 = 273.125.
    Point at(double x, double y) { return Driver::toStage(game, {x, y}); }
    // Records "tag:target", where the target is the clip that was hit, not the one the handler
    // sits on. A handler on a parent can so tell which child an event came from. The handler keeps
    // `this`, so the world must outlive every delivery.
    void listen(const ClipPtr& c, PointerEvent e, const std::string& tag) {
        c->on(e, tag, [this, tag](const PointerInfo& info) {
            events.push_back(tag + ":" + info.targetName);
        });
    }
};

TEST(Input, ChildrenNotPressableMakeTheClipTheTarget) {
    InputWorld w;
    ClipPtr b = w.place("button", "playbut", 100, 100);
    b->setChildrenPressable(false);
    w.listen(w.stage.root(), PointerEvent::Press, "screen");
    w.driver.press(w.at(150, 150));  // over "inner"
    EXPECT_EQ(w.events, (std::vector<std::string>{"screen:playbut"}));
    // The same point now finds the child, so the flag is read at the press and is not fixed when
    // the clip is placed.
    b->setChildrenPressable(true);
    w.driver.press(w.at(150, 150));
    EXPECT_EQ(w.events.back(), "screen:inner");
}

// One setting of the upper of two overlapping clips. The expected name is that of the clip hit by
// the press over the upper clip's own art.
struct TargetCase {
    const char* what;
    bool topVisible;
    double topAlpha;
    bool topPressable;
    const char* expected;
};

class Target : public ::testing::TestWithParam<TargetCase> {};

TEST_P(Target, TopmostVisibleArtTakesThePress) {
    const TargetCase& c = GetParam();
    InputWorld w;
    w.place("square", "below", 100, 100);
    // Added after "below" at the same position, so it lies above it and is tried first.
    ClipPtr top = w.place("button", "top", 100, 100);
    top->setVisible(c.topVisible);
    top->setAlpha(c.topAlpha);
    top->setPressable(c.topPressable);
    w.listen(w.stage.root(), PointerEvent::Press, "screen");
    w.driver.press(w.at(110, 110));  // over top's own art, outside its child
    w.driver.press(w.at(150, 150));  // over top's child
    // Asserted before the list is indexed. The first event belongs to the press at (110, 110), the
    // one the case describes.
    ASSERT_EQ(w.events.size(), 2u);
    EXPECT_EQ(w.events[0], std::string("screen:") + c.expected) << c.what;
}

// Visibility and alpha are different things here: a hidden clip is passed over, while one with
// alpha 0 can't be seen but still takes the press.
INSTANTIATE_TEST_SUITE_P(
    Rule, Target,
    ::testing::Values(TargetCase{"visible", true, 1, true, "top"},
                      TargetCase{"hidden takes no press", false, 1, true, "below"},
                      TargetCase{"alpha 0 still takes it", true, 0, true, "top"},
                      TargetCase{"not pressable falls through", true, 1, false, "below"}));

TEST(Input, NotPressableClipStillLetsItsChildrenCount) {
    InputWorld w;
    ClipPtr top = w.place("button", "top", 100, 100);
    // This removes the clip's own art as a target but leaves its children alone.
    // setChildrenPressable(false) works the other way and hands the child's area to the clip.
    top->setPressable(false);
    w.listen(w.stage.root(), PointerEvent::Press, "screen");
    w.driver.press(w.at(150, 150));
    EXPECT_EQ(w.events, (std::vector<std::string>{"screen:inner"}));
    w.driver.press(w.at(500, 400));
    EXPECT_EQ(w.events.back(), "screen:root") << "nothing under the pointer: the screen itself";
}

TEST(Input, DeliveryGoesUpToTheScreenAndClickNeedsTheSameLiveObject) {
    InputWorld w;
    ClipPtr b = w.place("button", "b", 100, 100);
    ClipPtr inner = b->child("inner");
    for (auto e : {PointerEvent::Press, PointerEvent::Release, PointerEvent::Click}) {
        const std::string tag = e == PointerEvent::Press     ? "press"
                                : e == PointerEvent::Release ? "release"
                                                             : "click";
        w.listen(inner, e, tag + "@inner");
        w.listen(b, e, tag + "@b");
        w.listen(w.game, e, tag + "@game");
        w.listen(w.stage.root(), e, tag + "@screen");
    }
    // One click gives three events, and each rises from the hit clip through b and the game to the
    // screen before the next begins. That makes 3 * 4 = 12 entries, all naming "inner" as the
    // target.
    w.driver.click(w.at(150, 150));
    EXPECT_EQ(w.events, (std::vector<std::string>{
                            "press@inner:inner", "press@b:inner", "press@game:inner",
                            "press@screen:inner", "release@inner:inner", "release@b:inner",
                            "release@game:inner", "release@screen:inner", "click@inner:inner",
                            "click@b:inner", "click@game:inner", "click@screen:inner"}));
    w.events.clear();
    w.driver.press(w.at(150, 150));
    w.driver.release(w.at(110, 110));  // released over b, not inner
    // The press and release entries are still in the list, so the clicks are picked out by their
    // prefix.
    EXPECT_EQ(std::count_if(w.events.begin(), w.events.end(),
                            [](const std::string& s) { return s.rfind("click", 0) == 0; }),
              0);
    w.events.clear();
    w.driver.press(w.at(150, 150));
    // The local `inner` still holds the clip, so its memory stays alive. The click has to be
    // dropped because the clip has left the tree, not because the object was freed.
    b->removeChild(inner);
    w.driver.release(w.at(150, 150));
    EXPECT_EQ(std::count_if(w.events.begin(), w.events.end(),
                            [](const std::string& s) { return s.rfind("click", 0) == 0; }),
              0)
        << "the pressed object is gone";
}

TEST(Input, HandlersAddedOrRemovedDuringAPress) {
    InputWorld w;
    ClipPtr screen = w.stage.root();
    int removedRuns = 0;
    int addedRuns = 0;
    screen->on(PointerEvent::Press, "once", [&](const PointerInfo&) {
        ++removedRuns;
        // The handler goes on to use its captures after removing itself, so the delivery must keep
        // the running callable alive until it returns.
        screen->off(PointerEvent::Press, "once");
        screen->on(PointerEvent::Press, "late", [&](const PointerInfo&) { ++addedRuns; });
    });
    w.game->on(PointerEvent::Press, "first", [&](const PointerInfo&) {});
    w.driver.press(w.at(10, 10));
    EXPECT_EQ(removedRuns, 1);
    // "late" was added to the clip whose handlers were being run, yet it waits for the next press.
    // Running it at once would let a handler that adds handlers prolong its own delivery.
    EXPECT_EQ(addedRuns, 0);
    w.driver.press(w.at(10, 10));
    EXPECT_EQ(removedRuns, 1);
    EXPECT_EQ(addedRuns, 1);
}

TEST(Input, OutOfTheOldControlComesBeforeOverOfTheNew) {
    InputWorld w;
    ClipPtr a = w.place("square", "a", 0, 100);
    ClipPtr b = w.place("square", "b", 100, 100);
    w.listen(w.game, PointerEvent::Over, "over");
    w.listen(w.game, PointerEvent::Out, "out");
    w.listen(w.game, PointerEvent::Move, "move");
    // The squares meet at x = 100, so 50 and 60 lie on a and 150 on b. Entering a gives over and
    // then move, staying on it gives a move alone, and crossing to b gives out, over and move in
    // that order.
    w.driver.move(w.at(50, 150));
    w.driver.move(w.at(60, 150));
    w.driver.move(w.at(150, 150));
    EXPECT_EQ(w.events,
              (std::vector<std::string>{"over:a", "move:a", "move:a", "out:a", "over:b", "move:b"}))
        << "each device motion is one move event";
}

TEST(Input, CarriedClipFollowsWithItsOriginOnThePointer) {
    for (double sx : {1.6, 1.0, 0.75}) {
        InputWorld w;
        // Set before the first call of at(), which converts with the scale in force at that
        // moment.
        w.area->setScaleX(sx);
        ClipPtr scene = w.stage.createContainer("scene");
        scene->setX(40);
        scene->setScaleX(0.5);
        // The scene's own offset and uneven scales make the carrier's position differ from the
        // game point. For (300, 200) the carrier has to stand at x = (300 - 40) / 0.5 = 520 and y
        // = 200 / 2 = 100.
        scene->setScaleY(2);
        w.game->addChild(scene);
        ClipPtr carrier = w.place("square", "dragMc", 0, 0, scene);
        w.driver.move(w.at(300, 200));
        // The pointer is already in place and no move follows before the check, so the carrier has
        // to jump here and not at the next motion.
        w.stage.follow(carrier);
        Point origin = carrier->localToGlobal({0, 0});
        EXPECT_NEAR(origin.x, w.stage.pointer().x, 1e-9) << "snaps to the pointer at once";
        w.driver.move(w.at(512, 333));
        origin = carrier->localToGlobal({0, 0});
        EXPECT_NEAR(origin.x, w.at(512, 333).x, 1e-9);
        EXPECT_NEAR(origin.y, w.at(512, 333).y, 1e-9);
        w.stage.stopFollow();
        w.driver.move(w.at(10, 10));
        EXPECT_NEAR(carrier->localToGlobal({0, 0}).x, w.at(512, 333).x, 1e-9) << "stays put";
    }
}

TEST(Input, HiddenCarrierTipStillOverlapsAndDriverRubs) {
    InputWorld w;
    ClipPtr target = w.place("square", "spot", 500, 300);
    ClipPtr carrier = w.place("button", "dragMc", 0, 0);
    // The carrier lies under the pointer all the time it follows, so neither it nor its child may
    // become the pointer's target.
    carrier->setPressable(false);
    carrier->setChildrenPressable(false);
    ClipRef tip = carrier->child("inner");
    w.stage.follow(carrier);
    int moves = 0;
    // Counts just the moves at which the tip lies over the target. The handler is on the root,
    // which moves reach whatever clip they hit.
    w.stage.root()->on(PointerEvent::Move, "moveHandler", [&](const PointerInfo&) {
        if (overlaps(tip, target)) ++moves;
    });
    // Hiding the carrier must stop neither the following nor the overlap test, as both work on
    // positions and not on what is drawn.
    carrier->setVisible(false);
    EXPECT_EQ(w.driver.rub(tip, target, 7), 7);
    EXPECT_EQ(moves, 7);
}

TEST(Input, CursorStateAndSecondaryButton) {
    InputWorld w;
    ClipPtr b = w.place("button", "b", 100, 100);
    b->setButtonMode(true);
    // The point tested next lies over the child, so without this the target would be "inner",
    // which has no button mode of its own.
    b->setChildrenPressable(false);
    w.driver.move(w.at(150, 150));
    EXPECT_TRUE(w.stage.cursor().hand);
    w.driver.move(w.at(500, 400));
    EXPECT_FALSE(w.stage.cursor().hand);
    w.stage.setSystemPointerVisible(false);
    EXPECT_FALSE(w.stage.cursor().systemVisible);
    w.listen(w.stage.root(), PointerEvent::Press, "press");
    // Goes straight to the stage, because the button number is what matters here.
    w.stage.pointerDown(w.at(150, 150), 3);
    EXPECT_TRUE(w.events.empty()) << "only the primary button presses";
    w.stage.unload(w.game);
    EXPECT_TRUE(w.stage.cursor().systemVisible) << "unloading shows the pointer again";
}

TEST(Input, KeysReachHandlersWithDeviceKeysToldApart) {
    InputWorld w;
    std::vector<Key> seen;
    w.stage.onKey(w.stage.root(), "deviceKeypress",
                  [&](const KeyEvent& k) { seen.push_back(k.key); });
    // The same owner and name as above, so this handler replaces the first. If both were kept,
    // each key would appear twice in the list.
    w.stage.onKey(w.stage.root(), "deviceKeypress",
                  [&](const KeyEvent& k) { seen.push_back(k.key); });
    for (Key k : {Key::Back, Key::Menu, Key::Search, Key::Other}) w.stage.keyDown({k, 0, ""});
    EXPECT_EQ(seen, (std::vector<Key>{Key::Back, Key::Menu, Key::Search, Key::Other}));
}

// ---- the hand-like driver ------------------------------------------------------------------

// A press or release moves the pointer to its point first, with the roll-over and pointer-out
// that this causes; where the pointer already stands there is no move. A touch does not move.
TEST(Input, TheDriverMovesTheHandBeforeEachPressAndRelease) {
    // `act` drives a fresh world, and `events` is the full list expected on the two squares, in
    // order.
    struct Case {
        const char* name;
        std::function<void(InputWorld&)> act;
        std::vector<std::string> events;
    };
    // Square a covers x from 100 to 200 and b from 300 to 400. The two-move drag from 150 to 350
    // stops first at 250, on neither square, so it gives out:a alone and the second move enters b.
    // A release on another square than the press gives no click.
    const std::vector<Case> cases = {
        {"press then release in place",
         [](InputWorld& w) {
             w.driver.press(w.at(150, 150));
             w.driver.release(w.at(150, 150));
         },
         {"over:a", "move:a", "press:a", "release:a", "click:a"}},
        {"release elsewhere",
         [](InputWorld& w) {
             w.driver.press(w.at(150, 150));
             w.driver.release(w.at(350, 150));
         },
         {"over:a", "move:a", "press:a", "out:a", "over:b", "move:b", "release:b"}},
        {"click on a clip",
         [](InputWorld& w) { w.driver.clickOn(w.game->child("b")); },
         {"over:b", "move:b", "press:b", "release:b", "click:b"}},
        {"touch tap",
         [](InputWorld& w) { w.driver.touchTap(w.at(150, 150)); },
         {"press:a", "release:a", "click:a"}},
        {"drag in two moves, the first between the squares",
         [](InputWorld& w) { w.driver.drag(w.at(150, 150), w.at(350, 150), 2); },
         {"over:a", "move:a", "press:a", "out:a", "over:b", "move:b", "release:b"}},
    };
    // A new world for each case, so that the pointer's position and the roll-over state of the
    // last one can't change the events.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputWorld w;
        for (const char* name : {"a", "b"}) {
            ClipPtr clip = w.place("square", name, name[0] == 'a' ? 100 : 300, 100);
            // The first element spells out std::pair and so settles the type for the others.
            for (auto [e, tag] : {std::pair{PointerEvent::Over, "over"},
                                  {PointerEvent::Out, "out"},
                                  {PointerEvent::Move, "move"},
                                  {PointerEvent::Press, "press"},
                                  {PointerEvent::Release, "release"},
                                  {PointerEvent::Click, "click"}}) {
                w.listen(clip, e, tag);
            }
        }
        c.act(w);
        EXPECT_EQ(w.events, c.events);
    }
}

TEST(Input, TheDriversPathsAreOneMoveEventPerPoint) {
    InputWorld w;
    int moves = 0;
    w.stage.root()->on(PointerEvent::Move, "count", [&](const PointerInfo&) { ++moves; });
    // Three points give three moves. The moveTo below adds four steps from x = 30 to x = 130, for
    // a total of 7, and the last step has to land on the end point itself.
    w.driver.moveAlong({w.at(10, 10), w.at(20, 10), w.at(30, 10)});
    EXPECT_EQ(moves, 3);
    w.driver.moveTo(w.at(130, 10), 4);
    EXPECT_EQ(moves, 7);
    EXPECT_NEAR(w.stage.pointer().x, w.at(130, 10).x, 1e-9);
    w.driver.press(w.at(130, 10));  // already there: no move
    EXPECT_EQ(moves, 7);
}

}  // namespace
}  // namespace engine::test
