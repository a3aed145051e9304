// The park game on its real package: the loading screen, the start page, the level choice with
// its cards, the toggles, hover growth, the pointer guard, replay, a playthrough of the screen
// flow, and the package held against what the code names.
#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/audio/sound_library.h"
#include "engine/motion/color_adjust.h"
#include "engine/package/expectations.h"
#include "tests/park/level1_play.h"
#include "tests/park/level2_play.h"
#include "tests/park/park_world.h"

namespace park::test {
namespace {

using engine::ClipRef;
using engine::SoundEvent;

// ---- loading screen ----------------------------------------------------------------------------

TEST(ParkLoading, BarFollowsTheDownloadThenTheStartPage) {
    ParkWorld w;
    ASSERT_TRUE(w.game);
    EXPECT_EQ(w.game->gameName, "sprocklin");
    EXPECT_EQ(w.root->currentFrame(), 1);
    // With a total of 400 bytes the shown share is loaded / 400 * 100, so 3 bytes give 0.75 and
    // 103 give 25.75. Both values fall between whole numbers, which makes the test sensitive to
    // how the bar rounds.
    w.root->context()->bytesTotal = 400;
    w.root->context()->bytesLoaded = 3;  // 0.75 %: at least frame 1
    w.stage.advanceTicks(1);
    EXPECT_EQ(w.find("barra_mc").currentFrame(), 1);
    EXPECT_EQ(w.root->currentFrame(), 1);
    w.root->context()->bytesLoaded = 103;  // 25.75 %
    w.stage.advanceTicks(1);
    // The percentage is cut down to a whole frame: 25.75 stops at 25, where rounding to the
    // nearest would show 26.
    EXPECT_EQ(w.find("barra_mc").currentFrame(), 25);
    EXPECT_EQ(w.root->currentFrame(), 1);
    // Loaded equal to total ends the loading within the same tick: the root leaves frame 1 without
    // another wait.
    w.root->context()->bytesLoaded = 400;
    w.stage.advanceTicks(1);
    EXPECT_EQ(w.screen(), "startPage");
}

TEST(ParkLoading, HostedTheDownloadIsCompleteAtTheFirstTick) {
    ParkWorld w;
    ASSERT_TRUE(w.game);
    // Both counts are zero, so a plain loaded / total would be 0 / 0. The case has to count as
    // finished, or the game would stay on the loading screen.
    w.root->context()->bytesLoaded = 0;
    w.root->context()->bytesTotal = 0;  // no byte counts: wholly loaded
    w.stage.advanceTicks(1);
    EXPECT_EQ(w.screen(), "startPage");
    EXPECT_EQ(w.root->currentFrame(), 2);
}

// ---- start page
// ----------------------------------------------------------------------------------

TEST(ParkStart, StopsAllThenPlaysTheMenuMusicAndBuildsTheGreyFilter) {
    ParkWorld w;
    ASSERT_TRUE(w.game);
    // The progress is preset to 1 so that the 0 expected below can come only from entering the
    // start page.
    w.game->selectNo1 = 1;
    w.toStartPage();
    const auto& log = w.fakes.mixer.log();
    // A fatal check, because the lines after it index entries 0 and 1 of the log.
    ASSERT_GE(log.size(), 2u);
    // The order matters: a stopAll that came after the start of bg1 would silence the music just
    // begun.
    EXPECT_EQ(log[0].kind, SoundEvent::Kind::stopAll);
    EXPECT_EQ(log[1].sound, "bg1");
    EXPECT_EQ(log[1].loops, 1000);
    EXPECT_DOUBLE_EQ(log[1].volume, 0.4);
    EXPECT_EQ(w.game->selectNo1, 0);
    ASSERT_TRUE(w.game->mColourMatrix);
    EXPECT_EQ(*w.game->mColourMatrix, engine::greyFilter());
    EXPECT_EQ(w.find("maskanim").currentFrame(), 2) << "the entry flash plays";
    // The pointer is brought over the button before the log is cleared, because the hover plays
    // "btn". Without this step that sound would stand in front of the click's "btns".
    ASSERT_TRUE(w.driver.moveOver(w.find("playbut")));
    w.fakes.mixer.clearLog();
    ASSERT_TRUE(w.click("playbut"));
    EXPECT_EQ(w.screen(), "selectPage");
    // front() on an empty vector is undefined, so this must end the test first. Only the first
    // sound is compared, as entering the level choice adds sounds of its own.
    ASSERT_FALSE(w.played().empty());
    EXPECT_EQ(w.played().front(), "btns") << "the play button's click sound";
}

// ---- toggles
// -----------------------------------------------------------------------------------------

struct MusicCase {
    // The screen's label, which also names the test case, so it must be unique in the list and
    // hold only characters that GoogleTest accepts in a name.
    const char* screen;
    const char* track;
};

class ParkMusicToggle : public ::testing::TestWithParam<MusicCase> {};

TEST_P(ParkMusicToggle, OnAgainStartsTheScreensTrackFromItsStart) {
    const MusicCase& c = GetParam();
    ParkWorld w;
    ASSERT_TRUE(w.game);
    w.show(c.screen);
    EXPECT_TRUE(w.playing(c.track));
    // The first press switches the music off and puts the toggle on frame 2; the second switches
    // it on and returns it to frame 1.
    w.pressMusic();
    EXPECT_EQ(w.find("snd_mc").currentFrame(), 2);
    EXPECT_FALSE(w.playing(c.track));
    w.fakes.mixer.clearLog();
    w.pressMusic();
    EXPECT_EQ(w.find("snd_mc").currentFrame(), 1);
    // The whole list is compared: exactly one start is logged, so the track is not started twice
    // and the toggle adds no sound.
    ASSERT_EQ(w.played(), (std::vector<std::string>{c.track}));
    EXPECT_EQ(w.fakes.mixer.log().back().loops, 1000);
    EXPECT_DOUBLE_EQ(w.fakes.mixer.log().back().volume, 0.4);
}

INSTANTIATE_TEST_SUITE_P(Screens, ParkMusicToggle,
                         ::testing::Values(MusicCase{"startPage", "bg1"},
                                           MusicCase{"selectPage", "bg1"},
                                           MusicCase{"level1", "bg2"}, MusicCase{"level2", "bg2"},
                                           MusicCase{"finalPage", "bg1"}),
                         [](const auto& info) { return std::string(info.param.screen); });

TEST(ParkEffects, SwitchedOffTheLoopsStopForGoodAndNoEffectPlays) {
    ParkWorld w;
    ASSERT_TRUE(w.game);
    w.show("level1");
    // Both loops are started through the game's own methods, so no level has to be played to get
    // them running.
    w.game->showersound();
    w.game->dryersound();
    EXPECT_TRUE(w.playing("shower"));
    EXPECT_TRUE(w.playing("dryer"));
    w.pressEffects();
    EXPECT_EQ(w.find("snd_mc1").currentFrame(), 2);
    EXPECT_FALSE(w.playing("shower"));
    EXPECT_FALSE(w.playing("dryer"));
    w.fakes.mixer.clearLog();
    // One single effect and one loop are tried, since both kinds must be held back while effects
    // are off.
    w.game->clicksound();
    w.game->showersound();
    EXPECT_TRUE(w.played().empty()) << "effects are off";
    w.pressEffects();
    EXPECT_EQ(w.find("snd_mc1").currentFrame(), 1);
    // The log has not been cleared since the effects were off, so the empty list covers the two
    // refused calls as well as the switch back on.
    EXPECT_TRUE(w.played().empty()) << "switching effects on again restarts no loop";
    EXPECT_TRUE(w.playing("bg2")) << "the music is not an effect";
}

TEST(ParkToggles, KeepTheirFramesThroughScreensAndReplaysAndHandlersAreNotDoubled) {
    ParkWorld w;
    ASSERT_TRUE(w.game);
    w.toStartPage();
    w.pressMusic();
    w.pressEffects();
    w.click("playbut");
    // The jump goes past both levels; the toggles must keep frame 2 on this way too, not just
    // along the normal flow.
    w.root->gotoAndStop("finalPage");
    w.stage.advanceMs(1100);
    w.click("replayBut");
    ASSERT_EQ(w.screen(), "startPage");
    EXPECT_EQ(w.find("snd_mc").currentFrame(), 2);
    EXPECT_EQ(w.find("snd_mc1").currentFrame(), 2);
    // After a replay one press still switches once.
    w.pressMusic();
    // With a handler added twice, one press would go from frame 2 to 1 and back to 2. Finding
    // frame 1 shows that the press was handled once.
    EXPECT_EQ(w.find("snd_mc").currentFrame(), 1);
    w.pressEffects();
    EXPECT_EQ(w.find("snd_mc1").currentFrame(), 1);
}

// ---- hover growth
// ------------------------------------------------------------------------------------

struct HoverCase {
    const char* control;
    // The amount added to both scales, not a factor: a control at scale 0.8 with 0.05 ends at
    // 0.85, not at 0.84.
    double grow;
};

class ParkHover : public ::testing::TestWithParam<HoverCase> {};

TEST_P(ParkHover, GrowsOnRollOverAndShrinksByTheSameOnTheNextOut) {
    const HoverCase& c = GetParam();
    ParkWorld w;
    ASSERT_TRUE(w.game);
    w.toStartPage();
    w.stage.advanceMs(1000);
    ClipRef control = w.find(c.control);
    // The resting scales are read from the control after the wait and before the pointer arrives,
    // so the test does not depend on the sizes set in the package.
    const double sx = control.scaleX();
    const double sy = control.scaleY();
    w.fakes.mixer.clearLog();
    ASSERT_TRUE(w.driver.moveOver(control));
    EXPECT_NEAR(control.scaleX(), sx + c.grow, 1e-12);
    EXPECT_NEAR(control.scaleY(), sy + c.grow, 1e-12);
    EXPECT_EQ(w.played(), (std::vector<std::string>{"btn"})) << "the hover sound";
    w.moveAway();
    // Adding and then subtracting a decimal such as 0.05 can leave a tiny rounding error in a
    // double, hence the tolerance instead of an exact comparison.
    EXPECT_NEAR(control.scaleX(), sx, 1e-12);
    EXPECT_NEAR(control.scaleY(), sy, 1e-12);
    EXPECT_FALSE(w.game->overMc);
}

INSTANTIATE_TEST_SUITE_P(Controls, ParkHover,
                         ::testing::Values(HoverCase{"snd_mc", 0.10}, HoverCase{"snd_mc1", 0.05},
                                           HoverCase{"playbut", 0.05}),
                         [](const auto& info) { return std::string(info.param.control); });

// ---- level choice page
// -------------------------------------------------------------------------------

TEST(ParkSelect, CardsFlyInAndTheLockedCardTakesNothing) {
    ParkWorld w;
    ASSERT_TRUE(w.game);
    w.toStartPage();
    w.fakes.mixer.clearLog();
    w.click("playbut");
    ClipRef card1 = w.find("iconMc1");
    ClipRef card2 = w.find("iconMc2");
    // No time has been advanced since the click, so the cards are still at the outer ends of their
    // flight. After 800 ms they rest at 230 and 570, each 230 from its edge of an 800 wide stage.
    EXPECT_LT(card1.x(), 0) << "flying in from the left";
    EXPECT_GT(card2.x(), 800) << "flying in from the right";
    const auto sounds = w.played();
    // The sound is searched for in the list because the click and the hover can log sounds ahead
    // of it.
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "dreeupsud1"), sounds.end());
    w.stage.advanceMs(800);
    EXPECT_DOUBLE_EQ(card1.x(), 230);
    EXPECT_DOUBLE_EQ(card2.x(), 570);
    // The card's frame shows its state: 1 is open, 2 is locked, and 3, seen after level 1 has been
    // played, is done.
    EXPECT_EQ(card1.currentFrame(), 1);
    EXPECT_TRUE(card1.pressable());
    EXPECT_FALSE(card1.lock()->filter());
    EXPECT_EQ(card2.currentFrame(), 2);
    EXPECT_FALSE(card2.pressable());
    EXPECT_EQ(card2.lock()->filter(), w.game->mColourMatrix) << "a locked card is grey";
    const double s = card2.scaleX();
    w.driver.moveOver(card2);
    EXPECT_EQ(card2.scaleX(), s) << "a locked card does not grow";
    EXPECT_FALSE(w.stage.cursor().hand);
    // The result of the click is not checked here; the unchanged screen is what shows that the
    // card took nothing.
    w.click("iconMc2");
    EXPECT_EQ(w.screen(), "selectPage") << "a locked card does nothing";
    w.fakes.mixer.clearLog();
    ASSERT_TRUE(w.press("iconMc1"));
    EXPECT_EQ(w.screen(), "level1");
    EXPECT_EQ(w.played().front(), "btn") << "the level choice plays the hover sound";
    // The press listener of the level choice must be gone once the level is open, or presses made
    // in the level would still reach it.
    EXPECT_FALSE(w.stage.root()->hasListener(engine::PointerEvent::Press, "downfun10"));
}

