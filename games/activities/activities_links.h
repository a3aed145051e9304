#pragma once
// The activities game's more-games link, its self-wiring button class and its link clip's
// address.
#include <optional>
#include <string>

#include "engine/clip/clip.h"
#include "engine/host/game_env.h"

namespace activities {

// Opens the more-games address in the system browser with an empty window name. An empty
// address (the default setting) opens nothing; any other goes to the opener, which opens only
// absolute http/https addresses. True when the opener took it.
bool openMoreGames(const std::string& address, engine::UrlOpener& opener);

// A button that takes presses as a whole (class ana_2_401): on its frame 1 it shows the hand
// pointer and makes its children not pressable.
class SelfButton : public engine::Behaviour {
  public:
    void arrived(engine::Clip& clip, int frame) override;
};

// The address that the more-games link clip (class MoClip49copy_141, a games::LinkClip) opens
// on a click, without a click sound: the game root's more-games address; nothing when it is
// empty or the clip's game root is gone.
std::optional<std::string> linkAddressOf(const engine::Clip& clip);

}  // namespace activities
