/*
 * Runs a repair level as a chain of timed steps, most of which set up one thing to press or use
 * and then wait. Hotspots lead to the holes, the chain and the lines, and at each place tools from
 * the tray are picked up, used and put away. The carrier's frame tells the press, move and release
 * handlers what is in hand. Bar fills and the struck spot call some steps by name; other steps
 * follow by timer or straight from a handler. The bubble steps are shared and use dreamCount to
 * find where to go on, while drawing3 and starthit3 hold the pen's progress.
 */
#include "games/park/level2.h"

#include "engine/motion/transitions.h"
#include "engine/motion/tweener.h"
#include "games/common/level_motion.h"
#include "games/park/level2_frames.h"
#include "games/park/park_game.h"

namespace park {

using engine::ClipRef;
using namespace level2;
using engine::PointerEvent;
using engine::PointerInfo;

namespace {

// The frames of a hole at the end of the first, second and third tools; a crack's end.
constexpr int kHoleBounds[] = {120, 240, 360};
constexpr int kCrackBound = 120;

// The hint's frame that leads to the zoom onto the holes.
constexpr int kHolesHint = 10;
// The hint's frame with the zone the sixth tool rubs.
constexpr int kChainZoneHint = 13;
// The hints of the chain's hotspots: the zoom, the chain close-up and the lines close-up.
constexpr int kChainHint = 11, kChainCloseUpHint = 12, kLinesHint = 14;

// Carrier frames of the nine chain parts in the side list; the right ones are 47, 49 and 50.
constexpr int kPartFrames[] = {46, 47, 48, 48, 46, 49, 46, 50, 48};
// These three frames stand once each in kPartFrames, at parts 2, 6 and 8. Frames 46 and 48 stand
// there three times each and are the wrong parts.
constexpr bool rightPart(int carried) {
    return carried == 47 || carried == 49 || carried == 50;
}

// The side list's rest positions and where a press of an arrow moves it: sidePanel frame,
// arrow, from, to, and the arrows' states after (0 unchanged, 1 enabled, -1 disabled).
struct Scroll {
    int panelFrame;
    int arrow;
    double from, to;
    int arrow1, arrow2;
};
// On panel frame 1 the list rests at 265, 2 and -260, on frame 2 at 87 and -142. Arrow 1 pressed
// at 265 moves it to 2 and enables arrow 2; pressed again it moves the list to -260 and disables
// arrow 1. A changed rest has to change in every row that uses it, as scrollList compares
// positions exactly.
constexpr Scroll kScrolls[] = {
    {1, 1, 265, 2, 0, 1},  {1, 1, 2, -260, -1, 0},  {1, 2, -260, 2, 1, 0},
    {1, 2, 2, 265, 0, -1}, {2, 1, 87, -142, -1, 1}, {2, 2, -142, 87, 1, -1},
};

// The number after `stem` in `name` (toolMc3 -> 3), or 0.
int numberAfter(const std::string& name, std::string_view stem) {
    if (name.size() <= stem.size() || name.compare(0, stem.size(), stem) != 0) return 0;
    const std::string rest = name.substr(stem.size());
    // "toolMc12" passes as 12 and is then turned down by the caller's range test; three digits or
    // a letter give 0.
    if (rest.size() > 2 || rest.find_first_not_of("0123456789") != std::string::npos) return 0;
    return std::stoi(rest);
}

}  // namespace

ParkLevel2::ParkLevel2(ParkGame& game) : LevelBase(game, kScreen), game_(game) {
    useCarrier("dragMc", "hitMc");
    stopsOnLeave(game_.dryersoundChannel);
    struct Named {
        const char* name;
        Step step;
    };
    // The numbers in the names do not give the order of play: after stepone21 come stepone24 to
    // stepone27, then stepone22, stepone23 and stepone28.
    static constexpr Named kNamed[] = {
        {"startFun1", &ParkLevel2::startFun1}, {"stepone1", &ParkLevel2::stepone1},
        {"stepone2", &ParkLevel2::stepone2},   {"stepone3", &ParkLevel2::stepone3},
        {"stepone4", &ParkLevel2::stepone4},   {"stepone5", &ParkLevel2::stepone5},
        {"stepone6", &ParkLevel2::stepone6},   {"stepone7", &ParkLevel2::stepone7},
        {"stepone8", &ParkLevel2::stepone8},   {"stepone9", &ParkLevel2::stepone9},
        {"stepone10", &ParkLevel2::stepone10}, {"stepone11", &ParkLevel2::stepone11},
        {"stepone12", &ParkLevel2::stepone12}, {"stepone13", &ParkLevel2::stepone13},
        {"stepone14", &ParkLevel2::stepone14}, {"stepone15", &ParkLevel2::stepone15},
        {"stepone16", &ParkLevel2::stepone16}, {"stepone17", &ParkLevel2::stepone17},
        {"steptwo1", &ParkLevel2::steptwo1},   {"steptwo2", &ParkLevel2::steptwo2},
        {"stepone18", &ParkLevel2::stepone18}, {"stepone19", &ParkLevel2::stepone19},
        {"stepone20", &ParkLevel2::stepone20}, {"stepone21", &ParkLevel2::stepone21},
        {"stepone22", &ParkLevel2::stepone22}, {"stepone23", &ParkLevel2::stepone23},
        {"stepone24", &ParkLevel2::stepone24}, {"stepone25", &ParkLevel2::stepone25},
        {"stepone26", &ParkLevel2::stepone26}, {"stepone27", &ParkLevel2::stepone27},
        {"stepone28", &ParkLevel2::stepone28}, {"stepone29", &ParkLevel2::stepone29},
        {"stepone30", &ParkLevel2::stepone30}, {"stepone31", &ParkLevel2::stepone31},
        {"stepone32", &ParkLevel2::stepone32}, {"stepone33", &ParkLevel2::stepone33},
        {"call_Fun1", &ParkLevel2::call_Fun1}, {"call_Fun2", &ParkLevel2::call_Fun2},
        {"call_Fun3", &ParkLevel2::call_Fun3}, {"call_Fun4", &ParkLevel2::call_Fun4},
        {"call_Fun5", &ParkLevel2::call_Fun5},
    };
    for (const Named& n : kNamed) steps().add(n.name, [this, s = n.step] { (this->*s)(); });
    // The steps that the package's fills and the struck spot call by name.
    steps().callableFrom(
        game_,
        {"stepone4", "stepone7", "stepone10", "stepone13", "stepone16", "stepone17", "stepone26"},
        {});
}

void ParkLevel2::later(double ms, Step step) {
    after(ms, [this, step] { (this->*step)(); });
}

void ParkLevel2::setUp(const ClipRef& control) const {
    // downfun ignores most clips that are not in button mode. With the children unpressable, a
    // press reports the control's own name, which is what downfun goes by.
    control.setButtonMode(true);
    control.setChildrenPressable(false);
    game_.hoverControl(control);
}

void ParkLevel2::offer(const ClipRef& icon) const {
    // For icons that were set up with presses off; frame 2 shows the tool as offered.
    icon.setPressable(true);
    icon.gotoAndStop(2);
}

// ---- entry ----------------------------------------------------------------------------------

void ParkLevel2::onEnter() {
    game_.root().stop();
    game_.playEntryAnimation(find("maskanim"));
    find("dreamClip").gotoAndStop("end");
    find("barMc").gotoAndStop("end");
    game_.bg2soundChannel();
    // steptwo2 picks the next step by this count. A count left from an earlier visit would lead to
    // the wrong tool or to no step at all.
    dreamCount = 0;
    find("bgClip.roundClip").gotoAndStop("end");
    find("bgClip.bg_Mc.decoMc5").setVisible(false);
    find("bgClip.decoMc4").setVisible(false);
    // The pen's state: 0 is up, 1 down, 2 past hit1 of the line and 3 past hit2.
    starthit3 = 0;
    drawing3 = false;
    ClipRef bg = find("bgClip");
    // Taken before this visit's first zoom, because zoombgoutFun brings the scene back to this
    // position.
    bgX1 = bg.x();
    bgY1 = bg.y();
    ClipRef text = find("text1_mc");
    text.setVisible(false);
    text.gotoAndStop(3);
    ClipRef next = find("text1_mc.nextbut4");
    setUp(next);
    // Acts once: a second press during the panel's fly-out would run stepone1 again.
    wireOnce(
        next, "nextbut4",
        [this] {
            game_.clicksound();
            games::flyOut(game_.env(), find("text1_mc"), kRight);
            later(1000, &ParkLevel2::stepone1);
        },
        PointerEvent::Press);
    find("sidePanel").setVisible(false);
    find("toolPanel").setVisible(false);
    ClipRef up = find("sidePanel.arrowMc1");
    setUp(up);
    up.setVisible(true);
    // The arrows start as they should be for a list at 265, where kScrolls has a row for arrow 1
    // and none for arrow 2.
    up.setFilter(std::nullopt);
    up.setPressable(true);
    ClipRef down = find("sidePanel.arrowMc2");
    down.setFilter(game_.mColourMatrix);
    down.setPressable(false);
    setUp(down);
    for (const char* name : {"toolPanel.toolMc1", "toolPanel.toolMc2"}) {
        ClipRef icon = find(name);
        setUp(icon);
        // The icon can be seen on the tray before its turn, but takes no press until offer
        // switches it on.
        icon.setPressable(false);
    }
    later(500, &ParkLevel2::startFun1);
    // What only shows or follows the pointer takes no presses.
    carrier().makeInert();
    for (const char* name : {"bgClip.roundClip", "barMc", "dreamClip"})
        game_.decorative(find(name));
    listen(PointerEvent::Press, "downfun", [this](const PointerInfo& i) { downfun(i); });
    listen(PointerEvent::Release, "upfun", [this](const PointerInfo&) { upfun(); });
    listen(PointerEvent::Move, "movefun", [this](const PointerInfo&) { movefun(); });
    numCheck1 = numCheck2 = 0;
    find("panMc").setVisible(false);
}

// ---- the carrier and the zooms ----------------------------------------------------------------

void ParkLevel2::startDragFun01() {
    // Picks up dragMc on the frame it already shows, so callers set that frame first.
    if (shown()) carrier().pickUp();
}
void ParkLevel2::stopDragFun01() {
    if (shown()) carrier().putDown();
}

void ParkLevel2::zoombginFun() {
    // The view of the holes; zoombginFun1 uses the same scale with another position, for the
    // chain.
    if (shown()) games::zoomScene(game_.env(), find("bgClip"), -277, -213, 1.18);
}
void ParkLevel2::zoombginFun1() {
    if (shown()) games::zoomScene(game_.env(), find("bgClip"), -81, -120, 1.18);
}
void ParkLevel2::zoombgoutFun() {
    // The way back from both zooms: the position saved on entry and scale 1.
    if (shown()) games::zoomScene(game_.env(), find("bgClip"), bgX1, bgY1, 1);
}

// ---- press ----------------------------------------------------------------------------------

void ParkLevel2::downfun(const PointerInfo& info) {
    // The order of the tests matters. The chair button and the pen are handled before the general
    // live test and work without button mode, the chair tools carry their own live test, and all
    // that follows needs button mode.
    const std::string& name = info.targetName;
    const bool live = info.targetButtonMode;
    ClipRef pressed(info.target);
    if (name == "chairBtn") {
        // Taken by its name alone: it is there only on the chair's hint.
        game_.clicksound();
        find("arrowMc").gotoAndStop(1);
        ClipRef zoom = find("zoomMc");
        zoom.gotoAndStop(2);
        games::zoomIn(game_.env(), zoom);
        later(1000, &ParkLevel2::call_Fun2);
    }
    if (int k = numberAfter(name, "tooMc_"); k >= 1 && k <= 3 && live) pickChairTool(k, pressed);
    // Pen down, whatever was pressed.
    if (carrier().frame() == kPen && starthit3 != 3) {
        // Each press starts the stroke anew at state 1, so the pen has to pass hit1 again before
        // hit2 counts.
        drawing3 = true;
        starthit3 = 1;
    }
    if (!live) return;
    if (int k = numberAfter(name, "decoMc"); k >= 1 && k <= 5) {
        pickDecoration(k);
    } else if (int k = numberAfter(name, "toolMc"); k >= 1 && k <= 7) {
        pickTool(k, pressed);
    } else if (name == "arrowMc1" || name == "arrowMc2") {
        scrollList(name == "arrowMc1" ? 1 : 2);
    } else if (int n = numberAfter(name, "dragClip"); n >= 1 && n <= 9) {
        // The parts can be taken only on the panel frame that pressHotspot sets for the chain's
        // close-up.
        if (find("sidePanel").currentFrame() == 1) pickPart(n);
    } else if (name == "hitClip") {
        game_.clicksound();
        pressHotspot();
    }
}

void ParkLevel2::pickTool(int tool, const ClipRef& icon) {
    if (!carrier().empty()) return;  // the hand holds one thing
    game_.clicksound();
    ClipRef carried = find("dragMc");
    // Tools 1 to 5 lie on consecutive carrier frames: tool 4 gives kFirstTool + 3, the frame that
    // movefun tests for the cracks. Tools 6 and 7 have frames of their own.
    carried.gotoAndStop(tool <= 5 ? tool + kFirstTool - 1 : tool == 6 ? kSixthTool : kPen);
    startDragFun01();
    icon.gotoAndStop(3);
    games::flyOut(game_.env(), find("toolPanel"), kLeft);
    ClipRef rings = find("bgClip.roundClip");
    // Tools 1 to 4 and 6 rub and bring in a bar, and tools 5 and 7 have none. That is why tool 6
    // uses bar frame 5.
    switch (tool) {
        case 1:
            game_.dryersound();
            game_.panel2sound();
            rings.gotoAndStop(1);
            barIn(1);
            break;
        case 2:
        case 3:
            game_.panel2sound();
            rings.gotoAndStop(1);
            barIn(tool);
            break;
        case 4:
            game_.panel2sound();
            rings.gotoAndStop(2);
            barIn(4);
            break;
        case 5:
            rings.gotoAndStop("end");
            // stepone13 hid the rings at the end of the crack rub, so they have to be made visible
            // again here.
            rings.setVisible(true);
            rings.gotoAndStop(3);
            break;
        case 6:
            game_.panel2sound();
            // The hitClip of this hint is the zone in which movefun lets tool 6 fill the bar.
            find("arrowMc").gotoAndStop(kChainZoneHint);
            barIn(5);
            break;
        default:
            // Frame 2 is the first of three lines; penMove accepts a stroke on frames 2 to 4 of
            // this clip.
            find("line1").gotoAndStop(2);
            break;
    }
}

void ParkLevel2::barIn(int frame) {
    ClipRef bar = find("barMc");
    // Set before the bar flies in, so that it arrives on the tool's own frame.
    bar.gotoAndStop(frame);
    games::flyIn(game_.env(), bar, kRight);
}

void ParkLevel2::pressHotspot() {
    ClipRef arrow = find("arrowMc");
    // Read first, because each branch sends the arrow back to frame 1. A repeated press then reads
    // 1, matches no branch and starts nothing twice.
    const int hint = arrow.currentFrame();
    if (hint == kHolesHint) {
        zoombginFun();
        arrow.gotoAndStop(1);
        later(1000, &ParkLevel2::stepone2);
    } else if (hint == kChainHint) {
        zoombginFun1();
        arrow.gotoAndStop(1);
        later(1000, &ParkLevel2::stepone19);
    } else if (hint == kChainCloseUpHint) {
        arrow.gotoAndStop(1);
        find("zoomPanel").gotoAndStop(2);
        game_.effectsound();
        // The list flies in now, but its parts are set up a second later, in stepone20.
        ClipRef side = find("sidePanel");
        side.gotoAndStop(1);
        games::flyIn(game_.env(), side, kRight);
        later(1000, &ParkLevel2::stepone20);
    } else if (hint == kLinesHint) {
        arrow.gotoAndStop(1);
        find("zoomPanel").gotoAndStop(3);
        later(1000, &ParkLevel2::stepone28);
    }
}

// Arms a hint whose hitClip is to be pressed. kChainZoneHint does not come through here: its
// hitClip serves as a zone for overlap tests, and pressHotspot has no branch for it.
void ParkLevel2::hotspotOn(int hint) {
    find("arrowMc").gotoAndStop(hint);
    ClipRef spot = find("arrowMc.hitClip");
    spot.setButtonMode(true);
    spot.setChildrenPressable(false);
}

void ParkLevel2::setArrow(const ClipRef& arrow, bool enabled) const {
    // The filter shows the arrow's state and the pressable flag enforces it, so the two change
    // together.
    arrow.setFilter(enabled ? std::nullopt : game_.mColourMatrix);
    arrow.setPressable(enabled);
}

void ParkLevel2::scrollList(int arrow) {
    ClipRef side = find("sidePanel");
    ClipRef list = side.child("clip");
    for (const Scroll& s : kScrolls) {
        // The list has to stand exactly on a rest position. A press while it is between two rests
        // finds no row and does nothing.
        if (s.panelFrame != side.currentFrame() || s.arrow != arrow || list.y() != s.from) continue;
        game_.env().tweens.tweenProperty(list, {.prop = engine::TweenProp::Y,
                                                .target = s.to,
                                                .durationSec = 1,
                                                .ease = engine::Easing::StrongOut});
        if (s.arrow1 != 0) setArrow(side.child("arrowMc1"), s.arrow1 > 0);
        if (s.arrow2 != 0) setArrow(side.child("arrowMc2"), s.arrow2 > 0);
        return;
    }
}

void ParkLevel2::pickPart(int part) {
    if (!carrier().empty()) return;  // the hand holds one thing
    game_.rollsound1();
    // Part 6 gives kPartFrames[5], frame 49, which is right; part 1 gives 46, which is wrong.
    // Either can be picked up, and dropPart judges it on release.
    find("dragMc").gotoAndStop(kPartFrames[part - 1]);
    startDragFun01();
    find("arrowMc").gotoAndStop(kChainZoneHint);
}

void ParkLevel2::dropPart(int carried) {
    ClipRef arrow = find("arrowMc");
    // Both tests come before the arrow and the carrier change. The carried frame comes in as a
    // plain number, so it still holds for the search below, after the hand is emptied.
    if (rightPart(carried) && carrier().tipOverlaps(arrow.child("hitClip"))) {
        game_.dressupsound();
        arrow.gotoAndStop(1);
        stopDragFun01();
        // Each right part moves the chain picture on by one frame. stepone21 waits for frame 4,
        // which is three parts on from frame 1.
        find("zoomPanel.chainMc").nextFrame();
        for (int n = 1; n <= 9; ++n) {
            // The carried frame leads back to the item in the list: 49 is found at n = 6. A right
            // frame stands in the table once, so one item is used up.
            if (kPartFrames[n - 1] != carried) continue;
            ClipRef item = find("sidePanel.clip.dragClip" + std::to_string(n));
            item.setPressable(false);
            item.gotoAndStop(2);
        }
        stepone21();
        return;
    }
    // A wrong part, or a right one away from the chain, goes back to the list.
    arrow.gotoAndStop(1);
    stopDragFun01();
}

// ---- release --------------------------------------------------------------------------------

void ParkLevel2::upfun() {
    const games::HandCarrier hand = carrier();
    if (hand.frame() >= kFirstChairTool && hand.frame() < kFirstChairTool + 3) {
        dropChairTool(hand.frame());
    }
    // Pen up.
    if (hand.frame() == kPen && starthit3 != 3) starthit3 = 0;
    // The chain parts, right and wrong alike, since a wrong one has to leave the hand too.
    if (hand.frame() >= 46 && hand.frame() <= 50) dropPart(hand.frame());
    if (hand.frame() == kHammer) {
        ClipRef spot = find("bgClip.crackAnim");
        const std::string label = spot.currentLabel();
        // The label tells which blow is due: at step1 a hit plays from start1, at step2 from
        // start2. With another label, or away from the spot, the release does nothing and the
        // hammer stays in hand.
        if (label == "step1" && hand.tipOverlaps(spot)) {
            strike("start1");
        } else if (label == "step2" && hand.tipOverlaps(spot)) {
            strike("start2");
        }
    }
    if (hand.frame() >= kFirstDeco && hand.frame() < kFirstDeco + 5) {
        dropDecoration(hand.frame() - kFirstDeco + 1);
    }
}

void ParkLevel2::strike(const char* blowLabel) {
    find("bgClip.roundClip").gotoAndStop("end");
    // The hand is emptied for the blow; stepone16 puts the hammer on the carrier and picks it up
    // again.
    stopDragFun01();
    game_.dressupsound();
    find("bgClip.crackAnim").gotoAndPlay(blowLabel);
}

// ---- move: the rub step -------------------------------------------------------------------------

void ParkLevel2::movefun() {
    if (carrier().frame() == kPen && starthit3 != 3) penMove();
    // Read after penMove, because a finished stroke puts the carrier on frame 1.
    const int carried = carrier().frame();
    if (carried >= kFirstTool && carried < kFirstTool + 3) {
        // Each tool takes the holes on from where the one before it ended: the second gets
        // kHoleBounds[1], so it rubs from 120 to 240.
        rubSpots("holeMc1", "holeMc2", kHoleBounds[carried - kFirstTool]);
    } else if (carried == kFirstTool + 3) {
        rubSpots("crackMc1", "crackMc2", kCrackBound);
    } else if (carried == kSixthTool) {
        // Tool 6 advances the bar alone; no clip in the scene steps with it.
        if (carrier().tipOverlaps(find("arrowMc.hitClip"))) find("barMc.loaderClip").nextFrame();
    }
}

void ParkLevel2::rubSpots(const char* first, const char* second, int bound) {
    const games::HandCarrier hand = carrier();
    for (const char* name : {first, second}) {
        ClipRef spot = find(std::string("bgClip.") + name);
        // Each spot stops at the bound by itself, so both have to be rubbed. From frame 1 with
        // bound 120 each gives 119 steps, and the fill gets 238 in all. A tip over both spots
        // advances the fill twice in one move.
        if (spot && spot.currentFrame() < bound && hand.tipOverlaps(spot)) {
            // The fill first: when it fills, its step runs, and the spot still advances.
            find("barMc.loaderClip").nextFrame();
            spot.nextFrame();
        }
    }
}

void ParkLevel2::penMove() {
    const games::HandCarrier hand = carrier();
    ClipRef line = find("line1");
    // A line counts when the pen is pressed, passes hit1 and then passes hit2. Lifting it in
    // between sets the state to 0 in upfun, and the line has to be started again.
    if (drawing3 && starthit3 == 1 && hand.tipOverlaps(line.child("hit1"))) {
        starthit3 = 2;
    } else if (starthit3 == 2 && hand.tipOverlaps(line.child("hit2"))) {
        starthit3 = 3;
        // The frame of the line just drawn. Within this block the name hides the shown() method.
        const int shown = line.currentFrame();
        if (shown < 2 || shown > 4) return;
        game_.dressupsound();
        // The pen leaves the hand; the carrier goes on following the pointer.
        find("dragMc").gotoAndStop(1);
        game_.stage().setSystemPointerVisible(true);
        line.gotoAndStop(1);
        // With the state back at 0, the next line needs a fresh press before it can count.
        starthit3 = 0;
        drawing3 = false;
        find("zoomPanel.strichMc").nextFrame();
        // Frame 4 is the last line, and the finished drawing stays for 1 s instead of half a
        // second.
        later(shown == 4 ? 1000 : 500, &ParkLevel2::stepone30);
    }
}

// ---- the chain of steps -----------------------------------------------------------------------

void ParkLevel2::startFun1() {
    if (!shown()) return;
    game_.effectsound();
    games::flyIn(game_.env(), find("text1_mc"), kRight);
}

void ParkLevel2::stepone1() {
    if (!shown()) return;
    hotspotOn(kHolesHint);
}

void ParkLevel2::stepone2() {
    if (!shown()) return;
    game_.iconsound();
    ClipRef tray = find("toolPanel");
    tray.gotoAndStop(1);
    games::flyIn(game_.env(), tray, kLeft);
    // The tray gets a second to fly in before its tool is offered; the later tool steps come in
    // the same pairs.
    later(1000, &ParkLevel2::stepone3);
}

void ParkLevel2::stepone3() {
    if (!shown()) return;
    game_.correctsound();
    offer(find("toolPanel.toolMc1"));
}

void ParkLevel2::endRub() {
    // The bar's fill runs the steps that use this while the tool is still held. The hand has to be
    // empty by the next offer, as pickTool refuses a full one.
    stopDragFun01();
    game_.panel2sound();
    games::flyOut(game_.env(), find("barMc"), kRight);
}

void ParkLevel2::stepone4() {
    if (!shown()) return;
    endRub();
    // pickTool starts the dryer sound with tool 1, so it has to end with that tool's rub.
    game_.dryersoundChannel.stop();
    ClipRef icon = find("toolPanel.toolMc1");
    icon.setPressable(false);
    icon.gotoAndStop(4);
    later(1000, &ParkLevel2::steptwo1);
}

void ParkLevel2::steptwo1() {
    if (!shown()) return;
    game_.bubblesound();
    ClipRef bubble = find("dreamClip");
    bubble.gotoAndStop(games::rewardPicture(game_.stage().random().next(), 6));
    games::zoomIn(game_.env(), bubble);
    later(2400, &ParkLevel2::steptwo2);
}

void ParkLevel2::steptwo2() {
    if (!shown()) return;
    game_.dressupsound();
    games::zoomOut(game_.env(), find("dreamClip"));
    // Bubbles follow tools 1, 3 and 4, so a count of 1 leads to tool 2, a count of 2 to tool 4 and
    // a count of 3 to tool 5. Tool 2 has no bubble: stepone7 goes straight on to stepone8.
    ++dreamCount;
    if (dreamCount == 1) {
        stepone5();
    } else if (dreamCount == 2) {
        stepone11();
    } else if (dreamCount == 3) {
        stepone14();
    }
}

void ParkLevel2::stepone5() {
    if (!shown()) return;
    game_.iconsound();
    ClipRef tray = find("toolPanel");
    tray.gotoAndStop(1);
    games::flyIn(game_.env(), tray, kLeft);
    later(1000, &ParkLevel2::stepone6);
}

void ParkLevel2::stepone6() {
    if (!shown()) return;
    find("bgClip.roundClip").gotoAndStop("end");
    game_.correctsound();
    offer(find("toolPanel.toolMc2"));
}

void ParkLevel2::stepone7() {
    if (!shown()) return;
    endRub();
    find("bgClip.roundClip").gotoAndStop("end");
    later(1000, &ParkLevel2::stepone8);
}

void ParkLevel2::stepone8() {
    if (!shown()) return;
    ClipRef tray = find("toolPanel");
    // The page is turned before the icons of tools 3 and 4 are looked up. stepone11 returns to the
    // same page and relies on the set-up done here.
    tray.gotoAndStop(2);
    game_.iconsound();
    for (const char* name : {"toolPanel.toolMc3", "toolPanel.toolMc4"}) {
        ClipRef icon = find(name);
        setUp(icon);
        icon.setPressable(false);
    }
    games::flyIn(game_.env(), tray, kLeft);
    later(1000, &ParkLevel2::stepone9);
}

void ParkLevel2::stepone9() {
    if (!shown()) return;
    game_.correctsound();
    offer(find("toolPanel.toolMc3"));
}

void ParkLevel2::stepone10() {
    if (!shown()) return;
    stopDragFun01();
    game_.panel2sound();
    ClipRef icon = find("toolPanel.toolMc3");
    icon.setPressable(false);
    icon.gotoAndStop(4);
    games::flyOut(game_.env(), find("barMc"), kRight);
    find("bgClip.roundClip").gotoAndStop("end");
    later(1000, &ParkLevel2::steptwo1);
}

void ParkLevel2::stepone11() {
    if (!shown()) return;
    game_.iconsound();
    ClipRef tray = find("toolPanel");
    tray.gotoAndStop(2);
    games::flyIn(game_.env(), tray, kLeft);
    later(1000, &ParkLevel2::stepone12);
}

void ParkLevel2::stepone12() {
    if (!shown()) return;
    game_.correctsound();
    offer(find("toolPanel.toolMc4"));
}

void ParkLevel2::stepone13() {
    if (!shown()) return;
    endRub();
    // The rings stay hidden until pickTool shows them again for tool 5.
    find("bgClip.roundClip").setVisible(false);
    later(1000, &ParkLevel2::steptwo1);
}

void ParkLevel2::stepone14() {
    if (!shown()) return;
    game_.iconsound();
    ClipRef tray = find("toolPanel");
    tray.gotoAndStop(3);
    games::flyIn(game_.env(), tray, kLeft);
    setUp(find("toolPanel.toolMc5"));
    later(500, &ParkLevel2::stepone15);
}

void ParkLevel2::stepone15() {
    if (!shown()) return;
    game_.correctsound();
    find("toolPanel.toolMc5").gotoAndStop(2);
}

void ParkLevel2::stepone16() {
    if (!shown()) return;
    find("dragMc").gotoAndStop(kHammer);
    startDragFun01();
    ClipRef rings = find("bgClip.roundClip");
    rings.gotoAndStop("end");
    rings.gotoAndStop(3);
}

void ParkLevel2::stepone17() {
    if (!shown()) return;
    zoombgoutFun();
    // The scene gets a second to zoom back before the chain's hotspot appears.
    later(1000, &ParkLevel2::stepone18);
}

// ---- the chain and the lines ----------------------------------------------------------------

void ParkLevel2::stepone18() {
    if (shown()) hotspotOn(kChainHint);
}

void ParkLevel2::stepone19() {
    if (shown()) hotspotOn(kChainCloseUpHint);
}

void ParkLevel2::stepone20() {
    if (!shown()) return;
    // Until now downfun ignored the parts, as they were not in button mode; the list has had its
    // second to fly in.
    for (int n = 1; n <= 9; ++n) setUp(find("sidePanel.clip.dragClip" + std::to_string(n)));
}

void ParkLevel2::stepone21() {
    // dropPart calls this after each right part. It returns until the third one has brought
    // chainMc to frame 4, and only then does the list leave.
    if (!shown() || find("zoomPanel.chainMc").currentFrame() != 4) return;
    game_.effectsound();
    find("zoomPanel.textMc1").setVisible(false);
    games::flyOut(game_.env(), find("sidePanel"), kRight);
    later(1000, &ParkLevel2::stepone24);
}

void ParkLevel2::stepone24() {
    if (!shown()) return;
    game_.iconsound();
    ClipRef tray = find("toolPanel");
    tray.gotoAndStop(4);
    games::flyIn(game_.env(), tray, kLeft);
    setUp(find("toolPanel.toolMc6"));
    later(500, &ParkLevel2::stepone25);
}

void ParkLevel2::stepone25() {
    if (!shown()) return;
    game_.correctsound();
    find("toolPanel.toolMc6").gotoAndStop(2);
}

void ParkLevel2::stepone26() {
    if (!shown()) return;
    stopDragFun01();
    game_.panel2sound();
    // Takes away the hint with the zone that tool 6 was rubbing.
    find("arrowMc").gotoAndStop(1);
    games::flyOut(game_.env(), find("barMc"), kRight);
    later(1000, &ParkLevel2::stepone27);
}

void ParkLevel2::stepone27() {
    // A second wait on top of the one in stepone26, so the close-up stays for 2 s after the bar is
    // full.
    if (shown()) later(1000, &ParkLevel2::stepone22);
}

void ParkLevel2::stepone22() {
    if (!shown()) return;
    // The chain in the scene moves on one frame here, after the chain work, and one more in
    // stepone31, after the lines.
    find("bgClip.chaindamageMc.chaindamageMc1").nextFrame();
    find("zoomPanel").gotoAndStop(1);
    later(1000, &ParkLevel2::stepone23);
}

void ParkLevel2::stepone23() {
    if (shown()) hotspotOn(kLinesHint);
}

void ParkLevel2::stepone28() {
    if (!shown()) return;
    game_.iconsound();
    ClipRef tray = find("toolPanel");
    tray.gotoAndStop(5);
    games::flyIn(game_.env(), tray, kLeft);
    setUp(find("toolPanel.toolMc7"));
    later(500, &ParkLevel2::stepone29);
}

void ParkLevel2::stepone29() {
    if (!shown()) return;
    game_.correctsound();
    find("toolPanel.toolMc7").gotoAndStop(2);
}

void ParkLevel2::stepone30() {
    if (!shown()) return;
    find("dragMc").gotoAndStop(kPen);
    startDragFun01();
    ClipRef lines = find("zoomPanel.strichMc");
    // strichMc counts the finished lines. It reads 2 after the first, so line1 goes to frame 3 for
    // the second; it reads 3 after the second, so line1 goes to frame 4 for the third.
    switch (lines.currentFrame()) {
        case 2:
            find("line1").gotoAndStop(3);
            break;
        case 3:
            find("line1").gotoAndStop(4);
            break;
        case 4:
            // The third line is done, so the pen that was picked up above for the other cases is
            // put down again.
            stopDragFun01();
            games::fadeOut(game_.env(), lines);
            later(1000, &ParkLevel2::stepone31);
            break;
        default:
            break;
    }
}

void ParkLevel2::stepone31() {
    if (!shown()) return;
    find("zoomPanel").gotoAndStop(1);
    find("bgClip.chaindamageMc.chaindamageMc1").nextFrame();
    later(1000, &ParkLevel2::stepone32);
}

void ParkLevel2::stepone32() {
    if (!shown()) return;
    // Back to the position saved on entry, with a second for the move before call_Fun1 goes on.
    zoombgoutFun();
    later(1000, &ParkLevel2::call_Fun1);
}

}  // namespace park
