/*
 * Runs the bedroom clean-up as a chain of named steps, `feedFunc_N`, that play by timer until one
 * puts things on offer and names no successor. The press and move handlers then take over: presses
 * pick up and put down, moves rub with the tool in hand. When a stage's count is complete or its
 * bar is full, the counters or `endTool` start the chain again at the next stage. The stages share
 * one counter, `countM`, one hint arrow and one bar, so each must leave them ready for the next.
 * The carrier's frame says what is in hand.
 */
#include "games/chores/bedroom.h"

#include <array>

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

constexpr double kModelIn = 680, kParked = 1000;

// Adds the number without padding: "s0" gives "s03" for 3 and "s010" for 10.
std::string numbered(const std::string& stem, int k) {
    return stem + std::to_string(k);
}

// Where the hint arrow stands for each of its frames (its tip at the origin).
struct ArrowSpot {
    double x, y;
};
ArrowSpot arrowSpot(int frame) {
    if (frame == 2) return {640, 290};   // the bin, its zone over the bin
    if (frame == 3) return {615, 290};   // the basket, its zone over the basket
    if (frame == 4) return {55, 352};    // on the vacuum cleaner, its hotspot over it
    if (frame == 14) return {420, 328};  // the fifth decoration's place, above the panel
    // Tools 1 to 9 use frames 5 to 13, which all share this spot, as does frame 1, set when a hint
    // is over.
    return {610, 262};                   // the tool in the assistant's hand, its hotspot over it
}

}  // namespace

// Acts at frame 1 only: the clip is held there and its pictures spring in together.
void Checklist::arrived(engine::Clip& clip, int frame) {
    if (frame != 1) return;
    clip.stop();
    const ClipRef self = clip.shared_from_this();
    for (int k = 1; k <= Bedroom::kThings; ++k) {
        engine::TransitionDef def;
        def.kind = engine::TransitionKind::Zoom;
        def.direction = engine::TransitionDirection::In;
        def.durationSec = kSeconds;
        def.ease = engine::Easing::ElasticOut;
        env_.transitions.start(self.find(numbered("panel001.s00", k)), def);
    }
}

// Tools count from 1. `at` throws for 0 as well as for a number above `kTools`, since 0 - 1 turns
// into a huge index. Tools 5 and 7 carry zeros and no next step because they are put down on
// cupboards, not rubbed; their stages go on through `countMfun4` and `countMfun5`. The other tools
// name the step at which the following tool is handed over, and tool 9 names the start of the
// decorations.
const BedroomTool& Bedroom::tool(int t) {
    static const std::array<BedroomTool, kTools> tools{{
        {73, "hit12", 2, 5, "feedFunc_27", {"watt011", "watt012"}, "", 150, false, false},
        {74, "hit13", 3, 6, "feedFunc_31", {"paint01"}, "", 300, false, false},
        {75, "hit14", 4, 6, "feedFunc_35", {"beddust01"}, "", 300, false, false},
        {76, "hit15", 5, 5, "feedFunc_39", {"paintrub01", "paintrub02"}, "", 150, true, false},
        {77, "hit16", 0, 0, "", {"bro01", "bro02", "bro03", "bro04"}, "hit1", 0, false, false},
        {78,
         "hit17",
         6,
         4,
         "feedFunc_46",
         {"bro01", "bro02", "bro03", "bro04"},
         "hit",
         135,
         false,
         false},
        {79, "hit18", 0, 0, "", {"bro001", "bro002"}, "hit1", 0, false, false},
        {80, "hit19", 7, 5, "feedFunc_53", {"bro001", "bro002"}, "", 180, true, true},
        {81, "hit110", 8, 5, "feedFunc_56", {"bro001", "bro002"}, "", 330, true, true},
    }};
    return tools.at(static_cast<size_t>(t - 1));
}

