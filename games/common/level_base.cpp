/*
 * Runs a level as a series of visits and undoes at the end of each what was placed during it.
 * Entering raises the visit counter and arms the once-controls before onEnter() wires things up;
 * handlers and ticks are recorded as they are placed, so that leaving can take them off again.
 * Delayed steps are not cancelled: each compares its own visit number with the current one when it
 * comes due.
 */
#include "games/common/level_base.h"

#include <algorithm>

namespace games {

using engine::ClipRef;
using engine::PointerEvent;
using engine::PointerInfo;

LevelBase::LevelBase(GameRoot& root, std::string label)
    : root_(root),
      label_(std::move(label)),
      steps_([this](double ms, const std::string& name) { after(ms, name); }) {
    root_.addLevel(*this);
}

LevelBase::~LevelBase() {
    root_.removeLevel(*this);
}

void LevelBase::enter() {
    ++visit_;
    entered_ = true;
    // The records outlive a visit, so controls wired earlier are live again even if onEnter() does
    // not wire them anew.
    for (Once& o : onces_) o.armed = true;
    onEnter();
}

void LevelBase::leave() {
    if (!entered_) return;
    // Cleared before the teardown, so a leave() reached again from within it, for example from
    // onLeave(), returns at once.
    entered_ = false;
    // On a first visit enter() makes the counter 1 and this makes it 2, so a step that captured 1
    // no longer matches, not even after the next enter() makes it 3.
    ++visit_;  // what this visit scheduled is dropped
    for (const Listener& l : listeners_) {
        if (auto c = l.clip.lock()) c->off(l.event, l.name);
    }
    listeners_.clear();
    for (const std::string& t : ticks_) root_.offTick(t);
    ticks_.clear();
    // Unlike listeners and ticks, this list is not cleared: a channel registered once, say in the
    // constructor, is stopped on every leave. The pointers are not owned, so a channel must
    // outlive its use here.
    for (engine::Playback* loop : loops_) loop->stop();
    for (Once& o : onces_) o.armed = false;
    if (!carrierPath_.empty()) carrier().putDown();
    root_.stage().setSystemPointerVisible(true);
    onLeave();
}

// ---- steps ---------------------------------------------------------------------------------

void LevelBase::after(double ms, std::function<void()> step) {
    // The visit number is captured by value at scheduling time, while visit_ in the body is read
    // when the delay ends.
    root_.delayedStep(ms, label_, [this, visit = visit_, step = std::move(step)] {
        if (visit == visit_) step();
    });
}

void LevelBase::after(double ms, const std::string& stepName) {
    // Goes through the overload above for the visit check; the name is handed to the chain only
    // when the delay is over.
    after(ms, [this, stepName] { steps_.run(stepName); });
}

// ---- handlers ------------------------------------------------------------------------------

void LevelBase::listen(PointerEvent event, const std::string& name,
                       std::function<void(const PointerInfo&)> handler) {
    listen(ClipRef(root_.stage().root()), event, name, std::move(handler));
}

void LevelBase::listen(const ClipRef& clip, PointerEvent event, const std::string& name,
                       std::function<void(const PointerInfo&)> handler) {
    auto c = clip.lock();
    if (!c) return;
    c->on(event, name, std::move(handler), root_.root().lock());
    // The same clip, event and name are recorded once, so repeated calls do not make leave()
    // remove the handler twice.
    const bool known = std::any_of(listeners_.begin(), listeners_.end(), [&](const Listener& l) {
        return l.clip == clip && l.event == event && l.name == name;
    });
    if (!known) listeners_.push_back({clip, event, name});
}

void LevelBase::tick(const std::string& name, std::function<void()> fn) {
    root_.onTick(name, std::move(fn));
    if (std::find(ticks_.begin(), ticks_.end(), name) == ticks_.end()) ticks_.push_back(name);
}

void LevelBase::untick(const std::string& name) {
    root_.offTick(name);
    std::erase(ticks_, name);
}

void LevelBase::stopsOnLeave(engine::Playback& channel) {
    if (std::find(loops_.begin(), loops_.end(), &channel) == loops_.end()) {
        loops_.push_back(&channel);
    }
}

// ---- controls ------------------------------------------------------------------------------

LevelBase::Once* LevelBase::once(const std::string& name) {
    // The pointer returned goes stale when onces_ grows, so use it at once and don't store it.
    auto it =
        std::find_if(onces_.begin(), onces_.end(), [&](const Once& o) { return o.name == name; });
    return it == onces_.end() ? nullptr : &*it;
}

void LevelBase::wireOnce(const ClipRef& control, const std::string& name, std::function<void()> fn,
                         PointerEvent event) {
    // Wiring the same name again, as onEnter() does on each visit, reuses its record, points it at
    // the new control and arms it.
    if (Once* o = once(name)) {
        o->control = control;
        o->armed = true;
    } else {
        onces_.push_back({name, control, true});
    }
    root_.wireButton(
        control, name,
        [this, name, fn = std::move(fn)] {
            // Looked up by name at each press, because a record's address may change when later
            // controls are added.
            Once* o = once(name);
            if (!o || !o->armed) return;
            // Disarmed before fn() runs, so a rearm() of this name inside fn() lasts.
            o->armed = false;
            o->control.setButtonMode(false);
            fn();
        },
        event);
}

void LevelBase::rearm(const std::string& name) {
    if (Once* o = once(name)) {
        o->armed = true;
        o->control.setButtonMode(true);
    }
}

bool LevelBase::armed(const std::string& name) const {
    auto it =
        std::find_if(onces_.begin(), onces_.end(), [&](const Once& o) { return o.name == name; });
    return it != onces_.end() && it->armed;
}

void LevelBase::dormant(const ClipRef& clip) {
    clip.setPressable(false);
    clip.setChildrenPressable(false);
}

void LevelBase::wake(const ClipRef& clip) {
    clip.setPressable(true);
}

// ---- the carrier ---------------------------------------------------------------------------

void LevelBase::useCarrier(std::string path, std::string tipName) {
    carrierPath_ = std::move(path);
    carrierTip_ = std::move(tipName);
}

// Built anew on each call, which finds the clip by its path again and makes it inert again.
HandCarrier LevelBase::carrier() const {
    HandCarrier hand(root_.stage(), find(carrierPath_), carrierTip_);
    hand.setEmptyFrames(carrierEmptyFrames_);
    return hand;
}

}  // namespace games
