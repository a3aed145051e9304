// Level 2 of the activities game on its real package: the cloth choice, strokes, cuts, the
// decoration, the design record and a playthrough that renders its screens.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/package/expectations.h"
#include "engine/render/snapshot.h"
#include "tests/activities/level2_play.h"

namespace activities::test {
namespace {

using engine::ClipRef;

// Drives the second level from the cloth choice through pencil lines, cuts and decoration to the
// finish, and checks what each step leaves in the clips and in the game's fields. Level2World
// opens the level with the category flags off, and DecorateWorld goes on to the cut-out of cloth
// 1. The steps depend on each other: a confirmed cloth brings the pencil, its last line brings the
// scissors, and the last cut brings the base with the decoration icons. What is put on the design
// sets the flags that show the finish button, and the finish copies the design into the Num1
// fields that the final page draws from.
struct Level2World : ActivitiesWorld {
    // gtest's ASSERT macros can't be used in a constructor, so the results of these clicks are not
    // looked at; a test that depends on them checks for itself.
    Level2World() {
        toSelectPage(1);
        // The flags say which of the categories bb, cc, dd and ee have been used. Clearing them
        // keeps the finish button of cloth 1 hidden until a test uses all four.
        game->NBoo1 = game->NBoo2 = game->NBoo3 = game->NBoo4 = false;
        click("lev2");
    }
    Level2& level() { return game->level2(); }
    ClipRef carrier() { return find("dragMc"); }
};

// The choice and its confirm button are separate: turning the page hides the button while cloth()
// stays 2. A pick on the new page moves the mark, so NumS2 goes back to 0 and NumS3 becomes 1.
TEST(ActivitiesLevel2, PagingAfterAChoiceHidesTheConfirmButKeepsTheChoice) {
    Level2World w;
    ASSERT_EQ(w.screen(), "level2");
    w.stage.advanceMs(1500);
    ASSERT_TRUE(w.click("boxPanel.Mcc.select2"));
    w.stage.advanceMs(1100);
    EXPECT_TRUE(w.find("boxPanel.NextBut1").visible());
    EXPECT_EQ(w.level().NumS2, 1);
    w.click("boxPanel.next1");
    EXPECT_FALSE(w.find("boxPanel.NextBut1").visible());
    EXPECT_EQ(w.level().cloth(), 2);
    EXPECT_EQ(w.find("boxPanel.Mcc").currentFrame(), 2);
    w.stage.advanceMs(1300);
    ASSERT_TRUE(w.click("boxPanel.Mcc.select3"));
    EXPECT_TRUE(w.find("boxPanel.NextBut1").visible());
    EXPECT_EQ(w.level().NumS2, 0);
    EXPECT_EQ(w.level().NumS3, 1);
}

// Frame 2 marks the chosen cloth and takes its button mode away; picking the other cloth gives
// both back to the first.
TEST(ActivitiesLevel2, TheSecondChoiceOfAPageUnmarksTheFirst) {
    Level2World w;
    w.stage.advanceMs(1500);
    w.click("boxPanel.Mcc.select1");
    EXPECT_EQ(w.find("boxPanel.Mcc.select1").currentFrame(), 2);
    EXPECT_FALSE(w.find("boxPanel.Mcc.select1").buttonMode());
    w.click("boxPanel.Mcc.select2");
    EXPECT_EQ(w.find("boxPanel.Mcc.select1").currentFrame(), 1);
    EXPECT_TRUE(w.find("boxPanel.Mcc.select1").buttonMode());
    EXPECT_EQ(w.find("boxPanel.Mcc.select2").currentFrame(), 2);
    EXPECT_EQ(w.level().cloth(), 2);
}

// There are three pages, so back from page 1 gives 3 and next from page 3 gives 1.
TEST(ActivitiesLevel2, ThePageArrowsWrapAround) {
    Level2World w;
    w.stage.advanceMs(1500);
    w.click("boxPanel.back1");
    EXPECT_EQ(w.find("boxPanel.Mcc").currentFrame(), 3);
    // Lets the page change end before the next arrow is pressed, as chooseCloth() does.
    w.stage.advanceMs(1300);
    w.click("boxPanel.next1");
    EXPECT_EQ(w.find("boxPanel.Mcc").currentFrame(), 1);
}

TEST(ActivitiesLevel2, TheConfirmWorksOnce) {
    Level2World w;
    w.stage.advanceMs(1500);
    w.click("boxPanel.Mcc.select1");
    w.stage.advanceMs(1100);
    ASSERT_TRUE(w.click("boxPanel.NextBut1"));
    EXPECT_EQ(w.find("clothMc").currentFrame(), 1);
    // Cleared after the first confirm, so the count below covers just the next 100 ms and the
    // second click.
    w.fakes.mixer.clearLog();
    w.stage.advanceMs(100);
    w.click("boxPanel.NextBut1");
    EXPECT_FALSE(w.find("boxPanel.NextBut1").buttonMode());
    const auto played = w.played();
    EXPECT_EQ(std::count(played.begin(), played.end(), "panel2"), 0)
        << "the pencil is not offered twice";
}

// starthit1 counts the marks of the current line: 1 after the start mark, 2 after the end mark,
// and one more move onto the end mark completes the line. Anything out of that order leaves it as
// it is.
TEST(ActivitiesLevel2, StrokesRightAfterAPickOrEndFirstMakeNoProgress) {
    Level2World w;
    ASSERT_TRUE(chooseCloth(w, 1));
    ASSERT_TRUE(w.click("iconMc"));
    EXPECT_EQ(w.carrier().currentFrame(), Level2::kPencilFrame);
    EXPECT_EQ(w.find("dragarr1").currentFrame(), 1);
    // The pencil is already in hand but the guide is still on its empty frame 1, so there is
    // nothing this stroke could hit.
    w.driver.press(w.at(400, 260));
    w.driver.move(w.at(400, 300));
    EXPECT_EQ(w.game->starthit1, 0) << "no guide, no marks";
    w.driver.release(w.at(400, 300));
    w.stage.advanceMs(600);
    ClipRef guide = w.find("dragarr1");
    ASSERT_EQ(guide.currentFrame(), 2);
    EXPECT_TRUE(w.level().drawing1) << "a release does not lift the pen";
    // Two moves onto the end mark would complete a line that had been started; without the start
    // mark they count for nothing.
    w.driver.moveOver(guide.child("arrowhit4"));
    w.driver.moveOver(guide.child("arrowhit4"));
    EXPECT_EQ(w.game->starthit1, 0) << "the end mark does not count first";
    w.driver.moveOver(guide.child("arrowhit1"));
    EXPECT_EQ(w.game->starthit1, 1);
    w.driver.moveOver(guide.child("arrowhit4"));
    EXPECT_EQ(w.game->starthit1, 2);
    w.driver.move(w.at(400, 100));
    EXPECT_EQ(w.game->starthit1, 2) << "leaving the end mark keeps the progress";
    // Released away from the marks: a hand coming back onto the end mark would finish the line.
    w.driver.release(w.at(400, 100));
    EXPECT_EQ(w.game->starthit1, 0) << "a release loses it";
    EXPECT_TRUE(w.level().drawing1);
    stroke(w);
    EXPECT_EQ(w.carrier().currentFrame(), 1);
    EXPECT_EQ(w.find("dragarr1").currentFrame(), 1);
    EXPECT_EQ(w.find("clothMc.Mc1.a1").currentLabel(), "a1");
    w.stage.advanceMs(2000);
    EXPECT_EQ(w.find("dragarr1").currentFrame(), 3) << "funB5 shows line 2";
    EXPECT_EQ(w.carrier().currentFrame(), Level2::kPencilFrame);
    EXPECT_EQ(w.find("dragMc.pencil").currentFrame(), 2);
}

// The cut-out of every cloth: the base shows, the icons come in, the finish button only for
// cloths 2 to 6; cloth 3 has five lines and five cuts.
TEST(ActivitiesLevel2, EveryClothIsDrawnCutAndShowsItsBase) {
    // traceAll() runs twice for each cloth, first with the pencil and then with the scissors; the
    // tray's frame 2 between the two runs shows that the second tool is on offer.
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE(k);
        Level2World w;
        ASSERT_TRUE(chooseCloth(w, k));
        traceAll(w, k);
        EXPECT_EQ(w.find("iconMc").currentFrame(), 2) << "the scissors are offered";
        w.stage.advanceMs(800);
        traceAll(w, k);
        w.stage.advanceMs(1500);
        EXPECT_EQ(w.find("cardMc.mc1").currentFrame(), k);
        // Both pattern layers rest on "end", their empty frame, so a new cut-out starts
        // undecorated.
        EXPECT_EQ(w.find("cardMc.mc1.m1.n1").currentLabel(), "end");
        EXPECT_EQ(w.find("cardMc.mc1.m1.n2").currentLabel(), "end");
        EXPECT_FALSE(w.find("clothMc.Mc1").visible());
        EXPECT_TRUE(w.find("icon3").visible());
        // Cloth 1 has to earn the button by using all four categories; the others show it as soon
        // as they are cut out.
        EXPECT_EQ(w.find("finishBut01").visible(), k != 1);
    }
}

// The guide of every cloth traces the shape that is cut out: its lines join end to start all
// the way round, the cuts follow the pencil lines, and every mark lies on the cut-out's outline.
TEST(ActivitiesLevel2, EveryClothsGuideTracesTheOutlineOfItsCutOut) {
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE(k);
        Level2World w;
        ASSERT_TRUE(chooseCloth(w, k));
        using Mark = std::pair<double, double>;
        // Each entry is the start and end mark of one line, in the guide's own coordinates.
        std::vector<std::pair<Mark, Mark>> lines, cuts;
        // The first pass records the pencil lines and the second the cuts, with the same moves as
        // traceAll().
        for (auto* run : {&lines, &cuts}) {
            w.click("iconMc");
            w.stage.advanceMs(700);
            if (run == &lines) w.renderScreen("guide_cloth" + std::to_string(k));
            for (int n = 0; n < lineCount(k); ++n) {
                // The marks have to be read before the stroke, because completing the line puts
                // the guide back on frame 1, which has none.
                ClipRef guide = w.find("dragarr1");
                run->push_back({{guide.child("arrowhit1").x(), guide.child("arrowhit1").y()},
                                {guide.child("arrowhit4").x(), guide.child("arrowhit4").y()}});
                stroke(w);
                w.stage.advanceMs(5000);
            }
            w.stage.advanceMs(800);
        }
        w.stage.advanceMs(1500);
        w.renderScreen("cut_out_cloth" + std::to_string(k));
        EXPECT_EQ(cuts, lines) << "the cuts go along the pencil lines";
        // Has to hold before the loop below, which would pass without checking anything if no
        // lines had been recorded.
        ASSERT_EQ(lines.size(), static_cast<size_t>(lineCount(k)));
        for (size_t n = 0; n < lines.size(); ++n) {
            // The modulo joins the last line to the first: for the five lines of cloth 3, n = 4
            // compares with line (4 + 1) % 5 = 0.
            EXPECT_EQ(lines[n].second, lines[(n + 1) % lines.size()].first) << "line " << n + 1;
        }
        // The cut-out in the cloth's own units, one pixel each, 110 round its centre.
        auto base = w.find("cardMc.mc1").lock();
        ASSERT_TRUE(base);
        // The area runs from -110 to 110 both ways and is drawn on 220 pixels, so a mark at (x, y)
        // lies on pixel (x + 110, y + 110); the centre (0, 0) is pixel (110, 110).
        const engine::Bitmap picture =
            engine::snapshotArea(*base, {-110, -110, 220, 220}, 220, 220);
        auto onOutline = [&](const Mark& m) {
            // Looks for one dark pixel in the 7 by 7 square round the mark. The three pixels of
            // play also cover the fraction that the cast to int cuts off.
            for (int dy = -3; dy <= 3; ++dy) {
                for (int dx = -3; dx <= 3; ++dx) {
                    const int x = static_cast<int>(m.first) + 110 + dx,
                              y = static_cast<int>(m.second) + 110 + dy;
                    // A mark near the edge has part of its square outside the picture, and those
                    // pixels must not be read.
                    if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) continue;
                    const uint32_t v = picture.at(x, y);
                    if (((v >> 16) & 0xff) < 100 && ((v >> 8) & 0xff) < 100 && (v & 0xff) < 120)
                        return true;
                }
            }
            return false;
        };
        // Checking the start marks is enough, since each end mark was compared with the start of
        // the next line above.
        for (const auto& [from, to] : lines) {
            EXPECT_TRUE(onOutline(from)) << "mark at " << from.first << "," << from.second;
        }
    }
}

