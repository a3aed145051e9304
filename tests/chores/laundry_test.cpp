// The chores game's laundry ("page3") and ironing ("page4") on the real package: their edge
// cases and a playthrough from the laundry's entry through the ironing to the end page.
#include <gtest/gtest.h>

#include <optional>

#include "tests/chores/laundry_play.h"

namespace chores::test {
namespace {

using engine::ClipRef;
using engine::PointerEvent;

// Fixture that opens the laundry page but leaves its timed opening to each test, so a test can
// look at the scene before anything has moved. The play helper keeps a reference to this fixture's
// world, so both act on one game and one clock.
class Laundry : public ::testing::Test {
  protected:
    void SetUp() override {
        // Fatal checks here keep the test body from running at all, so no test presses hotspots on
        // a missing game or a wrong page.
        ASSERT_TRUE(w.game);
        play.toLaundry();
        ASSERT_EQ(w.screen(), "page3");
    }
    // Looked up on every call instead of being kept, so after leaving and re-entering the page the
    // tests ask for the clip that is there now.
    ClipRef basket() const { return w.find("wash001.basketmc1"); }
    ClipRef washer() const { return w.find("wash001.mach001"); }
    ChoresWorld w;
    LaundryPlay play{w};
};

// Checks the state at time zero, then after the opening's 6350 ms (500 + 800 + 4000 + 1000 + 50):
// the model slides from -600 to -260, the basket rises from 400 to 165 and the arrow reaches its
// first hint, frame 2.
TEST_F(Laundry, EntryParksTheSceneAndPlacesTheHandlers) {
    EXPECT_DOUBLE_EQ(w.find("wash001.model01").x(), -600);
    EXPECT_DOUBLE_EQ(w.find("wash001.dressset01").x(), 600);
    EXPECT_DOUBLE_EQ(basket().y(), 400);
    // Frame 2 is an empty place on the line; hanging a garment later turns its clip to frame 1.
    for (int n = 1; n <= 6; ++n) {
        EXPECT_EQ(w.find("wash001.dressset01.dr0" + std::to_string(n)).currentFrame(), 2);
    }
    EXPECT_TRUE(w.screenHas(PointerEvent::Press, "clickFunc4"));
    EXPECT_TRUE(w.screenHas(PointerEvent::Move, "moveFun32"));
    // This page picks up and puts down by presses and moves alone, so the press handler must not
    // be registered for releases too.
    EXPECT_FALSE(w.screenHas(PointerEvent::Release, "clickFunc4"));
    play.opening();
    EXPECT_DOUBLE_EQ(w.find("wash001.model01").x(), -260);
    EXPECT_DOUBLE_EQ(basket().y(), 165);
    EXPECT_EQ(play.arrowFrame(), 2);
}

// Follows three counters that must stay in step for garment n: the hand shows frame 87 + n (88 to
// 93), the basket frame n + 1 (2 to 7), and the drum clip dr00n turns from 3 to 1 on the drop.
TEST_F(Laundry, GarmentsGoIntoTheDrumInTheBasketsOrder) {
    play.opening();
    ASSERT_TRUE(play.hot("hit11"));
    // Frame 2 comes at once with the press, and frame 3 after the wait. Loading starts only after
    // that, since hit12 is offered then.
    EXPECT_EQ(washer().currentFrame(), 2);
    play.wait(850);
    EXPECT_EQ(washer().currentFrame(), 3);
    for (int n = 1; n <= 6; ++n) {
        ASSERT_TRUE(play.hot("hit12")) << n;
        EXPECT_EQ(play.carried(), 87 + n);
        // The basket changes on the pick, before the drop. Taking down from the line works the
        // other way round: there the basket changes on the drop.
        EXPECT_EQ(basket().currentFrame(), n + 1) << "the basket already shows one fewer";
        ClipRef inDrum = washer().child("dr00" + std::to_string(n));
        EXPECT_EQ(inDrum.currentFrame(), 3);
        ASSERT_TRUE(play.dropOnZone());
        EXPECT_EQ(inDrum.currentFrame(), 1) << "garment " << n << " shows in the drum";
        // Garments not yet dropped must still be hidden, which catches a drop that fills the wrong
        // place or several at once. For the sixth garment the loop has nothing left to check.
        for (int k = n + 1; k <= 6; ++k) {
            EXPECT_EQ(washer().child("dr00" + std::to_string(k)).currentFrame(), 3);
        }
    }
    EXPECT_EQ(basket().currentFrame(), 7);
    // The sixth drop brings up the praise panel at once, while the basket needs up to 800 ms to
    // slide back to its starting height.
    EXPECT_EQ(w.find("textmc").currentFrame(), 1);
    play.wait(800);
    EXPECT_DOUBLE_EQ(basket().y(), 400) << "the empty basket leaves";
}

// A child presses on what the arrow points at, anywhere on it: the machine's door, the basket
// and the bottles; and the arrow shows over the praise panel, which stays on this page.
TEST_F(Laundry, EachHintTakesAPressAnywhereOnWhatItPointsAt) {
    // Turns fractions of a clip's bounds into a stage point: with x = 100, w = 200 and fx = 0.2
    // the result is 140. The clip must exist and have bounds, as neither is checked here.
    auto point = [&](const ClipRef& clip, double fx, double fy) {
        const auto b = clip.lock()->globalBounds();
        return engine::Point{b->x + b->w * fx, b->y + b->h * fy};
    };
    // Moves the pointer to the spot before clicking, so the page's move handler also sees the
    // approach.
    auto pressAt = [&](engine::Point p) {
        w.driver.moveTo(p, 6);
        w.driver.click(p);
    };
    auto at = [&](const ClipRef& clip, double fx, double fy) { pressAt(point(clip, fx, fy)); };
    play.opening();
    // The door's left and right edges, taken while it is closed.
    const engine::Point doorLeft = point(washer(), 0.2, 0.56);
    // Kept as fixed points, not worked out again later: the washer changes frame when it opens,
    // and the bounds of another frame need not be the same.
    const engine::Point doorRight = point(washer(), 0.8, 0.56);
    pressAt(doorLeft);
    EXPECT_EQ(washer().currentFrame(), 2) << "the door opens";
    play.wait(850);
    for (int n = 1; n <= 6; ++n) {
        at(basket(), 0.15, 0.5);
        EXPECT_EQ(play.carried(), 87 + n) << "garment " << n << " taken from the basket's side";
        // The pointer itself goes to the door's edge, without lining up the carried thing's tip as
        // dropOnZone does. Frame 1 of the hand means it is empty, so the drop was taken.
        pressAt(doorLeft);
        EXPECT_EQ(play.carried(), 1) << "garment " << n << " put in at the door's edge";
    }
    // The same 3050 ms pause that loadAll leaves after the sixth garment, before the door can be
    // closed.
    play.wait(3050);
    // The door closed at its right edge, the drawer opened, the detergent taken by its bottle.
    ASSERT_EQ(play.arrowFrame(), 5);
    pressAt(doorRight);
    EXPECT_NE(play.arrowFrame(), 5) << "the door closes";
    play.wait(850);
    ASSERT_TRUE(play.hot("hit14"));
    play.wait(850);
    ASSERT_EQ(play.arrowFrame(), 7);
    const auto root = w.root;
    // A higher child index is drawn later and so on top. The check is made at the hint for the
    // detergent, where arrow and panel could cover each other.
    EXPECT_GT(root->childIndex(*w.find(play.arrow).lock()),
              root->childIndex(*w.find("textmc").lock()))
        << "the arrow is drawn over the praise panel";
    at(w.find("wash001.liquid01"), 0.5, 0.4);
    EXPECT_EQ(play.carried(), 94) << "the detergent is taken by its bottle";
}

// A press outside the zone must change nothing: the hand still holds frame 88, the drum place
// stays hidden and the count of landed garments stays 0.
TEST_F(Laundry, ADropThatMissesLeavesTheGarmentInHand) {
    play.opening();
    play.hot("hit11");
    play.wait(850);
    play.hot("hit12");
    play.pressAway();
    EXPECT_EQ(play.carried(), 88);
    EXPECT_EQ(washer().child("dr001").currentFrame(), 3);
    EXPECT_EQ(w.game->countM, 0);
    // The hotspot is used up: pressing the basket again picks nothing more.
    w.find("dragMc").gotoAndStop(1);
    // The hand was just set to its empty frame directly, so a full hand is not what prevents a
    // second pick: the hotspot itself can no longer be found under the arrow.
    EXPECT_FALSE(w.find("arrowMc2.hit12"));
}

// The whole wash is played first because hanging starts from the state it leaves: the basket at
// frame 8 with six wet garments and the arrow at 20. Six picks then take the basket to 8 + 6 = 14.
TEST_F(Laundry, HangingUsesArrow21ForTheFirstThreeAnd22ForTheRest) {
    play.opening();
    play.loadAll();
    play.wash();
    play.rinse();
    play.unload();
    EXPECT_EQ(basket().currentFrame(), 8);
    ASSERT_EQ(play.arrowFrame(), 20);
    for (int n = 1; n <= 6; ++n) {
        ASSERT_TRUE(play.hot("hit113"));
        // Wet garments have their own hand frames, 97 to 102, apart from the 88 to 93 used for
        // loading.
        EXPECT_EQ(play.carried(), 96 + n);
        EXPECT_EQ(play.arrowFrame(), n <= 3 ? 21 : 22) << n;
        ASSERT_TRUE(play.dropOnZone());
        EXPECT_EQ(w.find("wash001.dressset01.dr0" + std::to_string(n)).currentFrame(), 1);
    }
    EXPECT_EQ(basket().currentFrame(), 14);
}

// The pick empties the place on the line at once, but the basket must wait for the landing, or a
// missed drop would show a garment both in hand and in the basket.
TEST_F(Laundry, TakingDownAdvancesTheBasketOnlyWhenTheGarmentLands) {
    play.opening();
    play.loadAll();
    play.wash();
    play.rinse();
    play.unload();
    play.hangAll();
    play.dry();
    ASSERT_EQ(play.arrowFrame(), 23);
    ASSERT_TRUE(play.hot("hit114"));
    EXPECT_EQ(play.carried(), 103);
    EXPECT_EQ(w.find("wash001.dressset01.dr01").currentFrame(), 2);
    EXPECT_EQ(basket().currentFrame(), 14) << "not yet";
    play.pressAway();
    EXPECT_EQ(basket().currentFrame(), 14);
    // The miss left the garment in hand, so a second try needs no new pick. The arrow then returns
    // to 23 because two of this group's three garments are still hanging.
    ASSERT_TRUE(play.dropOnZone());
    EXPECT_EQ(basket().currentFrame(), 15);
    EXPECT_EQ(play.arrowFrame(), 23);
}

// Leaves in the middle of the wash, with a sound, a timer and later steps all pending. The steps
// are played by hand because wash() would run past that point.
TEST_F(Laundry, LeavingDuringTheWashStopsTheMachineAndTheTick) {
    play.opening();
    play.loadAll();
    play.hot("hit13");
    play.wait(850);
    play.hot("hit14");
    play.wait(850);
    play.hot("hit15");
    play.dropOnZone();
    // 45 frames at 24 a second last 1875 ms; with the 900 ms margin the wait is 2775 ms.
    play.wait(45 * 1000.0 / 24 + 900);
    play.hot("hit151");
    play.wait(850);
    play.hot("hit16");
    // The machine's run lasts 110 / 24 s, about 4583 ms, so after 600 ms it is still going. The
    // two checks that follow prove the sounds were playing, without which their silence later
    // would mean nothing.
    play.wait(600);
    ASSERT_TRUE(w.playing("shower"));
    ASSERT_TRUE(w.playing("timesnd"));
    ASSERT_TRUE(w.click("menuBut002"));
    EXPECT_EQ(w.screen(), "selectpage");
    EXPECT_FALSE(w.playing("shower"));
    EXPECT_FALSE(w.playing("timesnd"));
    EXPECT_FALSE(w.screenHas(PointerEvent::Press, "clickFunc4"));
    EXPECT_EQ(w.game->levelcount1, 3);
    // Longer than the roughly 3983 ms left of the run, so a timer that survived the exit would
    // have fired by now and could have changed the screen.
    play.wait(6000);
    EXPECT_EQ(w.screen(), "selectpage") << "the laundry's steps do nothing elsewhere";
}

// The two visits are told apart by their clocks. Counting the waits, the first visit's opening
// would end 6350 ms after its entry, and the second visit's 3000 ms later.
TEST_F(Laundry, AQuickReturnRunsOnlyTheNewVisitsSteps) {
    play.wait(3000);
    ASSERT_TRUE(w.click("menuBut002"));
    ASSERT_TRUE(w.click("level3Mc"));
    ASSERT_EQ(w.screen(), "page3");
    // Now 6400 ms after the first entry but only 3400 ms into the second. An arrow at frame 2 here
    // could come only from the first visit's steps.
    play.wait(3400);
    EXPECT_EQ(play.arrowFrame(), 1) << "the first visit's steps are dropped";
    EXPECT_EQ(w.find("textmc").currentFrame(), 7);
    // Brings the second visit to 6400 ms, just past its own opening, so now the arrow must appear.
    play.wait(3000);
    EXPECT_EQ(play.arrowFrame(), 2);
}

// A step that the rinse's timer end schedules belongs to that visit: leaving by the menu and
// coming back within its 800 ms offers nothing of it in the new visit, and the new visit plays.
TEST_F(Laundry, TheRinseTimersEndOffersNothingInAVisitThatBeganAfterIt) {
    play.opening();
    play.loadAll();
    play.wash();
    play.hot("hit17");
    play.wait(850);
    play.hot("hit18");
    play.dropOnZone();
    play.wait(49 * 1000.0 / 24 + 900);
    play.hot("hit181");
    play.wait(850);
    play.hot("hit19");
    // The timer ends after about 4583 ms, so this stops about 60 ms later, inside the 800 ms
    // before the next step is due.
    play.wait(110 * 1000.0 / 24 + 60);
    ASSERT_EQ(w.find("barMc").currentFrame(), 5) << "the rinse's timer has ended";
    ASSERT_TRUE(w.click("menuBut002"));
    ASSERT_TRUE(w.click("level3Mc"));
    ASSERT_EQ(w.screen(), "page3");
    // Outlasts the 800 ms, so the old step has had its chance to run, while the new visit's
    // opening is still far from its end.
    play.wait(1000);
    EXPECT_NE(play.arrowFrame(), 16);
    EXPECT_FALSE(w.find("arrowMc2.hit110").buttonMode()) << "hit110 offered in the new visit";
    EXPECT_EQ(play.carried(), 1);
    // The rest of the opening: 6350 - 1000 = 5350 ms. Playing the whole loading afterwards shows
    // that nothing left over from the first visit blocks the second.
    play.wait(500 + 800 + 4000 + 1000 + 50 - 1000);
    EXPECT_EQ(play.arrowFrame(), 2);
    play.loadAll();
    EXPECT_EQ(w.find("wash001.basketmc1").currentFrame(), 7);
    EXPECT_EQ(play.carried(), 1) << "the hand is free after the last garment";
}

// Finishing the laundry leaves levelcount1 at 3; it rises to 4 only once the ironing is done too.
// The change of page must also swap the press handlers, or presses on the ironing would still run
// laundry steps.
TEST_F(Laundry, TheClosingPanelLeadsToTheIroningWithoutProgress) {
    play.wholeLaundry();
    ASSERT_EQ(w.find("textmc").currentFrame(), 9);
    EXPECT_EQ(w.game->levelcount1, 3);
    ASSERT_TRUE(w.click("textmc.nextBut"));
    EXPECT_EQ(w.screen(), "page4");
    EXPECT_EQ(w.game->levelcount1, 3);
    EXPECT_FALSE(w.screenHas(PointerEvent::Press, "clickFunc4"));
    EXPECT_TRUE(w.screenHas(PointerEvent::Press, "clickFunc5"));
}

// The closing text reads whole beside its next button, and the button stands clear of the
// sound toggles and of the launcher's close button (checked as the screen is drawn).
TEST_F(Laundry, TheClosingTextAndItsNextButtonStandClearOfEachOther) {
    play.wholeLaundry();
    ASSERT_EQ(w.find("textmc").currentFrame(), 9);
    // Gives the panel time to settle before it is drawn and measured.
    play.wait(1100);
    w.renderScreen("page3_closing");
    const auto panel = w.find("textmc").lock();
    std::optional<engine::Rect> text;
    // The text has no name to look up, so it is found by its kind among the panel's visible
    // children. If there is none, the optional stays empty and the check below fails instead of
    // reading it.
    for (const auto& child : panel->children()) {
        const engine::Graphic* g = child->graphic();
        if (g && g->kind == engine::GraphicKind::Text && child->visible()) {
            text = child->globalBounds();
        }
    }
    const auto button = w.find("textmc.nextBut").lock()->globalBounds();
    ASSERT_TRUE(text && button);
    EXPECT_FALSE(text->overlaps(*button))
        << "text " << text->left() << ".." << text->right() << ", button " << button->left() << ".."
        << button->right();
    for (const char* toggle : {"snd_mc1", "snd_mc"}) {
        const auto t = w.find(toggle).lock()->globalBounds();
        ASSERT_TRUE(t) << toggle;
        EXPECT_FALSE(button->overlaps(*t)) << toggle;
    }
}

// Goes straight to the ironing page without playing the laundry and, unlike the laundry fixture,
// plays the opening as well (1350 ms), so each test starts with the first basket offered.
class Ironing : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(w.game);
        w.toSelectPageWith(3);
        w.show("page4");
        ASSERT_EQ(w.screen(), "page4");
        play.opening();
    }
    ClipRef garment() const { return w.find("wash002.char01.dressopt01"); }
    ChoresWorld w;
    IroningPlay play{w};
};

