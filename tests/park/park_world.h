#pragma once
// The park game on its real package, headless: a virtual clock, fake services, and a play area
// scaled as on a 1280 x 720 screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/motion/transitions.h"
#include "engine/motion/tweener.h"
#include "engine/package/package_loader.h"
#include "engine/render/art_cache.h"
#include "engine/render/snapshot.h"
#include "engine/testing/driver.h"
#include "games/park/park_game.h"
#include "games/registry.h"

namespace park::test {

struct ParkWorld {
    engine::Stage stage;
    engine::Tweener tweens{stage};
    engine::TransitionManager transitions{stage};
    engine::FakeServices fakes{[this] { return static_cast<int64_t>(stage.nowMs()); }};
    engine::GameModules modules;
    engine::GameEnv env{stage, fakes.services(), tweens, transitions};
    engine::Driver driver{stage};
    engine::ClipPtr area;
    engine::ClipPtr root;
    ParkGame* game = nullptr;
    std::shared_ptr<engine::ArtCache> cache = std::make_shared<engine::ArtCache>();

    ParkWorld() {
        games::registerGames(modules);
        area = stage.createContainer("Game1");
        area->setScaleX(1.6);
        area->setScaleY(650.0 / 480.0);
        area->setY(70);
        stage.root()->addChild(area);
        auto loaded = engine::loadPackageFile(std::filesystem::path(TT_BUILD_DIR) / "app" /
                                              "games" / "113.pack");
        if (!loaded.value) {
            ADD_FAILURE() << loaded.error.message;
            return;
        }
        auto context = engine::makeGameContext(*loaded.value);
        std::string error;
        root = engine::makeGameRoot(context, loaded.value->info.game, loaded.value->info.root,
                                    modules, env, error);
        if (!root) {
            ADD_FAILURE() << error;
            return;
        }
        game = root->behaviourAs<ParkGame>();
        area->addChild(root);
    }

    engine::ClipRef find(std::string_view path) const { return engine::ClipRef(root).find(path); }
    std::string screen() const { return root->currentLabel(); }
    bool click(std::string_view path) { return driver.clickOn(find(path)); }
    bool press(std::string_view path) { return driver.pressOn(find(path)); }
    void pressMusic() { press("snd_mc.snd1_mc"); }
    void pressEffects() { press("snd_mc1.snd1_mc1"); }
    // Somewhere on the ground, away from every control.
    void moveAway() { driver.move(engine::Driver::toStage(area, {30, 300})); }

    // The first frame tick after the game is shown moves on to the start page.
    void toStartPage() { stage.advanceTicks(1); }
    // The start page, then a screen by its label (its entry runs as on arrival).
    void show(const std::string& label) {
        toStartPage();
        root->gotoAndStop(label);
    }

    // The names of the sounds played since the log was last cleared.
    std::vector<std::string> played() const {
        std::vector<std::string> names;
        for (const auto& e : fakes.mixer.log()) {
            if (e.kind == engine::SoundEvent::Kind::play) names.push_back(e.sound);
        }
        return names;
    }
    bool playing(const std::string& sound) const { return fakes.mixer.isPlaying(sound); }

    // Renders the screen as a 1280 x 720 window shows it, to build/screens/park_<name>.png, for
    // people to look at.
    void renderScreen(const std::string& name) {
        const auto dir = std::filesystem::path(TT_BUILD_DIR) / "screens";
        std::filesystem::create_directories(dir);
        auto error = engine::writePng(engine::renderStageToBitmap(stage, 1280, 720, cache),
                                      dir / ("park_" + name + ".png"));
        EXPECT_FALSE(error) << *error;
    }
};

}  // namespace park::test
