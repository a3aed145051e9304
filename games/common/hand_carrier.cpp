/*
 * Keeps what is in hand in the clip's current frame rather than in a member, so the methods can be
 * const and a short-lived carrier built over the same clip sees the same hand. Picking up sets a
 * frame and makes the stage follow the clip; putting down goes back to frame 1 and releases it.
 * Rubs and the pointer guard read that frame together with the tip's overlap.
 */
#include "games/common/hand_carrier.h"

#include <algorithm>

namespace games {

HandCarrier::HandCarrier(engine::Stage& stage, engine::ClipRef clip, std::string tipName)
    : stage_(&stage), clip_(std::move(clip)), tipName_(std::move(tipName)) {
    makeInert();
}

bool HandCarrier::empty() const {
    const int f = frame();
    // With empty frames {5}, frames 1 and 5 are empty and frame 2 is not; a frame below 1 counts
    // as empty too.
    return f <= 1 || std::find(emptyFrames_.begin(), emptyFrames_.end(), f) != emptyFrames_.end();
}

void HandCarrier::makeInert() const {
    clip_.setPressable(false);
    clip_.setChildrenPressable(false);
}

bool HandCarrier::pickUp(int frame) const {
    if (!stage_ || !clip_ || !empty()) return false;
    clip_.gotoAndStop(frame);
    follow(true);
    return true;
}

void HandCarrier::pickUp() const {
    auto c = clip_.lock();
    if (!c || !stage_) return;
    makeInert();
    stage_->follow(c);
    stage_->setSystemPointerVisible(false);
}

void HandCarrier::follow(bool hidePointer) const {
    auto c = clip_.lock();
    if (!c || !stage_) return;
    makeInert();
    stage_->follow(c);
    c->setVisible(true);
    stage_->setSystemPointerVisible(!hidePointer);
}

void HandCarrier::putDown() const {
    if (!stage_) return;
    clip_.gotoAndStop(1);
    // The stage is released only if it follows this very clip, so putting down an idle carrier
    // does not stop another clip that is being followed.
    if (stage_->followed() == clip_) stage_->stopFollow();
    stage_->setSystemPointerVisible(true);
}

void HandCarrier::emptyHand() const {
    if (!stage_) return;
    clip_.gotoAndStop(1);
    stage_->setSystemPointerVisible(true);
}

void HandCarrier::park(double x) const {
    putDown();
    clip_.setX(x);
}

bool HandCarrier::tipOverlaps(const engine::ClipRef& target) const {
    return engine::overlaps(tip(), target);
}

void HandCarrier::guard(std::span<const engine::ClipRef> controls) const {
    if (!stage_ || !clip_) return;
    for (const engine::ClipRef& control : controls) {
        if (tipOverlaps(control)) {
            clip_.setVisible(false);
            stage_->setSystemPointerVisible(true);
            return;
        }
    }
    // Clear of every control, an empty hand changes neither the clip's nor the pointer's
    // visibility.
    if (!empty()) {
        clip_.setVisible(true);
        stage_->setSystemPointerVisible(false);
    }
}

bool HandCarrier::rub(const RubStep& step) const {
    if (frame() != step.toolFrame || !tipOverlaps(step.zone)) return false;
    // Tested before anything moves, so a refused step leaves fill and targets alone. With
    // boundFrame 10, a bound at frame 9 still steps and one at 10 does not; a null bound refuses
    // every step.
    if (!step.bound || step.bound.currentFrame() >= step.boundFrame) return false;
    if (step.fill) step.fill.nextFrame();
    for (const engine::ClipRef& t : step.targets) t.nextFrame();
    return true;
}

bool rubStep(const HandCarrier& carrier, const engine::ClipRef& target, int stopFrame) {
    if (!target || target.currentFrame() >= stopFrame) return false;
    if (!carrier.tipOverlaps(target)) return false;
    target.nextFrame();
    return true;
}

}  // namespace games
