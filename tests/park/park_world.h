#pragma once
// The park game on its real package, headless (see tests/support/game_world.h).
#include <string>

#include "games/park/park_game.h"
#include "tests/park/close_known.h"
#include "tests/support/game_world.h"

namespace park::test {

struct ParkWorld : tt::test::GameWorld<ParkGame> {
    ParkWorld() : GameWorld("113", "park") { knownUnderClose = kKnownUnderClose; }

    void pressMusic() { press("snd_mc.snd1_mc"); }
    void pressEffects() { press("snd_mc1.snd1_mc1"); }
    // Somewhere on the ground, away from every control.
    void moveAway() { driver.move(at(30, 300)); }

    // The first frame tick after the game is shown moves on to the start page.
    void toStartPage() { stage.advanceTicks(1); }
    // The start page, then a screen by its label (its entry runs as on arrival).
    void show(const std::string& label) {
        toStartPage();
        root->gotoAndStop(label);
    }
};

}  // namespace park::test
