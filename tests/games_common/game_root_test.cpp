// What the games share: sounds gated by the toggles, delayed steps with their screen guard,
// hover growth, the loading bar, and printing and saving the final picture.
#include "games/common/game_root.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <set>

#include "engine/audio/sound.h"
#include "engine/audio/sound_library.h"
#include "engine/testing/driver.h"
#include "tests/games_common/test_world.h"
#include "tests/support/close_button.h"

namespace games {
namespace {

using engine::ClipRef;

// Each test builds its own World, acts on the game root by direct calls, simulated pointer moves
// or an advanced stage clock, and reads the outcome from clip frames and scales and from fakes
// that record sounds, print jobs and save dialogs. Time moves only through the stage's advance
// calls, so delays and ticks are exact. The sound tests read the toggle clips as state: frame 1 is
// on, frame 2 is off. FinalWorld extends the World with a wired final page, and its tests start on
// the level screen.
TEST(GameRoot, EffectsAndMusicFollowTheirToggles) {
    World w;
    engine::Playback channel;
    w.game->playEffect("pop", channel);
    w.game->restartMusic("music", 0.4);
    EXPECT_EQ(w.played(), (std::vector<std::string>{"pop", "music"}));
    // The log's last entry is the music, because the effect was played before it.
    EXPECT_EQ(w.fakes.mixer.log().back().loops, 1000);
    EXPECT_DOUBLE_EQ(w.fakes.mixer.log().back().volume, 0.4);
    w.game->restartMusic("music", 0.4);
    // A second copy of "music" in this list would mean the restart had left the first track
    // running under the new one.
    EXPECT_EQ(w.fakes.mixer.playingSounds(), (std::vector<std::string>{"pop", "music"}))
        << "every restart starts the track anew, the old one stopped";
    // Music and effects have separate toggles, so both clips go to frame 2 to silence everything.
    w.game->find("snd_mc").gotoAndStop(2);
    w.game->find("snd_mc1").gotoAndStop(2);
    // The log still holds the plays made while the toggles were on; without clearing it, the
    // emptiness check below would fail.
    w.fakes.mixer.clearLog();
    w.game->playEffect("pop", channel);
    w.game->playLoop("loop", channel);
    // With music off a restart does only half its work: it stops the running track and starts
    // none.
    w.game->restartMusic("music", 0.4);
    EXPECT_TRUE(w.played().empty());
    EXPECT_FALSE(w.fakes.mixer.isPlaying("music")) << "music off: the old track stopped";
}

TEST(GameRoot, DelayedStepsCheckTheScreen) {
    World w;
    w.root->gotoAndStop("level");
    int runs = 0;
    w.game->delayedStep(500, [&] { ++runs; });
    w.game->delayedStep(800, [&] { ++runs; });
    // 600 ms lies between the two delays, so the 500 ms step has run and the 800 ms one is still
    // pending when the screen changes.
    w.stage.advanceMs(600);
    EXPECT_EQ(runs, 1);
    w.root->gotoAndStop("startPage");
    // The clock is now at 1200 ms, well past 800, so the unchanged count means the step was
    // dropped and is not merely late.
    w.stage.advanceMs(600);
    EXPECT_EQ(runs, 1) << "the level is no longer shown";
}

TEST(GameRoot, LoadingBarFollowsTheBytesAndTakesUnknownCountsAsLoaded) {
    struct Case {
        int64_t loaded, total;
        int frame;
        bool done;
    };
    // The frame is the loaded percentage rounded down: 1 of 4 gives 25, and 999 of 1000 gives 99,
    // so frame 100 is kept for a finished load. A total of 0 counts as loaded whatever the first
    // number is, which also avoids dividing by zero.
    for (Case c : {Case{0, 0, 100, true}, Case{1, 4, 25, false}, Case{999, 1000, 99, false},
                   Case{1000, 1000, 100, true}, Case{5, 0, 100, true}}) {
        // A finished case hides the bar, so each case needs a fresh World to start from a visible
        // one.
        World w;
        w.context->bytesLoaded = c.loaded;
        w.context->bytesTotal = c.total;
        ClipRef bar = w.game->find("barMc");
        // One call does all three things checked here: it moves the bar, hides it when loading is
        // done, and returns whether it is done.
        EXPECT_EQ(w.game->preloadStep(bar), c.done);
        EXPECT_EQ(bar.currentFrame(), c.frame);
        EXPECT_EQ(bar.visible(), !c.done);
    }
}

TEST(GameRoot, HoverGrowthAndItsPointerOut) {
    World w;
    ClipRef toggle = w.game->find("snd_mc");
    int sounds = 0;
    w.game->addHover(toggle, 0.1, [&] { ++sounds; });
    w.driver.moveOver(toggle);
    EXPECT_NEAR(toggle.scaleX(), 1.1, 1e-12);
    EXPECT_EQ(sounds, 1);
    // This point is clear of the toggle, so the move counts as the pointer leaving it.
    w.driver.move({700, 400});
    EXPECT_NEAR(toggle.scaleX(), 1.0, 1e-12);
    w.driver.moveOver(toggle);
    // The shrink acts on the clip recorded in overMc. With the record emptied while the pointer is
    // still over the toggle, the pointer-out finds nothing to shrink and the scale stays at 1.1.
    w.game->overMc = {};  // an entry cleared it
    w.driver.move({700, 400});
    EXPECT_NEAR(toggle.scaleX(), 1.1, 1e-12) << "nothing recorded: nothing shrinks";
    // The pointer-out listener must go even when there was nothing to shrink, or it would linger
    // on the stage root.
    EXPECT_FALSE(w.stage.root()->hasListener(engine::PointerEvent::Out, "outFun"));
}

// A control whose origin is its corner (like art placed from far away) grows about the centre
// of its picture, so that what lay under the pointer stays there, and shrinks back in place.
TEST(GameRoot, HoverGrowthKeepsTheControlsCentre) {
    World w;
    ClipRef toggle = w.game->find("snd_mc1");  // its art from its origin to (40, 40), at x 100
    w.game->addHover(toggle, 0.1, {});
    const auto before = engine::Driver::centre(toggle);
    ASSERT_TRUE(before);
    // The art covers x 100 to 140 and y 0 to 40, with its centre at (120, 20). Grown to 44 by 44
    // about that centre it starts at (98, -2), so (101, 1) stays inside.
    w.driver.move({101, 1});  // just inside its top-left corner
    ASSERT_NEAR(toggle.scaleX(), 1.1, 1e-12);
    const auto grown = engine::Driver::centre(toggle);
    ASSERT_TRUE(grown);
    EXPECT_NEAR(grown->x, before->x, 1e-9);
    EXPECT_NEAR(grown->y, before->y, 1e-9);
    EXPECT_EQ(w.stage.hitTarget({101, 1}), toggle.lock())
        << "the corner is still under the pointer";
    // Growing about the centre shifts the origin as well as the scale, so leaving has to undo
    // both: x returns from 98 to 100 and y from -2 to 0.
    w.driver.move({700, 400});
    EXPECT_NEAR(toggle.scaleX(), 1.0, 1e-12);
    EXPECT_NEAR(toggle.x(), 100, 1e-9);
    EXPECT_NEAR(toggle.y(), 0, 1e-9);
}

// The close-button check of the games' screens: a live clip in the bottom-left corner is
// found at both window sizes, a known one passes, and a known one that moved away fails.
TEST(GameRoot, TheCloseButtonCheckFindsLiveClipsInTheCornerAndKeepsItsTableShrinking) {
    World w;
    ClipRef toggle = w.game->find("snd_mc");
    toggle.setButtonMode(true);
    toggle.setX(10);
    toggle.setY(440);
    const auto area = w.stage.root();
    const auto found = tt::test::underCloseButton(w.root, area);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].path, "snd_mc");
    EXPECT_EQ(found[0].windows, "1280x720 800x480");
    // The table of known clips is empty here, so the find must be reported. The macro passes only
    // if the call raises exactly one non-fatal failure containing this text.
    EXPECT_NONFATAL_FAILURE(tt::test::checkCloseButton("test", "s", w.root, area, {}),
                            "test, s, snd_mc");
    // This call is not wrapped, so a failure raised for a listed clip would fail this test
    // directly.
    tt::test::checkCloseButton("test", "s", w.root, area, {{"s", "snd_mc"}});
    // Away from the corner nothing is found, which makes the table's entry stale. The check
    // reports such an entry, so that the table has to shrink as clips are moved.
    toggle.setX(300);
    EXPECT_TRUE(tt::test::underCloseButton(w.root, area).empty());
    EXPECT_NONFATAL_FAILURE(
        tt::test::checkCloseButton("test", "s", w.root, area, {{"s", "snd_mc"}}),
        "no longer under the close button");
}

