#pragma once
// The launcher on the app's files, headless, with a virtual clock: the menu at a window size, and
// a game opened from its icon as a child opens it. The shell's tests and the benchmarks use it.
#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <thread>

#include "games/registry.h"
#include "shell/desktop_assets.h"
#include "shell/main_menu.h"
#include "tests/support/headless_env.h"

namespace tt::test {

inline const std::filesystem::path kRealAppDir = std::filesystem::path(TT_BUILD_DIR) / "app";

struct Launcher : HeadlessEnv {
    shell::FakeAdService ads{[this] { return stage.nowMs(); }};
    std::unique_ptr<shell::DesktopAssets> assets;
    std::unique_ptr<shell::Main> main;

    explicit Launcher(int w = 1280, int h = 720) {
        games::registerGames(modules);
        assets = std::make_unique<shell::DesktopAssets>(kRealAppDir, env, modules);
        auto library = shell::loadShellLibrary(kRealAppDir);
        if (!library) throw std::runtime_error("no launcher files in " + kRealAppDir.string());
        shell::MainConfig c;
        c.W = w;
        c.H = h;
        main = std::make_unique<shell::Main>(stage, fakes.services(), ads, *assets, library, c);
        settle();
    }
    // Waits for the background loads to arrive (it only waits: nothing here is timed).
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

}  // namespace tt::test
