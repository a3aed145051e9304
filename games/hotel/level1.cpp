/*
 * Plays the first level as a chain of named steps. A press in downFun1 takes something or opens a
 * hotspot, moveFun1 rubs with the tool in hand, and upFun1 drops what is carried; these, delayed
 * calls and the package's clips then run the steps set up in defineSteps. Progress lives mostly in
 * clip frames: dragMcc tells what is in hand, arrowMc which hotspot is open, a foam's frame
 * whether it still waits for the spray. A finished part passes through stepone7 and stepone8,
 * which choose the next part from dreamCount; the last one ends at stepone40 instead.
 */
#include "games/hotel/level1.h"

#include <array>
#include <cmath>
#include <span>

#include "games/common/level_motion.h"
#include "games/hotel/hotel_game.h"

namespace hotel {

using engine::ClipRef;
using engine::PointerEvent;
using engine::PointerInfo;

namespace {

// The keypad start points of the flies.
constexpr int kLeft = 4;
constexpr int kRight = 6;
constexpr int kTop = 2;

// Carrier frames.
constexpr int kItem3 = 2;
constexpr int kFirstPaper = 3;  // papers 1 to 3: paper number + 2
constexpr int kFirstTool = 6;   // tools 1 to 9: tool number + 5
constexpr int kFirstKey = 15;   // keys 1 to 4: key number + 14
constexpr int kBattery = 19;    // tool 10
// Tools 1 to 9 again, under their uses: the even tools 2, 4, 6 and 8 spray, on frames 7, 9, 11 and
// 13; tool 1 is the dryer, on frame 6, and tools 3, 5, 7 and 9 wipe, on 8, 10, 12 and 14.
constexpr int kSprayFloor = 7, kSprayTv = 9, kSprayWalls = 11, kSpraySofa = 13;
constexpr int kDryer = 6, kWipeFloor = 8, kWipeTv = 10, kWipeWalls = 12, kWipeSofa = 14;

// A foam waiting for the spray shows this frame; sprayed, it stops on kFoamSprayed.
constexpr int kFoamWaiting = 2;

std::string numbered(const char* stem, int n) {
    return stem + std::to_string(n);
}

// The rub pairs of the wiping tools: a spot of `bgMc.bgClip` and the foam over it, if any.
struct RubPair {
    const char* spot;
    const char* foam;  // a path from the game root, or nullptr
};
// Order matters: moveFun1 goes through a list from the start and stops at the first spot whose rub
// counts.
constexpr RubPair kFloorPairs[] = {
    {"floordust1", "sprayAnim1"}, {"floordust2", "sprayAnim2"}, {"floordust3", "sprayAnim3"}};
constexpr RubPair kWallPairs[] = {{"walldustClip1", "bgMc.wallsprayAnim1"},
                                  {"walldustClip2", "bgMc.wallsprayAnim2"}};
// The third sofa spot has no foam, so rubbing it moves the bar alone, and the spray steps name two
// foams.
constexpr RubPair kSofaPairs[] = {{"sobadustMc1", "bgMc.sobasprayAnim1"},
                                  {"sobadustMc2", "bgMc.sobasprayAnim2"},
                                  {"sobadustMc3", nullptr}};

}  // namespace

HotelLevel1::HotelLevel1(HotelGame& game) : LevelBase(game, kScreen), game_(game) {
    defineSteps();
    // The steps that the package's clips call by name.
    steps().callableFrom(game_,
                         {"stepone4", "stepone9", "stepone12", "stepone16", "stepone18",
                          "stepone22", "stepone24", "stepone32", "stepone34"},
                         [this] { return shown(); });
    useCarrier("dragMcc", "hit");
}

void HotelLevel1::setUp(const ClipRef& control) {
    // Both settings serve downFun1: it skips a target without button mode, and it tells controls
    // apart by the target's name, which a pressable child would replace with its own.
    control.setButtonMode(true);
    control.setChildrenPressable(false);
    game_.hoverControl(control);
}

void HotelLevel1::offer(const ClipRef& icon) {
    // A tool icon is on frame 2 while offered and on 3 once taken; sprayDone and toolDone then put
    // it on 1 and 4.
    setUp(icon);
    icon.setPressable(true);
    icon.gotoAndStop(2);
}

void HotelLevel1::setUpIdle(const ClipRef& icon) {
    setUp(icon);
    icon.setPressable(false);
}

// ---- entry ---------------------------------------------------------------------------------

void HotelLevel1::onEnter() {
    sprayTakenAt_.reset();
    game_.root().stop();
    game_.bgsoundChannel();
    game_.playEntryAnimation(find("maskAnim"));
    find("dustbinMc").setVisible(false);
    find("bgMc.itemClip03").gotoAndStop(3);
    for (const char* name : {"barMc", "roundClip", "dreamMc1"}) find(name).gotoAndStop("end");
    find("panelClip").setVisible(false);
    // The counters belong to the game and outlast a visit, so they start again here; otherwise a
    // second visit would begin in mid-count.
    game_.dreamCount = game_.dustCount = game_.keyCount = 0;
    ClipRef bg = find("bgMc");
    // The resting place of the scene, read before a zoom can move it; zoombgoutFun returns to it.
    game_.bgX1 = bg.x();
    game_.bgY1 = bg.y();
    ClipRef finalMc = find("finalMc");
    finalMc.setVisible(false);
    finalMc.gotoAndStop(3);
    setUp(find("finalMc.nextBut"));
    game_.appearsound();
    for (int n = 1; n <= 3; ++n) {
        ClipRef item = find("bgMc." + numbered("itemClip", n));
        setUp(item);
        item.gotoAndStop(2);
    }
    // What only shows or follows the pointer takes no presses.
    carrier().makeInert();
    for (const char* name : {"roundClip", "barMc", "dreamMc1", "sprayAnim1", "sprayAnim2",
                             "sprayAnim3", "dustbinMc"}) {
        game_.decorative(find(name));
    }
    game_.decorative(find("starmc1"));
    listen(PointerEvent::Press, "downFun1", [this](const PointerInfo& i) { downFun1(i); });
    listen(PointerEvent::Move, "moveFun1", [this](const PointerInfo&) { moveFun1(); });
    listen(PointerEvent::Release, "upFun1", [this](const PointerInfo& i) { upFun1(i); });
}

// ---- the carrier ------------------------------------------------------------------------------

void HotelLevel1::startDragFun01() {
    if (shown()) carrier().pickUp();
}

void HotelLevel1::stopDragFun01() {
    if (shown()) carrier().putDown();
}

// ---- press ----------------------------------------------------------------------------------

void HotelLevel1::downFun1(const PointerInfo& info) {
    if (!info.targetButtonMode) return;
    ClipRef pressed = info.target;
    const std::string& name = info.targetName;
    // Reads the number after a stem: "toolClip10" gives 10 for "toolClip", not 1, because the
    // whole rest is read. 0 means no match, also for a bare stem or a rest with letters, so
    // numbering has to start at 1.
    auto numberAfter = [&name](std::string_view stem) {
        if (name.size() <= stem.size() || name.compare(0, stem.size(), stem) != 0) return 0;
        const std::string rest = name.substr(stem.size());
        if (rest.find_first_not_of("0123456789") != std::string::npos) return 0;
        return std::stoi(rest);
    };
    const ClipRef carried = find("dragMcc");
    // The hand holds one thing: a paper, the pillow, a tool or a key is taken with an empty
    // hand only, or what is in hand would be lost.
    const bool takes = numberAfter("paperMc") || numberAfter("toolClip") ||
                       numberAfter("keyClip") || name == "itemClip3";
    if (takes && !carrier().empty()) return;
    if (int n = numberAfter("paperMc"); n >= 1 && n <= 3) {
        game_.rollsound1();
        carried.gotoAndStop(n + kFirstPaper - 1);
        startDragFun01();
        pressed.gotoAndStop(3);
        ClipRef bin = find("dustbinMc");
        // Hidden on entry, the bin flies in with a paper only while it is not yet visible.
        if (!bin.visible()) {
            game_.appearsound();
            games::flyIn(game_.env(), bin, kLeft);
        }
        find("arrowMc").gotoAndStop(2);
    } else if (int n = numberAfter("itemClip"); n >= 1 && n <= 3) {
        game_.rollsound1();
        pressed.gotoAndStop(3);
        pressed.setPressable(false);
        // Items 1 and 2 are put away by the press itself. The third has to be carried, and counts
        // in upFun1 once dropped on its place.
        if (n < 3) {
            dustcallFun();
        } else {
            find("bgMc.itemClip03").gotoAndStop(4);
            carried.gotoAndStop(kItem3);
            startDragFun01();
        }
    } else if (int n = numberAfter("toolClip"); n >= 1 && n <= 10) {
        game_.rollsound1();
        pickTool(n, pressed);
        // The point is kept for the sprays only: upFun1 needs it to tell the release of this same
        // press from a real drop.
        if (n == 2 || n == 4 || n == 6 || n == 8) sprayTakenAt_ = info.stage;
    } else if (int n = numberAfter("keyClip"); n >= 1 && n <= 4) {
        game_.rollsound1();
        carried.gotoAndStop(n + kFirstKey - 1);
        startDragFun01();
        pressed.gotoAndStop(3);
    } else if (name == "hitClip") {
        game_.rollsound1();
        pressHotspot();
    } else if (name == "nextBut") {
        game_.rollsound1();
        game_.root().gotoAndStop("selectpage");  // leaving removes the level's handlers
    }
}

void HotelLevel1::pickTool(int tool, const ClipRef& icon) {
    const ClipRef carried = find("dragMcc");
    // The battery needs its own frame: 10 + 5 would be 15, which is key 1. Tool 4, for instance,
    // goes to 4 + 5 = 9, kSprayTv.
    carried.gotoAndStop(tool == 10 ? kBattery : tool + kFirstTool - 1);
    startDragFun01();
    if (tool == 10) find("arrowMc").gotoAndStop(9);
    icon.gotoAndStop(3);
    games::flyOut(game_.env(), find("panelClip"), kRight);
    auto foamsTo2 = [this](std::initializer_list<const char*> foams) {
        for (const char* f : foams) find(f).gotoAndStop(kFoamWaiting);
    };
    ClipRef rings = find("roundClip");
    // Even tools set their foams waiting for the spray; odd ones bring in the bar on frame (tool +
    // 1) / 2, so tool 7 gets bar frame 4. The battery has nothing more to prepare.
    switch (tool) {
        case 1:
            game_.dryersound();
            rings.gotoAndStop(1);
            barIn(1);
            break;
        case 2:
            foamsTo2({"sprayAnim1", "sprayAnim2", "sprayAnim3"});
            break;
        case 3:
            rings.gotoAndStop(2);
            barIn(2);
            break;
        case 4:
            foamsTo2({"zoomMc.sprayAnim"});
            break;
        case 5:
            barIn(3);
            break;
        case 6:
            zoombginFun();
            foamsTo2({"bgMc.wallsprayAnim1", "bgMc.wallsprayAnim2"});
            break;
        case 7:
            zoombginFun();
            // endRubbing hid the rings at the end of an earlier part, so they have to be shown
            // again before their frame counts.
            rings.setVisible(true);
            rings.gotoAndStop(4);
            barIn(4);
            break;
        case 8:
            zoombginFun1();
            rings.setVisible(true);
            foamsTo2({"bgMc.sobasprayAnim1", "bgMc.sobasprayAnim2"});
            break;
        case 9:
            zoombginFun1();
            rings.setVisible(true);
            rings.gotoAndStop(5);
            barIn(5);
            break;
        default:
            break;
    }
}

void HotelLevel1::pressHotspot() {
    ClipRef arrow = find("arrowMc");
    // Read before the next line sends the arrow back to frame 1, since this frame is the sole
    // record of which hotspot was pressed.
    const int hint = arrow.currentFrame();
    arrow.gotoAndStop(1);
    ClipRef zoom = find("zoomMc");
    switch (hint) {
        case 3:  // the TV
            zoom.gotoAndStop(3);
            after(1000, "stepone14");
            break;
        case 4:  // the key rack
            zoom.gotoAndStop(2);
            for (int n = 1; n <= 4; ++n)
                find("zoomMc.rackMc." + numbered("keyMc", n)).gotoAndStop(1);
            after(1000, "stepone26");
            break;
        case 5:  // the rack's door opens
            find("zoomMc.rackMc.openMc").gotoAndPlay(2);
            after(1200, "stepone27");
            break;
        case 6:  // and closes
            find("zoomMc.rackMc.openMc").gotoAndPlay("start1");
            after(1400, "stepone36");
            break;
        case 7:  // the clock
            zoom.gotoAndStop(4);
            find("zoomMc.batteryClip1").setVisible(false);
            after(1000, "stepone37");
            break;
        case 8:  // the old battery out
            games::zoomOut(game_.env(), find("zoomMc.batteryClip"));
            after(1000, "stepone38");
            break;
        default:
            break;
    }
}

void HotelLevel1::hotspotOn(int arrowFrame) {
    // The frame is set first, so that the hitClip looked up and prepared is the one on that frame;
    // pressHotspot later reads the same number back.
    find("arrowMc").gotoAndStop(arrowFrame);
    ClipRef spot = find("arrowMc.hitClip");
    spot.setPressable(true);
    spot.setChildrenPressable(false);
    spot.setButtonMode(true);
}

// ---- release --------------------------------------------------------------------------------

void HotelLevel1::upFun1(const PointerInfo& info) {
    const games::HandCarrier hand = carrier();
    // Read once at the start: later branches put the hand down, and the tests after them must
    // still ask about what was carried at the release.
    const int carried = hand.frame();
    // The release of the click that took the spray, where it was taken.
    constexpr double kStill = 2;
    // A click takes the spray and leaves it in hand, so its own release must not drop it. Taken at
    // (300, 200), a release at (301, 199) is still the taking click; one at (303, 200) is a drop.
    const bool takingClick = sprayTakenAt_ && std::abs(info.stage.x - sprayTakenAt_->x) <= kStill &&
                             std::abs(info.stage.y - sprayTakenAt_->y) <= kStill;
    // Cleared with each release, so that a later click at the same point counts as a drop.
    sprayTakenAt_.reset();
    // Frame 2 is the key rack: a release there goes to dropKey, which ignores a hand without a
    // key.
    if (find("zoomMc").currentFrame() == 2) {
        dropKey(carried);
    } else if (carried >= kFirstPaper && carried < kFirstPaper + 3) {
        ClipRef arrow = find("arrowMc");
        if (hand.tipOverlaps(arrow.child("hitClip"))) {
            arrow.gotoAndStop(1);
            stopDragFun01();
            game_.appearsound();
            const char* lying = carried == kFirstPaper ? "dustbinMc.ii1" : "dustbinMc.ii2";
            games::flyIn(game_.env(), find(lying), kTop);
            // dustCount counts papers now, as dustcallFun set it back to 0 after the three items.
            // A paper that misses the arrow stays in hand and is not counted.
            if (++game_.dustCount == 3) after(1000, "dustbinFun");
        }
    }
    if (carried == kItem3) {
        ClipRef place = find("bgMc.itemClip03");
        // The hand is emptied whether or not the place is hit; after a miss the item returns to
        // frame 2 and can be pressed again.
        stopDragFun01();
        game_.appearsound();
        if (hand.tipOverlaps(place)) {
            place.gotoAndStop(1);
            dustcallFun();
        } else {
            place.gotoAndStop(3);
            ClipRef item = find("bgMc.itemClip3");
            item.gotoAndStop(2);
            item.setPressable(true);
        }
    }
    if (!takingClick && (carried == kSprayFloor || carried == kSprayTv || carried == kSprayWalls ||
                         carried == kSpraySofa)) {
        dropSpray(carried);
    }
    if (carried == kBattery) {
        ClipRef arrow = find("arrowMc");
        if (hand.tipOverlaps(arrow.child("hitClip"))) {
            stopDragFun01();
            game_.appearsound();
            arrow.gotoAndStop(1);
            games::zoomIn(game_.env(), find("zoomMc.batteryClip1"));
            after(1000, "stepone39");
        }
    }
}

bool HotelLevel1::dropKey(int carried) {
    // Frames 15 to 18 give keys 1 to 4; the battery's 19 gives 5 and falls out, as does a lower
    // frame, with the hand untouched.
    const int n = carried - kFirstKey + 1;
    if (n < 1 || n > 4) return false;
    const games::HandCarrier hand = carrier();
    // A key fits its own hook alone: key 3 is tested against keyMc3, and over another hook it goes
    // back to the tray.
    ClipRef hook = find("zoomMc.rackMc." + numbered("keyMc", n));
    ClipRef icon = find("panelClip." + numbered("keyClip", n));
    if (hand.tipOverlaps(hook)) {
        stopDragFun01();
        game_.appearsound();
        hook.gotoAndStop(2);
        icon.gotoAndStop(4);
        icon.setPressable(false);
        run("stepone29");
        return true;
    }
    stopDragFun01();
    // Still pressable, since only a hung key is switched off, so it can be taken again.
    icon.gotoAndStop(1);
    return false;
}

bool HotelLevel1::dropSpray(int carried) {
    static constexpr const char* kFloor[] = {"sprayAnim1", "sprayAnim2", "sprayAnim3"};
    static constexpr const char* kTv[] = {"zoomMc.sprayAnim"};
    static constexpr const char* kWalls[] = {"bgMc.wallsprayAnim1", "bgMc.wallsprayAnim2"};
    static constexpr const char* kSofa[] = {"bgMc.sobasprayAnim1", "bgMc.sobasprayAnim2"};
    // The sofa is the fallback, since upFun1 calls this with the four spray frames only.
    std::span<const char* const> foams = kSofa;
    if (carried == kSprayFloor) foams = kFloor;
    if (carried == kSprayTv) foams = kTv;
    if (carried == kSprayWalls) foams = kWalls;
    const games::HandCarrier hand = carrier();
    for (const char* path : foams) {
        ClipRef foam = find(path);
        // A foam already sprayed has left frame 2 and is passed over. One foam takes the spray per
        // release; the hand is emptied while it plays, and allSprayed hands the spray back if
        // another foam waits.
        if (foam.currentFrame() == kFoamWaiting && hand.tipOverlaps(foam)) {
            stopDragFun01();
            game_.appearsound();
            foam.gotoAndPlay(kFoamWaiting);
            return true;
        }
    }
    return false;
}

// ---- move -----------------------------------------------------------------------------------

void HotelLevel1::moveFun1() {
    const games::HandCarrier hand = carrier();
    const int carried = hand.frame();
    ClipRef fill = find("barMc.loaderClip");
    auto spot = [this](const char* name) { return find(std::string("bgMc.bgClip.") + name); };
    // One move counts at most one spot of a pair list, so the bar goes up by one frame at most.
    // The dryer's loop below has no such stop and can count both its spots in one move.
    auto rubFirst = [&](const RubPair* begin, const RubPair* end) {
        for (const RubPair* p = begin; p != end; ++p) {
            if (games::rubStep(hand, spot(p->spot), kSpotClean)) {
                if (p->foam) find(p->foam).nextFrame();
                fill.nextFrame();
                return;
            }
        }
    };
    // Nothing here ends the rubbing: stepone4, stepone12, stepone18, stepone24 and stepone34,
    // called by name from the package, do that.
    switch (carried) {
        case kDryer:
            for (const char* name : {"floordustMc1", "floordustMc2"}) {
                if (games::rubStep(hand, spot(name), kSpotClean)) fill.nextFrame();
            }
            break;
        case kWipeFloor:
            rubFirst(std::begin(kFloorPairs), std::end(kFloorPairs));
            break;
        case kWipeWalls:
            rubFirst(std::begin(kWallPairs), std::end(kWallPairs));
            break;
        case kWipeSofa:
            rubFirst(std::begin(kSofaPairs), std::end(kSofaPairs));
            break;
        case kWipeTv: {
            ClipRef dirt = find("zoomMc.dustClip");
            // No rubStep here: each move with the tip over the dirt counts, even a small one.
            if (hand.tipOverlaps(dirt)) {
                fill.nextFrame();
                find("zoomMc.sprayAnim").nextFrame();
                dirt.nextFrame();
            }
            break;
        }
        default:
            break;
    }
    if (shown()) carrier().guard({find("snd_mc"), find("snd_mc1")});
}

// ---- the opening ----------------------------------------------------------------------------

void HotelLevel1::dustcallFun() {
    if (!shown()) return;
    if (++game_.dustCount == 3) {
        // Set back, because upFun1 counts the three papers with the same field.
        game_.dustCount = 0;
        after(1000, "stepone1");
    }
}

// ---- scene zoom -------------------------------------------------------------------------------

void HotelLevel1::zoombginFun() {
    if (shown()) games::zoomScene(game_.env(), find("bgMc"), -192, -191, 1.19);
}

void HotelLevel1::zoombginFun1() {
    if (shown()) games::zoomScene(game_.env(), find("bgMc"), -270, -274, 1.22);
}

void HotelLevel1::zoombgoutFun() {
    if (shown()) games::zoomScene(game_.env(), find("bgMc"), game_.bgX1, game_.bgY1, 1);
}

// ---- trays, bars, tools -----------------------------------------------------------------------

void HotelLevel1::trayIn(int frame) {
    ClipRef tray = find("panelClip");
    // 0 keeps the tray's frame, as sprayDone needs to bring back the same two tools.
    if (frame > 0) tray.gotoAndStop(frame);
    games::flyIn(game_.env(), tray, kRight);
}

void HotelLevel1::barIn(int frame) {
    game_.appear1sound();
    ClipRef bar = find("barMc");
    bar.gotoAndStop(frame);
    games::flyIn(game_.env(), bar, kLeft);
}

void HotelLevel1::barOut() {
    games::flyOut(game_.env(), find("barMc"), kLeft);
}

bool HotelLevel1::allSprayed(std::initializer_list<const char*> foams, int carried) {
    for (const char* path : foams) {
        // A check with an effect: the first foam still waiting puts the spray back in hand and
        // answers false, which stops the step. With sprayAnim1 done and sprayAnim2 on frame 2,
        // dragMcc returns to frame 7 and the player sprays on; stepone10 comes when no foam waits.
        if (find(path).currentFrame() == kFoamWaiting) {
            find("dragMcc").gotoAndStop(carried);
            startDragFun01();
            return false;
        }
    }
    return true;
}

void HotelLevel1::openTwoTools(int trayFrame, int firstTool) {
    game_.appearsound();
    // The tray changes frame before the icons are looked up. For (2, 2), it shows frame 2 with
    // tools 2 and 3, both idle until offer.
    trayIn(trayFrame);
    setUpIdle(find("panelClip.toolClip" + std::to_string(firstTool)));
    setUpIdle(find("panelClip.toolClip" + std::to_string(firstTool + 1)));
}

void HotelLevel1::offerTool(int tool) {
    game_.appearsound();
    offer(find("panelClip.toolClip" + std::to_string(tool)));
}

void HotelLevel1::sprayDone(int spray) {
    game_.appearsound();
    ClipRef icon = find("panelClip.toolClip" + std::to_string(spray));
    icon.setPressable(false);
    icon.gotoAndStop(1);
    trayIn(0);
}

void HotelLevel1::endRubbing(bool zoomBack, bool hideRings) {
    if (zoomBack) zoombgoutFun();
    stopDragFun01();
    if (hideRings) find("roundClip").setVisible(false);
    barOut();
}

void HotelLevel1::toolDone(int tool) {
    ClipRef icon = find("panelClip.toolClip" + std::to_string(tool));
    icon.setPressable(false);
    icon.gotoAndStop(4);
}

// ---- the chain --------------------------------------------------------------------------------

void HotelLevel1::defineSteps() {
    // Indexed by dreamCount - 1: the reward after the papers makes it 1 and runs stepone2, the
    // sixth cleaning makes it 7 and runs stepone35. That part ends in stepone40 without another
    // reward, so the list is not overrun.
    static constexpr const char* kParts[] = {"stepone2",  "stepone5",  "stepone13", "stepone20",
                                             "stepone25", "stepone30", "stepone35"};
    steps().add({
        // The opening: three items put away (dustcallFun), then the papers to the bin.
        {"stepone1",
         [this] {
             game_.appearsound();
             for (int n = 1; n <= 3; ++n) {
                 ClipRef paper = find("bgMc." + numbered("paperMc", n));
                 setUp(paper);
                 paper.gotoAndStop(2);
             }
         }},
        {"dustbinFun",
         [this] {
             game_.appearsound();
             games::flyOut(game_.env(), find("dustbinMc"), kLeft);
         },
         1000, "stepone7"},

        // The reward bubble after each part, then the next part.
        {"stepone7",
         [this] {
             game_.starsound();
             ClipRef bubble = find("dreamMc1");
             bubble.gotoAndStop(games::rewardPicture(game_.stage().random().next(), 5));
             games::zoomIn(game_.env(), bubble);
         },
         2400, "stepone8"},
        {"stepone8",
         [this] {
             game_.appearsound();
             games::zoomOut(game_.env(), find("dreamMc1"));
             const int count = ++game_.dreamCount;
             if (count >= 1 && count <= 7) run(kParts[static_cast<size_t>(count - 1)]);
         }},

        // Cleaning 1: the floor, with the dryer.
        {"stepone2",
         [this] {
             game_.appearsound();
             trayIn(1);
         },
         1000, "stepone3"},
        {"stepone3", [this] { offerTool(1); }},
        {"stepone4",
         [this] {
             game_.dryersoundChannel.stop();
             endRubbing(false, true);
             toolDone(1);
         },
         1000, "stepone7"},

        // Cleaning 2: the floor foams, sprayed and wiped.
        {"stepone5", [this] { openTwoTools(2, 2); }, 1000, "stepone6"},
        {"stepone6", [this] { offerTool(2); }},
        {.name = "stepone9",
         .afterMs = 1000,
         .next = "stepone10",
         .when =
             [this] {
                 return allSprayed({"sprayAnim1", "sprayAnim2", "sprayAnim3"}, kSprayFloor);
             }},
        {"stepone10", [this] { sprayDone(2); }, 1000, "stepone11"},
        {"stepone11",
         [this] {
             // Shown again after stepone4 hid them, but at "end" until tool 3 is taken and picks
             // frame 2.
             ClipRef rings = find("roundClip");
             rings.setVisible(true);
             rings.gotoAndStop("end");
             offer(find("panelClip.toolClip3"));
         }},
        {"stepone12",
         [this] {
             endRubbing(false, true);
             toolDone(3);
         },
         1000, "stepone7"},

        // Cleaning 3: the TV, behind its hotspot (pressHotspot).
        {"stepone13", [this] { hotspotOn(3); }},
        {"stepone14", [this] { openTwoTools(3, 4); }, 1000, "stepone15"},
        {"stepone15", [this] { offerTool(4); }},
        {"stepone16", [this] { sprayDone(4); }, 1000, "stepone17"},
        {"stepone17", [this] { offerTool(5); }},
        {"stepone18",
         [this] {
             // The TV part neither zooms the scene nor uses the rings, so endRubbing's other two
             // jobs are not needed.
             stopDragFun01();
             barOut();
         },
         1000, "stepone19"},
        {"stepone19",
         [this] {
             find("bgMc.bgClip.tvMc").gotoAndStop(2);
             find("zoomMc").gotoAndStop(1);
         },
         1000, "stepone7"},

        // Cleaning 4: the walls.
        {"stepone20", [this] { openTwoTools(4, 6); }, 1000, "stepone21"},
        {"stepone21", [this] { offerTool(6); }},
        {.name = "stepone22",
         .action =
             [this] {
                 // Runs only once the condition holds: while a wall foam waits, the scene stays
                 // zoomed for the next spraying.
                 zoombgoutFun();
                 sprayDone(6);
             },
         .afterMs = 1000,
         .next = "stepone23",
         .when =
             [this] {
                 return allSprayed({"bgMc.wallsprayAnim1", "bgMc.wallsprayAnim2"}, kSprayWalls);
             }},
        {"stepone23", [this] { offerTool(7); }},
        {"stepone24", [this] { endRubbing(true, true); }, 1000, "stepone7"},

        // Cleaning 5: the keys, hung on the rack behind its door (pressHotspot, dropKey).
        {"stepone25", [this] { hotspotOn(4); }},
        {"stepone26", [this] { hotspotOn(5); }},
        {"stepone27",
         [this] {
             game_.appearsound();
             trayIn(5);
         },
         1000, "stepone28"},
        {"stepone28",
         [this] {
             for (int n = 1; n <= 4; ++n) {
                 ClipRef key = find("panelClip." + numbered("keyClip", n));
                 setUp(key);
                 key.setPressable(true);
             }
         }},
        {"stepone29",  // a key hung: after the fourth, the tray goes and the door closes
         [this] {
             // Run at once by dropKey for each key hung; the first three calls only count. What
             // follows depends on the player pressing the door's hotspot, so no next step is
             // scheduled.
             if (++game_.keyCount == 4) {
                 games::flyOut(game_.env(), find("panelClip"), kRight);
                 hotspotOn(6);
             }
         }},
        {"stepone36",
         [this] {
             // Reached from the press on hotspot 6, not from stepone29. Leaving frame 2 of zoomMc
             // also ends upFun1's handing of releases to dropKey.
             find("zoomMc").gotoAndStop(1);
             find("bgMc.bgClip.boxMc").gotoAndStop(2);
         },
         1000, "stepone7"},

        // Cleaning 6: the sofa.
        {"stepone30", [this] { openTwoTools(6, 8); }, 1000, "stepone31"},
        {"stepone31", [this] { offerTool(8); }},
        {.name = "stepone32",
         .action =
             [this] {
                 zoombgoutFun();
                 sprayDone(8);
             },
         .afterMs = 1000,
         .next = "stepone33",
         .when =
             [this] {
                 return allSprayed({"bgMc.sobasprayAnim1", "bgMc.sobasprayAnim2"}, kSpraySofa);
             }},
        {"stepone33",
         [this] {
             // pickTool made the rings visible with tool 8, so they are parked until tool 9 gives
             // them frame 5.
             find("roundClip").gotoAndStop("end");
             offerTool(9);
         }},
        {"stepone34", [this] { endRubbing(true, true); }, 1000, "stepone7"},

        // Cleaning 7: the clock's battery (pressHotspot, then the new battery dropped).
        {"stepone35", [this] { hotspotOn(7); }},
        {"stepone37", [this] { hotspotOn(8); }},
        {"stepone38",
         [this] {
             game_.appearsound();
             trayIn(7);
             ClipRef icon = find("panelClip.toolClip10");
             icon.gotoAndStop(2);
             setUp(icon);
             icon.setPressable(true);
         }},
        {"stepone39",
         [this] {
             find("zoomMc").gotoAndStop(1);
             find("bgMc.damageclockMc").gotoAndStop(2);
         },
         1000, "stepone40"},
        {"stepone40",
         [this] {
             game_.giftsound();
             // Makes layOutCards use row 1 on the way back: icon02 in the middle, open to a press.
             game_.selectNo1 = 1;
             ClipRef star = find("starmc1");
             game_.decorative(star);
             star.gotoAndPlay(2);
             ClipRef panel = find("finalMc");
             panel.gotoAndStop(3);
             games::flyIn(game_.env(), panel, kLeft);
         }},
    });
}

}  // namespace hotel