// Each zone or hotspot of the arrow covers the whole picture it points at: a basket with its
// garments, the board with the garment laid on it, the iron on its stand.
TEST_F(Ironing, EachHintsZoneCoversThePictureItPointsAt) {
    struct Case {
        int arrowFrame;
        const char* zone;
        const char* picture;
    };
    const Case cases[] = {
        {2, "hit11", "wash002.basketmc01"}, {12, "hit16", "wash002.basketmc02"},
        {3, "hit1", "wash002.char01"},      {5, "hit1", "wash002.char01"},
        {7, "hit14", "wash002.char01"},     {11, "hit15", "wash002.char01"},
        {4, "hit12", "wash002.ironn"},
    };
    w.find("wash002.char01").gotoAndStop(2);
    for (const Case& c : cases) {
        // The frame has to be set before the zone is looked up, because a name such as hit1 is
        // used on more than one frame, here 3 and 5.
        w.find(play.arrow).gotoAndStop(c.arrowFrame);
        const auto zone = w.find(play.arrow + "." + c.zone).lock()->globalBounds();
        const auto picture = w.find(c.picture).lock()->globalBounds();
        ASSERT_TRUE(zone && picture) << c.zone;
        EXPECT_LE(zone->left(), picture->left()) << c.zone << " on " << c.picture;
        EXPECT_GE(zone->right(), picture->right()) << c.zone << " on " << c.picture;
        EXPECT_LE(zone->top(), picture->top()) << c.zone << " on " << c.picture;
        EXPECT_GE(zone->bottom(), picture->bottom()) << c.zone << " on " << c.picture;
    }
}

