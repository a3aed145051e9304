/*
 * Builds the address that both link clips open, from the build's settings, the running game's name
 * and the package's own address.
 */
#include "games/park/links.h"

#include "games/build_settings.h"
#include "games/common/more_games.h"
#include "games/park/park_game.h"

namespace park {

LinkSettings LinkSettings::fromBuild() {
    return {games::build::kMoreGamesPrefix, games::build::kMoreGamesMiddle};
}

std::optional<std::string> moreGamesAddressOf(const engine::Clip& clip) {
    const auto& ctx = clip.context();
    if (!ctx) return std::nullopt;
    // The lock keeps the root alive while its game is read; an expired root yields no address.
    auto root = ctx->root.lock();
    const ParkGame* game = root ? root->behaviourAs<ParkGame>() : nullptr;
    if (!game) return std::nullopt;
    return games::moreGamesAddress(game->linkSettings.prefix, game->gameName,
                                   game->linkSettings.middle, ctx->address);
}

}  // namespace park
