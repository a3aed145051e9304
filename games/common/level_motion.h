#pragma once
// Motion that the levels share: panels and trays flying in and out, close-ups and bubbles
// zooming, the scene zoom, and the reward bubble's choice of picture.
#include <optional>

#include "engine/host/game_env.h"
#include "engine/motion/easing.h"

namespace games {

// A fly in from (or out towards) a keypad start point over the play area.
void flyIn(const engine::GameEnv& env, const engine::ClipRef& clip, int startPoint,
           double seconds = 1);
void flyOut(const engine::GameEnv& env, const engine::ClipRef& clip, int startPoint,
            double seconds = 1);
// A zoom in or out about the clip's origin.
void zoomIn(const engine::GameEnv& env, const engine::ClipRef& clip, double seconds = 1);
void zoomOut(const engine::GameEnv& env, const engine::ClipRef& clip, double seconds = 1);

// A slide to x, y or both (a coordinate left out stays), 0.7 s with strong ease-out unless told.
void slide(const engine::GameEnv& env, const engine::ClipRef& clip, std::optional<double> x,
           std::optional<double> y, double seconds = 0.7,
           engine::Easing easing = engine::Easing::StrongOut);
// A slide that also scales (both scales to `scale`).
void slideScaled(const engine::GameEnv& env, const engine::ClipRef& clip, double x, double y,
                 double scale, double seconds = 0.7,
                 engine::Easing easing = engine::Easing::StrongOut);
// A photo flash in (the clip appears from a bright flash), strong ease-out.
void photoIn(const engine::GameEnv& env, const engine::ClipRef& clip, double seconds = 1);
// A fade out, strong ease-out.
void fadeOut(const engine::GameEnv& env, const engine::ClipRef& clip, double seconds = 1);

// SceneZoom: the scene clip moves from where it is to (x, y) at `scale` with separate tweens of
// x, y and both scales.
void zoomScene(const engine::GameEnv& env, const engine::ClipRef& scene, double x, double y,
               double scale, double seconds = 1);

// RewardBubble: the picture (1 to `pictures`) for a uniform number in [0, 1): the number
// times (pictures - 1), plus 1, rounded to the nearest whole number, so the first and last
// pictures come half as often as the others.
int rewardPicture(double uniform, int pictures);

}  // namespace games
