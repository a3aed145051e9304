#pragma once
// Easing curves: the eased ratio of an animation at u = elapsed / duration.
#include <optional>
#include <string_view>

namespace engine {

enum class Easing {
    Linear,      // f(u) = u; transitions with no easing given
    RegularOut,  // quadratic ease-out; the default of tweens
    StrongOut,   // quintic ease-out
    ElasticOut,  // amplitude 1, period 0.3 of the duration; overshoots up to about 1.373
    BounceOut,
};

// The eased ratio at u. u is clamped to 0..1; every easing gives exactly 0 at u <= 0 and
// exactly 1 at u >= 1, so an animation ends exactly on its target.
double ease(Easing easing, double u);

// The easing names of frame actions: "" (linear), "strong", "elastic", "bounce".
std::optional<Easing> easingFromName(std::string_view name);

}  // namespace engine
