#include "games/park/links.h"

#include "games/common/more_games.h"
#include "games/park/park_game.h"
#include "park_link_settings.h"

namespace park {

LinkSettings LinkSettings::fromBuild() {
    return {build::kMoreGamesPrefix, build::kMoreGamesMiddle};
}

std::optional<std::string> moreGamesAddressOf(const engine::Clip& clip) {
    const auto& ctx = clip.context();
    if (!ctx) return std::nullopt;
    auto root = ctx->root.lock();
    const ParkGame* game = root ? root->behaviourAs<ParkGame>() : nullptr;
    if (!game) return std::nullopt;
    return games::moreGamesAddress(game->linkSettings.prefix, game->gameName,
                                   game->linkSettings.middle, ctx->address);
}

LinkClip::LinkClip(const engine::GameEnv& env, engine::Clip& clip, std::string handlerName)
    : env_(env), self_(clip.weak_from_this()), handlerName_(std::move(handlerName)) {}

void LinkClip::arrived(engine::Clip& clip, int frame) {
    if (frame != 1) return;
    clip.setButtonMode(true);
    clip.setChildrenPressable(false);
    clip.on(engine::PointerEvent::Click, handlerName_,
            [this](const engine::PointerInfo&) { open(); });
}

void LinkClip::open() const {
    auto self = self_.lock();
    if (!self) return;
    if (const auto address = moreGamesAddressOf(*self)) env_.services.urlOpener.open(*address, "");
}

}  // namespace park
