/*
 * Supplies the more-games address from the build settings, opens it on request, and lets link
 * clips read it from the running game.
 */
#include "games/activities/activities_links.h"

#include "games/activities/activities_game.h"
#include "games/build_settings.h"

namespace activities {

std::string moreGamesAddressFromBuild() {
    return games::build::kActivitiesMoreGames;
}

bool openMoreGames(const std::string& address, engine::UrlOpener& opener) {
    // An empty address means no link is set, so the opener is not called.
    if (address.empty()) return false;
    return opener.open(address, "");
}

void SelfButton::arrived(engine::Clip& clip, int frame) {
    if (frame != 1) return;
    clip.setButtonMode(true);
    clip.setChildrenPressable(false);
}

std::optional<std::string> linkAddressOf(const engine::Clip& clip) {
    if (!clip.context()) return std::nullopt;
    auto root = clip.context()->root.lock();
    const ActivitiesGame* game = root ? root->behaviourAs<ActivitiesGame>() : nullptr;
    // Without a game at the root, or with no address, the clip gets no link.
    if (!game || game->moreGamesAddress.empty()) return std::nullopt;
    return game->moreGamesAddress;
}

}  // namespace activities