// A child takes a garment from the ends of the basket or from the top of its pile, lays it and
// folds it at either end of the board, and takes it from there to the shelf.
TEST_F(Ironing, AGarmentIsTakenAndLaidAnywhereOnTheBasketAndTheBoard) {
    // Both rectangles are measured once, with the basket full and the board empty, and serve all
    // three rounds.
    const auto basket = w.find("wash002.basketmc01").lock()->globalBounds();
    const auto board = w.find("wash002.char01").lock()->globalBounds();
    ASSERT_TRUE(basket && board);
    auto on = [](const engine::Rect& b, double fx, double fy) {
        return engine::Point{b.x + b.w * fx, b.y + b.h * fy};
    };
    auto pressAt = [&](engine::Point p) {
        w.driver.moveTo(p, 6);
        w.driver.click(p);
    };
    // The carried thing's tip brought to `p` along a path, and a press there.
    auto dropAt = [&](engine::Point p) {
        const engine::Point from = w.stage.pointer();
        const auto tip = engine::Driver::centre(play.tip());
        // A fatal check inside a lambda leaves only the lambda, not the test; the checks after
        // each drop then report the missing garment.
        ASSERT_TRUE(tip);
        // Aims the tip, not the pointer, at p by subtracting the tip's offset. With the pointer at
        // (100, 100), the tip at (120, 90) and p at (300, 200), the pointer goes to (280, 210).
        // This relies on the tip keeping its offset as the pointer moves.
        const engine::Point to{p.x - (tip->x - from.x), p.y - (tip->y - from.y)};
        w.driver.moveTo(to, 6);
        w.driver.click(to);
    };
    struct Case {
        double basketX, basketY, boardX;
    };
    // The basket's left and right ends, then the top of its pile; the board's two ends.
    const Case cases[] = {{0.1, 0.6, 0.05}, {0.9, 0.6, 0.94}, {0.5, 0.1, 0.5}};
    int n = 0;
    for (const Case& c : cases) {
        ++n;
        ASSERT_EQ(play.arrowFrame(), 2) << n;
        pressAt(on(*basket, c.basketX, c.basketY));
        EXPECT_EQ(play.carried(), 108 + n) << "garment " << n << " taken";
        // One spot near the board's top edge serves for laying, folding and taking away, so all
        // three hints must reach the same end of the board.
        const engine::Point end = on(*board, c.boardX, 0.12);
        dropAt(end);
        ASSERT_EQ(w.find("wash002.char01").currentFrame(), 2) << "garment " << n << " laid";
        play.wait(750);
        play.hot("hit12");
        play.dropOnZone();
        play.wait(750);
        play.iron(299);
        play.wait(3050);
        pressAt(end);
        // The garment clip shows garment n flat at frame n and folded at 10 + n; in the hand the
        // same garment is 108 + n from the basket and 118 + n from the board.
        EXPECT_EQ(garment().currentFrame(), 10 + n) << "garment " << n << " folded";
        play.wait(750);
        pressAt(end);
        EXPECT_EQ(play.carried(), 118 + n) << "garment " << n << " taken from the board";
        play.dropOnZone();
        play.wait(750);
    }
}

