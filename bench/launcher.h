#pragma once
// The launcher on the app's files, headless, with a virtual clock: the menu at a window size, and
// a game opened from its icon as a child opens it.
#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <thread>

#include "engine/motion/transitions.h"
#include "engine/motion/tweener.h"
#include "engine/testing/driver.h"
#include "games/registry.h"
#include "shell/desktop_assets.h"
#include "shell/main_menu.h"

namespace tt::bench {

inline const std::filesystem::path kAppDir = std::filesystem::path(TT_BUILD_DIR) / "app";

struct Launcher {
    engine::Stage stage;
    engine::Tweener tweens{stage};
    engine::TransitionManager transitions{stage};
    engine::FakeServices fakes{[this] { return static_cast<int64_t>(stage.nowMs()); }};
    engine::GameModules modules;
    engine::GameEnv env{stage, fakes.services(), tweens, transitions};
    shell::FakeAdService ads{[this] { return stage.nowMs(); }};
    std::unique_ptr<shell::DesktopAssets> assets;
    std::unique_ptr<shell::Main> main;
    engine::Driver driver{stage};

    Launcher(int w, int h) {
        games::registerGames(modules);
        assets = std::make_unique<shell::DesktopAssets>(kAppDir, env, modules);
        auto library = shell::loadShellLibrary(kAppDir);
        if (!library) throw std::runtime_error("no launcher files in " + kAppDir.string());
        shell::MainConfig c;
        c.W = w;
        c.H = h;
        main = std::make_unique<shell::Main>(stage, fakes.services(), ads, *assets, library, c);
        settle();
    }
    void settle() {
        for (int i = 0; i < 5000 && assets->busy(); ++i) {
            assets->poll();
            if (assets->busy()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Opens a game from its icon and lets `ms` of its time pass.
    void open(size_t game, double ms) {
        driver.clickOn(main->iconHolders()[game]);
        settle();
        stage.advanceMs(ms);
    }
};

}  // namespace tt::bench
