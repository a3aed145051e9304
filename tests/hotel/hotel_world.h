#pragma once
// The hotel game on its real package, headless: a virtual clock, fake services, and a play area
// scaled as on a 1280 x 720 screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/motion/transitions.h"
#include "engine/motion/tweener.h"
#include "engine/package/package_loader.h"
#include "engine/render/art_cache.h"
#include "engine/render/snapshot.h"
#include "engine/testing/driver.h"
#include "games/hotel/hotel_game.h"
#include "games/registry.h"
#include "tests/hotel/close_known.h"
#include "tests/support/close_button.h"
#include "tests/support/frame_check.h"

namespace hotel::test {

inline std::filesystem::path appDir() { return std::filesystem::path(TT_BUILD_DIR) / "app"; }

struct HotelWorld {
    engine::Stage stage;
    engine::Tweener tweens{stage};
    engine::TransitionManager transitions{stage};
    engine::FakeServices fakes{[this] { return static_cast<int64_t>(stage.nowMs()); }};
    engine::GameModules modules;
    engine::GameEnv env{stage, fakes.services(), tweens, transitions};
    engine::Driver driver{stage};
    tt::test::FrameCheck frames{stage, 1280, 720};  // the app's frames, drawn at every tick
    engine::ClipPtr area;
    engine::ClipPtr root;
    HotelGame* game = nullptr;

    HotelWorld() {
        games::registerGames(modules);
        area = stage.createContainer("Game1");
        area->setScaleX(1.6);
        area->setScaleY(650.0 / 480.0);
        area->setY(70);
        stage.root()->addChild(area);
        auto loaded = engine::loadPackageFile(appDir() / "games" / "111.pack");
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
        game = root->behaviourAs<HotelGame>();
        area->addChild(root);
    }

    engine::ClipRef find(std::string_view path) const { return engine::ClipRef(root).find(path); }
    engine::ClipRef preloader() const {
        for (const auto& c : root->children()) {
            if (c->className() == "PortalPreloader") return c;
        }
        return {};
    }
    bool click(std::string_view path) { return driver.clickOn(find(path)); }
    bool press(std::string_view path) { return driver.pressOn(find(path)); }

    // From the loading screen through the portal preloader to the start page.
    void toStartPage() {
        stage.advanceTicks(1);
        stage.advanceTicks(305);
        stage.advanceMs(1100);
        driver.clickOn(preloader().child("playButton"));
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

    // Renders the screen as a 1280 x 720 window shows it, to build/screens/hotel_<name>.png,
    // for people to look at, and checks that nothing on it that takes presses lies under the
    // launcher's close button (the clips known today are in close_known.h) and that the app's
    // frame, redrawn where things changed, shows the same as a full redraw.
    void renderScreen(const std::string& name) {
        tt::test::checkCloseButton("hotel", "hotel_" + name, root, area, kKnownUnderClose);
        frames.expectLikeAFullRedraw("hotel_" + name);
        const auto dir = std::filesystem::path(TT_BUILD_DIR) / "screens";
        std::filesystem::create_directories(dir);
        auto error = engine::writePng(engine::renderStageToBitmap(stage, 1280, 720, cache),
                                      dir / ("hotel_" + name + ".png"));
        EXPECT_FALSE(error) << *error;
    }
    std::shared_ptr<engine::ArtCache> cache = std::make_shared<engine::ArtCache>();
};

}  // namespace hotel::test