// countdream is 1 while the iron is held down and 0 otherwise. Presses and releases with anything
// else in hand must leave it alone.
TEST_F(Ironing, OnlyTheIronInTheIroningHandCountsThePointerHeld) {
    ASSERT_EQ(play.arrowFrame(), 2);
    play.hot("hit11");
    w.driver.press(w.stage.pointer());
    EXPECT_EQ(w.game->countdream, 0) << "a garment in hand";
    // Set by hand, since a release that wrongly reset the value could not be noticed while it was
    // already 0. It is put back to 0 before play goes on.
    w.game->countdream = 1;
    w.driver.release(w.stage.pointer());
    EXPECT_EQ(w.game->countdream, 1) << "a release with a garment in hand changes nothing";
    w.game->countdream = 0;
    play.dropOnZone();
    play.wait(750);
    play.hot("hit12");
    play.dropOnZone();
    play.wait(750);
    ASSERT_EQ(play.carried(), 2);
    ASSERT_EQ(play.arrowFrame(), 6);
    EXPECT_TRUE(w.stage.cursor().systemVisible);
    w.driver.bringTip(play.tip(), w.find("arrowMc3.hit13"));
    w.driver.press(w.stage.pointer());
    EXPECT_EQ(w.game->countdream, 1);
    // The pointing arrow disappears while the child irons and returns on release, so letting go
    // early brings the hint back.
    EXPECT_FALSE(w.find("arrowMc3.arr1").visible());
    w.driver.release(w.stage.pointer());
    EXPECT_EQ(w.game->countdream, 0);
    EXPECT_TRUE(w.find("arrowMc3.arr1").visible());
}

