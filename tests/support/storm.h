#pragma once
// A child's hands let loose on a level, for the levels' storm tests: a seeded run of random
// moves (mostly paths), presses, releases, clicks, double presses, presses while things move,
// time steps of random length and now and then a trip to the menu and back, all through the
// hand-like Driver. Aims favour the clips that take presses, since random points rarely meet
// them. A VisitWatch then tells what a visit left running after the level was left.
//
//   tt::test::StormSpec spec;
//   spec.seed = 11;
//   spec.area = {0, 70, 1280, 650};          // the play area, in stage coordinates
//   spec.live = w.root;                       // where the clips that take presses are looked for
//   spec.menuAndBack = [&] { leave(); enter(); };
//   tt::test::runStorm(w.driver, spec);
//
// The number of events (10000 by default) keeps a level's storm within a few seconds in the
// sanitizer build; TT_STORM_EVENTS sets another for longer runs.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/recording_mixer.h"
#include "engine/motion/transitions.h"
#include "engine/motion/tweener.h"
#include "engine/testing/driver.h"
#include "tests/support/live_clips.h"

namespace tt::test {

// The events of a storm: TT_STORM_EVENTS when it is set to a positive number, else `fallback`.
inline int stormEvents(int fallback = 10000) {
    if (const char* v = std::getenv("TT_STORM_EVENTS")) {
        const long n = std::strtol(v, nullptr, 10);
        if (n > 0) return static_cast<int>(n);
    }
    return fallback;
}

struct StormSpec {
    uint32_t seed = 1;
    int events = stormEvents();
    engine::Rect area{0, 70, 1280, 650};  // where aims fall, in stage coordinates
    engine::ClipRef live;                 // the subtree whose live clips are aimed at
    double liveShare = 0.6;               // the share of aims at a live clip's picture
    // Leaves the level by its menu button and enters it again; none: no such trips.
    std::function<void()> menuAndBack;
    double menuAndBackShare = 0.0005;  // of the events
    // Whether the storm has left the level (its own press on the menu button, say), and how to
    // go back into it; without them the storm goes on wherever it is.
    std::function<bool()> away;
    std::function<void()> comeBack;
    double longestStepMs = 2500;  // the longest pause of the hand
};

struct StormTally {
    int moves = 0;  // move events sent, paths included
    int paths = 0;
    int presses = 0;
    int releases = 0;
    int clicks = 0;
    int doubles = 0;
    int steps = 0;
    int menus = 0;
    int returns = 0;  // times the storm had left the level and was brought back
    double ms = 0;    // virtual time passed
};

class Storm {
  public:
    Storm(engine::Driver& driver, StormSpec spec)
        : driver_(driver), spec_(std::move(spec)), random_(spec_.seed) {}

    StormTally run() {
        for (int i = 0; i < spec_.events; ++i) {
            if (spec_.away && spec_.comeBack && spec_.away()) {
                if (down_) release(driver_.stage().pointer());
                spec_.comeBack();
                ++tally_.returns;
                live_ = liveClips(spec_.live);
            }
            if (i % 40 == 0) live_ = liveClips(spec_.live);
            step();
        }
        // The hand is lifted at the end, so that a scripted player starts from a free pointer.
        if (down_) release(driver_.stage().pointer());
        return tally_;
    }

  private:
    double uniform(double a, double b) { return std::uniform_real_distribution<>(a, b)(random_); }
    bool chance(double p) { return uniform(0, 1) < p; }

    engine::Point aim() {
        if (!live_.empty() && chance(spec_.liveShare)) {
            const auto& target =
                live_[std::uniform_int_distribution<size_t>(0, live_.size() - 1)(random_)];
            if (auto c = target.lock()) {
                if (auto b = c->globalBounds(); b && b->w > 0 && b->h > 0) {
                    // Mostly the middle of the picture, sometimes anywhere on it.
                    if (chance(0.5)) return {b->x + b->w / 2, b->y + b->h / 2};
                    return {uniform(b->x, b->x + b->w), uniform(b->y, b->y + b->h)};
                }
            }
        }
        const auto& a = spec_.area;
        return {uniform(a.x, a.x + a.w), uniform(a.y, a.y + a.h)};
    }

    // A path of a few moves from where the pointer stands, with a little shake on the way.
    void path(engine::Point to) {
        const engine::Point from = driver_.stage().pointer();
        const int n = std::uniform_int_distribution<>(2, 12)(random_);
        for (int k = 1; k <= n; ++k) {
            const double t = static_cast<double>(k) / n;
            const double shake = k < n ? uniform(-3, 3) : 0;
            driver_.move(
                {from.x + (to.x - from.x) * t + shake, from.y + (to.y - from.y) * t + shake});
        }
        tally_.moves += n;
        ++tally_.paths;
    }

    void press(engine::Point p) {
        driver_.press(p);
        down_ = true;
        ++tally_.presses;
    }
    void release(engine::Point p) {
        driver_.release(p);
        down_ = false;
        ++tally_.releases;
    }
    void pause(double ms) {
        driver_.advanceMs(ms);
        tally_.ms += ms;
        ++tally_.steps;
    }

