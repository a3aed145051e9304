// The app: a window with the launcher's menu; the games run in its play area.
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <future>
#include <iostream>
#include <string>
#include <thread>

#include "engine/motion/transitions.h"
#include "engine/motion/tweener.h"
#include "engine/platform/frame_loop.h"
#include "engine/platform/sdl_window.h"
#include "engine/platform/services.h"
#include "engine/render/art_cache.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/snapshot.h"
#include "games/registry.h"
#include "shell/desktop_assets.h"
#include "shell/local_ad_service.h"
#include "shell/main_menu.h"
#include "shell/window_size.h"

namespace {

constexpr const char* kSelf = "tidytown";

// The link /proc/self/exe names the real program file, so the app's data is found beside it even
// when the program was started through a symbolic link. If it cannot be read, argv0 is resolved
// against the current directory instead.
std::filesystem::path programDirectory(const char* argv0) {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) exe = std::filesystem::absolute(argv0, ec);
    return exe.parent_path();
}

// Help that was asked for goes to standard output; after a wrong option the same text goes to
// stderr. The status is handed back so that main() can return it directly.
int usage(int status) {
    (status == 0 ? std::cout : std::cerr)
        << "usage: " << kSelf << " [--size WxH] [--fullscreen] [--check] [--help] [--version]\n"
        << "  --size WxH     a window of W x H pixels, at most the screen's size (default: "
        << shell::kPreferredWindowSize.width << "x" << shell::kPreferredWindowSize.height
        << " where it fits,\n"
        << "                 else the largest that fits with an undistorted play area)\n"
        << "  --fullscreen   the whole screen; the play area is scaled to it\n"
        << "  --check        opens the launcher's files and every game without a window and\n"
        << "                 says whether they all open (exit status 0)\n"
        << "  --help         this text\n"
        << "  --version      the version\n";
    return status;
}

// Opens every game package without a window: each is loaded, made, shown for two seconds of
// its clock and drawn once. True when the launcher's files and every game open.
bool checkEveryGame(const std::filesystem::path& dataDir) {
    // Without an error string, loadShellLibrary() writes the reason to stderr itself. The library
    // is then discarded, as only its loading is being tested.
    if (!shell::loadShellLibrary(dataDir)) return false;
    engine::Stage stage;
    const engine::HeadlessHost host(stage);
    engine::GameModules modules;
    games::registerGames(modules);
    // DesktopAssets keeps a reference to modules, so modules is declared first and destroyed
    // later.
    shell::DesktopAssets assets(dataDir, host.env, modules);

    std::vector<std::string> names;
    std::error_code ec;
    // With ec, a folder that cannot be opened gives an empty range instead of an exception, and so
    // ends in the "no game packages" case below.
    for (const auto& entry :
         std::filesystem::directory_iterator(dataDir / shell::kGameFolder, ec)) {
        if (entry.path().extension() == engine::kPackageExtension) {
            // Only the stem is kept because loadGame() appends the extension again.
            names.push_back(entry.path().stem().string());
        }
    }
    // Directory order is unspecified; sorting makes the report come out in the same order on each
    // run.
    std::sort(names.begin(), names.end());
    // Having no packages counts as a failure, so the result starts as false then.
    bool all = !names.empty();
    if (names.empty()) std::cerr << kSelf << ": no game packages in " << dataDir << "\n";
    auto cache = std::make_shared<engine::ArtCache>();
    for (const std::string& name : names) {
        engine::ClipPtr root;
        std::string error;
        bool done = false;
        assets.loadGame(
            name,
            [&](engine::ClipPtr r) {
                root = std::move(r);
                done = true;
            },
            [&](const std::string& e) {
                error = e;
                done = true;
            });
        // The callbacks run from poll(), so this loop has to keep calling it. With up to 30000
        // turns and a sleep of at least 1 ms after each unsuccessful one, a package gets about 30
        // seconds or more.
        for (int i = 0; i < 30000 && !done; ++i) {
            assets.poll();
            if (!done) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // An empty root covers both a reported error and a load that never answered; done tells
        // them apart. The remaining games are still tried, so one run reports on each of them.
        if (!root) {
            std::cout << name << ": does not open: " << (done ? error : "no answer") << "\n";
            all = false;
            continue;
        }
        stage.root()->addChild(root);
        stage.advanceTicks(2 * engine::Stage::kFrameRate);
        const engine::Bitmap frame = engine::renderStageToBitmap(stage, 1280, 838, cache);
        std::cout << name << ": opens (" << root->currentLabel() << ")\n";
        // The stage is shared by the whole run, so each game leaves it before the next one joins.
        stage.unload(root);
        if (frame.empty()) all = false;
    }
    return all;
}

}  // namespace