// One case for each card, because pressing a card leaves the page; the second card needs a fresh
// world in which level 1 has been played again.
struct DoneCase {
    const char* card;
    const char* level;
};

class ParkSelectAfterLevel1 : public ::testing::TestWithParam<DoneCase> {};

TEST_P(ParkSelectAfterLevel1, CardOneIsDoneCardTwoOpenAndBothStartTheirLevel) {
    ParkWorld w;
    ASSERT_TRUE(w.game);
    w.toStartPage();
    w.click("playbut");
    w.press("iconMc1");
    // Level 1 is really played instead of setting selectNo1 by hand, so the step from 0 to 1 and
    // the return to the level choice are tested as well.
    Level1Player{w}.play();
    ASSERT_EQ(w.screen(), "selectPage");
    EXPECT_EQ(w.game->selectNo1, 1);
    w.stage.advanceMs(800);
    EXPECT_EQ(w.find("iconMc1").currentFrame(), 3);
    EXPECT_EQ(w.find("iconMc2").currentFrame(), 1);
    EXPECT_TRUE(w.find("iconMc2").pressable());
    EXPECT_FALSE(w.find("iconMc2").lock()->filter()) << "an open card shows its colours";
    // The done card is pressed in one case and the newly opened one in the other: a finished level
    // can be played again.
    ASSERT_TRUE(w.press(GetParam().card));
    EXPECT_EQ(w.screen(), GetParam().level);
}

