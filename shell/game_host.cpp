#include "shell/game_host.h"

#include <iostream>

namespace shell {

Game1::Game1(engine::Stage& stage, ShellAssets& assets)
    : stage_(stage), assets_(assets), area_(stage.createContainer("Game1")) {}

void Game1::dd() {
    const uint64_t opening = ++opening_;
    engine::ClipPtr container = stage_.createContainer("sp");
    engine::ClipPtr loader = stage_.createContainer("externalLoader");
    sp = container;
    externalLoader = loader;
    loading_ = true;
    // The container stays alive with the request until it joins the play area.
    assets_.loadGame(
        path1,
        [this, opening, container, loader](engine::ClipPtr root) {
            if (opening != opening_ || !loading_) return;  // closed meanwhile: dropped
            container->addChild(loader);
            completeHandler(root, opening);
        },
        [this, opening](const std::string& error) {
            if (opening != opening_) return;
            loading_ = false;
            IOErrorHandler(error);
        });
}

void Game1::completeHandler(const engine::ClipPtr& gameRoot, uint64_t opening) {
    if (opening != opening_) return;
    loading_ = false;
    auto container = sp.lock();
    auto loader = externalLoader.lock();
    if (!container || !loader || !gameRoot) return;
    area_->addChild(container);
    game_ = gameRoot;
    // The game runs from here: its first frame's actions run as it joins the play area.
    loader->addChild(gameRoot);
}

void Game1::IOErrorHandler(const std::string& error) {
    std::cerr << "game package \"" << path1 << "\" did not load: " << error << "\n";
}

void Game1::unloadAndStop() {
    loading_ = false;
    ++opening_;  // a package still on its way is dropped when it arrives
    if (auto root = game_.lock()) stage_.unload(root);
    game_ = {};
    // The system pointer is shown again even if the game hid it while it was loading.
    stage_.setSystemPointerVisible(true);
}

}  // namespace shell