Bedroom::Bedroom(ChoresGame& game) : LevelBase(game, kLabel), g_(game) {
    useCarrier("dragMc", "hitMc");
    defineSteps();
    // These two are reached by name through the root; nothing in this class calls them directly.
    g_.method("countMfun4", [this] { countMfun4(); });
    g_.method("countMfun5", [this] { countMfun5(); });
    // The two timers' bars end in these steps.
    steps().callableFrom(g_, {"feedFunc_43", "feedFunc_50"}, [this] { return shown(); });
    stopsOnLeave(g_.mach01soundChannel);
    stopsOnLeave(g_.mach02soundChannel);
    stopsOnLeave(g_.showersoundChannel);
    stopsOnLeave(g_.watersoundChannel);
}

void Bedroom::appear1() {
    g_.appear1sound();
}

// The empty y leaves the height as it is, here and in the other slides along one axis.
void Bedroom::modelIn() {
    games::slide(env(), find("model001"), kModelIn, std::nullopt);
}
void Bedroom::modelOut() {
    games::slide(env(), find("model001"), kParked, std::nullopt);
}

// Button mode is the flag the press handler tests, and closed children make the item itself the
// press target. `toFrame2` is for rubbish and garments, which change their look once they can be
// taken.
void Bedroom::offer(const ClipRef& item, bool toFrame2) {
    if (toFrame2) item.gotoAndStop(2);
    item.setButtonMode(true);
    item.setPressable(true);
    item.setChildrenPressable(false);
    g_.hoverControl(item);
}

// Frame and position belong together: the arrow's zones and hotspots move with it, so changing the
// frame alone would leave the zone at the last spot.
void Bedroom::hint(int frame) {
    ClipRef arrow = find("arrowMc1");
    arrow.gotoAndStop(frame);
    const ArrowSpot spot = arrowSpot(frame);
    arrow.setX(spot.x);
    arrow.setY(spot.y);
}

void Bedroom::zoomRoom(double x, double y, double scale) {
    appear1();
    engine::TweenDef def;
    def.durationSec = 0.7;
    def.ease = engine::Easing::StrongOut;
    def.x = x;
    def.y = y;
    def.scaleX = def.scaleY = scale;
    g_.env().tweens.tween(find("roommc"), def);
}

// Enlarges the room while a thing is carried back to its place; `zoomFun002` restores it after the
// drop.
void Bedroom::zoomFun001() {
    zoomRoom(535, 200, kRoomZoom);
}

void Bedroom::zoomFun002() {
    zoomRoom(400, 240, 1);
}

// ---- the chain ------------------------------------------------------------------------------

void Bedroom::step(const std::string& name, std::function<void()> action, double afterMs,
                   const std::string& next) {
    steps().add(name, std::move(action), afterMs, next);
}

