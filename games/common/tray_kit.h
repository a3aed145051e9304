#pragma once
// Offering a tray icon to the player.
#include <functional>

#include "engine/clip/clip.h"
#include "engine/host/game_env.h"

namespace games {

// Offers a tray icon: its frame (`frame`; 0 leaves it where it is), hover growth through
// `hover`, button mode on and children not pressable.
void offerIcon(const engine::ClipRef& icon, int frame,
               const std::function<void(const engine::ClipRef&)>& hover);

}  // namespace games
