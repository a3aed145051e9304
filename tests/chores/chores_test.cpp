// The chores game's root on its real package: the loading screen, the start intro, the level
// choice page, the toggles and the sounds, the menu buttons, the end page and the more-games
// button.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

#include "tests/chores/bedroom_play.h"
#include "tests/chores/chores_world.h"
#include "tests/chores/laundry_play.h"

namespace chores::test {
namespace {

using engine::ClipRef;
using engine::PointerEvent;

// The bar clip's frame is the loaded share in percent with the remainder dropped: 259 of 1000
// bytes is 25.9 percent, which gives frame 25 and not 26.
TEST(ChoresLoading, BarFollowsTheBytesAndMovesOnWhenAllAreLoaded) {
    ChoresWorld w;
    ASSERT_TRUE(w.game);
    EXPECT_EQ(w.game->gameName, "mirrowyn");
    EXPECT_EQ(w.root->currentFrame(), 1);
    w.root->context()->bytesLoaded = 259;
    w.root->context()->bytesTotal = 1000;
    w.stage.advanceTicks(3);
    EXPECT_EQ(w.root->currentFrame(), 1) << "still loading";
    EXPECT_EQ(w.find("barra_mc").currentFrame(), 25) << "the fraction is cut";
    w.root->context()->bytesLoaded = 1000;
    // A single tick after the loaded count reaches the total is enough to leave the loading
    // screen.
    w.stage.advanceTicks(1);
    EXPECT_EQ(w.screen(), "startpage");
}

// The ticks are counted from the moment the start page appears. The intro clip is then on frame 2,
// so 37 ticks bring it to frame 39 and one more to frame 40, where the figure is in place and the
// button shows.
TEST(ChoresStart, IntroBringsInTheFigureTitleTogglesAndPlay) {
    ChoresWorld w;
    ASSERT_TRUE(w.game);
    w.stage.advanceTicks(1);
    ASSERT_EQ(w.screen(), "startpage");
    EXPECT_EQ(w.find("charMc1").x(), 1000);
    for (const char* name : {"titlemc", "playbut", "snd_mc", "snd_mc1"}) {
        EXPECT_FALSE(w.find(name).visible()) << name;
    }
    // The result of this click is left unchecked because the point is the screen afterwards: it
    // must still be the start page.
    w.click("playbut");
    EXPECT_EQ(w.screen(), "startpage") << "hidden, it takes no clicks";
    w.stage.advanceTicks(37);
    EXPECT_FALSE(w.find("playbut").visible()) << "one tick before frame 40";
    EXPECT_EQ(w.find("starmc1a").currentFrame(), 1);
    w.stage.advanceTicks(1);
    EXPECT_EQ(w.find("tweenmc1").currentFrame(), 40);
    EXPECT_TRUE(w.find("playbut").visible());
    EXPECT_EQ(w.find("starmc1a").currentFrame(), 2);
    EXPECT_EQ(w.find("charMc1").x(), 550);
    EXPECT_EQ(w.timesPlayed("appear"), 2);
    // Ten further ticks show that the intro neither runs past frame 40 nor loops back, which would
    // bring in the figure and hide the controls again.
    w.stage.advanceTicks(10);
    EXPECT_EQ(w.find("tweenmc1").currentFrame(), 40) << "the intro stops there";
    w.stage.advanceMs(1000);
    EXPECT_TRUE(w.click("playbut"));
    EXPECT_EQ(w.screen(), "selectpage");
}

// One row for the choice page: the progress stored in the game and the frame expected on each of
// the three cards. Frame 1 is a locked card, frame 2 an open one and frame 3 one already done, so
// progress 2 gives 3, 2, 1: bedroom done, kitchen open, laundry locked.
struct CardCase {
    int progress;
    int frames[3];
};

class ChoresCards : public ::testing::TestWithParam<CardCase> {};

TEST_P(ChoresCards, TakeTheirFramesAndPressesFromTheProgress) {
    const CardCase& c = GetParam();
    ChoresWorld w;
    ASSERT_TRUE(w.game);
    w.toStartPage();
    // The progress has to be set before the page is shown, because the cards take their frames
    // from it on entry.
    w.game->levelcount1 = c.progress;
    w.show("selectpage");
    // Entering the page raises a progress of 0 to 1 and leaves other values alone, which is why
    // the rows for 0 and 1 expect the same cards.
    EXPECT_EQ(w.game->levelcount1, c.progress == 0 ? 1 : c.progress);
    const char* names[] = {"level1Mc", "level2Mc", "level3Mc"};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(w.find(names[k]).currentFrame(), c.frames[k]) << names[k];
        // Open and done cards both take presses, so a finished level can be played again. Only
        // frame 1 refuses them.
        EXPECT_EQ(w.find(names[k]).pressable(), c.frames[k] != 1) << names[k];
    }
}

INSTANTIATE_TEST_SUITE_P(Progress, ChoresCards,
                         ::testing::Values(CardCase{0, {2, 1, 1}}, CardCase{1, {2, 1, 1}},
                                           CardCase{2, {3, 2, 1}}, CardCase{3, {3, 3, 2}},
                                           CardCase{4, {3, 3, 3}}),
                         [](const auto& info) {
                             // The progress becomes part of the test name, as in levelcount1_3.
                             // GoogleTest needs these names to be unique and made of letters,
                             // digits and underscores.
                             return "levelcount1_" + std::to_string(info.param.progress);
                         });

TEST(ChoresSelect, AfterTheStartPageOnlyTheBedroomIsOpenAndLockedCardsDoNothing) {
    ChoresWorld w;
    ASSERT_TRUE(w.game);
    w.toSelectPage();
    ASSERT_EQ(w.screen(), "selectpage");
    EXPECT_EQ(w.game->levelcount1, 1);
    EXPECT_EQ(w.find("level1Mc").currentFrame(), 2);
    // Clearing the log drops the sounds made on the way here, so the count below covers the two
    // locked cards alone.
    w.fakes.mixer.clearLog();
    w.click("level2Mc");
    w.click("level3Mc");
    EXPECT_EQ(w.screen(), "selectpage");
    EXPECT_EQ(w.timesPlayed("btn"), 0) << "a locked card plays nothing";
    EXPECT_TRUE(w.click("level1Mc"));
    EXPECT_EQ(w.screen(), "page1");
    // The choice page takes its click listener off the root when it is left.
    EXPECT_FALSE(w.root->hasListener(PointerEvent::Click, "gameselect0b"));
}

// Finishing a level sets the progress to a fixed value instead of keeping the highest one reached.
// Starting from 3, the end of the bedroom writes 2, so the laundry card goes from open back to
// locked.
TEST(ChoresSelect, ReplayingTheBedroomAfterTheKitchenSetsTheProgressBack) {
    ChoresWorld w;
    ASSERT_TRUE(w.game);
    w.toSelectPageWith(3);
    EXPECT_EQ(w.find("level3Mc").currentFrame(), 2);
    ASSERT_TRUE(w.click("level1Mc")) << "a done level plays again";
    ASSERT_EQ(w.screen(), "page1");
    BedroomPlay{w}.playFromEntry();
    ASSERT_TRUE(w.press("finalMc.nextBut"));
    ASSERT_EQ(w.screen(), "selectpage");
    EXPECT_EQ(w.game->levelcount1, 2);
    EXPECT_EQ(w.find("level2Mc").currentFrame(), 2) << "the kitchen is open again";
    EXPECT_EQ(w.find("level3Mc").currentFrame(), 1);
    EXPECT_FALSE(w.find("level3Mc").pressable());
}

TEST(ChoresMenu, LeavingTheBedroomWhileTheVacuumRunsStopsItAndKeepsTheCards) {
    ChoresWorld w;
    ASSERT_TRUE(w.game);
    w.toSelectPageWith(2);
    w.click("level1Mc");
    // The wait gives the level time to add its press and move handlers, which the next two checks
    // rely on.
    w.stage.advanceMs(600);
    ASSERT_TRUE(w.screenHas(PointerEvent::Press, "clickFunc3"));
    ASSERT_TRUE(w.screenHas(PointerEvent::Move, "moveFun31"));
    // Frame 72 of the dragged thing is the vacuum. The sounds are then started by direct calls, so
    // that leaving the page has all four of them to stop without playing the level.
    w.game->pickThing(72);
    w.game->mach01sound();
    w.game->mach02sound();
    w.game->showersound();
    w.game->timesound();
    ASSERT_TRUE(w.playing("mach01"));
    w.driver.moveOver(w.find("menuBut01"));  // the guard shows the pointer over the menu button
    ASSERT_TRUE(w.press("menuBut01"));
    EXPECT_EQ(w.screen(), "selectpage");
    for (const char* s : {"mach01", "mach02", "shower", "timesnd"}) EXPECT_FALSE(w.playing(s)) << s;
    EXPECT_FALSE(w.screenHas(PointerEvent::Press, "clickFunc3"));
    EXPECT_FALSE(w.screenHas(PointerEvent::Move, "moveFun31"));
    // Leaving through the menu does not count as finishing: the progress stays 2 and the cards
    // still read 3, 2, 1.
    EXPECT_EQ(w.game->levelcount1, 2);
    EXPECT_EQ(w.find("level1Mc").currentFrame(), 3);
    EXPECT_EQ(w.find("level2Mc").currentFrame(), 2);
    EXPECT_EQ(w.find("level3Mc").currentFrame(), 1);
}

// One level page with its menu button. needsButtonMode tells whether the button ignores a press
// while its button mode is off, and handlers names the listeners that must be gone from the screen
// after leaving.
struct MenuCase {
    const char* page;
    const char* button;
    bool needsButtonMode;
    std::vector<const char*> handlers;
};

class ChoresMenuButtons : public ::testing::TestWithParam<MenuCase> {};

TEST_P(ChoresMenuButtons, LeaveForTheChoicePageAndRemoveTheirHandlers) {
    const MenuCase& c = GetParam();
    ChoresWorld w;
    ASSERT_TRUE(w.game);
    w.toSelectPage();
    w.show(c.page);
    ClipRef button = w.find(c.button);
    ASSERT_TRUE(button);
    // Turning the button mode off first separates the two kinds of button. The one on page2 leaves
    // on this first press, while the others stay put until the mode is on again.
    button.setButtonMode(false);
    w.press(c.button);
    EXPECT_EQ(w.screen() == "selectpage", !c.needsButtonMode) << "button mode off";
    // On page2 the first press has already led away, so the second press is made only when the
    // level is still showing.
    if (w.screen() != "selectpage") {
        button.setButtonMode(true);
        w.press(c.button);
    }
    EXPECT_EQ(w.screen(), "selectpage");
    for (const char* h : c.handlers) {
        // The table gives names without their event kind, so each name is looked up among presses,
        // moves and releases.
        EXPECT_FALSE(w.screenHas(PointerEvent::Press, h) || w.screenHas(PointerEvent::Move, h) ||
                     w.screenHas(PointerEvent::Release, h))
            << h;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pages, ChoresMenuButtons,
    ::testing::Values(MenuCase{"page1", "menuBut01", true, {"clickFunc3", "moveFun31"}},
                      MenuCase{"page2", "menuBut02", false, {"DownFun01", "MoveFun01", "UpFun01"}},
                      MenuCase{"page3", "menuBut002", true, {"clickFunc4", "moveFun32"}},
                      MenuCase{
                          "page4", "menuBut002", true, {"clickFunc5", "moveFun33", "clickFunc05"}}),
    [](const auto& info) { return std::string(info.param.page); });

TEST(ChoresToggles, MusicOffAndOnOnALevelStartsItsTrackFromTheBeginning) {
    ChoresWorld w;
    ASSERT_TRUE(w.game);
    w.toSelectPage();
    w.click("level1Mc");
    w.stage.advanceMs(600);
    ASSERT_TRUE(w.playing("bg"));
    w.press("snd_mc.snd1_mc");
    EXPECT_EQ(w.find("snd_mc").currentFrame(), 2);
    EXPECT_FALSE(w.playing("bg"));
    // With the log emptied between the two presses, the exact list below holds only what switching
    // the music back on starts.
    w.fakes.mixer.clearLog();
    w.press("snd_mc.snd1_mc");
    ASSERT_EQ(w.played(), (std::vector<std::string>{"bg"}));
    EXPECT_EQ(w.fakes.mixer.log().back().loops, 1000);
    EXPECT_DOUBLE_EQ(w.fakes.mixer.log().back().volume, 0.6);
    EXPECT_EQ(w.screen(), "page1") << "the level's press handler did nothing for the toggle";
}

TEST(ChoresToggles, EffectsBackOnRestartTheVacuumAndTheBedroomTick) {
    ChoresWorld w;
    ASSERT_TRUE(w.game);
    w.toSelectPage();
    w.click("level1Mc");
    w.stage.advanceMs(600);
    w.game->pickThing(72);
    w.game->mach01sound();
    w.driver.move(w.at(690, 440));  // over the toggle the guard shows the pointer
    w.press("snd_mc1.snd1_mc1");
    EXPECT_EQ(w.find("snd_mc1").currentFrame(), 2);
    EXPECT_FALSE(w.playing("mach01"));
    w.fakes.mixer.clearLog();
    w.press("snd_mc1.snd1_mc1");
    // The timer bar is not running yet, so the vacuum is the only sound to come back, again as a
    // loop of 1000.
    EXPECT_EQ(w.played(), (std::vector<std::string>{"mach01"}));
    EXPECT_EQ(w.fakes.mixer.log().back().loops, 1000);
    // A timer bar running: the tick starts again from its beginning, once.
    w.game->putThing();
    // Here the tick is not started by a direct call. The page itself has it playing within twelve
    // ticks of the bar being put on frame 7.
    w.find("barMc").gotoAndStop(7);
    w.stage.advanceTicks(12);
    ASSERT_TRUE(w.playing("timesnd"));
    w.press("snd_mc1.snd1_mc1");
    EXPECT_FALSE(w.playing("timesnd"));
    w.fakes.mixer.clearLog();
    w.press("snd_mc1.snd1_mc1");
    // The vacuum was put down before this, so it stays silent and only the tick returns, played
    // once and not looped.
    EXPECT_EQ(w.played(), (std::vector<std::string>{"timesnd"}));
    EXPECT_EQ(w.fakes.mixer.log().back().loops, 1);
}

TEST(ChoresToggles, EffectsBackOnRestartNothingOffTheLevelsThatNeedIt) {
    for (const char* label : {"startpage", "selectpage", "page4", "endpage"}) {
        ChoresWorld w;
        ASSERT_TRUE(w.game);
        w.toStartPage();
        w.show(label);
        // What the other pages would restart.
        w.find("dragMc").gotoAndStop(72);
        w.find("barMc").gotoAndStop(2);
        w.press("snd_mc1.snd1_mc1");
        // The first press switched the effects off. Clearing here leaves only what the second
        // press, which switches them on, might start.
        w.fakes.mixer.clearLog();
        w.press("snd_mc1.snd1_mc1");
        // Frame 1 shows that both presses reached the toggle. Without this check, an empty log
        // could also mean that nothing was pressed.
        EXPECT_EQ(w.find("snd_mc1").currentFrame(), 1) << label;
        EXPECT_TRUE(w.played().empty()) << label;
    }
}

TEST(ChoresToggles, ReplaysDoNotDoubleTheToggleHandlers) {
    ChoresWorld w;
    ASSERT_TRUE(w.game);
    w.toStartPage();
    for (int n = 0; n < 2; ++n) {
        w.show("endpage");
        w.click("replaybtn");
        // The replay runs the whole intro again. It needs 38 ticks to reach frame 40, so 45 leave
        // some to spare.
        w.stage.advanceTicks(45);
        w.stage.advanceMs(1100);
    }
    w.press("snd_mc.snd1_mc");
    EXPECT_EQ(w.find("snd_mc").currentFrame(), 2) << "one press, one change";
    w.press("snd_mc1.snd1_mc1");
    EXPECT_EQ(w.find("snd_mc1").currentFrame(), 2);
}

TEST(ChoresEnd, OnlyTheIroningLeadsThereAndReplayKeepsTheToggles) {
    ChoresWorld w;
    ASSERT_TRUE(w.game);
    w.toSelectPageWith(3);
    w.click("level3Mc");
    w.stage.advanceMs(600);
    ASSERT_EQ(w.screen(), "page3");
    LaundryPlay(w).wholeLaundry();
    w.click("textmc.nextBut");
    EXPECT_EQ(w.screen(), "page4") << "the laundry leads on to the ironing";
    // The progress moves on only after the ironing. Finishing the laundry leaves it at 3, and the
    // end page is reached with 4.
    EXPECT_EQ(w.game->levelcount1, 3);
    w.stage.advanceMs(600);
    IroningPlay(w).wholeIroning();
    w.click("finalMc.nextBut");
    ASSERT_EQ(w.screen(), "endpage");
    EXPECT_EQ(w.game->levelcount1, 4);
    EXPECT_TRUE(w.playing("finalsnd"));
    EXPECT_TRUE(w.playing("bg1"));
    w.stage.advanceMs(600);
    EXPECT_EQ(w.find("finalmc01").scaleX(), 1);
    // Music is switched off and effects are left on, so the two toggles differ and the frames
    // checked after the replay show that each kept its own state.
    w.press("snd_mc.snd1_mc");
    w.fakes.mixer.clearLog();
    // The click first brings the pointer over the button, so the hover sound comes before anything
    // the start page does to the sounds.
    w.click("replaybtn");
    ASSERT_EQ(w.screen(), "startpage");
    const auto& log = w.fakes.mixer.log();
    // This must stop the test on a short log, since the lines below read the first entry and
    // search from the second.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0].sound, "btns") << "replay plays the hover sound";
    EXPECT_TRUE(std::any_of(log.begin() + 1, log.end(), [](const engine::SoundEvent& e) {
        return e.kind == engine::SoundEvent::Kind::stopAll;
    })) << "the start page stops every sound";
    // The replay clears the progress to 0, and the next visit to the choice page raises it to 1.
    EXPECT_EQ(w.game->levelcount1, 0);
    EXPECT_EQ(w.find("snd_mc").currentFrame(), 2);
    EXPECT_EQ(w.find("snd_mc1").currentFrame(), 1);
    EXPECT_FALSE(w.playing("bg")) << "music is off";
    EXPECT_FALSE(w.find("playbut").visible()) << "the intro plays again";
    w.stage.advanceTicks(45);
    EXPECT_TRUE(w.find("playbut").visible());
}

TEST(ChoresEnd, SavesAnEightHundredByFourHundredEightyJpegAndPrints) {
    ChoresWorld w;
    ASSERT_TRUE(w.game);
    w.toStartPage();
    w.show("endpage");
    // The process id in the folder name keeps test runs going on at the same time apart. The
    // folder is also emptied first, in case an earlier run with the same id left files behind.
    const auto dir =
        std::filesystem::temp_directory_path() / ("chores-save-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The answer is queued before the click because the save button asks for the file name while
    // the click is handled.
    w.fakes.saveDialog.addAnswer(dir / "Mirrowyn.jpg");
    // Moving over the button beforehand gets its hover sound out of the way, so that after the log
    // is cleared the first sound is that of the click.
    ASSERT_TRUE(w.driver.moveOver(w.find("saveBut")));
    w.fakes.mixer.clearLog();
    ASSERT_TRUE(w.click("saveBut"));
    EXPECT_EQ(w.played().front(), "btn");
    ASSERT_EQ(w.fakes.saveDialog.askedNames(), (std::vector<std::string>{"Mirrowyn.jpg"}));
    auto picture = tt::test::readJpeg(dir / "Mirrowyn.jpg");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 800);
    EXPECT_EQ(picture->height, 480);
    std::filesystem::remove_all(dir);

    w.click("printBut");
    ASSERT_EQ(w.fakes.printJobs.jobCount(), 1u);
    EXPECT_TRUE(w.fakes.printJobs.job(0).sent);
    EXPECT_FALSE(w.fakes.printJobs.job(0).pages.empty());
    // The background is at its normal scale once the job is done, so printing leaves no change on
    // the page.
    EXPECT_EQ(w.find("finalBg").scaleX(), 1);
    // From here on the fake printer refuses to start. A second job is still created, but it gets
    // no pages and is not sent.
    w.fakes.printJobs.setup().starts = false;
    w.click("printBut");
    ASSERT_EQ(w.fakes.printJobs.jobCount(), 2u);
    EXPECT_FALSE(w.fakes.printJobs.job(1).sent) << "a job that does not start does nothing";
    EXPECT_TRUE(w.fakes.printJobs.job(1).pages.empty());
}

TEST(ChoresMoreGames, OpensTheConfiguredAddressAloneAndNothingWithoutOne) {
    ChoresWorld w;
    ASSERT_TRUE(w.game);
    w.toStartPage();
    EXPECT_EQ(w.game->moreGamesAddress, "") << "empty by default";
    // The button takes the click even with no address set. Nothing is opened, and no request is
    // made that the opener would have to refuse.
    ASSERT_TRUE(w.click("moregames"));
    EXPECT_TRUE(w.fakes.urlOpener.opened().empty());
    EXPECT_TRUE(w.fakes.urlOpener.refusedRequests().empty());
    w.game->moreGamesAddress = "https://example.org/games#all";
    // The game's own address is given a different host and path to show that neither finds its way
    // into the opened one. The configured address arrives unchanged, with its fragment, and with
    // an empty window name.
    w.root->context()->address = "https://host.example/112.pack";
    w.click("moregames");
    ASSERT_EQ(w.fakes.urlOpener.opened().size(), 1u);
    EXPECT_EQ(w.fakes.urlOpener.opened()[0].address, "https://example.org/games#all");
    EXPECT_EQ(w.fakes.urlOpener.opened()[0].windowName, "");
    w.game->moreGamesAddress = "javascript:alert(1)";
    w.click("moregames");
    EXPECT_EQ(w.fakes.urlOpener.opened().size(), 1u) << "only web addresses open";
    EXPECT_TRUE(w.find("moregames").buttonMode());
}

TEST(ChoresHover, ControlsGrowByAFiftiethAndShrinkOnTheNextOut) {
    ChoresWorld w;
    ASSERT_TRUE(w.game);
    w.toSelectPage();
    ClipRef card = w.find("level1Mc");
    const double s = card.scaleX();
    w.fakes.mixer.clearLog();
    w.driver.moveOver(card);
    // The growth is a fixed 0.05 added to the control's own scale, not a factor. The tolerance is
    // there because adding and then subtracting 0.05 need not give back exactly the same double.
    EXPECT_NEAR(card.scaleX(), s + 0.05, 1e-12);
    EXPECT_TRUE(w.playing("btns"));
    // This point lies off the card, so the move counts as leaving it and takes the 0.05 away
    // again.
    w.driver.move({2, 710});
    EXPECT_NEAR(card.scaleX(), s, 1e-12);
    ClipRef toggle = w.find("snd_mc");
    w.driver.moveOver(toggle);
    EXPECT_NEAR(toggle.scaleX(), 1.05, 1e-12) << "the toggles grow too";
}

}  // namespace
}  // namespace chores::test