// Registers the whole chain once, from the constructor. A step with a delay and a name goes on by
// itself; one without stops the chain until the player's work restarts it.
void Bedroom::defineSteps() {
    // The curve's control point repeats the end y, so the path is asked to pass through its final
    // height on the way.
    auto curveTo = [this](const ClipRef& clip, double y) {
        engine::TweenDef def;
        def.durationSec = 0.5;
        def.y = y;
        def.curveThroughPoint = true;
        def.control.y = y;
        g_.env().tweens.tween(clip, def);
    };
    auto praise = [this] { g_.praise(4); };
    auto modelBack = [this] {
        appear1();
        find("model001").gotoAndStop(1);
        modelIn();
    };
    // Builds the action for a step rather than running it; `in` is copied, so each step keeps its
    // own direction.
    auto inOut = [this](bool in) {
        return [this, in] {
            appear1();
            in ? modelIn() : modelOut();
        };
    };

    // Opening.
    step("feedFunc_1", inOut(true), 800, "feedFunc_2");
    step(
        "feedFunc_2",
        [this] {
            appear1();
            g_.showText(5);
        },
        4000, "feedFunc_3");
    step(
        "feedFunc_3",
        [this] {
            appear1();
            g_.fadeText();
        },
        1000, "feedFunc_4");
    step("feedFunc_4", inOut(false), 800, "feedFunc_5");
    step(
        "feedFunc_5",
        [this, curveTo] {
            appear1();
            curveTo(find("panel001"), 30);
        },
        800, "feedFunc_6");
    // No successor: the chain rests until `countMfun1` has seen all the things put away and starts
    // "feedFunc_71".
    step("feedFunc_6", [this] {
        for (int k = 1; k <= kThings; ++k) offer(room(numbered("s0", k)), false);
    });

    // Tidying to rubbish.
    step(
        "feedFunc_71",
        [this] {
            appear1();
            games::slide(env(), find("panel001"), std::nullopt, -150);
        },
        1000, "feedFunc_7");
    step("feedFunc_7", inOut(true), 800, "feedFunc_8");
    step("feedFunc_8", praise, 3000, "feedFunc_9");
    step("feedFunc_9", inOut(false), 800, "feedFunc_10");
    step(
        "feedFunc_10",
        [this] {
            appear1();
            games::slide(env(), find("recyemc"), 640, std::nullopt);
            // This bar is moved by `countMfun2`, one frame of its fill for each piece in the bin.
            find("barMc").gotoAndStop(3);
        },
        800, "feedFunc_11");
    // Waits for the player; `countMfun2` goes on at "feedFunc_121".
    step("feedFunc_11", [this] {
        for (int k = 1; k <= kRubbish; ++k) offer(room(numbered("rect0", k)), true);
    });

    // Rubbish to garments.
    step(
        "feedFunc_121",
        [this] {
            appear1();
            games::slide(env(), find("recyemc"), kParked, std::nullopt);
        },
        800, "feedFunc_12");
    step("feedFunc_12", inOut(true), 800, "feedFunc_13");
    step("feedFunc_13", praise, 3000, "feedFunc_14");
    step("feedFunc_14", inOut(false), 800, "feedFunc_15");
    step(
        "feedFunc_15",
        [this] {
            appear1();
            games::slide(env(), find("basketmc"), 615, std::nullopt);
        },
        800, "feedFunc_16");
    // Waits for the player; `countMfun3` goes on at "feedFunc_171".
    step("feedFunc_16", [this] {
        for (int k = 1; k <= kGarments; ++k) offer(room(numbered("dr0", k)), true);
    });

    // Garments to the vacuum cleaner.
    step(
        "feedFunc_171",
        [this] {
            appear1();
            games::slide(env(), find("basketmc"), kParked, std::nullopt);
        },
        800, "feedFunc_17");
    step("feedFunc_17", inOut(true), 800, "feedFunc_18");
    step("feedFunc_18", praise, 3000, "feedFunc_19");
    step("feedFunc_19", inOut(false), 800, "feedFunc_20");
    step(
        "feedFunc_20",
        [this] {
            appear1();
            games::slide(env(), find("vacum01"), 55, std::nullopt);
        },
        800, "feedFunc_21");
    // Waits for a press on the arrow's hotspot, which `pressTools` answers by starting the
    // vacuuming.
    step("feedFunc_21", [this] {
        hint(4);
        find("arrowMc1.hit11").setButtonMode(true);
    });
    // Started by `vacuum` when the bar is full; it leads straight to the handing over of tool 1.
    step(
        "feedFunc_22",
        [this] {
            appear1();
            games::slide(env(), find("vacum01"), -200, std::nullopt);
        },
        800, "feedFunc_23");

    // The nine tools: the assistant returns, maybe praises, holds the tool out, shows where.
    struct Handing {
        // Numbers of the `feedFunc_` steps for one tool; a `praise` of 0 means there is no such
        // step.
        int ret, praise, hand, spot;
    };
    static constexpr std::array<Handing, kTools> handings{{{23, 24, 25, 26},
                                                           {27, 28, 29, 30},
                                                           {31, 32, 33, 34},
                                                           {35, 36, 37, 38},
                                                           {39, 40, 41, 42},
                                                           {43, 0, 44, 45},
                                                           {46, 47, 48, 49},
                                                           {50, 0, 51, 52},
                                                           {53, 0, 54, 55}}};
    auto name = [](int n) { return "feedFunc_" + std::to_string(n); };
    for (int t = 1; t <= kTools; ++t) {
        const Handing& h = handings[static_cast<size_t>(t - 1)];
        // For tool 6 the row is {43, 0, 44, 45}: "feedFunc_43" brings the assistant back and after
        // 800 ms goes directly to "feedFunc_44", which shows the tool and after 500 ms leads to
        // "feedFunc_45".
        step(name(h.ret), modelBack, 800, name(h.praise ? h.praise : h.hand));
        if (h.praise) step(name(h.praise), praise, 3000, name(h.hand));
        // `t` is captured by value, because the steps run long after this loop has ended.
        step(
            name(h.hand),
            [this, t] {
                appear1();
                find("model001").gotoAndStop(2);
                ClipRef held = find("model001.tool001");
                held.gotoAndStop(t);
                games::photoIn(env(), held, 1);
            },
            500, name(h.spot));
        step(name(h.spot), [this, t] {
            // Tool 6 gives frame 10. The chain stops here until the hotspot is pressed and
            // `takeTool` runs.
            hint(4 + t);
            find(std::string("arrowMc1.") + tool(t).hotspot).setButtonMode(true);
        });
    }

    // The decorations and the end.
    step("feedFunc_56", modelBack, 800, "feedFunc_57");
    step(
        "feedFunc_57",
        [this, praise] {
            praise();
            find("starmc1a").gotoAndStop(2);
        },
        3000, "feedFunc_58");
    step(
        "feedFunc_58",
        [this] {
            appear1();
            games::slide(env(), find("panel002"), std::nullopt, 430);
            games::photoIn(env(), find("panel002"), 1);
        },
        500, "feedFunc_59");
    // Waits for the player; `countMfun6` goes on at "feedFunc_60" once all the decorations are up.
    step("feedFunc_59", [this] {
        for (int k = 1; k <= kDecorations; ++k) offer(find(numbered("panel002.dec0", k)), false);
    });
    step(
        "feedFunc_60",
        [this] {
            appear1();
            games::slide(env(), find("panel002"), std::nullopt, 600);
        },
        500, "feedFunc_61");
    step(
        "feedFunc_61",
        [this, praise] {
            praise();
            find("starmc1a").gotoAndStop(1);
        },
        3000, "feedFunc_62");
    // Last step of the chain. From here the player leaves by the button on the final panel.
    step("feedFunc_62", [this, curveTo] {
        appear1();
        g_.levelcount1 = 2;
        find("starmc1a").gotoAndStop(2);
        curveTo(find("finalMc"), 200);
        games::photoIn(env(), find("finalMc"), 0.5);
    });
}

