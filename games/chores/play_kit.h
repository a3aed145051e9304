#pragma once
// The chores game's play kit, the pieces its four level pages share: the praise and text
// panel's praise, the pointer guard with the pages' quiet frames, and one rub step.
#include <functional>
#include <initializer_list>
#include <span>
#include <vector>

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

// The carrier's tip, the only hit test of drops, rubs and the guard: its child hitMc, read
// afresh on every frame.
engine::ClipRef tipOf(const engine::ClipRef& carrier);
bool tipOverlaps(const engine::ClipRef& carrier, const engine::ClipRef& target);

// The pointer guard: while the tip is over one of `controls` the carrier hides and the system
// pointer shows; elsewhere, while the carrier shows a frame not among `quietFrames`, the
// carrier shows and the pointer hides.
void pointerGuard(engine::Stage& stage, const engine::ClipRef& carrier,
                  std::span<const engine::ClipRef> controls,
                  std::initializer_list<int> quietFrames);

// One rub step: while the carrier shows `toolFrame`, the tip is over `zone` and `bound` stands
// below `boundFrame`, the fill and every target advance one frame. True when it stepped.
struct RubStep {
    int toolFrame = 0;
    engine::ClipRef zone;
    engine::ClipRef fill;
    std::vector<engine::ClipRef> targets;
    engine::ClipRef bound;  // a rubbed target (bedroom) or the fill (kitchen, ironing)
    int boundFrame = 0;
};
bool rubStep(const engine::ClipRef& carrier, const RubStep& step);

}  // namespace chores
