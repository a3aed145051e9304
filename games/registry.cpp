/*
 * Pairs each module name with its game's binding function; main fills the registry here before
 * DesktopAssets resolves any game package against it.
 */
#include "games/registry.h"

#include "games/activities/activities_game.h"
#include "games/chores/chores_game.h"
#include "games/hotel/hotel_game.h"
#include "games/park/park_game.h"

namespace games {

void registerGames(engine::GameModules& modules) {
    modules.add("activities", activities::bindActivities);
    modules.add("chores", chores::bindChores);
    modules.add("hotel", hotel::bindHotel);
    modules.add("park", park::bindPark);
}

}  // namespace games