INSTANTIATE_TEST_SUITE_P(Cards, ParkSelectAfterLevel1,
                         ::testing::Values(DoneCase{"iconMc1", "level1"},
                                           DoneCase{"iconMc2", "level2"}),
                         [](const auto& info) { return std::string(info.param.card); });

// ---- the pointer guard
// ---------------------------------------------------------------------------------

TEST(ParkPointerGuard, HidesTheCarrierOverTheTogglesOnlyOnTheLevels) {
    ParkWorld w;
    ASSERT_TRUE(w.game);
    w.show("level1");
    ClipRef carrier = w.find("dragMc");
    carrier.gotoAndStop(2);  // a broom in hand
    // Starts from the state in which a tool replaces the pointer: carrier shown, system pointer
    // hidden. The guard must swap the two over a toggle and swap them back elsewhere.
    w.stage.setSystemPointerVisible(false);
    for (const char* toggle : {"snd_mc", "snd_mc1"}) {
        carrier.setX(w.find(toggle).x());
        carrier.setY(w.find(toggle).y());
        // The carrier is put on the toggle by hand; the pointer move that follows is what makes
        // the guard run.
        w.moveAway();
        EXPECT_FALSE(carrier.visible()) << toggle;
        EXPECT_TRUE(w.stage.cursor().systemVisible) << toggle;
        // A place clear of both toggles. The loop returns here before the next toggle, so each one
        // starts from the shown carrier again.
        carrier.setX(300);
        carrier.setY(300);
        w.moveAway();
        EXPECT_TRUE(carrier.visible());
        EXPECT_FALSE(w.stage.cursor().systemVisible);
    }
    // Nothing in hand: the guard leaves the pointer as it is.
    carrier.gotoAndStop(1);
    // Carrier hidden and pointer visible is the opposite of what the guard sets at this place with
    // a tool in hand. If it acted on an empty hand, both values would flip, so finding them
    // unchanged shows that it stayed out.
    carrier.setVisible(false);
    w.stage.setSystemPointerVisible(true);
    w.moveAway();
    EXPECT_FALSE(carrier.visible());
    EXPECT_TRUE(w.stage.cursor().systemVisible);
    // Off the levels the guard does nothing.
    w.root->gotoAndStop("selectPage");
    // Set after the jump, so that nothing done on entering the page can change the value under
    // test.
    w.stage.setSystemPointerVisible(false);
    w.moveAway();
    EXPECT_FALSE(w.stage.cursor().systemVisible);
}

