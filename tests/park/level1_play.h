#pragma once
// Plays the park's level 1 the way a child does on a ParkWorld: litter carried to the bin,
// tools taken from the tray, sprays and rakes let go over their targets, rubs one move at a
// time, pans carried to the bin. `shot` is called at a few moments worth a picture.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/park/park_world.h"

namespace park::test {

struct Level1Player {
    ParkWorld& w;
    std::function<void(const std::string&)> shot{};

    engine::ClipRef find(std::string_view path) const { return w.find(path); }
    engine::ClipRef tip() const { return w.find("dragMc.hitMc"); }
    int carried() const { return w.find("dragMc").currentFrame(); }
    engine::Point at() const { return w.stage.pointer(); }
    void picture(const std::string& name) const {
        if (shot) shot(name);
    }
    // Enough time for any of the level's delays, moves and clips to run out.
    void settle(double ms = 5000) { w.stage.advanceMs(ms); }

    // From the start page through the level choice page into the level.
    void enterFromStart() {
        w.toStartPage();
        w.click("playbut");
        w.stage.advanceMs(800);
        w.click("iconMc1");
        ASSERT_EQ(w.screen(), "level1");
    }
    void next(const char* path) {
        w.press(path);
        w.driver.release(at());
    }
    // The intro panel read and left.
    void intro() {
        settle(1500);
        picture("1_intro");
        next("text1_mc.nextbut2");
        settle(1000);
    }
    // A piece of litter carried to the bin (or let go at `away` when it is given).
    void carryLitter(int k, bool miss = false) {
        w.driver.pressOn(find("bgF.dustR" + std::to_string(k)));
        if (miss) {
            w.driver.move(w.at(420, 200));
        } else {
            w.driver.bringTip(tip(), find("arrMc3.hitLc1"));
        }
        if (k == 1 && !miss) picture("2_litter");
        w.driver.release(at());
    }
    // The pieces from `first` on carried to the bin, one after another.
    void binLitter(int first = 1) {
        for (int k = first; k <= 5; ++k) {
            carryLitter(k);
            w.stage.advanceMs(700);
        }
    }
    void litter() {
        binLitter();
        w.stage.advanceMs(2500);
        picture("3_bubble");
        settle();
        picture("4_second_text");
        next("text1_mc.nextbut3");
        settle();
    }
    // Takes a tool from the tray (a press and a release on the spot).
    bool take(int n) {
        if (!w.driver.pressOn(find("sidePanelMc.toolSc" + std::to_string(n)))) return false;
        w.driver.release(at());
        return true;
    }
    bool dropOn(std::string_view path) {
        if (!w.driver.bringTip(tip(), find(path))) return false;
        w.driver.release(at());
        return true;
    }
    int rubUntil(std::string_view path, int stop, std::string_view hitPath = {}, int limit = 400) {
        engine::ClipRef target = find(path);
        engine::ClipRef hit = hitPath.empty() ? target : find(hitPath);
        const int carrying = carried();
        int moves = 0;
        while (carried() == carrying && target.currentFrame() < stop && moves < limit) {
            moves += w.driver.rub(tip(), hit, 1);
            if (moves == 0) break;
        }
        return moves;
    }
    void rubTool(int n, std::string_view path, int stop, const std::string& name = {},
                 std::string_view hitPath = {}) {
        ASSERT_TRUE(take(n)) << "tool " << n;
        settle(1000);
        if (!name.empty()) {
            rubUntil(path, stop / 2 + (stop > 100 ? 50 : 0), hitPath);
            picture(name);
        }
        rubUntil(path, stop, hitPath);
        EXPECT_EQ(find(path).currentFrame(), stop) << "tool " << n;
        settle();
    }
    void dropTool(int n, std::string_view path, const std::string& name = {}) {
        ASSERT_TRUE(take(n)) << "tool " << n;
        settle(1000);
        ASSERT_TRUE(dropOn(path)) << "tool " << n;
        if (!name.empty()) {
            w.stage.advanceMs(300);
            picture(name);
        }
        settle();
    }
    void carryPan(const char* pan, const std::string& name = {}) {
        ASSERT_TRUE(w.driver.pressOn(find(pan))) << pan;
        w.stage.advanceMs(600);
        w.driver.bringTip(tip(), find("dustBinMc"));
        if (!name.empty()) picture(name);
        w.driver.release(at());
        settle();
    }
    void horse() {
        w.press("bgF.horse");
        w.driver.release(at());
        settle(2000);
        picture("5_horse_tool1");
        rubTool(1, "bgF.horse.dust1", 100, "6_horse_hose");
        dropTool(2, "bgF.horse.dust1", "7_horse_spray");
        rubTool(3, "bgF.horse.dust1.waterdrop_mc", 100, "8_horse_sponge");
        rubTool(4, "bgF.horse.dust1", 200, "9_horse_rinse");
        rubTool(5, "bgF.horse.dust1.waterdrop_mc", 200, "10_horse_dryer");
    }
    void slide() {
        picture("11_slide_tool6");
        rubTool(6, "bgF.slider.dust2", 100, "12_slide_brush");
        rubTool(7, "bgF.slide1.inslide.dust3", 100);
        dropTool(8, "bgF.slide1.inslide.dust4");
        rubTool(9, "bgF.slide1.inslide.dust4", 100, "13_slide_towel");
    }
    void heaps() {
        dropTool(10, "bgF.dust5", "14_leaves_raked");
        rubTool(11, "bgF.dust5.indust5", 100, "15_leaves_broom", "bgF.dust5");
        carryPan("bgF.dust5.indust5.pan1_mc", "16_pan1");
        dropTool(12, "bgF.dust6");
        rubTool(13, "bgF.dust6", 100);
        carryPan("bgF.dust6.pan2_mc");
        picture("17_page7");
        dropTool(15, "bgF.dust7", "18_shovel");
        carryPan("bgF.dust7.pan3_mc");
    }
    // The whole level, from its entry to the result panel's next button.
    void play() {
        intro();
        litter();
        horse();
        slide();
        heaps();
        picture("19_result");
        next("finaltext1.nextbut1");
    }
};

}  // namespace park::test
