#pragma once
// The moves of a level's scene clips and trays (a slide along a curve through one target point
// with the tweening library's default ease) and offering a tray icon to the player.
#include <functional>
#include <optional>

#include "engine/clip/clip.h"
#include "engine/host/game_env.h"

namespace games {

// Position (and scale, when given) moved to the targets in `seconds`.
void moveTo(const engine::GameEnv& env, const engine::ClipRef& clip, double x,
            std::optional<double> y = {}, std::optional<double> scale = {}, double seconds = 0.5);

// Offers a tray icon: its frame (`frame`; 0 leaves it where it is), hover growth through
// `hover`, button mode on and children not pressable.
void offerIcon(const engine::ClipRef& icon, int frame,
               const std::function<void(const engine::ClipRef&)>& hover);

}  // namespace games
