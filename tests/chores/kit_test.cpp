// The chores game's play kit on the real package: the praise panel, the rub fills and the
// counter, the timer fill, the bars' done and end frames, the rub step, the pointer guard, the
// carrier's picks and puts, the sparkle and the hint arrows' hotspots.
#include <gtest/gtest.h>

#include "games/chores/play_kit.h"
#include "tests/chores/chores_world.h"

namespace chores::test {
namespace {

using engine::ClipRef;

// A level page shown, with its entry done.
struct KitFixture : ::testing::Test {
    // gtest builds a new fixture for each test, so pages, sounds and the thing in hand never carry
    // over from one test to the next.
    ChoresWorld w;
    void onPage(const std::string& label) {
        ASSERT_TRUE(w.game);
        w.toStartPage();
        w.show(label);
        ASSERT_EQ(w.screen(), label);
        // Sounds from the loading screen and the page's entry are dropped, so timesPlayed() counts
        // only what the test itself sets off.
        w.fakes.mixer.clearLog();
    }
    // Looked up anew at each call, because the bar has a fill only on some of its frames and a
    // reference from an earlier frame may be dead.
    ClipRef fill() const { return w.find("barMc.loadClip"); }
    // Advances the bar's fill `steps` frames, as rub steps do.
    void step(int steps) {
        for (int n = 0; n < steps; ++n) fill().nextFrame();
    }
};

// Each lower bound belongs to its own word: 0.25 * 4 = 1 gives word 2, while 0.2499 * 4 stays just
// below 1 and gives word 1.
TEST(ChoresPraiseWord, EachOfTheFourWordsHasAQuarterOfTheRange) {
    struct Case {
        double uniform;
        int word;
    };
    for (const Case& c : {Case{0.0, 1}, Case{0.2499, 1}, Case{0.25, 2}, Case{0.5, 3},
                          Case{0.7499, 3}, Case{0.75, 4}, Case{0.9999, 4}}) {
        EXPECT_EQ(PraisePanel::wordFor(c.uniform), c.word) << c.uniform;
    }
}

TEST_F(KitFixture, APraiseDrawsAWordOnceAndNotAgainOnTheSameFrame) {
    onPage("page1");
    ClipRef panel = w.find("textmc");
    EXPECT_EQ(panel.currentFrame(), 2) << "every entry sends the panel to its idle frame";
    EXPECT_EQ(panel.x(), 575);
    EXPECT_EQ(panel.y(), 70);
    // The first praise takes 0.6, which lies between 0.5 and 0.75 and so is word 3. The repeated
    // praise(4) must draw nothing: if it did, it would use up the 0.1 and randomwords would
    // already be 1 there.
    w.stage.random().script({0.6, 0.1});
    w.game->praise(4);
    EXPECT_EQ(w.game->randomwords, 3);
    EXPECT_EQ(w.find("textmc.wordsmc").currentFrame(), 3);
    EXPECT_EQ(w.timesPlayed("star"), 1);
    EXPECT_TRUE(w.transitions.isRunning(panel, engine::TransitionKind::Photo));
    // Lets the first flash run out, so that the check after the second praise can tell that no new
    // one was started.
    w.stage.advanceMs(500);
    w.game->praise(4);
    EXPECT_EQ(w.game->randomwords, 3) << "the same frame again changes nothing";
    EXPECT_EQ(w.timesPlayed("star"), 1);
    EXPECT_FALSE(w.transitions.isRunning(panel, engine::TransitionKind::Photo));
    // Moves the panel off the praise's frame, so the next praise is a fresh arrival and takes the
    // scripted 0.1, word 1.
    w.game->showText(5);
    w.game->praise(1);
    EXPECT_EQ(w.game->randomwords, 1) << "after another frame a new word";
    EXPECT_EQ(w.timesPlayed("star"), 2);
}

TEST_F(KitFixture, APanelTextFlashesInAndFadesOut) {
    onPage("page3");
    ClipRef panel = w.find("textmc");
    EXPECT_EQ(panel.x(), 275);
    w.game->showText(7);
    EXPECT_EQ(panel.currentFrame(), 7);
    EXPECT_EQ(w.timesPlayed("star"), 0) << "a text is no praise";
    // 1100 ms outlasts the flash here and the fade below, so visible() is read once the transition
    // is over and not midway.
    w.stage.advanceMs(1100);
    EXPECT_TRUE(panel.visible());
    w.game->fadeText();
    w.stage.advanceMs(1100);
    EXPECT_FALSE(panel.visible());
    w.game->praise(1);
    EXPECT_TRUE(panel.visible()) << "the praise's flash shows it again";
}

// One fill of one page's bar: the bar frame that shows it, how far it is from full, and what the
// bar does then.
struct FillCase {
    const char* page;
    int barFrame;
    int steps;  // steps to fill
    // How often "towel" sounds over the whole fill, about once every 16 to 17 steps: 18 times in
    // 299 steps, 24 in 396, and not at all in the 10-step fill.
    int towels;
    // The bar's own frame once the fill is full. It differs by fill: page2's frame 3 ends on 2,
    // but its frame 4 ends on 5.
    int doneFrame;
};

class ChoresFills : public ::testing::TestWithParam<FillCase> {
  protected:
    ChoresWorld w;
};

// A fill starts on frame 1, so it needs one step fewer than its last frame's number: 299 steps
// bring it to frame 300.
TEST_P(ChoresFills, FullAfterLastFrameLessOneStepsThenTheBarFliesOut) {
    const FillCase& c = GetParam();
    ASSERT_TRUE(w.game);
    w.toStartPage();
    w.show(c.page);
    ClipRef bar = w.find("barMc");
    EXPECT_EQ(bar.currentFrame(), 1);
    bar.gotoAndStop(c.barFrame);
    EXPECT_TRUE(w.transitions.isRunning(bar, engine::TransitionKind::Fly)) << "flies in";
    // The fly-in has to be over before the fill is full, or the Fly check after the last step
    // could be seeing the fly-in instead of the fly-out.
    w.stage.advanceMs(1100);
    // Started by hand so that there is a running sound for page1's full bar to stop. The log is
    // cleared afterwards, which leaves only the sounds of the steps to count.
    w.game->mach01sound();
    w.fakes.mixer.clearLog();
    ClipRef fill = w.find("barMc.loadClip");
    ASSERT_TRUE(fill);
    EXPECT_EQ(fill.currentFrame(), 1);
    EXPECT_FALSE(fill.isPlaying()) << "a fill rests until a step moves it";
    // Counting from 1 makes this one step fewer than the fill needs: nine of ten for page1's frame
    // 3. The single nextFrame() after it is the one that tips the bar over.
    for (int n = 1; n < c.steps; ++n) fill.nextFrame();
    EXPECT_EQ(bar.currentFrame(), c.barFrame) << "one step short";
    fill.nextFrame();
    EXPECT_EQ(bar.currentFrame(), c.doneFrame);
    EXPECT_EQ(w.timesPlayed("towel"), c.towels);
    EXPECT_EQ(w.timesPlayed("point"), 1);
    EXPECT_TRUE(w.transitions.isRunning(bar, engine::TransitionKind::Fly)) << "flies out";
    if (std::string(c.page) == "page1") {
        EXPECT_FALSE(w.playing("mach01"));
    }
    // Further steps find no fill: the bar stays on its done frame.
    w.find("barMc.loadClip").nextFrame();
    EXPECT_EQ(bar.currentFrame(), c.doneFrame);
    w.stage.advanceMs(1100);
    EXPECT_FALSE(bar.visible());
}

INSTANTIATE_TEST_SUITE_P(
    Bars, ChoresFills,
    ::testing::Values(FillCase{"page1", 3, 10, 0, 2}, FillCase{"page1", 4, 396, 24, 2},
                      FillCase{"page1", 5, 298, 18, 2}, FillCase{"page1", 6, 299, 18, 2},
                      FillCase{"page2", 3, 299, 18, 2}, FillCase{"page2", 4, 299, 18, 5},
                      FillCase{"page4", 3, 299, 18, 2}),
    [](const auto& info) {
        // gtest needs a unique name for each case, and page plus bar frame gives one, such as
        // page1_frame3.
        return std::string(info.param.page) + "_frame" + std::to_string(info.param.barFrame);
    });

TEST_F(KitFixture, TheTimerRunsByItselfTicksAndEndsItsBarThenTheStepFollows) {
    onPage("page1");
    int called = 0;
    // Puts a counter under the name that the timer's end calls, so the follow-up step can be seen
    // to run, and to run once.
    w.game->method("feedFunc_43", [&called] { ++called; });
    ClipRef bar = w.find("barMc");
    bar.gotoAndStop(7);
    w.stage.advanceTicks(1);
    EXPECT_EQ(w.find("barMc.loadClip").currentFrame(), 2) << "it plays from frame 1";
    w.stage.advanceTicks(8);
    EXPECT_EQ(w.timesPlayed("timesnd"), 1) << "the tick on frame 10";
    EXPECT_TRUE(w.playing("timesnd"));
    // The 9 ticks so far have brought the fill from frame 1 to 10. Another 99 make it 109, one
    // short of the end, and the tick after that reaches 110 and moves the bar on.
    w.stage.advanceTicks(99);
    EXPECT_EQ(bar.currentFrame(), 7);
    w.stage.advanceTicks(1);
    EXPECT_EQ(bar.currentFrame(), 8) << "110 frames a run";
    EXPECT_FALSE(w.playing("timesnd"));
    EXPECT_TRUE(w.transitions.isRunning(bar, engine::TransitionKind::Fade));
    // 790 ms and then 20 more bracket the 800 ms wait: nothing may be called at 790, and the call
    // must have come by 810.
    w.stage.advanceMs(790);
    EXPECT_EQ(called, 0);
    w.stage.advanceMs(20);
    EXPECT_EQ(called, 1) << "the next step 800 ms later";
    // Each arrival at a timer frame runs the timer anew.
    bar.gotoAndStop(9);
    w.stage.advanceTicks(1);
    EXPECT_EQ(w.find("barMc.loadClip").currentFrame(), 2);
}

TEST_F(KitFixture, SwitchingEffectsOffStopsTheTick) {
    onPage("page3");
    w.find("barMc").gotoAndStop(4);
    w.stage.advanceTicks(12);
    ASSERT_TRUE(w.playing("timesnd"));
    w.press("snd_mc1.snd1_mc1");
    EXPECT_FALSE(w.playing("timesnd"));
    // With the 12 ticks before, this makes 112, more than a whole run of the timer, so the bar
    // must have moved on even though the tick was silenced.
    w.stage.advanceTicks(100);
    EXPECT_EQ(w.find("barMc").currentFrame(), 5) << "the timer still ends its run";
}

TEST_F(KitFixture, ARubStepMovesFillAndTargetOnlyWithTheToolOverTheZoneBelowTheBound) {
    onPage("page1");
    w.find("barMc").gotoAndStop(5);
    ClipRef arrow = w.find("arrowMc1");
    arrow.gotoAndStop(2);
    ClipRef zone = arrow.child("hit1");
    w.game->pickThing(73);
    // Taken once and still used after the later pickThing(74), so it has to read what is in hand
    // at each rub and not keep what it saw here.
    const games::HandCarrier hand = w.game->hand();
    // With a bound of 3 the fill may go from 1 to 2 and from 2 to 3. The third rub finds it on
    // frame 3, no longer below the bound, and is refused.
    games::RubStep rub{73, zone, fill(), {}, fill(), 3};
    w.driver.move(w.at(100, 100));
    EXPECT_FALSE(hand.rub(rub)) << "the tip is away from the zone";
    ASSERT_TRUE(w.driver.bringTip(hand.tip(), zone));
    EXPECT_TRUE(hand.rub(rub));
    EXPECT_EQ(fill().currentFrame(), 2);
    EXPECT_TRUE(hand.rub(rub));
    EXPECT_FALSE(hand.rub(rub)) << "the bound's frame reached";
    EXPECT_EQ(fill().currentFrame(), 3);
    w.game->pickThing(74);
    // Lifts the bound well out of the way, so the refusal that follows can only come from the
    // tool: 74 is in hand and the step asks for 73.
    rub.boundFrame = 100;
    EXPECT_FALSE(hand.rub(rub)) << "another tool in hand";
}

TEST_F(KitFixture, ThePointerGuardHidesTheCarrierOverControlsAndShowsItAway) {
    onPage("page1");
    w.game->pickThing(46);
    EXPECT_FALSE(w.stage.cursor().systemVisible);
    // Over a control only the carrier's visibility changes. Its frame, which tells what is in
    // hand, stays 46, so moving away can show the same thing again.
    w.driver.moveOver(w.find("menuBut01"));
    EXPECT_FALSE(w.find("dragMc").visible());
    EXPECT_TRUE(w.stage.cursor().systemVisible);
    w.driver.move(w.at(400, 250));
    EXPECT_TRUE(w.find("dragMc").visible());
    EXPECT_FALSE(w.stage.cursor().systemVisible);
    EXPECT_EQ(w.find("dragMc").currentFrame(), 46) << "still in hand";
    // A press that misses every zone leaves the thing in hand.
    w.driver.press(w.at(400, 250));
    w.driver.release(w.at(400, 250));
    EXPECT_EQ(w.find("dragMc").currentFrame(), 46);
    EXPECT_EQ(w.screen(), "page1");
}

TEST_F(KitFixture, TheIronInTheIroningHandStaysHiddenOnceAControlHidIt) {
    onPage("page4");
    w.game->pickThing(2);
    // The case needs thing 2 in hand with the system pointer shown, so the pointer is switched on
    // here. The next move checks that the guard does not hide it again.
    w.stage.setSystemPointerVisible(true);
    w.driver.move(w.at(400, 250));
    EXPECT_TRUE(w.stage.cursor().systemVisible) << "the pointer stays shown with the iron";
    w.driver.move(w.at(752, 440));  // the music toggle
    EXPECT_FALSE(w.find("dragMc").visible());
    w.driver.move(w.at(400, 250));
    EXPECT_FALSE(w.find("dragMc").visible()) << "hidden until another thing is shown";
    EXPECT_TRUE(w.stage.cursor().systemVisible);
    w.game->pickThing(109);
    w.driver.move(w.at(400, 260));
    EXPECT_TRUE(w.find("dragMc").visible());
    EXPECT_FALSE(w.stage.cursor().systemVisible);
}

TEST_F(KitFixture, TheKitchenCarrierFollowsFromTheEntryAndParksOnAPut) {
    onPage("page2");
    ClipRef carrier = w.find("dragMc");
    EXPECT_TRUE(w.stage.followed() == carrier);
    EXPECT_TRUE(w.stage.cursor().systemVisible);
    w.game->startFun1();
    // The thing is shown by the carrier's frame alone, without pickThing, and the system pointer
    // must still give way to it.
    carrier.gotoAndStop(17);
    EXPECT_FALSE(w.stage.cursor().systemVisible);
    w.driver.move(w.at(300, 200));
    EXPECT_NEAR(w.find("dragMc").x(), 300, 1e-6);
    // Parking takes three things: frame 1, x at 1000 and following switched off. If the stage
    // still followed the carrier, the next move would pull it back to the pointer.
    w.game->stopFun1();
    EXPECT_EQ(carrier.currentFrame(), 1);
    EXPECT_EQ(carrier.x(), 1000);
    EXPECT_FALSE(w.stage.followed());
    EXPECT_TRUE(w.stage.cursor().systemVisible);
}

TEST_F(KitFixture, PutsOnTheOtherPagesKeepTheCarrierFollowing) {
    onPage("page3");
    ClipRef carrier = w.find("dragMc");
    w.game->pickThing(94);
    EXPECT_TRUE(w.stage.followed() == carrier);
    // Unlike the kitchen's put, this one only empties the hand: the carrier goes to frame 1 but
    // keeps following, as the move to x 200 shows.
    w.game->putThing();
    EXPECT_EQ(carrier.currentFrame(), 1);
    EXPECT_TRUE(w.stage.followed() == carrier);
    EXPECT_TRUE(w.stage.cursor().systemVisible);
    w.driver.move(w.at(200, 300));
    EXPECT_NEAR(carrier.x(), 200, 1e-6);
}

TEST_F(KitFixture, TheSparklePlaysEachSegmentBackToRest) {
    onPage("page3");
    ClipRef sparkle = w.find("sttt1");
    EXPECT_EQ(sparkle.currentFrame(), 1);
    struct Seg {
        const char* label;
        int ticks;
    };
    for (const Seg& s : {Seg{"s1", 13}, Seg{"s2", 13}}) {
        // Cleared for each segment, so each must sound its own single star within its 13 ticks.
        w.fakes.mixer.clearLog();
        sparkle.gotoAndPlay(s.label);
        w.stage.advanceTicks(s.ticks);
        EXPECT_EQ(sparkle.currentFrame(), 1) << s.label;
        EXPECT_FALSE(sparkle.isPlaying());
        EXPECT_EQ(w.timesPlayed("star"), 1) << s.label;
    }
}

TEST_F(KitFixture, AHotspotIsNewAndOffEachTimeItsArrowFrameShows) {
    onPage("page3");
    ClipRef arrow = w.find("arrowMc2");
    arrow.gotoAndStop(9);
    // The reference does not keep the clip alive: it turns false once the arrow leaves frame 9,
    // and the new hotspot has to be looked up again.
    ClipRef spot = arrow.child("hit151");
    ASSERT_TRUE(spot);
    EXPECT_FALSE(spot.buttonMode());
    // Switched on so that the last check means something: a hotspot that was kept and reused would
    // still be on, while a new one is off. A step must therefore switch its hotspot on after each
    // arrival at the frame.
    spot.setButtonMode(true);
    arrow.gotoAndStop(10);
    EXPECT_FALSE(spot) << "gone with its frame";
    arrow.gotoAndStop(9);
    EXPECT_FALSE(arrow.child("hit151").buttonMode());
}

TEST_F(KitFixture, TheStarBurstPlaysOnceWithItsStar) {
    onPage("page2");
    // Going to frame 1 first makes the move to frame 2 a real arrival, which is what creates the
    // burst.
    w.find("starmc1a").gotoAndStop(1);
    w.find("starmc1a").gotoAndStop(2);
    // 20 ticks are more than the burst's 15 frames, so one star and a rest on frame 15 show that
    // it does not loop.
    w.stage.advanceTicks(20);
    EXPECT_EQ(w.timesPlayed("star"), 1);
    EXPECT_EQ(w.find("starmc1a.burst").currentFrame(), 15);
    w.find("starmc1a").gotoAndStop(1);
    EXPECT_FALSE(w.find("starmc1a.burst"));
}

}  // namespace
}  // namespace chores::test