TEST(GameRoot, PrintPagesThePictureAndRestoresItsSize) {
    World w;
    // The picture is 800 wide and the page 400, so it prints at half size. A page 200 high then
    // takes 400 of the picture's own units, which is why the areas below are 800 by 400 and the
    // second one starts at y 400.
    w.fakes.printJobs.setup().pageWidth = 400;
    w.fakes.printJobs.setup().pageHeight = 200;
    ClipRef picture = w.game->find("bgMc");
    w.game->printPicture(picture);
    ASSERT_EQ(w.fakes.printJobs.jobCount(), 1u);
    const auto& job = w.fakes.printJobs.job(0);
    ASSERT_EQ(job.pages.size(), 2u);
    EXPECT_EQ(job.pages[0].area.x, 0);
    EXPECT_EQ(job.pages[0].area.y, 0);
    EXPECT_EQ(job.pages[0].area.width, 800);
    EXPECT_EQ(job.pages[0].area.height, 400);
    EXPECT_EQ(job.pages[1].area.y, 400);
    EXPECT_EQ(job.pages[1].area.height, 400);
    EXPECT_TRUE(job.sent);
    // Fitting to the page must leave no trace on the clip, which is still on the stage after
    // printing.
    EXPECT_EQ(picture.scaleX(), 1);
    EXPECT_EQ(picture.scaleY(), 1);
    EXPECT_EQ(picture.width(), 800);

    // The fake still records a job that does not start, so it is read as job 1 and must have no
    // pages.
    w.fakes.printJobs.setup().starts = false;
    w.game->printPicture(picture);
    EXPECT_EQ(w.fakes.printJobs.job(1).pages.size(), 0u) << "no printer: nothing happens";
}

