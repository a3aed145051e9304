/*
 * Gives the levels short calls for their usual motions and passes each on to one of two engine
 * services. Flies, zooms, photo flashes and fades go through one local helper to the transitions;
 * slides and the scene zoom go to the tweens. Nothing is kept here between calls. The reward
 * picture's choice is plain arithmetic on a number that the caller supplies.
 */
#include "games/common/level_motion.h"

#include <algorithm>
#include <cmath>

#include "engine/motion/transitions.h"
#include "engine/motion/tweener.h"

namespace games {

namespace {

// The one place that sets the easing of the transitions: a change here reaches flies, zooms, photo
// and fade, but not the slides or the scene zoom. Only the flies pass a start point of the
// caller's choosing; the others pass 0.
void transition(const engine::GameEnv& env, const engine::ClipRef& clip,
                engine::TransitionKind kind, engine::TransitionDirection direction, double seconds,
                int startPoint) {
    env.transitions.start(clip, {.kind = kind,
                                 .direction = direction,
                                 .durationSec = seconds,
                                 .ease = engine::Easing::StrongOut,
                                 .startPoint = startPoint});
}

}  // namespace

void flyIn(const engine::GameEnv& env, const engine::ClipRef& clip, int startPoint,
           double seconds) {
    transition(env, clip, engine::TransitionKind::Fly, engine::TransitionDirection::In, seconds,
               startPoint);
}

void flyOut(const engine::GameEnv& env, const engine::ClipRef& clip, int startPoint,
            double seconds) {
    transition(env, clip, engine::TransitionKind::Fly, engine::TransitionDirection::Out, seconds,
               startPoint);
}

void zoomIn(const engine::GameEnv& env, const engine::ClipRef& clip, double seconds) {
    transition(env, clip, engine::TransitionKind::Zoom, engine::TransitionDirection::In, seconds,
               0);
}

void zoomOut(const engine::GameEnv& env, const engine::ClipRef& clip, double seconds) {
    transition(env, clip, engine::TransitionKind::Zoom, engine::TransitionDirection::Out, seconds,
               0);
}

void slide(const engine::GameEnv& env, const engine::ClipRef& clip, std::optional<double> x,
           std::optional<double> y, double seconds, engine::Easing easing) {
    // An empty x or y is passed on as it is, so the tween gets no target for that coordinate.
    env.tweens.tween(clip, {.durationSec = seconds, .ease = easing, .x = x, .y = y});
}

void slideScaled(const engine::GameEnv& env, const engine::ClipRef& clip, double x, double y,
                 double scale, double seconds, engine::Easing easing) {
    env.tweens.tween(
        clip,
        {.durationSec = seconds, .ease = easing, .x = x, .y = y, .scaleX = scale, .scaleY = scale});
}

void photoIn(const engine::GameEnv& env, const engine::ClipRef& clip, double seconds) {
    transition(env, clip, engine::TransitionKind::Photo, engine::TransitionDirection::In, seconds,
               0);
}

void fadeOut(const engine::GameEnv& env, const engine::ClipRef& clip, double seconds) {
    transition(env, clip, engine::TransitionKind::Fade, engine::TransitionDirection::Out, seconds,
               0);
}

void zoomScene(const engine::GameEnv& env, const engine::ClipRef& scene, double x, double y,
               double scale, double seconds) {
    const std::pair<engine::TweenProp, double> targets[] = {
        {engine::TweenProp::X, x},
        {engine::TweenProp::Y, y},
        {engine::TweenProp::ScaleX, scale},
        {engine::TweenProp::ScaleY, scale},
    };
    // The four tweens start in the same call with the same duration and easing, which keeps
    // position and scale in step; changing one of them alone would make the scene drift while it
    // scales.
    for (const auto& [prop, target] : targets) {
        env.tweens.tweenProperty(scene, {.prop = prop,
                                         .target = target,
                                         .durationSec = seconds,
                                         .ease = engine::Easing::StrongOut});
    }
}

int rewardPicture(double uniform, int pictures) {
    // Covers zero and negative counts as well as 1, and keeps the upper limit of the last clamp
    // from falling below its lower limit of 1.
    if (pictures <= 1) return 1;
    const double u = std::clamp(uniform, 0.0, 1.0);
    // Adding 0.5 before the floor rounds to the nearest whole number. With 4 pictures, u = 0.1
    // gives floor(0.8) + 1 = 1, u = 0.5 gives floor(2.0) + 1 = 3 and u = 0.9 gives floor(3.2) + 1
    // = 4. Picture 1 takes u below 1/6, while picture 2 takes the range from 1/6 to 1/2, twice as
    // wide.
    return std::clamp(static_cast<int>(std::floor(u * (pictures - 1) + 0.5)) + 1, 1, pictures);
}

}  // namespace games
