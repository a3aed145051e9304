#pragma once
// The chores game's play kit: the praise and text panel's praise (the carrier, its pointer
// guard and its rub steps are games::HandCarrier's).
#include <functional>

#include "engine/clip/clip.h"
#include "engine/host/game_env.h"

namespace chores {

// The panel (class Symbol28_394): arriving at a praise frame (1 or 4) it stops, zooms its word
// clip in, flashes itself in (0.4 s, elastic ease-out), draws a word 1 to 4 (all equally
// likely), keeps it where `store` says, shows it and plays the star sound. Arriving at a text
// or idle frame does nothing of that.
class PraisePanel : public engine::Behaviour {
  public:
    static constexpr int kWords = 4;
    static constexpr double kSeconds = 0.4;

    PraisePanel(const engine::GameEnv& env, std::function<void(engine::Clip&, int)> store)
        : env_(env), store_(std::move(store)) {}
    void arrived(engine::Clip& clip, int frame) override;
    static bool isPraiseFrame(int frame) { return frame == 1 || frame == 4; }
    // The word for a uniform value in [0, 1): its whole part times four, plus 1.
    static int wordFor(double uniform);

  private:
    engine::GameEnv env_;
    std::function<void(engine::Clip&, int)> store_;
};

}  // namespace chores
