/*
 * Creates clips and runs the virtual clock that drives them. advanceTo repeatedly takes the
 * earlier of the next frame tick and the top of the queue. That queue holds only ids, while the
 * work itself sits in timers_ and calls_; cancelling erases it there, and the leftover entry does
 * nothing when it comes up. A tick advances playing clips, then runs the per-tick handlers, then
 * the tick systems. Callbacks may add, stop or unload things meanwhile, so the tick loops work on
 * copies and check again before each step. Owners are held weakly, and work whose owner has died
 * is dropped.
 */
#include "engine/stage/stage.h"

#include <algorithm>

namespace engine {

Stage::Stage() {
    root_ = createContainer("root");
}

Stage::~Stage() {
    // Clips go first: their behaviours may still reach the stage while they are destroyed.
    root_.reset();
    tickHandlers_.clear();
    keyHandlers_.clear();
    timers_.clear();
    calls_.clear();
}

ClipPtr Stage::instantiate(const std::shared_ptr<GameContext>& context,
                           std::shared_ptr<const Symbol> symbol, std::string name) {
    if (!symbol) return nullptr;
    auto c = std::make_shared<Clip>(Clip::Private{}, *this, context, std::move(symbol), nullptr);
    c->name_ = std::move(name);
    // Runs after make_shared because shared_from_this cannot be used inside a constructor.
    c->construct();
    return c;
}

ClipPtr Stage::instantiate(const std::shared_ptr<GameContext>& context, std::string_view symbolId,
                           std::string name) {
    // A missing context, library or symbol ends as a null symbol, which the other overload answers
    // with a null clip.
    auto sym = context && context->library ? context->library->find(symbolId) : nullptr;
    return instantiate(context, std::move(sym), std::move(name));
}

ClipPtr Stage::createContainer(std::string name, std::shared_ptr<const Graphic> graphic) {
    auto c = std::make_shared<Clip>(Clip::Private{}, *this, nullptr, nullptr, std::move(graphic));
    c->name_ = std::move(name);
    c->initialPending_ = false;
    return c;
}

// ---- time ---------------------------------------------------------------------------------

void Stage::schedule(int64_t due, int kind, uint64_t id) {
    // The heap alone keeps no order among equal times; the sequence number makes entries due
    // together run in the order they were scheduled.
    queue_.push({due, seq_++, kind, id});
}

void Stage::advanceTo(int64_t us) {
    // Time never runs backwards. The current time itself is let through, so that work from post,
    // which is due now, still runs.
    if (us < nowUs_) return;
    for (;;) {
        // The next frame tick competes with the queued timers and calls.
        const int64_t tickDue = tickTime(tickIndex_ + 1);
        const bool haveQueued = !queue_.empty() && queue_.top().dueUs <= us;
        // On a tie the queued entry runs before the tick.
        if (haveQueued && queue_.top().dueUs <= tickDue) {
            // Copied and popped before it runs, because the callback may push new entries onto the
            // queue.
            Entry e = queue_.top();
            queue_.pop();
            // An entry may be due earlier than the clock already stands; it then runs at the
            // current time.
            nowUs_ = std::max(nowUs_, e.dueUs);
            runEntry(e);
            continue;
        }
        if (tickDue <= us) {
            nowUs_ = tickDue;
            runTick();
            continue;
        }
        break;
    }
    nowUs_ = us;
}

std::optional<int64_t> Stage::nextDueUs() const {
    const int64_t tick = tickTime(tickIndex_ + 1);
    if (!tickHandlers_.empty()) return tick;
    for (const TickSystem* s : systems_) {
        if (s->busy()) return tick;
    }
    std::vector<const Clip*> walk{root_.get()};
    while (!walk.empty()) {
        const Clip* c = walk.back();
        walk.pop_back();
        if (c->playing_ && c->totalFrames() > 1) return tick;
        for (const ClipPtr& child : c->children_) walk.push_back(child.get());
    }
    // The top entry may belong to a stopped timer, so waking at this time can turn out to run
    // nothing.
    if (!queue_.empty()) return queue_.top().dueUs;
    return std::nullopt;
}

void Stage::advanceMs(double ms) {
    // Rounds to the nearest microsecond: 41.6666 ms becomes 41667.
    advanceTo(nowUs_ + static_cast<int64_t>(ms * 1000.0 + 0.5));
}

void Stage::advanceTicks(int ticks) {
    // Aims at exact tick times. At 24 ticks a second the first falls at 41666 us, which
    // advanceMs(41.66) would just miss.
    for (int i = 0; i < ticks; ++i) advanceTo(tickTime(tickIndex_ + 1));
}

void Stage::runTick() {
    // Counted before anything runs, so a handler asking for the next tick time already gets the
    // following one.
    ++tickIndex_;
    inTick_ = true;
    // 1. Every playing clip that existed before the tick advances one frame, parents first.
    std::vector<ClipPtr> playing;
    std::vector<const Clip*> stack;
    std::vector<ClipPtr> walk{root_};
    while (!walk.empty()) {
        ClipPtr c = std::move(walk.back());
        walk.pop_back();
        if (c->playing_ && c->totalFrames() > 1 && c->createdTick_ < tickIndex_) {
            playing.push_back(c);
        }
        // Pushed in reverse so that the first child is popped first: a parent, then each child
        // with its subtree in order.
        for (auto it = c->children_.rbegin(); it != c->children_.rend(); ++it) walk.push_back(*it);
    }
    for (const ClipPtr& c : playing) {
        // Checked again, since a clip advanced earlier in this loop may have stopped this one or
        // taken it off the stage.
        if (c->playing_ && c->onStage()) c->advance();
    }
    // 2. Per-tick handlers, from a snapshot.
    std::vector<TickHandler> handlers = tickHandlers_;
    for (const TickHandler& h : handlers) {
        // Compares the function pointer rather than owner and name: a handler removed and added
        // again under the same name during this tick is a new one and waits for the next tick.
        const bool still = std::any_of(tickHandlers_.begin(), tickHandlers_.end(),
                                       [&](const TickHandler& x) { return x.fn == h.fn; });
        if (!still) continue;
        // Holding the owner keeps the clip alive until its handler returns.
        auto owner = h.owner.lock();
        if (!owner) continue;
        auto fn = h.fn;
        (*fn)();
    }
    std::erase_if(tickHandlers_, [](const TickHandler& h) { return h.owner.expired(); });
    // 3. Tweens and transitions.
    std::vector<TickSystem*> systems = systems_;
    for (TickSystem* s : systems) {
        // The pointer is used only while still registered, as a system removed during this tick
        // may already be destroyed.
        if (std::find(systems_.begin(), systems_.end(), s) != systems_.end()) s->tick(nowUs_);
    }
    inTick_ = false;
}

void Stage::onTick(const ClipPtr& owner, std::string name, std::function<void()> fn) {
    // The first registration wins. Replacing a handler takes an offTick before the new onTick.
    if (!owner || hasTick(*owner, name)) return;
    tickHandlers_.push_back({nextId_++, owner, owner.get(), std::move(name),
                             std::make_shared<std::function<void()>>(std::move(fn))});
}

void Stage::offTick(const Clip& owner, std::string_view name) {
    std::erase_if(tickHandlers_, [&](const TickHandler& h) {
        return h.ownerKey == &owner && h.name == name && !h.owner.expired();
    });
}

bool Stage::hasTick(const Clip& owner, std::string_view name) const {
    // The address alone does not identify an owner, because a new clip can be given the address of
    // a dead one.
    return std::any_of(tickHandlers_.begin(), tickHandlers_.end(), [&](const TickHandler& h) {
        return h.ownerKey == &owner && h.name == name && !h.owner.expired();
    });
}

TimerId Stage::startTimer(const TimerSpec& spec, std::function<void(int)> fn) {
    const uint64_t id = nextId_++;
    // Whether there was an owner is noted now, since later an expired weak_ptr looks the same as
    // one never set.
    timers_[id] = Timer{spec, !spec.owner.expired(), std::move(fn), 0, nowUs_};
    schedule(nowUs_ + static_cast<int64_t>(spec.delayMs * 1000.0 + 0.5), 1, id);
    return id;
}

void Stage::stopTimer(TimerId id) {
    // The queue entry stays behind and finds nothing. Ids are not reused, so it cannot hit a later
    // timer.
    timers_.erase(id);
}

bool Stage::timerRunning(TimerId id) const {
    return timers_.count(id) > 0;
}

void Stage::callLater(double delayMs, const std::weak_ptr<Clip>& owner, std::function<void()> fn) {
    const uint64_t id = nextId_++;
    calls_[id] = Call{owner, !owner.expired(), std::move(fn)};
    schedule(nowUs_ + static_cast<int64_t>(std::max(0.0, delayMs) * 1000.0 + 0.5), 2, id);
}

void Stage::post(std::function<void()> fn) {
    callLater(0, {}, std::move(fn));
}

size_t Stage::pendingCalls() const {
    // Includes calls whose owner has died until they fall due; pendingWork leaves those out.
    return calls_.size();
}

std::vector<PendingWork> Stage::pendingWork() const {
    std::vector<PendingWork> work;
    auto alive = [](bool owned, const std::weak_ptr<Clip>& owner) {
        return !owned || !owner.expired();
    };
    for (const TickHandler& h : tickHandlers_) {
        if (!h.owner.expired())
            work.push_back({PendingWork::Kind::Tick, h.id, h.name, h.owner, true});
    }
    // The maps are ordered by id and ids only grow, which gives the oldest first.
    for (const auto& [id, t] : timers_) {
        if (alive(t.hasOwner, t.spec.owner)) {
            work.push_back({PendingWork::Kind::Timer, id, {}, t.spec.owner, t.hasOwner});
        }
    }
    for (const auto& [id, c] : calls_) {
        if (alive(c.hasOwner, c.owner)) {
            work.push_back({PendingWork::Kind::Call, id, {}, c.owner, c.hasOwner});
        }
    }
    return work;
}

void Stage::runEntry(const Entry& e) {
    if (e.kind == 1) {
        auto it = timers_.find(e.id);
        if (it == timers_.end()) return;
        Timer& t = it->second;
        if (t.hasOwner && t.spec.owner.expired()) {
            timers_.erase(it);
            return;
        }
        const int count = ++t.count;
        const bool last = t.spec.repeatCount > 0 && count >= t.spec.repeatCount;
        // A copy, because erasing the timer, here or by stopTimer inside the callback, destroys
        // the stored function and leaves `t` dangling.
        auto fn = t.fn;
        if (last) {
            timers_.erase(it);
        } else {
            // Counted from the due time, not from the clock, so delays do not add up. It is queued
            // before the callback, so that stopTimer called there ends the timer.
            schedule(e.dueUs + static_cast<int64_t>(t.spec.delayMs * 1000.0 + 0.5), 1, e.id);
        }
        fn(count);
    } else if (e.kind == 2) {
        auto it = calls_.find(e.id);
        if (it == calls_.end()) return;
        // Taken out of the map first, so the running call no longer counts as pending.
        Call c = std::move(it->second);
        calls_.erase(it);
        if (c.hasOwner && c.owner.expired()) return;
        c.fn();
    }
}

// ---- systems and unloading ------------------------------------------------------------------

void Stage::addSystem(TickSystem* system) {
    // Systems are held as plain pointers without ownership, so each must be removed before it is
    // destroyed.
    if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) {
        systems_.push_back(system);
    }
}