TEST(GameRoot, SaveCancelledWritesNothing) {
    World w;
    std::optional<engine::SavePictureResult> result;
    // The return value says only that the save was begun, so it is true even for a cancelled one.
    // The outcome arrives through the callback.
    EXPECT_TRUE(w.game->savePicture(w.game->find("bgMc"), 800, 480, "Test.jpg",
                                    [&result](const engine::SavePictureResult& r) { result = r; }));
    // No time has been advanced, so with this fake the callback has already run by the time
    // savePicture() returns.
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, engine::SavePictureResult::Status::cancelled);
    EXPECT_EQ(w.fakes.saveDialog.askedNames(), (std::vector<std::string>{"Test.jpg"}));
}

TEST(GameRoot, ASecondSaveWhileTheDialogIsOpenDoesNothing) {
    World w;
    // Holding the dialog keeps its answer back until release(), which is the only way to have a
    // second call arrive while the first is open.
    w.fakes.saveDialog.hold(true);
    int told = 0;
    const auto done = [&told](const engine::SavePictureResult&) { ++told; };
    EXPECT_TRUE(w.game->savePicture(w.game->find("bgMc"), 800, 480, "Test.jpg", done));
    // The refused call asks for no name and its callback is never told: after the release the
    // count is 1, not 2.
    EXPECT_FALSE(w.game->savePicture(w.game->find("bgMc"), 800, 480, "Test.jpg", done));
    EXPECT_EQ(told, 0);
    w.fakes.saveDialog.release();
    EXPECT_EQ(told, 1);
    EXPECT_EQ(w.fakes.saveDialog.askedNames(), (std::vector<std::string>{"Test.jpg"}));
}