// ---- entry ------------------------------------------------------------------------------------

void Bedroom::onEnter() {
    // Everything a former visit may have moved is put back before the first step is timed: panels
    // and props off their places, bin and basket emptied, the checklist on page 1.
    g_.root().stop();
    g_.bgsoundChannel();
    find("textmc").gotoAndStop(2);
    find("snd_mc").setVisible(true);
    find("snd_mc1").setVisible(true);
    find("textmc").setX(575);
    find("textmc").setY(70);
    find("finalMc").setY(-200);
    find("maskAnim").gotoAndPlay(2);
    g_.countdream = 0;
    find("panel001").setY(-150);
    find("panel002").setY(600);
    find("vacum01").setX(-200);
    find("panel001.panel001").setX(220);
    showChecklistPage(1);
    for (const char* parked : {"model001", "recyemc", "basketmc"}) find(parked).setX(kParked);
    find("instMc").gotoAndStop("end");
    find("barMc").gotoAndStop(1);
    // The counters test for an exact total, so a count left over from an unfinished visit would
    // end a stage too early.
    g_.countM = 0;
    for (int k = 1; k <= kRubbish; ++k) find(numbered("recyemc.rect00", k)).setVisible(false);
    for (int k = 1; k <= kGarments; ++k) find(numbered("basketmc.dr00", k)).setVisible(false);
    // The four places start on frame 3, go to 2 while their decoration is carried and to 1 when it
    // is set down.
    for (int k = 1; k <= 4; ++k) room(numbered("obj00", k)).gotoAndStop(3);
    for (const char* button : {"menuBut01", "finalMc.nextBut"}) {
        ClipRef b = find(button);
        g_.hoverControl(b);
        b.setButtonMode(true);
        b.setChildrenPressable(false);
    }
    for (const char* page : {"panel001.r01", "panel001.r02"}) {
        ClipRef b = find(page);
        g_.hoverControl(b);
        b.setButtonMode(true);
        b.setChildrenPressable(false);
    }
    // The button of the page now showing is switched off; `clickFunc3` swaps the two on each
    // change of page.
    find("panel001.r01").setPressable(false);
    find("panel001.r01").gotoAndStop(2);
    find("panel001.r02").setPressable(true);
    find("panel001.r02").gotoAndStop(1);
    // The carrier's tip stays under the pointer: it lets presses through to the room's things.
    g_.carrier().find("hitMc").setPressable(false);
    wireOnce(
        find("finalMc.nextBut"), "nextBut",
        [this] {
            g_.rollsound1();
            appear1();
            g_.leadOn("selectpage");
        },
        PointerEvent::Press);
    after(500, "feedFunc_1");
    listen(PointerEvent::Press, "clickFunc3", [this](const PointerInfo& p) { clickFunc3(p); });
    listen(PointerEvent::Move, "moveFun31", [this](const PointerInfo& p) { moveFun31(p); });
}