// The exit status is 0 after a normal run, 1 when files or the window do not open or the check
// fails, and 2 when the command line is at fault. Options are handled from left to right, so
// --help or --version ends the program before anything after it is looked at.
int main(int argc, char** argv) {
    engine::SdlWindowOptions options;
    options.fit = shell::defaultWindowSize;
    options.preferred = shell::kPreferredWindowSize;
    bool check = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--fullscreen") {
            options.fullscreen = true;
        } else if (arg == "--size") {
            if (i + 1 >= argc) {
                std::cerr << kSelf
                          << ": --size is missing its value (WxH, for instance 1024x683)\n";
                return 2;
            }
            // The increment consumes the value: for "--size 1024x683", i moves on to "1024x683"
            // here, and the loop's own increment then steps past it, so it is not taken for an
            // unknown option.
            options.size = engine::parseWindowSize(argv[++i]);
            if (!options.size) {
                std::cerr << kSelf << ": --size wants WxH, for instance 1024x683\n";
                return 2;
            }
        } else if (arg == "--check") {
            check = true;
        } else if (arg == "--help" || arg == "-h") {
            return usage(0);
        } else if (arg == "--version") {
            std::cout << kSelf << " " << TT_VERSION << "\n";
            return 0;
        } else {
            std::cerr << kSelf << ": unknown option " << arg << "\n";
            return usage(2);
        }
    }

    const std::filesystem::path programDir = programDirectory(argv[0]);
    const auto dataDir = shell::findAppData(programDir, TT_INSTALLED_DATA);
    if (!dataDir) {
        std::cerr << kSelf << ": the launcher's own files are missing (looked in " << programDir
                  << " and " << (programDir / TT_INSTALLED_DATA).lexically_normal() << ")\n";
        return 1;
    }
    // The check comes before any window is opened, so it never reaches SdlWindow::open().
    if (check) return checkEveryGame(*dataDir) ? 0 : 1;

    // The launcher's own package is read while the window opens: each takes a while. Its error
    // is said after the window is open (stderr is quiet while the display is probed).
    std::string libraryError;
    // The task uses dataDir and libraryError by reference. Both are declared before the future,
    // whose destructor waits for a std::async task, so they outlive it on every path out of
    // main().
    auto libraryLoad = std::async(std::launch::async, [&dataDir, &libraryError] {
        return shell::loadShellLibrary(*dataDir, &libraryError);
    });
    std::string error;
    engine::SdlWindow::Failure failure = engine::SdlWindow::Failure::none;
    auto window = engine::SdlWindow::open(options, error, &failure);
    // The task may write libraryError until get() returns, so the string must not be read earlier.
    // Both results are in before either is tested, and a window failure is reported first.
    auto shellLibrary = libraryLoad.get();
    if (!window) {
        std::cerr << kSelf << ": " << error << "\n";
        // A requested size that is too large is a command-line mistake, so it gives 2 like a
        // malformed --size.
        return failure == engine::SdlWindow::Failure::sizeTooLarge ? 2 : 1;
    }
    if (!shellLibrary) {
        std::cerr << libraryError << "\n";
        std::cerr << kSelf << ": the launcher's own files are missing in " << *dataDir << "\n";
        return 1;
    }

    // The layout is worked out once, from the window's size at start-up.
    const int W = window->width();
    const int H = window->height();

    // Locals are destroyed in reverse order. The stage comes first because the tweener, the
    // transitions, the assets, the menu and the loop are all built on it and must go before it
    // does.
    engine::Stage stage;
    engine::Tweener tweens(stage);
    engine::TransitionManager transitions(stage);
    engine::DesktopServices desktop;
    engine::Services services = desktop.services();
    engine::GameModules modules;
    games::registerGames(modules);
    const engine::GameEnv env{stage, services, tweens, transitions};
    shell::DesktopAssets assets(*dataDir, env, modules);
    shell::LocalAdService ads(stage, W, H);

    shell::MainConfig config;
    config.W = W;
    config.H = H;
    config.bannerUnit = TT_BANNER_UNIT;
    config.interstitialUnit = TT_INTERSTITIAL_UNIT;
    shell::Main menu(stage, services, ads, assets, shellLibrary, config);

    engine::FrameRenderer frames(std::make_shared<engine::ArtCache>());
    // The callback passed here is empty; the drawing is supplied through drawChanges below.
    engine::FrameLoop loop(stage, *window, services.app, W, H, [](engine::Bitmap&) {});
    loop.drawChanges = [&](engine::Bitmap& target) { return frames.render(*stage.root(), target); };
    bool soundPrepared = false;
    // The save dialog runs beside the loop; the game's input waits for its answer.
    loop.beforeStep = [&] {
        // The sound device opens once the first frame is on the screen: it takes a while.
        if (!soundPrepared && loop.framesDrawn() > 0) {
            services.mixer.prepare();
            soundPrepared = true;
        }
        // Finished pictures and packages reach their callbacks only through this call; without it
        // a game chosen in the menu would never arrive.
        assets.poll();
        services.saveDialog.poll();
    };
    loop.holdInput = [&] { return services.saveDialog.waiting(); };
    // Loads in the background and an open dialog deliver in beforeStep: the loop looks often.
    loop.keepAwake = [&] { return assets.busy() || services.saveDialog.waiting(); };
    loop.run();
    // Playback is stopped while the services and the stage still exist, since they are destroyed
    // only when main() returns.
    services.mixer.stopAll();
    return 0;
}
