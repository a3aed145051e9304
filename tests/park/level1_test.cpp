// The park's level 1 on its real package: the litter, the horse's five tools, the slide, the
// leaves, the paper and the last heap, each chore's edge cases, and a playthrough that renders
// the level's screens.
#include "games/park/level1.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/package/expectations.h"
#include "tests/park/level1_play.h"

namespace park::test {
namespace {

// Puts each test inside level 1 with nothing pressed there yet. p refers to w, so w has to stay
// declared first.
struct Level1 : ::testing::Test {
    ParkWorld w;
    Level1Player p{w};
    void SetUp() override { p.enterFromStart(); }
    // Up to the horse waiting for its press.
    void toHorse() {
        p.intro();
        p.litter();
    }
    // Up to tool n of the horse offered.
    void horseUpTo(int tool) {
        // Uses the tools before `tool` and leaves that one offered in the tray, not taken.
        // horseUpTo(3) runs the hose and the spray and stops with tool 3 waiting; horseUpTo(1)
        // only presses the horse. The steps must run in this order, because each tool is offered
        // when the one before it has done its work.
        toHorse();
        w.press("bgF.horse");
        w.driver.release(p.at());
        p.settle(2000);
        if (tool > 1) p.rubTool(1, "bgF.horse.dust1", 100);
        if (tool > 2) p.dropTool(2, "bgF.horse.dust1");
        if (tool > 3) p.rubTool(3, "bgF.horse.dust1.waterdrop_mc", 100);
        if (tool > 4) p.rubTool(4, "bgF.horse.dust1", 200);
    }
};

TEST_F(Level1, PlaysFromItsEntryToTheLevelChoiceWithLevelOneDone) {
    // Setting `shot` is what makes this playthrough render its screens; where it is empty,
    // picture() does nothing.
    p.shot = [this](const std::string& name) { w.renderScreen("level1_" + name); };
    p.play();
    EXPECT_EQ(w.screen(), "selectPage");
    EXPECT_EQ(w.game->selectNo1, 1);
    // Frame 3 marks the finished level on the choice page, while the second level's icon stays on
    // frame 1.
    EXPECT_EQ(w.find("iconMc1").currentFrame(), 3);
    EXPECT_EQ(w.find("iconMc2").currentFrame(), 1);
}

TEST_F(Level1, EachPieceLetGoOutsideTheBinZoneGoesBackOfferedAndTheHandIsEmpty) {
    p.intro();
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        // With `miss` set, the piece is let go at (420, 200) instead of over the bin zone. It goes
        // back to frame 2, offered again, and frame 1 of dragMc and arrMc3 means an empty hand and
        // no hint.
        p.carryLitter(k, true);
        EXPECT_EQ(w.find("bgF.dustR" + std::to_string(k)).currentFrame(), 2);
        EXPECT_EQ(p.carried(), 1);
        EXPECT_EQ(w.find("arrMc3").currentFrame(), 1);
        // The 600 ms cover the delay after which a binned piece would be counted, and the bin has
        // to stay in place for the next try.
        w.stage.advanceMs(600);
        EXPECT_DOUBLE_EQ(w.find("dustBinMc").x(), ParkLevel1::kBinIn);
        EXPECT_EQ(w.game->countQ, 0);
    }
}

TEST_F(Level1, TheSecondTextComesOnlyAfterTheFifthCountAndTheBinsMove) {
    p.intro();
    for (int k = 1; k <= 5; ++k) {  // dropped quickly, one after another
        p.carryLitter(k);
        if (k < 5) w.stage.advanceMs(100);
    }
    // A piece counts about 600 ms after its drop. At 590 ms the fourth, dropped at least 100 ms
    // earlier, is counted and the fifth is not; 20 ms later it is.
    w.stage.advanceMs(590);
    EXPECT_EQ(w.game->countQ, 4);
    w.stage.advanceMs(20);
    EXPECT_EQ(w.game->countQ, 5);
    EXPECT_EQ(w.find("text1_mc").currentFrame(), 2);
    // The panel already holds its second text but is still scaled to nothing, so the text does not
    // show before the bubble has had its turn.
    EXPECT_DOUBLE_EQ(w.find("text1_mc").scaleX(), 0);
    w.stage.advanceMs(1600);
    // These two checks bracket the bubble: it opens between 2210 and 2410 ms after the last
    // release, once the bin has moved out.
    EXPECT_NE(w.find("drmMc2").currentFrame(), 3);  // the bin is still on its way out
    w.stage.advanceMs(200);
    EXPECT_EQ(w.find("drmMc2").currentFrame(), 3);
    w.stage.advanceMs(2500 + 1100);
    EXPECT_DOUBLE_EQ(w.find("text1_mc").scaleX(), 1);
}

TEST_F(Level1, TheHorseIsLiveOnlyFromItsHintOnAndOnlyOnce) {
    p.intro();
    // The horse stands on the screen from the start, but a press before its hint, frame 3 of
    // arrMc3, must not set horsevar.
    w.press("bgF.horse");
    EXPECT_FALSE(w.game->horsevar);
    p.litter();
    EXPECT_EQ(w.find("arrMc3").currentFrame(), 3);
    w.press("bgF.horse");
    w.driver.release(p.at());
    EXPECT_TRUE(w.game->horsevar);
    w.stage.advanceMs(150);
    // The first tool is offered between 150 and 250 ms after the press. Checking both sides
    // catches a delay that is too short as well as one that is too long.
    EXPECT_NE(w.find("sidePanelMc.toolSc1").currentFrame(), 2);
    w.stage.advanceMs(100);
    EXPECT_EQ(w.find("sidePanelMc.toolSc1").currentFrame(), 2);
    w.stage.advanceMs(1000);
    EXPECT_DOUBLE_EQ(w.find("bgF").scaleX(), 1.5);
    EXPECT_FALSE(w.find("bgF.horse").buttonMode());
}

TEST_F(Level1, TheSprayStaysInHandBesideTheHorseAndSpraysOnIt) {
    horseUpTo(2);
    ASSERT_TRUE(p.take(2));
    p.settle(1000);
    // Unlike a litter piece, a tool let go off its target stays in the hand: frame 8, the spray's,
    // is still shown after the release at (300, 150).
    w.driver.move(w.at(300, 150));
    w.driver.release(p.at());
    EXPECT_EQ(p.carried(), 8);
    ASSERT_TRUE(p.dropOn("bgF.horse.dust1"));
    EXPECT_EQ(p.carried(), 1);
    engine::ClipRef spray = w.find("bgF.horse.dust1.spray_mc");
    int ms = 0;
    // Steps of 10 ms find the moment the spray reaches its last frame, so the delay measured from
    // there is off by 10 ms at most. The 3000 ms limit ends the loop if the clip never gets that
    // far.
    while (spray.currentFrame() < 22 && ms < 3000) {
        w.stage.advanceMs(10);
        ms += 10;
    }
    ASSERT_EQ(spray.currentFrame(), 22);
    w.stage.advanceMs(1450);
    // Tool 3 is offered between 1450 and 1550 ms after the spray's last frame.
    EXPECT_NE(w.find("sidePanelMc.toolSc3").currentFrame(), 2);
    w.stage.advanceMs(100);
    EXPECT_EQ(w.find("sidePanelMc.toolSc3").currentFrame(), 2);
}

TEST_F(Level1, TheSpongeStepsTheFoamOnToItsLastFrameAndTheRinseCountsItsOwnHundred) {
    horseUpTo(3);
    ASSERT_TRUE(p.take(3));
    p.settle(1000);
    p.rubUntil("bgF.horse.dust1.waterdrop_mc", 100);
    // The foam clip has 90 frames and the sponge takes 100 steps, so the foam must stay on its
    // last frame for the remaining ones.
    EXPECT_EQ(w.find("bgF.horse.dust1.spray_mc").currentFrame(), 90);
    p.settle();
    ASSERT_TRUE(p.take(4));
    p.settle(1000);
    // The hose left dust1 on frame 100, and the rinse goes on from there to 200 instead of
    // starting over.
    EXPECT_EQ(w.find("bgF.horse.dust1").currentFrame(), 100);
    const int moves = p.rubUntil("bgF.horse.dust1", 150);
    // One move is one frame, so going from 100 to 150 takes 50 moves. The bar starts at frame 1
    // and counts only the rinse, which puts it at 51 and not at 150.
    EXPECT_EQ(moves, 50);
    EXPECT_EQ(w.find("loadSc").currentFrame(), 4);
    EXPECT_EQ(w.find("loadSc.ldS3").currentFrame(), 51);
    p.rubUntil("bgF.horse.dust1", 200);
    EXPECT_EQ(w.find("bgF.horse.dust1").currentFrame(), 200);
    // Rubbing on past the stop frame must not move the clip further.
    w.driver.rub(p.tip(), w.find("bgF.horse.dust1"), 5);
    EXPECT_EQ(w.find("bgF.horse.dust1").currentFrame(), 200);
}

TEST_F(Level1, WithEffectsOffNoLoopStartsAndTheChoresStillEnd) {
    // Effects are turned off before any tool is taken, so the whole chain of chores runs without
    // them.
    w.pressEffects();
    horseUpTo(5);
    for (const char* loop : {"shower", "dryer"}) {
        const auto names = w.played();
        EXPECT_EQ(std::count(names.begin(), names.end(), loop), 0) << loop;
    }
    p.rubTool(5, "bgF.horse.dust1.waterdrop_mc", 200);
    p.settle();
    // Tool 6 being offered shows that the step after the dryer does not depend on a sound having
    // played.
    EXPECT_EQ(w.find("sidePanelMc.toolSc6").currentFrame(), 2);
}

TEST_F(Level1, TheWaterLoopStopsAtTheHosesStopFrame) {
    horseUpTo(1);
    ASSERT_TRUE(p.take(1));
    // The loop starts with the taking of the hose, before any rubbing, and has to end on the move
    // that reaches frame 100, with no further wait.
    EXPECT_TRUE(w.playing("shower"));
    p.settle(1000);
    p.rubUntil("bgF.horse.dust1", 100);
    EXPECT_FALSE(w.playing("shower"));
}

TEST_F(Level1, TheBroomSweepsNothingWhileTheLeavesAreNotGathered) {
    p.intro();
    p.litter();
    p.horse();
    p.slide();
    p.dropTool(10, "bgF.dust5");
    ASSERT_TRUE(p.take(11));
    p.settle(1000);
    // The leaves scattered again: the heap that the broom sweeps is gone.
    w.find("bgF.dust5").gotoAndStop(1);
    // The heap indust5 exists only on frame 2 of dust5, so after the jump to frame 1 the broom has
    // nothing to sweep. Twenty moves leave the bar's fill on frame 1 and the broom, frame 17, in
    // the hand.
    w.driver.rub(p.tip(), w.find("bgF.dust5"), 20);
    EXPECT_EQ(w.find("loadSc").currentFrame(), 9);
    EXPECT_EQ(w.find("loadSc.ldS8").currentFrame(), 1);
    EXPECT_EQ(p.carried(), 17);
}

TEST_F(Level1, PageSevenShowsToolFourteenDoneAndItTakesNothing) {
    p.intro();
    p.litter();
    p.horse();
    p.slide();
    p.dropTool(10, "bgF.dust5");
    p.rubTool(11, "bgF.dust5.indust5", 100, {}, "bgF.dust5");
    p.carryPan("bgF.dust5.indust5.pan1_mc");
    p.dropTool(12, "bgF.dust6");
    p.rubTool(13, "bgF.dust6", 100);
    p.carryPan("bgF.dust6.pan2_mc");
    EXPECT_EQ(w.find("sidePanelMc").currentFrame(), 7);
    // Frame 4 is the icon's done state. Tool 14 has it as soon as page 7 opens, though no step
    // before used the tool, and a press must leave both icon and hand as they are.
    EXPECT_EQ(w.find("sidePanelMc.toolSc14").currentFrame(), 4);
    w.press("sidePanelMc.toolSc14");
    EXPECT_EQ(p.carried(), 1);
    EXPECT_EQ(w.find("sidePanelMc.toolSc14").currentFrame(), 4);
}

// A control acts once per showing: a second press while its panel leaves runs nothing again.
TEST_F(Level1, ASecondPressOnTheIntroNextWhileThePanelLeavesOffersNoPieceTwice) {
    // The steps of intro() are written out because its closing wait of 1000 ms would let the panel
    // finish leaving before the second press.
    p.settle(1500);
    p.next("text1_mc.nextbut2");
    w.stage.advanceMs(100);
    ASSERT_TRUE(w.press("text1_mc.nextbut2"));  // the panel is still shrinking
    w.driver.release(p.at());
    // This is 520 ms after the first press but only 420 after the second. A repeated offer would
    // therefore come while the piece is already in the hand, within the 300 ms that follow its
    // taking.
    w.stage.advanceMs(420);
    ASSERT_EQ(w.find("bgF.dustR1").currentFrame(), 2);
    ASSERT_TRUE(w.driver.pressOn(w.find("bgF.dustR1")));
    ASSERT_EQ(p.carried(), 2);
    w.stage.advanceMs(300);
    // The piece in hand is not offered again, so it cannot be binned twice.
    EXPECT_EQ(w.find("bgF.dustR1").currentFrame(), 3);
    w.driver.bringTip(p.tip(), w.find("arrMc3.hitLc1"));
    w.driver.release(p.at());
    // Piece 1 was carried by hand above, so the rest starts at 2. A piece binned twice would bring
    // the count to five too early or past it.
    p.binLitter(2);
    p.settle(8000);
    EXPECT_EQ(w.game->countQ, 5);
    EXPECT_EQ(w.find("text1_mc").currentFrame(), 2);
    EXPECT_DOUBLE_EQ(w.find("text1_mc").scaleX(), 1);
}

TEST_F(Level1, ASecondPressOnTheSecondNextWhileThePanelLeavesWakesNoHorseAgain) {
    p.intro();
    p.binLitter();
    p.settle();
    p.next("text1_mc.nextbut3");
    // The second press comes 300 ms after the first, so a second run of the step would fall about
    // 300 ms after the hint appears. The 600 ms waited after the horse's press are long enough to
    // see it.
    w.stage.advanceMs(300);
    ASSERT_TRUE(w.press("text1_mc.nextbut3"));  // the panel is still shrinking
    w.driver.release(p.at());
    w.stage.advanceMs(2250);
    ASSERT_EQ(w.find("arrMc3").currentFrame(), 3);
    w.press("bgF.horse");
    w.driver.release(p.at());
    ASSERT_TRUE(w.game->horsevar);
    w.stage.advanceMs(600);
    // funr5 ran once: neither the horse's hint nor its button mode comes back.
    EXPECT_EQ(w.find("arrMc3").currentFrame(), 1);
    EXPECT_FALSE(w.find("bgF.horse").buttonMode());
}

// Nothing is pressable before its step: the pan of the leaves waits for funR27, and the hand
// holds one thing.
TEST_F(Level1, APressOnThePanBeforeItsStepTakesNothingAndThePanIsCarriedAfter) {
    p.intro();
    p.litter();
    p.horse();
    p.slide();
    p.dropTool(10, "bgF.dust5");
    ASSERT_TRUE(p.take(11));
    p.settle(1000);
    p.rubUntil("bgF.dust5.indust5", 100, "bgF.dust5");
    ASSERT_EQ(w.find("bgF.dust5.indust5").currentFrame(), 100);
    engine::ClipRef pan = w.find("bgF.dust5.indust5.pan1_mc");
    // The pan appears with frame 100 of the heap, half a second before the step that makes it
    // pressable. Being visible is therefore not enough to take it.
    ASSERT_TRUE(pan.visible());
    EXPECT_FALSE(pan.pressable());
    w.driver.pressOn(pan);  // the broom still in hand, the step 500 ms away
    w.driver.release(p.at());
    EXPECT_EQ(p.carried(), 17);
    // 600 ms pass the 500 ms delay of the step, which empties the hand of the broom and makes the
    // pan live.
    w.stage.advanceMs(600);
    EXPECT_TRUE(pan.visible());
    EXPECT_EQ(p.carried(), 1);
    EXPECT_TRUE(pan.pressable());
    p.carryPan("bgF.dust5.indust5.pan1_mc");
    EXPECT_EQ(w.find("dustBinMc").currentFrame(), 2);
    EXPECT_EQ(w.find("sidePanelMc.toolSc12").currentFrame(), 2);
}

// Compares the names, frames and classes the level relies on with the real package. Mismatches are
// gathered in `expect` and tested once at the end, so one run lists them together.
TEST(Level1Package, HoldsTheClipsClassesAndMethodsTheLevelNames) {
    ParkWorld w;
    ASSERT_TRUE(w.game);
    const auto& context = *w.root->context();
    engine::PackageExpectations expect(*context.library);
    auto& root = expect.symbol(w.root->symbolId());
    // These clips are looked up by name when the level runs, and they are expected on frame 4 of
    // the root.
    for (const char* name : {"bgF", "dragMc", "arrMc3", "sidePanelMc", "loadSc", "dustBinMc",
                             "text1_mc", "black_mc", "drmMc2", "finaltext1", "starMc"}) {
        root.child(4, name);
    }
    expect.symbol("Level1Park")
        .child(1, "horse", "HorseRiding_213")
        .child(1, "slider")
        .child(1, "slide1")
        .child(1, "dust5", "Leaves_246")
        .child(1, "dust6", "Paper_249")
        .child(1, "dust7", "Layer110_238");
    for (int k = 1; k <= 5; ++k) expect.symbol("Level1Park").child(1, "dustR" + std::to_string(k));
    expect.symbol("Dust_Fixing_222")
        .frames(200)
        .child(1, "spray_mc", "yutyicopy_225")
        .child(1, "waterdrop_mc", "Symbol24_227");
    // These lengths belong with the stop frames used in play: the foam ends at 90, the drops run
    // to 200 for sponge and dryer, and the brushed clips stop at 100.
    expect.symbol("yutyicopy_225").frames(90);
    expect.symbol("Symbol24_227").frames(200);
    expect.symbol("Layer113_182").frames(100);
    expect.symbol("Dust2_198").frames(100);
    expect.symbol("Dust1_201").frames(100).child(1, "spray1_mc", "rtryy_202");
    expect.symbol("rtryy_202").frames(22);
    expect.symbol("Leaves_246").frames(2).child(2, "indust5", "Symbol31_247");
    expect.symbol("Symbol31_247").frames(100).child(100, "pan1_mc");
    expect.symbol("Paper_249").frames(100).child(100, "pan2_mc");
    expect.symbol("Layer110_238").frames(20).child(20, "pan3_mc");
    expect.symbol("hjgk_260").frames(26);
    expect.symbol("Symbol42_261").frames(27);
    expect.symbol("Symbol44_262").frames(26);
    expect.symbol("noodles_399copy2_134").frames(35);
    expect.symbol("Level1Carrier").frames(23).child(1, "hitMc");
    expect.symbol("Level1Hint").frames(10).child(2, "hitLc1");
    expect.symbol("Level1Bar").frames(10);
    // Frame 1 of the bar has no fill, so fill k sits on frame k + 1: ldS1 on frame 2, up to ldS9
    // on frame 10.
    for (int k = 1; k <= 9; ++k) {
        expect.symbol("Level1Bar").child(k + 1, "ldS" + std::to_string(k), "BarFill");
    }
    expect.symbol("Level1Tray").frames(7);
    for (int n = 1; n <= ParkLevel1::kTools; ++n) {
        // The page comes from the level's own tool table, so a tool moved in the table but not in
        // the package, or the other way round, is caught here.
        expect.symbol("Level1Tray").child(ParkLevel1::tool(n).page, "toolSc" + std::to_string(n));
        expect.symbol("ToolIcon" + std::to_string(n)).frames(4);
    }
    expect.symbol("Level1Text")
        .frames(2)
        .child(1, "nextbut2", "NextButton")
        .child(2, "nextbut3", "NextButton");
    expect.symbol("Level1Result").child(2, "nextbut1", "NextButton");
    expect.symbol("Level1Bubble").frames(3).child(3, "pictureMc", "BubblePicture");
    for (const char* cls :
         {"nextbut_292", "Symbol32_248", "Symbol46_239", "HorseRiding_213", "RandomPictureClip"}) {
        expect.classNamed(cls);
    }
    expect.registeredMethods(context.methods.methodNames());
    expect.registeredChannels(context.methods.channelNames());
    // Comparing with an empty list instead of testing for emptiness makes a failure print the
    // mismatches themselves.
    EXPECT_EQ(expect.mismatches(), std::vector<std::string>{});
}

TEST(Level1Bubble, ShowsEachOfItsFivePicturesFromTheRandomNumber) {
    ParkWorld w;
    ASSERT_TRUE(w.game);
    std::set<int> seen;
    // With five equally likely pictures, the chance that 60 draws miss one is about 8 in a
    // million, so a failure points at the choice of picture and not at bad luck.
    for (int i = 0; i < 60; ++i) {
        w.root->gotoAndStop("level1");
        w.find("drmMc2").gotoAndStop(3);
        const int picture = w.find("drmMc2.pictureMc").currentFrame();
        EXPECT_GE(picture, 1);
        EXPECT_LE(picture, 5);
        seen.insert(picture);
        // pictureMc is expected on frame 3, so leaving that frame lets the next round enter it
        // anew and choose again.
        w.find("drmMc2").gotoAndStop(2);
    }
    EXPECT_EQ(seen.size(), 5u);
}

TEST(Level1Tools, EachToolHasItsCarrierFrameHintAndPage) {
    // tool: carrier frame, hint frame, bar frame, tray page
    struct Case {
        int tool, carried, hint, bar, page;
    };
    // The bar column is 0 for tools 2 and 15, which are dropped on their target and have no
    // progress to show; the rubbed tools name the bar frame that holds their fill.
    const Case cases[] = {{1, 7, 4, 2, 1},   {2, 8, 4, 0, 1},   {5, 11, 4, 5, 2},
                          {9, 15, 7, 8, 4},  {11, 17, 8, 9, 5}, {13, 20, 9, 10, 6},
                          {15, 22, 10, 0, 7}};
    for (const Case& c : cases) {
        const ParkLevel1::Tool t = ParkLevel1::tool(c.tool);
        EXPECT_EQ(t.carried, c.carried) << c.tool;
        EXPECT_EQ(t.hint, c.hint) << c.tool;
        EXPECT_EQ(t.bar, c.bar) << c.tool;
        EXPECT_EQ(t.page, c.page) << c.tool;
    }
    // Numbers just outside 1 to 15 give a tool whose carrier frame is 0. Clip frames count from 1,
    // so it cannot be mistaken for a real one.
    EXPECT_EQ(ParkLevel1::tool(0).carried, 0);
    EXPECT_EQ(ParkLevel1::tool(16).carried, 0);
}

}  // namespace
}  // namespace park::test
