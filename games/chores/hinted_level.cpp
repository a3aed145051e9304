/*
 * Gives level pages their shared hint handling: an arrow clip whose frame marks the current step
 * and whose children are the places to press or drop on. A level moves the arrow to a step, tests
 * presses and the carrier against it, and ends a drop by resetting both. Sounds, carrier and
 * delays come from the game root.
 */
#include "games/chores/hinted_level.h"

#include "games/chores/chores_game.h"
#include "games/chores/play_kit.h"

namespace chores {

using engine::ClipRef;

void slideTo(const engine::GameEnv& env, const ClipRef& clip, std::optional<double> x,
             std::optional<double> y, double seconds) {
    engine::TweenDef t;
    t.durationSec = seconds;
    t.ease = engine::Easing::StrongOut;
    t.x = x;
    t.y = y;
    env.tweens.tween(clip, t);
}

bool HintedLevel::shown() const {
    return game_.screen() == screen_;
}
ClipRef HintedLevel::find(std::string_view path) const {
    return game_.find(path);
}
void HintedLevel::after(double ms, std::function<void()> step) {
    game_.delayedStep(ms, screen_, [this, visit = visit_, step = std::move(step)] {
        // The screen label alone cannot tell two visits apart. A step scheduled while visit_ was 3
        // is dropped if visit_ is 4 when it falls due, even though the same page is shown.
        if (visit == visit_) step();
    });
}
void HintedLevel::arrow(int frame, const char* hotspot) {
    ClipRef a = find(arrow_);
    a.gotoAndStop(frame);
    if (hotspot) a.child(hotspot).setButtonMode(true);
}
int HintedLevel::arrowFrame() const {
    return find(arrow_).currentFrame();
}
bool HintedLevel::hotspotLive(const char* name) const {
    ClipRef spot = find(arrow_).child(name);
    // A hotspot that the arrow lacks counts as not live.
    return spot && spot.buttonMode();
}
bool HintedLevel::usesHotspot(const std::string& pressed, const char* name) {
    if (pressed != name || !hotspotLive(name)) return false;
    game_.rollsound1();
    // Button mode serves as a one-time flag: a second press is refused until arrow() turns it on
    // again.
    find(arrow_).child(name).setButtonMode(false);
    return true;
}
bool HintedLevel::overZone() const {
    return tipOverlaps(game_.carrier(), find(arrow_).child("hit1"));
}
void HintedLevel::drop() {
    game_.putThing();
    find(arrow_).gotoAndStop(1);
    game_.dropsound();
}
void HintedLevel::listen(engine::PointerEvent event, const char* name,
                         std::function<void(const engine::PointerInfo&)> handler) {
    game_.stage().root()->on(event, name, std::move(handler), game_.root().lock());
}

}  // namespace chores