    void step() {
        if (spec_.menuAndBack && chance(spec_.menuAndBackShare)) {
            if (down_) release(driver_.stage().pointer());
            spec_.menuAndBack();
            ++tally_.menus;
            live_ = liveClips(spec_.live);
            return;
        }
        const double r = uniform(0, 1);
        if (r < 0.30) {
            path(aim());
        } else if (r < 0.38) {
            driver_.move(aim());
            ++tally_.moves;
        } else if (r < 0.46) {
            if (down_) release(driver_.stage().pointer());
            press(chance(0.5) ? driver_.stage().pointer() : aim());
        } else if (r < 0.54) {
            release(chance(0.6) ? driver_.stage().pointer() : aim());
        } else if (r < 0.66) {
            // A click at a child's pace, the hand brought there along a path.
            if (down_) release(driver_.stage().pointer());
            const engine::Point p = aim();
            path(p);
            press(p);
            if (chance(0.5)) pause(uniform(20, 200));
            release(p);
            ++tally_.clicks;
        } else if (r < 0.71) {
            // A double press: the second comes while what the first started is under way.
            if (down_) release(driver_.stage().pointer());
            const engine::Point p = aim();
            for (int k = 0; k < 2; ++k) {
                press(p);
                release(p);
                if (k == 0) pause(uniform(30, 250));
            }
            ++tally_.doubles;
        } else if (r < 0.90) {
            // Mostly a tick or a few, sometimes a longer wait.
            pause(chance(0.8) ? uniform(5, 200) : uniform(200, spec_.longestStepMs));
        } else {
            // A press while something moves: a short step, then a click where the hand is.
            pause(uniform(10, 120));
            const engine::Point p = driver_.stage().pointer();
            if (down_) release(p);
            press(p);
            release(p);
            ++tally_.clicks;
        }
    }

    engine::Driver& driver_;
    StormSpec spec_;
    std::mt19937 random_;
    std::vector<engine::ClipRef> live_;
    bool down_ = false;
    StormTally tally_;
};

inline StormTally runStorm(engine::Driver& driver, StormSpec spec) {
    return Storm(driver, std::move(spec)).run();
}

// Watches one visit of a level: mark its entry (`entered`, each time it is entered) and the
// moment just before the press that leaves it (`leaving`); `leftovers` then lists, one line
// each, what that visit left running:
// - per-tick handlers, timers and delayed calls scheduled during the visit that are still to
//   run (what was there before the entry counts as the game's own);
// - tweens and transitions of clips that are no longer on the stage;
// - sound loops played during the visit that still sound;
// - a hidden system pointer.
class VisitWatch {
  public:
    VisitWatch(engine::Stage& stage, const engine::Tweener& tweens,
               const engine::TransitionManager& transitions, const engine::RecordingMixer& mixer)
        : stage_(stage), tweens_(tweens), transitions_(transitions), mixer_(mixer) {}

    void entered() {
        entryMark_ = stage_.scheduleMark();
        entryLog_ = mixer_.log().size();
    }
    void leaving() {
        leaveMark_ = stage_.scheduleMark();
        leaveLog_ = mixer_.log().size();
    }

    std::vector<std::string> leftovers() const {
        std::vector<std::string> found;
        static constexpr const char* kKinds[] = {"per-tick handler", "timer", "delayed call"};
        for (const engine::PendingWork& w : stage_.pendingWork()) {
            if (w.id < entryMark_ || w.id >= leaveMark_) continue;
            std::ostringstream line;
            line << kKinds[static_cast<int>(w.kind)];
            if (!w.name.empty()) line << " \"" << w.name << "\"";
            line << " of " << describe(w.owner, w.owned);
            found.push_back(line.str());
        }
        for (const auto& c : tweens_.tweenedClips()) {
            if (offStage(c)) found.push_back("tween of " + describe(c.lock(), true));
        }
        for (const auto& c : transitions_.transitioningClips()) {
            if (offStage(c)) found.push_back("transition of " + describe(c.lock(), true));
        }
        const auto& log = mixer_.log();
        for (size_t i = entryLog_; i < leaveLog_ && i < log.size(); ++i) {
            const auto& e = log[i];
            if (e.kind == engine::SoundEvent::Kind::play && e.loops > 1 &&
                mixer_.playbackSounding(e.playbackId)) {
                found.push_back("sound loop \"" + e.sound + "\"");
            }
        }
        if (!stage_.cursor().systemVisible) found.push_back("the system pointer hidden");
        return found;
    }

  private:
    static bool offStage(const engine::ClipRef& c) {
        auto p = c.lock();
        return p && !p->onStage();
    }
    static std::string describe(const std::weak_ptr<engine::Clip>& owner, bool owned) {
        if (!owned) return "nobody";
        auto c = owner.lock();
        if (!c) return "a clip gone";
        std::string path = c->name().empty() ? "(unnamed)" : c->name();
        for (auto* at = c->parent(); at; at = at->parent()) {
            path = (at->name().empty() ? "(unnamed)" : at->name()) + "." + path;
        }
        return path + (c->onStage() ? "" : " (off the stage)");
    }

    engine::Stage& stage_;
    const engine::Tweener& tweens_;
    const engine::TransitionManager& transitions_;
    const engine::RecordingMixer& mixer_;
    uint64_t entryMark_ = 0;
    uint64_t leaveMark_ = 0;
    size_t entryLog_ = 0;
    size_t leaveLog_ = 0;
};

// A storm that must have pressed often enough to mean something (a tenth of its events), with
// what it sent said on the error stream.
inline StormTally runCheckedStorm(engine::Driver& driver, const StormSpec& spec) {
    const StormTally tally = runStorm(driver, spec);
    EXPECT_GT(tally.presses, spec.events / 10);
    std::cerr << "storm: " << tally.moves << " moves, " << tally.presses << " presses, "
              << tally.returns << " returns, " << tally.ms / 1000 << " s\n";
    return tally;
}

}  // namespace tt::test