namespace chores::test {
namespace {

using engine::ClipRef;

// A level's own clip: the package's where the level has it; otherwise a stand-in, a container
// of that name holding a clip with enough frames, put on the game root.
ClipRef addLevelClip(ChoresWorld& w, const std::string& name, const std::string& child) {
    if (ClipRef real = w.find(name + "." + child)) return real;
    auto holder = w.stage.createContainer(name);
    auto inner = w.stage.instantiate(w.root->context(), "HintArrow2", child);
    holder->addChild(inner);
    // The returned reference does not own the clip. The root keeps it alive through the holder, so
    // the holder must be attached before this function returns.
    w.root->addChild(holder);
    return inner;
}

TEST(ChoresLaundryBar, TheTimerEndsSendTheWasherOn) {
    ChoresWorld w;
    ASSERT_TRUE(w.game);
    w.toStartPage();
    w.show("page3");
    ClipRef washer = addLevelClip(w, "wash001", "mach001");
    washer.gotoAndStop(9);
    ClipRef bar = w.find("barMc");
    bar.gotoAndStop(2);
    // 110 ticks cover a whole run of the timer, whose end moves both the bar and the washer.
    w.stage.advanceTicks(110);
    EXPECT_EQ(bar.currentFrame(), 3);
    EXPECT_EQ(washer.currentFrame(), 10);
    bar.gotoAndStop(4);
    w.stage.advanceTicks(110);
    EXPECT_EQ(bar.currentFrame(), 5);
    // The second timer's end sends the washer from frame 10 straight to 16, a jump and not a
    // single step.
    EXPECT_EQ(washer.currentFrame(), 16);
}

// A clip whose sound loops while it stands on a certain frame, and the sound to expect when
// effects come back on.
struct RestartCase {
    const char* page;
    const char* holder;
    const char* child;
    int frame;
    const char* sound;
    int idle;  // a frame on which nothing runs
};

class ChoresLoopRestarts : public ::testing::TestWithParam<RestartCase> {};

// The button is pressed four times: off, on with the clip idle, off, on with the clip running.
// Only the last press may start a sound.
TEST_P(ChoresLoopRestarts, EffectsBackOnRestartTheRunningLoop) {
    const RestartCase& c = GetParam();
    ChoresWorld w;
    ASSERT_TRUE(w.game);
    w.toStartPage();
    w.show(c.page);
    ClipRef clip = addLevelClip(w, c.holder, c.child);
    w.press("snd_mc1.snd1_mc1");
    clip.gotoAndStop(c.idle);
    w.fakes.mixer.clearLog();
    w.press("snd_mc1.snd1_mc1");
    EXPECT_TRUE(w.played().empty()) << "not running: nothing restarts";
    w.press("snd_mc1.snd1_mc1");
    // The clip reaches its running frame while effects are off, so the one sound in the log must
    // come from switching them back on.
    clip.gotoAndStop(c.frame);
    w.press("snd_mc1.snd1_mc1");
    EXPECT_EQ(w.played(), (std::vector<std::string>{c.sound}));
    // The sound has to come back as a loop, not as a single play.
    EXPECT_EQ(w.fakes.mixer.log().back().loops, 1000);
}

// The washer's idle frames 10 and 16 are the ones the timers' ends send it to in the laundry test
// above; the running frames 9 and 15 come just before them.
INSTANTIATE_TEST_SUITE_P(
    Pages, ChoresLoopRestarts,
    ::testing::Values(RestartCase{"page2", "kitchenMc", "pipe01", 2, "shower2", 1},
                      RestartCase{"page3", "wash001", "mach001", 9, "shower", 10},
                      RestartCase{"page3", "wash001", "mach001", 15, "shower", 16}),
    [](const auto& info) {
        // The frame is part of the name because page3 has two cases, which would otherwise clash.
        return std::string(info.param.page) + "_frame" + std::to_string(info.param.frame);
    });

}  // namespace
}  // namespace chores::test