// The lines and the offer of the scissors must come without the "eat" sound as well, so the order
// of steps can't hang on a sound being played.
TEST(ActivitiesLevel2, WithEffectsOffTheLinesRunSilentlyAndTheStepsFollow) {
    Level2World w;
    w.click("snd_mc1");
    ASSERT_FALSE(w.game->effectsOn());
    ASSERT_TRUE(chooseCloth(w, 4));
    w.fakes.mixer.clearLog();
    traceAll(w, 4);
    EXPECT_FALSE(w.playing("eat"));
    EXPECT_EQ(w.find("iconMc").currentFrame(), 2);
}

TEST(ActivitiesLevel2, LeavingDuringAnAnimationStopsItsSteps) {
    Level2World w;
    ASSERT_TRUE(chooseCloth(w, 2));
    w.click("iconMc");
    w.stage.advanceMs(700);
    stroke(w);
    w.stage.advanceMs(200);
    ASSERT_TRUE(w.click("menuBtn"));
    EXPECT_EQ(w.screen(), "selectPage");
    w.stage.advanceMs(3000);
    EXPECT_EQ(w.screen(), "selectPage");
    // The cloth keeps its number after leaving, while the press listener on the stage's root must
    // be gone; otherwise presses on other pages would still reach this level.
    EXPECT_EQ(w.level().cloth(), 2);
    EXPECT_FALSE(w.stage.root()->hasListener(engine::PointerEvent::Press, "downFun03"));
}