// Tries each condition alone before both together: 20 moves over the board without pressing, then
// two pressed moves away from it. Neither may count.
TEST_F(Ironing, MovesCountOnlyHeldDownAndOverTheBoard) {
    play.layAndTakeIron("hit11");
    ClipRef creases = w.find("wash002.char01.dressopt01.dd001");
    w.driver.rub(play.tip(), w.find("arrowMc3.hit13"), 20);
    EXPECT_EQ(creases.currentFrame(), 1) << "not held down";
    w.driver.move(w.at(400, 470));
    w.driver.press(w.stage.pointer());
    w.driver.move(w.at(402, 470));
    w.driver.move(w.at(404, 470));
    EXPECT_EQ(creases.currentFrame(), 1) << "off the board";
    // The button is still down from the press off the board, so ironing may begin by sliding onto
    // it. Ten moves take the creases from frame 1 to 11, and the bar and the hand follow in step.
    w.driver.rub(play.tip(), w.find("arrowMc3.hit13"), 10);
    EXPECT_EQ(creases.currentFrame(), 11);
    EXPECT_EQ(w.find("barMc.loadClip").currentFrame(), 11);
    EXPECT_EQ(w.find("wash002.char01.hand01").currentFrame(), 11);
}

// The press comes first, so the button stays down while the iron crosses the menu button. Hiding
// is only visual: five moves afterwards still take the creases from 1 to 6.
TEST_F(Ironing, TheIronHidesOverTheMenuAndStillIrons) {
    play.layAndTakeIron("hit11");
    w.driver.press(w.stage.pointer());
    w.driver.bringTip(play.tip(), w.find("menuBut002"));
    EXPECT_FALSE(w.find("dragMc").visible());
    EXPECT_TRUE(w.stage.cursor().systemVisible);
    w.driver.rub(play.tip(), w.find("arrowMc3.hit13"), 5);
    EXPECT_FALSE(w.find("dragMc").visible()) << "hidden until the ironing ends";
    EXPECT_TRUE(w.stage.cursor().systemVisible);
    EXPECT_EQ(w.find("wash002.char01.dressopt01.dd001").currentFrame(), 6);
}

