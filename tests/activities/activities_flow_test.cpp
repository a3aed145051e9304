// The activities game's final page (the design rebuilt from its record, save, print, replay,
// the way back to the level choice page) and a playthrough of the whole screen flow that
// renders every screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/activities/activities_world.h"
#include "tests/activities/level1_play.h"
#include "tests/activities/level2_play.h"
#include "tests/activities/level3_play.h"

namespace activities::test {
namespace {

using engine::ClipRef;

// One record and what it should show. The entries are Num1_1 to Num1_7 in order: the frame of mc1,
// the frames of n1 and n2 inside it, the frame of mc2 and of its item, the frame of mc3 and of its
// item. A layer counts as not shown when it stands on its "end" frame.
struct DesignCase {
    const char* name;
    int record[7];
    bool ddShown, eeShown;
};

class ActivitiesFinalDesign : public ::testing::TestWithParam<DesignCase> {};

// Writes the record straight into the game and jumps to the final page, so the design is tested
// without playing the levels that normally fill it.
TEST_P(ActivitiesFinalDesign, IsRebuiltFromTheRecord) {
    const DesignCase& c = GetParam();
    ActivitiesWorld w;
    ASSERT_TRUE(w.game);
    w.toStartPage();
    // Pointers to the seven fields, in the order of the record, let one loop fill them. This has
    // to happen before the jump, since the design is checked as soon as the page is entered.
    int* fields[7] = {&w.game->Num1_1, &w.game->Num1_2, &w.game->Num1_3, &w.game->Num1_4,
                      &w.game->Num1_5, &w.game->Num1_6, &w.game->Num1_7};
    for (int i = 0; i < 7; ++i) *fields[i] = c.record[i];
    w.root->gotoAndStop("finalPage");
    ClipRef picture = w.find("bgMc");
    EXPECT_EQ(picture.currentFrame(), 2);
    ClipRef design = picture.child("cardMc");
    EXPECT_EQ(design.find("mc1").currentFrame(), c.record[0]);
    EXPECT_EQ(design.find("mc1.m1.n1").currentFrame(), c.record[1]);
    EXPECT_EQ(design.find("mc1.m1.n2").currentFrame(), c.record[2]);
    EXPECT_EQ(design.find("mc2").currentFrame(), c.record[3]);
    // Comparing the two truth values checks both directions: a hidden layer must be on "end", and
    // a shown one must not be.
    EXPECT_EQ(design.find("mc2").currentLabel() == "end", !c.ddShown);
    EXPECT_EQ(design.find("mc3").currentFrame(), c.record[5]);
    EXPECT_EQ(design.find("mc3").currentLabel() == "end", !c.eeShown);
    if (c.ddShown) {
        EXPECT_EQ(design.find("mc2.mc").currentFrame(), c.record[4]);
    } else {
        // The item clip must be absent altogether, not merely invisible.
        EXPECT_FALSE(design.find("mc2.mc")) << "an empty layer shows no item";
    }
    if (c.eeShown) {
        EXPECT_EQ(design.find("mc3.mc").currentFrame(), c.record[6]);
    } else {
        EXPECT_FALSE(design.find("mc3.mc"));
    }
    // The buttons still come in and work.
    w.stage.advanceMs(800);
    // After 800 ms the entrance must be over, which is why the scale is expected to be exactly 1.
    for (const char* b : {"moregames1", "menuBtn1", "replayBut", "printBut", "saveBut"}) {
        EXPECT_TRUE(w.find(b).visible()) << b;
        EXPECT_DOUBLE_EQ(w.find(b).scaleX(), 1) << b;
    }
    w.stage.advanceMs(1500);
    w.renderScreen(std::string("final_design_") + c.name);
    // Leaving by replay shows that the page still answers after the design was rebuilt.
    w.click("replayBut");
    EXPECT_EQ(w.screen(), "startPage");
}

// Frame 7 is "end" for both layers. In "dd_empty" the fourth entry is 7, so mc2 has no item, while
// mc3 stands on frame 3 with its item on frame 5. "ee_empty" is the reverse case. The case name
// ends up in the test's name and in that of the rendered screen.
INSTANTIATE_TEST_SUITE_P(
    Records, ActivitiesFinalDesign,
    ::testing::Values(DesignCase{"dd_empty", {2, 4, 7, 7, 0, 3, 5}, false, true},
                      DesignCase{"ee_empty", {5, 7, 2, 5, 6, 7, 0}, true, false},
                      DesignCase{"full", {3, 6, 5, 3, 2, 3, 4}, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Here both layers are on "end" while their item fields still hold 4. The parameterized cases have
// 0 there, so only this test shows that a leftover item number brings no item back.
TEST(ActivitiesFinal, AnEmptyLayerLeavesItsItemUntouched) {
    ActivitiesWorld w;
    ASSERT_TRUE(w.game);
    w.toStartPage();
    w.game->Num1_1 = 1;
    w.game->Num1_4 = 7;  // dd empty: its item is not read
    w.game->Num1_5 = 4;
    w.game->Num1_6 = 7;
    w.game->Num1_7 = 4;
    w.root->gotoAndStop("finalPage");
    ClipRef design = w.find("bgMc.cardMc");
    EXPECT_EQ(design.find("mc2").currentLabel(), "end");
    EXPECT_EQ(design.find("mc3").currentLabel(), "end");
    EXPECT_FALSE(design.find("mc2.mc")) << "an empty layer shows no item";
}

// Follows the sound log from the entry of the page to the level choice page. bg1 must start on
// entry and go on through the menu button, without being started a second time.
TEST(ActivitiesFinal, EntryMusicAndTheMenuButtonKeepsTheMenuTrackGoing) {
    ActivitiesWorld w;
    ASSERT_TRUE(w.game);
    w.toStartPage();
    w.game->levelNum = 3;
    // Emptied just before the jump, so played() lists the sounds of the page's entry and nothing
    // from the start page.
    w.fakes.mixer.clearLog();
    w.root->gotoAndStop("finalPage");
    EXPECT_EQ(w.played(), (std::vector<std::string>{"bg1", "finalsnd"}));
    w.stage.advanceMs(800);
    // Counts every logged event, not just those of bg1. The check further down that it isn't zero
    // shows the log was really recording before it was emptied.
    const auto bgPlays = w.fakes.mixer.log().size();
    // The pointer goes over the button before the log is emptied, so a sound made by hovering
    // can't mix with that of the click.
    ASSERT_TRUE(w.driver.moveOver(w.find("menuBtn1")));
    w.fakes.mixer.clearLog();
    ASSERT_TRUE(w.click("menuBtn1"));
    EXPECT_EQ(w.screen(), "selectPage");
    EXPECT_EQ(w.played(), (std::vector<std::string>{"btns"})) << "no restart of the menu track";
    EXPECT_TRUE(w.playing("bg1"));
    EXPECT_GT(bgPlays, 0u);
    // levelNum 3: every card done, lev1 in the middle, no back arrow.
    for (const char* card : {"lev1", "lev2", "lev3"}) {
        EXPECT_TRUE(w.find(card).child("tick").visible()) << card;
    }
    // 400 is the x of the card in the middle of the carousel.
    EXPECT_EQ(w.find("lev1").x(), 400);
    EXPECT_FALSE(w.find("bb2").visible());
}

// Moves and squeezes the picture on the page, saves it, and reads the file back. If the saving
// used the page's placement, the size or the corner checks below would show it.
TEST(ActivitiesFinal, SavesAlways1280By768OnWhiteUnderItsName) {
    ActivitiesWorld w;
    ASSERT_TRUE(w.game);
    w.toStartPage();
    w.root->gotoAndStop("finalPage");
    w.stage.advanceMs(800);
    // The picture's place and scale on the page do not count.
    w.find("bgMc").setX(120);
    w.find("bgMc").setScaleX(0.5);
    // The process id keeps runs that go on at the same time apart, and removing the directory
    // first clears what an aborted run may have left.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("activities-save-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The answer has to be queued before the click, because the file is written during the click
    // and read back right after it.
    w.fakes.saveDialog.addAnswer(dir / "Pipkadee.jpg");
    ASSERT_TRUE(w.driver.moveOver(w.find("saveBut")));
    w.fakes.mixer.clearLog();
    ASSERT_TRUE(w.click("saveBut"));
    EXPECT_EQ(w.played(), (std::vector<std::string>{"btns"}));
    // This is the name the game suggests to the dialog; where the file goes is decided by the
    // queued answer.
    ASSERT_EQ(w.fakes.saveDialog.askedNames(), (std::vector<std::string>{"Pipkadee.jpg"}));
    auto picture = tt::test::readJpeg(dir / "Pipkadee.jpg");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 1280);
    EXPECT_EQ(picture->height, 768);
    // Splits the packed value into its three lower bytes and masks off anything above them:
    // 0xfaf0ff gives 250, 240 and 255.
    auto pixel = [&](int x, int y) {
        const uint32_t v = picture->at(x, y);
        return std::array<int, 3>{static_cast<int>((v >> 16) & 0xff),
                                  static_cast<int>((v >> 8) & 0xff), static_cast<int>(v & 0xff)};
    };
    // The scene is drawn in its own units from 0,0 and fills the whole picture: its far corners
    // are scene, and little of it is left white.
    auto white = [&](int x, int y) {
        // The limit is 250 instead of 255 because JPEG compression shifts colours a little.
        const auto c = pixel(x, y);
        return c[0] >= 250 && c[1] >= 250 && c[2] >= 250;
    };
    // Points close to the edges, where a shifted or shrunken scene would leave white. With the
    // page's x of 120 applied, the points at x = 10 and x = 20 would lie to the left of the scene.
    for (auto [x, y] : {std::pair{20, 300}, {1270, 760}, {1270, 10}, {10, 760}, {640, 5}}) {
        EXPECT_FALSE(white(x, y)) << "scene at " << x << "," << y;
    }
    // Looks at every eighth pixel in both directions, 160 x 96 = 15360 points, of which fewer than
    // 3072 may be white.
    int whites = 0;
    for (int y = 0; y < 768; y += 8) {
        for (int x = 0; x < 1280; x += 8) whites += white(x, y) ? 1 : 0;
    }
    EXPECT_LT(whites, (160 * 96) / 5) << "the saved picture is mostly white";
    std::filesystem::remove_all(dir);
    // A cancelled dialog writes nothing and leaves the page as it was.
    w.click("saveBut");
    EXPECT_EQ(w.screen(), "finalPage");
}

// Compares the picture's scale before and after the print job, so a size changed for printing must
// be put back by the time the click returns.
TEST(ActivitiesFinal, PrintsTheFinalPictureAndRestoresItsSize) {
    ActivitiesWorld w;
    ASSERT_TRUE(w.game);
    w.toStartPage();
    w.root->gotoAndStop("finalPage");
    w.stage.advanceMs(800);
    const double onPage = w.find("bgMc").scaleX();
    ASSERT_TRUE(w.click("printBut"));
    ASSERT_EQ(w.fakes.printJobs.jobCount(), 1u);
    EXPECT_TRUE(w.fakes.printJobs.job(0).sent);
    EXPECT_FALSE(w.fakes.printJobs.job(0).pages.empty());
    EXPECT_EQ(w.find("bgMc").scaleX(), onPage);
    // Compared with the scale across on purpose: the picture must also be scaled evenly.
    EXPECT_EQ(w.find("bgMc").scaleY(), onPage);
}

// Sets the first and last field of the record and switches one sound toggle, then checks which of
// these survive replay: the progress and the record go back to 0, the toggle stays.
TEST(ActivitiesFinal, ReplayClearsProgressAndDesignButKeepsTheToggles) {
    ActivitiesWorld w;
    ASSERT_TRUE(w.game);
    w.toStartPage();
    w.game->levelNum = 3;
    w.game->Num1_1 = 4;
    w.game->Num1_7 = 2;
    w.root->gotoAndStop("finalPage");
    // Switches the effects off, which puts snd_mc1 on frame 2; the other toggle, snd_mc, is left
    // on frame 1.
    w.press("snd_mc1.snd1_mc1");
    w.stage.advanceMs(800);
    // From here on the first log entry is the first thing the replay click causes, which the check
    // of log()[0] relies on.
    w.fakes.mixer.clearLog();
    ASSERT_TRUE(w.click("replayBut"));
    EXPECT_EQ(w.screen(), "startPage");
    EXPECT_EQ(w.game->levelNum, 0);
    EXPECT_EQ(w.game->Num1_1, 0);
    EXPECT_EQ(w.game->Num1_7, 0);
    EXPECT_EQ(w.find("snd_mc1").currentFrame(), 2) << "the toggles keep their state";
    EXPECT_EQ(w.find("snd_mc").currentFrame(), 1);
    ASSERT_FALSE(w.fakes.mixer.log().empty());
    EXPECT_EQ(w.fakes.mixer.log()[0].kind, engine::SoundEvent::Kind::stopAll)
        << "effects are off: no click, the start page stops all first";
    EXPECT_TRUE(w.playing("bg1"));
    w.stage.advanceMs(1100);
    w.click("playbut");
    w.stage.advanceMs(700);
    // Goes on to the level choice page, because cleared numbers alone wouldn't prove that the
    // cards are locked again.
    EXPECT_EQ(w.find("lev1").x(), 400);
    EXPECT_FALSE(w.find("lev1").child("tick").visible());
    EXPECT_FALSE(w.find("lev2").buttonMode()) << "the cards start over";
}

// levelNum takes the number of the level just finished, not the highest one reached: it drops from
// 3 to 1. So lev2 is open and in the middle again, and lev3 is locked.
TEST(ActivitiesFlow, FinishingLevelOneAfterLevelThreeLocksTheLaterLevelsAgain) {
    ActivitiesWorld w;
    ASSERT_TRUE(w.game);
    w.toSelectPage(3);
    Level1Play{w}.play();
    ASSERT_TRUE(w.click("finalMc.nextBut1"));
    ASSERT_EQ(w.screen(), "selectPage");
    EXPECT_EQ(w.game->levelNum, 1);
    w.stage.advanceMs(700);
    EXPECT_TRUE(w.find("lev1").child("tick").visible());
    EXPECT_EQ(w.find("lev2").x(), 400);
    EXPECT_TRUE(w.find("lev2").buttonMode());
    EXPECT_FALSE(w.find("lev2").child("tick").visible());
    EXPECT_FALSE(w.find("lev3").buttonMode());
    // The filter is what marks a locked card on the screen, besides its missing button mode.
    EXPECT_TRUE(w.find("lev3").lock()->filter().has_value());
}

// Plays level 2 once for a real record, enters it again and leaves by the menu, then finishes it a
// third time. Only finishing may change the record.
TEST(ActivitiesFlow, LeavingLevelTwoByItsMenuKeepsTheOldRecord) {
    ActivitiesWorld w;
    ASSERT_TRUE(w.game);
    w.toSelectPage(1);
    w.click("lev2");
    ASSERT_TRUE(playLevel2(w));
    ASSERT_EQ(w.screen(), "selectPage");
    // Copies of the values, since the fields themselves may change during the second visit.
    const int first[7] = {w.game->Num1_1, w.game->Num1_2, w.game->Num1_3, w.game->Num1_4,
                          w.game->Num1_5, w.game->Num1_6, w.game->Num1_7};
    w.stage.advanceMs(700);
    // With level 2 done the carousel opens on lev3, so one step back brings lev2 to the middle;
    // the 800 ms let the cards finish sliding.
    w.click("bb2");
    w.stage.advanceMs(800);
    w.click("lev2");
    ASSERT_EQ(w.screen(), "level2");
    // Changes the design without finishing the level. If leaving wrote the record, this 6 would
    // turn up in Num1_1.
    w.find("cardMc.mc1").gotoAndStop(6);
    w.click("menuBtn");
    const int now[7] = {w.game->Num1_1, w.game->Num1_2, w.game->Num1_3, w.game->Num1_4,
                        w.game->Num1_5, w.game->Num1_6, w.game->Num1_7};
    EXPECT_TRUE(std::equal(first, first + 7, now));
    // Finishing again writes a new record, the empty dd layer as its "end" frame.
    w.stage.advanceMs(700);
    w.click("bb2");
    w.stage.advanceMs(800);
    w.click("lev2");
    // Goes only as far as the decoration, with shape 6, and finishes without adding any, so the dd
    // layer stays empty.
    ASSERT_TRUE(toDecoration(w, 6));
    w.click("finishBut01");
    EXPECT_EQ(w.game->Num1_1, 6);
    EXPECT_EQ(w.game->Num1_4, 7);
    // An empty layer writes its own frame, 7, but not its item, so the item of the first round
    // remains. The final page doesn't show it, as the layer is on "end".
    EXPECT_EQ(w.game->Num1_5, first[4]) << "left as it was";
    EXPECT_EQ(w.game->levelNum, 2);
}

// One world goes through all screens in turn. Neither levelNum nor the record is set by hand, so
// each page has to work with what the one before it left behind. The screens are rendered on the
// way, and the number in a picture's name belongs to the screen, not to the step.
TEST(ActivitiesPlaythrough, FromTheLoadingScreenToTheFinalPageAndBack) {
    ActivitiesWorld w;
    ASSERT_TRUE(w.game);
    w.renderScreen("1_loading");
    // A single tick is enough to get from the loading screen to the start page.
    w.stage.advanceTicks(1);
    ASSERT_EQ(w.screen(), "startPage");
    w.stage.advanceMs(1200);
    w.renderScreen("2_startpage");
    ASSERT_TRUE(w.click("playbut"));
    ASSERT_EQ(w.screen(), "selectPage");
    w.stage.advanceMs(200);
    w.renderScreen("3_selectpage_locked");
    w.stage.advanceMs(2500);
    w.renderScreen("3_selectpage");
    // Look at the locked cards through the carousel, and back.
    w.click("bb1");
    w.stage.advanceMs(800);
    w.renderScreen("3_selectpage_card2_locked");
    w.click("bb2");
    w.stage.advanceMs(800);

    // Level 1 and its result panel.
    w.stage.random().script({0.9});
    // The callback is told the name of each point the play reaches; only "start" is rendered here,
    // and the result panel is rendered after play() returns.
    Level1Play level1{w, [&w](const std::string& name) {
                          if (name == "start") w.renderScreen("4_level1");
                      }};
    level1.play();
    EXPECT_TRUE(w.playing("bg2"));
    w.renderScreen("4_level1_result");
    ASSERT_TRUE(w.click("finalMc.nextBut1"));
    ASSERT_EQ(w.screen(), "selectPage");
    EXPECT_EQ(w.game->levelNum, 1);
    // The level's track bg2 has to give way to the menu track bg1 on the way back.
    EXPECT_TRUE(w.playing("bg1"));
    w.stage.advanceMs(2500);
    w.renderScreen("3_selectpage_level1_done");

    // Level 2: a cloth drawn, cut and decorated.
    ASSERT_EQ(w.find("lev2").x(), 400);
    ASSERT_TRUE(w.click("lev2"));
    ASSERT_EQ(w.screen(), "level2");
    w.stage.advanceMs(800);
    w.renderScreen("5_level2");
    ASSERT_TRUE(playLevel2(w));
    ASSERT_EQ(w.screen(), "selectPage");
    EXPECT_EQ(w.game->levelNum, 2);
    // Zero is the cleared state, so any other value shows that level 2 wrote its record.
    EXPECT_NE(w.game->Num1_1, 0);
    w.stage.advanceMs(2500);
    w.renderScreen("3_selectpage_level2_done");

    // Level 3 and on to the final page.
    ASSERT_EQ(w.find("lev3").x(), 400);
    w.stage.random().script({0.2});
    Level3Play level3{w, [&w](const std::string& name) {
                          if (name == "start") w.renderScreen("6_level3");
                      }};
    level3.play();
    w.renderScreen("6_level3_result");
    ASSERT_TRUE(w.click("finalMc.nextBut1"));
    ASSERT_EQ(w.screen(), "finalPage");
    EXPECT_EQ(w.game->levelNum, 3);
    w.stage.advanceMs(300);
    w.renderScreen("7_finalpage_entrance");
    w.stage.advanceMs(1500);
    w.renderScreen("7_finalpage");
    ClipRef design = w.find("bgMc.cardMc");
    // Closes the circle: the frame shown here comes from the record that playing level 2 wrote
    // some screens earlier.
    EXPECT_EQ(design.find("mc1").currentFrame(), w.game->Num1_1);

    // Save and print.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("activities-playthrough-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // Queued for the one save click below, as in the save test.
    w.fakes.saveDialog.addAnswer(dir / "Pipkadee.jpg");
    ASSERT_TRUE(w.click("saveBut"));
    auto picture = tt::test::readJpeg(dir / "Pipkadee.jpg");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 1280);
    EXPECT_EQ(picture->height, 768);
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(w.click("printBut"));
    EXPECT_EQ(w.fakes.printJobs.jobCount(), 1u);

    // Back to the level choice page: all done; then the final page again and replay.
    ASSERT_TRUE(w.click("menuBtn1"));
    ASSERT_EQ(w.screen(), "selectPage");
    w.stage.advanceMs(2500);
    w.renderScreen("3_selectpage_all_done");
    // With everything done the carousel opens on lev1, so two steps lead to lev3.
    w.click("bb1");
    w.stage.advanceMs(800);
    w.click("bb1");
    w.stage.advanceMs(800);
    // Finishing level 3 again is the way back to the final page, where replay is.
    Level3Play{w}.play();
    ASSERT_TRUE(w.click("finalMc.nextBut1"));
    ASSERT_EQ(w.screen(), "finalPage");
    w.stage.advanceMs(800);
    ASSERT_TRUE(w.click("replayBut"));
    ASSERT_EQ(w.screen(), "startPage");
    EXPECT_EQ(w.game->levelNum, 0);
    EXPECT_EQ(w.game->Num1_1, 0);
    w.stage.advanceMs(1200);
    ASSERT_TRUE(w.click("playbut"));
    w.stage.advanceMs(700);
    // After replay only the first card may be open, just as on the first visit.
    EXPECT_TRUE(w.find("lev1").buttonMode());
    EXPECT_FALSE(w.find("lev2").buttonMode());
}

}  // namespace
}  // namespace activities::test