// Cloth 1 is used because its finish button stays hidden until the four categories are used, which
// lets a test see the flags at work. The result is stored for the test to assert, as the
// constructor can't do so.
struct DecorateWorld : Level2World {
    DecorateWorld() { decorating = toDecoration(*this, 1); }
    bool decorating = false;
};

// On the design, mc1 is the base with the bb pattern in n1 and the cc motif in n2; mc2 carries the
// dd item and mc3 the ee item. For the last two the outer frame follows the base and the inner mc
// holds the item.
TEST(ActivitiesLevel2, ANewBaseRefitsTheDecorationsAndEmptiesTheMotif) {
    DecorateWorld w;
    ASSERT_TRUE(w.decorating);
    openCategory(w, 2);
    w.click("panMc01.bb5");
    openCategory(w, 3);
    w.click("panMc01.cc1");
    openCategory(w, 4);
    ASSERT_TRUE(dropOnDesign(w, "dd2"));
    openCategory(w, 5);
    ASSERT_TRUE(dropOnDesign(w, "ee3"));
    EXPECT_TRUE(w.find("finishBut01").visible()) << "all four categories used";
    openCategory(w, 1);
    // With aa5 the base goes from 1 to 5. The outer frames of mc2 and mc3 follow to 5, their items
    // stay at 2 and 3 for dd2 and ee3, the pattern bb5 stays and the motif falls back to "end".
    ASSERT_TRUE(dropOnDesign(w, "aa5"));
    EXPECT_EQ(w.find("cardMc.mc1").currentFrame(), 5);
    EXPECT_EQ(w.find("cardMc.mc1.m1.n1").currentFrame(), 5) << "the pattern stays";
    EXPECT_EQ(w.find("cardMc.mc1.m1.n2").currentLabel(), "end");
    EXPECT_EQ(w.find("cardMc.mc2").currentFrame(), 5);
    EXPECT_EQ(w.find("cardMc.mc2.mc").currentFrame(), 2);
    EXPECT_EQ(w.find("cardMc.mc3").currentFrame(), 5);
    EXPECT_EQ(w.find("cardMc.mc3.mc").currentFrame(), 3);
    EXPECT_EQ(w.carrier().currentFrame(), 1);
}