TEST_F(Ironing, AFullFillPraisesAndOffersTheFold) {
    play.layAndTakeIron("hit11");
    EXPECT_EQ(garment().currentFrame(), 1);
    // The creases start at frame 1, so 299 counted moves reach 300, the full fill. The last move
    // itself empties the hand, puts the iron back and shows the praise; no release is needed for
    // that.
    play.iron(299);
    EXPECT_EQ(w.find("barMc").currentFrame(), 2);
    EXPECT_EQ(play.carried(), 1);
    EXPECT_EQ(w.find("wash002.char01").currentFrame(), 4);
    EXPECT_EQ(w.find("wash002.ironn").currentFrame(), 1);
    EXPECT_EQ(w.find("textmc").currentFrame(), 4);
    EXPECT_EQ(w.find("wash002.char01.dressopt01.dd001").currentFrame(), 300);
    play.wait(3050);
    EXPECT_EQ(play.arrowFrame(), 11);
    play.hot("hit15");
    EXPECT_EQ(garment().currentFrame(), 11) << "folded";
}

// Plays all nine garments with one running number, so the same formulas hold in both baskets: the
// hand shows 119 to 124 for the folded six and 125 to 127 for the other three.
TEST_F(Ironing, ShelvesFollowTheirStateAndTheSecondBasketIsNotFolded) {
    for (int n = 1; n <= 6; ++n) {
        play.layAndTakeIron("hit11");
        play.iron(299);
        play.wait(3050);
        play.hot("hit15");
        play.wait(750);
        ASSERT_TRUE(play.hot("hit14"));
        EXPECT_EQ(play.carried(), 118 + n);
        play.dropOnZone();
        play.wait(750);
    }
    // The first six garments fill two shelves; the third is filled by the second basket.
    EXPECT_EQ(w.find("wash002.set001").currentFrame(), 3);
    EXPECT_EQ(w.find("wash002.set002").currentFrame(), 3);
    ASSERT_EQ(play.arrowFrame(), 12) << "the second basket is offered";
    for (int n = 7; n <= 9; ++n) {
        play.layAndTakeIron("hit16");
        EXPECT_EQ(garment().currentFrame(), n);
        play.iron(299);
        play.wait(3050);
        // No fold is offered here: the arrow goes to 7 and skips 11, the frame with hit15.
        EXPECT_EQ(play.arrowFrame(), 7) << "straight to the shelf step";
        ASSERT_TRUE(play.hot("hit14"));
        EXPECT_EQ(play.carried(), 118 + n);
        play.dropOnZone();
        play.wait(750);
    }
    EXPECT_EQ(w.find("wash002.set003").currentFrame(), 3);
    // Checked before and after the next wait, because the progress must not rise on the last drop
    // but when the final panel is due.
    EXPECT_EQ(w.game->levelcount1, 3);
    play.wait(850);
    EXPECT_EQ(w.game->levelcount1, 4) << "set when the panel comes";
    play.wait(600);
    EXPECT_DOUBLE_EQ(w.find("finalMc").y(), 200);
    ASSERT_TRUE(w.click("finalMc.nextBut"));
    EXPECT_EQ(w.screen(), "endpage");
    EXPECT_FALSE(w.screenHas(PointerEvent::Release, "clickFunc05"));
}

