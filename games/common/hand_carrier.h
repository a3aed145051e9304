#pragma once
// The carrier of a level: one clip that follows the pointer with what is in hand (one frame per
// thing, frame 1 empty) and whose tip child is the only hit test of drops, rubs and the pointer
// guard. Shared by the levels that carry tools and things.
#include <initializer_list>
#include <string>

#include "engine/clip/clip.h"
#include "engine/stage/stage.h"

namespace games {

class HandCarrier {
  public:
    HandCarrier() = default;
    HandCarrier(engine::Stage& stage, engine::ClipRef clip, std::string tipName = "hit");

    const engine::ClipRef& clip() const { return clip_; }
    engine::ClipRef tip() const { return clip_.child(tipName_); }
    int frame() const { return clip_.currentFrame(); }
    bool empty() const { return frame() <= 1; }

    // The carrier takes no presses, so what lies under the pointer stays live.
    void makeInert() const;
    // pickUp: the carrier follows the pointer with its origin on it; the system pointer hides.
    // The caller sets the carrier's frame first.
    void pickUp() const;
    // putDown: frame 1, the carrier stops following and stays where it is; the pointer shows.
    void putDown() const;
    // The tip's box meets the target's box.
    bool tipOverlaps(const engine::ClipRef& target) const;
    // pointerGuard: over one of `controls` the carrier hides and the system pointer shows;
    // elsewhere, while something is in hand, the carrier shows and the pointer hides.
    void guard(std::initializer_list<engine::ClipRef> controls) const;

  private:
    engine::Stage* stage_ = nullptr;
    engine::ClipRef clip_;
    std::string tipName_ = "hit";
};

// rubStep: advances `target` one frame when it stands below `stopFrame` and the carrier's tip
// overlaps it; true when it advanced. Time and distance do not count, only the step.
bool rubStep(const HandCarrier& carrier, const engine::ClipRef& target, int stopFrame);

}  // namespace games
