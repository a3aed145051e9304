#pragma once
// Plays the park's level 2 the way a child does, on a ParkWorld: presses on what is offered, the
// carried tip brought over the spots, rubs one move at a time; each stage of the level as a step
// of its own, and the whole level from its entry to the final page.
#include <gtest/gtest.h>

#include <string>

#include "games/park/level2.h"
#include "tests/park/park_world.h"

namespace park::test {

using engine::ClipRef;

// Carrier frames of the level's tools.
constexpr int kFirstTool = 24;
constexpr int kHammer = 28;

// Plays the level the way a child does: presses on what is offered, the carried tip brought over
// the spots, rubs one move at a time.
struct Level2Player {
    ParkWorld& w;

    ClipRef find(std::string_view path) const { return w.find(path); }
    ClipRef tip() const { return w.find("dragMc.hitMc"); }
    int carried() const { return w.find("dragMc").currentFrame(); }
    ParkLevel2& level() const { return w.game->level2(); }

    void enter() {
        w.show("level2");
        ASSERT_EQ(w.screen(), "level2");
    }
    // The introduction's next button and the hint over the holes: the scene zoomed and the
    // first tool offered.
    void toFirstTool() {
        w.stage.advanceMs(1600);
        ASSERT_TRUE(w.press("text1_mc.nextbut4"));
        w.driver.release(w.stage.pointer());
        w.stage.advanceMs(1100);
        ASSERT_EQ(find("arrowMc").currentFrame(), 10);
        ASSERT_TRUE(w.press("arrowMc.hitClip"));
        w.driver.release(w.stage.pointer());
        w.stage.advanceMs(2100);
        ASSERT_EQ(find("toolPanel.toolMc1").currentFrame(), 2);
    }
    bool take(std::string_view path) {
        if (!w.driver.pressOn(find(path))) return false;
        w.driver.release(w.stage.pointer());
        w.stage.advanceMs(1000);
        return true;
    }
    // Rubs one spot of the scene while `tool` is in hand and the spot is below `stop`.
    int rubUntil(const std::string& spot, int tool, int stop, int limit = 1000) {
        ClipRef target = find("bgClip." + spot);
        int moves = 0;
        while (carried() == tool && target.currentFrame() < stop && moves < limit) {
            moves += w.driver.rub(tip(), target, 1);
        }
        return moves;
    }
    int rubPair(const char* a, const char* b, int tool, int stop) {
        const int first = rubUntil(a, tool, stop);
        return first + rubUntil(b, tool, stop);
    }
    int frameOf(const std::string& spot) const { return find("bgClip." + spot).currentFrame(); }
    // A bubble after a tool: 1000 ms to come, 2400 ms shown.
    void waitBubble() { w.stage.advanceMs(3500); }
    void strike() {
        ASSERT_TRUE(w.driver.bringTip(tip(), find("bgClip.crackAnim")));
        w.driver.release(w.stage.pointer());
    }
    void pressHere() { w.driver.press(w.stage.pointer()); }
    void releaseHere() { w.driver.release(w.stage.pointer()); }
    void pressHotspot() {
        ASSERT_TRUE(w.press("arrowMc.hitClip"));
        releaseHere();
    }
    // The scroll arrows of the side list, 1 on and 2 back, and the move's second.
    void scroll(int arrow) {
        w.press("sidePanel.arrowMc" + std::to_string(arrow));
        releaseHere();
        w.stage.advanceMs(1100);
    }
    // Takes a part from the list and lets it go over the chain's zone (or `away`).
    bool dropPart(int n, bool away = false) {
        if (!w.driver.pressOn(find("sidePanel.clip.dragClip" + std::to_string(n)))) return false;
        if (away) {
            w.driver.move(w.at(200, 420));
        } else {
            w.driver.bringTip(tip(), find("arrowMc.hitClip"));
        }
        releaseHere();
        return true;
    }
    // Traces the line shown: the pen lowered anywhere, over its start, then over its end.
    void trace() {
        pressHere();
        w.driver.bringTip(tip(), find("line1.hit1"));
        w.driver.bringTip(tip(), find("line1.hit2"));
        releaseHere();
    }
};

inline void toHammer(Level2Player& p, ParkWorld& w) {
    p.toFirstTool();
    ASSERT_TRUE(p.take("toolPanel.toolMc1"));
    p.rubPair("holeMc1", "holeMc2", kFirstTool, 120);
    p.waitBubble();
    w.stage.advanceMs(1000);
    ASSERT_TRUE(p.take("toolPanel.toolMc2"));
    p.rubPair("holeMc1", "holeMc2", kFirstTool + 1, 240);
    w.stage.advanceMs(2000);
    ASSERT_TRUE(p.take("toolPanel.toolMc3"));
    p.rubPair("holeMc1", "holeMc2", kFirstTool + 2, 360);
    p.waitBubble();
    w.stage.advanceMs(1000);
    ASSERT_TRUE(p.take("toolPanel.toolMc4"));
    EXPECT_EQ(p.rubPair("crackMc1", "crackMc2", kFirstTool + 3, 120), 238);
    EXPECT_EQ(p.frameOf("crackMc1"), 120);
    EXPECT_EQ(p.frameOf("crackMc2"), 120);
    p.waitBubble();
    EXPECT_EQ(p.level().dreamCount, 3);
    w.stage.advanceMs(600);
    ASSERT_EQ(w.find("toolPanel.toolMc5").currentFrame(), 2);
    ASSERT_TRUE(p.take("toolPanel.toolMc5"));
    ASSERT_EQ(p.carried(), kHammer);
}

// From the entry to the chain's hint: the holes, the cracks and both blows.
inline void toChain(Level2Player& p, ParkWorld& w) {
    toHammer(p, w);
    p.strike();
    w.stage.advanceMs(1000);
    p.strike();
    w.stage.advanceMs(2100);
    ASSERT_EQ(w.find("arrowMc").currentFrame(), 11);
}

inline void toParts(Level2Player& p, ParkWorld& w) {
    toChain(p, w);
    p.pressHotspot();
    w.stage.advanceMs(1000);
    ASSERT_EQ(w.find("arrowMc").currentFrame(), 12);
    p.pressHotspot();
    w.stage.advanceMs(1100);
    ASSERT_EQ(w.find("zoomPanel").currentFrame(), 2);
    ASSERT_TRUE(w.find("sidePanel").visible());
}

inline void toLines(Level2Player& p, ParkWorld& w) {
    toParts(p, w);
    ASSERT_TRUE(p.dropPart(2));
    p.scroll(1);
    ASSERT_TRUE(p.dropPart(6));
    p.scroll(1);
    ASSERT_TRUE(p.dropPart(8));
    w.stage.advanceMs(1600);
    ASSERT_TRUE(p.take("toolPanel.toolMc6"));
    ASSERT_EQ(p.carried(), 45);
    EXPECT_EQ(w.driver.rub(p.tip(), w.find("arrowMc.hitClip"), 149), 149);
    EXPECT_EQ(p.carried(), 1);
    w.stage.advanceMs(3100);
    ASSERT_EQ(w.find("arrowMc").currentFrame(), 14);
    EXPECT_EQ(w.find("bgClip.chaindamageMc.chaindamageMc1").currentFrame(), 2);
    p.pressHotspot();
    w.stage.advanceMs(1600);
    ASSERT_TRUE(p.take("toolPanel.toolMc7"));
    ASSERT_EQ(w.find("line1").currentFrame(), 2);
}

// From the entry to the chair's hint: the chain and its three lines done.
inline void toChair(Level2Player& p, ParkWorld& w) {
    toLines(p, w);
    for (int line = 1; line <= 3; ++line) {
        p.trace();
        w.stage.advanceMs(line < 3 ? 600 : 1100);
    }
    w.stage.advanceMs(3100);
    ASSERT_EQ(w.find("arrowMc").currentFrame(), 2);
}

inline void toScrews(Level2Player& p, ParkWorld& w) {
    toChair(p, w);
    ASSERT_TRUE(w.press("arrowMc.chairBtn"));
    p.releaseHere();
    w.stage.advanceMs(2100);
    for (int piece = 1; piece <= 3; ++piece) {
        ASSERT_EQ(w.find("panMc.tooMc_1").currentFrame(), 2);
        ASSERT_TRUE(p.take("panMc.tooMc_1"));
        ASSERT_EQ(p.carried(), 30);
        ASSERT_TRUE(w.driver.bringTip(p.tip(), w.find("arrowMc.hit")));
        p.releaseHere();
        w.stage.advanceMs(2100);
    }
    ASSERT_EQ(w.find("zoomMc.chair").currentFrame(), 7);
    ASSERT_EQ(w.find("panMc.tooMc_2").currentFrame(), 2);
    ASSERT_TRUE(p.take("panMc.tooMc_2"));
    ASSERT_EQ(w.find("zoomMc.s1").currentFrame(), 2);
}

inline void screwAll(Level2Player& p, ParkWorld& w) {
    for (int n = 1; n <= 6; ++n) {
        w.driver.bringTip(p.tip(), w.find("zoomMc.s" + std::to_string(n)));
        p.releaseHere();
    }
    w.stage.advanceMs(2100);
}

inline void toDecorations(Level2Player& p, ParkWorld& w) {
    toScrews(p, w);
    screwAll(p, w);
    ASSERT_TRUE(p.take("panMc.tooMc_3"));
    for (int n = 1; n <= 6; ++n) {
        ASSERT_EQ(p.carried(), 32);
        w.driver.bringTip(p.tip(), w.find("zoomMc.s" + std::to_string(n)));
        p.releaseHere();
        w.stage.advanceMs(700);
    }
    w.stage.advanceMs(3500);
    ASSERT_EQ(w.find("bgClip.chairMc").currentLabel(), "end");
    ASSERT_EQ(w.find("sidePanel").currentFrame(), 2);
}

inline bool placeDeco(Level2Player& p, ParkWorld& w, int n, bool away = false) {
    if (!w.driver.pressOn(w.find("sidePanel.clip.decoMc" + std::to_string(n)))) return false;
    if (away) {
        w.driver.move(w.at(400, 460));
    } else {
        w.driver.bringTip(p.tip(), w.find("arrowMc.hitClip"));
    }
    p.releaseHere();
    return true;
}

// The whole level, from its entry (its introduction panel shown) to the final page.
inline void playLevel2(ParkWorld& w) {
    Level2Player p{w};
    toDecorations(p, w);
    for (int n = 1; n <= 3; ++n) ASSERT_TRUE(placeDeco(p, w, n));
    p.scroll(1);
    ASSERT_TRUE(placeDeco(p, w, 4));
    ASSERT_TRUE(placeDeco(p, w, 5));
    w.stage.advanceMs(1100);
    ASSERT_TRUE(w.click("text1_mc.nextbut5"));
}

}  // namespace park::test