// Each category has two pages in the panel, category i starting on frame 2i - 1: category 4 opens
// on 7 and its second page is 8. The clear button works on the first page of a pair.
TEST(ActivitiesLevel2, ClearEmptiesTheLayersOfTheFirstPageShown) {
    DecorateWorld w;
    ASSERT_TRUE(w.decorating);
    openCategory(w, 2);
    ASSERT_TRUE(w.click("panMc01.bb4"));
    openCategory(w, 4);
    ASSERT_TRUE(dropOnDesign(w, "dd1"));
    w.click("panMc01.ar_1");
    ASSERT_EQ(w.find("panMc01").currentFrame(), 8);
    EXPECT_FALSE(w.find("panMc01.ar_1").pressable()) << "the category's last page";
    EXPECT_TRUE(w.find("panMc01.ar_2").pressable());
    w.click("panMc01.clearBut2");
    // Frame 1 is the fit for base 1, so the dd layer is still filled.
    EXPECT_EQ(w.find("cardMc.mc2").currentFrame(), 1) << "a second page clears nothing";
    w.click("panMc01.ar_2");
    w.click("panMc01.clearBut2");
    EXPECT_EQ(w.find("cardMc.mc2").currentLabel(), "end");
    openCategory(w, 1);
    ASSERT_EQ(w.find("panMc01").currentFrame(), 1);
    EXPECT_TRUE(w.click("panMc01.clearBut2"));
    // Clearing category 1 takes away the base itself, not just what lies on it.
    EXPECT_EQ(w.find("cardMc.mc1").currentLabel(), "end") << w.find("cardMc.mc1").currentFrame();
    EXPECT_TRUE(w.game->NBoo1 && w.game->NBoo3) << "cleared categories still count";
    // With no base the pressed patterns have nothing to sit on; a base fills it again.
    openCategory(w, 3);
    // This press is refused: NBoo2 stays false, so a category is not counted as used when its item
    // had nowhere to go.
    w.click("panMc01.cc2");
    EXPECT_FALSE(w.game->NBoo2);
    openCategory(w, 1);
    ASSERT_TRUE(dropOnDesign(w, "aa4"));
    EXPECT_EQ(w.find("cardMc.mc1").currentFrame(), 4);
    // The bb4 chosen before the base was cleared comes back with the new base; frame 4 is that
    // item's number.
    EXPECT_EQ(w.find("cardMc.mc1.m1.n1").currentFrame(), 4) << "the bb layer keeps its item";
}