// The tables a game root names its package's methods and channels with.
TEST(GameRoot, MethodAndChannelTablesReachTheGamesMembers) {
    World w;
    // Two names may lead to the same member, so the two calls below bring the counter to 2.
    w.game->methods<TestGame>({{"count", &TestGame::count}, {"countToo", &TestGame::count}});
    EXPECT_TRUE(w.game->call("count"));
    EXPECT_TRUE(w.game->call("countToo"));
    EXPECT_FALSE(w.game->call("other"));
    EXPECT_EQ(w.game->counted, 2);

    engine::Playback loop = w.game->playSound("loop", 1000);
    // The table takes the address of the playback, so `loop` must outlive every use of the
    // channel's name.
    w.game->channels({{"loopChannel", &loop}});
    EXPECT_EQ(w.context->methods.channelNames(), (std::set<std::string>{"loopChannel"}));
    ASSERT_TRUE(w.fakes.mixer.isPlaying("loop"));
    EXPECT_TRUE(w.context->methods.stopChannel("loopChannel"));
    EXPECT_FALSE(w.fakes.mixer.isPlaying("loop"));
}

TEST(GameRoot, TheEffectsToggleStopsItsLoopsAndResumesOnlyWhenOnAgain) {
    World w;
    ClipRef toggle = w.game->find("snd_mc1");
    engine::Playback loop = w.game->playSound("loop", 1000);
    int resumed = 0;
    const auto resume = [&] { ++resumed; };
    // The name belongs to the other toggle, so the call returns false and leaves the effects clip
    // on its frame. The result tells the caller whether the press was dealt with.
    EXPECT_FALSE(w.game->toggleEffects("snd1_mc", {&loop}, resume)) << "the music's part";
    EXPECT_EQ(toggle.currentFrame(), 1);
    // Going from on to off stops the listed loops but does not resume; only the next call, from
    // off to on, does.
    EXPECT_TRUE(w.game->toggleEffects("snd1_mc1", {&loop}, resume));
    EXPECT_EQ(toggle.currentFrame(), 2);
    EXPECT_FALSE(w.fakes.mixer.isPlaying("loop"));
    EXPECT_FALSE(w.game->effectsOn());
    EXPECT_EQ(resumed, 0);
    EXPECT_TRUE(w.game->toggleEffects("snd1_mc1", {&loop}, resume));
    EXPECT_EQ(toggle.currentFrame(), 1);
    EXPECT_TRUE(w.game->effectsOn());
    EXPECT_EQ(resumed, 1);
    EXPECT_TRUE(w.game->toggleEffects("snd1_mc1", {}));  // no loops, nothing to resume
    EXPECT_EQ(toggle.currentFrame(), 2);
}

TEST(GameRoot, ANewRunsChannelsHoldNothingOfTheLastRun) {
    World w;
    engine::Playback loop = w.game->playSound("loop", 1000);
    w.game->restartMusic("music", 0.4);
    ASSERT_TRUE(loop && w.game->bgChannel);
    // Only `loop` is listed, yet the game's own music channel is emptied with it.
    w.game->forgetChannels({&loop});
    EXPECT_FALSE(loop);
    EXPECT_FALSE(w.game->bgChannel);
}

