#pragma once
// Playing the activities game's third level as a child does, on the real package: the dolls,
// the cap, the ingredients and sugar into the jar, the stirring and closing, the pour into the
// cup and the three cakes, to the result panel with its stars in. Shared by the level's tests
// and the game's playthrough.
#include <functional>
#include <string>

#include "tests/activities/activities_world.h"

namespace activities::test {

struct Level3Play {
    ActivitiesWorld& w;
    // Called after each stage of the level (a name for its picture), for the playthrough.
    std::function<void(const std::string&)> snapshot = [](const std::string&) {};

    engine::ClipRef tip() const { return w.find("dragMc.hitMc"); }
    engine::ClipRef scene(const std::string& name) const { return w.find("bgMc." + name); }
    void releaseHere() { w.driver.release(*engine::Driver::centre(tip())); }
    void dropOn(const engine::ClipRef& target) {
        w.driver.bringTip(tip(), target);
        releaseHere();
    }
    void dropInZone() { dropOn(w.find("arrowMc.hit")); }
    void takeFromTray() { ASSERT_TRUE(w.driver.clickOn(w.find("panMc"))); }
    void take(const std::string& item) { ASSERT_TRUE(w.driver.pressOn(scene(item))); }

    // From the level choice page with level 3 open, into the level and to the tray's offer.
    void enter() {
        ASSERT_TRUE(w.click("lev3"));
        ASSERT_EQ(w.screen(), "level3");
        w.stage.advanceMs(400 + 800 + 1000 + 100);
        ASSERT_EQ(w.game->checkNum1, 2);
    }
    void dolls() {
        takeFromTray();
        snapshot("doll_carried");
        dropOn(scene("doll1"));
        w.stage.advanceMs(800 + 1000 + 100);
        takeFromTray();
        dropOn(scene("doll2"));
        w.stage.advanceMs(1500 + 100);
        ASSERT_EQ(w.game->checkNum1, 5);
    }
    void cap() {
        ASSERT_TRUE(w.driver.pressOn(w.find("arrowMc.capBtn")));
        dropOn(scene("item5"));
        w.stage.advanceMs(1000 + 100);
    }
    void ingredients() {
        for (int k = 1; k <= 3; ++k) {
            take("item" + std::to_string(k));
            if (k == 1) snapshot("ingredient_carried");
            dropInZone();
            w.stage.advanceMs(3000);
        }
        ASSERT_EQ(w.game->checkNum1, 9);
    }
    void sugar() {
        w.stage.advanceMs(800 + 100);
        ASSERT_TRUE(w.driver.pressOn(w.find("arrowMc.s_Btn")));
        w.stage.advanceMs(1200);
        take("item4");
        dropInZone();
        w.stage.advanceMs(1200);
        ASSERT_EQ(w.game->checkNum1, 12);
    }
    void stirAndClose() {
        snapshot("stirring_tool");
        dropInZone();
        w.stage.advanceMs(1500);
        snapshot("stirring");
        w.stage.advanceMs(2500);
        take("item5");
        dropInZone();
        w.stage.advanceMs(1500 + 800 + 1200 + 100);
        ASSERT_EQ(w.game->checkNum1, 16);
    }
    void pour() {
        take("bMc2");
        dropInZone();
        w.stage.advanceMs(1500);
        snapshot("pouring");
        w.stage.advanceMs(2000 + 1200 + 800);
    }
    void cakes() {
        for (int k = 1; k <= 3; ++k) {
            takeFromTray();
            if (k == 2) snapshot("cake_carried");
            dropOn(scene("cakeMc" + std::to_string(k)));
            w.stage.advanceMs(k == 1 ? 600 : 1600);
            w.stage.advanceMs(800);  // the tray slides in
        }
    }
    void play() {
        enter();
        snapshot("start");
        dolls();
        cap();
        ingredients();
        sugar();
        stirAndClose();
        pour();
        cakes();
        snapshot("table_laid");
        w.stage.advanceMs(2000 + 900 + 4000);
    }
};

}  // namespace activities::test
