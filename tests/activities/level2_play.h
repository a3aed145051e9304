#pragma once
// Level 2 played through its real controls: the cloth choice, one stroke per line and cut,
// decorations from the panel and the finish button.
#include <string>

#include "games/activities/level2.h"
#include "tests/activities/activities_world.h"

namespace activities::test {

// The page of the cloth choice that shows cloth k.
inline int choicePage(int k) {
    return (k + 1) / 2;
}

// From the level's entry: waits for the panel, pages to cloth k, picks it and confirms.
inline bool chooseCloth(ActivitiesWorld& w, int k) {
    w.stage.advanceMs(1500);
    for (int p = 1; p < choicePage(k); ++p) {
        if (!w.click("boxPanel.next1")) return false;
        w.stage.advanceMs(1300);
    }
    if (!w.click("boxPanel.Mcc.select" + std::to_string(k))) return false;
    w.stage.advanceMs(1100);
    if (!w.click("boxPanel.NextBut1")) return false;
    w.stage.advanceMs(1100);
    return true;
}

// One stroke with the tool in hand: press, over the start mark, onto the end mark twice.
inline void stroke(ActivitiesWorld& w) {
    engine::ClipRef guide = w.find("dragarr1");
    w.driver.pressOn(guide.child("arrowhit1"));
    w.driver.moveOver(guide.child("arrowhit1"));
    w.driver.moveOver(guide.child("arrowhit4"));
    w.driver.moveOver(guide.child("arrowhit4"));
    w.driver.releaseOn(guide.child("arrowhit4"));
}

inline int lineCount(int k) {
    return k == 3 ? 5 : 4;
}

// Takes the offered tool and makes every line (or cut) of cloth k, each animation to its end.
inline void traceAll(ActivitiesWorld& w, int k) {
    w.click("iconMc");
    w.stage.advanceMs(700);
    for (int n = 0; n < lineCount(k); ++n) {
        stroke(w);
        w.stage.advanceMs(5000);
    }
}

// From the level's entry to the cut-out with its decoration icons in.
inline bool toDecoration(ActivitiesWorld& w, int k) {
    if (!chooseCloth(w, k)) return false;
    traceAll(w, k);
    w.stage.advanceMs(800);
    traceAll(w, k);
    w.stage.advanceMs(1500);
    return w.find("cardMc.mc1").currentFrame() == k;
}

// Opens category i (1 aa ... 5 ee) and shows its first page's items.
inline void openCategory(ActivitiesWorld& w, int i) {
    w.click("icon" + std::to_string(i));
    w.stage.advanceMs(1200);
}

// Carries an item of the panel shown onto the design and lets it go there.
inline bool dropOnDesign(ActivitiesWorld& w, const std::string& item) {
    if (!w.press("panMc01." + item)) return false;
    w.driver.moveOver(w.find("cardMc"));
    return w.driver.releaseOn(w.find("cardMc"));
}

// One item of each category that counts for the finish (bb, cc, dd and ee) on the design.
inline void decorateEveryCategory(ActivitiesWorld& w) {
    openCategory(w, 2);
    w.click("panMc01.bb4");
    openCategory(w, 3);
    w.click("panMc01.cc2");
    openCategory(w, 4);
    dropOnDesign(w, "dd1");
    openCategory(w, 5);
    dropOnDesign(w, "ee3");
    w.stage.advanceMs(1200);
}

// A whole play of level 2 with cloth k, decorated in every category, to the finish.
inline bool playLevel2(ActivitiesWorld& w, int k = 2) {
    if (!toDecoration(w, k)) return false;
    decorateEveryCategory(w);
    return w.click("finishBut01");
}

}  // namespace activities::test