// The cloth choice is made once per showing: a cloth pressed while the panel zooms away after
// the confirm neither replaces the confirmed one nor brings its guide.
TEST(ActivitiesLevel2, AClothPressedWhileTheChoiceZoomsAwayIsNotTaken) {
    Level2World w;
    w.stage.advanceMs(1500);
    ASSERT_TRUE(w.click("boxPanel.Mcc.select1"));
    w.stage.advanceMs(1100);
    ASSERT_TRUE(w.click("boxPanel.NextBut1"));
    // 200 ms after the confirm the panel is still zooming away, so its cloths can still be
    // pressed. The second confirm comes at 500 ms.
    w.stage.advanceMs(200);
    w.click("boxPanel.Mcc.select2");
    w.stage.advanceMs(300);
    w.click("boxPanel.NextBut1");
    EXPECT_EQ(w.level().cloth(), 1);
    EXPECT_EQ(w.find("clothMc").currentFrame(), 1);
    w.stage.advanceMs(1100);
    ASSERT_TRUE(w.click("iconMc"));
    w.stage.advanceMs(600);
    // The guide's frame shows which cloth's lines are running: 2 and then 3 are the first two of
    // cloth 1. A cloth 2 taken late would bring other frames.
    EXPECT_EQ(w.find("dragarr1").currentFrame(), 2) << "cloth 1's first line";
    stroke(w);
    w.stage.advanceMs(5000);
    EXPECT_EQ(w.find("dragarr1").currentFrame(), 3) << "then its second";
}

