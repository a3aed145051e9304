#pragma once
// The launcher's pictures and game packages, read from the app's folders in the background.
// Each game package names its game module; the module is looked up among those compiled in.
#include <filesystem>
#include <list>
#include <memory>
#include <optional>

#include "engine/host/game_env.h"
#include "engine/package/package_loader.h"
#include "engine/package/picture_loader.h"
#include "shell/shell_assets.h"

namespace shell {

// The game folder, under the app's folder, and the package extension.
inline constexpr const char* kGameFolder = "games";

class DesktopAssets : public ShellAssets {
  public:
    DesktopAssets(std::filesystem::path appDir, engine::GameEnv env,
                  const engine::GameModules& modules);

    void loadPicture(const std::string& address, PictureDone done, Failed failed) override;
    void loadGame(const std::string& packageName, GameDone done, Failed failed) override;
    // Delivers what the background loads have finished; called once per frame.
    void poll();
    bool busy() const { return !pictures_.empty() || !packages_.empty(); }

  private:
    std::filesystem::path appDir_;
    engine::GameEnv env_;
    const engine::GameModules& modules_;
    std::list<std::unique_ptr<engine::PictureLoader>> pictures_;
    std::list<std::unique_ptr<engine::PackageLoader>> packages_;
};

// Where the app's files are: beside the program (the build tree's app folder) or, installed,
// at `installed` relative to the program's folder ("../share/tidytown"). The first that holds
// the launcher's package; nothing when neither does.
std::optional<std::filesystem::path> findAppData(const std::filesystem::path& programDir,
                                                 const std::filesystem::path& installed);

// The launcher's own library clips, from the shell package in the app's folder; nothing when it
// does not load, and a line saying why on stderr, or in *error when that is given.
std::shared_ptr<engine::GameContext> loadShellLibrary(const std::filesystem::path& appDir,
                                                      std::string* error = nullptr);

}  // namespace shell
