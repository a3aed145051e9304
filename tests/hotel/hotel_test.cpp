// The hotel game on its real package: loading screens, start page, level choice, end page,
// toggles, hover growth, sounds, save and print, and a playthrough of the screen flow.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <fstream>

#include "engine/audio/sound_library.h"
#include "engine/package/expectations.h"
#include "engine/platform/jpeg.h"
#include "tests/hotel/hotel_world.h"
#include "tests/hotel/level1_play.h"

namespace hotel::test {
namespace {

using engine::ClipRef;

// Counts ticks exactly: one to reach the preloader, then one bar frame per tick, so the bar's
// frame equals the ticks advanced so far, up to 305. A bar that skipped a frame or ran by its own
// playback would fail here.
TEST(HotelLoading, PortalPreloaderRunsItsBarToThePlayButton) {
    HotelWorld w;
    ASSERT_TRUE(w.game);
    EXPECT_EQ(w.game->gameName, "dabbleton");
    EXPECT_EQ(w.root->currentFrame(), 1);
    w.stage.advanceTicks(1);
    EXPECT_EQ(w.root->currentLabel(), "Preloader") << "at the first frame tick";
    ClipRef pre = w.preloader();
    ASSERT_TRUE(pre);
    ClipRef bar = pre.child("loadingBar");
    ClipRef play = pre.child("playButton");
    ClipRef spin = pre.child("spin");
    EXPECT_EQ(bar.currentFrame(), 1);
    EXPECT_FALSE(play.visible());
    w.stage.advanceTicks(1);  // plays one frame by itself, and the preloader stops it there
    EXPECT_EQ(bar.currentFrame(), 2) << "frame 2 is shown, not skipped";
    // The loop makes 297 single steps, from frame 2 to frame 299. The ASSERT ends the test at the
    // first wrong step, so a slip does not repeat as hundreds of failures.
    for (int tick = 3; tick <= 299; ++tick) {
        const int before = bar.currentFrame();
        w.stage.advanceTicks(1);
        ASSERT_EQ(bar.currentFrame(), before + 1) << "one frame a tick, tick " << tick;
    }
    EXPECT_EQ(bar.currentFrame(), 299) << "one tick before frame 300";
    EXPECT_FALSE(bar.isPlaying());
    w.stage.advanceTicks(1);
    EXPECT_EQ(bar.currentFrame(), 300) << "on frame 300 after 299 ticks of the preloader";
    EXPECT_FALSE(play.visible());
    w.stage.advanceTicks(4);
    EXPECT_FALSE(play.visible());
    // Taken while the button is still hidden, as the resting height from which the rise of 100
    // units is measured.
    const double y0 = play.y();
    w.stage.advanceTicks(1);
    EXPECT_EQ(bar.currentFrame(), 305);
    EXPECT_TRUE(play.visible()) << "the Play button shows 5 ticks later";
    w.stage.advanceMs(1000);
    w.stage.advanceTicks(1);
    EXPECT_EQ(play.y(), y0 - 100) << "risen by 100 units in 1 s";
    // The stage's first tick only brings the root to the preloader, so the spin has turned one
    // tick less than the stage has counted: at tick 305 it would stand at 304 x 0.2 = 60.8
    // degrees.
    const double turned = spin.rotation();
    EXPECT_NEAR(turned, 0.2 * w.stage.tickCount() - 0.2, 1e-6) << "0.2 degrees a tick";
    w.driver.clickOn(play);
    EXPECT_EQ(w.root->currentLabel(), "startpage");
}

TEST(HotelLoading, WithoutByteCountsThePackageCountsAsLoaded) {
    HotelWorld w;
    ASSERT_TRUE(w.game);
    // With both counts at zero there is no loaded share to work out, and a preloader waiting for
    // one would never offer its button. The walk to the start page must still succeed in its usual
    // time.
    w.root->context()->bytesLoaded = 0;
    w.root->context()->bytesTotal = 0;
    w.toStartPage();
    EXPECT_EQ(w.root->currentLabel(), "startpage");
}

// One row of the level choice page: the progress to set, then what each card and arrow must show.
// A card at x 400 stands in the middle; its frame is 1 when locked, 2 when open and 3 when done.
// An arrow is live on frame 1 and dead on frame 2.
struct CarouselCase {
    int progress;
    double x1;
    int f1;
    double x2;
    int f2;
    bool pressable2;
    int s1Frame, s2Frame;
};

class HotelCarousel : public ::testing::TestWithParam<CarouselCase> {};

TEST_P(HotelCarousel, CardsAndArrowsFollowTheProgress) {
    const CarouselCase& c = GetParam();
    HotelWorld w;
    ASSERT_TRUE(w.game);
    w.toStartPage();
    // Set before the jump, so that entering the page already finds the progress it has to lay the
    // cards out by.
    w.game->selectNo1 = c.progress;
    w.root->gotoAndStop("selectpage");
    ClipRef icon01 = w.find("icon01"), icon02 = w.find("icon02");
    EXPECT_EQ(icon01.x(), c.x1);
    EXPECT_EQ(icon01.currentFrame(), c.f1);
    EXPECT_TRUE(icon01.pressable());
    EXPECT_EQ(icon02.x(), c.x2);
    EXPECT_EQ(icon02.currentFrame(), c.f2);
    EXPECT_EQ(icon02.pressable(), c.pressable2);
    EXPECT_EQ(w.find("s1").currentFrame(), c.s1Frame);
    EXPECT_EQ(w.find("s1").pressable(), c.s1Frame == 1);
    EXPECT_EQ(w.find("s2").currentFrame(), c.s2Frame);
    EXPECT_EQ(w.find("s2").pressable(), c.s2Frame == 1);
}

// With progress 0 the first card is in the middle and the second is locked; with 1 the second has
// moved in, open, and the first is done; with 2 both are done and the first is in the middle
// again. The live arrow is the one leading to the card off screen.
INSTANTIATE_TEST_SUITE_P(Progress, HotelCarousel,
                         ::testing::Values(CarouselCase{0, 400, 2, 1200, 1, false, 2, 1},
                                           CarouselCase{1, -300, 3, 400, 2, true, 1, 2},
                                           CarouselCase{2, 400, 3, 1200, 3, true, 2, 1}),
                         [](const auto& info) {
                             // Test names must be unique within the suite and made of letters,
                             // digits and underscores. The progress alone tells the rows apart, so
                             // a second row with the same progress would need a longer name.
                             return "selectNo1_" + std::to_string(info.param.progress);
                         });

TEST(HotelSelect, LockedCardSlidesInAndTakesNoClick) {
    HotelWorld w;
    ASSERT_TRUE(w.game);
    w.toStartPage();
    w.click("playbut");
    ASSERT_EQ(w.root->currentLabel(), "selectpage");
    w.click("s2");
    // Long enough for the slide to end. The cards travel different distances: the first goes from
    // 400 to -300, the second from 1200 to 400.
    w.stage.advanceMs(800);
    ClipRef icon02 = w.find("icon02");
    EXPECT_EQ(icon02.x(), 400);
    EXPECT_EQ(w.find("icon01").x(), -300);
    EXPECT_EQ(icon02.currentFrame(), 1);
    w.click("icon02");
    EXPECT_EQ(w.root->currentLabel(), "selectpage") << "the locked card does nothing";
    w.click("s1");
    w.stage.advanceMs(800);
    EXPECT_EQ(w.find("icon01").x(), 400);
    w.click("icon01");
    EXPECT_EQ(w.root->currentLabel(), "level1");
}

// A press on an arrow during a slide must give its click sound and nothing more: no second slide,
// no reversal and no change of the arrows' frames.
TEST(HotelSelect, ArrowWhileSlidingPlaysOnlyTheClick) {
    HotelWorld w;
    ASSERT_TRUE(w.game);
    w.toStartPage();
    w.click("playbut");
    w.click("s2");
    w.stage.advanceMs(300);
    // The pointer goes over the arrow before the log is cleared, so that a hover sound cannot mix
    // with the single "btn" expected from the click.
    w.driver.moveOver(w.find("s1"));
    w.fakes.mixer.clearLog();
    // Read in mid-slide and compared at the end: had the card already reached -300 by now, the
    // press would not have met a running slide and the test would show nothing.
    const double x1 = w.find("icon01").x();
    w.click("s1");  // live again, but the cards are still moving
    EXPECT_EQ(w.played(), (std::vector<std::string>{"btn"}));
    EXPECT_EQ(w.find("s1").currentFrame(), 1);
    EXPECT_EQ(w.find("s2").currentFrame(), 2);
    w.stage.advanceMs(800);
    EXPECT_EQ(w.find("icon01").x(), -300) << "the slide that ran ends as it was";
    EXPECT_NE(x1, -300);
}

// Frame 1 of a toggle means on and frame 2 means off; `snd_mc` governs the music and `snd_mc1` the
// effects. Both are switched off on the start page, then followed through the level choice page,
// the end page and a replay.
TEST(HotelToggles, KeepTheirFramesAcrossScreensAndReplays) {
    HotelWorld w;
    ASSERT_TRUE(w.game);
    w.toStartPage();
    EXPECT_TRUE(w.playing("bg"));
    w.press("snd_mc.snd1_mc");
    EXPECT_EQ(w.find("snd_mc").currentFrame(), 2);
    EXPECT_FALSE(w.playing("bg"));
    w.press("snd_mc1.snd1_mc1");
    EXPECT_EQ(w.find("snd_mc1").currentFrame(), 2);
    w.click("playbut");
    EXPECT_EQ(w.find("snd_mc").currentFrame(), 2);
    EXPECT_EQ(w.find("snd_mc1").currentFrame(), 2);
    EXPECT_FALSE(w.playing("bg1")) << "music is off";
    w.fakes.mixer.clearLog();
    w.click("s2");
    EXPECT_TRUE(w.played().empty()) << "effects are off";
    // Music switched on on the level choice page starts bg1.
    w.press("snd_mc.snd1_mc");
    EXPECT_TRUE(w.playing("bg1"));
    EXPECT_EQ(w.find("snd_mc").currentFrame(), 1);
    // To the end page and back by replay: the toggles keep their frames.
    w.root->gotoAndStop("endpage");
    // Music was switched back on above, so this press turns it off again and the replay has an off
    // state to carry over in both toggles.
    w.press("snd_mc.snd1_mc");
    w.stage.advanceMs(600);
    w.click("replaybtn");
    EXPECT_EQ(w.root->currentLabel(), "startpage");
    EXPECT_EQ(w.find("snd_mc").currentFrame(), 2);
    EXPECT_EQ(w.find("snd_mc1").currentFrame(), 2);
    EXPECT_TRUE(w.fakes.mixer.playingSounds().empty()) << "the start page stays silent";
    // The track is chosen by the screen on which the music is switched on: the same press started
    // "bg1" on the level choice page.
    w.press("snd_mc.snd1_mc");
    EXPECT_TRUE(w.playing("bg")) << "on the start page the music is bg";
}

TEST(HotelToggles, EffectsRestartTheDryerOnlyWithToolOneInHand) {
    HotelWorld w;
    ASSERT_TRUE(w.game);
    w.toStartPage();
    w.click("playbut");
    w.click("icon01");
    ASSERT_EQ(w.root->currentLabel(), "level1");
    ClipRef carrier = w.find("dragMcc");
    ASSERT_GE(carrier.totalFrames(), 6);
    // Sets the carrier's frame directly instead of taking the tool from the tray, which would need
    // the level's opening played first. The check above makes sure that frame 6 exists.
    carrier.gotoAndStop(6);  // tool 1 in hand
    w.game->dryersound();
    EXPECT_TRUE(w.playing("dryer"));
    w.press("snd_mc1.snd1_mc1");
    EXPECT_FALSE(w.playing("dryer"));
    w.fakes.mixer.clearLog();
    // Switching the effects back on has to start the loop anew, since the carrier still shows tool
    // 1. The log was cleared while they were off, so the one entry comes from this press.
    w.press("snd_mc1.snd1_mc1");
    EXPECT_EQ(w.played(), (std::vector<std::string>{"dryer"}));
    EXPECT_EQ(w.fakes.mixer.log().front().loops, 1000);
    carrier.gotoAndStop(1);
    // The first press switches the effects off and the second on again; clearing the log in
    // between leaves just what switching on plays, which with an empty carrier is nothing.
    w.press("snd_mc1.snd1_mc1");
    w.fakes.mixer.clearLog();
    w.press("snd_mc1.snd1_mc1");
    EXPECT_TRUE(w.played().empty()) << "nothing in hand: nothing starts";
}

// Starting a loop that already runs must replace it, not stack a second one that no channel handle
// could stop any more.
TEST(HotelSounds, RepeatedLoopAndTickLeaveNothingBehind) {
    HotelWorld w;
    ASSERT_TRUE(w.game);
    w.toStartPage();
    w.game->dryersound();
    w.game->dryersound();
    w.game->timesound();
    w.game->timesound();
    int dryers = 0;
    // Each comparison adds 0 or 1, so this counts the instances still sounding; a plain check for
    // "dryer" could not tell one from two.
    for (const auto& s : w.fakes.mixer.playingSounds()) dryers += s == "dryer";
    EXPECT_EQ(dryers, 1);
    // With a single instance left, stopping the stored channel must silence it, which shows that
    // the handle belongs to the latest start.
    w.game->dryersoundChannel.stop();
    EXPECT_FALSE(w.playing("dryer"));
    // Two one-shots on the shared channel play both.
    w.fakes.mixer.clearLog();
    w.game->appearsound();
    w.game->starsound();
    EXPECT_TRUE(w.playing("appear"));
    EXPECT_TRUE(w.playing("star"));
}

TEST(HotelEnd, ReplayWithin500msSuppressesTheEntranceAndStartStopsAllFirst) {
    HotelWorld w;
    ASSERT_TRUE(w.game);
    w.toStartPage();
    w.root->gotoAndStop("endpage");
    // Replay comes well inside the 500 ms after which the end page would make its entrance; the
    // later wait of 1000 ms runs past that moment, so an entrance still pending would be heard.
    w.stage.advanceMs(200);
    // Hovering plays "btns" by itself, so it is done before the log is cleared; the "btns" at
    // log[0] then comes from the click.
    w.driver.moveOver(w.find("replaybtn"));
    w.fakes.mixer.clearLog();
    w.click("replaybtn");
    w.stage.advanceMs(1000);
    const auto& log = w.fakes.mixer.log();
    // Guards the two indexed reads below: with fewer than two events the test ends here instead of
    // reading past the log.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0].sound, "btns") << "replay plays the hover sound";
    EXPECT_EQ(log[1].kind, engine::SoundEvent::Kind::stopAll) << "then the start page stops all";
    for (const auto& s : w.played()) {
        EXPECT_NE(s, "finalsnd");
        EXPECT_NE(s, "appear");
    }
    EXPECT_FALSE(w.find("finalmc01").visible());
}

TEST(HotelEnd, EntranceSaveAndPrint) {
    HotelWorld w;
    ASSERT_TRUE(w.game);
    w.toStartPage();
    w.root->gotoAndStop("endpage");
    EXPECT_FALSE(w.find("finalmc01").visible());
    // Covers the 500 ms delay and the growth of the picture, which has to have settled at scale 1
    // by then.
    w.stage.advanceMs(1200);
    EXPECT_TRUE(w.find("finalmc01").visible());
    EXPECT_EQ(w.find("finalmc01").scaleX(), 1);
    EXPECT_TRUE(w.playing("finalsnd"));

    // The process id keeps test processes running at the same time out of each other's folder; the
    // removal that follows clears what an earlier run with the same id may have left.
    const auto dir =
        std::filesystem::temp_directory_path() / ("hotel-save-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The answer has to be in place before the click, because the dialog is asked while the click
    // is handled.
    w.fakes.saveDialog.addAnswer(dir / "Dabbleton.jpg");
    w.click("saveBut");
    ASSERT_EQ(w.fakes.saveDialog.askedNames(), (std::vector<std::string>{"Dabbleton.jpg"}));
    std::ifstream in(dir / "Dabbleton.jpg", std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    auto picture = engine::decodeJpeg(bytes);
    // An ASSERT, because the decoded picture is dereferenced on the next lines.
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 800);
    EXPECT_EQ(picture->height, 480);
    std::filesystem::remove_all(dir);

    w.click("printBut");
    ASSERT_EQ(w.fakes.printJobs.jobCount(), 1u);
    const auto& job = w.fakes.printJobs.job(0);
    EXPECT_TRUE(job.sent);
    EXPECT_FALSE(job.pages.empty());
    EXPECT_EQ(w.find("finalBg").scaleX(), 1) << "the picture's size is restored";
}

TEST(HotelHover, GrowsOnRollOverAndShrinksOnTheNextOut) {
    HotelWorld w;
    ASSERT_TRUE(w.game);
    w.toStartPage();
    ClipRef play = w.find("playbut");
    const double s = play.scaleX();
    w.driver.moveOver(play);
    EXPECT_NEAR(play.scaleX(), s + 0.05, 1e-12);
    EXPECT_TRUE(w.playing("btns"));
    // A spot off both the button and the toggle, so moving there gives a pointer-out without
    // entering another control under test.
    w.driver.move({2, 600});
    EXPECT_NEAR(play.scaleX(), s, 1e-12);
    // A pointer-out after an entry cleared the grown control is harmless.
    w.driver.moveOver(play);
    w.game->overMc = {};
    w.driver.move({2, 600});
    // With `overMc` empty there is no record of what to shrink, so the button keeps its extra 0.05
    // and nothing else is touched.
    EXPECT_NEAR(play.scaleX(), s + 0.05, 1e-12);
    w.driver.moveOver(w.find("snd_mc"));
    w.driver.move({2, 600});
    EXPECT_FALSE(w.game->overMc);
}

TEST(HotelPlaythrough, FromTheLoadingScreenToTheEndPageAndBack) {
    HotelWorld w;
    ASSERT_TRUE(w.game);
    w.renderScreen("1_loading");
    // Together with the 160 ticks below this makes 310, past the 305 at which the Play button
    // shows; the further 1100 ms let it finish its rise of one second.
    w.stage.advanceTicks(150);
    w.renderScreen("2_preloader");
    w.stage.advanceTicks(160);
    w.stage.advanceMs(1100);
    w.renderScreen("2_preloader_play");
    w.driver.clickOn(w.preloader().child("playButton"));
    ASSERT_EQ(w.root->currentLabel(), "startpage");
    w.stage.advanceMs(1000);
    w.renderScreen("3_startpage");
    ASSERT_TRUE(w.click("playbut"));
    ASSERT_EQ(w.root->currentLabel(), "selectpage");
    w.stage.advanceMs(1000);
    w.renderScreen("4_selectpage");
    ASSERT_TRUE(w.click("icon01"));
    ASSERT_EQ(w.root->currentLabel(), "level1");
    w.stage.advanceMs(1000);
    w.renderScreen("5_level1");
    Level1Player level1{w};
    level1.wholeLevel();
    ASSERT_TRUE(w.click("finalMc.nextBut"));
    ASSERT_EQ(w.root->currentLabel(), "selectpage");
    // Finishing level 1 raises the progress to 1, so the page opens with the second card already
    // at 400 and it can be clicked without an arrow.
    EXPECT_EQ(w.game->selectNo1, 1);
    EXPECT_EQ(w.find("icon02").x(), 400);
    w.stage.advanceMs(1000);
    w.renderScreen("4_selectpage_level1_done");
    ASSERT_TRUE(w.click("icon02"));
    ASSERT_EQ(w.root->currentLabel(), "page2");
    w.stage.advanceMs(1000);
    w.renderScreen("6_page2");
    // Level 2's rooms are played in its own tests; here they are taken as done, so its map
    // goes straight to the result panel.
    w.game->roomval1 = w.game->roomval2 = w.game->roomval3 = 1;
    // The first press leads to the result panel, which is given 2 s to come in; the second press
    // leaves it for the end page.
    ASSERT_TRUE(w.press("finalMc.nextBut"));
    w.stage.advanceMs(2000);
    ASSERT_TRUE(w.press("finalMc.nextBut"));
    ASSERT_EQ(w.root->currentLabel(), "endpage");
    EXPECT_EQ(w.game->selectNo1, 2);
    w.stage.advanceMs(1000);
    w.renderScreen("7_endpage");
    ASSERT_TRUE(w.click("replaybtn"));
    EXPECT_EQ(w.root->currentLabel(), "startpage");
    EXPECT_EQ(w.game->selectNo1, 0);
    // Level 1 again after level 2 sets the progress back to 1.
    w.game->selectNo1 = 2;
    w.root->gotoAndStop("selectpage");
    // With progress 2 the first card stands in the middle again, so no slide is needed before this
    // click.
    w.click("icon01");
    level1.wholeLevel();
    w.click("finalMc.nextBut");
    // Finishing a level writes its own number over the progress instead of keeping the higher one,
    // so a replayed level 1 takes level 2 back from done to open.
    EXPECT_EQ(w.game->selectNo1, 1);
    EXPECT_EQ(w.find("icon02").currentFrame(), 2) << "level 2 open, not done";
}

}  // namespace
}  // namespace hotel::test

namespace hotel::test {
namespace {

// The package holds what the hotel's code names, and its actions call only what the game root
// registers.
TEST(HotelPackage, HoldsWhatTheCodeNames) {
    // A running game is needed, not just the package, because the method and channel names checked
    // further down are read from the context it has set up.
    HotelWorld w;
    ASSERT_TRUE(w.game);
    const auto& context = *w.root->context();
    // Expectations only gather mismatches as they are stated; the comparison with an empty list
    // near the end then reports all of them in one failure.
    engine::PackageExpectations expect(*context.library);
    expect.symbol(w.root->symbolId())
        .frames(7)
        .className("HotelGame")
        .label("Preloader", 2)
        .label("startpage", 3)
        .label("selectpage", 4)
        .label("level1", 5)
        .label("page2", 6)
        .label("endpage", 7)
        .child(1, "barra_mc")
        .child(3, "playbut")
        .child(4, "icon01")
        .child(4, "icon02")
        .child(4, "s1")
        .child(4, "s2")
        .child(5, "dragMcc")
        .child(7, "finalBg")
        .child(7, "finalmc01")
        .child(7, "replaybtn")
        .child(7, "saveBut")
        .child(7, "printBut");
    // Frames 3 to 7 are the five screens from the start page to the end page, and each must carry
    // both toggles and the two shared animations; the two loading frames are left out.
    for (int frame = 3; frame <= 7; ++frame) {
        expect.symbol(w.root->symbolId())
            .child(frame, "snd_mc")
            .child(frame, "snd_mc1")
            .child(frame, "maskAnim")
            .child(frame, "starmc1");
    }
    expect.classNamed("PortalPreloader").classNamed("loadingcopy6_89").classNamed("star_233");
    expect.symbol("PortalPreloader")
        .child(1, "spin")
        .child(1, "loadingBar")
        .child(1, "playButton")
        .child(1, "logo")
        .child(1, "clickZone");
    expect.symbol("loadingcopy6_89").frames(305);
    expect.symbol("PreloadBar").frames(100);
    // Hands over the names the running game has registered, so that a package action calling an
    // unregistered one turns up as a mismatch here and not as a dead button in play.
    expect.registeredMethods(context.methods.methodNames());
    expect.registeredChannels(context.methods.channelNames());
    EXPECT_EQ(expect.mismatches(), std::vector<std::string>{});
    for (const char* sound : {"bg", "bg1", "btn", "btns", "appear", "appear1", "gift", "star",
                              "finalsnd", "towel", "put3", "point", "timesnd", "dryer"}) {
        EXPECT_TRUE(context.sounds->contains(sound)) << sound;
    }
}

}  // namespace
}  // namespace hotel::test
