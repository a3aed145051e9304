/*
 * Plays the panel's praise and makes the carrier's hit tests. Arriving at a praise frame stops the
 * panel, starts two transitions, then draws a word and hands it to the store callback before
 * showing it. The pointer guard and the rub step share one overlap test on the carrier's tip, so
 * hiding and rubbing are judged by the same spot.
 */
#include "games/chores/play_kit.h"

#include <algorithm>
#include <cmath>

namespace chores {

using engine::ClipRef;

int PraisePanel::wordFor(double uniform) {
    // With 4 words, 0.74 gives 2.96, floored to 2, so word 3. The clamp turns the 5 that an input
    // of exactly 1 would give into 4.
    return std::clamp(static_cast<int>(std::floor(uniform * kWords)) + 1, 1, kWords);
}

void PraisePanel::arrived(engine::Clip& clip, int frame) {
    if (!isPraiseFrame(frame)) return;
    clip.stop();
    const ClipRef words = clip.child("wordsmc");
    engine::TransitionDef zoom;
    zoom.kind = engine::TransitionKind::Zoom;
    zoom.direction = engine::TransitionDirection::In;
    zoom.durationSec = kSeconds;
    zoom.ease = engine::Easing::ElasticOut;
    env_.transitions.start(words, zoom);
    engine::TransitionDef flash = zoom;
    flash.kind = engine::TransitionKind::Photo;
    env_.transitions.start(clip.shared_from_this(), flash);
    const int word = wordFor(env_.stage.random().next());
    if (store_) store_(clip, word);
    words.gotoAndStop(word);
    if (auto ctx = clip.context()) ctx->call("starsound");
}

ClipRef tipOf(const ClipRef& carrier) {
    return carrier.child("hitMc");
}

bool tipOverlaps(const ClipRef& carrier, const ClipRef& target) {
    return engine::overlaps(tipOf(carrier), target);
}

void pointerGuard(engine::Stage& stage, const ClipRef& carrier, std::span<const ClipRef> controls,
                  std::initializer_list<int> quietFrames) {
    if (!carrier) return;
    const bool overControl = std::any_of(controls.begin(), controls.end(),
                                         [&](const ClipRef& c) { return tipOverlaps(carrier, c); });
    if (overControl) {
        carrier.setVisible(false);
        stage.setSystemPointerVisible(true);
        return;
    }
    const int frame = carrier.currentFrame();
    // On a quiet frame both visibilities stay as they were, so a carrier hidden over a control
    // stays hidden after leaving it.
    if (std::find(quietFrames.begin(), quietFrames.end(), frame) != quietFrames.end()) return;
    carrier.setVisible(true);
    stage.setSystemPointerVisible(false);
}

bool rubStep(const ClipRef& carrier, const RubStep& step) {
    if (carrier.currentFrame() != step.toolFrame || !tipOverlaps(carrier, step.zone)) return false;
    // The bound is read before anything moves: with boundFrame 5 a step is taken at 4 and refused
    // at 5.
    if (!step.bound || step.bound.currentFrame() >= step.boundFrame) return false;
    step.fill.nextFrame();
    for (const ClipRef& t : step.targets) t.nextFrame();
    return true;
}

}  // namespace chores
