#pragma once
// Plays the hotel's level 1 the way a child does, part by part, on a HotelWorld: presses on the
// things to take, the carried tip brought over targets, rubs one move at a time. `shot` is
// called at a few moments worth a picture.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/hotel/hotel_world.h"

namespace hotel::test {

struct Level1Player {
    HotelWorld& w;
    std::function<void(const std::string&)> shot{};

    engine::ClipRef find(std::string_view path) const { return w.find(path); }
    engine::ClipRef tip() const { return w.find("dragMcc.hit"); }
    int carried() const { return w.find("dragMcc").currentFrame(); }
    engine::Point at() const { return w.stage.pointer(); }
    void picture(const std::string& name) const {
        if (shot) shot(name);
    }

    // From the start page through the level choice page into the level.
    void enterFromStart() {
        w.toStartPage();
        w.click("playbut");
        w.stage.advanceMs(800);
        w.click("icon01");
        ASSERT_EQ(w.root->currentLabel(), "level1");
    }
    // Presses and releases where the pointer is.
    void clickHere() {
        w.driver.press(at());
        w.driver.release(at());
    }
    // Takes a thing or a tool by pressing it (and letting go on the spot).
    bool take(std::string_view path) {
        if (!w.driver.pressOn(find(path))) return false;
        w.driver.release(at());
        return true;
    }
    // Takes a tool and lets the tray fly out and the bar fly in, as a child's hand needs time.
    bool takeAndWait(std::string_view path) {
        const bool taken = take(path);
        w.stage.advanceMs(1000);
        return taken;
    }
    // Brings the carried tip over a target and releases there.
    bool dropOn(std::string_view path) {
        if (!w.driver.bringTip(tip(), find(path))) return false;
        clickHere();
        return true;
    }
    // Takes a key from the tray and lets it go over a hook.
    void hang(int key, int hook) {
        w.driver.pressOn(find("panelClip.keyClip" + std::to_string(key)));
        w.driver.bringTip(tip(), find("zoomMc.rackMc.keyMc" + std::to_string(hook)));
        if (key == 1) picture("11_keys");
        w.driver.release(at());
    }
    // Rubs a target one move at a time while `carrying` stays in hand and it is below `stop`.
    int rubUntil(std::string_view path, int carrying, int stop, int limit = 1000) {
        engine::ClipRef target = find(path);
        int moves = 0;
        while (carried() == carrying && target.currentFrame() < stop && moves < limit) {
            moves += w.driver.rub(tip(), target, 1);
        }
        return moves;
    }
    // Rubs spots in turn until each is clean or the tool has left the hand, with a picture
    // half way through the second.
    void rubSpots(std::initializer_list<const char*> spots, int carrying, const char* name) {
        int n = 0;
        for (const char* s : spots) {
            const std::string path = std::string("bgMc.bgClip.") + s;
            if (++n == 2) {
                rubUntil(path, carrying, 75);
                picture(name);
            }
            rubUntil(path, carrying, 150);
        }
    }
    void pressHint() { w.driver.clickOn(find("arrowMc.hitClip")); }

    void items() {
        w.driver.clickOn(find("bgMc.itemClip1"));
        w.driver.clickOn(find("bgMc.itemClip2"));
        w.driver.pressOn(find("bgMc.itemClip3"));
        w.driver.bringTip(tip(), find("bgMc.itemClip03"));
        w.driver.release(at());
        w.stage.advanceMs(1000);
    }
    void papers() {
        for (int n = 1; n <= 3; ++n) {
            take("bgMc.paperMc" + std::to_string(n));
            w.stage.advanceMs(n == 1 ? 1000 : 100);  // the bin flies in with the first
            if (n == 1) picture("2_paper");
            dropOn("arrowMc.hitClip");
        }
    }
    // The opening up to the first part's tool offered: bin out, bubble, tray in.
    void opening() {
        items();
        papers();
        w.stage.advanceMs(1000 + 1000 + 500);
        picture("3_bubble");
        w.stage.advanceMs(1900 + 1000 + 1000);
    }
    // After a part: the bubble and the next part's first steps.
    void bubble() { w.stage.advanceMs(1000 + 2400); }
    void sprayAll(std::initializer_list<const char*> foams, const char* name = nullptr) {
        for (const char* f : foams) {
            if (name) {
                w.driver.bringTip(tip(), find(f));
                picture(name);
                name = nullptr;
            }
            dropOn(f);
            w.stage.advanceTicks(20);
        }
    }
    void part1() {
        takeAndWait("panelClip.toolClip1");
        rubSpots({"floordustMc1", "floordustMc2"}, 6, "4_dryer");
        bubble();
        w.stage.advanceMs(2000);
    }
    void part2() {
        takeAndWait("panelClip.toolClip2");
        sprayAll({"sprayAnim1", "sprayAnim2", "sprayAnim3"}, "5_spray");
        w.stage.advanceMs(2000);
        takeAndWait("panelClip.toolClip3");
        rubSpots({"floordust1", "floordust2", "floordust3"}, 8, "6_wipe");
        bubble();
        picture("7_tv_hint");
    }
    void part3() {
        pressHint();
        w.stage.advanceMs(3000);
        takeAndWait("panelClip.toolClip4");
        sprayAll({"zoomMc.sprayAnim"});
        w.stage.advanceMs(2000);
        takeAndWait("panelClip.toolClip5");
        rubUntil("zoomMc.dustClip", 10, 60);
        picture("8_tv");
        rubUntil("zoomMc.dustClip", 10, 1000);
        w.stage.advanceMs(2000);
        bubble();
        w.stage.advanceMs(2000);
    }
    void part4() {
        takeAndWait("panelClip.toolClip6");  // the room zooms in meanwhile
        sprayAll({"bgMc.wallsprayAnim1", "bgMc.wallsprayAnim2"}, "9_walls");
        w.stage.advanceMs(2000);
        takeAndWait("panelClip.toolClip7");
        rubSpots({"walldustClip1", "walldustClip2"}, 12, "10_wall_wipe");
        bubble();
    }
    void part5() {
        pressHint();  // the rack
        w.stage.advanceMs(1000);
        pressHint();  // its door opens
        w.stage.advanceMs(1200 + 1000 + 1000);
        for (int n = 1; n <= 4; ++n) hang(n, n);
        w.stage.advanceMs(1000);
        pressHint();  // the door closes
        w.stage.advanceMs(1400);
        bubble();
        w.stage.advanceMs(2000);
    }
    void part6() {
        takeAndWait("panelClip.toolClip8");
        sprayAll({"bgMc.sobasprayAnim1", "bgMc.sobasprayAnim2"});
        w.stage.advanceMs(2000);
        takeAndWait("panelClip.toolClip9");
        rubSpots({"sobadustMc1", "sobadustMc2", "sobadustMc3"}, 14, "12_sofa");
        bubble();
    }
    void part7() {
        pressHint();  // the clock
        w.stage.advanceMs(1000);
        picture("13_clock");
        pressHint();  // the old battery out
        w.stage.advanceMs(2000);
        take("panelClip.toolClip10");
        w.driver.bringTip(tip(), find("arrowMc.hitClip"));
        picture("14_battery");
        clickHere();
        w.stage.advanceMs(2000 + 1000);
    }
    // The whole level from its entry to the result panel.
    void wholeLevel() {
        opening();
        part1();
        part2();
        part3();
        part4();
        part5();
        part6();
        part7();
    }
};

}  // namespace hotel::test
