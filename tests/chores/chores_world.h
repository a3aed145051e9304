#pragma once
// The chores game on its real package (the shared game world) with the steps its tests take.
#include <string>

#include "games/chores/chores_game.h"
#include "tests/chores/close_known.h"
#include "tests/support/game_world.h"

namespace chores::test {

struct ChoresWorld : tt::test::GameWorld<ChoresGame> {
    ChoresWorld() : GameWorld("112", "chores") { knownUnderClose = kKnownUnderClose; }

    // From the loading screen to the start page, its intro played through.
    void toStartPage() {
        stage.advanceTicks(1);
        stage.advanceTicks(45);
        stage.advanceMs(1100);
    }
    // On to the level choice page.
    void toSelectPage() {
        toStartPage();
        click("playbut");
        stage.advanceMs(600);
    }
    // On to the level choice page with the progress at `progress`.
    void toSelectPageWith(int progress) {
        toStartPage();
        game->levelcount1 = progress;
        click("playbut");
        stage.advanceMs(600);
    }
    // Straight onto a screen, as its button would lead there.
    void show(const std::string& label) {
        root->gotoAndStop(label);
        stage.advanceMs(600);
    }

    int timesPlayed(const std::string& sound) const {
        int n = 0;
        for (const auto& s : played()) n += s == sound;
        return n;
    }
    bool screenHas(engine::PointerEvent event, std::string_view handler) const {
        return stage.root()->hasListener(event, handler);
    }
};

}  // namespace chores::test
