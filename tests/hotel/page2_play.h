#pragma once
// The hotel's level 2 played the way a child does, on a HotelWorld: through the instructions to
// the map, tray tools taken, the carried tip brought over targets, rubs one move at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "games/hotel/page2.h"
#include "tests/hotel/hotel_world.h"

namespace hotel::test {

using engine::ClipRef;

struct Page2World : HotelWorld {
    Page2World() {
        toStartPage();
        root->gotoAndStop("page2");
    }
    // Runs a step of the level's chain by name.
    void step(const char* name) { game->page2().run(name); }
    ClipRef tip() const { return find("dragMc.hitMc"); }
    int carried() const { return find("dragMc").currentFrame(); }
    int count(const std::string& sound) const {
        const auto names = played();
        return static_cast<int>(std::count(names.begin(), names.end(), sound));
    }
    // Through the instructions to the map.
    void toMap() {
        stage.advanceMs(1300);
        ASSERT_TRUE(press("finalMc.nextBut"));
        driver.release(stage.pointer());
        stage.advanceMs(1600);
        ASSERT_EQ(find("arrowMc1").currentFrame(), 3);
    }
    // Past the map, as in a room: nothing on the hint clip.
    void atWork() {
        toMap();
        find("arrowMc1").gotoAndStop(1);
    }
    // Waits (at most 5 s) until the tray offers the icon, and for the tray to stand still.
    void offered(const std::string& icon) {
        for (int i = 0; i < 50 && !find("pan001." + icon).buttonMode(); ++i) stage.advanceMs(100);
        stage.advanceMs(200);
    }
    // Presses a tray icon (once the tray has come in) and lets go over it.
    void take(const std::string& icon) {
        offered(icon);
        ClipRef c = find("pan001." + icon);
        ASSERT_TRUE(c) << icon;
        ASSERT_TRUE(c.buttonMode()) << icon << " is not offered";
        ASSERT_TRUE(driver.pressOn(c)) << icon;
        driver.release(stage.pointer());
    }
    // Carries what is in hand over `target` and lets go there.
    void dropOn(const std::string& target) {
        ASSERT_TRUE(driver.bringTip(tip(), find(target))) << target;
        driver.release(stage.pointer());
    }
    // Brings the tip over `target` and presses there.
    void pressWithTip(const std::string& target) {
        ASSERT_TRUE(driver.bringTip(tip(), find(target))) << target;
        driver.press(stage.pointer());
        driver.release(stage.pointer());
    }
    // Rubs a zone until the chore has ended (the carrier then carries nothing).
    void rubOut(const std::string& zone) {
        ASSERT_TRUE(driver.bringTip(tip(), find(zone))) << zone;
        for (int i = 0; i < 500 && carried() != 1; ++i) driver.rub(tip(), find(zone), 1);
        ASSERT_EQ(carried(), 1) << zone << " did not end its chore";
    }
    // Takes a rub tool from the tray and rubs its zone clean.
    void rubWith(const std::string& icon, const std::string& zone = "arrowMc1.hit1") {
        take(icon);
        rubOut(zone);
    }
    // Takes a tool with two zones and rubs the first, then the second.
    void rubTwoWith(const std::string& icon) {
        take(icon);
        driver.bringTip(tip(), find("arrowMc1.hit01"));
        driver.rub(tip(), find("arrowMc1.hit01"), 200);
        rubOut("arrowMc1.hit02");
    }
    // Takes a spray and sprays its spot: released over it, or pressed there.
    void sprayWith(const std::string& icon, const std::string& spot, bool onPress) {
        take(icon);
        if (onPress) {
            pressWithTip(spot);
        } else {
            dropOn(spot);
        }
        stage.advanceMs(1200);
    }
    // Takes an item from the tray and places it on its spot.
    void place(const std::string& icon, const std::string& spot) {
        ASSERT_TRUE(press("pan001." + icon)) << icon;
        dropOn(spot);
        EXPECT_EQ(find("pan001." + icon).currentFrame(), 3) << icon << " placed";
        stage.advanceMs(400);
    }
    // Takes a piece of rubbish and drops it on the bin.
    void bin(const std::string& piece) {
        ASSERT_TRUE(press(piece)) << piece;
        dropOn("arrowMc1.hit1");
        stage.advanceMs(1200);
    }
    // Moves the pointer somewhere harmless so the carrier snaps to it.
    void snap() { driver.move(Driver::toStage(engine::ClipRef(area), {60, 460})); }
    using Driver = engine::Driver;
};

}  // namespace hotel::test
