/*
 * Carries one clip with the pointer and answers hit tests through its tip child. pickUp and
 * putDown hand the clip to the stage and take it back, guard swaps it with the system pointer, and
 * rubStep advances a target under the tip. A default-built carrier has no stage, so picking up,
 * putting down and guarding do nothing.
 */
#include "games/common/hand_carrier.h"

namespace games {

HandCarrier::HandCarrier(engine::Stage& stage, engine::ClipRef clip, std::string tipName)
    : stage_(&stage), clip_(std::move(clip)), tipName_(std::move(tipName)) {}

void HandCarrier::makeInert() const {
    clip_.setPressable(false);
    clip_.setChildrenPressable(false);
}

void HandCarrier::pickUp() const {
    auto c = clip_.lock();
    if (!c || !stage_) return;
    stage_->follow(c);
    stage_->setSystemPointerVisible(false);
}

void HandCarrier::putDown() const {
    if (!stage_) return;
    clip_.gotoAndStop(1);
    // Following ends only if the stage follows this very clip, so putting down one carrier does
    // not detach another.
    if (stage_->followed() == clip_) stage_->stopFollow();
    stage_->setSystemPointerVisible(true);
}

bool HandCarrier::tipOverlaps(const engine::ClipRef& target) const {
    return engine::overlaps(tip(), target);
}

void HandCarrier::guard(std::initializer_list<engine::ClipRef> controls) const {
    if (!stage_) return;
    for (const engine::ClipRef& control : controls) {
        if (tipOverlaps(control)) {
            clip_.setVisible(false);
            stage_->setSystemPointerVisible(true);
            return;
        }
    }
    // An empty hand away from the controls changes neither the clip nor the system pointer.
    if (!empty()) {
        clip_.setVisible(true);
        stage_->setSystemPointerVisible(false);
    }
}

bool rubStep(const HandCarrier& carrier, const engine::ClipRef& target, int stopFrame) {
    // With stopFrame 5 the last step goes from 4 to 5; from there on the target is refused before
    // the tip is tested.
    if (!target || target.currentFrame() >= stopFrame) return false;
    if (!carrier.tipOverlaps(target)) return false;
    target.nextFrame();
    return true;
}

}  // namespace games
