/*
 * Readies an icon for the player; frame 0 or below keeps its picture, an empty hover is skipped.
 */
#include "games/common/tray_kit.h"

namespace games {

using engine::ClipRef;

void offerIcon(const ClipRef& icon, int frame, const std::function<void(const ClipRef&)>& hover) {
    if (frame > 0) icon.gotoAndStop(frame);
    if (hover) hover(icon);
    icon.setButtonMode(true);
    icon.setChildrenPressable(false);
}

}  // namespace games
