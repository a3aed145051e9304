// A playthrough of the chores game from its loading screen through the start page, the level
// choice page and the four level pages to the end page and back by replay, drawing each screen
// to build/screens/chores_*.png.
#include <gtest/gtest.h>

#include "tests/chores/bedroom_play.h"
#include "tests/chores/chores_world.h"
#include "tests/chores/kitchen_play.h"
#include "tests/chores/laundry_play.h"

namespace chores::test {
namespace {

TEST(ChoresPlaythrough, FromTheLoadingScreenToTheEndPageAndBack) {
    KitchenWorld w;
    ASSERT_TRUE(w.game);
    w.root->context()->bytesLoaded = 400;
    w.root->context()->bytesTotal = 1000;
    w.stage.advanceTicks(1);
    w.renderScreen("1_loading");
    w.root->context()->bytesLoaded = 1000;
    w.stage.advanceTicks(1);
    ASSERT_EQ(w.screen(), "startpage");
    w.stage.advanceTicks(12);
    w.renderScreen("2_startpage_intro");
    w.stage.advanceTicks(40);
    w.stage.advanceMs(1200);
    w.renderScreen("2_startpage");
    ASSERT_TRUE(w.click("playbut"));
    ASSERT_EQ(w.screen(), "selectpage");
    w.stage.advanceMs(1000);
    w.renderScreen("3_selectpage");

    struct Level {
        const char* card;
        const char* page;
        const char* shot;
        int progressAfter;
    };
    for (const Level& l : {Level{"level1Mc", "page1", "4_page1_bedroom", 2},
                           Level{"level2Mc", "page2", "5_page2_kitchen", 3},
                           Level{"level3Mc", "page3", "6_page3_laundry", 3}}) {
        ASSERT_TRUE(w.click(l.card)) << l.card;
        ASSERT_EQ(w.screen(), l.page);
        w.stage.advanceMs(1000);
        if (std::string(l.page) == "page1") {
            // The kit at work: a timer bar and a praise over the bedroom, a tool in hand.
            w.find("barMc").gotoAndStop(7);
            w.find("arrowMc1").gotoAndStop(2);
            w.game->praise(4);
            w.game->pickThing(76);
            w.driver.move(w.at(430, 300));
            w.stage.advanceTicks(30);
            w.renderScreen("4_page1_kit");
            w.game->putThing();
            w.find("arrowMc1").gotoAndStop(1);
            w.find("textmc").gotoAndStop(2);
        }
        w.renderScreen(l.shot);
        if (std::string(l.page) == "page1") {
            // Leave the kit's picture by the menu, then play the bedroom from its entry.
            ASSERT_TRUE(w.press("menuBut01"));
            ASSERT_TRUE(w.click("level1Mc"));
            BedroomPlay{w}.playFromEntry();
            ASSERT_TRUE(w.press("finalMc.nextBut"));
        } else if (std::string(l.page) == "page3") {
            LaundryPlay(w).wholeLaundry();
            ASSERT_TRUE(w.click("textmc.nextBut"));
        } else {
            w.playKitchen();
        }
        EXPECT_EQ(w.game->levelcount1, l.progressAfter);
        if (std::string(l.page) != "page3") {
            ASSERT_EQ(w.screen(), "selectpage");
            w.stage.advanceMs(1000);
            w.renderScreen(std::string("3_selectpage_after_") + l.page);
        }
    }
    ASSERT_EQ(w.screen(), "page4");
    w.stage.advanceMs(1000);
    w.renderScreen("7_page4_ironing");
    IroningPlay(w).wholeIroning();
    ASSERT_TRUE(w.click("finalMc.nextBut"));
    ASSERT_EQ(w.screen(), "endpage");
    EXPECT_EQ(w.game->levelcount1, 4);
    w.stage.advanceMs(1200);
    w.renderScreen("8_endpage");
    ASSERT_TRUE(w.click("replaybtn"));
    EXPECT_EQ(w.screen(), "startpage");
    EXPECT_EQ(w.game->levelcount1, 0);
    w.stage.advanceTicks(45);
    w.stage.advanceMs(1100);
    w.click("playbut");
    EXPECT_EQ(w.find("level2Mc").currentFrame(), 1) << "progress cleared by the replay";
}

}  // namespace
}  // namespace chores::test
