#pragma once
// The stage: the display tree, the one clock (frame ticks, per-tick handlers, timers and
// one-shot delayed calls), and the hooks the other runtime modules plug into.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <queue>
#include <string>
#include <vector>

#include "engine/clip/clip.h"
#include "engine/stage/random.h"

namespace engine {

// Something that advances with the frame ticks after the per-tick handlers (tweens,
// transitions).
class TickSystem {
  public:
    virtual ~TickSystem() = default;
    virtual void tick(int64_t nowUs) = 0;
    // Ends whatever belongs to clips inside `subtree`.
    virtual void dropOwnedBy(const Clip& /*subtree*/) {}
    // Whether the next tick has work for it.
    virtual bool busy() const { return true; }
};

using TimerId = uint64_t;

// Keys the device reports: its Back, Menu and Search keys told apart from the others.
enum class Key { Back, Menu, Search, Other };

struct KeyEvent {
    Key key = Key::Other;
    int code = 0;      // the platform's key code, for the others
    std::string name;  // a readable name, for logs
};

struct CursorState {
    bool systemVisible = true;  // the system pointer is shown
    bool hand = false;          // the hand pointer over a clip in button mode
};

// Something the clock will still run, as tests see it: a per-tick handler, a timer or a
// one-shot delayed call, with the owner whose end ends it (none for ownerless ones). Ids grow
// in the order things were scheduled (see Stage::scheduleMark).
struct PendingWork {
    enum class Kind { Tick, Timer, Call };
    Kind kind = Kind::Call;
    uint64_t id = 0;
    std::string name;  // of a per-tick handler
    std::weak_ptr<Clip> owner;
    bool owned = false;
};

struct TimerSpec {
    double delayMs = 1000;
    int repeatCount = 0;        // 0: repeats until stopped
    std::weak_ptr<Clip> owner;  // ends with this clip when set
};

class Stage {
  public:
    static constexpr int kFrameRate = 24;

    Stage();
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    // The top of the display tree, in stage (window) coordinates.
    const ClipPtr& root() const { return root_; }

    // Makes a clip of a symbol (with its first frame built); its first-frame actions run when it
    // is added to a parent.
    ClipPtr instantiate(const std::shared_ptr<GameContext>& context,
                        std::shared_ptr<const Symbol> symbol, std::string name = {});
    ClipPtr instantiate(const std::shared_ptr<GameContext>& context, std::string_view symbolId,
                        std::string name = {});
    // A clip with no symbol: a plain container, or a holder of one graphic.
    ClipPtr createContainer(std::string name = {}, std::shared_ptr<const Graphic> graphic = {});

    // Time. `now` is virtual in tests and follows the wall clock in the app.
    int64_t nowUs() const { return nowUs_; }
    double nowMs() const { return static_cast<double>(nowUs_) / 1000.0; }
    long long tickCount() const { return tickIndex_; }
    bool inTick() const { return inTick_; }
    void advanceMs(double ms);
    void advanceTicks(int ticks);  // runs exactly `ticks` frame ticks and what falls due before
    void advanceTo(int64_t us);
    // When something is next due: the next frame tick while a clip plays or a tick handler or
    // tick system has work, otherwise the next timer or delayed call; nothing when all is still.
    std::optional<int64_t> nextDueUs() const;

    // Per-tick handlers, identified by owner and name.
    void onTick(const ClipPtr& owner, std::string name, std::function<void()> fn);
    void offTick(const Clip& owner, std::string_view name);
    bool hasTick(const Clip& owner, std::string_view name) const;

    // Repeating timers; fn gets the count of firings so far (from 1).
    TimerId startTimer(const TimerSpec& spec, std::function<void(int)> fn);
    void stopTimer(TimerId id);
    bool timerRunning(TimerId id) const;
    // One-shot delayed call; never cancelled, except when its owner goes.
    void callLater(double delayMs, const std::weak_ptr<Clip>& owner, std::function<void()> fn);
    size_t pendingCalls() const;
    // What is still to run: per-tick handlers, timers and delayed calls whose owner lives (or
    // that have none), oldest first within each kind.
    std::vector<PendingWork> pendingWork() const;
    // The id the next thing scheduled will get: what has a smaller id was scheduled before.
    uint64_t scheduleMark() const { return nextId_; }

