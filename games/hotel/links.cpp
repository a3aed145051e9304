/*
 * Builds the web addresses behind the hotel's link buttons and hands them to the platform's
 * opener. A click starts from a clip: its context leads to the game root, which holds the settings
 * and the game's name, and to the package address, which supplies the host. The functions that
 * compose an address work on plain values, and the clip-based ones feed them. A missing game or
 * host ends the path without an address, and then nothing is opened.
 */
#include "games/hotel/links.h"

#include <charconv>

#include "games/build_settings.h"
#include "games/hotel/hotel_game.h"

namespace hotel {
namespace {

// The hotel game that holds the clip, while its root is alive.
const HotelGame* gameOf(const engine::Clip& clip) {
    const auto& ctx = clip.context();
    if (!ctx) return nullptr;
    auto root = ctx->root.lock();
    return root ? root->behaviourAs<HotelGame>() : nullptr;
}

std::string packageAddress(const engine::Clip& clip) {
    return clip.context() ? clip.context()->address : std::string();
}

}  // namespace

LinkSettings LinkSettings::fromBuild() {
    LinkSettings s;
    s.prefix = games::build::kMoreGamesPrefix;
    s.middle = games::build::kMoreGamesMiddle;
    // Shifts the build's zero-based list by one, so that the index is the button's number:
    // strip[1] takes kHotelLinks[0], and strip[0] stays empty.
    for (size_t n = 1; n < s.strip.size(); ++n) s.strip[n] = games::build::kHotelLinks[n - 1];
    return s;
}

std::optional<std::string> singleLinkAddress(const LinkSettings& settings,
                                             std::string_view gameName,
                                             std::string_view packageAddress) {
    return games::moreGamesAddress(settings.prefix, gameName, settings.middle, packageAddress);
}

// The first six characters are skipped without being compared. "button12" reads as 12, which is
// out of range, and "button4a" is not read to its end, so both give 0.
int stripButtonNumber(std::string_view instanceName) {
    if (instanceName.size() <= 6) return 0;
    const std::string_view digits = instanceName.substr(6);
    int n = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (error != std::errc() || end != digits.data() + digits.size()) return 0;
    return n >= 1 && n <= 6 ? n : 0;
}

std::optional<std::string> stripLinkAddress(const LinkTable& links, int n,
                                            std::string_view gameName,
                                            std::string_view packageAddress) {
    const auto host = getHost1(packageAddress);
    // Checked before the table is indexed, so the 0 that stripButtonNumber() gives for an unusable
    // name ends here. Buttons 2 to 6 need the host too, although their addresses do not contain
    // it.
    if (!host || n < 1 || n > 6) return std::nullopt;
    std::string address = links[static_cast<size_t>(n)];
    if (n == 1) {
        address += "?type=game&campaign=";
        address += gameName;
        address += "&source=";
        address += *host;
    }
    return address;
}

std::optional<std::string> singleLinkAddressOf(const engine::Clip& clip) {
    const HotelGame* game = gameOf(clip);
    if (!game) return std::nullopt;
    return singleLinkAddress(game->linkSettings, game->gameName, packageAddress(clip));
}

void openSingleLink(const engine::Clip& clip, const engine::GameEnv& env) {
    if (const auto address = singleLinkAddressOf(clip)) env.services.urlOpener.open(*address, "");
}

// ---- the strip -----------------------------------------------------------------------------

LinkStrip::LinkStrip(const engine::GameEnv& env, engine::Clip& clip)
    : env_(env), self_(clip.weak_from_this()) {}

void LinkStrip::arrived(engine::Clip& clip, int frame) {
    if (frame != kLastFrame) return;
    clip.stop();
    const HotelGame* game = gameOf(clip);
    links = game ? game->linkSettings.strip : LinkTable{};
    auto owner = clip.shared_from_this();
    for (int n = 1; n <= 6; ++n) {
        engine::ClipPtr button = clip.child("button" + std::to_string(n));
        if (!button) continue;
        button->setButtonMode(true);
        button->setChildrenPressable(false);
        // Held weakly, so that the handler does not keep alive the clip it is registered on.
        std::weak_ptr<engine::Clip> weak = button;
        button->on(
            engine::PointerEvent::Click, "buttonClick",
            [this, weak](const engine::PointerInfo&) {
                if (auto b = weak.lock()) buttonClick(b->name());
            },
            owner);
    }
    wired = true;
}

void LinkStrip::buttonClick(const std::string& buttonName) const {
    const int n = stripButtonNumber(buttonName);
    auto self = self_.lock();
    if (!self) return;
    const HotelGame* game = gameOf(*self);
    if (!game) return;
    // The table is the copy taken on frame 107, while the game's name is read at the click.
    const auto address = stripLinkAddress(links, n, game->gameName, packageAddress(*self));
    if (address) env_.services.urlOpener.open(*address, kWindow);
}

}  // namespace hotel
