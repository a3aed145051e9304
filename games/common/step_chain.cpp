/*
 * Steps are kept in a map by name; run looks one up, tests its condition, acts, then hands the
 * next name to the scheduler, while callableFrom exposes chosen names on the game root.
 */
#include "games/common/step_chain.h"

#include <iostream>

#include "games/common/game_root.h"

namespace games {

void StepChain::add(StepDef def) {
    // The key is copied out first, because def is moved from in the same statement.
    std::string name = def.name;
    steps_[std::move(name)] = std::move(def);
}

bool StepChain::has(std::string_view name) const {
    return steps_.find(name) != steps_.end();
}

bool StepChain::run(std::string_view name) {
    auto it = steps_.find(name);
    if (it == steps_.end()) {
        std::cerr << "step chain: no step \"" << name << "\"\n";
        return false;
    }
    // Copied: the action may replace the entry it runs from.
    const StepDef def = it->second;
    if (def.when && !def.when()) return true;
    if (def.action) def.action();
    if (!def.next.empty() && schedule_) schedule_(def.afterMs, def.next);
    return true;
}

std::string StepChain::next(std::string_view name) const {
    auto it = steps_.find(name);
    return it == steps_.end() ? std::string() : it->second.next;
}

void StepChain::callableFrom(GameRoot& root, std::initializer_list<const char*> names,
                             std::function<bool()> live) {
    for (const char* name : names) {
        // The name is looked up at call time, so registering may come before add.
        root.method(name, [this, live, n = std::string(name)] {
            if (!live || live()) run(n);
        });
    }
}

}  // namespace games
