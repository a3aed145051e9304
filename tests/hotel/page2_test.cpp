// The hotel's second level on the real package: the map, the tray, carrying, applying,
// rubbing, the bar panel's fills and countdowns, the praise, and all three rooms played through.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/package/expectations.h"
#include "tests/hotel/page2_play.h"

namespace hotel::test {
namespace {

using engine::ClipRef;

// The package's level-2 frame holds the clips the code names, with their frame counts and
// classes, and its actions call only what the game root registers.
TEST(HotelPage2, ThePackageHoldsWhatTheLevelNames) {
    HotelWorld w;
    ASSERT_TRUE(w.game);
    const auto& context = *w.root->context();
    // Mismatches are collected and compared in one go at the end, so a single run lists all that
    // differ.
    engine::PackageExpectations expect(*context.library);
    auto& page = expect.symbol(w.root->symbolId());
    for (const char* name : {"clean11", "arrowMc1", "zoomset01", "zoomm", "pan001", "dragMc",
                             "barMc", "textmc", "finalMc", "blckMc", "trash001", "handMc1", "spy01",
                             "mach01", "starmc1", "snd_mc", "snd_mc1", "maskAnim"}) {
        // The first argument is the frame on which the child has to be present; for the page
        // itself that is frame 6.
        page.child(6, name);
    }
    // The carried numbers in these tests are frames of the carrier, up to 39 for ic029, so a
    // shorter clip would break the last tools.
    expect.symbol("P2Carrier").frames(39).child(1, "hitMc").child(39, "hitMc");
    expect.symbol("P2Tray").frames(18);
    expect.symbol("P2Hints").frames(24).child(3, "hittt11").child(3, "a3").child(13, "hit02");
    expect.symbol("P2Rooms").frames(3).child(2, "ss1").child(2, "ves02").child(3, "tdust06");
    expect.symbol("P2CloseUps").frames(3).child(2, "zoomm1").child(2, "flushmc").child(3, "zoomm2");
    expect.symbol("lb1copy2_743").frames(9).className("lb1copy2_743").child(3, "loadClip");
    expect.symbol("Symbol28copy_740").frames(2).child(1, "wordsmc");
    // Frame counts set how long a chore or a wait lasts. A clip of n frames starting on frame 1 is
    // full after n - 1 steps: 298 frames take 297 steps and 200 frames take 199, the numbers the
    // rub tests below count on.
    expect.symbol("Symbol4copy15_745").frames(200);
    expect.symbol("Symbol4copy7_750").frames(399);
    expect.symbol("Symbol4copy8_751").frames(298);
    expect.symbol("Symbol8copy14_746").frames(115);
    expect.symbol("cir04_742").frames(65);
    expect.symbol("Symbol78_664").frames(275).child(1, "hit1");
    expect.symbol("Group1_672").frames(150).child(1, "hit1");
    expect.symbol("Symbol50_644").frames(10);
    expect.symbol("Symbol65_663").frames(20);
    for (const char* foam :
         {"Symbol18copy6_653", "Symbol18copy3_654", "Symbol4copy2_639", "Symbol18copy7_640",
          "Symbol18copy5_552", "Symbol18copy_553", "Symbol18copy4_554"}) {
        expect.symbol(foam).frames(100).className(foam);
    }
    // The reverse check: the names the package's actions call are held against what the game root
    // registered.
    expect.registeredMethods(context.methods.methodNames());
    expect.registeredChannels(context.methods.channelNames());
    EXPECT_EQ(expect.mismatches(), std::vector<std::string>{});
}

TEST(HotelPage2, EntryShowsTheInstructionsThenTheMap) {
    Page2World w;
    ASSERT_TRUE(w.game);
    EXPECT_EQ(w.find("textmc").currentFrame(), 2);
    EXPECT_FALSE(w.find("finalMc").visible());
    EXPECT_EQ(w.find("pan001").x(), 1300);
    EXPECT_EQ(w.find("trash001").x(), 1300);
    EXPECT_EQ(w.find("clean11.tt4").currentFrame(), 3);
    EXPECT_TRUE(w.playing("bg1"));
    // The panel is hidden at entry and comes up within this time. blckMc stands on frame 2 while a
    // panel is up and goes back to 1 when the map can be used.
    w.stage.advanceMs(600);
    EXPECT_EQ(w.find("blckMc").currentFrame(), 2);
    EXPECT_TRUE(w.find("finalMc").visible());
    w.toMap();
    EXPECT_EQ(w.find("blckMc").currentFrame(), 1);
    for (const char* hot : {"arrowMc1.hittt11", "arrowMc1.hittt12", "arrowMc1.hittt13"}) {
        EXPECT_TRUE(w.find(hot).buttonMode()) << hot;
    }
}

TEST(HotelPage2, AFinishedRoomsHotspotIsDeadAndSilent) {
    Page2World w;
    w.toMap();
    // Setting the flag and running setFunc_1 by hand puts the map in the state it has after a
    // finished room, without playing that room.
    w.game->roomval1 = 1;
    w.step("setFunc_1");
    EXPECT_FALSE(w.find("arrowMc1.a1").visible());
    EXPECT_FALSE(w.find("arrowMc1.hittt11").buttonMode());
    EXPECT_TRUE(w.find("arrowMc1.a2").visible());
    // Cleared just before the press, so an empty log afterwards proves that the dead hotspot made
    // no sound.
    w.fakes.mixer.clearLog();
    w.press("arrowMc1.hittt11");
    EXPECT_TRUE(w.played().empty());
    EXPECT_EQ(w.find("arrowMc1").currentFrame(), 3);
}

TEST(HotelPage2, AllRoomsDoneBringsTheResultPanel) {
    Page2World w;
    w.toMap();
    // With all three flags set, the same setFunc_1 that redraws the map ends the level instead:
    // selectNo1 becomes 2 and finalMc goes to its result frame.
    w.game->roomval1 = w.game->roomval2 = w.game->roomval3 = 1;
    w.step("setFunc_1");
    EXPECT_EQ(w.game->selectNo1, 2);
    EXPECT_EQ(w.find("finalMc").currentFrame(), 2);
    EXPECT_EQ(w.find("blckMc").currentFrame(), 2);
    for (const char* a : {"arrowMc1.a1", "arrowMc1.a2", "arrowMc1.a3"}) {
        EXPECT_FALSE(w.find(a).visible()) << a;
    }
    // The panel needs time to come up before its button takes a press.
    w.stage.advanceMs(1100);
    ASSERT_TRUE(w.press("finalMc.nextBut"));
    EXPECT_EQ(w.root->currentLabel(), "endpage");
}

// The effects toggle switched back on restarts what the page's state needs: the tick once on a
// countdown frame, the dryer loop with the tools of `ic02` and `ic07` in hand.
TEST(HotelPage2, EffectsToggleRestartsTheTickOrTheDryer) {
    // One state of the page, given as frames of barMc and dragMc, and the sounds that switching
    // the effects back on must start.
    struct Case {
        int bar;
        int carried;
        int ticks;
        bool dryer;
    };
    // Bars 4 and 6 are the countdowns, carriers 8 and 14 the dryer tools. The two conditions are
    // independent: {4, 14} starts both the tick and the loop, while {1, 7} starts neither.
    const Case cases[] = {{4, 1, 1, false}, {6, 1, 1, false}, {3, 8, 0, true},
                          {8, 14, 0, true}, {4, 14, 1, true}, {1, 7, 0, false}};
    for (const Case& c : cases) {
        Page2World w;
        w.atWork();
        w.find("barMc").gotoAndStop(c.bar);
        w.find("dragMc").gotoAndStop(c.carried);
        w.press("snd_mc1.snd1_mc1");  // off
        EXPECT_EQ(w.find("snd_mc1").currentFrame(), 2);
        // Cleared between the two presses, so the count covers what switching on starts and
        // nothing from before.
        w.fakes.mixer.clearLog();
        w.press("snd_mc1.snd1_mc1");  // on again
        EXPECT_EQ(w.count("timesnd"), c.ticks) << c.bar << "/" << c.carried;
        EXPECT_EQ(w.playing("dryer"), c.dryer) << c.bar << "/" << c.carried;
        for (const auto& e : w.fakes.mixer.log()) {
            if (e.sound == "timesnd") {
                EXPECT_EQ(e.loops, 1) << "the tick is not looped";
            }
        }
    }
}

TEST(HotelPage2, TheDryerToolsRunTheLoopUntilTheirBarIsDone) {
    // Each row names the step that offers the tool, its icon, the carrier frame it becomes and the
    // zone it rubs.
    for (const auto& [step, icon, carrier, zone] :
         {std::tuple{"feedFunc_05", "ic02", 8, "arrowMc1.hit1"},
          std::tuple{"feedFunc_013", "ic07", 14, "arrowMc1.hit1"}}) {
        Page2World w;
        w.atWork();
        w.step(step);
        w.take(icon);
        EXPECT_EQ(w.carried(), carrier);
        EXPECT_TRUE(w.playing("dryer")) << icon;
        // Compares two truths: mach01 must show with ic02 and must stay hidden with ic07.
        EXPECT_EQ(std::string(icon) == "ic02", w.find("mach01").visible()) << icon;
        EXPECT_EQ(w.find("barMc").currentFrame(), 3);
        // Effects off stops the loop; on again starts it anew while the tool is in hand.
        w.press("snd_mc1.snd1_mc1");
        EXPECT_FALSE(w.playing("dryer"));
        w.press("snd_mc1.snd1_mc1");
        EXPECT_TRUE(w.playing("dryer"));
        w.rubOut(zone);
        EXPECT_FALSE(w.playing("dryer")) << "the done bar stops the loop";
        EXPECT_FALSE(w.find("mach01").visible());
        EXPECT_EQ(w.find("barMc").currentFrame(), 2);
        EXPECT_EQ(w.find("textmc").currentFrame(), 1) << "praise";
        // A finished tool leaves the carrier at x 1000; a piece of rubbish that the bin sends back
        // leaves it at 1600.
        EXPECT_EQ(w.find("dragMc").x(), 1000);
    }
}

TEST(HotelPage2, AToolThatAppliesOnReleaseStaysInHandUntilReleasedOverItsSpot) {
    Page2World w;
    w.atWork();
    w.step("feedFunc_06");
    w.take("ic03");
    EXPECT_EQ(w.carried(), 9) << "the release on the icon misses; the spray stays in hand";
    EXPECT_EQ(w.find("spy01").currentFrame(), 2);
    // The carrier must go on following the pointer after the missed release, or the tool could not
    // be brought to its spot.
    EXPECT_EQ(w.stage.followed(), w.find("dragMc"));
    w.fakes.mixer.clearLog();
    w.dropOn("spy01.spy1");
    EXPECT_EQ(w.carried(), 1);
    EXPECT_EQ(w.played(), (std::vector<std::string>{"btn", "put3"}));
    EXPECT_TRUE(w.find("spy01.spy1").isPlaying());
    // From frame 1, 24 ticks lead to frame 25.
    w.stage.advanceTicks(24);
    EXPECT_EQ(w.find("spy01.spy1").currentFrame(), 25) << "the foam stops on its frame 25";
    // The tray moves on after the foam has stopped: ic03 is marked used and ic04 becomes the next
    // tool on offer.
    w.stage.advanceMs(800);
    EXPECT_EQ(w.find("pan001.ic03").currentFrame(), 4) << "the tray marks the spray used";
    EXPECT_TRUE(w.find("pan001.ic04").buttonMode());
}

// Every tool that applies on release stays in hand after a click on its icon; released over
// its target it plays the target's clip and is put down.
TEST(HotelPage2, EachReleaseToolStaysInHandAfterAClickOnItsIcon) {
    // The target is what the tip is released over and played is the clip that must start. They can
    // differ: zoomm.zoomm1.hit1 is a zone inside zoomm.zoomm1, and zoomset01.ss1 starts a clip
    // inside itself.
    struct Case {
        const char* scene;  // the close-up to open first, with its frame
        int sceneFrame;
        const char* trayStep;
        const char* icon;
        int carried;
        const char* target;
        const char* played;
    };
    const Case cases[] = {
        {"zoomset01", 1, "feedFunc_06", "ic03", 9, "spy01.spy1", "spy01.spy1"},
        {"zoomset01", 2, "feedFunc_0024", "ic011", 23, "zoomset01.ss1", "zoomset01.ss1.ss1"},
        {"zoomset01", 3, "feedFunc_033", "ic023", 33, "zoomset01.spy01.spy1",
         "zoomset01.spy01.spy1"},
        {"zoomm", 2, "feedFunc_038", "ic027", 37, "zoomm.zoomm1.hit1", "zoomm.zoomm1"},
        {"zoomm", 3, "feedFunc_042", "ic029", 39, "zoomm.zoomm2.hit1", "zoomm.zoomm2"},
    };
    for (const Case& c : cases) {
        Page2World w;
        w.atWork();
        // The targets of rooms 2 and 3 and of the close-ups exist on particular frames, so the
        // scene is set before the tray step and the tool.
        w.find(c.scene).gotoAndStop(c.sceneFrame);
        w.step(c.trayStep);
        w.take(c.icon);
        EXPECT_EQ(w.carried(), c.carried) << c.icon;
        EXPECT_EQ(w.stage.followed(), w.find("dragMc")) << c.icon;
        // Checked before the drop too, so that the clip found playing afterwards was started by
        // the drop.
        EXPECT_FALSE(w.find(c.played).isPlaying()) << c.icon;
        w.dropOn(c.target);
        EXPECT_EQ(w.carried(), 1) << c.icon;
        EXPECT_TRUE(w.find(c.played).isPlaying()) << c.icon;
    }
}

// Every tool that applies on a further press ignores the release over its spot.
TEST(HotelPage2, EachPressToolIgnoresTheReleaseAndSpraysOnAPress) {
    // A tool that needs a further press, and the spot it sprays. The spot is tried first with a
    // release and then with a press, in the same world.
    struct Case {
        int roomFrame;  // of `zoomset01`; 1 for room 1
        const char* trayStep;
        const char* icon;
        int carried;
        const char* spot;
    };
    const Case cases[] = {
        {1, "feedFunc_08", "ic05", 11, "spy01.spy2"},
        {2, "feedFunc_0025", "ic012", 24, "zoomset01.spy01.spy21"},
        {3, "feedFunc_035", "ic025", 35, "zoomset01.spy01.spy2"},
    };
    for (const Case& c : cases) {
        Page2World w;
        w.atWork();
        w.find("zoomset01").gotoAndStop(c.roomFrame);
        w.step(c.trayStep);
        w.take(c.icon);
        EXPECT_EQ(w.carried(), c.carried) << c.icon;
        // The release must leave the tool in hand and the spot on frame 1; otherwise the press
        // below would find nothing left to do.
        w.dropOn(c.spot);
        EXPECT_EQ(w.carried(), c.carried) << c.icon << ": a release does nothing";
        EXPECT_EQ(w.find(c.spot).currentFrame(), 1) << c.icon;
        w.fakes.mixer.clearLog();
        w.pressWithTip(c.spot);
        EXPECT_EQ(w.carried(), 1) << c.icon;
        EXPECT_TRUE(w.find(c.spot).isPlaying()) << c.icon;
        EXPECT_EQ(w.played(), (std::vector<std::string>{"btn", "put3"})) << c.icon;
    }
}

TEST(HotelPage2, TheDoubleSprayComesBackForItsSecondSpot) {
    Page2World w;
    w.atWork();
    // The two spots belong to frame 2 of zoomset01, so it is set before the step that offers the
    // spray.
    w.find("zoomset01").gotoAndStop(2);
    w.step("feedFunc_027");
    w.take("ic014");
    EXPECT_TRUE(w.find("zoomset01.spy01.spy1").visible());
    EXPECT_FALSE(w.find("zoomset01.spy01.spy11").visible());
    // The press empties the hand although half the chore is left; the tool returns from the foam's
    // timeline, without a second click in the tray.
    w.pressWithTip("zoomset01.spy01.spy1");
    EXPECT_EQ(w.carried(), 1);
    w.stage.advanceTicks(10);
    EXPECT_FALSE(w.find("zoomset01.spy01.spy11").visible()) << "not before the foam's frame 24";
    // 10 + 14 = 24 ticks since the press, enough for a foam that starts on frame 1 to pass frame
    // 24, which shows the second spot and hands the spray back.
    w.stage.advanceTicks(14);
    EXPECT_TRUE(w.find("zoomset01.spy01.spy11").visible());
    EXPECT_EQ(w.carried(), 26);
    EXPECT_EQ(w.stage.followed(), w.find("dragMc"));
    // The sprayed spot takes no second spray; the second spot does.
    w.pressWithTip("zoomset01.spy01.spy1");
    EXPECT_EQ(w.carried(), 26);
    w.pressWithTip("zoomset01.spy01.spy11");
    EXPECT_EQ(w.carried(), 1);
    EXPECT_TRUE(w.find("zoomset01.spy01.spy11").isPlaying());
}

TEST(HotelPage2, RubbishOnABinStillDroppingGoesBackAndCanBeTakenAgain) {
    Page2World w;
    w.atWork();
    // The step lays out the rubbish of room 1; the pieces become pressable after the wait below.
    w.step("feedFunc_1");
    w.stage.advanceMs(1700);
    ASSERT_TRUE(w.find("clean11.t1").buttonMode());
    ASSERT_TRUE(w.press("clean11.t1"));
    w.dropOn("arrowMc1.hit1");
    EXPECT_EQ(w.find("trash001").currentFrame(), 2);
    // No time passes after the first drop, so the bin is still on frame 2 when this piece arrives.
    ASSERT_TRUE(w.press("clean11.t2"));
    EXPECT_EQ(w.carried(), 4);
    w.dropOn("arrowMc1.hit1");
    // Frame 2 is a piece lying in the room, frame 3 one in the bin. A refused piece has to return
    // to 2, or the room could not be finished.
    EXPECT_EQ(w.find("clean11.t2").currentFrame(), 2) << "back in the room";
    EXPECT_EQ(w.carried(), 1);
    EXPECT_EQ(w.find("dragMc").x(), 1600);
    // Once the bin is back on frame 1 it accepts the same piece.
    w.stage.advanceMs(1200);
    EXPECT_EQ(w.find("trash001").currentFrame(), 1) << "the reset clip ended the drop";
    w.bin("clean11.t2");
    EXPECT_EQ(w.find("clean11.t2").currentFrame(), 3);
}

// The checks act only when every piece is done and nothing is in hand.
TEST(HotelPage2, TheRubbishCheckWaitsForTheLastDropWithNothingInHand) {
    Page2World w;
    w.atWork();
    w.step("feedFunc_1");
    w.stage.advanceMs(1700);
    // Three pieces binned and the fourth in hand is the state in which a check that ignored the
    // hand could end the chore too early.
    for (const char* p : {"clean11.t1", "clean11.t2", "clean11.t3"}) w.bin(p);
    ASSERT_TRUE(w.press("clean11.t4"));
    // Runs the check by hand at the wrong moment: it must neither praise nor take the piece,
    // carrier frame 6, out of the hand.
    w.step("feedFunc_3");
    EXPECT_NE(w.find("textmc").currentFrame(), 1) << "no praise with the last piece in hand";
    EXPECT_EQ(w.carried(), 6);
    w.dropOn("arrowMc1.hit1");
    EXPECT_EQ(w.find("clean11.t04").currentFrame(), 2);
    // The check that follows the last drop comes with a delay, and 700 ms is enough for it to have
    // run.
    w.stage.advanceMs(700);
    EXPECT_EQ(w.find("textmc").currentFrame(), 1) << "the last drop's own check praises";
}

TEST(HotelPage2, AMissedPlacementPutsTheSpotAndIconOneBack) {
    Page2World w;
    w.atWork();
    w.step("feedFunc_015");
    w.stage.advanceMs(1300);
    ASSERT_TRUE(w.press("pan001.ic09"));
    // Spot and icon move together: at rest 3 and 1, in hand 4 and 2, placed 5 and 3. A miss takes
    // both back one frame and not to the start, so the same press works again.
    EXPECT_EQ(w.find("pan001.ic09").currentFrame(), 2);
    EXPECT_EQ(w.find("clean11.tt2").currentFrame(), 4);
    // The pointer has not moved since the press.
    w.driver.release(w.stage.pointer());  // over the tray: a miss
    EXPECT_EQ(w.find("clean11.tt2").currentFrame(), 3);
    EXPECT_EQ(w.find("pan001.ic09").currentFrame(), 1);
    EXPECT_EQ(w.carried(), 1);
    ASSERT_TRUE(w.press("pan001.ic09"));
    w.dropOn("clean11.tt2");
    EXPECT_EQ(w.find("clean11.tt2").currentFrame(), 5);
    EXPECT_EQ(w.find("pan001.ic09").currentFrame(), 3);
    EXPECT_FALSE(w.find("pan001.ic09").buttonMode());
}

TEST(HotelPage2, AMissedCarryOfThePictureMakesItsHotspotLiveAgain) {
    Page2World w;
    w.atWork();
    w.step("feedFunc_12");
    // The press moves arrowMc1 from frame 10 to 11. A miss has to go back to 10, where hit13 can
    // be pressed again, and return tt3 to frame 1.
    ASSERT_TRUE(w.press("arrowMc1.hit13"));
    EXPECT_EQ(w.carried(), 13);
    EXPECT_EQ(w.find("arrowMc1").currentFrame(), 11);
    w.driver.release(w.stage.pointer());
    EXPECT_EQ(w.find("clean11.tt3").currentFrame(), 1);
    EXPECT_EQ(w.find("arrowMc1").currentFrame(), 10);
    EXPECT_TRUE(w.find("arrowMc1.hit13").buttonMode());
    ASSERT_TRUE(w.press("arrowMc1.hit13"));
    w.dropOn("arrowMc1.hit1");
    // Frame 3 of tt3 means that the picture was taken to the bin; frame 1 is the picture in its
    // place.
    EXPECT_EQ(w.find("clean11.tt3").currentFrame(), 3);
}

TEST(HotelPage2, WithTwoZonesAFinishedFirstZoneUnderTheTipBlocksTheSecond) {
    Page2World w;
    w.atWork();
    w.step("feedFunc_014");
    w.take("ic08");
    EXPECT_EQ(w.find("barMc").currentFrame(), 8);
    w.snap();
    // Puts the first zone's dust at its finished state without rubbing, while the second zone's is
    // still on frame 1.
    w.find("clean11.dust06").gotoAndStop(200);
    // A zone box big enough to cover both: the tip over the first decides.
    const int before = w.find("barMc.loadClip").currentFrame();
    // Five steps over the finished zone must not add to the fill, and must not pass on to the
    // second zone either.
    w.driver.rub(w.tip(), w.find("arrowMc1.hit01"), 5);
    EXPECT_EQ(w.find("barMc.loadClip").currentFrame(), before);
    w.driver.rub(w.tip(), w.find("arrowMc1.hit02"), 5);
    // Over the second zone the same five steps all count: the fill gains 5 and the dust goes from
    // frame 1 to 6.
    EXPECT_EQ(w.find("barMc.loadClip").currentFrame(), before + 5);
    EXPECT_EQ(w.find("clean11.dust07").currentFrame(), 6);
}

TEST(HotelPage2, RubChoresEndOnTheStepThatFinishesTheirLastTarget) {
    {
        // Three spots of 99 steps each end the 298-frame fill on the 297th step.
        Page2World w;
        w.atWork();
        w.find("zoomset01").gotoAndStop(2);
        w.step("feedFunc_029");
        w.take("ic016");
        EXPECT_EQ(w.find("barMc").currentFrame(), 9);
        w.snap();
        int steps = 0;
        for (const char* spot : {"zoomset01.dust006", "zoomset01.dust007", "zoomset01.dust008"}) {
            EXPECT_EQ(w.find(spot).currentFrame(), 2);
            // Character 16 is the last digit of the spot's name, so dust008 gets 98 steps and the
            // other two 99: 296 in all, which brings the fill from frame 1 to 297.
            steps += w.driver.rub(w.tip(), w.find(spot), spot[16] == '8' ? 98 : 99);
        }
        EXPECT_EQ(w.carried(), 28) << "one step short";
        EXPECT_EQ(w.find("barMc.loadClip").currentFrame(), 297);
        // The 297th step fills the bar on frame 298 and ends the chore. The spot ends on 101,
        // having started on 2 and moved 99 steps.
        w.driver.rub(w.tip(), w.find("zoomset01.dust008"), 1);
        EXPECT_EQ(steps + 1, 297);
        EXPECT_EQ(w.carried(), 1);
        EXPECT_EQ(w.find("barMc").currentFrame(), 2);
        EXPECT_EQ(w.find("zoomset01.dust008").currentFrame(), 101);
    }
    {
        // The toilet brush rubs from frame 40; 199 steps end the fill with the bowl on 239,
        // and the end sends it to 240.
        Page2World w;
        w.atWork();
        w.find("zoomm").gotoAndStop(2);
        // The bowl and the tray are put where the step before the brush would leave them, so the
        // brush can be tested without the earlier chores.
        w.find("zoomm.zoomm1").gotoAndStop(40);
        w.find("pan001").gotoAndStop(17);
        w.step("feedFunc_039");
        w.take("ic028");
        w.snap();
        // 40 + 198 = 238, with the 200-frame fill on 199, one short of its end, so the brush must
        // still be in hand.
        w.driver.rub(w.tip(), w.find("arrowMc1.hit1"), 198);
        EXPECT_EQ(w.find("zoomm.zoomm1").currentFrame(), 238);
        EXPECT_EQ(w.carried(), 38);
        w.driver.rub(w.tip(), w.find("arrowMc1.hit1"), 1);
        EXPECT_EQ(w.carried(), 1);
        EXPECT_EQ(w.find("zoomm.zoomm1").currentFrame(), 240);
        EXPECT_EQ(w.find("textmc").currentFrame(), 1);
    }
}

TEST(HotelPage2, TheTipOverAToggleHidesTheCarrierAndShowsThePointer) {
    Page2World w;
    w.atWork();
    w.step("feedFunc_004");
    w.take("ic01");
    w.snap();
    EXPECT_TRUE(w.find("dragMc").visible());
    EXPECT_FALSE(w.stage.cursor().systemVisible);
    // With the tip over a toggle the system pointer takes the carrier's place, and away from it
    // they swap back: exactly one of the two is seen at a time.
    w.driver.bringTip(w.tip(), w.find("snd_mc1"));
    EXPECT_FALSE(w.find("dragMc").visible());
    EXPECT_TRUE(w.stage.cursor().systemVisible);
    w.snap();
    EXPECT_TRUE(w.find("dragMc").visible());
    EXPECT_FALSE(w.stage.cursor().systemVisible);
}

TEST(HotelPage2, ACountdownLasts115TicksWithItsTickFromFrame10) {
    Page2World w;
    w.atWork();
    // The end of the countdown plays zoomset01.ss1.ss2, and ss1 is there on frame 2.
    w.find("zoomset01").gotoAndStop(2);
    w.fakes.mixer.clearLog();
    w.step("feedFunc_025");
    EXPECT_EQ(w.find("barMc").currentFrame(), 4);
    EXPECT_EQ(w.find("blckMc").currentFrame(), 2);
    // Eight ticks from frame 1 reach frame 9, still silent; the next one reaches frame 10, where
    // the tick starts.
    w.stage.advanceTicks(8);
    EXPECT_EQ(w.count("timesnd"), 0);
    w.stage.advanceTicks(1);
    EXPECT_EQ(w.count("timesnd"), 1);
    // 8 + 1 + 104 = 113 ticks stand on frame 114. One more reaches frame 115, and the bar leaves
    // its countdown for frame 5.
    w.stage.advanceTicks(104);
    EXPECT_EQ(w.find("barMc").currentFrame(), 4);
    w.stage.advanceTicks(1);
    EXPECT_EQ(w.find("barMc").currentFrame(), 5);
    EXPECT_FALSE(w.playing("timesnd"));
    // blckMc was on frame 2 for the whole countdown and is released as it ends.
    EXPECT_EQ(w.find("blckMc").currentFrame(), 1);
    EXPECT_TRUE(w.find("zoomset01.ss1.ss2").isPlaying());
    w.stage.advanceMs(2000);
    EXPECT_TRUE(w.find("pan001.ic012").buttonMode()) << "feedFunc_0025 offered the next spray";
}

TEST(HotelPage2, APraiseShows65FramesWithOneOfFourWords) {
    // One value for each word: 0.0 gives 1, 0.3 gives 2 (1.2 cut to 1, plus 1), 0.6 gives 3 and
    // 0.99 gives 4.
    for (const double r : {0.0, 0.3, 0.6, 0.99}) {
        Page2World w;
        w.atWork();
        // Has to be scripted before textmc goes to frame 1, as that is when the word is drawn.
        w.stage.random().script({r});
        w.fakes.mixer.clearLog();
        w.find("textmc").gotoAndStop(1);
        const int word = static_cast<int>(r * 4) + 1;
        EXPECT_EQ(w.game->randomwords, word);
        EXPECT_EQ(w.find("textmc.wordsmc").currentFrame(), word);
        EXPECT_EQ(w.count("star"), 1);
        // 63 ticks from frame 1 show frame 64 with the praise still up; the 64th reaches frame 65
        // and sends textmc back to its resting frame 2.
        w.stage.advanceTicks(63);
        EXPECT_EQ(w.find("textmc").currentFrame(), 1);
        w.stage.advanceTicks(1);
        EXPECT_EQ(w.find("textmc").currentFrame(), 2);
    }
}

// All three rooms, in the order 1, 3, 2, from the map to the end page.
// The instructions' next button acts once per showing: a second tap during its zoom-out does
// not bring the map back over the room chosen in the meantime.
TEST(HotelPage2, ADoubleTapOnTheInstructionsNextButtonActsOnce) {
    Page2World w;
    w.stage.advanceMs(1300);
    ASSERT_TRUE(w.press("finalMc.nextBut"));
    w.driver.release(w.stage.pointer());
    w.stage.advanceMs(300);
    // 300 ms after the first tap. Were it to count, it would bring the map a second time, later
    // than the first.
    w.press("finalMc.nextBut");  // the panel is still zooming out
    w.driver.release(w.stage.pointer());
    w.stage.advanceMs(600);
    ASSERT_EQ(w.find("arrowMc1").currentFrame(), 3) << "the map";
    ASSERT_TRUE(w.press("arrowMc1.hittt11"));
    w.driver.release(w.stage.pointer());
    // Long enough for a late second map to arrive, so the checks below would see it replace room
    // 1.
    w.stage.advanceMs(2000);
    EXPECT_NE(w.find("arrowMc1").currentFrame(), 3) << "the map came back over room 1";
    EXPECT_TRUE(w.find("clean11.t1").buttonMode()) << "room 1 goes on";
}

// Two drops on the bin under 600 ms apart end the room once: one praise, one tray, and the
// tool taken from it stays in hand.
TEST(HotelPage2, TwoQuickBinDropsEndTheRoomOnce) {
    for (const char* room : {"clean11", "zoomset01"}) {
        Page2World w;
        w.toMap();
        ASSERT_TRUE(
            w.press(std::string(room) == "clean11" ? "arrowMc1.hittt11" : "arrowMc1.hittt13"));
        w.driver.release(w.stage.pointer());
        w.stage.advanceMs(2000);
        const std::string r(room);
        // Both rooms have four pieces and the same bin, so one body tests them both. clean11 is
        // entered by hittt11, zoomset01 by hittt13.
        const std::vector<std::string> pieces =
            r == "clean11"
                ? std::vector<std::string>{"clean11.t1", "clean11.t2", "clean11.t3", "clean11.t4"}
                : std::vector<std::string>{"zoomset01.th1", "zoomset01.th2", "zoomset01.th3",
                                           "zoomset01.th4"};
        // The first and the last piece go in at leisure, which leaves two for the quick pair.
        w.bin(pieces[0]);
        w.bin(pieces[3]);
        // The bin's short puff lasts 10 frames: the last two land 450 ms apart.
        w.fakes.mixer.clearLog();
        ASSERT_TRUE(w.press(pieces[1]));
        w.dropOn("arrowMc1.hit1");
        ASSERT_EQ(w.find(pieces[1]).currentFrame(), 3) << room << ": in the bin";
        // The wait must be long enough for the bin to accept the next piece, yet short enough that
        // the first drop's delayed check can also find all four pieces binned. Two checks could
        // then each end the room.
        w.stage.advanceMs(450);
        ASSERT_EQ(w.find("trash001").currentFrame(), 1) << "the bin takes the next piece";
        ASSERT_TRUE(w.press(pieces[2]));
        w.dropOn("arrowMc1.hit1");
        for (const auto& p : pieces) ASSERT_EQ(w.find(p).currentFrame(), 3) << p;
        // Leaves time for both checks, the praise and the tray, so a second praise would show in
        // the count.
        w.stage.advanceMs(4000);
        EXPECT_EQ(w.count("star"), 1) << room << ": one praise";
        const char* tool = r == "clean11" ? "ic01" : "ic011";
        w.take(tool);
        const int inHand = w.carried();
        EXPECT_NE(inHand, 1) << tool;
        // A second ending that came late would take the tool away or offer it again; this wait
        // gives it the chance to do so.
        w.stage.advanceMs(2000);
        EXPECT_EQ(w.carried(), inHand) << room << ": still in hand";
        EXPECT_FALSE(w.find(std::string("pan001.") + tool).buttonMode())
            << room << ": not offered again while in hand";
    }
}

// The hand holds one thing: with a tool in hand a press on rubbish or another tool takes nothing.
TEST(HotelPage2, WithAToolInHandNothingElseIsTaken) {
    Page2World w;
    w.atWork();
    w.step("feedFunc_06");
    w.take("ic03");
    ASSERT_EQ(w.carried(), 9);
    // Both steps are run by hand so that the piece and the next tool are pressable while the spray
    // is held. The refusal then comes from the full hand and not from a dead button.
    w.step("feedFunc_2");  // the rubbish of room 1 is pressable
    w.step("feedFunc_7");  // and the next tool is offered
    for (const char* other : {"clean11.t1", "pan001.ic04"}) {
        const int before = w.find(other).currentFrame();
        w.press(other);
        w.driver.release(w.stage.pointer());
        EXPECT_EQ(w.carried(), 9) << other;
        // An unchanged frame shows that the press did not mark the clip as taken, which would
        // leave it stuck with nothing in hand.
        EXPECT_EQ(w.find(other).currentFrame(), before) << other << " was not taken";
    }
}

TEST(HotelPage2Playthrough, AllThreeRoomsToTheEndPage) {
    Page2World w;
    ASSERT_TRUE(w.game);
    // Set to something other than 2, so that the 2 expected at the end must come from finishing
    // the rooms.
    w.game->selectNo1 = 1;
    w.stage.advanceMs(1300);
    w.renderScreen("page2_1_instructions");
    w.toMap();
    w.renderScreen("page2_2_map");

    // Room 1.
    ASSERT_TRUE(w.press("arrowMc1.hittt11"));
    w.stage.advanceMs(2000);
    w.renderScreen("page2_3_room1_rubbish");
    ASSERT_TRUE(w.press("clean11.t1"));
    // The tip is brought over the bin without letting go, so the picture shows the piece being
    // carried; the release after it is the drop.
    ASSERT_TRUE(w.driver.bringTip(w.tip(), w.find("arrowMc1.hit1")));
    w.renderScreen("page2_4_room1_carry");
    w.driver.release(w.stage.pointer());
    w.stage.advanceMs(1200);
    for (const char* p : {"clean11.t2", "clean11.t3", "clean11.t4"}) w.bin(p);
    w.stage.advanceMs(3000);
    w.take("ic01");
    // A partial rub for the picture: 60 steps leave the chore unfinished, and rubOut does the rest
    // with the tool still in hand.
    w.driver.rub(w.tip(), w.find("arrowMc1.hit1"), 60);
    w.renderScreen("page2_5_room1_rub");
    w.rubOut("arrowMc1.hit1");
    w.take("ic02");
    w.driver.rub(w.tip(), w.find("arrowMc1.hit1"), 60);
    w.renderScreen("page2_6_room1_dryer");
    w.rubOut("arrowMc1.hit1");
    w.stage.advanceMs(400);
    w.renderScreen("page2_7_praise");
    w.stage.advanceMs(2600);
    // The last argument tells the gesture: false for a tool that applies on release, as ic03 and
    // ic023 do, true for one that needs a further press.
    w.sprayWith("ic03", "spy01.spy1", false);
    w.rubWith("ic04");
    w.sprayWith("ic05", "spy01.spy2", true);
    w.rubWith("ic06");
    w.stage.advanceMs(3200);
    // hit11 and hit12 take a press, while hit13 is carried to the bin. The waits let the next
    // hotspot come alive.
    ASSERT_TRUE(w.press("arrowMc1.hit11"));
    w.stage.advanceMs(900);
    ASSERT_TRUE(w.press("arrowMc1.hit12"));
    w.stage.advanceMs(900);
    ASSERT_TRUE(w.press("arrowMc1.hit13"));
    w.dropOn("arrowMc1.hit1");
    w.stage.advanceMs(900);
    w.rubWith("ic07");
    w.stage.advanceMs(3000);
    w.rubTwoWith("ic08");
    w.offered("ic09");
    w.renderScreen("page2_8_room1_items");
    w.place("ic09", "clean11.tt2");
    w.place("ic010", "clean11.tt1");
    w.place("ic0101", "clean11.tt4");
    // Covers the room's praise and the way back to the map, after which clean11 stands at x -220
    // and the hotspot of room 1 is gone.
    w.stage.advanceMs(4200);
    EXPECT_EQ(w.game->roomval1, 1);
    EXPECT_EQ(w.find("clean11").x(), -220);
    EXPECT_EQ(w.find("arrowMc1").currentFrame(), 3);
    EXPECT_FALSE(w.find("arrowMc1.a1").visible());
    w.renderScreen("page2_9_map_room1_done");

    // Room 3.
    ASSERT_TRUE(w.press("arrowMc1.hittt13"));
    w.stage.advanceMs(2000);
    w.renderScreen("page2_10_room3");
    for (const char* p : {"zoomset01.th1", "zoomset01.th2", "zoomset01.th3", "zoomset01.th4"}) {
        w.bin(p);
    }
    w.stage.advanceMs(3000);
    w.take("ic011");
    w.dropOn("zoomset01.ss1");
    // By now the foam has played and started the countdown, bar frame 4; the longer wait below
    // lets it run out and the next tool be offered.
    w.stage.advanceMs(1800);
    EXPECT_EQ(w.find("barMc").currentFrame(), 4);
    w.renderScreen("page2_11_countdown");
    w.stage.advanceMs(5000);
    w.sprayWith("ic012", "zoomset01.spy01.spy21", true);
    w.rubTwoWith("ic013");
    w.stage.advanceMs(3000);
    w.sprayWith("ic014", "zoomset01.spy01.spy1", true);
    // The double spray has come back by itself, so the second spot is pressed without taking an
    // icon again.
    EXPECT_EQ(w.carried(), 26);
    w.pressWithTip("zoomset01.spy01.spy11");
    w.stage.advanceMs(1200);
    w.rubTwoWith("ic015");
    w.take("ic016");
    w.driver.bringTip(w.tip(), w.find("zoomset01.dust006"));
    // A spot is finished after 99 steps, so 100 is enough for each of the first two; rubOut on the
    // third ends the chore.
    w.driver.rub(w.tip(), w.find("zoomset01.dust006"), 100);
    w.driver.rub(w.tip(), w.find("zoomset01.dust007"), 100);
    w.rubOut("zoomset01.dust008");
    w.offered("ic018");
    // ic018 goes before ic017 here, while the storm's player lists them the other way round.
    w.place("ic018", "zoomset01.ves02");
    w.place("ic017", "zoomset01.ves01");
    w.stage.advanceMs(200);
    w.renderScreen("page2_12_room3_done");
    w.stage.advanceMs(4000);
    EXPECT_EQ(w.game->roomval3, 1);
    EXPECT_EQ(w.find("clean11.cc").currentFrame(), 2);

    // Room 2.
    ASSERT_TRUE(w.press("arrowMc1.hittt12"));
    w.stage.advanceMs(1000);
    w.renderScreen("page2_13_room2");
    // Room 2 has no rubbish to clear, so its first tool is ready shortly after entry.
    w.rubWith("ic021");
    w.rubWith("ic022");
    w.stage.advanceMs(3000);
    w.sprayWith("ic023", "zoomset01.spy01.spy1", false);
    w.rubWith("ic024");
    w.sprayWith("ic025", "zoomset01.spy01.spy2", true);
    w.rubWith("ic026");
    w.stage.advanceMs(3200);
    // The order of the four hotspots matters: hit1a leads to the work on zoomm1, hit1c follows it,
    // hit1b leads to zoomm2, and hit1d comes last, after the countdown.
    ASSERT_TRUE(w.press("arrowMc1.hit1a"));
    w.stage.advanceMs(1000);
    w.take("ic027");
    w.dropOn("zoomm.zoomm1.hit1");
    w.stage.advanceMs(2000);
    w.take("ic028");
    w.driver.rub(w.tip(), w.find("arrowMc1.hit1"), 100);
    w.renderScreen("page2_14_toilet");
    w.rubOut("arrowMc1.hit1");
    w.stage.advanceMs(3200);
    ASSERT_TRUE(w.press("arrowMc1.hit1c"));
    w.stage.advanceMs(3500);
    ASSERT_TRUE(w.press("arrowMc1.hit1b"));
    w.stage.advanceMs(1000);
    w.take("ic029");
    w.dropOn("zoomm.zoomm2.hit1");
    w.stage.advanceMs(3000);
    // Bar frame 6 is the second of the two countdowns. It must run out before hit1d can be
    // pressed.
    EXPECT_EQ(w.find("barMc").currentFrame(), 6);
    w.stage.advanceMs(6000);
    ASSERT_TRUE(w.press("arrowMc1.hit1d"));
    w.stage.advanceMs(5500);
    w.renderScreen("page2_15_room2_praise");
    w.stage.advanceMs(4500);
    EXPECT_EQ(w.game->roomval2, 1);

    // All rooms done: the result panel, then the end page.
    EXPECT_EQ(w.game->selectNo1, 2);
    EXPECT_EQ(w.find("finalMc").currentFrame(), 2);
    w.stage.advanceMs(1200);
    w.renderScreen("page2_16_all_done");
    ASSERT_TRUE(w.press("finalMc.nextBut"));
    EXPECT_EQ(w.root->currentLabel(), "endpage");
}

}  // namespace
}  // namespace hotel::test
