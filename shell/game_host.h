#pragma once
// The play area in which every game runs: 800 x 480 units, stretched over the screen below the
// banner band, holding one container per opening.
#include <cstdint>
#include <string>

#include "engine/stage/stage.h"
#include "shell/shell_assets.h"

namespace shell {

class Game1 {
  public:
    static constexpr double GAME_WIDTH = 800;
    static constexpr double GAME_HEIGHT = 480;

    Game1(engine::Stage& stage, ShellAssets& assets);

    // Loads the game package named `path1` into a new container of the play area.
    void dd();
    // The package has arrived: it goes into the latest container, which joins the play area.
    void completeHandler(const engine::ClipPtr& gameRoot, uint64_t opening);
    // The package failed to load: nothing happens.
    void IOErrorHandler(const std::string& error);
    // Unloads and stops the current game; a package still on its way is dropped on arrival.
    void unloadAndStop();

    const engine::ClipPtr& clip() const { return area_; }
    engine::ClipRef game() const { return game_; }
    bool loading() const { return loading_; }

    std::string path1;
    engine::ClipRef sp;              // the latest opening's container
    engine::ClipRef externalLoader;  // what holds the loaded package inside it

  private:
    engine::Stage& stage_;
    ShellAssets& assets_;
    engine::ClipPtr area_;
    engine::ClipRef game_;
    uint64_t opening_ = 0;
    bool loading_ = false;
};

}  // namespace shell
