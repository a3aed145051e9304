#pragma once
// What every level stands on: its screen label, finding its clips, delayed steps that keep to
// the visit that scheduled them, its chain of named steps, handlers that it places and that its
// leaving removes, controls that act once per showing, and its carrier.
//
// The root calls enter() on the level's entry; leave() runs by itself when the root arrives at
// another screen (and may be called early, e.g. by a menu button). A level's own quirks go in
// onEnter() / onLeave(): which loops it stops, which controls it guards.
//
//   class Attic : public games::LevelBase {
//     public:
//       explicit Attic(MyGame& g) : LevelBase(g, "page1"), g_(g) {
//           useCarrier("dragMc", "hitMc");
//           stopsOnLeave(g.vacuumChannel);
//           steps().add("feedFunc_1", [this] { ... }, 800, "feedFunc_2");
//           steps().callableFrom(g, {"feedFunc_9"}, [this] { return shown(); });
//       }
//     protected:
//       void onEnter() override {
//           listen(engine::PointerEvent::Press, "clickFunc", [this](auto& p) { press(p); });
//           wireOnce(find("finalMc.nextBut"), "nextFun", [this] { ... });
//           after(500, "feedFunc_1");
//       }
//   };
//   // in the game root's screen entry:  attic_.enter();
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/clip/clip.h"
#include "games/common/game_root.h"
#include "games/common/hand_carrier.h"
#include "games/common/step_chain.h"

namespace games {

class LevelBase {
  public:
    LevelBase(GameRoot& root, std::string label);
    virtual ~LevelBase();
    LevelBase(const LevelBase&) = delete;
    LevelBase& operator=(const LevelBase&) = delete;

    const std::string& label() const { return label_; }
    GameRoot& gameRoot() const { return root_; }
    const engine::GameEnv& env() const { return root_.env(); }
    // The game root shows this level's screen.
    bool shown() const { return root_.screen() == label_; }
    engine::ClipRef find(std::string_view path) const { return root_.find(path); }
    bool entered() const { return entered_; }

    // The level's entry: a new visit begins (what an earlier visit scheduled is dropped), then
    // onEnter().
    void enter();
    // The level's end: every handler and tick it placed is removed, its once-controls go
    // dead, its loops stop, the carrier is put down and the system pointer shows; then
    // onLeave(). Runs once per visit, however often it is called.
    void leave();

    // --- steps
    // `step` after `ms`, only while this level is shown in the same visit.
    void after(double ms, std::function<void()> step);
    // The named step of the chain after `ms`, guarded the same way.
    void after(double ms, const std::string& stepName);
    StepChain& steps() { return steps_; }
    bool run(std::string_view stepName) { return steps_.run(stepName); }

    // --- handlers, recorded so that leave() removes them
    // On the whole screen of the app.
    void listen(engine::PointerEvent event, const std::string& name,
                std::function<void(const engine::PointerInfo&)> handler);
    // On one clip.
    void listen(const engine::ClipRef& clip, engine::PointerEvent event, const std::string& name,
                std::function<void(const engine::PointerInfo&)> handler);
    // A per-tick handler of the game root.
    void tick(const std::string& name, std::function<void()> fn);
    void untick(const std::string& name);
    // A loop (or any sound) that leaving stops.
    void stopsOnLeave(engine::Playback& channel);

    // --- controls
    // A button that acts once per showing: its first press (or click) runs `fn` and takes its
    // button mode away; later presses do nothing until rearm(). Armed when wired.
    void wireOnce(const engine::ClipRef& control, const std::string& name, std::function<void()> fn,
                  engine::PointerEvent event = engine::PointerEvent::Click);
    // Shows the control's panel again: its next press acts.
    void rearm(const std::string& name);
    bool armed(const std::string& name) const;
    // Not pressable until its step comes: dormant() takes presses away, wake() gives them back
    // (button mode and the hover growth are the caller's).
    static void dormant(const engine::ClipRef& clip);
    static void wake(const engine::ClipRef& clip);

    // --- the carrier
    // The level's carrier (inert, see HandCarrier); its clip path and tip name.
    void useCarrier(std::string path, std::string tipName);
    // Frames besides 1 that count as an empty hand on this level (a bare hand).
    void carrierEmptyFrames(std::initializer_list<int> frames) { carrierEmptyFrames_ = frames; }
    HandCarrier carrier() const;

  protected:
    virtual void onEnter() {}
    virtual void onLeave() {}

  private:
    struct Listener {
        engine::ClipRef clip;
        engine::PointerEvent event;
        std::string name;
    };
    struct Once {
        std::string name;
        engine::ClipRef control;
        bool armed = true;
    };
    Once* once(const std::string& name);

    GameRoot& root_;
    std::string label_;
    StepChain steps_;
    int visit_ = 0;
    bool entered_ = false;
    std::vector<Listener> listeners_;
    std::vector<std::string> ticks_;
    std::vector<engine::Playback*> loops_;  // not owned: the game's channels
    std::vector<Once> onces_;
    std::string carrierPath_, carrierTip_ = "hit";
    std::vector<int> carrierEmptyFrames_;
};

}  // namespace games