TEST(GameRoot, LoadingWaitsForTheBytesThenGoesToTheGame) {
    World w;
    // The counts are set before loading starts, since equal or unknown ones would send the game
    // straight on. 1 of 2 puts the bar on frame 50.
    w.context->bytesLoaded = 1;
    w.context->bytesTotal = 2;
    w.game->startLoading("barMc");
    w.stage.advanceTicks(2);
    EXPECT_EQ(w.game->find("barMc").currentFrame(), 50);
    EXPECT_EQ(w.game->screen(), "loading");
    w.context->bytesLoaded = 2;
    w.stage.advanceTicks(2);
    EXPECT_FALSE(w.game->find("barMc").visible());
    EXPECT_EQ(w.game->screen(), "startPage");
    // The tick has to remove itself once it has moved on, or it would go on running on the later
    // screens.
    EXPECT_FALSE(w.stage.hasTick(*w.root, "loading"));
    EXPECT_EQ(w.game->entries, (std::vector<std::string>{"loading", "startPage"}))
        << "each screen's entry, the first frame's as the loading screen's";
    w.root->gotoAndStop("level");
    EXPECT_EQ(w.game->entries.back(), "level");
}

// The final page's buttons, here three clips of the test game's level: replay, save, print.
struct FinalWorld : World {
    std::vector<std::string> sounds;
    bool ignoring = false;
    FinalWorld() {
        root->gotoAndStop("level");
        // The callbacks capture `this`, so they are valid only while this object lives.
        // ignoreClick reads `ignoring` at the time of the call, so a test can set it after the
        // wiring.
        game->wireFinalPage({.picture = "bgMc",
                             .fileName = "Test.jpg",
                             .startLabel = "startPage",
                             .replay = {"nextBut", "replayFun"},
                             .save = {"thing", "saveFun"},
                             .print = {"snd_mc1", "printFunc"},
                             .replaySound = [this] { sounds.push_back("replay"); },
                             .pressSound = [this] { sounds.push_back("press"); },
                             .ignoreClick = [this] { return ignoring; }});
    }
    ClipRef button(std::string_view name) const { return game->find(name); }
};

TEST(GameRoot, TheFinalPagesButtonsSavePrintAndReplay) {
    FinalWorld w;
    for (const char* name : {"nextBut", "thing", "snd_mc1"}) {
        EXPECT_TRUE(w.button(name).buttonMode()) << name;
    }
    ASSERT_TRUE(w.driver.clickOn(w.button("thing")));
    EXPECT_EQ(w.fakes.saveDialog.askedNames(), (std::vector<std::string>{"Test.jpg"}));
    // The pointer still rests on the button after the click, so the growth has not been undone.
    EXPECT_NEAR(w.button("thing").scaleX(), 1 + GameRoot::kHoverGrowth, 1e-12)
        << "it grows under the pointer";
    ASSERT_TRUE(w.driver.clickOn(w.button("snd_mc1")));
    ASSERT_EQ(w.fakes.printJobs.jobCount(), 1u);
    EXPECT_TRUE(w.fakes.printJobs.job(0).sent);
    EXPECT_EQ(w.sounds, (std::vector<std::string>{"press", "press"}));
    // Replay comes last because it leaves the level, the screen the other buttons were wired on.
    ASSERT_TRUE(w.driver.clickOn(w.button("nextBut")));
    EXPECT_EQ(w.sounds.back(), "replay");
    EXPECT_EQ(w.game->screen(), "startPage");
}

TEST(GameRoot, TheFinalPagesButtonsTakeNoClickWhileTheGameSaysSo) {
    FinalWorld w;
    w.ignoring = true;
    for (const char* name : {"thing", "snd_mc1", "nextBut"}) {
        // clickOn() reports that the click reached the button, not that the button acted.
        // Asserting it shows that the silence below comes from the game ignoring the click and not
        // from a miss.
        ASSERT_TRUE(w.driver.clickOn(w.button(name))) << name;
    }
    EXPECT_TRUE(w.fakes.saveDialog.askedNames().empty());
    EXPECT_EQ(w.fakes.printJobs.jobCount(), 0u);
    EXPECT_TRUE(w.sounds.empty());
    EXPECT_EQ(w.game->screen(), "level");
}

}  // namespace
}  // namespace games
