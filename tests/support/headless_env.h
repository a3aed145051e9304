#pragma once
// What a game or the launcher runs on, headless: a stage on a virtual clock, its tweens and
// transitions, fake services on that clock, and the games' modules, all in one game environment.
#include <cstdint>

#include "engine/host/game_env.h"
#include "engine/motion/transitions.h"
#include "engine/motion/tweener.h"
#include "engine/platform/services.h"
#include "engine/testing/driver.h"

namespace tt::test {

struct HeadlessEnv {
    engine::Stage stage;
    engine::Tweener tweens{stage};
    engine::TransitionManager transitions{stage};
    engine::FakeServices fakes{[this] { return static_cast<int64_t>(stage.nowMs()); }};
    engine::GameModules modules;
    engine::GameEnv env{stage, fakes.services(), tweens, transitions};
    engine::Driver driver{stage};
};

}  // namespace tt::test
