// The app: a window with the launcher's menu; the games run in its play area.
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/motion/transitions.h"
#include "engine/motion/tweener.h"
#include "engine/platform/frame_loop.h"
#include "engine/platform/sdl_window.h"
#include "engine/platform/services.h"
#include "engine/render/art_cache.h"
#include "engine/render/frame_renderer.h"
#include "games/registry.h"
#include "shell/desktop_assets.h"
#include "shell/local_ad_service.h"
#include "shell/main_menu.h"

namespace {

std::filesystem::path appDirectory(const char* argv0) {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) exe = std::filesystem::absolute(argv0, ec);
    return exe.parent_path();
}

int usage(const char* self, int status) {
    (status == 0 ? std::cout : std::cerr)
        << "usage: " << self << " [--size WxH] [--fullscreen]\n"
        << "  --size WxH     a window of W x H pixels (default: the largest that fits)\n"
        << "  --fullscreen   the whole screen\n";
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    const char* self = "tidytown";
    engine::SdlWindowOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--fullscreen") {
            options.fullscreen = true;
        } else if (arg == "--size" && i + 1 < argc) {
            options.size = engine::parseWindowSize(argv[++i]);
            if (!options.size) {
                std::cerr << self << ": --size wants WxH, for instance 1024x683\n";
                return 2;
            }
        } else if (arg == "--help" || arg == "-h") {
            return usage(self, 0);
        } else {
            std::cerr << self << ": unknown option " << arg << "\n";
            return usage(self, 2);
        }
    }

    std::string error;
    auto window = engine::SdlWindow::open(options, error);
    if (!window) {
        std::cerr << self << ": " << error << "\n";
        return 1;
    }
    const std::filesystem::path appDir = appDirectory(argv[0]);
    auto shellLibrary = shell::loadShellLibrary(appDir);
    if (!shellLibrary) {
        std::cerr << self << ": the launcher's own files are missing in " << appDir << "\n";
        return 1;
    }

    // The layout is worked out once, from the window's size at start-up.
    const int W = window->width();
    const int H = window->height();

    engine::Stage stage;
    engine::Tweener tweens(stage);
    engine::TransitionManager transitions(stage);
    engine::DesktopServices desktop;
    engine::Services services = desktop.services();
    engine::GameModules modules;
    games::registerGames(modules);
    const engine::GameEnv env{stage, services, tweens, transitions};
    shell::DesktopAssets assets(appDir, env, modules);
    shell::LocalAdService ads(stage, W, H);

    shell::MainConfig config;
    config.W = W;
    config.H = H;
    config.bannerUnit = TT_BANNER_UNIT;
    config.interstitialUnit = TT_INTERSTITIAL_UNIT;
    shell::Main menu(stage, services, ads, assets, shellLibrary, config);

    engine::FrameRenderer frames(std::make_shared<engine::ArtCache>());
    engine::FrameLoop loop(stage, *window, services.app, W, H, [](engine::Bitmap&) {});
    loop.drawChanges = [&](engine::Bitmap& target) { return frames.render(*stage.root(), target); };
    bool soundPrepared = false;
    loop.beforeStep = [&] {
        // The sound device opens once the first frame is on the screen: it takes a while.
        if (!soundPrepared && loop.framesDrawn() > 0) {
            services.mixer.prepare();
            soundPrepared = true;
        }
        assets.poll();
    };
    loop.keepAwake = [&] { return assets.busy(); };
    loop.run();
    services.mixer.stopAll();
    return 0;
}
