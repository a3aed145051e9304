#pragma once
// One game on its real package, headless, for the games' tests: a virtual clock, fake services,
// and a play area scaled as the shell scales it on a 1280 x 720 screen. A game's own world
// derives from GameWorld<its root class> and adds what its tests need.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/motion/transitions.h"
#include "engine/motion/tweener.h"
#include "engine/package/package_loader.h"
#include "engine/platform/jpeg.h"
#include "engine/render/art_cache.h"
#include "engine/render/snapshot.h"
#include "engine/testing/driver.h"
#include "games/registry.h"
#include "tests/support/close_button.h"
#include "tests/support/frame_check.h"
#include "tests/support/headless_env.h"
#ifdef TT_SCREEN_BENCH
#include "bench/screen_timer.h"
#endif

namespace tt::test {

inline std::filesystem::path appDir() {
    return std::filesystem::path(TT_BUILD_DIR) / "app";
}

template <class Root>
struct GameWorld : HeadlessEnv {
    FrameCheck frames{stage, 1280, 720};  // the app's frames, drawn at every tick
    // A storm's tens of thousands of ticks are not drawn: the playthroughs check the drawing, and
    // drawing every tick would take a storm far beyond its few seconds.
    void stopDrawingFrames() { stage.removeSystem(&frames); }
    engine::ClipPtr area;
    engine::ClipPtr root;
    Root* game = nullptr;
    std::string prefix;  // of the rendered screens' file names
    std::shared_ptr<engine::ArtCache> cache = std::make_shared<engine::ArtCache>();
    // The game's clips known to lie under the launcher's close button today, by screen; each
    // game's world fills it, and its engineers empty it.
    std::vector<KnownCloseOffender> knownUnderClose;
#ifdef TT_SCREEN_BENCH
    // Built into the screens benchmark, these tests time the frame of every screen they render.
    std::unique_ptr<tt::bench::ScreenTimer> screenTimer;
#endif

    // Loads app/games/<packageName>.pack and makes its game root in the play area.
    GameWorld(const std::string& packageName, std::string screenPrefix)
        : prefix(std::move(screenPrefix)) {
        games::registerGames(modules);
        area = stage.createContainer("Game1");
        area->setScaleX(1.6);
        area->setScaleY(650.0 / 480.0);
        area->setY(70);
        stage.root()->addChild(area);
        auto loaded = engine::loadPackageFile(appDir() / "games" / (packageName + ".pack"));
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
        game = root->template behaviourAs<Root>();
        area->addChild(root);
#ifdef TT_SCREEN_BENCH
        screenTimer = std::make_unique<tt::bench::ScreenTimer>(packageName);
#endif
    }

    engine::ClipRef find(std::string_view path) const {
        return engine::ClipRef(root).find(path);
    }
    std::string screen() const {
        return root->currentLabel();
    }
    bool click(std::string_view path) {
        return driver.clickOn(find(path));
    }
    bool press(std::string_view path) {
        return driver.pressOn(find(path));
    }
    // A point of the play area in stage coordinates.
    engine::Point at(double x, double y) const {
        return engine::Driver::toStage(area, {x, y});
    }

    // The names of the sounds played since the log was last cleared.
    std::vector<std::string> played() const {
        std::vector<std::string> names;
        for (const auto& e : fakes.mixer.log()) {
            if (e.kind == engine::SoundEvent::Kind::play) names.push_back(e.sound);
        }
        return names;
    }
    bool playing(const std::string& sound) const {
        return fakes.mixer.isPlaying(sound);
    }

    // Renders the screen as a 1280 x 720 window shows it, to build/screens/<prefix>_<name>.png,
    // for people to look at, and checks that nothing on it that takes presses lies under the
    // launcher's close button and that the app's frame, redrawn where things changed, shows the
    // same as a full redraw.
    void renderScreen(const std::string& name) {
#ifdef TT_SCREEN_BENCH
        if (screenTimer) screenTimer->time(stage, *area, prefix + "_" + name);
#endif
        checkCloseButton(prefix.substr(0, prefix.find('_')), prefix + "_" + name, root, area,
                         knownUnderClose);
        frames.expectLikeAFullRedraw(prefix + "_" + name);
        const auto dir = std::filesystem::path(TT_BUILD_DIR) / "screens";
        std::filesystem::create_directories(dir);
        auto error = engine::writePng(engine::renderStageToBitmap(stage, 1280, 720, cache),
                                      dir / (prefix + "_" + name + ".png"));
        EXPECT_FALSE(error) << *error;
    }
};

// The picture in a JPEG file; nothing when it is missing or does not decode.
inline std::optional<engine::Bitmap> readJpeg(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    return engine::decodeJpeg(bytes);
}

}  // namespace tt::test
