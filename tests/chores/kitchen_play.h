#pragma once
// The kitchen's steps as a player takes them, on the chores game's real package.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "tests/chores/chores_world.h"

namespace chores::test {

using engine::PointerEvent;

struct KitchenWorld : ChoresWorld {
    engine::ClipRef tip() const { return find("dragMc.hitMc"); }
    int carried() const { return find("dragMc").currentFrame(); }
    int arrowFrame() const { return find("arrowMc").currentFrame(); }
    engine::ClipRef zone(const char* name) const { return find("arrowMc").find(name); }

    // From the level choice page into the kitchen (the bedroom finished).
    void enterKitchen() {
        toSelectPageWith(2);
        ASSERT_TRUE(click("level2Mc"));
        ASSERT_EQ(screen(), "page2");
    }
    // The point at the fractions (fx, fy) of a clip's picture, in stage coordinates.
    engine::Point onPicture(const char* path, double fx, double fy) const {
        const auto c = find(path).lock();
        const auto b = c ? c->globalBounds() : std::nullopt;
        if (!b) return {};
        return {b->x + b->w * fx, b->y + b->h * fy};
    }
    // Moves there along a short path and presses and releases there.
    void pressAt(engine::Point p) {
        driver.moveTo(p, 6);
        driver.press(p);
        driver.release(p);
    }
    // A press where the pointer is.
    void pressHere() { driver.press(stage.pointer()); }
    void releaseHere() { driver.release(stage.pointer()); }
    // The carried thing to `target`, dropped by a press there.
    void dropOn(const engine::ClipRef& target) {
        ASSERT_TRUE(driver.bringTip(tip(), target));
        pressHere();
        releaseHere();
    }
    void pressHotspot(const char* name) {
        ASSERT_TRUE(press(std::string("arrowMc.") + name)) << name;
        releaseHere();
    }
    // A press and release on an outfit piece (or anything else that is picked).
    void pick(const char* path) {
        ASSERT_TRUE(press(path)) << path;
        releaseHere();
    }
    // From the entry to the step menu: the intro and both outfit pieces.
    void dress(bool glovesFirst = false) {
        stage.advanceMs(7200);
        for (const char* piece : glovesFirst ? std::array{"dre001.drs2", "dre001.drs1"}
                                             : std::array{"dre001.drs1", "dre001.drs2"}) {
            pick(piece);
            dropOn(zone("hit"));
        }
        stage.advanceMs(1900);  // the step menu is in and its open button live
    }
    void pressStep(int n) {
        ASSERT_TRUE(press("stepBtn" + std::to_string(n)));
        releaseHere();
    }
    // Dressed and the washing chosen: the tub comes in and is live.
    void toWashing() {
        dress();
        pressStep(1);
        stage.advanceMs(1500);
    }
    // The sink step from the step menu, to the menu with the drying open.
    void sinkStep() {
        pressStep(2);
        cleanSink();
    }
    // The drying chosen and both cupboard doors opened: the first dish is offered.
    void openCupboard() {
        pressStep(3);
        stage.advanceMs(1500);
        pressHotspot("hit14");
        stage.advanceMs(900);
        pressHotspot("hit15");
        stage.advanceMs(900);
    }
    // One dish of the washing, from the live tub to the rack.
    void washDish() {
        ASSERT_TRUE(press("kitchenMc.tubMc1"));
        ASSERT_TRUE(driver.bringTip(tip(), zone("hh_hit1")));
        releaseHere();
        stage.advanceMs(2000);  // the close view, the tools in
        soapAndSponge();
        stage.advanceMs(1700);
        pressHotspot("hit11");
        stage.advanceMs(5200);  // the rinse
        pressHotspot("hit12");
        stage.advanceMs(900);
        pressHotspot("hit13");
        dropOn(zone("hit1"));
        stage.advanceMs(3100);
    }
    // In the close view: the soap poured over the dish, then the sponge rubbed over it.
    void soapAndSponge() {
        ASSERT_TRUE(press("tool_1"));
        releaseHere();
        dropOn(zone("hh_hit1"));
        stage.advanceMs(2200);  // the soap pours, then the sponge is offered
        ASSERT_TRUE(press("tool_2"));
        releaseHere();
        driver.rub(tip(), zone("hh_hit1"), 299);
    }
    void cleanSink() {
        stage.advanceMs(1900);
        ASSERT_TRUE(press("tool_4"));
        releaseHere();
        stage.advanceMs(800);
        const auto cleaning = find("kitchenMc.modelMc.dust001.dust001.dust001");
        dropOn(cleaning.find("hit1"));
        stage.advanceMs(1000);
        dropOn(cleaning.find("hit1"));
        stage.advanceMs(1800);
        ASSERT_TRUE(press("tool_5"));
        releaseHere();
        driver.rub(tip(), zone("hit1"), 150);
        driver.rub(tip(), zone("hit2"), 149);
        stage.advanceMs(1700);
        pressHotspot("hit18");
        stage.advanceMs(5400);
        pressHotspot("hit19");
        stage.advanceMs(4200);  // the praise, then the step menu with its open button live
    }
    // From the entry to the result panel: dressed, twelve dishes washed, the sink cleaned and
    // twelve dishes dried into the cupboard; then on by the panel's next button.
    void playKitchen() {
        toWashing();
        for (int k = 1; k <= 12; ++k) washDish();
        stage.advanceMs(1100);
        sinkStep();
        openCupboard();
        for (int k = 1; k <= 12; ++k) dryDish(k);
        stage.advanceMs(1200);
        ASSERT_TRUE(press("finalMc.nextBut"));
    }
    // The washing and the drying each skipped after their fifth dish, the sink cleaned between:
    // the drying's skip button is in.
    void toDryingSkip() {
        toWashing();
        for (int k = 1; k <= 5; ++k) washDish();
        press("skip01");
        stage.advanceMs(5500);
        sinkStep();
        openCupboard();
        for (int k = 1; k <= 5; ++k) dryDish(k);
    }
    void dryDish(int k) {
        pressHotspot("hit16");
        stage.advanceMs(1300);
        ASSERT_TRUE(press("tool_3"));
        releaseHere();
        driver.rub(tip(), zone("hit1"), 299);
        stage.advanceMs(900);
        pressHotspot("hit17");
        dropOn(find("kitchenMc.dish" + std::to_string(k)));
        stage.advanceMs(3100);
    }
};

}  // namespace chores::test
