#include "games/hotel/level1.h"

#include <array>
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
constexpr RubPair kFloorPairs[] = {
    {"floordust1", "sprayAnim1"}, {"floordust2", "sprayAnim2"}, {"floordust3", "sprayAnim3"}};
constexpr RubPair kWallPairs[] = {{"walldustClip1", "bgMc.wallsprayAnim1"},
                                  {"walldustClip2", "bgMc.wallsprayAnim2"}};
constexpr RubPair kSofaPairs[] = {{"sobadustMc1", "bgMc.sobasprayAnim1"},
                                  {"sobadustMc2", "bgMc.sobasprayAnim2"},
                                  {"sobadustMc3", nullptr}};

}  // namespace

HotelLevel1::HotelLevel1(HotelGame& game) : LevelBase(game, kScreen), game_(game) {
    // The steps that the package's clips call by name.
    struct Named {
        const char* name;
        Step step;
    };
    static constexpr Named kNamed[] = {
        {"stepone4", &HotelLevel1::stepone4},   {"stepone9", &HotelLevel1::stepone9},
        {"stepone12", &HotelLevel1::stepone12}, {"stepone16", &HotelLevel1::stepone16},
        {"stepone18", &HotelLevel1::stepone18}, {"stepone22", &HotelLevel1::stepone22},
        {"stepone24", &HotelLevel1::stepone24}, {"stepone32", &HotelLevel1::stepone32},
        {"stepone34", &HotelLevel1::stepone34},
    };
    for (const Named& n : kNamed) {
        steps().add(n.name, [this, step = n.step] { (this->*step)(); });
    }
    steps().callableFrom(game_,
                         {"stepone4", "stepone9", "stepone12", "stepone16", "stepone18",
                          "stepone22", "stepone24", "stepone32", "stepone34"},
                         [this] { return shown(); });
    useCarrier("dragMcc", "hit");
}

void HotelLevel1::later(double ms, Step step) {
    after(ms, [this, step] { (this->*step)(); });
}

void HotelLevel1::setUp(const ClipRef& control) {
    control.setButtonMode(true);
    control.setChildrenPressable(false);
    game_.hoverControl(control);
}

void HotelLevel1::offer(const ClipRef& icon) {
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
    game_.root().stop();
    game_.bgsoundChannel();
    game_.playEntryAnimation(find("maskAnim"));
    find("dustbinMc").setVisible(false);
    find("bgMc.itemClip03").gotoAndStop(3);
    for (const char* name : {"barMc", "roundClip", "dreamMc1"}) find(name).gotoAndStop("end");
    find("panelClip").setVisible(false);
    game_.dreamCount = game_.dustCount = game_.keyCount = 0;
    ClipRef bg = find("bgMc");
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
    listen(PointerEvent::Release, "upFun1", [this](const PointerInfo&) { upFun1(); });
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
        if (!bin.visible()) {
            game_.appearsound();
            games::flyIn(game_.env(), bin, kLeft);
        }
        find("arrowMc").gotoAndStop(2);
    } else if (int n = numberAfter("itemClip"); n >= 1 && n <= 3) {
        game_.rollsound1();
        pressed.gotoAndStop(3);
        pressed.setPressable(false);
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
    carried.gotoAndStop(tool == 10 ? kBattery : tool + kFirstTool - 1);
    startDragFun01();
    if (tool == 10) find("arrowMc").gotoAndStop(9);
    icon.gotoAndStop(3);
    games::flyOut(game_.env(), find("panelClip"), kRight);
    auto foamsTo2 = [this](std::initializer_list<const char*> foams) {
        for (const char* f : foams) find(f).gotoAndStop(kFoamWaiting);
    };
    ClipRef rings = find("roundClip");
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
    const int hint = arrow.currentFrame();
    arrow.gotoAndStop(1);
    ClipRef zoom = find("zoomMc");
    switch (hint) {
        case 3:  // the TV
            zoom.gotoAndStop(3);
            later(1000, &HotelLevel1::stepone14);
            break;
        case 4:  // the key rack
            zoom.gotoAndStop(2);
            for (int n = 1; n <= 4; ++n)
                find("zoomMc.rackMc." + numbered("keyMc", n)).gotoAndStop(1);
            later(1000, &HotelLevel1::stepone26);
            break;
        case 5:  // the rack's door opens
            find("zoomMc.rackMc.openMc").gotoAndPlay(2);
            later(1200, &HotelLevel1::stepone27);
            break;
        case 6:  // and closes
            find("zoomMc.rackMc.openMc").gotoAndPlay("start1");
            later(1400, &HotelLevel1::stepone36);
            break;
        case 7:  // the clock
            zoom.gotoAndStop(4);
            find("zoomMc.batteryClip1").setVisible(false);
            later(1000, &HotelLevel1::stepone37);
            break;
        case 8:  // the old battery out
            games::zoomOut(game_.env(), find("zoomMc.batteryClip"));
            later(1000, &HotelLevel1::stepone38);
            break;
        default:
            break;
    }
}

