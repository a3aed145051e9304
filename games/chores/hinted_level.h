#pragma once
// What the chores game's laundry and ironing pages share: their step chain's screen guard, the
// hint arrow whose frames each hold one hotspot or drop zone, picks used up on a press, drops
// over the arrow's zone, and the slides of their things into and out of view.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/host/game_env.h"
#include "games/common/level_base.h"
#include "games/common/level_motion.h"

namespace chores {

class ChoresGame;

class HintedLevel : public games::LevelBase {
  public:
    HintedLevel(ChoresGame& game, const char* screen, const char* arrow);

  protected:
    // The hint arrow to frame n; with a hotspot, that hotspot is made live.
    void arrow(int frame, const char* hotspot = nullptr);
    int arrowFrame() const;
    // A press on the live hotspot of that name: the click sound, and the hotspot is used up.
    bool usesHotspot(const std::string& pressed, const char* name);
    bool hotspotLive(const char* name) const;
    // The carrier's tip over the arrow's zone.
    bool overZone() const;
    // The carried thing put down: the carrier shows nothing, the hint goes, the drop sound.
    void drop();

    ChoresGame& game_;

  private:
    const char* arrow_;
};

}  // namespace chores
