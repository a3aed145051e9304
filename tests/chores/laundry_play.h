#pragma once
// Playing the laundry and the ironing as a child would: hotspots pressed, things carried to
// where the arrow points, the iron held down and moved over the garment.
#include <string>

#include "tests/chores/chores_world.h"

namespace chores::test {

struct LevelPlay {
    ChoresWorld& w;
    std::string arrow;  // "arrowMc2" or "arrowMc3"

    engine::ClipRef tip() const { return w.find("dragMc.hitMc"); }
    int arrowFrame() const { return w.find(arrow).currentFrame(); }
    int carried() const { return w.find("dragMc").currentFrame(); }
    // A press on the live hotspot of the arrow's frame.
    bool hot(const std::string& name) { return w.click(arrow + "." + name); }
    // The carried thing's tip brought over the arrow's zone, and a press there.
    bool dropOnZone() {
        if (!w.driver.bringTip(tip(), w.find(arrow + ".hit1"))) return false;
        w.driver.click(w.stage.pointer());
        return true;
    }
    // A press far from every zone.
    void pressAway() {
        w.driver.move(w.at(400, 470));
        w.driver.click(w.stage.pointer());
    }
    void wait(double ms) { w.stage.advanceMs(ms); }
};

// The laundry, step by step, from its entry on.
struct LaundryPlay : LevelPlay {
    explicit LaundryPlay(ChoresWorld& world) : LevelPlay{world, "arrowMc2"} {}

    void toLaundry() {
        w.toSelectPageWith(3);
        w.click("level3Mc");
    }
    void opening() { wait(500 + 800 + 4000 + 1000 + 50); }
    void loadOne() {
        hot("hit12");
        dropOnZone();
    }
    void loadAll() {
        hot("hit11");
        wait(850);
        for (int n = 0; n < 6; ++n) loadOne();
        wait(3050);
    }
    void wash() {
        hot("hit13");
        wait(850);
        hot("hit14");
        wait(850);
        hot("hit15");
        dropOnZone();
        wait(45 * 1000.0 / 24 + 900);
        hot("hit151");
        wait(850);
        hot("hit16");
        wait(110 * 1000.0 / 24 + 900);
    }
    void rinse() {
        hot("hit17");
        wait(850);
        hot("hit18");
        dropOnZone();
        wait(49 * 1000.0 / 24 + 900);
        hot("hit181");
        wait(850);
        hot("hit19");
        wait(110 * 1000.0 / 24 + 900);
    }
    void unload() {
        hot("hit110");
        wait(850);
        hot("hit111");
        dropOnZone();
        wait(850);
        hot("hit112");
        wait(3000 + 800 + 50);
    }
    void hangAll() {
        for (int n = 0; n < 6; ++n) {
            hot("hit113");
            dropOnZone();
        }
        wait(3050);
    }
    void dry() { wait(110 * 1000.0 / 24 + 800 + 4000 + 500 + 100); }
    void collect(const char* hotspot) {
        for (int n = 0; n < 3; ++n) {
            hot(hotspot);
            dropOnZone();
        }
        wait(3050);
    }
    void wholeLaundry() {
        opening();
        loadAll();
        wash();
        rinse();
        unload();
        hangAll();
        dry();
        collect("hit114");
        collect("hit115");
    }
};

// The ironing, garment by garment.
struct IroningPlay : LevelPlay {
    explicit IroningPlay(ChoresWorld& world) : LevelPlay{world, "arrowMc3"} {}

    void opening() { wait(500 + 800 + 50); }
    // The garment on the board and the iron taken to it, up to the ironing.
    void layAndTakeIron(const char* basketHotspot) {
        hot(basketHotspot);
        dropOnZone();
        wait(750);
        hot("hit12");
        dropOnZone();
        wait(750);
    }
    // The pointer held down over the ironing zone and moved `moves` times.
    void iron(int moves) {
        w.driver.bringTip(tip(), w.find("arrowMc3.hit13"));
        w.driver.press(w.stage.pointer());
        w.driver.rub(tip(), w.find("arrowMc3.hit13"), moves);
        w.driver.release(w.stage.pointer());
    }
    void garment(const char* basketHotspot, bool folded) {
        layAndTakeIron(basketHotspot);
        iron(299);
        wait(3050);
        if (folded) {
            hot("hit15");
            wait(750);
        }
        hot("hit14");
        dropOnZone();
        wait(750);
    }
    void wholeIroning() {
        opening();
        for (int n = 0; n < 6; ++n) garment("hit11", true);
        for (int n = 0; n < 3; ++n) garment("hit16", false);
        wait(800 + 50);
    }
};

}  // namespace chores::test