void HotelLevel1::hotspotOn(int arrowFrame) {
    find("arrowMc").gotoAndStop(arrowFrame);
    ClipRef spot = find("arrowMc.hitClip");
    spot.setPressable(true);
    spot.setChildrenPressable(false);
    spot.setButtonMode(true);
}

// ---- release --------------------------------------------------------------------------------

void HotelLevel1::upFun1() {
    const games::HandCarrier hand = carrier();
    const int carried = hand.frame();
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
            if (++game_.dustCount == 3) later(1000, &HotelLevel1::dustbinFun);
        }
    }
    if (carried == kItem3) {
        ClipRef place = find("bgMc.itemClip03");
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
    if (carried == kSprayFloor || carried == kSprayTv || carried == kSprayWalls ||
        carried == kSpraySofa) {
        dropSpray(carried);
    }
    if (carried == kBattery) {
        ClipRef arrow = find("arrowMc");
        if (hand.tipOverlaps(arrow.child("hitClip"))) {
            stopDragFun01();
            game_.appearsound();
            arrow.gotoAndStop(1);
            games::zoomIn(game_.env(), find("zoomMc.batteryClip1"));
            later(1000, &HotelLevel1::stepone39);
        }
    }
}

bool HotelLevel1::dropKey(int carried) {
    const int n = carried - kFirstKey + 1;
    if (n < 1 || n > 4) return false;
    const games::HandCarrier hand = carrier();
    ClipRef hook = find("zoomMc.rackMc." + numbered("keyMc", n));
    ClipRef icon = find("panelClip." + numbered("keyClip", n));
    if (hand.tipOverlaps(hook)) {
        stopDragFun01();
        game_.appearsound();
        hook.gotoAndStop(2);
        icon.gotoAndStop(4);
        icon.setPressable(false);
        stepone29();
        return true;
    }
    stopDragFun01();
    icon.gotoAndStop(1);
    return false;
}

bool HotelLevel1::dropSpray(int carried) {
    static constexpr const char* kFloor[] = {"sprayAnim1", "sprayAnim2", "sprayAnim3"};
    static constexpr const char* kTv[] = {"zoomMc.sprayAnim"};
    static constexpr const char* kWalls[] = {"bgMc.wallsprayAnim1", "bgMc.wallsprayAnim2"};
    static constexpr const char* kSofa[] = {"bgMc.sobasprayAnim1", "bgMc.sobasprayAnim2"};
    std::span<const char* const> foams = kSofa;
    if (carried == kSprayFloor) foams = kFloor;
    if (carried == kSprayTv) foams = kTv;
    if (carried == kSprayWalls) foams = kWalls;
    const games::HandCarrier hand = carrier();
    for (const char* path : foams) {
        ClipRef foam = find(path);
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
    auto rubFirst = [&](const RubPair* begin, const RubPair* end) {
        for (const RubPair* p = begin; p != end; ++p) {
            if (games::rubStep(hand, spot(p->spot), kSpotClean)) {
                if (p->foam) find(p->foam).nextFrame();
                fill.nextFrame();
                return;
            }
        }
    };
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
        game_.dustCount = 0;
        later(1000, &HotelLevel1::stepone1);
    }
}

void HotelLevel1::stepone1() {
    if (!shown()) return;
    game_.appearsound();
    for (int n = 1; n <= 3; ++n) {
        ClipRef paper = find("bgMc." + numbered("paperMc", n));
        setUp(paper);
        paper.gotoAndStop(2);
    }
}

void HotelLevel1::dustbinFun() {
    if (!shown()) return;
    game_.appearsound();
    games::flyOut(game_.env(), find("dustbinMc"), kLeft);
    later(1000, &HotelLevel1::stepone7);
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

// ---- trays, bars ------------------------------------------------------------------------------

void HotelLevel1::trayIn(int frame) {
    ClipRef tray = find("panelClip");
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
        if (find(path).currentFrame() == kFoamWaiting) {
            find("dragMcc").gotoAndStop(carried);
            startDragFun01();
            return false;
        }
    }
    return true;
}

