#pragma once
// What the chores game's laundry and ironing pages share: their step chain's screen guard, the
// hint arrow whose frames each hold one hotspot or drop zone, picks used up on a press, drops
// over the arrow's zone, and the slides of their things into and out of view.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/host/game_env.h"

namespace chores {

class ChoresGame;

// A slide of 0.7 s with strong ease-out (or `seconds`) to x, y or both.
void slideTo(const engine::GameEnv& env, const engine::ClipRef& clip, std::optional<double> x,
             std::optional<double> y, double seconds = 0.7);

class HintedLevel {
  public:
    HintedLevel(ChoresGame& game, const char* screen, const char* arrow)
        : game_(game), screen_(screen), arrow_(arrow) {}

  protected:
    // A new visit of the page: steps that an earlier visit scheduled are dropped when they come
    // due, so that only one chain of steps runs however quickly the page is left and entered.
    void beginVisit() { ++visit_; }
    bool shown() const;
    engine::ClipRef find(std::string_view path) const;
    // The step after `ms`, only while the page is still shown in the same visit.
    void after(double ms, std::function<void()> step);
    // The hint arrow to frame n; with a hotspot, that hotspot is made live.
    void arrow(int frame, const char* hotspot = nullptr);
    int arrowFrame() const;
    // A press on the live hotspot of that name: the click sound, and the hotspot is used up.
    bool usesHotspot(const std::string& pressed, const char* name);
    bool hotspotLive(const char* name) const;
    // The carrier's tip over the arrow's zone.
    bool overZone() const;
    // The carried thing put down: the carrier shows nothing, the hint goes, the drop sound.
    void drop();
    // The page's handlers on the whole screen of the app.
    void listen(engine::PointerEvent event, const char* name,
                std::function<void(const engine::PointerInfo&)> handler);

    ChoresGame& game_;

  private:
    const char* screen_;
    const char* arrow_;
    int visit_ = 0;
};

}  // namespace chores