// ---- replay
// ------------------------------------------------------------------------------------------------

struct ReplayCase {
    bool musicOn;
};

class ParkReplay : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(ParkReplay, StopsEverySoundClearsTheProgressAndPlaysTheMusicOnlyIfOn) {
    ParkWorld w;
    ASSERT_TRUE(w.game);
    w.toStartPage();
    // The music is switched off before the final page is reached, so the replay has to respect a
    // choice made earlier.
    if (!GetParam().musicOn) w.pressMusic();
    w.game->selectNo1 = 1;
    w.root->gotoAndStop("finalPage");
    // A running loop gives the replay something to stop besides the music.
    w.game->dryersound();
    w.stage.advanceMs(1100);
    // The hover's own "btn" is logged here and then cleared, so the "btn" expected as entry 0
    // comes from the click itself.
    ASSERT_TRUE(w.driver.moveOver(w.find("replayBut")));
    w.fakes.mixer.clearLog();
    ASSERT_TRUE(w.click("replayBut"));
    EXPECT_EQ(w.screen(), "startPage");
    EXPECT_EQ(w.game->selectNo1, 0);
    const auto& log = w.fakes.mixer.log();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0].sound, "btn") << "replay plays the hover sound";
    // The stop follows the button's sound and comes before any restart of the music; in the other
    // order bg1 would be cut off.
    EXPECT_EQ(log[1].kind, SoundEvent::Kind::stopAll);
    EXPECT_FALSE(w.playing("dryer"));
    EXPECT_EQ(w.playing("bg1"), GetParam().musicOn);
    // With music on, bg1 alone remains; with music off nothing does. This also covers the button's
    // sound and the dryer loop.
    EXPECT_EQ(w.fakes.mixer.playingSounds().size(), GetParam().musicOn ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Music, ParkReplay, ::testing::Values(ReplayCase{true}, ReplayCase{false}),
                         [](const auto& info) {
                             return std::string(info.param.musicOn ? "musicOn" : "musicOff");
                         });