// ---- the reward bubble ----------------------------------------------------------------------

void HotelLevel1::stepone7() {
    if (!shown()) return;
    game_.starsound();
    ClipRef bubble = find("dreamMc1");
    bubble.gotoAndStop(games::rewardPicture(game_.stage().random().next(), 5));
    games::zoomIn(game_.env(), bubble);
    later(2400, &HotelLevel1::stepone8);
}

void HotelLevel1::stepone8() {
    if (!shown()) return;
    game_.appearsound();
    games::zoomOut(game_.env(), find("dreamMc1"));
    static constexpr std::array<Step, 7> kParts = {
        &HotelLevel1::stepone2,  &HotelLevel1::stepone5,  &HotelLevel1::stepone13,
        &HotelLevel1::stepone20, &HotelLevel1::stepone25, &HotelLevel1::stepone30,
        &HotelLevel1::stepone35,
    };
    const int count = ++game_.dreamCount;
    if (count >= 1 && count <= 7) (this->*kParts[static_cast<size_t>(count - 1)])();
}

// ---- cleaning 1: the floor ---------------------------------------------------------------------

void HotelLevel1::stepone2() {
    if (!shown()) return;
    game_.appearsound();
    trayIn(1);
    later(1000, &HotelLevel1::stepone3);
}

void HotelLevel1::stepone3() {
    offerTool(1);
}

void HotelLevel1::stepone4() {
    if (!shown()) return;
    game_.dryersoundChannel.stop();
    endRubbing(false, true);
    ClipRef icon = find("panelClip.toolClip1");
    icon.setPressable(false);
    icon.gotoAndStop(4);
}

// ---- cleaning 2: the floor foams ---------------------------------------------------------------

void HotelLevel1::stepone5() {
    openTwoTools(2, 2, &HotelLevel1::stepone6);
}
void HotelLevel1::stepone6() {
    offerTool(2);
}

void HotelLevel1::stepone9() {
    if (!shown()) return;
    if (allSprayed({"sprayAnim1", "sprayAnim2", "sprayAnim3"}, kSprayFloor)) {
        later(1000, &HotelLevel1::stepone10);
    }
}

void HotelLevel1::stepone10() {
    if (shown()) sprayDone(2, &HotelLevel1::stepone11);
}

void HotelLevel1::stepone11() {
    if (!shown()) return;
    ClipRef rings = find("roundClip");
    rings.setVisible(true);
    rings.gotoAndStop("end");
    offer(find("panelClip.toolClip3"));
}

void HotelLevel1::stepone12() {
    if (!shown()) return;
    endRubbing(false, true);
    ClipRef icon = find("panelClip.toolClip3");
    icon.setPressable(false);
    icon.gotoAndStop(4);
}

// ---- cleaning 3: the TV ------------------------------------------------------------------------

void HotelLevel1::stepone13() {
    if (shown()) hotspotOn(3);
}

void HotelLevel1::stepone14() {
    openTwoTools(3, 4, &HotelLevel1::stepone15);
}
void HotelLevel1::stepone15() {
    offerTool(4);
}

void HotelLevel1::stepone16() {
    if (shown()) sprayDone(4, &HotelLevel1::stepone17);
}

void HotelLevel1::stepone17() {
    offerTool(5);
}

void HotelLevel1::stepone18() {
    if (!shown()) return;
    stopDragFun01();
    barOut();
    later(1000, &HotelLevel1::stepone19);
}

// ---- what the two-tool parts share -------------------------------------------------------------

void HotelLevel1::openTwoTools(int trayFrame, int firstTool, Step next) {
    if (!shown()) return;
    game_.appearsound();
    trayIn(trayFrame);
    setUpIdle(find("panelClip.toolClip" + std::to_string(firstTool)));
    setUpIdle(find("panelClip.toolClip" + std::to_string(firstTool + 1)));
    later(1000, next);
}

void HotelLevel1::offerTool(int tool) {
    if (!shown()) return;
    game_.appearsound();
    offer(find("panelClip.toolClip" + std::to_string(tool)));
}

void HotelLevel1::sprayDone(int spray, Step next) {
    game_.appearsound();
    ClipRef icon = find("panelClip.toolClip" + std::to_string(spray));
    icon.setPressable(false);
    icon.gotoAndStop(1);
    trayIn(0);
    later(1000, next);
}

