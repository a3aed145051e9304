/*
 * Moves clip properties from the values they hold to target values as the stage clock advances.
 * Both ways to start a tween go through startTracks, which checks its input and then adds one
 * track per property to tracks_; the tracks of one call share a Group that counts those still
 * moving. tick() sets the values, removes the tracks that reach their end and queues a group's
 * callback when its count falls to zero. The queued callbacks run only after all tracks were
 * handled.
 */
#include "engine/motion/tweener.h"

#include <algorithm>
#include <cmath>
#include <iostream>

namespace engine {
namespace {

struct PropInfo {
    const char* name;
    double (Clip::*get)() const;
    void (Clip::*set)(double);
    std::optional<double> TweenValues::*field;
};

// In the order of TweenProp.
constexpr PropInfo kPropInfo[] = {
    {"x", &Clip::x, &Clip::setX, &TweenValues::x},
    {"y", &Clip::y, &Clip::setY, &TweenValues::y},
    {"scaleX", &Clip::scaleX, &Clip::setScaleX, &TweenValues::scaleX},
    {"scaleY", &Clip::scaleY, &Clip::setScaleY, &TweenValues::scaleY},
    {"alpha", &Clip::alpha, &Clip::setAlpha, &TweenValues::alpha},
    {"rotation", &Clip::rotation, &Clip::setRotation, &TweenValues::rotation},
};

constexpr TweenProp kProps[] = {TweenProp::X,      TweenProp::Y,     TweenProp::ScaleX,
                                TweenProp::ScaleY, TweenProp::Alpha, TweenProp::Rotation};

// The enum value is the index into the table, so a property added to TweenProp needs its row at
// the same place there, and an entry in kProps to be tweened at all.
const PropInfo& info(TweenProp p) {
    return kPropInfo[static_cast<size_t>(p)];
}

}  // namespace

std::optional<double>& TweenValues::operator[](TweenProp p) {
    return this->*info(p).field;
}

const std::optional<double>& TweenValues::operator[](TweenProp p) const {
    return this->*info(p).field;
}

Tweener::Tweener(Stage& stage) : stage_(stage) {
    stage_.addSystem(this);
}

Tweener::~Tweener() {
    stage_.removeSystem(this);
}

bool Tweener::tween(const ClipRef& clip, TweenDef def) {
    const TweenValues targets = def.targets();
    return startTracks(clip.lock(), targets, def.curveThroughPoint ? &def.control : nullptr,
                       def.durationSec, def.ease, std::move(def.onComplete));
}

bool Tweener::tweenProperty(const ClipRef& clip, PropTweenDef def) {
    TweenValues targets;
    targets[def.prop] = def.target;
    return startTracks(clip.lock(), targets, nullptr, def.durationSec, def.ease,
                       std::move(def.onComplete));
}

bool Tweener::startTracks(const ClipPtr& clip, const TweenValues& targets,
                          const TweenValues* control, double durationSec, Easing ease,
                          std::function<void()> onComplete) {
    if (!clip) return false;
    if (!std::isfinite(durationSec) || durationSec < 0) {
        std::cerr << "tween of '" << clip->name() << "': the duration must be a finite number of "
                  << "seconds, not below 0 (got " << durationSec << "); nothing started\n";
        return false;
    }
    // All six properties are checked before anything changes, so a bad value in the last one
    // leaves the tweens already running as they are.
    bool any = false;
    for (TweenProp p : kProps) {
        const auto& target = targets[p];
        const bool badTarget = target && !std::isfinite(*target);
        const bool badControl = control && (*control)[p] && !std::isfinite(*(*control)[p]);
        if (badTarget || badControl) {
            std::cerr << "tween of '" << clip->name() << "': the "
                      << (badTarget ? "target" : "control") << " value of " << info(p).name
                      << " is not a finite number; nothing started\n";
            return false;
        }
        any = any || target.has_value();
    }
    if (!any) {
        std::cerr << "tween of '" << clip->name() << "': no target value given; nothing started\n";
        return false;
    }

    auto group = std::make_shared<Group>();
    group->clip = clip;
    group->onComplete = std::move(onComplete);
    const int64_t now = stage_.nowUs();
    for (TweenProp p : kProps) {
        if (!targets[p]) continue;
        // The new tween takes this property over from whatever tween was moving it; a tween
        // left with no property gets no callback.
        std::erase_if(tracks_, [&](const Track& t) {
            if (t.prop != p || t.group->clip.lock() != clip) return false;
            // Lowering the old group's count keeps its callback tied to what is left: a tween of x
            // and y that loses y goes from 2 to 1 and still reports when x ends, while one that
            // loses both reaches 0 here, where nothing is queued.
            --t.group->live;
            return true;
        });
        // The start is read from the clip now, so a takeover goes on from where the old tween had
        // brought the property, without a jump. A duration of 0.5 seconds becomes 500000
        // microseconds, to match the stage clock.
        tracks_.push_back({group, p, (*clip.*info(p).get)(), *targets[p],
                           control ? (*control)[p] : std::nullopt, now, durationSec * 1e6, ease});
        ++group->live;
    }
    return true;
}

void Tweener::removeTracksOf(const std::function<bool(const Clip&)>& match) {
    // The live counts need no change here: all tracks of a group belong to one clip, so the whole
    // group goes at once.
    std::erase_if(tracks_, [&](const Track& t) {
        const ClipPtr c = t.group->clip.lock();
        return !c || match(*c);
    });
    completions_.cancelIf(match);
}

void Tweener::killTweensOf(const ClipRef& clip) {
    const ClipPtr c = clip.lock();
    if (c) removeTracksOf([&](const Clip& x) { return &x == c.get(); });
}

bool Tweener::isTweening(const ClipRef& clip) const {
    const ClipPtr c = clip.lock();
    return c && std::any_of(tracks_.begin(), tracks_.end(),
                            [&](const Track& t) { return t.group->clip.lock() == c; });
}

bool Tweener::isTweening(const ClipRef& clip, TweenProp prop) const {
    const ClipPtr c = clip.lock();
    return c && std::any_of(tracks_.begin(), tracks_.end(), [&](const Track& t) {
               return t.prop == prop && t.group->clip.lock() == c;
           });
}

std::vector<ClipRef> Tweener::tweenedClips() const {
    std::vector<ClipRef> clips;
    for (const Track& t : tracks_) {
        const ClipPtr c = t.group->clip.lock();
        if (c && std::none_of(clips.begin(), clips.end(),
                              [&](const ClipRef& r) { return r.lock() == c; })) {
            clips.emplace_back(c);
        }
    }
    return clips;
}

void Tweener::dropOwnedBy(const Clip& subtree) {
    removeTracksOf([&](const Clip& c) { return subtree.contains(c); });
}

void Tweener::tick(int64_t nowUs) {
    // First every value of the tick, then the callbacks.
    std::erase_if(tracks_, [&](Track& t) {
        const ClipPtr clip = t.group->clip.lock();
        if (!clip) return true;  // the clip is gone: no callback
        const PropInfo& prop = info(t.prop);
        // A duration of 0 counts as finished, which also avoids a division by zero.
        const double u =
            t.durationUs > 0 ? static_cast<double>(nowUs - t.startUs) / t.durationUs : 1;
        if (u < 1) {
            const double n = ease(t.ease, u);
            // With start 0, control point 100, end 100 and n = 0.5 the curve gives 0.5 * (2 * 0.5
            // * 100 + 0.5 * 100) = 75, where the straight form gives 50.
            const double v =
                t.control
                    ? t.start + n * (2 * (1 - n) * (*t.control - t.start) + n * (t.end - t.start))
                    : t.start + (t.end - t.start) * n;
            (*clip.*prop.set)(v);
            return false;
        }
        (*clip.*prop.set)(t.end);
        if (--t.group->live == 0) completions_.push(t.group->clip, std::move(t.group->onComplete));
        return true;
    });
    // This has to stay outside erase_if: a callback may start or kill tweens, which changes
    // tracks_ and would break a loop still going over it.
    completions_.run();
}

}  // namespace engine