void Stage::removeSystem(TickSystem* system) {
    std::erase(systems_, system);
}

void Stage::unload(const ClipPtr& game) {
    if (!game) return;
    auto inside = [&](const std::weak_ptr<Clip>& owner) {
        auto o = owner.lock();
        // An owner already gone counts as inside, so dead work is swept too. Timers and calls that
        // never had an owner are kept by the hasOwner tests below.
        return !o || game->contains(*o);
    };
    std::erase_if(tickHandlers_, [&](const TickHandler& h) { return inside(h.owner); });
    std::erase_if(timers_, [&](const auto& kv) {
        return kv.second.hasOwner && inside(kv.second.spec.owner);
    });
    std::erase_if(calls_,
                  [&](const auto& kv) { return kv.second.hasOwner && inside(kv.second.owner); });
    std::erase_if(keyHandlers_, [&](const KeyHandler& h) { return inside(h.owner); });
    root_->dropListenersOwnedBy(*game);
    // Walks the live list, so dropOwnedBy must not add or remove systems.
    for (TickSystem* s : systems_) s->dropOwnedBy(*game);
    if (ClipPtr f = followed_.lock(); f && game->contains(*f)) followed_.reset();
    game->removeFromParent();
    setSystemPointerVisible(true);
    markDirty();
}

}  // namespace engine