// Leaves right after the garment is laid, without the usual 750 ms wait, so the offer of the iron
// is still pending. The new visit must then show an empty board and wait for its own opening.
TEST_F(Ironing, AQuickReturnRunsOnlyTheNewVisitsSteps) {
    play.hot("hit11");
    play.dropOnZone();
    ASSERT_TRUE(w.click("menuBut002"));
    w.show("page4");
    play.wait(300);
    EXPECT_EQ(play.arrowFrame(), 1) << "the first visit's iron offer is dropped";
    play.opening();
    EXPECT_EQ(play.arrowFrame(), 2);
    EXPECT_EQ(w.find("wash002.char01").currentFrame(), 1);
}

TEST_F(Ironing, LeavingEarlyKeepsTheProgress) {
    play.layAndTakeIron("hit11");
    // 100 of the 299 moves needed, so the garment is only partly ironed and nothing is completed.
    play.iron(100);
    w.driver.move(w.at(0, 0));
    ASSERT_TRUE(w.click("menuBut002"));
    EXPECT_EQ(w.screen(), "selectpage");
    EXPECT_EQ(w.game->levelcount1, 3);
    // The ironing registers separate handlers for press, release and move, so each one has to be
    // gone after leaving.
    for (auto [event, name] : {std::pair{PointerEvent::Press, "clickFunc5"},
                               std::pair{PointerEvent::Release, "clickFunc05"},
                               std::pair{PointerEvent::Move, "moveFun33"}}) {
        EXPECT_FALSE(w.screenHas(event, name)) << name;
    }
}

