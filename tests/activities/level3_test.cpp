// The activities game's third level on its real package: its edge cases and a playthrough from
// its entry to its result panel and the final page, rendering its screens.
#include "games/activities/level3.h"

#include <gtest/gtest.h>

#include "tests/activities/level3_play.h"

namespace activities::test {
namespace {

// Each test starts on the entered level with checkNum1 at 2 and the first doll on offer. SetUp
// runs enter() last, so a fatal failure inside it still keeps the test body from running. The
// player holds a reference to the world, hence the order of the two members.
struct Level3 : ::testing::Test {
    ActivitiesWorld w;
    Level3Play play{w};
    void SetUp() override {
        ASSERT_TRUE(w.game);
        w.toSelectPage(2);
        play.enter();
    }
    // Its frame tells what is in hand: 1 is an empty hand, 37 and 38 the dolls, 39 the cap.
    engine::ClipRef carrier() const { return w.find("dragMc"); }
    int hint() const { return w.find("arrowMc").currentFrame(); }
};

TEST_F(Level3, ADollStaysInHandAwayFromItsPlaceAndDollOneAdvancesTheTray) {
    play.takeFromTray();
    EXPECT_EQ(carrier().currentFrame(), 37);
    EXPECT_TRUE(play.scene("doll1").lock()->filter().has_value()) << "greyed while carried";
    // The move has to come first, because releaseHere() lets go wherever the carried clip's tip
    // now is.
    w.driver.move(w.at(400, 200));
    play.releaseHere();
    EXPECT_EQ(carrier().currentFrame(), 37);
    play.dropOn(play.scene("doll1"));
    EXPECT_FALSE(play.scene("doll1").lock()->filter().has_value());
    EXPECT_EQ(w.find("panMc").currentFrame(), 11);
    w.stage.advanceMs(800 + 1000 + 100);
    play.takeFromTray();
    play.dropOn(play.scene("doll2"));
    EXPECT_EQ(w.find("panMc").currentFrame(), 11) << "doll 2 does not advance the tray";
}

TEST_F(Level3, TheTrayForTheDollsIsLiveOnlyOnceItHasSlidIn) {
    play.takeFromTray();
    play.dropOn(play.scene("doll1"));
    // 1700 ms after the drop the tray already stands at its resting x, yet a press takes nothing;
    // the further 200 ms make 1900, the same wait dolls() uses. Position alone therefore doesn't
    // tell that this tray can be used.
    w.stage.advanceMs(800 + 900);  // doll 2's tray has slid in, but only for 900 ms
    EXPECT_EQ(w.find("panMc").x(), 713);
    play.takeFromTray();
    EXPECT_EQ(carrier().currentFrame(), 1) << "not live yet";
    w.stage.advanceMs(200);
    play.takeFromTray();
    EXPECT_EQ(carrier().currentFrame(), 38);
}

TEST_F(Level3, TheCapDroppedAwayGoesBackOntoTheJar) {
    play.dolls();
    ASSERT_EQ(hint(), 7);
    ASSERT_TRUE(w.driver.pressOn(w.find("arrowMc.capBtn")));
    EXPECT_EQ(carrier().currentFrame(), 39);
    EXPECT_FALSE(play.scene("jarMc.cap").visible());
    EXPECT_TRUE(play.scene("item5").visible());
    // A point away from item5, the cap's target. Unlike a doll, a missed cap leaves the hand, and
    // the hint returns to 7, where capBtn can be pressed again.
    w.driver.move(w.at(650, 200));
    play.releaseHere();
    EXPECT_TRUE(play.scene("jarMc.cap").visible());
    EXPECT_FALSE(play.scene("item5").visible());
    EXPECT_EQ(hint(), 7);
    EXPECT_EQ(carrier().currentFrame(), 1);
    // Repeats the whole step from the press on, proving that the miss left the cap usable and that
    // checkNum1 moves from 5 to 6 just once.
    play.cap();
    EXPECT_EQ(w.game->checkNum1, 6);
}

TEST_F(Level3, AMissedThirdIngredientShowsItsOwnHint) {
    play.dolls();
    play.cap();
    // Done by hand because ingredients() would also drop the third one, whose miss is the case
    // here.
    for (int k = 1; k <= 2; ++k) {
        play.take("item" + std::to_string(k));
        play.dropInZone();
        w.stage.advanceMs(3000);
    }
    ASSERT_EQ(hint(), 24);
    play.take("item3");
    // The hint goes from 24 while waiting to 13 while item3 is carried, then to 14 after the miss.
    EXPECT_EQ(hint(), 13);
    w.driver.move(w.at(650, 200));
    play.releaseHere();
    EXPECT_EQ(hint(), 14);
    EXPECT_TRUE(play.scene("item3").visible());
}

TEST_F(Level3, TheStirringToolIsHandedWithoutAPressAndStaysInHandOutsideTheZone) {
    play.dolls();
    play.cap();
    play.ingredients();
    play.sugar();
    // No take() comes before this: sugar() ends with the tool already in hand.
    EXPECT_EQ(carrier().currentFrame(), 47);
    EXPECT_EQ(hint(), 19);
    w.driver.move(w.at(650, 150));
    play.releaseHere();
    EXPECT_EQ(carrier().currentFrame(), 47);
    play.dropInZone();
    EXPECT_EQ(carrier().currentFrame(), 1);
    EXPECT_TRUE(play.scene("jarMc").isPlaying());
}

TEST_F(Level3, TheCakeTrayIsLiveWhileItStillSlidesIn) {
    play.dolls();
    play.cap();
    play.ingredients();
    play.sugar();
    play.stirAndClose();
    play.take("bMc2");
    play.dropInZone();
    // 4800 ms after the drop, where pour() would wait 5500 and could miss the slide. In contrast
    // to the second doll's tray, this one accepts a press before it reaches 713.
    w.stage.advanceMs(3500 + 1200 + 100);  // the pour, then the cake stand and funC1
    EXPECT_LT(w.find("panMc").x(), 900);
    EXPECT_GT(w.find("panMc").x(), 713) << "still sliding";
    EXPECT_TRUE(w.find("panMc").buttonMode());
    play.takeFromTray();
    EXPECT_EQ(carrier().currentFrame(), 58);
}

TEST_F(Level3, StepsDueAfterTheLevelIsLeftDoNothing) {
    play.takeFromTray();
    play.dropOn(play.scene("doll1"));
    ASSERT_TRUE(w.click("menuBtn"));
    ASSERT_EQ(w.screen(), "selectPage");
    // Longer than the 1900 ms the next doll's tray needs, so a step still pending from the drop
    // would have come due and shown in checkNum1.
    w.stage.advanceMs(3000);
    EXPECT_EQ(w.game->checkNum1, 2);
}

// Left by the menu at any moment of the opening or the first doll and entered straight again,
// the level runs one step chain: both dolls are offered in turn and laid.
TEST(Level3Visits, LeftEarlyAndEnteredAgainTheLevelOffersBothDolls) {
    struct Case {
        // Milliseconds from the click on the card, or from the drop of doll 1 when firstDollLaid
        // is set, to the click on the menu.
        double leaveAfter;
        bool firstDollLaid;
    };
    // The delays fall inside the waits they interrupt: up to 1500 of the opening's 2300 ms, and up
    // to 700 of the 1900 ms after doll 1.
    for (const Case c : {Case{100, false}, Case{300, false}, Case{600, false}, Case{1000, false},
                         Case{1500, false}, Case{100, true}, Case{300, true}, Case{700, true}}) {
        SCOPED_TRACE(testing::Message()
                     << c.leaveAfter << (c.firstDollLaid ? " after doll 1" : ""));
        ActivitiesWorld w;
        ASSERT_TRUE(w.game);
        w.toSelectPage(2);
        Level3Play play{w};
        if (c.firstDollLaid) {
            play.enter();
            play.takeFromTray();
            play.dropOn(play.scene("doll1"));
        } else {
            ASSERT_TRUE(w.click("lev3"));
        }
        w.stage.advanceMs(c.leaveAfter);
        ASSERT_TRUE(w.click("menuBtn"));
        ASSERT_EQ(w.screen(), "selectPage");
        w.stage.advanceMs(650);  // the cards are live
        play.enter();
        // Extra time beyond enter()'s own wait, so that a step chain surviving from the first
        // visit would show by moving checkNum1 past 2.
        w.stage.advanceMs(1500);
        EXPECT_EQ(w.game->checkNum1, 2) << "one chain: the tray offers doll 1";
        play.dolls();
        EXPECT_FALSE(play.scene("doll2").lock()->filter().has_value()) << "doll 2 was laid";
    }
}

TEST(Level3Playthrough, FromTheEntryToTheResultPanelAndTheFinalPage) {
    ActivitiesWorld w;
    ASSERT_TRUE(w.game);
    w.prefix = "activities_level3";
    w.toSelectPage(2);
    Level3Play play{w, [&w](const std::string& name) { w.renderScreen(name); }};
    // Scripted before play() since the stars are drawn on the way to the result panel; 0.1 gives
    // one star, which the checks below rely on.
    w.stage.random().script({0.1});
    play.play();
    ASSERT_EQ(w.game->checkNum1, 19);
    EXPECT_EQ(w.game->levelNum, 3);
    EXPECT_TRUE(w.find("finalMc.star1").visible());
    EXPECT_FALSE(w.find("finalMc.star2").visible()) << "0.1 draws one star";
    EXPECT_TRUE(w.find("finalMc.nextBut1").visible());
    w.renderScreen("result");
    ASSERT_TRUE(w.click("finalMc.nextBut1"));
    EXPECT_EQ(w.screen(), "finalPage");
}

}  // namespace
}  // namespace activities::test
