#pragma once
// What a game module gets from whoever hosts it: the stage, the platform services, and the
// motion systems. The host passes nothing else; no game knows who hosts it.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/clip/clip.h"
#include "engine/motion/transitions.h"
#include "engine/motion/tweener.h"
#include "engine/platform/services.h"
#include "engine/stage/stage.h"

namespace engine {

struct GameEnv {
    Stage& stage;
    Services services;
    Tweener& tweens;
    TransitionManager& transitions;
};

// A host without a window or devices, for tools and checks: the motion systems and the headless
// fakes of the services, on the stage's own clock.
struct HeadlessHost {
    explicit HeadlessHost(Stage& stage)
        : tweens(stage),
          transitions(stage),
          fakes([&stage] { return static_cast<int64_t>(stage.nowMs()); }),
          env{stage, fakes.services(), tweens, transitions} {}
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    Tweener tweens;
    TransitionManager transitions;
    FakeServices fakes;
    GameEnv env;
};

// A game module binds its behaviour classes (its game root's among them) to the class names of
// its package, before the game root is made.
using GameModule = std::function<void(GameContext& context, const GameEnv& env)>;

class GameModules {
  public:
    void add(std::string name, GameModule module) { modules_[std::move(name)] = std::move(module); }
    const GameModule* find(std::string_view name) const {
        auto it = modules_.find(name);
        return it == modules_.end() ? nullptr : &it->second;
    }

  private:
    std::map<std::string, GameModule, std::less<>> modules_;
};

// Makes the game root of a package's root symbol, with the module bound first. Nothing (and a
// message in `error`) when the module is unknown, binds no class for the root symbol, or the
// symbol is missing.
inline ClipPtr makeGameRoot(const std::shared_ptr<GameContext>& context,
                            const std::string& moduleName, const std::string& rootSymbol,
                            const GameModules& modules, const GameEnv& env, std::string& error) {
    const GameModule* module = modules.find(moduleName);
    if (!module) {
        error = "no game module named \"" + moduleName + "\"";
        return nullptr;
    }
    (*module)(*context, env);
    // Another game's module binds none of this package's classes: refused here, where the
    // root would otherwise stay a plain clip on its loading screen for ever.
    if (const auto symbol = context->library ? context->library->find(rootSymbol) : nullptr;
        symbol && !symbol->className.empty() && !context->classes.contains(symbol->className)) {
        error = "the game module \"" + moduleName + "\" has no class \"" + symbol->className +
                "\" for the root symbol \"" + rootSymbol +
                "\" (the package names another game's module)";
        return nullptr;
    }
    ClipPtr root = env.stage.instantiate(context, rootSymbol, "game");
    if (!root) {
        error = "no root symbol \"" + rootSymbol + "\"";
        return nullptr;
    }
    context->root = root;
    return root;
}

}  // namespace engine
