#pragma once
// Playing the activities game's first level as a child does, on the real package: the litter
// into the bin, the books onto the shelf, the three swipes and the six tools, to the result
// panel with its stars in. Shared by the level's tests and the game's playthrough.
#include <functional>
#include <string>

#include "tests/activities/activities_world.h"

namespace activities::test {

struct Level1Play {
    ActivitiesWorld& w;
    // Called after each stage of the level (a name for its picture), for the playthrough.
    std::function<void(const std::string&)> snapshot = [](const std::string&) {};

    engine::ClipRef tip() const { return w.find("dragMc.hitMc"); }
    engine::ClipRef room(const std::string& name) const { return w.find("Lev1Bg." + name); }
    // Releases the pointer where the tip is.
    void releaseHere() { w.driver.release(*engine::Driver::centre(tip())); }
    void pressHere() { w.driver.press(*engine::Driver::centre(tip())); }
    // Brings what is carried over `target` and lets go there.
    void dropOn(const engine::ClipRef& target) {
        w.driver.bringTip(tip(), target);
        releaseHere();
    }
    // Takes what the tray offers (it has slid in).
    // The carrier catches up with the pointer on the next move.
    void takeTool() {
        ASSERT_TRUE(w.driver.clickOn(w.find("toolsMc")));
        w.driver.move(w.stage.pointer());
    }

    // From the level choice page with level 1 open, into the level and to its first step.
    void enter() {
        ASSERT_TRUE(w.click("lev1"));
        ASSERT_EQ(w.screen(), "level1");
        w.stage.advanceMs(600 + 800 + 100);
        ASSERT_EQ(w.game->checkNum1, 1);
    }
    void litter() {
        for (int k = 1; k <= 4; ++k) {
            ASSERT_TRUE(w.driver.pressOn(room("w" + std::to_string(k))));
            dropOn(w.find("dustbinMc"));
            w.stage.advanceMs(700);
        }
        w.stage.advanceMs(1000);
        ASSERT_EQ(w.game->checkNum1, 2);
    }
    void books() {
        for (int k = 1; k <= 3; ++k) {
            ASSERT_TRUE(w.driver.pressOn(room("b_" + std::to_string(k))));
            if (k == 3) snapshot("books_carried");
            dropOn(w.find("arrowMc.hit"));
        }
        w.stage.advanceMs(1000);
    }
    void swipe() {
        pressHere();
        for (const char* hit : {"arrowMc.hit1", "arrowMc.hit2", "arrowMc.hit3"}) {
            w.driver.bringTip(tip(), w.find(hit));
        }
        releaseHere();
    }
    void swipes() {
        for (int k = 1; k <= 3; ++k) {
            ASSERT_EQ(w.find("arrowMc").currentFrame(), 20 + k);
            if (k == 1) snapshot("swipe");
            swipe();
            w.stage.advanceMs(k < 3 ? 400 : 1200 + 800 + 800);
        }
        ASSERT_EQ(w.game->checkNum1, 4);
    }
    // Waits for the next tool to be offered.
    void nextOffer(double ms = 1200 + 800 + 800) { w.stage.advanceMs(ms); }
    void spots() {
        takeTool();
        for (int k = 1; k <= 5; ++k) {
            if (k == 1) snapshot("spots");
            dropOn(room("dd" + std::to_string(k)));
            w.stage.advanceMs(1000);
        }
        nextOffer(1000 + 800 + 100);
    }
    void rubPair(const char* a, const char* b, int steps = 149) {
        takeTool();
        w.driver.rub(tip(), room(a), steps / 2);
        snapshot(std::string("rub_") + a);
        w.driver.rub(tip(), room(a), steps - steps / 2);
        w.driver.rub(tip(), room(b), steps);
    }
    void play() {
        enter();
        snapshot("start");
        litter();
        books();
        swipes();
        spots();
        rubPair("ww1", "ww2");
        nextOffer(1200 + 1000 + 800 + 800 + 1200);  // with the zoom in
        snapshot("zoomed");
        rubPair("sp1", "sp2");
        nextOffer();
        takeTool();
        w.driver.rub(tip(), room("wMc"), 100);
        snapshot("rub_wMc");
        w.driver.rub(tip(), room("wMc"), 99);
        nextOffer();
        takeTool();
        dropOn(room("dustMc.hit"));
        w.stage.advanceMs(300);
        snapshot("dust_drop");
        w.stage.advanceMs(900);
        dropOn(room("dustMc.hit"));
        w.stage.advanceMs(1100 + 800 + 800 + 100);
        takeTool();
        w.driver.rub(tip(), room("dustMc"), 120);
        snapshot("rub_dust");
        w.driver.rub(tip(), room("dustMc"), 80);
        w.stage.advanceMs(1200 + 1000 + 500);
        snapshot("zoomed_out");
        w.stage.advanceMs(1500 + 900 + 4000);
    }
};

}  // namespace activities::test