// ---- presses --------------------------------------------------------------------------------

void Bedroom::clickFunc3(const PointerInfo& info) {
    if (!shown()) return;
    const engine::ClipPtr target = info.target.lock();
    // The checklist's page buttons.
    const ClipRef r01 = find("panel001.r01"), r02 = find("panel001.r02");
    // The strip holds both pages side by side; sliding its x between 220 and -235 changes the
    // page.
    const ClipRef strip = find("panel001.panel001");
    if (target && target == r01.lock() && r01.buttonMode() && r01.pressable()) {
        g_.rollsound1();
        appear1();
        games::slide(env(), strip, 220, std::nullopt);
        showChecklistPage(1);
        r01.setPressable(false);
        r01.gotoAndStop(2);
        r02.setPressable(true);
        r02.gotoAndStop(1);
        return;
    }
    if (target && target == r02.lock() && r02.buttonMode() && r02.pressable()) {
        g_.rollsound1();
        r02.setPressable(false);
        r02.gotoAndStop(2);
        r01.setPressable(true);
        r01.gotoAndStop(1);
        appear1();
        games::slide(env(), strip, -235, std::nullopt);
        showChecklistPage(2);
        return;
    }
    // This one loop also serves rubbish, garments and the first four decorations, so none of those
    // counts may exceed `kThings`.
    for (int k = 1; k <= kThings; ++k) {
        if (pressThings(target, k)) return;
    }
    if (pressDecorations(target)) return;
    if (pressTools(target)) return;
    g_.menuButton(info.targetName);
}