// From the laundry's entry through the ironing to the end page, each screen drawn.
TEST(LaundryPlaythrough, FromTheLaundryThroughTheIroningToTheEndPage) {
    ChoresWorld w;
    ASSERT_TRUE(w.game);
    LaundryPlay laundry{w};
    laundry.toLaundry();
    ASSERT_EQ(w.screen(), "page3");
    laundry.wait(1400);
    w.renderScreen("laundry_1_entry");
    laundry.wait(1000);
    w.renderScreen("laundry_2_intro");
    // The three waits add up to 6400 ms, just over the opening's 6350.
    laundry.wait(4000);
    laundry.hot("hit11");
    laundry.wait(850);
    laundry.loadOne();
    laundry.hot("hit12");
    // Moves the garment into open view for the picture; it stays in hand and is dropped
    // afterwards. With one loaded before and four after, the drum gets its six.
    w.driver.move(w.at(330, 300));
    w.renderScreen("laundry_3_loading");
    laundry.dropOnZone();
    for (int n = 0; n < 4; ++n) laundry.loadOne();
    laundry.wait(3050);
    laundry.hot("hit13");
    laundry.wait(850);
    laundry.hot("hit14");
    laundry.wait(850);
    laundry.hot("hit15");
    w.driver.move(w.at(300, 200));
    w.renderScreen("laundry_4_powder");
    laundry.dropOnZone();
    laundry.wait(500);
    w.renderScreen("laundry_5_pouring");
    // Together with the 500 ms before the picture this makes the 2775 ms that wash() waits at this
    // step.
    laundry.wait(45 * 1000.0 / 24 + 400);
    laundry.hot("hit151");
    laundry.wait(850);
    laundry.hot("hit16");
    laundry.wait(1500);
    w.renderScreen("laundry_6_washing");
    laundry.wait(110 * 1000.0 / 24);
    laundry.rinse();
    laundry.hot("hit110");
    laundry.wait(850);
    laundry.hot("hit111");
    w.renderScreen("laundry_7_load");
    laundry.dropOnZone();
    laundry.wait(850);
    laundry.hot("hit112");
    laundry.wait(3850);
    for (int n = 0; n < 4; ++n) {
        laundry.hot("hit113");
        laundry.dropOnZone();
    }
    laundry.hot("hit113");
    w.renderScreen("laundry_8_hanging");
    laundry.dropOnZone();
    laundry.hot("hit113");
    laundry.dropOnZone();
    laundry.wait(3050 + 1500);
    w.renderScreen("laundry_9_drying");
    laundry.wait(110 * 1000.0 / 24 + 800 + 4000 + 600);
    laundry.collect("hit114");
    laundry.hot("hit115");
    w.renderScreen("laundry_10_taking_down");
    laundry.dropOnZone();
    laundry.hot("hit115");
    laundry.dropOnZone();
    laundry.hot("hit115");
    laundry.dropOnZone();
    laundry.wait(3050 + 1100);
    ASSERT_EQ(w.find("textmc").currentFrame(), 9);
    w.renderScreen("laundry_11_done");
    ASSERT_TRUE(w.click("textmc.nextBut"));
    ASSERT_EQ(w.screen(), "page4");

    IroningPlay ironing{w};
    ironing.wait(1400);
    w.renderScreen("ironing_1_entry");
    ironing.hot("hit11");
    w.driver.move(w.at(500, 300));
    w.renderScreen("ironing_2_garment");
    ironing.dropOnZone();
    ironing.wait(750);
    ironing.hot("hit12");
    ironing.dropOnZone();
    ironing.wait(750);
    w.driver.bringTip(ironing.tip(), w.find("arrowMc3.hit13"));
    w.driver.press(w.stage.pointer());
    // The fill is split around a picture: 120 + 179 = 299 moves under one unbroken press.
    w.driver.rub(ironing.tip(), w.find("arrowMc3.hit13"), 120);
    w.renderScreen("ironing_3_ironing");
    w.driver.rub(ironing.tip(), w.find("arrowMc3.hit13"), 179);
    w.driver.release(w.stage.pointer());
    ironing.wait(500);
    w.renderScreen("ironing_4_ironed");
    ironing.wait(2550);
    ironing.hot("hit15");
    ironing.wait(750);
    ironing.hot("hit14");
    ironing.dropOnZone();
    ironing.wait(750);
    // One garment was ironed before this and one follows by hand for the shelf picture, which
    // makes the first basket's six.
    for (int n = 0; n < 4; ++n) ironing.garment("hit11", true);
    ironing.layAndTakeIron("hit11");
    ironing.iron(299);
    ironing.wait(3050);
    ironing.hot("hit15");
    ironing.wait(750);
    ironing.hot("hit14");
    w.renderScreen("ironing_5_shelves");
    ironing.dropOnZone();
    ironing.wait(750);
    for (int n = 0; n < 3; ++n) ironing.garment("hit16", false);
    ironing.wait(850 + 1000);
    EXPECT_EQ(w.game->levelcount1, 4);
    w.renderScreen("ironing_6_result");
    ASSERT_TRUE(w.click("finalMc.nextBut"));
    EXPECT_EQ(w.screen(), "endpage");
    ironing.wait(1200);
    w.renderScreen("ironing_7_endpage");
}

}  // namespace
}  // namespace chores::test
