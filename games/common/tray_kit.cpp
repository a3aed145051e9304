/*
 * Starts the tween that slides a scene clip or tray, and prepares a tray icon for pressing.
 */
#include "games/common/tray_kit.h"

namespace games {

using engine::ClipRef;

void moveTo(const engine::GameEnv& env, const ClipRef& clip, double x, std::optional<double> y,
            std::optional<double> scale, double seconds) {
    engine::TweenDef t;
    t.durationSec = seconds;
    t.x = x;
    t.y = y;
    t.scaleX = scale;
    t.scaleY = scale;
    t.curveThroughPoint = true;
    // Comes after the targets are set because it copies them: the curve's control point is the end
    // point itself.
    t.control = t.targets();
    env.tweens.tween(clip, t);
}

void offerIcon(const ClipRef& icon, int frame, const std::function<void(const ClipRef&)>& hover) {
    // Zero or a negative frame leaves the icon on the frame it shows.
    if (frame > 0) icon.gotoAndStop(frame);
    if (hover) hover(icon);
    icon.setButtonMode(true);
    icon.setChildrenPressable(false);
}

}  // namespace games