// Finishing with a decoration still in hand (a second press before the release): the level
// choice page shows the system pointer
// and the carrier holds nothing.
TEST(ActivitiesLevel2, FinishingWithADecorationInHandShowsThePointer) {
    Level2World w;
    // Cloth 2 has its finish button from the start, so no decoration is needed before the press on
    // it.
    ASSERT_TRUE(toDecoration(w, 2));
    ASSERT_TRUE(w.find("finishBut01").visible());
    openCategory(w, 4);
    // Held down, not let go: the next press comes with the decoration still in hand.
    ASSERT_TRUE(w.press("panMc01.dd3"));
    ASSERT_EQ(w.carrier().currentFrame(), 10);
    ASSERT_FALSE(w.stage.cursor().systemVisible);
    ASSERT_TRUE(w.press("finishBut01"));
    ASSERT_EQ(w.screen(), "selectPage");
    EXPECT_TRUE(w.stage.cursor().systemVisible);
    // Gives anything still due from the level time to hide the pointer again before the second
    // look.
    w.stage.advanceMs(1000);
    EXPECT_TRUE(w.stage.cursor().systemVisible);
}

TEST(ActivitiesLevel2, AnItemLetGoOffTheDesignChangesNothing) {
    DecorateWorld w;
    ASSERT_TRUE(w.decorating);
    openCategory(w, 4);
    ASSERT_TRUE(w.press("panMc01.dd3"));
    EXPECT_EQ(w.carrier().currentFrame(), 10);
    // A point off the design. The item leaves the hand all the same, but neither the layer nor the
    // category's flag may change.
    w.driver.move(w.at(120, 440));
    w.driver.release(w.at(120, 440));
    EXPECT_EQ(w.carrier().currentFrame(), 1);
    EXPECT_EQ(w.find("cardMc.mc2").currentLabel(), "end");
    EXPECT_FALSE(w.game->NBoo3);
}

TEST(ActivitiesLevel2, TheFinishWritesTheRecordAndSetsTheProgress) {
    DecorateWorld w;
    ASSERT_TRUE(w.decorating);
    // Starts on values the finish would not write here, so a 2 in levelNum must come from the
    // finish and a 4 still in Num1_5 shows it was left alone.
    w.game->levelNum = 3;
    w.game->Num1_5 = 4;
    w.game->NBoo1 = w.game->NBoo2 = w.game->NBoo3 = w.game->NBoo4 = true;  // an earlier play
    openCategory(w, 2);
    // One pattern is enough to show the button, because the flags are already set.
    w.click("panMc01.bb6");
    ASSERT_TRUE(w.find("finishBut01").visible()) << "the flags of the earlier play count";
    ASSERT_TRUE(w.click("finishBut01"));
    EXPECT_EQ(w.screen(), "selectPage");
    EXPECT_EQ(w.game->levelNum, 2);
    // The record takes the base, the bb item and the cc motif in Num1_1 to Num1_3, then the dd
    // layer and its item in Num1_4 and Num1_5 and the ee layer in Num1_6. Empty layers are written
    // as kLayerEndFrame.
    EXPECT_EQ(w.game->Num1_1, 1);
    EXPECT_EQ(w.game->Num1_2, 6);
    EXPECT_EQ(w.game->Num1_3, Level2::kLayerEndFrame);
    EXPECT_EQ(w.game->Num1_4, Level2::kLayerEndFrame);
    EXPECT_EQ(w.game->Num1_5, 4) << "an empty dd layer leaves its item as it was";
    EXPECT_EQ(w.game->Num1_6, Level2::kLayerEndFrame);
    EXPECT_TRUE(w.playing("bg1"));
}

