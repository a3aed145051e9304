#pragma once
// Playing the bedroom on the real package, step by step as a player does: picks and put-downs
// are presses, rubbing is moving the carried tool over its targets.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "games/chores/bedroom.h"
#include "tests/chores/chores_world.h"

namespace chores::test {

struct BedroomPlay {
    ChoresWorld& w;
    std::function<void(const std::string&)> shot = [](const std::string&) {};

    engine::ClipRef room(const std::string& name) const { return w.find("roommc." + name); }
    engine::ClipRef tip() const { return w.find("dragMc.hitMc"); }
    static std::string numbered(const std::string& stem, int k) { return stem + std::to_string(k); }

    // From the level choice page onto the bedroom, through its opening to the first chore.
    void enter() {
        ASSERT_TRUE(w.click("level1Mc"));
        ASSERT_EQ(w.screen(), "page1");
    }
    void opening() { w.stage.advanceMs(500 + 800 + 4000 + 1000 + 800 + 800 + 100); }

    // A press with the carried thing's tip over `target`.
    void putOver(const engine::ClipRef& target) {
        ASSERT_TRUE(w.driver.bringTip(tip(), target));
        ASSERT_TRUE(w.driver.pressOn(target));
        w.driver.release(*engine::Driver::centre(target));
    }
    // The point at the fractions (fx, fy) of a clip's picture, in stage coordinates.
    static engine::Point onPicture(const engine::ClipRef& clip, double fx, double fy) {
        const auto c = clip.lock();
        const auto b = c ? c->globalBounds() : std::nullopt;
        if (!b) return {};
        return {b->x + b->w * fx, b->y + b->h * fy};
    }
    // Moves there along a short path and presses and releases there.
    void pressAt(engine::Point p) {
        w.driver.moveTo(p, 6);
        w.driver.press(p);
        w.driver.release(p);
    }
    void pick(const engine::ClipRef& thing) {
        ASSERT_TRUE(w.driver.pressOn(thing));
        w.driver.release(*engine::Driver::centre(thing));
        w.driver.moveOver(thing);
    }

    void tidy(int k) {
        pick(room(numbered("s0", k)));
        w.stage.advanceMs(800);
        putOver(room(numbered("s0", k)));
        w.stage.advanceMs(800);
    }
    void tidyAll() {
        for (int k = 1; k <= Bedroom::kThings; ++k) tidy(k);
    }
    void toRubbish() { w.stage.advanceMs(1000 + 1000 + 800 + 3000 + 800 + 800 + 100); }
    void binPiece(int k) {
        pick(room(numbered("rect0", k)));
        putOver(w.find("arrowMc1.hit1"));
    }
    void toGarments() { w.stage.advanceMs(800 + 800 + 800 + 3000 + 800 + 800 + 100); }
    void basketGarment(int k) {
        pick(room(numbered("dr0", k)));
        putOver(w.find("arrowMc1.hit1"));
    }
    void toVacuum() { w.stage.advanceMs(800 + 800 + 800 + 3000 + 800 + 800 + 100); }
    // A move where the pointer stands, which brings the carried thing to it.
    void settle() { w.driver.move(w.stage.pointer()); }
    // From the entry through the first three chores to the vacuum cleaner taken.
    void toVacuumInHand() {
        opening();
        tidyAll();
        toRubbish();
        for (int k = 1; k <= Bedroom::kRubbish; ++k) binPiece(k);
        toGarments();
        for (int k = 1; k <= Bedroom::kGarments; ++k) basketGarment(k);
        toVacuum();
        takeVacuum();
    }
    void takeVacuum() {
        pick(w.find("arrowMc1.hit11"));
        settle();
    }
    void vacuumAll() {
        for (int k = 1; k <= Bedroom::kPatches; ++k) {
            w.driver.rub(tip(), room(numbered("duty00", k) + ".hit"), 99);
        }
    }
    // From a chore's end to tool t held out (return, praise where there is one, hand-over).
    void toTool(bool withPraise) { w.stage.advanceMs(800 + 800 + (withPraise ? 3000 : 0) + 600); }
    // Takes the tool held out by pressing the tool itself in the assistant's hand.
    void takeTool(int t) {
        if (taking) return taking(t);
        pick(w.find("model001.tool001"));
        settle();
    }
    // How the tools are taken when not by takeTool's press (tests that look at each hand-over).
    std::function<void(int)> taking = nullptr;
    void rub(const std::string& target, int moves) { w.driver.rub(tip(), room(target), moves); }
    // Tool 5 or 7 into each of its cupboards, each door opened before the next.
    void openCupboards(int t) {
        for (const char* name : Bedroom::tool(t).targets) {
            putOver(room(std::string(name) + ".hit1"));
            w.stage.advanceMs(1600);
        }
    }
    void decorate(int k) {
        pick(w.find(numbered("panel002.dec0", k)));
        if (k < 5) {
            putOver(room(numbered("obj00", k)));
        } else {
            putOver(w.find("arrowMc1.hit1"));
        }
    }

    // The nine tools after the vacuuming, up to tool `upTo` taken in hand (0: all of them).
    void playTools(int upTo) {
        // Each tool: praise before it, and the rub moves (none for the keys) that fill its bar.
        struct ToolPlay {
            int tool;
            bool praised;
            std::vector<std::pair<const char*, int>> rubs;
        };
        const std::vector<ToolPlay> tools{
            {1, true, {{"watt011", 149}, {"watt012", 149}}},
            {2, true, {{"paint01", 299}}},
            {3, true, {{"beddust01", 299}}},
            {4, true, {{"paintrub01", 149}, {"paintrub02", 149}}},
            {5, true, {}},
            {6,
             false,
             {{"bro01.hit", 100}, {"bro02.hit", 100}, {"bro03.hit", 100}, {"bro04.hit", 96}}},
            {7, true, {}},
            {8, false, {{"bro001", 150}, {"bro002", 148}}},
            {9, false, {{"bro001", 150}, {"bro002", 148}}},
        };
        for (const ToolPlay& t : tools) {
            if (t.tool == upTo) {
                toTool(t.praised);
                takeTool(t.tool);
                return;
            }
            toTool(t.praised);
            takeTool(t.tool);
            for (const auto& [target, moves] : t.rubs) rub(target, moves);
            if (t.rubs.empty()) {
                openCupboards(t.tool);
                w.stage.advanceMs(110 * 1000 / 24 + 100);
            }
            w.stage.advanceMs(900);
        }
    }
    // From the entry to tool t in hand.
    void toToolInHand(int t) {
        toVacuumInHand();
        w.stage.advanceMs(600);
        vacuumAll();
        w.stage.advanceMs(900);
        playTools(t);
    }

    // The whole level, from the level choice page to its result panel.
    void playToResult() {
        enter();
        playFromEntry();
    }
    // The same from the moment the bedroom was entered.
    void playFromEntry() {
        opening();
        shot("1_opening");
        tidyAll();
        toRubbish();
        shot("2_rubbish");
        for (int k = 1; k <= Bedroom::kRubbish; ++k) binPiece(k);
        toGarments();
        shot("3_garments");
        for (int k = 1; k <= Bedroom::kGarments; ++k) basketGarment(k);
        toVacuum();
        takeVacuum();
        w.stage.advanceMs(600);
        vacuumAll();
        w.stage.advanceMs(900);
        playTools(0);
        w.stage.advanceMs(800 + 3000 + 600);
        shot("5_decorations");
        for (int k = 1; k <= Bedroom::kDecorations; ++k) decorate(k);
        w.stage.advanceMs(800 + 500 + 3000 + 1200);
    }
};

}  // namespace chores::test