// Thing, piece of rubbish, garment and decoration k: a pick or a put-down.
bool Bedroom::pressThings(const engine::ClipPtr& target, int k) {
    const games::HandCarrier carrier = g_.hand();
    auto picked = [&](const ClipRef& c) { return target && target == c.lock() && c.buttonMode(); };
    // The thing.
    const ClipRef thing = room(numbered("s0", k));
    if (picked(thing) && carrier.pickUp(45 + k)) {
        g_.rollsound1();
        thing.gotoAndStop(2);
        thing.setPressable(false);
        zoomFun001();
        return true;
    }
    // A thing's destination is its own clip: frame 2 marks it as carried, frame 3 as tidied.
    if (thing.currentFrame() == 2 && carrier.frame() == 45 + k && carrier.tipOverlaps(thing)) {
        g_.dropsound();
        g_.putThing();
        thing.gotoAndStop(3);
        // Marks the thing as done on the checklist.
        find(numbered("panel001.panel001.s00", k)).gotoAndStop(2);
        countMfun1();
        zoomFun002();
        return true;
    }
    // The piece of rubbish.
    const ClipRef zone = find("arrowMc1.hit1");
    const ClipRef piece = room(numbered("rect0", k));
    if (picked(piece) && carrier.pickUp(55 + k)) {
        g_.rollsound1();
        hint(2);
        piece.gotoAndStop(3);
        piece.setPressable(false);
        return true;
    }
    // The frame test makes sure the arrow stands over the bin, since the zone moves with the
    // arrow.
    if (carrier.frame() == 55 + k && find("arrowMc1").currentFrame() == 2 &&
        carrier.tipOverlaps(zone)) {
        g_.dropsound();
        g_.putThing();
        hint(1);
        ClipRef inBin = find(numbered("recyemc.rect00", k));
        inBin.setVisible(true);
        inBin.gotoAndPlay(2);
        countMfun2();
        return true;
    }
    // The list gets shorter from here: garments end at `kGarments`, and the decorations below at
    // 4.
    if (k > kGarments) return false;
    const ClipRef garment = room(numbered("dr0", k));
    if (picked(garment) && carrier.pickUp(65 + k)) {
        g_.rollsound1();
        hint(3);
        garment.gotoAndStop(3);
        garment.setPressable(false);
        return true;
    }
    if (carrier.frame() == 65 + k && find("arrowMc1").currentFrame() == 3 &&
        carrier.tipOverlaps(zone)) {
        g_.dropsound();
        g_.putThing();
        hint(1);
        find(numbered("basketmc.dr00", k)).setVisible(true);
        countMfun3();
        return true;
    }
    if (k > 4) return false;
    const ClipRef dec = find(numbered("panel002.dec0", k));
    const ClipRef place = room(numbered("obj00", k));
    if (picked(dec) && carrier.pickUp(81 + k)) {
        g_.rollsound1();
        place.gotoAndStop(2);
        dec.setPressable(false);
        return true;
    }
    // Frame 2 was set by the pick-up, so a decoration can go only to the place of its own number.
    if (carrier.frame() == 81 + k && place.currentFrame() == 2 && carrier.tipOverlaps(place)) {
        g_.dropsound();
        g_.putThing();
        hint(1);
        place.gotoAndStop(1);
        dec.gotoAndStop(2);
        countMfun6();
        return true;
    }
    return false;
}

// The fifth decoration, placed where the arrow shows.
bool Bedroom::pressDecorations(const engine::ClipPtr& target) {
    const games::HandCarrier carrier = g_.hand();
    const ClipRef dec = find("panel002.dec05");
    if (target && target == dec.lock() && dec.buttonMode() && carrier.pickUp(128)) {
        g_.rollsound1();
        hint(14);
        dec.setPressable(false);
        return true;
    }
    if (carrier.frame() == 128 && find("arrowMc1").currentFrame() == 14 &&
        carrier.tipOverlaps(find("arrowMc1.hit1"))) {
        g_.dropsound();
        g_.putThing();
        hint(1);
        room("obj005").gotoAndStop(2);
        dec.gotoAndStop(2);
        countMfun6();
        return true;
    }
    return false;
}

