#pragma once
// The activities game on its real package, headless (see tests/support/game_world.h).
#include "games/activities/activities_game.h"
#include "tests/activities/close_known.h"
#include "tests/support/game_world.h"

namespace activities::test {

struct ActivitiesWorld : tt::test::GameWorld<ActivitiesGame> {
    ActivitiesWorld() : GameWorld("114", "activities") { knownUnderClose = kKnownUnderClose; }

    // From the loading screen to the start page, with its buttons in.
    void toStartPage() {
        stage.advanceTicks(1);
        stage.advanceMs(1100);
    }
    // To the level choice page with this progress, its cards live.
    void toSelectPage(int progress) {
        toStartPage();
        game->levelNum = progress;
        root->gotoAndStop("selectPage");
        stage.advanceMs(700);
    }
};

}  // namespace activities::test
