/*
 * Runs fly, zoom, fade and photo transitions on clips, keeping one state per clip with its home
 * properties and the transitions running on it. Progress is a number q, where 0 is fully away and
 * 1 is home: In runs it up, Out runs it down. start() records the home before anything moves;
 * tick() then works out q from the elapsed time, and apply() writes the clip from home and q, not
 * from its last values, so steps cannot drift. finish() settles ended transitions, whose
 * completions wait in a queue until tick() has gone through the states.
 */
#include "engine/motion/transitions.h"

#include <algorithm>
#include <cmath>
#include <iostream>

namespace engine {
namespace {

// The colour offset of a photo flash at state q.
double flashOffset(double q) {
    // Rises from 0 to 255 over q 0.8 to 0.9, then falls back to 0 at q = 1; q = 0.85 gives 127.5.
    // An easing that overshoots past 1 gives no flash.
    if (q > 0.8 && q <= 0.9) return 255 * (q - 0.8) / 0.1;
    if (q > 0.9 && q < 1) return 255 * (1 - q) / 0.1;
    return 0;
}

const char* kindName(TransitionKind k) {
    switch (k) {
        case TransitionKind::Fly:
            return "fly";
        case TransitionKind::Zoom:
            return "zoom";
        case TransitionKind::Photo:
            return "photo";
        case TransitionKind::Fade:
            return "fade";
    }
    return "?";
}

}  // namespace

TransitionManager::TransitionManager(Stage& stage) : stage_(stage) {
    stage_.addSystem(this);
    // The hook captures this, so the destructor must clear it, and the stage must outlive the
    // manager. A request that fromRequest() refuses has already been reported there and starts
    // nothing.
    stage_.transitionHook = [this](Clip& clip, const TransitionSpec& request) {
        if (auto def = fromRequest(request)) start(ClipRef(clip.weak_from_this()), std::move(*def));
    };
}

TransitionManager::~TransitionManager() {
    stage_.removeSystem(this);
    stage_.transitionHook = nullptr;
}

// Checks only the kind and easing names. Duration and start point pass through unchecked because
// start() checks them for every caller; a fly request left at the default start point 0 is refused
// there.
std::optional<TransitionDef> TransitionManager::fromRequest(const TransitionSpec& request) {
    TransitionDef def;
    if (request.kind == "fade") {
        def.kind = TransitionKind::Fade;
    } else if (request.kind == "zoom") {
        def.kind = TransitionKind::Zoom;
    } else if (request.kind == "fly") {
        def.kind = TransitionKind::Fly;
    } else if (request.kind == "photo") {
        def.kind = TransitionKind::Photo;
    } else {
        std::cerr << "transition: unknown kind '" << request.kind
                  << "' (fade, zoom, fly or photo); nothing started\n";
        return std::nullopt;
    }
    const auto ease = easingFromName(request.easing);
    if (!ease) {
        std::cerr << "transition: unknown easing '" << request.easing
                  << "' (none, strong, elastic or bounce); nothing started\n";
        return std::nullopt;
    }
    def.ease = *ease;
    def.direction = request.in ? TransitionDirection::In : TransitionDirection::Out;
    def.durationSec = request.duration;
    def.startPoint = request.startPoint;
    return def;
}

// Gives the clip position that puts its box b, taken at home in the parent's coordinates, just
// outside the area. With home (110, 60) and b spanning 100..140 by 50..70, point 1 gives (-30,
// -10): the box moves by (-140, -70), so its right and bottom edges land on 0. Points 2 and 8 keep
// the home x, 4 and 6 the home y, and 5 centres the box in the area.
std::optional<Point> TransitionManager::flyStart(int startPoint, double homeX, double homeY,
                                                 const Rect& b) {
    if (startPoint < 1 || startPoint > 9) return std::nullopt;
    const int column = (startPoint - 1) % 3;  // 0 left, 1 centre, 2 right
    const int row = (startPoint - 1) / 3;     // 0 top, 1 middle, 2 bottom
    const bool centre = startPoint == 5;
    Point p{homeX, homeY};
    if (column == 0) p.x = homeX - b.right();
    if (column == 2) p.x = homeX + (kAreaWidth - b.left());
    if (centre) p.x = homeX + (kAreaWidth / 2 - (b.left() + b.right()) / 2);
    if (row == 0) p.y = homeY - b.bottom();
    if (row == 2) p.y = homeY + (kAreaHeight - b.top());
    if (centre) p.y = homeY + (kAreaHeight / 2 - (b.top() + b.bottom()) / 2);
    return p;
}

TransitionManager::ClipState* TransitionManager::stateOf(const Clip& clip) {
    for (ClipState& s : states_) {
        // Matches by identity. An expired entry locks to null and so can't match a new clip that
        // reuses the address.
        if (s.clip.lock().get() == &clip) return &s;
    }
    return nullptr;
}

const TransitionManager::ClipState* TransitionManager::stateOf(const Clip& clip) const {
    return const_cast<TransitionManager*>(this)->stateOf(clip);
}

Rect TransitionManager::boxAtHome(const Clip& clip, ClipState& state) {
    const HomeProps& h = state.home;
    if (clip.scaleX() == h.scaleX && clip.scaleY() == h.scaleY) {
        // Standing at its home scales, the clip's box at home is its box now, moved home.
        if (auto b = clip.boundsIn(clip.parent())) {
            b->x += h.x - clip.x();
            b->y += h.y - clip.y();
            state.homeBox = b;
            return *b;
        }
    }
    // Scaled away from home (or no usable box now): the box recorded at home.
    if (state.homeBox) return *state.homeBox;
    return Rect{h.x, h.y, 0, 0};
}

// Writes only the property groups that a running transition drives, leaving the rest to the
// timeline. Fade and photo both drive alpha, so their factors multiply: fade at 0.5 with photo at
// q = 0.4 gives 0.5 * 0.5 = 0.25 of the home alpha.
void TransitionManager::apply(Clip& clip, const ClipState& state) {
    const HomeProps& h = state.home;
    bool fly = false, zoom = false, alpha = false, photo = false;
    double x = h.x, y = h.y, scale = 1, alphaFactor = 1, flash = 0;
    for (const Running& r : state.running) {
        const double q = r.q;
        switch (r.def.kind) {
            case TransitionKind::Fly:
                fly = true;
                x = h.x + (r.flyFrom.x - h.x) * (1 - q);
                y = h.y + (r.flyFrom.y - h.y) * (1 - q);
                break;
            case TransitionKind::Zoom:
                zoom = true;
                // An Out transition with elastic easing can take q below 0 (1 - 1.373 = -0.373);
                // without the floor the clip would reappear mirrored.
                scale = std::max(0.0, q);
                break;
            case TransitionKind::Fade:
                alpha = true;
                alphaFactor *= std::max(0.0, q);
                break;
            case TransitionKind::Photo:
                alpha = photo = true;
                alphaFactor *= q <= 0.8 ? std::max(0.0, q) / 0.8 : 1.0;
                flash = std::max(flash, flashOffset(q));
                break;
        }
    }
    if (fly) {
        clip.setX(x);
        clip.setY(y);
    }
    if (zoom) {
        clip.setScaleX(h.scaleX * scale);
        clip.setScaleY(h.scaleY * scale);
    }
    if (alpha) clip.setAlpha(h.alpha * alphaFactor);
    if (photo) clip.setColorOffset({h.offset.r + flash, h.offset.g + flash, h.offset.b + flash});
}

void TransitionManager::putHomeBack(Clip& clip, const HomeProps& h) {
    // Only what differs is written, so properties no transition moved stay the timeline's.
    if (clip.x() != h.x) clip.setX(h.x);
    if (clip.y() != h.y) clip.setY(h.y);
    if (clip.scaleX() != h.scaleX) clip.setScaleX(h.scaleX);
    if (clip.scaleY() != h.scaleY) clip.setScaleY(h.scaleY);
    if (clip.alpha() != h.alpha) clip.setAlpha(h.alpha);
    clip.setColorOffset(h.offset);
}

// Expects the ended transitions to be flagged finished. Completions are only queued here, or
// dropped when the queue is null, as when start() replaces a transition.
void TransitionManager::finish(Clip& clip, ClipState& state, CompletionQueue* completions) {
    bool outEnded = false;
    for (Running& r : state.running) {
        if (!r.finished) continue;
        r.q = r.def.direction == TransitionDirection::In ? 1 : 0;
        outEnded = outEnded || r.def.direction == TransitionDirection::Out;
        if (completions) completions->push(clip.weak_from_this(), std::move(r.def.onComplete));
    }
    // Applied before the erase, so the exact end values are written while the finished entries
    // still count.
    apply(clip, state);
    std::erase_if(state.running, [](const Running& r) { return r.finished; });
    // A clip that has gone out is hidden with its home values restored, so showing it later finds
    // it in place, not shrunk, transparent or off the area.
    if (outEnded) {
        putHomeBack(clip, state.home);
        clip.setVisible(false);
        // What still runs keeps its own properties.
        if (!state.running.empty()) apply(clip, state);
    }
}

bool TransitionManager::start(const ClipRef& ref, TransitionDef def) {
    const ClipPtr clip = ref.lock();
    if (!clip) return false;
    if (!std::isfinite(def.durationSec) || def.durationSec < 0) {
        std::cerr << kindName(def.kind) << " transition of '" << clip->name()
                  << "': the duration must be a finite number of seconds, not below 0 (got "
                  << def.durationSec << "); nothing started\n";
        return false;
    }
    if (def.kind == TransitionKind::Fly && (def.startPoint < 1 || def.startPoint > 9)) {
        std::cerr << "fly transition of '" << clip->name() << "': start point " << def.startPoint
                  << " is not one of 1 to 9; nothing started\n";
        return false;
    }

    ClipState* state = stateOf(*clip);
    // Home is recorded only when the clip has no state yet. A second transition started midway
    // reuses the first one's home instead of taking half-moved values for it.
    if (!state) {
        ClipState s;
        s.clip = clip;
        s.home = {clip->x(),      clip->y(),     clip->scaleX(),
                  clip->scaleY(), clip->alpha(), clip->colorOffset()};
        s.homeBox = clip->boundsIn(clip->parent());
        states_.push_back(std::move(s));
        state = &states_.back();
    }
    // A transition of the same kind goes to its end first, without its completion.
    bool same = false;
    for (Running& r : state->running) {
        if (r.def.kind == def.kind) r.finished = same = true;
    }
    if (same) finish(*clip, *state, nullptr);

    Running r{std::move(def), stage_.nowUs(), {}, 0, false};
    if (r.def.kind == TransitionKind::Fly) {
        const Rect box = boxAtHome(*clip, *state);
        // The dereference relies on the start point check above, since flyStart() gives nothing
        // outside 1 to 9.
        r.flyFrom = *flyStart(r.def.startPoint, state->home.x, state->home.y, box);
    }
    r.q = r.def.direction == TransitionDirection::In ? 0 : 1;
    state->running.push_back(std::move(r));
    clip->setVisible(true);
    // Puts the clip in its first state at once; otherwise it would show at its old values until
    // the next tick.
    apply(*clip, *state);
    return true;
}

bool TransitionManager::isRunning(const ClipRef& clip) const {
    const ClipPtr c = clip.lock();
    const ClipState* s = c ? stateOf(*c) : nullptr;
    return s && !s->running.empty();
}

bool TransitionManager::isRunning(const ClipRef& clip, TransitionKind kind) const {
    const ClipPtr c = clip.lock();
    const ClipState* s = c ? stateOf(*c) : nullptr;
    return s && std::any_of(s->running.begin(), s->running.end(),
                            [&](const Running& r) { return r.def.kind == kind; });
}

std::optional<HomeProps> TransitionManager::homeOf(const ClipRef& clip) const {
    const ClipPtr c = clip.lock();
    const ClipState* s = c ? stateOf(*c) : nullptr;
    if (!s) return std::nullopt;
    return s->home;
}

std::vector<ClipRef> TransitionManager::transitioningClips() const {
    std::vector<ClipRef> clips;
    for (const ClipState& s : states_) {
        if (!s.running.empty() && !s.clip.expired()) clips.emplace_back(s.clip);
    }
    return clips;
}

// Forgets the subtree's transitions where they stand, without restoring home. Completions already
// queued are cancelled too, so a callback that unloads clips also silences those behind it.
void TransitionManager::dropOwnedBy(const Clip& subtree) {
    auto inside = [&](const std::weak_ptr<Clip>& w) {
        const ClipPtr c = w.lock();
        return !c || subtree.contains(*c);
    };
    std::erase_if(states_, [&](const ClipState& s) { return inside(s.clip); });
    completions_.cancelIf([&](const Clip& c) { return subtree.contains(c); });
}

void TransitionManager::tick(int64_t nowUs) {
    // First every state of the tick, then the completions.
    std::erase_if(states_, [&](ClipState& s) {
        const ClipPtr clip = s.clip.lock();
        if (!clip) return true;  // the clip is gone: no completions
        bool anyFinished = false;
        for (Running& r : s.running) {
            const double durationUs = r.def.durationSec * 1e6;
            // A zero duration counts as complete at the first tick, avoiding a division by zero.
            // For 2 seconds with 500000 microseconds elapsed, u is 0.25, and a linear Out has q =
            // 0.75.
            const double u =
                durationUs > 0 ? static_cast<double>(nowUs - r.startUs) / durationUs : 1;
            const double p = ease(r.def.ease, u);
            r.q = r.def.direction == TransitionDirection::In ? p : 1 - p;
            r.finished = u >= 1;
            anyFinished = anyFinished || r.finished;
        }
        if (anyFinished) {
            finish(*clip, s, &completions_);
        } else {
            apply(*clip, s);
        }
        // A state goes once nothing runs on it, so the next start() records a fresh home.
        return s.running.empty();
    });
    // Runs after the pass over states_ because a callback may call start() or dropOwnedBy(), which
    // add or erase entries there.
    completions_.run();
}

}  // namespace engine
