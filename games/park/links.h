#pragma once
// The park's two link clips, the more-games button and the portal's logo button. Both open the
// more-games address: configured parts (build settings, empty by default), the game's name and
// the host part of the package's own address, handed to the platform's web opener, which opens
// only absolute http/https addresses.
#include <optional>
#include <string>
#include <string_view>

#include "engine/clip/clip.h"
#include "engine/host/game_env.h"
#include "games/common/link_clip.h"

namespace park {

// The configured parts of the address; fromBuild() gives the build's settings
// (TT_MORE_GAMES_PREFIX, TT_MORE_GAMES_SUFFIX).
struct LinkSettings {
    std::string prefix;  // before the game's name
    std::string middle;  // between the game's name and the host

    static LinkSettings fromBuild();
};

// The more-games address for a clip of the park's package: prefix + game name + middle + host.
// Nothing when the package's address has no host part or the game root is not the park's.
std::optional<std::string> moreGamesAddressOf(const engine::Clip& clip);

// The more-games button (class MoreGamesButton): opens the address with an empty window name.
class MoreGamesLink : public games::LinkClip {
  public:
    MoreGamesLink(const engine::GameEnv& env, engine::Clip& clip)
        : LinkClip(env, clip, "mgameClick", moreGamesAddressOf) {}
    void mgameClick() const { open(); }
};

// The portal's logo button (class PortalLogoButton): the same address.
class PortalLogoLink : public games::LinkClip {
  public:
    PortalLogoLink(const engine::GameEnv& env, engine::Clip& clip)
        : LinkClip(env, clip, "functionLogo", moreGamesAddressOf) {}
    void functionLogo() const { open(); }
};

}  // namespace park