    Random& random() { return random_; }

    // Ends everything a game owns: removes `root` from its parent and drops its tick handlers,
    // timers, delayed calls, tick-system work and the listeners it placed on other clips.
    void unload(const ClipPtr& root);

    void addSystem(TickSystem* system);
    void removeSystem(TickSystem* system);
    // Runs a transition request from a frame action (set by the motion module).
    std::function<void(Clip&, const TransitionSpec&)> transitionHook;

    // Something visible changed since the last draw.
    bool dirty() const { return dirty_; }
    void markDirty() { dirty_ = true; }
    void clearDirty() { dirty_ = false; }

    // Runs `fn` between ticks, after what is running now; due at the current time.
    void post(std::function<void()> fn);

    // Pointer input, in stage (window) coordinates. Only the primary button (1) presses.
    void pointerDown(Point p, int button = 1);
    void pointerUp(Point p, int button = 1);
    void pointerMove(Point p);
    Point pointer() const { return pointer_; }
    // The topmost visible clip whose art lies under the point (the root when none).
    ClipPtr hitTarget(Point p) const;
    ClipRef pressed() const { return pressed_; }
    ClipRef hovered() const { return hovered_; }

    // Keeps a clip's origin on the pointer, in its parent's coordinates, on every move.
    void follow(const ClipPtr& clip);
    void stopFollow();
    ClipRef followed() const { return followed_; }

    void setSystemPointerVisible(bool visible);
    CursorState cursor() const;

    void keyDown(const KeyEvent& key);
    void onKey(const ClipPtr& owner, std::string name, std::function<void(const KeyEvent&)> fn);
    void offKey(const Clip& owner, std::string_view name);

  private:
    friend class Clip;
    struct Entry {
        int64_t dueUs;
        uint64_t seq;
        int kind;  // 0 tick, 1 timer, 2 call
        uint64_t id;
        bool operator>(const Entry& o) const {
            return dueUs != o.dueUs ? dueUs > o.dueUs : seq > o.seq;
        }
    };
    struct TickHandler {
        uint64_t id;
        std::weak_ptr<Clip> owner;
        const Clip* ownerKey;
        std::string name;
        std::shared_ptr<std::function<void()>> fn;
    };
    struct Timer {
        TimerSpec spec;
        bool hasOwner;
        std::function<void(int)> fn;
        int count = 0;
        int64_t startUs;
    };
    struct Call {
        std::weak_ptr<Clip> owner;
        bool hasOwner;
        std::function<void()> fn;
    };

    struct KeyHandler {
        std::weak_ptr<Clip> owner;
        const Clip* ownerKey;
        std::string name;
        std::shared_ptr<std::function<void(const KeyEvent&)>> fn;
    };

    void runTick();
    void deliver(PointerEvent event, const ClipPtr& target, Point p);
    void updateHover(Point p);
    void moveFollowed(Point p);
    void schedule(int64_t due, int kind, uint64_t id);
    void runEntry(const Entry& e);
    static int64_t tickTime(long long n) { return n * 1000000LL / kFrameRate; }

    ClipPtr root_;
    int64_t nowUs_ = 0;
    long long tickIndex_ = 0;  // ticks run so far
    bool inTick_ = false;
    bool dirty_ = true;
    uint64_t seq_ = 0;
    uint64_t nextId_ = 1;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue_;
    std::vector<TickHandler> tickHandlers_;
    std::map<uint64_t, Timer> timers_;
    std::map<uint64_t, Call> calls_;
    std::vector<TickSystem*> systems_;
    Random random_;

    Point pointer_;
    std::weak_ptr<Clip> pressed_;
    std::weak_ptr<Clip> hovered_;
    std::weak_ptr<Clip> followed_;
    bool systemPointerVisible_ = true;
    bool buttonDown_ = false;
    std::vector<KeyHandler> keyHandlers_;
};

}  // namespace engine
