#pragma once
// The activities game's more-games link and its two self-wiring button classes.
#include <memory>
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

// The more-games link clip (class MoClip49copy_141): on its frame 1 it shows the hand pointer
// and opens the more-games address on a click, without a click sound.
class MoreGamesLinkClip : public engine::Behaviour {
public:
    MoreGamesLinkClip(const engine::GameEnv& env, engine::Clip& clip);
    void arrived(engine::Clip& clip, int frame) override;
    void open() const;

private:
    engine::GameEnv env_;
    std::weak_ptr<engine::Clip> self_;
};

}  // namespace activities
