#pragma once
// Appearance transitions: a clip flies, zooms, flashes or fades in or out between its home
// properties and a start or end state.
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

enum class TransitionKind { Fly, Zoom, Photo, Fade };
enum class TransitionDirection { In, Out };

struct TransitionDef {
    TransitionKind kind = TransitionKind::Fade;
    TransitionDirection direction = TransitionDirection::In;
    double durationSec = 1;        // 0 ends the transition at the next tick
    Easing ease = Easing::Linear;  // linear when no easing is given
    // Fly only: where the clip comes from or goes to, as on a keypad over the 800 x 480 play
    // area (1 top left, 2 top centre, 3 top right, 4 left centre, 5 centre, 6 right centre,
    // 7 bottom left, 8 bottom centre, 9 bottom right). There is no default: a fly needs one.
    int startPoint = 0;
    // Runs once when the transition ends by itself (not when a transition of the same kind
    // takes it to its end, nor when its clip is gone or dropped).
    std::function<void()> onComplete{};
};

// The properties a clip comes back to.
struct HomeProps {
    double x = 0, y = 0, scaleX = 1, scaleY = 1, alpha = 1;
    ColorOffset offset{};
};

// The transition system. It registers itself on the stage (and as the stage's transition hook
// for frame actions) and must not outlive it.
//
// A transition runs a progress p = ease(elapsed / duration) from 0 to 1; an in-transition shows
// the state at p, an out-transition the state at 1 - p:
//   fade:  alpha = home alpha * p
//   zoom:  scaleX, scaleY = home scales * p (p not below 0), about the clip's origin
//   photo: p <= 0.8: alpha = home alpha * p / 0.8; from 0.8 to 0.9 full alpha and an offset of
//          0 rising to 255 on red, green and blue; from 0.9 to 1 the offset falls back to 0
//   fly:   position = home + (start - home) * (1 - p)
// Fade and photo both set alpha; running together, their factors multiply.
//
// The first transition on a clip records its home properties; they are kept while any
// transition of the clip runs, and later ones aim at them. Starting a transition makes the
// clip visible. When an out-transition ends, the home properties are put back and the clip is
// hidden. Transitions of different kinds on one clip run together; starting a kind already
// running on the clip first takes the running one to its end, without its completion.
class TransitionManager final : public TickSystem {
  public:
    static constexpr double kAreaWidth = 800;
    static constexpr double kAreaHeight = 480;

    explicit TransitionManager(Stage& stage);
    ~TransitionManager() override;
    TransitionManager(const TransitionManager&) = delete;
    TransitionManager& operator=(const TransitionManager&) = delete;

    // Starts a transition; false (with a message on stderr for bad values) when the clip is
    // gone, the duration is not a finite number of seconds not below 0, or a fly has no start
    // point 1..9. Nothing changes then.
    bool start(const ClipRef& clip, TransitionDef def);
    // The definition a frame action's request stands for; a message on stderr and nothing for
    // an unknown kind or easing.
    static std::optional<TransitionDef> fromRequest(const TransitionSpec& request);

    bool isRunning(const ClipRef& clip) const;
    bool isRunning(const ClipRef& clip, TransitionKind kind) const;
    // The home properties recorded for a clip while it has transitions running.
    std::optional<HomeProps> homeOf(const ClipRef& clip) const;
    // The clips with a transition running.
    std::vector<ClipRef> transitioningClips() const;
    // Where a fly from `startPoint` starts (and a fly out towards it ends): the position of the
    // clip's origin that puts the box `home` (the clip's bounds in its parent's coordinates at
    // its home position homeX, homeY) just outside the play area (2, 4, 6, 8: beyond that edge,
    // 1, 3, 7, 9: beyond that corner; 5: centred on the play area).
    static std::optional<Point> flyStart(int startPoint, double homeX, double homeY,
                                         const Rect& home);

    void tick(int64_t nowUs) override;
    void dropOwnedBy(const Clip& subtree) override;
    bool busy() const override { return !states_.empty() || !completions_.empty(); }

  private:
    struct Running {
        TransitionDef def;
        int64_t startUs;
        Point flyFrom;  // fly: the start point
        double q = 0;   // the state shown: p coming in, 1 - p going out
        bool finished = false;
    };
    struct ClipState {
        std::weak_ptr<Clip> clip;
        HomeProps home;
        std::optional<Rect> homeBox;  // bounds in the parent's coordinates at home
        std::vector<Running> running;
    };

    ClipState* stateOf(const Clip& clip);
    const ClipState* stateOf(const Clip& clip) const;
    // The clip's bounds at home, from its current bounds where it stands at its home scales.
    static Rect boxAtHome(const Clip& clip, ClipState& state);
    static void apply(Clip& clip, const ClipState& state);
    static void putHomeBack(Clip& clip, const HomeProps& home);
    // Shows the final state of the finished transitions and takes them off the clip; an
    // out-transition's end puts the home properties back and hides the clip. Their completions
    // go to `completions` when given.
    static void finish(Clip& clip, ClipState& state, CompletionQueue* completions);

    Stage& stage_;
    std::vector<ClipState> states_;
    CompletionQueue completions_;
};

}  // namespace engine
