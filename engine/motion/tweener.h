#pragma once
// Property tweens: display properties of clips moved to target values over a time with an
// easing, advanced by the stage clock after the per-tick handlers.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/clip/clip.h"
#include "engine/motion/completions.h"
#include "engine/motion/easing.h"
#include "engine/stage/stage.h"

namespace engine {

enum class TweenProp { X, Y, ScaleX, ScaleY, Alpha, Rotation };

// One optional value per tweenable property.
struct TweenValues {
    std::optional<double> x{}, y{}, scaleX{}, scaleY{}, alpha{}, rotation{};

    std::optional<double>& operator[](TweenProp p);
    const std::optional<double>& operator[](TweenProp p) const;
};

// A tween of one clip. The properties given are moved together, from the values they have when
// the tween starts to the targets given here.
struct TweenDef {
    double durationSec = 1;            // 0 ends the tween at the next tick
    Easing ease = Easing::RegularOut;  // the default ease of tweens
    std::optional<double> x{}, y{}, scaleX{}, scaleY{}, alpha{}, rotation{};  // targets
    // Along a curve through a single point: each property goes from its start s to its target e
    // on the quadratic curve with control point `control` (value = s + t (2 (1 - t) (c - s) +
    // t (e - s)), t the eased ratio). A property without a control point goes straight
    // (value = s + t (e - s)). Control points are read only in this form.
    bool curveThroughPoint = false;
    TweenValues control{};
    // Runs once, after the targets are set, unless every property of the tween was taken over
    // by a later tween, the clip is gone, or the tween was killed or dropped.
    std::function<void()> onComplete{};

    TweenValues targets() const { return {x, y, scaleX, scaleY, alpha, rotation}; }
};

// A separately timed tween of one property.
struct PropTweenDef {
    TweenProp prop = TweenProp::X;
    double target = 0;
    double durationSec = 1;
    Easing ease = Easing::RegularOut;
    std::function<void()> onComplete{};
};

// The tween system. It registers itself on the stage and must not outlive it.
//
// Each tick, every property of a running tween takes start + (target - start) * ease(u), u being
// the time since the tween started over its duration; at u >= 1 the property is set exactly to
// its target and, once all its properties are done, the tween's onComplete runs (after the
// values of every tween of the tick are set). A new tween of a property of a clip takes that
// property over from the tween that was moving it; the old tween's other properties go on.
class Tweener final : public TickSystem {
  public:
    explicit Tweener(Stage& stage);
    ~Tweener() override;
    Tweener(const Tweener&) = delete;
    Tweener& operator=(const Tweener&) = delete;

    // Starts a tween; false (with a message on stderr for bad values) when the clip is gone,
    // no target is given, or a duration or value is not a finite number (nothing then changes).
    bool tween(const ClipRef& clip, TweenDef def);
    bool tweenProperty(const ClipRef& clip, PropTweenDef def);

    // Ends the clip's tweens where they are, without their callbacks.
    void killTweensOf(const ClipRef& clip);
    bool isTweening(const ClipRef& clip) const;
    bool isTweening(const ClipRef& clip, TweenProp prop) const;
    size_t runningCount() const { return tracks_.size(); }
    // The clips with a tween running, each once.
    std::vector<ClipRef> tweenedClips() const;

    void tick(int64_t nowUs) override;
    void dropOwnedBy(const Clip& subtree) override;
    bool busy() const override { return !tracks_.empty() || !completions_.empty(); }

  private:
    struct Group {
        std::weak_ptr<Clip> clip;
        std::function<void()> onComplete;
        int live = 0;  // properties still moving
    };
    struct Track {
        std::shared_ptr<Group> group;
        TweenProp prop;
        double start;
        double end;
        std::optional<double> control;
        int64_t startUs;
        double durationUs;
        Easing ease;
    };

    bool startTracks(const ClipPtr& clip, const TweenValues& targets, const TweenValues* control,
                     double durationSec, Easing ease, std::function<void()> onComplete);
    // Removes the tracks of the clips that `match` selects (and those of clips that are gone),
    // with their queued callbacks.
    void removeTracksOf(const std::function<bool(const Clip&)>& match);

    Stage& stage_;
    std::vector<Track> tracks_;
    CompletionQueue completions_;
};

}  // namespace engine