// The vacuum cleaner's and the tools' hotspots, and the cupboard put-downs of tools 5 and 7.
bool Bedroom::pressTools(const engine::ClipPtr& target) {
    const ClipRef vacuumSpot = find("arrowMc1.hit11");
    if (target && target == vacuumSpot.lock() && vacuumSpot.buttonMode()) {
        g_.rollsound1();
        find("vacum01").gotoAndPlay(2);
        // Switched off at once, so a second press cannot start the vacuum cleaner again.
        vacuumSpot.setButtonMode(false);
        hint(1);
        g_.carrier().gotoAndStop(kVacuumFrame);
        g_.mach01sound();
        find("instMc").gotoAndStop(1);
        games::photoIn(env(), find("instMc"), 1);
        appear1();
        // This bar's fill is driven by the rubbing in `vacuum`.
        find("barMc").gotoAndStop(4);
        g_.followPointer(true);
        return true;
    }
    for (int t = 1; t <= kTools; ++t) {
        const ClipRef spot = find(std::string("arrowMc1.") + tool(t).hotspot);
        if (target && target == spot.lock() && spot.buttonMode()) {
            takeTool(t);
            return true;
        }
    }
    const int carried = g_.carrier().currentFrame();
    // Tools 5 and 7 stay in hand until they are dropped on a cupboard, which then opens.
    if (carried == tool(5).carrierFrame || carried == tool(7).carrierFrame) {
        const BedroomTool& opener = tool(carried == tool(5).carrierFrame ? 5 : 7);
        for (const char* name : opener.targets) {
            const ClipRef cupboard = room(name);
            // `takeTool` set the cupboards to frame 2. Playing from 3 takes this one off it, so
            // the same cupboard is not opened twice.
            if (cupboard.currentFrame() == 2 &&
                g_.hand().tipOverlaps(cupboard.child(opener.zone))) {
                g_.dropsound();
                g_.putThing();
                cupboard.gotoAndPlay(3);
                return true;
            }
        }
    }
    return false;
}

// The card and bar numbers may be 0, which leaves that clip as it was. Unlike the things, a tool
// is set on the carrier by its frame and then follows the pointer until its stage ends or it is
// put down.
void Bedroom::takeTool(int t) {
    const BedroomTool& tl = tool(t);
    g_.rollsound1();
    find("model001").gotoAndStop(1);
    find(std::string("arrowMc1.") + tl.hotspot).setButtonMode(false);
    hint(1);
    g_.carrier().gotoAndStop(tl.carrierFrame);
    if (t == 3) g_.mach02sound();
    if (tl.card) {
        ClipRef card = find("instMc");
        card.gotoAndStop(tl.card);
        appear1();
        games::photoIn(env(), card, 1);
    }
    if (t == 5 || t == 7) {
        // Puts the cupboards on the frame that `pressTools` looks for when the tool is dropped.
        for (const char* name : tl.targets) room(name).gotoAndStop(2);
    }
    modelOut();
    if (tl.barFrame) find("barMc").gotoAndStop(tl.barFrame);
    g_.followPointer(true);
}

// ---- moves ------------------------------------------------------------------------------------

void Bedroom::moveFun31(const PointerInfo&) {
    if (!shown()) return;
    const int carried = g_.carrier().currentFrame();
    if (carried == kVacuumFrame) {
        vacuum();
    } else {
        for (int t = 1; t <= kTools; ++t) {
            // A stop frame of 0 marks tools 5 and 7, which have nothing to rub.
            if (carried == tool(t).carrierFrame && tool(t).stopFrame > 0) rubTool(t);
        }
    }
    const ClipRef controls[] = {find("menuBut01"), find("snd_mc1"), find("snd_mc")};
    g_.hand().guard(controls);
}

// The patches are all tried on each move, and those that took a rub move the shared bar on. The
// stage ends when the bar reaches frame 2, not when a count of clean patches is met.
void Bedroom::vacuum() {
    const ClipRef fill = find("barMc.loadClip");
    const ClipRef machine = find("vacum01");
    for (int k = 1; k <= kPatches; ++k) {
        const ClipRef patch = room(numbered("duty00", k));
        const games::RubStep s{kVacuumFrame, patch.child("hit"), fill, {patch}, patch, kPatchClean};
        if (!g_.hand().rub(s)) continue;
        // The machine starts by playing from frame 2; from frame 11 on it advances one frame for
        // each rub that counts.
        if (machine.currentFrame() >= 11) machine.nextFrame();
        if (find("barMc").currentFrame() == 2) {
            g_.stage().setSystemPointerVisible(true);
            g_.endRub();
            machine.gotoAndStop(1);
            find("instMc").gotoAndStop("end");
            after(800, "feedFunc_22");
            // Leaves the loop at once, so the remaining patches cannot set the next step's timer a
            // second time.
            return;
        }
    }
}

