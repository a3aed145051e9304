#pragma once
// The hotel's web links: the more-games buttons, the portal's logo button and the strip of six
// link buttons. Every address is made from build settings (empty by default), the game's name
// and the host part of the package's own address, and goes to the platform's web opener, which
// opens only absolute http/https addresses.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/clip/clip.h"
#include "engine/host/game_env.h"
#include "games/common/link_clip.h"
#include "games/common/more_games.h"

namespace hotel {

// The strip's address table: entry n is the address of button n; entry 0 is never used.
using LinkTable = std::array<std::string, 7>;

// The configured parts of the addresses. fromBuild() gives the build's settings
// (TT_MORE_GAMES_PREFIX, TT_MORE_GAMES_SUFFIX, TT_HOTEL_LINK_1 to TT_HOTEL_LINK_6).
struct LinkSettings {
    std::string prefix;  // before the game's name
    std::string middle;  // between the game's name and the host
    LinkTable strip;     // the strip's buttons

    static LinkSettings fromBuild();
};

// The host part of the package's address (shared with the other games).
using games::getHost1;

// The single links' address: prefix + game name + middle + host. Nothing without a host part.
std::optional<std::string> singleLinkAddress(const LinkSettings& settings,
                                             std::string_view gameName,
                                             std::string_view packageAddress);

// The number of a strip button from its instance name, from the seventh character on
// ("button4" gives 4); 0 when that is not a number from 1 to 6.
int stripButtonNumber(std::string_view instanceName);

// Strip button n's address: entry n of the table, and for button 1 the query
// "?type=game&campaign=" + game name + "&source=" + host appended. Nothing without a host part
// or for a number outside 1 to 6.
std::optional<std::string> stripLinkAddress(const LinkTable& links, int n,
                                            std::string_view gameName,
                                            std::string_view packageAddress);

// Opens the single link for a clip of the hotel's package, with an empty window name. Nothing
// happens when the package's address has no host part or the game root is not the hotel's.
void openSingleLink(const engine::Clip& clip, const engine::GameEnv& env);

// The single link's address for a clip of the hotel's package; nothing without a host part or
// when the game root is not the hotel's.
std::optional<std::string> singleLinkAddressOf(const engine::Clip& clip);

// A clip that opens the single link: on its frame 1 it shows a hand pointer and sends its
// clicks, under the handler name it is given, to open().
class SingleLink : public games::LinkClip {
  public:
    SingleLink(const engine::GameEnv& env, engine::Clip& clip, std::string handlerName)
        : LinkClip(env, clip, std::move(handlerName), singleLinkAddressOf) {}
};

// The end page's logo link (class LOGOEND_186).
class EndLogoLink : public SingleLink {
  public:
    EndLogoLink(const engine::GameEnv& env, engine::Clip& clip)
        : SingleLink(env, clip, "mgameClick") {}
    void mgameClick() const { open(); }
};

// The more-games button (class Symbol64_77).
class MoreGamesLink : public SingleLink {
  public:
    MoreGamesLink(const engine::GameEnv& env, engine::Clip& clip)
        : SingleLink(env, clip, "mgameClick1") {}
    void mgameClick1() const { open(); }
};

// The portal's logo button (class PortalLogoButton).
class PortalLogoLink : public SingleLink {
  public:
    PortalLogoLink(const engine::GameEnv& env, engine::Clip& clip)
        : SingleLink(env, clip, "functionLogo") {}
    void functionLogo() const { open(); }
};

// The strip of six link buttons (class animatiebutoane_17). Each time it is shown it plays its
// entrance, frames 1 to 107, by itself; on frame 107 it stops, takes the configured table into
// `links` and wires button1 to button6 to buttonClick.
class LinkStrip : public engine::Behaviour {
  public:
    static constexpr int kLastFrame = 107;
    static constexpr const char* kWindow = "_blank";

    LinkStrip(const engine::GameEnv& env, engine::Clip& clip);
    void arrived(engine::Clip& clip, int frame) override;

    // Opens the address of the strip button of that instance name in a new window.
    void buttonClick(const std::string& buttonName) const;

    LinkTable links;  // empty until frame 107
    bool wired = false;

  private:
    engine::GameEnv env_;
    std::weak_ptr<engine::Clip> self_;
};

}  // namespace hotel
