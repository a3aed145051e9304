#include "games/registry.h"

#include "games/hotel/hotel_game.h"

namespace games {

void registerGames(engine::GameModules& modules) { modules.add("hotel", hotel::bindHotel); }

}  // namespace games
