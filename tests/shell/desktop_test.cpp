// The launcher on the app's real files: pictures and packages loaded in the background, the
// hotel opened from its icon.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "shell/desktop_assets.h"
#include "shell/main_menu.h"
#include "tests/support/real_launcher.h"

namespace shell {
namespace {

using RealLauncher = tt::test::Launcher;

// Clicks through the launcher as a player would, with no pictures handed in by the test: they must
// have arrived by the time the launcher is built.
TEST(RealMenu, PicturesArriveAndTheHotelOpensOnItsPreloader) {
    RealLauncher l;
    ASSERT_TRUE(l.main);
    for (const auto& holder : l.main->iconHolders()) {
        EXPECT_FALSE(holder.lock()->children().empty()) << "the icon's picture arrived";
    }
    EXPECT_FALSE(l.main->background().lock()->children().empty());
    l.driver.clickOn(l.main->iconHolders()[0]);
    // The package is loaded in the background, so the game can be asked for only once that work is
    // done.
    l.settle();
    engine::ClipRef game = l.main->game1().game();
    ASSERT_TRUE(game) << "the hotel package loaded";
    EXPECT_EQ(game.currentFrame(), 1);
    // Being shown puts the game on frame 1, but the label is reached only with the next tick;
    // hence the two checks on either side of it.
    l.stage.advanceTicks(1);
    EXPECT_EQ(game.currentLabel(), "Preloader") << "at the first frame tick after it was shown";
    // This button closes the game, after which the reference to it is empty.
    l.driver.clickOn(l.main->s2());
    EXPECT_FALSE(l.main->game1().game());
}

TEST(RealMenu, EveryIconOpensItsPackage) {
    RealLauncher l;
    for (size_t i = 0; i < 4; ++i) {
        l.driver.clickOn(l.main->iconHolders()[i]);
        l.settle();
        EXPECT_TRUE(l.main->game1().game()) << l.main->icons_m[i];
        // Each game is closed before the next icon is clicked, so that a game left from the last
        // round cannot pass for the new one.
        l.driver.clickOn(l.main->s2());
    }
}

// Closing a game frees it whole: no clip, behaviour or timer of the shell holds on to any of its
// clips or its context, so the heap does not grow with each game played. (What the launcher's
// rules keep per opening, an empty container and a pair of strips, is the shell's own.)
TEST(RealMenu, ClosingAGameFreesEveryClipOfIt) {
    // One launcher serves all four rounds, so each game is closed in a shell that has already had
    // others.
    RealLauncher l;
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(l.main->icons_m[i]);
        l.open(i, 6000);
        engine::ClipPtr root = l.main->game1().game().lock();
        ASSERT_TRUE(root);
        // Weak pointers watch the clips without keeping them alive.
        std::vector<std::weak_ptr<engine::Clip>> clips;
        // A lambda cannot name itself, so it is handed itself as `self`; the recursive call also
        // needs the return type written out.
        const auto collect = [&](const auto& self, const engine::ClipPtr& c) -> void {
            clips.push_back(c);
            for (const auto& child : c->children()) self(self, child);
        };
        collect(collect, root);
        const std::weak_ptr<engine::GameContext> context = root->context();
        // The test's own strong pointer has to go before the game is closed, or it would keep the
        // whole tree alive. The context is noted first, while the root can still be asked for it.
        root.reset();
        l.driver.clickOn(l.main->s2());
        // Lets time pass on the stage, so that what closing leaves to later ticks is done before
        // counting.
        l.stage.advanceMs(500);
        EXPECT_TRUE(context.expired()) << "the game's context outlived its closing";
        const auto alive =
            std::count_if(clips.begin(), clips.end(), [](const auto& w) { return !w.expired(); });
        EXPECT_EQ(alive, 0) << "of " << clips.size() << " clips";
    }
}

TEST(RealPackages, APackageNamingAnotherGamesModuleIsRefusedInOneLine) {
    RealLauncher l;
    const auto package = engine::loadPackageFile(tt::test::kRealAppDir / kGameFolder / "111.pack");
    ASSERT_TRUE(package.value) << package.error.message;
    // The package holds the hotel, so each of these names is a module that belongs to some other
    // game.
    for (const char* other : {"park", "chores", "activities"}) {
        SCOPED_TRACE(other);
        auto context = engine::makeGameContext(*package.value);
        std::string error;
        EXPECT_FALSE(engine::makeGameRoot(context, other, package.value->info.root, l.modules,
                                          l.env, error));
        // The message must give the reason, name the module asked for and stay on one line.
        EXPECT_NE(error.find("another game's module"), std::string::npos) << error;
        EXPECT_NE(error.find(other), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
    // The same package with its own module is accepted, which shows that the name alone caused the
    // refusals.
    auto context = engine::makeGameContext(*package.value);
    std::string error;
    EXPECT_TRUE(
        engine::makeGameRoot(context, "hotel", package.value->info.root, l.modules, l.env, error))
        << error;
}

TEST(AppData, FoundBesideTheProgramOrInTheInstalledDataFolder) {
    const auto root =
        std::filesystem::temp_directory_path() / ("tt_app_data_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    // One file at shell/shell.pack marks a data folder; its content here is no real package, so
    // only its presence can count.
    const auto put = [](const std::filesystem::path& folder) {
        std::filesystem::create_directories(folder / "shell");
        std::ofstream(folder / "shell" / "shell.pack") << "x";
    };
    const auto bin = root / "bin";
    // Relative to the program's folder: from bin it leads up and into share. Paths compare by
    // their text, so the result must come back without the "..".
    const auto installed = std::filesystem::path("../share/tidytown");
    std::filesystem::create_directories(bin);
    EXPECT_EQ(findAppData(bin, installed), std::nullopt) << "neither holds the files";
    put(root / "share" / "tidytown");
    EXPECT_EQ(findAppData(bin, installed), root / "share" / "tidytown") << "installed";
    // Now both places hold the files, and the one beside the program must win.
    put(bin);
    EXPECT_EQ(findAppData(bin, installed), bin) << "the build tree's: beside the program";
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace shell
