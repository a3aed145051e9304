#pragma once
// The carrier of a level: one clip that follows the pointer with what is in hand (one frame per
// thing, frame 1 empty) and whose tip child is the only hit test of drops, rubs and the pointer
// guard. The carrier never takes a press: what lies under the pointer stays live. The hand
// holds one thing: a pick-up with something in hand is refused.
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "engine/clip/clip.h"
#include "engine/stage/stage.h"

namespace games {

class HandCarrier;

// One rub step: while the carrier shows `toolFrame`, the tip is over `zone` and `bound` stands
// below `boundFrame`, the fill (if any) and every target advance one frame.
struct RubStep {
    int toolFrame = 0;
    engine::ClipRef zone;
    engine::ClipRef fill;
    std::vector<engine::ClipRef> targets;
    engine::ClipRef bound;  // a rubbed target, or the fill
    int boundFrame = 0;
};

class HandCarrier {
  public:
    HandCarrier() = default;
    // The carrier is made inert here: its tip box must never catch a press.
    HandCarrier(engine::Stage& stage, engine::ClipRef clip, std::string tipName = "hit");

    const engine::ClipRef& clip() const { return clip_; }
    engine::ClipRef tip() const { return clip_.child(tipName_); }
    int frame() const { return clip_.currentFrame(); }
    // Nothing in hand: frame 1, or one of the frames the level counts as empty (a bare hand).
    bool empty() const;
    // Frames besides 1 that hold nothing (the ironing's bare hand).
    void setEmptyFrames(std::vector<int> frames) { emptyFrames_ = std::move(frames); }

    // The carrier takes no presses, so what lies under the pointer stays live.
    void makeInert() const;
    // pickUp: only with an empty hand. The carrier shows `frame`, follows the pointer with its
    // origin on it and shows; the system pointer hides. False (and nothing changes) when
    // something is already in hand.
    bool pickUp(int frame) const;
    // The older form: follows with the frame the caller has set.
    void pickUp() const;
    // Follows the pointer and shows, frame unchanged; the system pointer hides when asked.
    void follow(bool hidePointer) const;
    // putDown: frame 1, the carrier stops following and stays where it is; the pointer shows.
    void putDown() const;
    // Empties the hand but keeps following the pointer (frame 1, the pointer shows).
    void emptyHand() const;
    // The carrier stops following, shows nothing and is parked at x; the pointer shows.
    void park(double x) const;
    // The tip's box meets the target's box.
    bool tipOverlaps(const engine::ClipRef& target) const;
    // pointerGuard: over one of `controls` the carrier hides and the system pointer shows;
    // elsewhere, while something is in hand, the carrier shows and the pointer hides.
    void guard(std::span<const engine::ClipRef> controls) const;
    void guard(std::initializer_list<engine::ClipRef> controls) const {
        guard(std::span<const engine::ClipRef>(controls.begin(), controls.size()));
    }
    // One rub step; true when it stepped.
    bool rub(const RubStep& step) const;

  private:
    engine::Stage* stage_ = nullptr;
    engine::ClipRef clip_;
    std::string tipName_ = "hit";
    std::vector<int> emptyFrames_;
};

// rubStep: advances `target` one frame when it stands below `stopFrame` and the carrier's tip
// overlaps it; true when it advanced. Time and distance do not count, only the step.
bool rubStep(const HandCarrier& carrier, const engine::ClipRef& target, int stopFrame);

}  // namespace games