// ---- sounds
// --------------------------------------------------------------------------------------------------

TEST(ParkSounds, EachEffectMethodPlaysItsLibrarySound) {
    ParkWorld w;
    ASSERT_TRUE(w.game);
    w.toStartPage();
    const std::pair<const char*, const char*> table[] = {
        {"rollsound", "btn"},           {"rollsound1", "btn"},       {"clicksound", "btns"},
        {"panel2sound", "panel2"},      {"correctsound", "correct"}, {"bubblesound", "bubble"},
        {"dressupsound", "dreeupsud1"}, {"giftsound", "gift"},       {"spraysound", "spray1"},
        {"soapsound", "put3"},          {"mixsound", "mix"},         {"towelsound", "towel"},
        {"hammersound", "hammer1"},     {"iconsound", "introsud"},   {"effectsound", "effect2"},
        {"showersound", "shower"},      {"dryersound", "dryer"},
    };
    const auto& ctx = *w.root->context();
    for (const auto& [method, sound] : table) {
        w.fakes.mixer.clearLog();
        // The methods are called by their registered names, so a missing or misspelt registration
        // fails here even if the method itself works.
        ASSERT_TRUE(ctx.call(method)) << method;
        ASSERT_EQ(w.played(), (std::vector<std::string>{sound})) << method;
        // The shower and the dryer are the two loops and are started with 1000 rounds; the other
        // effects play once.
        const bool loop = std::string(sound) == "shower" || std::string(sound) == "dryer";
        EXPECT_EQ(w.fakes.mixer.log().back().loops, loop ? 1000 : 1) << method;
    }
    // A second start of a loop leaves no loop behind that nothing could stop.
    w.game->dryersound();
    // The table's last entry left a dryer loop running, so the call above was its second start.
    // Were the first not stopped by then, the channel would hold just the newer loop, and the
    // older one would play on after this stop.
    w.game->dryersoundChannel.stop();
    EXPECT_FALSE(w.playing("dryer"));
}

