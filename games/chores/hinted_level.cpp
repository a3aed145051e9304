/*
 * Runs the pick-and-drop cycle around the hint arrow: arrow() makes a hotspot live, usesHotspot()
 * spends it on a press, and overZone() tests the carrier's tip against `hit1` before drop()
 * empties the carrier. Button mode is the live mark throughout.
 */
#include "games/chores/hinted_level.h"

#include "games/chores/chores_game.h"
#include "games/chores/play_kit.h"

namespace chores {

using engine::ClipRef;

HintedLevel::HintedLevel(ChoresGame& game, const char* screen, const char* arrow)
    : LevelBase(game, screen), game_(game), arrow_(arrow) {
    useCarrier("dragMc", "hitMc");
    stopsOnLeave(game_.showersoundChannel);
    stopsOnLeave(game_.watersoundChannel);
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
    return spot && spot.buttonMode();
}
bool HintedLevel::usesHotspot(const std::string& pressed, const char* name) {
    if (pressed != name || !hotspotLive(name)) return false;
    game_.rollsound1();
    find(arrow_).child(name).setButtonMode(false);
    return true;
}
bool HintedLevel::overZone() const {
    return game_.hand().tipOverlaps(find(arrow_).child("hit1"));
}
void HintedLevel::drop() {
    game_.putThing();
    // Callers test overZone() before drop(), because this takes the arrow off the frame that holds
    // the zone.
    find(arrow_).gotoAndStop(1);
    game_.dropsound();
}

}  // namespace chores
