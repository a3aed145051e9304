// The activities game on its real package: loading, start page, the level carousel, toggles,
// hover growth, the pointer guard, the menu button, the result stars, the more-games links,
// and the package held against what the code names.
#include <gtest/gtest.h>

#include "engine/audio/sound_library.h"
#include "engine/motion/color_adjust.h"
#include "engine/package/expectations.h"
#include "tests/activities/activities_world.h"

namespace activities::test {
namespace {

using engine::ClipRef;

// A new world stands on frame 1 and nothing moves until the first tick. The bar's ClipRef is taken
// before that tick on purpose: the handle does not keep the clip alive, so it turns false once the
// root leaves the loading frame.
TEST(ActivitiesLoading, GoesToTheStartPageAtTheFirstTickOnceLoaded) {
    ActivitiesWorld w;
    ASSERT_TRUE(w.game);
    EXPECT_EQ(w.root->currentFrame(), 1);
    ClipRef bar = w.find("barMc");
    w.stage.advanceTicks(1);
    EXPECT_EQ(w.screen(), "startPage");
    EXPECT_FALSE(bar) << "the loading screen's bar is gone with its screen";
}

// The bar's frame is the loaded share in percent with the fraction dropped: 101 of 200 bytes is
// 50.5 percent, and the bar stands on 50, not 51. The root stays on frame 1 until both counts are
// equal, then the next tick moves on.
TEST(ActivitiesLoading, WaitsWhileBytesAreMissing) {
    ActivitiesWorld w;
    ASSERT_TRUE(w.game);
    w.root->context()->bytesTotal = 200;
    w.root->context()->bytesLoaded = 101;
    w.stage.advanceTicks(1);
    EXPECT_EQ(w.root->currentFrame(), 1);
    EXPECT_EQ(w.find("barMc").currentFrame(), 50);
    w.root->context()->bytesLoaded = 200;
    w.stage.advanceTicks(1);
    EXPECT_EQ(w.screen(), "startPage");
}

TEST(ActivitiesStart, EntryStopsAllClearsAndBringsTheButtonsIn) {
    ActivitiesWorld w;
    ASSERT_TRUE(w.game);
    // These fields are dirtied while the loading screen is still up, so the zeros and the false
    // checked below can only come from the entry of the start page.
    w.game->levelNum = 3;
    w.game->Num1_4 = 5;
    w.game->NBoo2 = true;
    w.stage.advanceTicks(1);
    ASSERT_EQ(w.screen(), "startPage");
    const auto& log = w.fakes.mixer.log();
    ASSERT_GE(log.size(), 2u);
    // The order matters here: stopAll has to come before bg1, since the other way round it would
    // silence the menu track that was just started.
    EXPECT_EQ(log[0].kind, engine::SoundEvent::Kind::stopAll);
    EXPECT_EQ(log[1].sound, "bg1");
    EXPECT_EQ(log[1].loops, 1000);
    EXPECT_DOUBLE_EQ(log[1].volume, 0.4);
    EXPECT_EQ(w.game->levelNum, 0);
    EXPECT_EQ(w.game->Num1_4, 0);
    EXPECT_FALSE(w.game->NBoo2);
    // Both buttons exist from the moment of entry but are hidden; a 50 ms delay separates the
    // entry from their appearance, and the 60 ms step below just crosses it.
    EXPECT_FALSE(w.find("playbut").visible());
    EXPECT_FALSE(w.find("moregames").visible());
    w.stage.advanceMs(60);
    EXPECT_TRUE(w.find("playbut").visible()) << "starFun1 after 50 ms";
    EXPECT_TRUE(w.playing("panel2"));
    // Long enough for the slide to end, so that x can be compared with the exact resting place
    // instead of a value on the way.
    w.stage.advanceMs(1100);
    EXPECT_DOUBLE_EQ(w.find("playbut").x(), 560);
    ASSERT_TRUE(w.click("playbut"));
    EXPECT_EQ(w.screen(), "selectPage");
    EXPECT_TRUE(w.playing("btns"));
    EXPECT_TRUE(w.playing("bg1")) << "the level choice page lets the menu track go on";
}

// ---- the carousel --------------------------------------------------------------------------

struct CarouselCase {
    // The value of levelNum when the page is entered, from 0 to 3: the number of levels done.
    // Cards up to it carry a tick, and the one after it is the next to open.
    int progress;
    // Where lev1, lev2 and lev3 stand directly on entry, before any time passes: 400 is the
    // middle, -300 is off to the left and 1200 waits on the right.
    double x1, x2, x3;
    // Whether the forward arrow bb1 and the back arrow bb2 are shown; the test expects an arrow to
    // be pressable exactly when it is visible.
    bool bb1, bb2;
    int opening;  // the card whose str plays, 0 for none
};

// Holds no state of its own; it ties the case type to the parameterised test, and each case builds
// its own world.
class ActivitiesCarousel : public ::testing::TestWithParam<CarouselCase> {};

// Checks the page twice for one progress value: directly on entry, when the next card is still
// grey and dead, and after the 600 ms delay, when it has opened. With progress 1, lev2 starts with
// the filter on and loses it at the second check, while lev3 keeps it.
TEST_P(ActivitiesCarousel, CardsArrowsTicksAndFiltersFollowTheProgress) {
    const CarouselCase& c = GetParam();
    ActivitiesWorld w;
    ASSERT_TRUE(w.game);
    w.toStartPage();
    // Set after toStartPage, because entering the start page resets levelNum to 0 and would wipe a
    // value written earlier.
    w.game->levelNum = c.progress;
    w.fakes.mixer.clearLog();
    w.root->gotoAndStop("selectPage");
    const double xs[3] = {c.x1, c.x2, c.x3};
    for (int k = 1; k <= 3; ++k) {
        ClipRef card = w.find("lev" + std::to_string(k));
        EXPECT_EQ(card.x(), xs[k - 1]) << "lev" << k;
        EXPECT_EQ(card.currentFrame(), k);
        EXPECT_FALSE(card.buttonMode()) << "no card is live before 600 ms";
        EXPECT_EQ(card.child("tick").visible(), k <= c.progress) << "lev" << k;
        // On entry the filter lies on every card that is not done, including the one about to
        // open. The delayed step below takes it off that card.
        EXPECT_EQ(card.lock()->filter().has_value(), k > c.progress) << "lev" << k;
    }
    EXPECT_EQ(w.find("bb1").visible(), c.bb1);
    EXPECT_EQ(w.find("bb1").pressable(), c.bb1);
    EXPECT_EQ(w.find("bb2").visible(), c.bb2);
    EXPECT_EQ(w.find("bb2").pressable(), c.bb2);
    // Entering the page starts no sound, not even music: the menu track from the start page simply
    // keeps running.
    EXPECT_TRUE(w.played().empty());
    w.stage.advanceMs(610);
    ASSERT_FALSE(w.played().empty());
    EXPECT_EQ(w.played()[0], "correct") << "also when no card opens";
    for (int k = 1; k <= 3; ++k) {
        ClipRef card = w.find("lev" + std::to_string(k));
        // One card beyond the progress is live as well. With progress 1 that is lev1 and lev2 but
        // not lev3; with progress 2 or 3 all three are live.
        const bool live = k <= std::min(c.progress + 1, 3);
        EXPECT_EQ(card.buttonMode(), live) << "lev" << k;
        EXPECT_EQ(card.lock()->filter().has_value(), !live) << "lev" << k;
        EXPECT_EQ(card.child("lock").visible(), !live) << "lev" << k;
        // A str clip past frame 1 has been set playing. That happens just for the card that opens
        // now; cards done earlier are live but their str stays at rest.
        EXPECT_EQ(card.child("str").currentFrame() > 1, k == c.opening) << "lev" << k;
    }
}

// The card in the middle is the next one to play: lev1, lev2 and lev3 for progress 0, 1 and 2.
// With progress 3 nothing is left to open, so the row starts at lev1 again as for 0, but no str
// plays.
INSTANTIATE_TEST_SUITE_P(Progress, ActivitiesCarousel,
                         ::testing::Values(CarouselCase{0, 400, 1200, 1200, true, false, 1},
                                           CarouselCase{1, -300, 400, 1200, true, true, 2},
                                           CarouselCase{2, -300, -300, 400, false, true, 3},
                                           CarouselCase{3, 400, 1200, 1200, true, false, 0}),
                         [](const auto& info) {
                             // Gives test names such as levelNum_2. gtest accepts just letters,
                             // digits and underscores here, and each name must be unique, which
                             // the distinct progress values ensure.
                             return "levelNum_" + std::to_string(info.param.progress);
                         });

// Compares the matrix with both the game's field and the one on a card. At progress 0 lev2 stays
// locked, so its filter is still there after the 700 ms that toSelectPage waits; lev1 would have
// lost it by then.
TEST(ActivitiesCarousel, TheGreyFilterIsTheGamesOwn) {
    ActivitiesWorld w;
    ASSERT_TRUE(w.game);
    w.toSelectPage(0);
    EXPECT_EQ(w.game->mColourMatrix, engine::greyFilter());
    EXPECT_EQ(*w.find("lev2").lock()->filter(), engine::greyFilter());
}

TEST(ActivitiesCarousel, NoCardOpensInTheFirst600msAndALockedCardStaysSilent) {
    ActivitiesWorld w;
    ASSERT_TRUE(w.game);
    w.toStartPage();
    w.root->gotoAndStop("selectPage");
    // Halfway into the 600 ms delay. The 400 ms further down bring the total to 700, so from there
    // on a dead card is dead because it is locked and not because the page is new.
    w.stage.advanceMs(300);
    w.fakes.mixer.clearLog();
    ASSERT_TRUE(w.driver.moveOver(w.find("lev1")));
    ASSERT_TRUE(w.click("lev1"));
    EXPECT_EQ(w.screen(), "selectPage") << "not live yet";
    // The click played nothing, but rolling over the card grew it with the hover sound.
    ClipRef lev1 = w.find("lev1");
    // A single btn shows two things: the roll-over sounded once, and the click on the dead card
    // added nothing.
    EXPECT_EQ(w.played(), (std::vector<std::string>{"btn"}));
    EXPECT_NEAR(lev1.scaleX(), 1.05, 1e-9);
    w.stage.advanceMs(400);
    // Slide to the locked third card... first the second, which is locked at levelNum 0.
    ASSERT_TRUE(w.click("bb1"));
    w.stage.advanceMs(800);
    ClipRef lev2 = w.find("lev2");
    ASSERT_EQ(lev2.x(), 400);
    w.fakes.mixer.clearLog();
    ASSERT_TRUE(w.driver.moveOver(lev2));
    ASSERT_TRUE(w.click("lev2"));
    EXPECT_EQ(w.screen(), "selectPage");
    EXPECT_EQ(w.played(), (std::vector<std::string>{"btn"})) << "only the hover sound";
    EXPECT_NEAR(lev2.scaleX(), 1.05, 1e-9) << "a locked card grows on roll-over too";
}

// The arrows act on the card whose x is exactly 400. While cards are sliding no card meets that,
// so a second press falls through without a queue or a double step.
TEST(ActivitiesCarousel, TwoQuickForwardPressesMoveTheCardsOnce) {
    ActivitiesWorld w;
    ASSERT_TRUE(w.game);
    w.toSelectPage(0);
    // The pointer is brought over the arrow before the log is cleared, which keeps the hover sound
    // out of the list compared after the press.
    ASSERT_TRUE(w.driver.moveOver(w.find("bb1")));
    w.fakes.mixer.clearLog();
    ASSERT_TRUE(w.click("bb1"));
    // One press logs skating twice, and two cards change place: lev1 leaves the middle and lev2
    // comes in, while lev3 stays at 1200.
    EXPECT_EQ(w.played(), (std::vector<std::string>{"skating", "skating"}));
    w.stage.advanceMs(100);
    w.fakes.mixer.clearLog();
    ASSERT_TRUE(w.click("bb1"));
    EXPECT_TRUE(w.played().empty()) << "no card is exactly in the middle: nothing slides";
    EXPECT_TRUE(w.find("bb2").visible());
    // Time for the first slide to finish. Had the second press counted, lev3 would be in the
    // middle now instead of lev2.
    w.stage.advanceMs(900);
    // A card that slides out to the left rests at -350, while one placed there on entry stands at
    // -300. Both are out of the middle, but the two numbers must not be mixed up in checks.
    EXPECT_EQ(w.find("lev1").x(), -350);
    EXPECT_EQ(w.find("lev2").x(), 400);
    EXPECT_EQ(w.find("lev3").x(), 1200);
    EXPECT_TRUE(w.find("bb1").visible());
    // On to the third card: the forward arrow goes; back twice brings lev1 to the middle.
    w.click("bb1");
    w.stage.advanceMs(800);
    EXPECT_EQ(w.find("lev3").x(), 400);
    EXPECT_FALSE(w.find("bb1").visible());
    EXPECT_FALSE(w.find("bb1").pressable());
    // Going back is the mirror of going forward: the middle card returns to 1200 and its left
    // neighbour comes to 400. The arrows are updated with it, so bb1 returns as soon as lev3
    // leaves the middle.
    w.click("bb2");
    w.stage.advanceMs(800);
    EXPECT_EQ(w.find("lev2").x(), 400);
    EXPECT_EQ(w.find("lev3").x(), 1200);
    EXPECT_TRUE(w.find("bb1").visible());
    w.click("bb2");
    w.stage.advanceMs(800);
    EXPECT_EQ(w.find("lev1").x(), 400);
    EXPECT_EQ(w.find("lev2").x(), 1200);
    EXPECT_FALSE(w.find("bb2").visible());
}

// Progress 2 opens the page with lev3 in the middle, so one step back brings up lev2, a level
// already done. It must still react to a click.
TEST(ActivitiesCarousel, ADoneCardStaysPlayableAndOpensItsLevelWithTheLevelTrack) {
    ActivitiesWorld w;
    ASSERT_TRUE(w.game);
    w.toSelectPage(2);
    w.click("bb2");
    w.stage.advanceMs(800);
    ASSERT_EQ(w.find("lev2").x(), 400);
    ASSERT_TRUE(w.driver.moveOver(w.find("lev2")));
    w.fakes.mixer.clearLog();
    ASSERT_TRUE(w.click("lev2"));
    EXPECT_EQ(w.screen(), "level2");
    EXPECT_EQ(w.played(), (std::vector<std::string>{"btns", "bg2"}));
    // The page's click handler sits on the stage root under this name, not on the cards, so it
    // would outlive the screen unless it is taken off on leaving.
    EXPECT_FALSE(w.stage.root()->hasListener(engine::PointerEvent::Click, "selectclick"));
}

// ---- toggles and hover ---------------------------------------------------------------------

TEST(ActivitiesToggles, MusicOffInALevelStaysOffThroughTheMenuButton) {
    ActivitiesWorld w;
    ASSERT_TRUE(w.game);
    // Progress 0 makes lev1 the live card in the middle, ready for the click that follows.
    w.toSelectPage(0);
    w.click("lev1");
    ASSERT_EQ(w.screen(), "level1");
    EXPECT_TRUE(w.playing("bg2"));
    // The toggle answers to the press on its inner clip, not on snd_mc itself. Frame 1 of snd_mc
    // means on and frame 2 means off.
    w.press("snd_mc.snd1_mc");
    EXPECT_EQ(w.find("snd_mc").currentFrame(), 2);
    EXPECT_FALSE(w.playing("bg2"));
    // The menu button normally starts bg1; with the music off that start has to be suppressed, not
    // merely the running track stopped.
    w.click("menuBtn");
    ASSERT_EQ(w.screen(), "selectPage");
    EXPECT_FALSE(w.playing("bg1")) << "no track plays";
    EXPECT_FALSE(w.playing("bg2"));
    w.press("snd_mc.snd1_mc");
    EXPECT_TRUE(w.playing("bg1")) << "music on here starts the menu track";
    EXPECT_EQ(w.find("snd_mc").currentFrame(), 1);
    // In a level, music switched on starts the level track.
    w.stage.advanceMs(700);
    // The page was entered anew through the menu button, so its 600 ms delay ran again; the wait
    // above is what makes lev1 clickable here.
    w.click("lev1");
    // Off first, since the music was switched on again on the level choice page. The log is
    // cleared in between so that it holds just what switching on starts.
    w.press("snd_mc.snd1_mc");
    w.fakes.mixer.clearLog();
    w.press("snd_mc.snd1_mc");
    EXPECT_EQ(w.played(), (std::vector<std::string>{"bg2"}));
    EXPECT_DOUBLE_EQ(w.fakes.mixer.log().back().volume, 0.4);
}

// Switching effects off blocks new sounds but does not stop one that is already looping. The
// shower ends by another path: the carrier's return to frame 1 when the level is left.
TEST(ActivitiesToggles, EffectsOffLeavesTheShowerLoopRunningAndSilencesLaterEffects) {
    ActivitiesWorld w;
    ASSERT_TRUE(w.game);
    w.toSelectPage(0);
    w.click("lev1");
    // The carrier has to be away from frame 1 for the end of this test. The shower stops on a real
    // change to frame 1, and a carrier already there would leave the loop running after the menu
    // button.
    w.find("dragMc").gotoAndStop(30);  // a cleaning tool in hand
    w.game->showersound();
    ASSERT_TRUE(w.playing("shower"));
    EXPECT_EQ(w.fakes.mixer.log().back().loops, 1000);
    w.press("snd_mc1.snd1_mc1");
    EXPECT_EQ(w.find("snd_mc1").currentFrame(), 2);
    EXPECT_TRUE(w.playing("shower")) << "the loop goes on";
    w.fakes.mixer.clearLog();
    w.game->pointsound();
    w.game->showersound();
    w.click("menuBtn");
    // The two effect calls and the click sound of the menu button are all swallowed, so bg1 is the
    // whole list. Music has its own switch and is not touched by this one.
    EXPECT_TRUE(w.played().size() == 1 && w.played()[0] == "bg1") << "only the music";
    EXPECT_FALSE(w.playing("shower")) << "the carrier going to frame 1 stops the shower";
    w.press("snd_mc1.snd1_mc1");
    EXPECT_EQ(w.find("snd_mc1").currentFrame(), 1);
}

TEST(ActivitiesHover, TheMusicToggleGrowsByATenthEveryOtherControlByATwentieth) {
    ActivitiesWorld w;
    ASSERT_TRUE(w.game);
    w.toStartPage();
    struct Case {
        const char* name;
        double grow;
    };
    for (const Case& c : {Case{"snd_mc", 0.10}, Case{"snd_mc1", 0.05}, Case{"playbut", 0.05},
                          Case{"moregames", 0.05}}) {
        ClipRef control = w.find(c.name);
        // The growth is added to the scale the control has at rest, not multiplied: a toggle at
        // scale s goes to s + 0.10. The same s must come back when the pointer leaves.
        const double s = control.scaleX();
        w.fakes.mixer.clearLog();
        ASSERT_TRUE(w.driver.moveOver(control)) << c.name;
        EXPECT_NEAR(control.scaleX(), s + c.grow, 1e-9) << c.name;
        EXPECT_NEAR(control.scaleY(), s + c.grow, 1e-9) << c.name;
        EXPECT_EQ(w.played(), (std::vector<std::string>{"btn"})) << c.name;
        // A spot away from the four controls, so the move rolls the pointer off. It resets both
        // the scale and overMc before the next control is tried.
        w.driver.move(w.at(400, 200));
        EXPECT_NEAR(control.scaleX(), s, 1e-9) << c.name;
        EXPECT_FALSE(w.game->overMc);
    }
}

// ---- levels: pointer guard, menu button, result panel ---------------------------------------

TEST(ActivitiesLevels, PointerGuardByScreenAndCarrierFrame) {
    struct Case {
        const char* level;
        // The frame of dragMc, which tells what is in hand. Value 0 is a marker of this table and
        // is turned into the label line1 below.
        int carrierFrame;  // 0: the swipe cursor
        bool overToggle;
        // Expected visibility of the carrier and of the system pointer once the pointer has moved.
        bool carrierShown, pointerShown;
    };
    // Over a toggle the system pointer is shown in each case and the carrier hides, except on
    // frame 1 in level1. Away from it the carrier is shown, and the system pointer hides when a
    // tool frame such as 22, 40 or 56 is up. Frame 1 and line1 keep the system pointer.
    const Case cases[] = {
        {"level1", 1, true, true, true},    {"level1", 1, false, true, true},
        {"level1", 0, true, false, true},   {"level1", 0, false, true, true},
        {"level1", 22, true, false, true},  {"level1", 22, false, true, false},
        {"level2", 1, true, false, true},   {"level2", 1, false, true, true},
        {"level2", 56, false, true, false}, {"level3", 40, true, false, true},
        {"level3", 40, false, true, false},
    };
    for (const Case& c : cases) {
        ActivitiesWorld w;
        ASSERT_TRUE(w.game);
        w.toStartPage();
        w.root->gotoAndStop(c.level);
        ClipRef carrier = w.find("dragMc");
        // The pointer is parked first and both visibilities are forced on afterwards. What is read
        // at the end is then the work of the next move and not left over from entering the level.
        w.driver.move(w.at(300, 300));
        carrier.setVisible(true);
        w.stage.setSystemPointerVisible(true);
        if (c.carrierFrame == 0) {
            carrier.gotoAndStop("line1");
        } else {
            carrier.gotoAndStop(c.carrierFrame);
        }
        if (c.overToggle) {
            w.driver.moveOver(w.find("snd_mc1"));
        } else {
            // Ten units from the parking spot, so this is a real move for the guard to react to,
            // still clear of the toggle.
            w.driver.move(w.at(300, 310));
        }
        const std::string what = std::string(c.level) + " frame " + std::to_string(c.carrierFrame) +
                                 (c.overToggle ? " over" : " away");
        EXPECT_EQ(carrier.visible(), c.carrierShown) << what;
        EXPECT_EQ(w.stage.cursor().systemVisible, c.pointerShown) << what;
    }
}

TEST(ActivitiesLevels, TheMenuButtonRemovesTheLevelsHandlersAndEmptiesTheCarrier) {
    struct Case {
        // The pairs of event and name that must be gone afterwards. The names are irregular, such
        // as moveFun2 beside downFun03 in level2, and level3 has no move handler here, so they
        // have to match the game's strings exactly.
        const char* level;
        std::vector<std::pair<engine::PointerEvent, const char*>> handlers;
    };
    using engine::PointerEvent;
    const Case cases[] = {
        {"level1",
         {{PointerEvent::Press, "downFun01"},
          {PointerEvent::Release, "upFun01"},
          {PointerEvent::Move, "moveFun01"}}},
        {"level2",
         {{PointerEvent::Press, "downFun03"},
          {PointerEvent::Release, "upFun03"},
          {PointerEvent::Move, "moveFun2"}}},
        {"level3", {{PointerEvent::Press, "downFun02"}, {PointerEvent::Release, "upFun02"}}},
    };
    for (const Case& c : cases) {
        ActivitiesWorld w;
        ASSERT_TRUE(w.game);
        w.toStartPage();
        w.root->gotoAndStop(c.level);
        for (const auto& [event, name] : c.handlers) {
            // The handlers do nothing, because just the event and the name count for their
            // removal. Putting them on by hand means the test need not play the level up to the
            // point where they are in use.
            w.stage.root()->on(
                event, name, [](const engine::PointerInfo&) {}, w.root);
        }
        w.find("dragMc").gotoAndStop(30);
        w.stage.setSystemPointerVisible(false);
        ASSERT_TRUE(w.driver.moveOver(w.find("menuBtn"))) << c.level;
        w.fakes.mixer.clearLog();
        ASSERT_TRUE(w.click("menuBtn")) << c.level;
        EXPECT_EQ(w.screen(), "selectPage") << c.level;
        EXPECT_TRUE(w.stage.cursor().systemVisible) << c.level;
        EXPECT_EQ(w.played(), (std::vector<std::string>{"btns", "bg1"})) << c.level;
        for (const auto& [event, name] : c.handlers) {
            EXPECT_FALSE(w.stage.root()->hasListener(event, name)) << c.level << " " << name;
        }
        // The guard's own move handler is not part of the level's set and has to survive, since
        // the level choice page is still using the stage.
        EXPECT_TRUE(w.stage.root()->hasListener(PointerEvent::Move, "mmove_Fun"));
    }
}

TEST(ActivitiesLevels, ResultStarsFollowTheDrawAndBringTheNextButtonLast) {
    struct Case {
        double draw;
        int stars;
    };
    // The draw is cut into thirds, and the table agrees with 1 + floor(3 * draw): 0.34 gives 1.02
    // and so 2 stars, 0.6666 gives 1.9998 and still 2, and 0.9999 gives 2.9997 and so 3.
    for (const Case& c : {Case{0.0, 1}, Case{0.34, 2}, Case{0.6666, 2}, Case{0.9999, 3}}) {
        ActivitiesWorld w;
        ASSERT_TRUE(w.game);
        w.toStartPage();
        w.root->gotoAndStop("level3");
        ClipRef panel = w.find("finalMc");
        EXPECT_EQ(panel.y(), -550);
        // Scripted before the panel is called, so the number of stars is fixed for this run.
        w.stage.random().script({c.draw});
        w.fakes.mixer.clearLog();
        w.game->showResultPanel(3);
        // The progress is written at the call itself, before the panel has moved. Leaving early
        // therefore does not lose the finished level.
        EXPECT_EQ(w.game->levelNum, 3);
        EXPECT_EQ(w.find("blkMc").currentFrame(), 2);
        w.stage.advanceMs(800);
        EXPECT_EQ(panel.y(), 0);
        EXPECT_EQ(w.find("twenMc").currentFrame(), 1) << "the stars wait 900 ms";
        // Brings the total to 1000 ms, past the 900 ms delay: the star animation has left frame 1,
        // but the next button is still hidden.
        w.stage.advanceMs(200);
        EXPECT_NE(w.find("twenMc").currentFrame(), 1);
        EXPECT_FALSE(panel.child("nextBut1").visible());
        w.stage.advanceMs(5000);
        int shown = 0;
        // visible() counts as 0 or 1, so the sum is the number of stars shown. The sound count
        // below uses the same trick, with one correct for each star.
        for (const char* s : {"star1", "star2", "star3"}) shown += panel.child(s).visible();
        EXPECT_EQ(shown, c.stars) << c.draw;
        EXPECT_TRUE(panel.child("nextBut1").visible());
        EXPECT_EQ(w.find("twenMc").currentFrame(), 14) << "stops at the end of a1";
        int corrects = 0;
        for (const auto& s : w.played()) corrects += s == "correct";
        EXPECT_EQ(corrects, c.stars);
        EXPECT_EQ(w.played().front(), "skating");
        EXPECT_EQ(w.played().back(), "skating") << "the next button comes in last";
    }
}

TEST(ActivitiesLevels, TheStarsStayAwayWhenTheLevelWasLeft) {
    ActivitiesWorld w;
    ASSERT_TRUE(w.game);
    w.toStartPage();
    w.root->gotoAndStop("level1");
    w.game->showResultPanel(1);
    // The level is left while the 900 ms delay is still pending. The following 1000 ms cover both
    // that moment and the 600 ms delay of the level choice page, so a late star would show up as a
    // second correct.
    w.click("menuBtn");
    w.stage.advanceMs(1000);
    EXPECT_EQ(w.screen(), "selectPage");
    EXPECT_EQ(w.game->levelNum, 1) << "the progress was written when the panel came";
    int corrects = 0;
    for (const auto& s : w.played()) corrects += s == "correct";
    EXPECT_EQ(corrects, 1) << "only the level choice page's, no star";
}

// ---- more-games links ------------------------------------------------------------------------

TEST(ActivitiesLinks, TheConfiguredAddressAloneWithAnEmptyWindowName) {
    ActivitiesWorld w;
    ASSERT_TRUE(w.game);
    w.toStartPage();
    // The address is a field filled from the build, so the tests can replace it on the running
    // game without touching the clips.
    EXPECT_EQ(w.game->moreGamesAddress, moreGamesAddressFromBuild());
    w.game->moreGamesAddress = "";
    ASSERT_TRUE(w.driver.moveOver(w.find("moregames")));
    w.fakes.mixer.clearLog();
    ASSERT_TRUE(w.click("moregames"));
    EXPECT_TRUE(w.fakes.urlOpener.opened().empty()) << "an empty address opens nothing";
    EXPECT_TRUE(w.fakes.urlOpener.refusedRequests().empty());
    EXPECT_EQ(w.played(), (std::vector<std::string>{"btns"}));
    w.game->moreGamesAddress = "https://games.example/more?from=a#top";
    w.click("moregames");
    ASSERT_EQ(w.fakes.urlOpener.opened().size(), 1u);
    // The address reaches the opener as it was set: the query and the part after the hash are
    // kept, and nothing is appended.
    EXPECT_EQ(w.fakes.urlOpener.opened()[0].address, "https://games.example/more?from=a#top");
    EXPECT_EQ(w.fakes.urlOpener.opened()[0].windowName, "");
    // The link sign opens it too, without a click sound.
    w.fakes.mixer.clearLog();
    ASSERT_TRUE(w.click("moreLink"));
    EXPECT_EQ(w.fakes.urlOpener.opened().size(), 2u);
    EXPECT_TRUE(w.played().empty());
    // What is not a web address is refused by the opener.
    w.game->moreGamesAddress = "file:///etc/passwd";
    w.click("moregames");
    // The count stays at 2 from the earlier clicks. The opener keeps refused requests in a list of
    // their own, which is why both numbers are checked.
    EXPECT_EQ(w.fakes.urlOpener.opened().size(), 2u);
    EXPECT_EQ(w.fakes.urlOpener.refusedRequests().size(), 1u);
}

TEST(ActivitiesLinks, EveryScreensMoreGamesButtonOpensTheAddress) {
    ActivitiesWorld w;
    ASSERT_TRUE(w.game);
    w.toStartPage();
    w.game->moreGamesAddress = "http://more.example/";
    // The button's name depends on the screen, moregames1 or moregames2, so a screen added to the
    // game needs its own pair here.
    const std::pair<const char*, const char*> screens[] = {{"selectPage", "moregames1"},
                                                           {"level1", "moregames1"},
                                                           {"level2", "moregames2"},
                                                           {"level3", "moregames2"},
                                                           {"finalPage", "moregames1"}};
    size_t n = 0;
    for (const auto& [screen, button] : screens) {
        w.root->gotoAndStop(screen);
        // Lets the timed parts of a screen's entry run before the click, such as the 600 ms delay
        // of the level choice page.
        w.stage.advanceMs(1000);
        ASSERT_TRUE(w.click(button)) << screen;
        // The counter is raised inside the check, which gtest evaluates once. Each screen must add
        // exactly one opened address to those before it.
        EXPECT_EQ(w.fakes.urlOpener.opened().size(), ++n) << screen;
    }
}

// ---- the package's own clips ----------------------------------------------------------------

TEST(ActivitiesClips, TheStarBurstPlaysTheLevelUpSoundOnFrame3AndStopsOn45) {
    ActivitiesWorld w;
    ASSERT_TRUE(w.game);
    w.stage.advanceTicks(1);
    ClipRef burst = w.find("starMc");
    EXPECT_EQ(burst.currentFrame(), 1);
    w.stage.advanceMs(50);  // starFun1
    // Cleared after the buttons have come in, so that panel2 from the same moment is not in the
    // list when frame 3 is reached.
    w.fakes.mixer.clearLog();
    ASSERT_EQ(burst.currentFrame(), 2);
    w.stage.advanceTicks(1);
    EXPECT_EQ(burst.currentFrame(), 3);
    EXPECT_EQ(w.played(), (std::vector<std::string>{"levelup"}));
    // More than the 42 ticks from frame 3 to 45, so the check proves that the clip stops there by
    // itself rather than being caught in passing.
    w.stage.advanceTicks(60);
    EXPECT_EQ(burst.currentFrame(), 45);
    EXPECT_FALSE(burst.isPlaying());
    // Its label "str2" holds the sparkle, which plays by itself.
    burst.gotoAndStop("str2");
    // Fetched after the jump, because sst is placed at frame 46. It runs on although its parent
    // was stopped: gotoAndStop holds the burst and not the clips inside it.
    ClipRef sparkle = burst.child("sst");
    ASSERT_TRUE(sparkle);
    w.stage.advanceTicks(3);
    EXPECT_GT(sparkle.currentFrame(), 1);
}

TEST(ActivitiesClips, SelfButtonsAndTheLinkSignWireThemselvesOnTheirFirstFrame) {
    ActivitiesWorld w;
    ASSERT_TRUE(w.game);
    w.toStartPage();
    for (const char* symbol : {"NextButton", "ReplayButton", "MoClip49copy_141"}) {
        // A loose copy is made from the library and hung into the stage, so the wiring can be
        // tested without a screen that uses it. It is removed at the end of each round because the
        // copies share one name.
        engine::ClipPtr clip = w.stage.instantiate(w.root->context(), symbol, "probe");
        ASSERT_TRUE(clip) << symbol;
        w.area->addChild(clip);
        EXPECT_TRUE(clip->buttonMode()) << symbol;
        // The children are closed to the pointer so that the clip answers as a whole instead of
        // one of its parts taking the press.
        EXPECT_FALSE(clip->childrenPressable()) << symbol;
        clip->removeFromParent();
    }
}

TEST(ActivitiesClips, TheCarrierStopsTheShowerOnlyWhenItComesBackToFrame1) {
    ActivitiesWorld w;
    ASSERT_TRUE(w.game);
    w.toStartPage();
    w.root->gotoAndStop("level1");
    ClipRef carrier = w.find("dragMc");
    w.game->showersound();
    // Frame code runs when a frame is entered. Going to the frame the clip is already on enters
    // nothing, so the sound goes on; the trip over 31 below is what makes the return count.
    carrier.gotoAndStop(1);
    EXPECT_TRUE(w.playing("shower")) << "already on frame 1: nothing runs";
    carrier.gotoAndStop(31);
    EXPECT_TRUE(w.playing("shower"));
    carrier.gotoAndStop(1);
    EXPECT_FALSE(w.playing("shower"));
    carrier.gotoAndStop("line1");
    EXPECT_EQ(carrier.currentFrame(), 34);
}

// ---- the package ---------------------------------------------------------------------------

TEST(ActivitiesPackage, HoldsWhatTheCodeNames) {
    // Lists the symbols, frames, labels and child names that the code addresses by string. A
    // renamed clip in the package would otherwise first show up as a failed lookup during play.
    ActivitiesWorld w;
    ASSERT_TRUE(w.game);
    const auto& context = *w.root->context();
    engine::PackageExpectations expect(*context.library);
    auto& rootSymbol = expect.symbol(w.root->symbolId());
    // Frame 1 is the loading screen and gets no label here; the labels from 2 to 7 are the names
    // passed to gotoAndStop. A child entry with a third argument also fixes the symbol, the others
    // just the instance name.
    rootSymbol.frames(7)
        .className("ActivitiesGame")
        .label("startPage", 2)
        .label("selectPage", 3)
        .label("level1", 4)
        .label("level2", 5)
        .label("level3", 6)
        .label("finalPage", 7)
        .child(1, "barMc", "PreloadBar")
        .child(2, "playbut")
        .child(2, "moregames")
        .child(3, "lev1", "LevelCard")
        .child(3, "lev2", "LevelCard")
        .child(3, "lev3", "LevelCard")
        .child(3, "bb1")
        .child(3, "bb2")
        .child(3, "moregames1")
        .child(4, "moregames1")
        .child(5, "moregames2")
        .child(6, "moregames2")
        .child(5, "cardMc", "Design")
        .child(6, "bgMc", "fBG_533")
        .child(7, "bgMc", "fBG_533")
        .child(7, "moregames1")
        .child(7, "menuBtn1")
        .child(7, "replayBut")
        .child(7, "printBut")
        .child(7, "saveBut");
    // The parts shared by the screens start at frame 2, as the loading screen has neither toggles
    // nor the star burst.
    for (int frame = 2; frame <= 7; ++frame) {
        rootSymbol.child(frame, "maskanim")
            .child(frame, "snd_mc", "MusicToggle")
            .child(frame, "snd_mc1", "EffectsToggle")
            .child(frame, "starMc", "noodles_399copy2_253");
    }
    for (int frame = 4; frame <= 6; ++frame) {
        rootSymbol.child(frame, "dragMc", "dragggmcc_147").child(frame, "menuBtn");
    }
    rootSymbol.child(4, "Lev1Bg", "Level1Room")
        .child(4, "dustbinMc", "Level1Bin")
        .child(4, "toolsMc", "Level1Tray")
        .child(4, "loaderMc", "Level1Loader");
    // The result panel and what goes with it are expected in level1 and level3; level2 at frame 5
    // is not held to them.
    for (int frame : {4, 6}) {
        rootSymbol.child(frame, "arrowMc")
            .child(frame, "blkMc", "DimLayer")
            .child(frame, "finalMc", "ResultPanel")
            .child(frame, "twenMc", "mm12_409");
    }
    // The inner clip must be there on both frames under the same name, or music switched off could
    // not be switched on again.
    expect.symbol("MusicToggle").frames(2).child(1, "snd1_mc").child(2, "snd1_mc");
    expect.symbol("EffectsToggle").frames(2).child(1, "snd1_mc1").child(2, "snd1_mc1");
    // One frame per percent, which the loading code relies on when it sets the bar by the loaded
    // share.
    expect.symbol("PreloadBar").frames(100);
    expect.symbol("LevelCard").frames(3);
    // Card k stands on frame k, so tick, str and lock must exist on each of the three frames for
    // the page to reach them.
    for (int k = 1; k <= 3; ++k) {
        expect.symbol("LevelCard").child(k, "tick").child(k, "str").child(k, "lock");
    }
    expect.symbol("DimLayer").frames(2);
    expect.symbol("ResultPanel")
        .child(1, "nextBut1")
        .child(1, "star1")
        .child(1, "star2")
        .child(1, "star3");
    expect.symbol("mm12_409").className("mm12_409").frames(79).labels({"a1", "a2", "a3", "a4"});
    expect.symbol("noodles_399copy2_253")
        .className("noodles_399copy2_253")
        .label("str2", 46)
        .child(46, "sst");
    auto& carrier = expect.symbol("dragggmcc_147")
                        .className("dragggmcc_147")
                        .frames(60)
                        .label("line1", 34)
                        .child(56, "pencil")
                        .child(57, "scissor");
    // hitMc is demanded on each of the 60 frames, so the carrier can be asked for it whatever it
    // holds.
    for (int f = 1; f <= 60; ++f) carrier.child(f, "hitMc");
    expect.symbol("PencilTool").frames(4);
    expect.symbol("ScissorTool").frames(4);
    expect.symbol("fBG_533").className("fBG_533").frames(2).child(2, "cardMc", "Design");
    expect.symbol("Design")
        .child(1, "mc1", "DesignBase")
        .child(1, "mc2", "DesignDd")
        .child(1, "mc3", "DesignEe");
    for (const char* layer : {"DesignBase", "DesignBb", "DesignCc", "DesignDd", "DesignEe"}) {
        expect.symbol(layer).frames(7).label("end", 7);
    }
    // Frame 7 is the end label and is left out: the inner clips are required just on frames 1 to
    // 6.
    for (int f = 1; f <= 6; ++f) {
        expect.symbol("DesignBase").child(f, "m1", "DesignMarks");
        expect.symbol("DesignDd").child(f, "mc", "DdItem");
        expect.symbol("DesignEe").child(f, "mc", "EeItem");
    }
    expect.symbol("DesignMarks").child(1, "n1", "DesignBb").child(1, "n2", "DesignCc");
    expect.symbol("DdItem").frames(6);
    expect.symbol("EeItem").frames(6);
    expect.classNamed("ana_2_401").classNamed("MoClip49copy_141");
    expect.registeredMethods(context.methods.methodNames());
    expect.registeredChannels(context.methods.channelNames());
    // Compared with an empty list instead of checking for emptiness, so a failure prints the
    // mismatches together and not just the first one.
    EXPECT_EQ(expect.mismatches(), std::vector<std::string>{});
    for (const char* sound :
         {"bg1", "bg2", "btns", "btn", "skating", "panel", "panel2", "point", "correct", "levelup",
          "finalsnd", "soap", "eat", "bubble", "scissor", "pour", "shower"}) {
        EXPECT_TRUE(context.sounds->contains(sound)) << sound;
    }
    // These names are looked up as strings at run time, so a misspelt registration would compile
    // without complaint.
    for (const char* method :
         {"clicksound", "rollsound", "skatingsound", "panelsound", "panel2sound", "pointsound",
          "correctsound", "levelupsound", "finalsound", "soapsound", "eatsound", "bubblesound",
          "scissorsound", "poursound", "showersound", "bg1soundChannel", "bg2soundChannel"}) {
        EXPECT_TRUE(context.methods.has(method)) << method;
    }
    for (const char* channel :
         {"bgChannel", "btnsoundChannel", "timesoundChannel", "heartsoundChannel"}) {
        EXPECT_TRUE(context.methods.channelNames().count(channel)) << channel;
    }
}

TEST(ActivitiesSounds, EachEffectMethodPlaysItsLibrarySoundOnItsChannel) {
    ActivitiesWorld w;
    ASSERT_TRUE(w.game);
    w.toStartPage();
    // showersound is not in the table, because it loops 1000 times while these are checked to play
    // once.
    const std::pair<const char*, const char*> table[] = {
        {"clicksound", "btns"},      {"rollsound", "btn"},        {"skatingsound", "skating"},
        {"panelsound", "panel"},     {"panel2sound", "panel2"},   {"pointsound", "point"},
        {"correctsound", "correct"}, {"levelupsound", "levelup"}, {"finalsound", "finalsnd"},
        {"soapsound", "soap"},       {"eatsound", "eat"},         {"bubblesound", "bubble"},
        {"scissorsound", "scissor"}, {"poursound", "pour"}};
    for (const auto& [method, sound] : table) {
        w.fakes.mixer.clearLog();
        ASSERT_TRUE(w.root->context()->call(method));
        EXPECT_EQ(w.played(), (std::vector<std::string>{sound})) << method;
        EXPECT_EQ(w.fakes.mixer.log().back().loops, 1) << method;
    }
    // A new one-shot does not stop the one still playing; the pour sound has its own channel.
    w.stage.advanceMs(3000);
    w.game->pointsound();
    w.game->correctsound();
    EXPECT_TRUE(w.playing("point"));
    EXPECT_TRUE(w.playing("correct"));
    w.game->poursound();
    // Stopping this one channel ends pour and leaves correct playing, which shows that the two do
    // not share a channel.
    w.root->context()->methods.stopChannel("timesoundChannel");
    EXPECT_FALSE(w.playing("pour"));
    EXPECT_TRUE(w.playing("correct"));
}

}  // namespace
}  // namespace activities::test