void HotelLevel1::endRubbing(bool zoomBack, bool hideRings) {
    if (zoomBack) zoombgoutFun();
    stopDragFun01();
    if (hideRings) find("roundClip").setVisible(false);
    barOut();
    later(1000, &HotelLevel1::stepone7);
}

void HotelLevel1::stepone19() {
    if (!shown()) return;
    find("bgMc.bgClip.tvMc").gotoAndStop(2);
    find("zoomMc").gotoAndStop(1);
    later(1000, &HotelLevel1::stepone7);
}

// ---- cleaning 4: the walls ---------------------------------------------------------------------

void HotelLevel1::stepone20() {
    openTwoTools(4, 6, &HotelLevel1::stepone21);
}
void HotelLevel1::stepone21() {
    offerTool(6);
}

void HotelLevel1::stepone22() {
    if (!shown()) return;
    if (!allSprayed({"bgMc.wallsprayAnim1", "bgMc.wallsprayAnim2"}, kSprayWalls)) return;
    zoombgoutFun();
    sprayDone(6, &HotelLevel1::stepone23);
}

void HotelLevel1::stepone23() {
    offerTool(7);
}

void HotelLevel1::stepone24() {
    if (shown()) endRubbing(true, true);
}

// ---- cleaning 5: the keys ----------------------------------------------------------------------

void HotelLevel1::stepone25() {
    if (shown()) hotspotOn(4);
}

void HotelLevel1::stepone26() {
    if (shown()) hotspotOn(5);
}

void HotelLevel1::stepone27() {
    if (!shown()) return;
    game_.appearsound();
    trayIn(5);
    later(1000, &HotelLevel1::stepone28);
}

void HotelLevel1::stepone28() {
    if (!shown()) return;
    for (int n = 1; n <= 4; ++n) {
        ClipRef key = find("panelClip." + numbered("keyClip", n));
        setUp(key);
        key.setPressable(true);
    }
}

void HotelLevel1::stepone29() {
    if (!shown()) return;
    if (++game_.keyCount == 4) {
        games::flyOut(game_.env(), find("panelClip"), kRight);
        hotspotOn(6);
    }
}

void HotelLevel1::stepone36() {
    if (!shown()) return;
    find("zoomMc").gotoAndStop(1);
    find("bgMc.bgClip.boxMc").gotoAndStop(2);
    later(1000, &HotelLevel1::stepone7);
}

// ---- cleaning 6: the sofa ----------------------------------------------------------------------

void HotelLevel1::stepone30() {
    openTwoTools(6, 8, &HotelLevel1::stepone31);
}
void HotelLevel1::stepone31() {
    offerTool(8);
}

void HotelLevel1::stepone32() {
    if (!shown()) return;
    if (!allSprayed({"bgMc.sobasprayAnim1", "bgMc.sobasprayAnim2"}, kSpraySofa)) return;
    zoombgoutFun();
    sprayDone(8, &HotelLevel1::stepone33);
}

void HotelLevel1::stepone33() {
    if (!shown()) return;
    find("roundClip").gotoAndStop("end");
    offerTool(9);
}

void HotelLevel1::stepone34() {
    if (shown()) endRubbing(true, true);
}

// ---- cleaning 7: the clock ---------------------------------------------------------------------

void HotelLevel1::stepone35() {
    if (shown()) hotspotOn(7);
}

void HotelLevel1::stepone37() {
    if (shown()) hotspotOn(8);
}

void HotelLevel1::stepone38() {
    if (!shown()) return;
    game_.appearsound();
    trayIn(7);
    ClipRef icon = find("panelClip.toolClip10");
    icon.gotoAndStop(2);
    setUp(icon);
    icon.setPressable(true);
}

void HotelLevel1::stepone39() {
    if (!shown()) return;
    find("zoomMc").gotoAndStop(1);
    find("bgMc.damageclockMc").gotoAndStop(2);
    later(1000, &HotelLevel1::stepone40);
}

void HotelLevel1::stepone40() {
    if (!shown()) return;
    game_.giftsound();
    game_.selectNo1 = 1;
    ClipRef star = find("starmc1");
    game_.decorative(star);
    star.gotoAndPlay(2);
    ClipRef panel = find("finalMc");
    panel.gotoAndStop(3);
    games::flyIn(game_.env(), panel, kLeft);
}

}  // namespace hotel