// ---- a playthrough
// ------------------------------------------------------------------------------------

TEST(ParkPlaythrough, FromTheLoadingScreenThroughBothLevelsToTheFinalPageAndBack) {
    ParkWorld w;
    ASSERT_TRUE(w.game);
    // A total of 100 makes the byte count equal to the percentage: 60 bytes put the bar on frame
    // 60.
    w.root->context()->bytesTotal = 100;
    w.root->context()->bytesLoaded = 60;
    w.stage.advanceTicks(1);
    EXPECT_EQ(w.find("barra_mc").currentFrame(), 60);
    w.renderScreen("1_loading");
    w.root->context()->bytesLoaded = 100;
    w.stage.advanceTicks(1);
    ASSERT_EQ(w.screen(), "startPage");
    w.stage.advanceMs(1000);
    w.renderScreen("2_startpage");
    ASSERT_TRUE(w.click("playbut"));
    ASSERT_EQ(w.screen(), "selectPage");
    w.stage.advanceMs(1000);
    w.renderScreen("3_selectpage");
    ASSERT_TRUE(w.press("iconMc1"));
    ASSERT_EQ(w.screen(), "level1");
    EXPECT_TRUE(w.playing("bg2"));
    w.stage.advanceMs(1000);
    w.renderScreen("4_level1");
    Level1Player{w}.play();
    ASSERT_EQ(w.screen(), "selectPage");
    w.stage.advanceMs(1000);
    w.renderScreen("3_selectpage_level1_done");
    ASSERT_TRUE(w.press("iconMc2"));
    ASSERT_EQ(w.screen(), "level2");
    w.stage.advanceMs(1000);
    w.renderScreen("5_level2");
    playLevel2(w);
    ASSERT_EQ(w.screen(), "finalPage");
    EXPECT_EQ(w.game->selectNo1, 1) << "level 2 does not change the progress";
    EXPECT_TRUE(w.playing("bg1"));
    w.stage.advanceMs(1100);
    w.renderScreen("6_finalpage");

    // The process id keeps test processes that run side by side out of each other's folder.
    const auto dir =
        std::filesystem::temp_directory_path() / ("park-playthrough-" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process id may have left, since an old picture
    // there would satisfy the check for the saved file.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The answer has to be queued before the click; a dialog without one counts as cancelled and
    // no file is written.
    w.fakes.saveDialog.addAnswer(dir / "Sprocklin.jpg");
    ASSERT_TRUE(w.click("saveBut"));
    EXPECT_TRUE(std::filesystem::exists(dir / "Sprocklin.jpg"));
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(w.click("printBut"));
    ASSERT_EQ(w.fakes.printJobs.jobCount(), 1u);
    EXPECT_TRUE(w.fakes.printJobs.job(0).sent);
    // The host is cut out of this address when the link is clicked. With both settings empty the
    // result is "" + "sprocklin" + "" + "games.example.org", which the opener refuses.
    w.root->context()->address = "https://games.example.org/park/113.pack";
    ASSERT_TRUE(w.click("portalLogo"));
    const auto& refused = w.fakes.urlOpener.refusedRequests();
    ASSERT_EQ(refused.size(), 1u) << "empty settings give no web address to open";
    EXPECT_EQ(refused[0].address, "sprocklingames.example.org");

    ASSERT_TRUE(w.click("replayBut"));
    EXPECT_EQ(w.screen(), "startPage");
    EXPECT_EQ(w.game->selectNo1, 0);
    w.click("playbut");
    w.stage.advanceMs(800);
    // Frame 2 follows from the reset progress: the replay put selectNo1 back to 0, so the card
    // that was open in this same run is closed again.
    EXPECT_EQ(w.find("iconMc2").currentFrame(), 2) << "level 2 is locked again";
    EXPECT_FALSE(w.find("iconMc2").pressable());
}

// ---- the package
// -------------------------------------------------------------------------------------

TEST(ParkPackage, HoldsWhatTheCodeNames) {
    ParkWorld w;
    ASSERT_TRUE(w.game);
    const auto& context = *w.root->context();
    engine::PackageExpectations expect(*context.library);
    // The calls chained here are gathered as expectations and read once at the end, so one run
    // reports every mismatch instead of stopping at the first. The number given to child is the
    // frame the clip must stand on; the class is left out where none is required.
    expect.symbol(w.root->symbolId())
        .frames(6)
        .className("ParkGame")
        .label("startPage", 2)
        .label("selectPage", 3)
        .label("level1", 4)
        .label("level2", 5)
        .label("finalPage", 6)
        .child(1, "barra_mc", "PreloadBar")
        .child(2, "playbut")
        .child(2, "moregames", "MoreGamesButton")
        .child(3, "iconMc1")
        .child(3, "iconMc2")
        .child(4, "dragMc", "Level1Carrier")
        .child(5, "dragMc", "Level2Carrier")
        .child(5, "bgClip", "Level2Scene")
        .child(6, "bgMc", "FinalPicture")
        .child(6, "printBut")
        .child(6, "saveBut")
        .child(6, "replayBut")
        .child(6, "portalLogo", "PortalLogoButton");
    // The toggles and the entry animation are needed on every screen after loading, frames 2 to 6;
    // frame 1 is not asked for them.
    for (int frame = 2; frame <= 6; ++frame) {
        expect.symbol(w.root->symbolId())
            .child(frame, "snd_mc", "MusicToggle")
            .child(frame, "snd_mc1", "EffectsToggle")
            .child(frame, "maskanim", "EntryAnimation");
    }
    // The inner clip is required on both frames, so it can be found whether the toggle is on or
    // off.
    expect.symbol("MusicToggle").frames(2).child(1, "snd1_mc").child(2, "snd1_mc");
    expect.symbol("EffectsToggle").frames(2).child(1, "snd1_mc1").child(2, "snd1_mc1");
    // One frame for each percent of the download.
    expect.symbol("PreloadBar").frames(100);
    expect.symbol("Carrier").child(1, "hitMc").child(2, "hitMc");
    // Three frames for the three states of a card: open, locked and done.
    expect.symbol("LevelCardClean").frames(3);
    expect.symbol("LevelCardRepair").frames(3);
    expect.classNamed("MoreGamesButton").classNamed("PortalLogoButton");
    // These names come from the code's own registration, so a method or channel added there is
    // checked against the package without a change to this test.
    expect.registeredMethods(context.methods.methodNames());
    expect.registeredChannels(context.methods.channelNames());
    EXPECT_EQ(expect.mismatches(), std::vector<std::string>{});
    // The two music tracks and the 16 different sounds of the effect methods; "btn" serves two
    // methods and is listed once. A new sound has to be added here by hand.
    for (const char* sound :
         {"bg1", "bg2", "btn", "btns", "panel2", "correct", "bubble", "dreeupsud1", "gift",
          "spray1", "put3", "mix", "towel", "hammer1", "introsud", "effect2", "shower", "dryer"}) {
        EXPECT_TRUE(context.sounds->contains(sound)) << sound;
    }
}

}  // namespace
}  // namespace park::test