// Checks the names and frames the level relies on without playing it. All mismatches are gathered
// and shown together at the end.
TEST(ActivitiesLevel2, ThePackageHoldsWhatTheLevelNames) {
    ActivitiesWorld w;
    ASSERT_TRUE(w.game);
    const auto& context = *w.root->context();
    engine::PackageExpectations expect(*context.library);
    auto& rootSymbol = expect.symbol(w.root->symbolId());
    for (const char* name : {"clothMc", "dragarr1", "cardMc", "finishBut01", "panMc01", "iconMc",
                             "boxPanel", "icon1", "icon5", "moregames2", "menuBtn"}) {
        rootSymbol.child(5, name);
    }
    expect.symbol("panelMc_522")
        .child(1, "Mcc", "Mcc_523")
        .child(1, "next1")
        .child(1, "back1")
        .child(1, "NextBut1");
    auto& pages = expect.symbol("Mcc_523").frames(3);
    // The same rule as choicePage(): cloths 1 and 2 on page 1, 3 and 4 on page 2, 5 and 6 on page
    // 3.
    for (int n = 1; n <= 6; ++n) pages.child((n + 1) / 2, "select" + std::to_string(n));
    auto& panel = expect.symbol("pann5_503").frames(10);
    // Gives s1 on frame 1, s2 on 3 and so on to s5 on 9, which leaves the even frames for the
    // second pages.
    for (int i = 1; i <= 5; ++i) panel.label("s" + std::to_string(i), 2 * i - 1);
    for (int f = 1; f <= 10; ++f) {
        panel.child(f, "ar_1").child(f, "ar_2").child(f, "closeBut").child(f, "clearBut2");
    }
    auto& guide = expect.symbol("GuideArrow").frames(56);
    for (int f = 2; f <= 56; ++f) {
        // The skipped frames need no marks. They split the guide into runs of 8, 8, 10, 8, 8 and 8
        // frames, one frame for each line and each cut: cloth 3 has five of both, the others four.
        if (f == 10 || f == 19 || f == 30 || f == 39 || f == 48) continue;
        guide.child(f, "arrowhit1").child(f, "arrowhit4");
    }
    const char* pencils[] = {"Symbol4copy_438",  "Symbol9copy_453",   "Symbol6copy_461",
                             "Symbol6copy2_468", "Symbol11copy2_476", "Symbol14copy_485"};
    const char* cuts[] = {"Symbol4_445", "Symbol9_456",  "Symbol6_462",
                          "Symbol6_471", "Symbol11_479", "Symbol14_486"};
    for (int k = 1; k <= 6; ++k) {
        for (const char* id : {pencils[k - 1], cuts[k - 1]}) {
            auto& anim = expect.symbol(id).className(id);
            // Each animation needs a label for every line, from a1 up to a4, or up to a5 for cloth
            // 3.
            for (int n = 1; n <= lineCount(k); ++n) anim.labels({"a" + std::to_string(n)});
        }
    }
    auto& carrier = expect.symbol("dragggmcc_147");
    carrier.child(Level2::kPencilFrame, "pencil").child(Level2::kScissorsFrame, "scissor");
    for (const char* layer : {"DesignBase", "DesignBb", "DesignCc", "DesignDd", "DesignEe"}) {
        expect.symbol(layer).label("end", Level2::kLayerEndFrame);
    }
    expect.registeredMethods(context.methods.methodNames());
    EXPECT_EQ(expect.mismatches(), std::vector<std::string>{});
}

