#pragma once
// The game modules compiled into the app, each under the name its package gives.
#include "engine/host/game_env.h"

namespace games {

void registerGames(engine::GameModules& modules);

}  // namespace games
