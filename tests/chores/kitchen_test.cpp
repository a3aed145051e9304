// The kitchen on the real package: its entry, the outfit, the step menu, the washing of twelve
// dishes, the sink, the drying into the cupboard, the skip button and the result panel; with a
// playthrough from the level's entry to its end drawing its screens to
// build/screens/chores_kitchen_*.png.
#include "games/chores/kitchen.h"

#include <gtest/gtest.h>

#include "tests/chores/kitchen_play.h"

namespace chores::test {
namespace {

TEST(ChoresKitchen, PlaysFromItsEntryToItsResultPanel) {
    KitchenWorld w;
    ASSERT_TRUE(w.game);
    w.enterKitchen();
    EXPECT_TRUE(w.screenHas(PointerEvent::Press, "DownFun01"));
    EXPECT_TRUE(w.screenHas(PointerEvent::Release, "UpFun01"));
    EXPECT_TRUE(w.screenHas(PointerEvent::Move, "MoveFun01"));
    w.stage.advanceMs(2500);
    w.renderScreen("kitchen_1_intro");
    w.stage.advanceMs(4700);
    w.renderScreen("kitchen_2_outfit");
    ASSERT_TRUE(w.press("dre001.drs1"));
    w.releaseHere();
    EXPECT_EQ(w.carried(), 86);
    ASSERT_TRUE(w.driver.bringTip(w.tip(), w.zone("hit")));
    w.renderScreen("kitchen_3_apron_in_hand");
    w.pressHere();
    ASSERT_TRUE(w.press("dre001.drs2"));
    w.releaseHere();
    w.dropOn(w.zone("hit"));
    w.stage.advanceMs(1900);
    w.renderScreen("kitchen_4_step_menu");
    EXPECT_EQ(w.find("stepBtn1").currentFrame(), 2);
    w.pressStep(1);
    EXPECT_EQ(w.game->kitchen().LevNum, 1);
    w.stage.advanceMs(1500);
    ASSERT_EQ(w.arrowFrame(), 2);
    w.renderScreen("kitchen_5_tub");
    // The first dish, looked at on its way.
    ASSERT_TRUE(w.press("kitchenMc.tubMc1"));
    EXPECT_EQ(w.carried(), 3);
    ASSERT_TRUE(w.driver.bringTip(w.tip(), w.zone("hh_hit1")));
    w.renderScreen("kitchen_6_dirty_dish");
    w.releaseHere();
    w.stage.advanceMs(2000);
    ASSERT_TRUE(w.press("tool_1"));
    w.releaseHere();
    w.dropOn(w.zone("hh_hit1"));
    w.stage.advanceMs(2200);
    ASSERT_TRUE(w.press("tool_2"));
    w.releaseHere();
    w.driver.rub(w.tip(), w.zone("hh_hit1"), 150);
    w.renderScreen("kitchen_7_sponge");
    w.driver.rub(w.tip(), w.zone("hh_hit1"), 149);
    EXPECT_EQ(w.find("kitchenMc.itemM1.liquid01").currentFrame(), 329);
    w.stage.advanceMs(1700);
    w.pressHotspot("hit11");
    w.stage.advanceMs(1500);
    w.renderScreen("kitchen_8_rinse");
    w.stage.advanceMs(3700);
    w.pressHotspot("hit12");
    w.stage.advanceMs(900);
    w.pressHotspot("hit13");
    w.dropOn(w.zone("hit1"));
    w.renderScreen("kitchen_9_praise");
    w.stage.advanceMs(3100);
    for (int k = 2; k <= 12; ++k) {
        w.washDish();
        ASSERT_EQ(w.find("kitchenMc.tubMc2.item" + std::to_string(k)).currentFrame(), 3) << k;
    }
    EXPECT_EQ(w.game->kitchen().countt1, 0);
    ASSERT_EQ(w.find("stepBtn2").currentFrame(), 2);
    w.stage.advanceMs(1100);
    w.renderScreen("kitchen_10_step_menu_sink");
    w.pressStep(2);
    w.stage.advanceMs(2000);
    ASSERT_TRUE(w.press("tool_4"));
    w.releaseHere();
    w.stage.advanceMs(800);
    const auto cleaning = w.find("kitchenMc.modelMc.dust001.dust001.dust001");
    w.dropOn(cleaning.find("hit1"));
    w.stage.advanceMs(1000);
    EXPECT_EQ(w.carried(), 44);
    w.dropOn(cleaning.find("hit1"));
    w.stage.advanceMs(1800);
    ASSERT_TRUE(w.press("tool_5"));
    w.releaseHere();
    w.driver.rub(w.tip(), w.zone("hit1"), 100);
    w.renderScreen("kitchen_11_brush");
    w.driver.rub(w.tip(), w.zone("hit2"), 199);
    EXPECT_EQ(cleaning.currentFrame(), 340);
    w.stage.advanceMs(1700);
    w.pressHotspot("hit18");
    w.stage.advanceMs(5400);
    w.pressHotspot("hit19");
    w.stage.advanceMs(1000);
    w.renderScreen("kitchen_12_sink_clean");
    w.stage.advanceMs(3200);
    ASSERT_EQ(w.find("stepBtn3").currentFrame(), 2);
    w.pressStep(3);
    w.stage.advanceMs(1500);
    w.pressHotspot("hit14");
    w.stage.advanceMs(900);
    w.pressHotspot("hit15");
    w.stage.advanceMs(900);
    w.pressHotspot("hit16");
    w.stage.advanceMs(1300);
    ASSERT_TRUE(w.press("tool_3"));
    w.releaseHere();
    w.driver.rub(w.tip(), w.zone("hit1"), 120);
    w.renderScreen("kitchen_13_towel");
    w.driver.rub(w.tip(), w.zone("hit1"), 179);
    w.stage.advanceMs(900);
    w.pressHotspot("hit17");
    ASSERT_TRUE(w.driver.bringTip(w.tip(), w.find("kitchenMc.dish1")));
    w.stage.advanceMs(1000);
    w.renderScreen("kitchen_14_dish_to_cupboard");
    w.pressHere();
    EXPECT_EQ(w.find("kitchenMc.dish1").currentFrame(), 5);
    w.stage.advanceMs(3100);
    for (int k = 2; k <= 12; ++k) w.dryDish(k);
    EXPECT_EQ(w.game->levelcount1, 3);
    w.stage.advanceMs(1200);
    w.renderScreen("kitchen_15_result");
    EXPECT_NEAR(w.find("finalMc").x(), 640, 0.5);
    ASSERT_TRUE(w.press("finalMc.nextBut"));
    EXPECT_EQ(w.screen(), "selectpage");
    EXPECT_FALSE(w.screenHas(PointerEvent::Press, "DownFun01"));
    EXPECT_FALSE(w.screenHas(PointerEvent::Move, "MoveFun01"));
    EXPECT_FALSE(w.screenHas(PointerEvent::Release, "UpFun01"));
    EXPECT_EQ(w.find("level3Mc").currentFrame(), 2);
}

// The tub is the one thing here that is dragged, so where the button comes up decides. A release
// elsewhere has to undo the pick fully: hand empty (frame 1), tub and first dish shown as before,
// and the arrow still on frame 2, so that the same press can be tried again.
TEST(ChoresKitchen, OnlyAReleaseOverTheSinkPutsADirtyDishIn) {
    KitchenWorld w;
    w.enterKitchen();
    w.toWashing();
    ASSERT_TRUE(w.press("kitchenMc.tubMc1"));
    w.releaseHere();  // released on the tub itself
    EXPECT_EQ(w.carried(), 1);
    EXPECT_EQ(w.find("kitchenMc.tubMc1").currentFrame(), 1);
    EXPECT_TRUE(w.find("kitchenMc.tubMc1.item1").visible());
    EXPECT_EQ(w.arrowFrame(), 2);
    ASSERT_TRUE(w.press("kitchenMc.tubMc1"));
    ASSERT_TRUE(w.driver.bringTip(w.tip(), w.zone("hh_hit1")));
    w.releaseHere();
    EXPECT_EQ(w.find("kitchenMc.itemM1").currentFrame(), 1);
    // With a dish in the sink the tub stops being a button, so no second dish can be taken until
    // this one is done.
    EXPECT_FALSE(w.find("kitchenMc.tubMc1").buttonMode());
}

TEST(ChoresKitchen, AMissedPressKeepsTheSoapInHandAndTheSpongeCountsOnlyOverTheSink) {
    KitchenWorld w;
    w.enterKitchen();
    w.toWashing();
    ASSERT_TRUE(w.press("kitchenMc.tubMc1"));
    ASSERT_TRUE(w.driver.bringTip(w.tip(), w.zone("hh_hit1")));
    w.releaseHere();
    w.stage.advanceMs(2000);
    ASSERT_TRUE(w.press("tool_1"));
    w.releaseHere();
    // This press is far from the sink, so the soap has to stay in hand (frame 16) and the
    // following drop must still work without picking it up again.
    w.driver.press(w.at(60, 400));
    EXPECT_EQ(w.carried(), 16);
    w.dropOn(w.zone("hh_hit1"));
    w.stage.advanceMs(2200);
    ASSERT_TRUE(w.press("tool_2"));
    w.releaseHere();
    // Twenty moves with the sponge in hand but away from the sink must leave the bar on its first
    // frame.
    for (int i = 0; i < 20; ++i) w.driver.move(w.at(100 + i, 420));
    EXPECT_EQ(w.find("barMc.loadClip").currentFrame(), 1);
    // 350 moves are more than the 299 that fill the bar. The surplus must do no harm: the bar is
    // on its finished frame and the hand is empty.
    w.driver.rub(w.tip(), w.zone("hh_hit1"), 350);
    EXPECT_EQ(w.find("barMc").currentFrame(), 2);
    EXPECT_EQ(w.carried(), 1);
}

TEST(ChoresKitchen, TheOutfitGoesOnInEitherOrderAndTheMenuWaitsForBoth) {
    KitchenWorld w;
    w.enterKitchen();
    w.stage.advanceMs(7200);
    ASSERT_TRUE(w.press("dre001.drs2"));
    w.releaseHere();
    w.dropOn(w.zone("hit"));
    w.stage.advanceMs(2000);
    EXPECT_FALSE(w.find("stepBtn1").visible());
    EXPECT_EQ(w.find("kitchenMc.modelMc").currentFrame(), 4);
    ASSERT_TRUE(w.press("dre001.drs1"));
    w.releaseHere();
    w.dropOn(w.zone("hit"));
    w.stage.advanceMs(1900);
    EXPECT_TRUE(w.find("stepBtn1").visible());
    // A shown button that is not open does nothing.
    w.press("stepBtn2");
    EXPECT_EQ(w.game->kitchen().LevNum, 0);
}

// The hand holds one thing: with the apron in hand a press on the gloves takes nothing, the
// apron still goes on and the gloves are still on offer after it.
TEST(ChoresKitchen, APickWithTheApronInHandIsRefusedAndBothPiecesStillGoOn) {
    KitchenWorld w;
    w.enterKitchen();
    w.stage.advanceMs(7200);
    w.pick("dre001.drs1");
    ASSERT_EQ(w.carried(), 86);
    w.pick("dre001.drs2");  // pressed, but refused
    EXPECT_EQ(w.carried(), 86);
    EXPECT_TRUE(w.find("dre001.drs2").buttonMode());
    w.dropOn(w.zone("hit"));
    EXPECT_EQ(w.carried(), 1);
    w.pick("dre001.drs2");
    EXPECT_EQ(w.carried(), 87);
    w.dropOn(w.zone("hit"));
    w.stage.advanceMs(1900);
    EXPECT_TRUE(w.find("stepBtn1").visible());
}

TEST(ChoresKitchen, TheSkipComesAfterTheFifthDishAndFinishesTheWashing) {
    KitchenWorld w;
    w.enterKitchen();
    w.toWashing();
    for (int k = 1; k <= 4; ++k) w.washDish();
    EXPECT_NEAR(w.find("skip01").y(), 600, 0.5);
    w.washDish();
    EXPECT_NEAR(w.find("skip01").y(), 435, 0.5);
    ASSERT_TRUE(w.press("skip01"));
    EXPECT_EQ(w.game->kitchen().skipval1, 1);
    for (int k = 1; k <= 12; ++k) {
        EXPECT_TRUE(w.find("kitchenMc.tubMc2.item" + std::to_string(k)).visible()) << k;
    }
    w.stage.advanceMs(2900);
    EXPECT_FALSE(w.find("stepBtn2").visible() && w.find("stepBtn2").currentFrame() == 2);
    w.stage.advanceMs(1600);
    EXPECT_EQ(w.find("stepBtn2").currentFrame(), 2);
    EXPECT_EQ(w.game->kitchen().LevNum, 1);
    // The drying after a skipped washing still takes the dishes in order.
    w.stage.advanceMs(1000);
    w.sinkStep();
    w.openCupboard();
    w.dryDish(1);
    EXPECT_EQ(w.find("kitchenMc.dish1").currentFrame(), 5);
    EXPECT_EQ(w.find("kitchenMc.tubMc2").currentFrame(), 2);
}

TEST(ChoresKitchen, TheSkipLeavesWithTheWashingDoneAndAPressOnItInTheStepMenuDoesNothing) {
    KitchenWorld w;
    w.enterKitchen();
    w.toWashing();
    for (int k = 1; k <= Kitchen::kDishes; ++k) w.washDish();
    EXPECT_FALSE(w.find("skip01").pressable());
    w.stage.advanceMs(3000);
    ASSERT_EQ(w.find("stepBtn2").currentFrame(), 2) << "the step menu with the sink open";
    EXPECT_NEAR(w.find("skip01").y(), 600, 0.5);
    w.press("skip01");
    w.releaseHere();
    EXPECT_EQ(w.game->kitchen().skipval1, 0);
    EXPECT_EQ(w.game->kitchen().LevNum, 1);
    // The sink step, then no second step menu comes over it.
    w.pressStep(2);
    w.stage.advanceMs(5000);
    EXPECT_EQ(w.game->kitchen().LevNum, 2);
    EXPECT_FALSE(w.find("stepBtn3").visible()) << "no step menu before the sink is clean";
}

// Every dish put away in the cupboard is seen whole beside the two open doors and the character
// standing at the sink below.
TEST(ChoresKitchen, EveryDishPutAwayLiesClearOfTheOpenDoorsAndTheCharacter) {
    KitchenWorld w;
    w.enterKitchen();
    w.toDryingSkip();
    ASSERT_TRUE(w.press("skip01"));
    w.releaseHere();
    w.renderScreen("kitchen_cupboard_full");
    ASSERT_EQ(w.find("kitchenMc.door1").currentFrame(), 15) << "door 1 stands open";
    ASSERT_EQ(w.find("kitchenMc.door2").currentFrame(), 15) << "door 2 stands open";
    ASSERT_TRUE(w.find("kitchenMc.modelMc.mod1").visible()) << "the character stands at the sink";
    for (const char* hider : {"kitchenMc.door1", "kitchenMc.door2", "kitchenMc.modelMc.mod1"}) {
        const auto d = w.find(hider).lock()->globalBounds();
        ASSERT_TRUE(d) << hider;
        for (int k = 1; k <= Kitchen::kDishes; ++k) {
            const engine::ClipRef dish = w.find("kitchenMc.dish" + std::to_string(k));
            ASSERT_EQ(dish.currentFrame(), 5) << "dish " << k << " put away";
            const auto b = dish.lock()->globalBounds();
            ASSERT_TRUE(b) << k;
            EXPECT_FALSE(b->overlaps(*d)) << "dish " << k << " under " << hider;
        }
    }
}

// The praise that ends a step stays up over the step menu, where it reads whole above the cards.
TEST(ChoresKitchen, ThePraiseOverTheStepMenuLiesClearOfItsCards) {
    KitchenWorld w;
    w.enterKitchen();
    w.toWashing();
    for (int k = 1; k <= Kitchen::kDishes; ++k) w.washDish();
    w.stage.advanceMs(3000);
    ASSERT_EQ(w.find("stepBtn2").currentFrame(), 2) << "the step menu with the sink open";
    ASSERT_EQ(w.find("textmc").currentFrame(), 1) << "the praise is up";
    const auto praise = w.find("textmc").lock()->globalBounds();
    ASSERT_TRUE(praise);
    for (int k = 1; k <= 3; ++k) {
        const auto card = w.find("stepBtn" + std::to_string(k)).lock()->globalBounds();
        ASSERT_TRUE(card) << k;
        EXPECT_FALSE(praise->overlaps(*card))
            << "card " << k << " top " << card->top() << ", praise bottom " << praise->bottom();
    }
}

TEST(ChoresKitchen, FinishingSetsTheProgressToThreeEvenAfterTheIroning) {
    KitchenWorld w;
    w.toSelectPageWith(4);
    ASSERT_TRUE(w.click("level2Mc"));
    w.toDryingSkip();
    ASSERT_TRUE(w.press("skip01"));
    for (int k = 1; k <= 12; ++k) {
        EXPECT_EQ(w.find("kitchenMc.dish" + std::to_string(k)).currentFrame(), 5) << k;
    }
    w.stage.advanceMs(2900);
    EXPECT_EQ(w.game->levelcount1, 4);
    w.stage.advanceMs(200);
    EXPECT_EQ(w.game->levelcount1, 3);
    w.stage.advanceMs(1200);
    ASSERT_TRUE(w.press("finalMc.nextBut"));
    EXPECT_EQ(w.find("level3Mc").currentFrame(), 2);
}

TEST(ChoresKitchen, TheMenuButtonLeavesAndLaterStepsDoNothing) {
    KitchenWorld w;
    w.enterKitchen();
    w.stage.advanceMs(600);
    ASSERT_TRUE(w.press("menuBut02"));
    EXPECT_EQ(w.screen(), "selectpage");
    EXPECT_FALSE(w.screenHas(PointerEvent::Press, "DownFun01"));
    // 8000 ms outlast the 7200 ms opening that was left after 600 ms, so each of its pending steps
    // has had its time to fire.
    w.stage.advanceMs(8000);
    EXPECT_EQ(w.screen(), "selectpage");
}

// Leaving by the menu and coming straight back runs one chain of steps: the new visit's.
TEST(ChoresKitchen, AQuickReturnRunsOnlyTheNewVisitsSteps) {
    // Collects what the opening steps change, so two worlds can be compared in one go. The x
    // position is cut to a whole number, which leaves out differences within a pixel.
    auto state = [](KitchenWorld& w) {
        return std::vector<int>{w.find("textmc").currentFrame(), w.find("arrowMc").currentFrame(),
                                w.find("kitchenMc").currentFrame(),
                                static_cast<int>(w.find("textmc").x())};
    };
    KitchenWorld fresh;
    fresh.enterKitchen();
    KitchenWorld back;
    back.enterKitchen();
    back.stage.advanceMs(600);
    ASSERT_TRUE(back.press("menuBut02"));
    ASSERT_TRUE(back.click("level2Mc"));
    ASSERT_EQ(back.screen(), "page2");
    // Both worlds are advanced equally from their latest entry and compared at 150, 300, 600,
    // 1200, 2400 and 5400 ms. A step left over from the first visit would come 600 ms early in
    // `back` and show up as a difference.
    for (double step : {150.0, 150.0, 300.0, 600.0, 1200.0, 3000.0}) {
        fresh.stage.advanceMs(step);
        back.stage.advanceMs(step);
        EXPECT_EQ(state(back), state(fresh)) << "at " << fresh.stage.nowMs() << " ms";
    }
}

// The result's next button acts once per showing: a double click leads to the level choice and
// stays there, the second click does not go on to the card that comes under it.
TEST(ChoresKitchen, ADoubleClickOnTheResultsNextButtonStaysOnTheLevelChoice) {
    KitchenWorld w;
    w.toSelectPageWith(2);
    ASSERT_TRUE(w.click("level2Mc"));
    w.toDryingSkip();
    ASSERT_TRUE(w.press("skip01"));
    w.releaseHere();
    w.stage.advanceMs(4300);
    const auto next = engine::Driver::centre(w.find("finalMc.nextBut"));
    ASSERT_TRUE(next);
    for (int k = 0; k < 2; ++k) {
        w.driver.press(*next);
        w.driver.release(*next);
        w.stage.advanceMs(120);
    }
    EXPECT_EQ(w.screen(), "selectpage");
    w.stage.advanceMs(1000);
    EXPECT_EQ(w.screen(), "selectpage");
}

// A child presses on what the arrow points at, anywhere on it: the character for the outfit,
// the sink for the dirty dish, the tap, the rack, the cupboard doors and the dish on the rack.
TEST(ChoresKitchen, EachHintTakesAPressAnywhereOnWhatItPointsAt) {
    KitchenWorld w;
    ASSERT_TRUE(w.game);
    w.enterKitchen();
    w.stage.advanceMs(7200);
    // The apron onto her face, the gloves onto her shoulder.
    w.pick("dre001.drs1");
    w.pressAt(w.onPicture("kitchenMc.modelMc.mod1", 0.5, 0.15));
    EXPECT_EQ(w.carried(), 1) << "the apron is on";
    w.pick("dre001.drs2");
    w.pressAt(w.onPicture("kitchenMc.modelMc.mod1", 0.2, 0.35));
    EXPECT_EQ(w.carried(), 1) << "the gloves are on";
    w.stage.advanceMs(1900);
    w.pressStep(1);
    w.stage.advanceMs(1500);
    // The dirty dish dragged to the left end of the sink and let go there.
    ASSERT_TRUE(w.press("kitchenMc.tubMc1"));
    const engine::Point sink = w.onPicture("kitchenMc.modelMc.dust001", 0.12, 0.5);
    w.driver.moveTo(sink, 8);
    w.driver.release(sink);
    w.stage.advanceMs(2000);
    EXPECT_EQ(w.arrowFrame(), 4) << "the dish lies in the sink and the soap is offered";
    w.soapAndSponge();
    w.stage.advanceMs(1700);
    // The tap turned on and off by its handle, low on its stem.
    ASSERT_EQ(w.arrowFrame(), 6);
    const engine::Point handle = w.onPicture("kitchenMc.pipe01", 0.15, 0.7);
    w.pressAt(handle);
    EXPECT_EQ(w.arrowFrame(), 1) << "the tap is on";
    w.stage.advanceMs(5200);
    ASSERT_EQ(w.arrowFrame(), 7);
    w.pressAt(handle);
    EXPECT_NE(w.arrowFrame(), 7) << "the tap is off";
    w.stage.advanceMs(900);
    w.pressHotspot("hit13");
    // The rinsed dish put down at the left end of the rack.
    ASSERT_EQ(w.arrowFrame(), 9);
    w.pressAt(w.onPicture("kitchenMc.tubMc2", 0.08, 0.5));
    EXPECT_EQ(w.carried(), 1) << "the dish stands in the rack";
    w.stage.advanceMs(3100);
    for (int k = 2; k <= 5; ++k) w.washDish();
    w.press("skip01");
    w.stage.advanceMs(5500);
    w.sinkStep();
    w.pressStep(3);
    w.stage.advanceMs(1500);
    // The doors pressed near their outer edges, then the first dish on the rack itself.
    ASSERT_EQ(w.arrowFrame(), 10);
    w.pressAt(w.onPicture("kitchenMc.door1", 0.12, 0.5));
    EXPECT_EQ(w.arrowFrame(), 1) << "door 1 opens";
    w.stage.advanceMs(900);
    ASSERT_EQ(w.arrowFrame(), 11);
    w.pressAt(w.onPicture("kitchenMc.door2", 0.88, 0.5));
    EXPECT_EQ(w.arrowFrame(), 1) << "door 2 opens";
    w.stage.advanceMs(900);
    ASSERT_EQ(w.arrowFrame(), 12);
    w.pressAt(w.onPicture("kitchenMc.tubMc2.item1", 0.5, 0.5));
    EXPECT_EQ(w.arrowFrame(), 1) << "the first dish is taken to the drying panel";
}

// The brush scrubs where the cleaner foams: over each of the two foam spots in the sink.
TEST(ChoresKitchen, TheBrushScrubsOverEachFoamSpot) {
    KitchenWorld w;
    ASSERT_TRUE(w.game);
    w.enterKitchen();
    w.toWashing();
    for (int k = 1; k <= 5; ++k) w.washDish();
    w.press("skip01");
    w.stage.advanceMs(5500);
    w.pressStep(2);
    w.stage.advanceMs(1900);
    ASSERT_TRUE(w.press("tool_4"));
    w.releaseHere();
    w.stage.advanceMs(800);
    const char* cleaning = "kitchenMc.modelMc.dust001.dust001.dust001";
    w.dropOn(w.find(cleaning).find("hit1"));
    w.stage.advanceMs(1000);
    w.dropOn(w.find(cleaning).find("hit1"));
    w.stage.advanceMs(1800);
    ASSERT_TRUE(w.press("tool_5"));
    w.releaseHere();
    // The left spot, then the right one, each scrubbed with small moves about its middle.
    auto scrub = [&](double fx, int moves) {
        const engine::Point c = w.onPicture(cleaning, fx, 0.5);
        for (int i = 0; i < moves; ++i) w.driver.move({c.x + (i % 2 ? 3 : -3), c.y});
    };
    scrub(0.18, 150);
    EXPECT_EQ(w.find(cleaning).currentFrame(), 41 + 150) << "the left spot is scrubbed";
    scrub(0.78, 149);
    EXPECT_EQ(w.find("tool_5").currentFrame(), 3) << "the sink is clean";
}

}  // namespace
}  // namespace chores::test
