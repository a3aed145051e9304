/*
 * Maps the elapsed share of an animation to its eased share, and frame action names to curves.
 * ease settles both ends itself, so the curve functions are called only with u strictly between 0
 * and 1.
 */
#include "engine/motion/easing.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

double strongOut(double u) {
    const double v = u - 1;
    return v * v * v * v * v + 1;
}

double regularOut(double u) {
    return 1 - (1 - u) * (1 - u);
}

double elasticOut(double u) {
    constexpr double kPeriod = 0.3;
    return std::pow(2.0, -10 * u) * std::sin((u - kPeriod / 4) * 2 * std::numbers::pi / kPeriod) +
           1;
}

// Four parabolas that meet at 1. As k = w * w, the first reaches 1 at u = 1 / w; the later ones
// dip to 0.75, 0.9375 and 0.984375 in between.
double bounceOut(double u) {
    constexpr double k = 7.5625;
    constexpr double w = 2.75;
    if (u < 1 / w) return k * u * u;
    if (u < 2 / w) {
        const double v = u - 1.5 / w;
        return k * v * v + 0.75;
    }
    if (u < 2.5 / w) {
        const double v = u - 2.25 / w;
        return k * v * v + 0.9375;
    }
    const double v = u - 2.625 / w;
    return k * v * v + 0.984375;
}

}  // namespace

double ease(Easing easing, double u) {
    if (!(u > 0)) return 0;  // also NaN
    // The curves alone would not all end exactly: elasticOut(1) is about 1.0005.
    if (u >= 1) return 1;
    switch (easing) {
        case Easing::Linear:
            return u;
        case Easing::RegularOut:
            return regularOut(u);
        case Easing::StrongOut:
            return strongOut(u);
        case Easing::ElasticOut:
            return elasticOut(u);
        case Easing::BounceOut:
            return bounceOut(u);
    }
    return u;
}

std::optional<Easing> easingFromName(std::string_view name) {
    if (name.empty()) return Easing::Linear;
    if (name == "strong") return Easing::StrongOut;
    if (name == "elastic") return Easing::ElasticOut;
    if (name == "bounce") return Easing::BounceOut;
    return std::nullopt;
}

}  // namespace engine