TEST(ActivitiesLevel2Playthrough, FromTheEntryToTheFinalPage) {
    ActivitiesWorld w;
    ASSERT_TRUE(w.game);
    w.prefix = "activities_level2";
    w.toSelectPage(1);
    ASSERT_TRUE(w.click("lev2"));
    ASSERT_EQ(w.screen(), "level2");
    w.stage.advanceMs(1600);
    w.renderScreen("1_cloth_choice");
    // Cloth 4 is on the second page, so one turn is needed before it can be picked.
    w.click("boxPanel.next1");
    w.stage.advanceMs(1300);
    ASSERT_TRUE(w.click("boxPanel.Mcc.select4"));
    w.stage.advanceMs(1100);
    w.renderScreen("2_cloth_chosen");
    ASSERT_TRUE(w.click("boxPanel.NextBut1"));
    w.stage.advanceMs(1100);
    w.driver.move(w.at(500, 400));
    w.renderScreen("3_pencil_offered");
    ASSERT_TRUE(w.click("iconMc"));
    w.stage.advanceMs(700);
    ClipRef guide = w.find("dragarr1");
    // The moves of stroke() are made one by one here, without the release, so that the guide and
    // the half-drawn line can be rendered. The second move onto the end mark is what completes the
    // line.
    w.driver.pressOn(guide.child("arrowhit1"));
    w.driver.moveOver(guide.child("arrowhit1"));
    w.renderScreen("4_line1_guide");
    w.driver.moveOver(guide.child("arrowhit4"));
    w.driver.moveOver(guide.child("arrowhit4"));
    w.stage.advanceMs(250);
    w.renderScreen("5_line1_drawing");
    w.stage.advanceMs(3000);
    for (int n = 2; n <= 4; ++n) {
        stroke(w);
        w.stage.advanceMs(3000);
    }
    w.renderScreen("6_lines_drawn_scissors_offered");
    EXPECT_EQ(w.find("iconMc").currentFrame(), 2);
    ASSERT_TRUE(w.click("iconMc"));
    w.stage.advanceMs(700);
    // A move without a press: it brings the scissors over the guide for the picture, and stroke()
    // then makes the whole cut.
    w.driver.moveOver(w.find("dragarr1.arrowhit1"));
    w.renderScreen("7_cut1_guide");
    stroke(w);
    w.stage.advanceMs(600);
    w.renderScreen("8_cutting");
    w.stage.advanceMs(3000);
    for (int n = 2; n <= 4; ++n) {
        stroke(w);
        w.stage.advanceMs(3000);
    }
    w.stage.advanceMs(1500);
    EXPECT_EQ(w.find("cardMc.mc1").currentFrame(), 4);
    w.renderScreen("9_cut_out");
    openCategory(w, 2);
    ASSERT_TRUE(w.click("panMc01.bb4"));
    w.renderScreen("10_panel_patterns");
    openCategory(w, 3);
    w.click("panMc01.cc1");
    openCategory(w, 4);
    ASSERT_TRUE(w.press("panMc01.dd2"));
    w.driver.move(w.at(420, 300));
    w.renderScreen("11_carrying_a_decoration");
    ASSERT_TRUE(w.driver.releaseOn(w.find("cardMc")));
    openCategory(w, 5);
    ASSERT_TRUE(dropOnDesign(w, "ee1"));
    // Closes the panel so that the picture shows the design without it.
    w.click("panMc01.closeBut");
    w.stage.advanceMs(1200);
    w.renderScreen("12_decorated");
    ASSERT_TRUE(w.click("finishBut01"));
    ASSERT_EQ(w.screen(), "selectPage");
    EXPECT_EQ(w.game->levelNum, 2);
    w.stage.advanceMs(2500);
    w.renderScreen("13_selectpage_level2_done");
    // On through level 3's page to the final page, which shows the decorated design.
    w.root->gotoAndStop("finalPage");
    w.stage.advanceMs(3000);
    ClipRef design = w.find("bgMc.cardMc");
    // The frames are the numbers picked above: base 4 from cloth 4, pattern 4 from bb4, motif 1
    // from cc1, then items 2 from dd2 and 1 from ee1.
    EXPECT_EQ(design.find("mc1").currentFrame(), 4);
    EXPECT_EQ(design.find("mc1.m1.n1").currentFrame(), 4);
    EXPECT_EQ(design.find("mc1.m1.n2").currentFrame(), 1);
    EXPECT_EQ(design.find("mc2.mc").currentFrame(), 2);
    EXPECT_EQ(design.find("mc3.mc").currentFrame(), 1);
    w.renderScreen("14_final_page");
}

}  // namespace
}  // namespace activities::test
