#include "games/activities/activities_links.h"

#include "activities_more_games_setting.h"
#include "games/activities/activities_game.h"

namespace activities {

std::string moreGamesAddressFromBuild() { return build::kMoreGamesAddress; }

bool openMoreGames(const std::string& address, engine::UrlOpener& opener) {
    if (address.empty()) return false;
    return opener.open(address, "");
}

void SelfButton::arrived(engine::Clip& clip, int frame) {
    if (frame != 1) return;
    clip.setButtonMode(true);
    clip.setChildrenPressable(false);
}

MoreGamesLinkClip::MoreGamesLinkClip(const engine::GameEnv& env, engine::Clip& clip)
    : env_(env), self_(clip.weak_from_this()) {}

void MoreGamesLinkClip::arrived(engine::Clip& clip, int frame) {
    if (frame != 1) return;
    clip.setButtonMode(true);
    clip.setChildrenPressable(false);
    clip.on(engine::PointerEvent::Click, "moreGamesLink",
            [this](const engine::PointerInfo&) { open(); });
}

void MoreGamesLinkClip::open() const {
    auto self = self_.lock();
    if (!self || !self->context()) return;
    // The address the game root holds, so that a test or a host can set it.
    auto root = self->context()->root.lock();
    const ActivitiesGame* game = root ? root->behaviourAs<ActivitiesGame>() : nullptr;
    openMoreGames(game ? game->moreGamesAddress : moreGamesAddressFromBuild(),
                  env_.services.urlOpener);
}

}  // namespace activities
