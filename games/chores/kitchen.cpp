/*
 * Plays the kitchen page as a chain of dt1_Fun steps: outfit, a menu of three step buttons, then
 * washing, sink and drying. A step either sets clips moving and schedules the next through
 * later(), or makes a hotspot or thing live and waits for the player or for a clip that calls a
 * step by name. LevNum picks the menu's open button, countt1 drives the sink's frames, and
 * skipval1 and skipval2 cancel waiting steps. arrow() has to come before hotspotLive(), which
 * looks the hotspot up in the arrow as it then stands.
 */
#include "games/chores/kitchen.h"

#include <array>
#include <cmath>
#include <memory>
#include <utility>

#include "engine/motion/transitions.h"
#include "engine/motion/tweener.h"
#include "games/chores/chores_game.h"
#include "games/chores/play_kit.h"
#include "games/common/level_motion.h"

namespace chores {

using engine::ClipRef;
using engine::PointerEvent;
using engine::PointerInfo;

namespace {

constexpr const char* kPage = "page2";

// Where each frame of the hint arrow points, in the scene's own coordinates (the scene may be
// zoomed) or, for the things on the root (tools, panels), in play-area coordinates.
struct ArrowPlace {
    double x, y;
    bool inScene;
};
// Indexed by the arrow frame itself, so arrow() reads entries 2 to 22 and the first two only fill
// the gap. The points match where the steps put things: tubMc1 slides to -271 for frame 2, tool_1
// to 715 for frame 4, tool_4 to 80 for frame 19. If one moves, the other has to follow.
constexpr std::array<ArrowPlace, 23> kArrowPlaces{{
    {0, 0, false},       // 1: no hint
    {0, 0, false},       // (unused)
    {-271, 120, true},   // 2: the washing tub
    {17, 99, true},      // 3: the sink
    {715, 200, false},   // 4: the soap
    {715, 320, false},   // 5: the sponge
    {17, 20, true},      // 6: the tap, on
    {17, 20, true},      // 7: the tap, off
    {17, 110, true},     // 8: the rinsed dish
    {279, 110, true},    // 9: the rack
    {-283, -120, true},  // 10: door 1, its hotspot over the door
    {-105, -120, true},  // 11: door 2
    {279, 110, true},    // 12: the next dish on the rack
    {150, 330, false},   // 13: the towel
    {400, 250, false},   // 14: the dish on the drying panel
    {400, 250, false},   // 15: the dried dish
    {17, 99, true},      // 16: the sink, scrubbed (two zones)
    {17, 20, true},      // 17: the tap, on
    {17, 20, true},      // 18: the tap, off
    {80, 200, false},    // 19: the sink cleaner
    {80, 320, false},    // 20: the brush
    {-88, 60, true},     // 21: the apron onto the character
    {-88, 60, true},     // 22: the gloves onto the character
}};

// What the sink's close view hides and the normal view shows again: the character with her
// outfit, and both tubs.
constexpr std::array<const char*, 6> kCloseViewHides{
    "kitchenMc.modelMc.mod1",  "kitchenMc.modelMc.dr001", "kitchenMc.modelMc.dr002",
    "kitchenMc.modelMc.dr003", "kitchenMc.tubMc1",        "kitchenMc.tubMc2"};

void transition(const engine::GameEnv& env, const ClipRef& clip, engine::TransitionKind kind,
                engine::TransitionDirection direction, double seconds) {
    engine::TransitionDef def;
    def.kind = kind;
    def.direction = direction;
    def.durationSec = seconds;
    def.ease = engine::Easing::StrongOut;
    env.transitions.start(clip, def);
}

void photoIn(const engine::GameEnv& env, const ClipRef& clip, double seconds = 1) {
    transition(env, clip, engine::TransitionKind::Photo, engine::TransitionDirection::In, seconds);
}

}  // namespace

ClipRef Kitchen::sinkClip() const {
    return find("kitchenMc.modelMc.dust001.dust001");
}

ClipRef Kitchen::cleaningClip() const {
    return sinkClip().find("dust001");
}

// Changes the view first, since the sink is looked up inside it. With countt1 at 2, views 1 and 5
// show the sink at frame 3, while view 2 shows its nested sink at frame 2; std::max keeps that one
// at 1 while countt1 is still 0.
void Kitchen::modelTo(int frame) {
    ClipRef model = find("kitchenMc.modelMc");
    model.gotoAndStop(frame);
    // The character's views carry the sink as far as it has come.
    if (frame == 1 || frame == 5) sinkClip().gotoAndStop(countt1 + 1);
    if (frame == 2) model.find("modelMc.dust001.dust001").gotoAndStop(std::max(1, countt1));
}

// Button mode is the mark that thingPressed() tests, and the children take no presses so that the
// press carries the thing's own name. Passing false for `pressable` leaves that setting as it is
// rather than turning it off.
void Kitchen::live(const ClipRef& thing, bool pressable) {
    if (pressable) thing.setPressable(true);
    thing.setButtonMode(true);
    thing.setChildrenPressable(false);
    g_.hoverControl(thing);
}

void Kitchen::hotspotLive(const char* name) {
    ClipRef spot = find("arrowMc").find(name);
    spot.setPressable(true);
    spot.setButtonMode(true);
}

bool Kitchen::hotspotPressed(const PointerInfo& info, const char* name) {
    if (info.targetName != name) return false;
    ClipRef spot = find("arrowMc").find(name);
    if (!spot.buttonMode()) return false;
    g_.rollsound1();
    // Uses the hotspot up: a second press finds button mode off and is refused by the test above.
    spot.setButtonMode(false);
    return true;
}

// Only a test: unlike hotspotPressed() it plays no sound and leaves the thing live, so a caller
// that wants one use has to switch button mode off.
bool Kitchen::thingPressed(const PointerInfo& info, const char* name) {
    return info.targetName == name && find(name).buttonMode();
}

bool Kitchen::carrying(int frame) const {
    return g_.carrier().currentFrame() == frame;
}

bool Kitchen::tipOver(std::string_view path) const {
    return tipOver(find("arrowMc").find(path));
}

bool Kitchen::tipOver(const ClipRef& zone) const {
    return g_.hand().tipOverlaps(zone);
}

// `shown` speaks of the six listed clips, not of the close view: zoomFun01() passes false as the
// scene zooms in, dt1_Fun011() and dt1_Fun019() pass true as it zooms out.
void Kitchen::closeViewShows(bool shown) {
    for (const char* c : kCloseViewHides) find(c).setVisible(shown);
}

void Kitchen::zoomSceneTo(bool close) {
    games::zoomScene(g_.env(), find("kitchenMc"), close ? kCloseX : kNormalX,
                     close ? kCloseY : kNormalY, close ? kCloseScale : kNormalScale, 0.7);
}

void Kitchen::later(double ms, void (Kitchen::*step)(), int skipGuard) {
    after(ms, [this, step, skipGuard] {
        // The flags are read when the timer fires, not when it is set, so raising one also stops a
        // step already waiting, and with it the steps it would have scheduled. Guard 1 is used by
        // the washing steps and 2 by the towel step; with neither, the step runs whatever the
        // flags say.
        if (skipGuard == 1 && skipval1 == 1) return;
        if (skipGuard == 2 && skipval2 == 1) return;
        (this->*step)();
    });
}

void Kitchen::arrow(int frame) {
    ClipRef a = find("arrowMc");
    a.gotoAndStop(frame);
    if (frame < 2 || frame >= static_cast<int>(kArrowPlaces.size())) return;
    const ArrowPlace& p = kArrowPlaces[static_cast<size_t>(frame)];
    if (p.inScene) {
        ClipRef scene = find("kitchenMc");
        // Where the point stands once the scene's running zoom has ended.
        const bool close = std::abs(scene.scaleX() - kNormalScale) > 0.01;
        const double s = close ? kCloseScale : kNormalScale;
        a.setX((close ? kCloseX : kNormalX) + p.x * s);
        a.setY((close ? kCloseY : kNormalY) + p.y * s);
    } else {
        a.setX(p.x);
        a.setY(p.y);
    }
}

// ---- entry -------------------------------------------------------------------------------

Kitchen::Kitchen(ChoresGame& game) : LevelBase(game, kPage), g_(game) {
    useCarrier("dragMc", "hitMc");
    stopsOnLeave(g_.showersoundChannel);
    stopsOnLeave(g_.watersoundChannel);
    stopsOnLeave(g_.shower2soundChannel);
    // The steps that the kitchen's clips call by name.
    const std::pair<const char*, void (Kitchen::*)()> named[] = {
        {"dt1_Fun010", &Kitchen::dt1_Fun010},   {"dt1_Fun013", &Kitchen::dt1_Fun013},
        {"dt1_Fun017", &Kitchen::dt1_Fun017},   {"dt1_Fun018", &Kitchen::dt1_Fun018},
        {"dt1_Fun0192", &Kitchen::dt1_Fun0192},
    };
    // None of the later() calls below leads to these five; they are bound by name so that clips
    // can continue the chain, and only while the page is shown. A further step of this kind needs
    // its name in both lists.
    for (const auto& [name, step] : named) steps().add(name, [this, step] { (this->*step)(); });
    steps().callableFrom(g_,
                         {"dt1_Fun010", "dt1_Fun013", "dt1_Fun017", "dt1_Fun018", "dt1_Fun0192"},
                         [this] { return shown(); });
}

void Kitchen::onEnter() {
    g_.root().stop();
    g_.restartMusic("bg1", ChoresGame::kMusicVolume);
    ClipRef panel = find("textmc");
    panel.gotoAndStop(2);
    g_.playEntryAnimation(find("maskAnim"));
    g_.decorative(find("starmc1a"));
    find("skip01").setY(600);
    panel.setX(490);
    panel.setY(56);
    skipval1 = 0;
    skipval2 = 0;
    find("snd_mc").setVisible(true);
    find("snd_mc1").setVisible(true);
    for (const char* name : {"menuBut02", "skip01", "finalMc.nextBut"}) {
        ClipRef c = find(name);
        c.setButtonMode(true);
        c.setChildrenPressable(false);
        g_.hoverControl(c);
    }
    checkNum1 = 0;
    // With LevNum at 0 the menu opens button 1, and with countt1 at 0 modelTo(5) shows the sink at
    // frame 1.
    LevNum = 0;
    countt1 = 0;
    // Panels, tools and tubs are parked at the x values from which later steps slide them in, such
    // as finalMc from 1200 to 640.
    find("finalMc").setX(1200);
    find("dre001").setX(1000);
    g_.followPointer(false);
    g_.carrier().gotoAndStop(1);
    // The hint arrow's picture takes no presses: only its hotspots do.
    find("arrowMc").setPressable(false);
    for (int k = 1; k <= kDishes; ++k) {
        ClipRef place = find("kitchenMc.dish" + std::to_string(k));
        place.gotoAndStop(2);
        place.setVisible(false);
        find("kitchenMc.tubMc2.item" + std::to_string(k)).setVisible(false);
    }
    for (const char* b : {"stepBtn1", "stepBtn2", "stepBtn3"}) find(b).setVisible(false);
    for (const char* t : {"tool_1", "tool_2"}) {
        find(t).gotoAndStop(1);
        find(t).setX(900);
    }
    for (const char* t : {"tool_4", "tool_5"}) {
        find(t).gotoAndStop(1);
        find(t).setX(-200);
    }
    find("drypanel01").setVisible(false);
    find("kitchenMc.tubMc1").setX(-570);
    find("kitchenMc.tubMc2").setX(570);
    find("kitchenMc.modelMc.mod1").setX(-570);
    find("tool_3").gotoAndStop(2);
    find("tool_3").setVisible(false);
    find("kitchenMc.itemM1").gotoAndStop("end");
    wireOnce(
        find("finalMc.nextBut"), "nextBut",
        [this] {
            g_.rollsound1();
            g_.leadOn("selectpage");
        },
        PointerEvent::Press);
    later(500, &Kitchen::dt1_Fun01);
    listen(PointerEvent::Press, "DownFun01", [this](const PointerInfo& i) { DownFun01(i); });
    listen(PointerEvent::Release, "UpFun01", [this](const PointerInfo& i) { UpFun01(i); });
    listen(PointerEvent::Move, "MoveFun01", [this](const PointerInfo& i) { MoveFun01(i); });
}

// ---- intro and outfit --------------------------------------------------------------------

void Kitchen::dt1_Fun01() {
    g_.appear1sound();
    modelTo(5);
    ClipRef figure = find("kitchenMc.modelMc.mod1");
    // Set again after modelTo(5), so that the slide to -88 starts from -570 whatever place the new
    // view gives the figure.
    figure.setX(-570);
    games::slide(env(), figure, -88, std::nullopt);
    later(800, &Kitchen::dt1_Fun02);
}

void Kitchen::dt1_Fun02() {
    g_.appear1sound();
    g_.showText(3);
    later(4000, &Kitchen::dt1_Fun03);
}

void Kitchen::dt1_Fun03() {
    g_.appear1sound();
    g_.fadeText();
    later(1000, &Kitchen::dt1_Fun041);
}

void Kitchen::dt1_Fun041() {
    g_.appear1sound();
    modelTo(4);
    for (const char* d : {"dr001", "dr002", "dr003"})
        find("kitchenMc.modelMc").find(d).gotoAndStop(2);
    games::slide(env(), find("dre001"), 670, std::nullopt);
    later(800, &Kitchen::dt1_Fun042);
}

void Kitchen::dt1_Fun042() {
    live(find("dre001.drs1"), false);
    live(find("dre001.drs2"), false);
}

void Kitchen::dt1_Fun027() {
    if (g_.screen() != kPage) return;
    ClipRef model = find("kitchenMc.modelMc");
    // Both pieces have to be on: until dr001 and dr002 have gone from frame 2, set in
    // dt1_Fun041(), to frame 1, the call does nothing, so it can be made after either one. dr003
    // has no say.
    if (model.find("dr001").currentFrame() != 1 || model.find("dr002").currentFrame() != 1) return;
    modelTo(1);
    g_.appear1sound();
    games::slide(env(), find("dre001"), 1000, std::nullopt);
    later(800, &Kitchen::dt1_Fun04);
}

// ---- step menu ---------------------------------------------------------------------------

void Kitchen::dt1_Fun04() {
    find("blckMc").gotoAndStop(2);
    find("starmc1a").gotoAndStop(1);
    const int open = LevNum + 1;  // 1, 2 or 3
    for (int b = 1; b <= 3; ++b) {
        ClipRef button = find("stepBtn" + std::to_string(b));
        // Frame 3 is a finished step, 2 the open one, 1 a step still shut: LevNum 1 gives 3, 2, 1
        // and LevNum 3 gives 3, 3, 3.
        button.gotoAndStop(b < open ? 3 : b == open ? 2 : 1);
        button.setButtonMode(false);
        button.setPressable(true);
        photoIn(g_.env(), button);
        games::zoomIn(g_.env(), button, 1);
    }
    later(1000, &Kitchen::dt1_Fun05);
}

void Kitchen::dt1_Fun05() {
    const int open = LevNum + 1;
    // After the third step there is no fourth button to make live.
    if (open > 3) return;
    live(find("stepBtn" + std::to_string(open)));
}

// ---- washing -----------------------------------------------------------------------------

void Kitchen::dt1_Fun06() {
    g_.appear1sound();
    games::slide(env(), find("kitchenMc.tubMc1"), -271, std::nullopt);
    games::slide(env(), find("kitchenMc.tubMc2"), 279, std::nullopt);
    later(800, &Kitchen::dt1_Fun07, 1);
}

void Kitchen::dt1_Fun07() {
    arrow(2);
    live(find("kitchenMc.tubMc1"));
}

void Kitchen::zoomFun01() {
    g_.appear1sound();
    closeViewShows(false);
    zoomSceneTo(true);
    later(1000, &Kitchen::dt1_Fun08, 1);
}

void Kitchen::dt1_Fun08() {
    g_.appear1sound();
    for (const char* t : {"tool_1", "tool_2"}) {
        find(t).gotoAndStop(1);
        games::slide(env(), find(t), 715, std::nullopt);
    }
    later(1000, &Kitchen::dt1_Fun09, 1);
}

void Kitchen::dt1_Fun09() {
    arrow(4);
    live(find("tool_1"));
}

void Kitchen::dt1_Fun010() {
    // Called by name rather than through later(), so the skip flag has to be tested here.
    if (g_.screen() != kPage || skipval1 == 1) return;
    arrow(5);
    live(find("tool_2"));
}

void Kitchen::dt1_Fun011() {
    g_.appear1sound();
    closeViewShows(true);
    find("kitchenMc.itemM1").gotoAndStop("end");
    modelTo(2);
    ClipRef nested = find("kitchenMc.modelMc.modelMc");
    // Outer clips are set before what lies inside them: the nested view, then thingsMc, then its
    // t1. countt1 is used as a frame number, so it has to be at least 1 by now; 3 shows thingsMc
    // at frame 3.
    nested.gotoAndStop(1);
    nested.find("thingsMc").gotoAndStop(countt1);
    nested.find("thingsMc.t1").gotoAndStop(1);
    zoomSceneTo(false);
    games::slide(env(), find("tool_1"), 1000, std::nullopt);
    games::slide(env(), find("tool_2"), 1000, std::nullopt);
    later(800, &Kitchen::dt1_Fun012, 1);
}

void Kitchen::dt1_Fun012() {
    arrow(6);
    hotspotLive("hit11");
}

void Kitchen::dt1_Fun013() {
    if (g_.screen() != kPage || skipval1 == 1) return;
    arrow(7);
    hotspotLive("hit12");
}

void Kitchen::dt1_Fun014() {
    arrow(8);
    hotspotLive("hit13");
}

// ---- sink --------------------------------------------------------------------------------

void Kitchen::dt1_Fun015() {
    g_.appear1sound();
    for (const char* t : {"tool_4", "tool_5"}) {
        find(t).gotoAndStop(1);
        games::slide(env(), find(t), 80, std::nullopt);
    }
    // No skip guard: skipval1 stops washing steps, and the sink steps run on even while it is set.
    later(1000, &Kitchen::dt1_Fun016);
}

void Kitchen::dt1_Fun016() {
    arrow(19);
    live(find("tool_4"));
}

void Kitchen::dt1_Fun017() {
    if (g_.screen() != kPage) return;
    arrow(20);
    live(find("tool_5"));
}

void Kitchen::dt1_Fun018() {
    if (g_.screen() != kPage) return;
    // startFun1() begins the carrying and the frame comes after it; carrying(44) is true from then
    // on.
    g_.startFun1();
    g_.carrier().gotoAndStop(44);
}

void Kitchen::dt1_Fun019() {
    g_.appear1sound();
    closeViewShows(true);
    zoomSceneTo(false);
    games::slide(env(), find("tool_4"), -200, std::nullopt);
    games::slide(env(), find("tool_5"), -200, std::nullopt);
    later(800, &Kitchen::dt1_Fun0191);
}

void Kitchen::dt1_Fun0191() {
    arrow(17);
    hotspotLive("hit18");
}

void Kitchen::dt1_Fun0192() {
    if (g_.screen() != kPage) return;
    arrow(18);
    hotspotLive("hit19");
}

// ---- drying ------------------------------------------------------------------------------

void Kitchen::dt1_Fun020() {
    g_.appear1sound();
    ClipRef rack = find("kitchenMc.tubMc2");
    rack.setVisible(true);
    games::slide(env(), rack, 279, std::nullopt);
    for (int k = 1; k <= kDishes; ++k) {
        ClipRef item = rack.find("item" + std::to_string(k));
        item.setVisible(true);
        item.gotoAndStop(3);
    }
    later(800, &Kitchen::dt1_Fun021);
}

void Kitchen::dt1_Fun021() {
    arrow(10);
    hotspotLive("hit14");
}

void Kitchen::dt1_Fun022() {
    arrow(11);
    hotspotLive("hit15");
}

void Kitchen::dt1_Fun023() {
    arrow(12);
    hotspotLive("hit16");
}

void Kitchen::dt1_Fun0241() {
    g_.appear1sound();
    ClipRef towel = find("tool_3");
    towel.gotoAndStop(1);
    photoIn(g_.env(), towel);
    // Under guard 2 a raised skipval2 keeps the towel from going live. The wait is shorter than
    // the towel's 1 s flash, so it can be taken before the flash has ended.
    later(600, &Kitchen::dt1_Fun024, 2);
}

void Kitchen::dt1_Fun024() {
    arrow(13);
    live(find("tool_3"));
}

void Kitchen::dt1_Fun025() {
    arrow(15);
    hotspotLive("hit17");
}

void Kitchen::dt1_Fun026() {
    g_.appear1sound();
    find("starmc1a").gotoAndStop(2);
    // The count starts at 1, so 3 says two levels are finished. It is set before the next button
    // leads on to the level choice.
    g_.levelcount1 = 3;
    find("kitchenMc.door1").gotoAndPlay(16);
    find("kitchenMc.door2").gotoAndPlay(16);
    ClipRef panel = find("finalMc");
    photoIn(g_.env(), panel);
    games::slide(env(), panel, 640, std::nullopt);
}

void Kitchen::dt1_Fun028() {
    g_.appear1sound();
    games::slide(env(), find("kitchenMc.tubMc1"), -570, std::nullopt);
    games::slide(env(), find("kitchenMc.tubMc2"), 570, std::nullopt);
    // dt1_Fun04() reads LevNum when this fires, so LevNum has to be raised by then for the next
    // button to open.
    later(1400, &Kitchen::dt1_Fun04);
}

}  // namespace chores