void Bedroom::rubTool(int t) {
    const BedroomTool& tl = tool(t);
    const ClipRef fill = find("barMc.loadClip");
    bool stepped = false;
    for (const char* name : tl.targets) {
        const ClipRef target = room(name);
        // An empty zone name means the whole target can be rubbed; otherwise only its named child
        // counts.
        const ClipRef zone = *tl.zone ? target.child(tl.zone) : target;
        const games::RubStep s{tl.carrierFrame, zone, fill, {target}, target, tl.stopFrame};
        if (!g_.hand().rub(s)) continue;
        stepped = true;
        if (find("barMc").currentFrame() == 2) {
            // Returns at once so that a further target in the same move cannot end the tool twice.
            endTool(t, target);
            return;
        }
        // For tools with this flag a move works on one target only, the first in the list that
        // takes the rub.
        if (tl.firstOnly) break;
    }
    // Tool 4 shows its second picture just while a rub takes effect, and drops back on a move that
    // rubs nothing.
    if (t == 4) g_.carrier().child("paintfill01").gotoAndStop(stepped ? 2 : 1);
}

// The target rubbed last is the one that filled the bar. With `setsStopAtEnd` it jumps to its stop
// frame, because the bar may be full before that target has got there.
void Bedroom::endTool(int t, const ClipRef& lastTarget) {
    const BedroomTool& tl = tool(t);
    g_.stage().setSystemPointerVisible(true);
    g_.endRub();
    if (tl.setsStopAtEnd) lastTarget.gotoAndStop(tl.stopFrame);
    find("instMc").gotoAndStop("end");
    after(800, tl.next);
}

void Bedroom::toolBack(int toolFrame) {
    g_.hand().pickUp(toolFrame);
}

// Shows things 1 to 5 on page 1 and the rest on page 2. For k = 7 and page 2 both comparisons are
// false, so they are equal and the thing is visible; for k = 3 they differ and it is hidden.
void Bedroom::showChecklistPage(int page) {
    for (int k = 1; k <= kThings; ++k) {
        find(numbered("panel001.panel001.s00", k)).setVisible((k <= 5) == (page == 1));
    }
}

// ---- counters -------------------------------------------------------------------------------

void Bedroom::countMfun1() {
    if (++g_.countM == kThings) {
        g_.countM = 0;
        after(1000, "feedFunc_71");
    }
}

void Bedroom::countMfun2() {
    ++g_.countM;
    // The bar's fill moves with the count, one frame for each piece of rubbish.
    find("barMc.loadClip").nextFrame();
    if (g_.countM == kRubbish) {
        g_.countM = 0;
        after(800, "feedFunc_121");
    }
}

void Bedroom::countMfun3() {
    if (++g_.countM == kGarments) {
        g_.countM = 0;
        after(800, "feedFunc_171");
    }
}

// Called once per opened cupboard. The put-down emptied the hand, so calls 1 to 3 give tool 5 back
// for the next cupboard; the fourth moves the bar to frame 7, whose timer ends in "feedFunc_43".
void Bedroom::countMfun4() {
    if (g_.screen() != kLabel) return;
    if (++g_.countM == 4) {
        g_.countM = 0;
        find("barMc").gotoAndStop(7);
    } else {
        toolBack(tool(5).carrierFrame);
    }
}

// Works like `countMfun4` for tool 7 with two cupboards: the first call returns the tool, the
// second starts the timer that ends in "feedFunc_50".
void Bedroom::countMfun5() {
    if (g_.screen() != kLabel) return;
    if (++g_.countM == 2) {
        g_.countM = 0;
        find("barMc").gotoAndStop(9);
    } else {
        toolBack(tool(7).carrierFrame);
    }
}

// Reached from both `pressThings` and `pressDecorations`, so the order in which the decorations
// are placed does not matter.
void Bedroom::countMfun6() {
    if (++g_.countM == kDecorations) {
        g_.countM = 0;
        after(800, "feedFunc_60");
    }
}

}  // namespace chores
