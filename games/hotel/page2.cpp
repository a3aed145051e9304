/*
 * Runs a page of three rooms that are cleaned by carrying tools, items and rubbish with the
 * pointer. onEnter resets the page and attaches the handlers: a press picks something up, sprays
 * or opens a hotspot, a release drops or applies what is held, and a move rubs. Tables keyed by
 * the carrier's frame drive most of this, so that frame is the shared state that tells the
 * handlers what is in hand. A finished action usually schedules a named step with after(), which
 * carries the chain of chores on.
 */
#include "games/hotel/page2.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "games/common/level_motion.h"
#include "games/common/tray_kit.h"
#include "games/hotel/hotel_game.h"

namespace hotel {

using engine::ClipRef;
using engine::PointerEvent;
using engine::PointerInfo;

namespace {

// Where the carrier waits when nothing is carried, and where a rub chore's end leaves it.
constexpr double kParkX = 1600;
constexpr double kRubParkX = 1000;
// Resting x positions. The tray stands at 720 while in use and leaves to 1500; 1300 is where the
// page's entry puts both tray and bin, and where binOut() returns the bin.
constexpr double kTrayIn = 720, kTrayOut = 1500, kTrayParked = 1300;

}  // namespace

// A tool of the tray: its icon, the carrier frame it is carried on, the hint (arrow) and bar
// frames its pick-up shows (0: none), and what else the pick-up changes.
struct Page2::ToolRow {
    const char* icon;
    // Also the key by which release(), applyOnPress() and rub() find their rows, so two different
    // things to carry must not share a number.
    int carrier;
    int arrow;
    int bar;
    const char* spot = nullptr;  // a clip sent to `spotFrame` by the pick-up
    int spotFrame = 0;
    bool dryer = false;    // the dryer loop starts
    bool machine = false;  // `mach01` shows
};

namespace {

// The spot frames must agree with the apply tables. Picking up ic03 shows carrier frame 9 and
// sends spy01 to frame 2, and the row for carrier 9 in kReleaseApplies tests spy01 for exactly
// that frame; with another number the tool could not be applied.
constexpr std::array kTools = {
    Page2::ToolRow{"ic01", 7, 4, 3},
    Page2::ToolRow{"ic02", 8, 5, 3, nullptr, 0, true, true},
    Page2::ToolRow{"ic03", 9, 0, 0, "spy01", 2},
    Page2::ToolRow{"ic04", 10, 6, 3},
    Page2::ToolRow{"ic05", 11, 0, 0, "spy01", 3},
    Page2::ToolRow{"ic06", 12, 7, 3},
    Page2::ToolRow{"ic07", 14, 12, 3, nullptr, 0, true},
    Page2::ToolRow{"ic08", 15, 13, 8},
    Page2::ToolRow{"ic011", 23, 0, 0, "zoomset01.ss1", 2},
    Page2::ToolRow{"ic012", 24, 0, 0, "zoomset01.spy01", 2},
    Page2::ToolRow{"ic013", 25, 14, 8},
    Page2::ToolRow{"ic014", 26, 0, 0, "zoomset01.spy01", 3},
    Page2::ToolRow{"ic015", 27, 15, 8},
    Page2::ToolRow{"ic016", 28, 0, 9},
    Page2::ToolRow{"ic021", 31, 16, 3},
    Page2::ToolRow{"ic022", 32, 17, 3},
    Page2::ToolRow{"ic023", 33, 0, 0, "zoomset01.spy01", 2},
    Page2::ToolRow{"ic024", 34, 18, 3},
    Page2::ToolRow{"ic025", 35, 0, 0, "zoomset01.spy01", 3},
    Page2::ToolRow{"ic026", 36, 19, 3},
    Page2::ToolRow{"ic027", 37, 0, 0, "zoomm.zoomm1", 2},
    Page2::ToolRow{"ic028", 38, 22, 3},
    Page2::ToolRow{"ic029", 39, 0, 0, "zoomm.zoomm2", 2},
};

// An item of the tray, placed on a spot: its carrier frame, the spot with the frame the pick-up
// gives it, the frame a miss leaves it on, the frame a success gives it, and the check after.
struct ItemRow {
    const char* icon;
    int carrier;
    const char* spot;
    int heldFrame;
    int missFrame;
    int placedFrame;
    bool room1;  // check `feedFunc_16` (room 1) or `feedFunc_301` (room 3)
};

// For ic09 the spot clean11.tt2 goes to frame 4 while the item is held, to 3 on a miss and to 5
// when it is placed. For ic0101 the same three are 2, 3 and 1, so no frame can be derived from
// another.
constexpr std::array kItems = {
    ItemRow{"ic09", 16, "clean11.tt2", 4, 3, 5, true},
    ItemRow{"ic010", 17, "clean11.tt1", 4, 3, 5, true},
    ItemRow{"ic0101", 18, "clean11.tt4", 2, 3, 1, true},
    ItemRow{"ic017", 29, "zoomset01.ves01", 2, 3, 1, false},
    ItemRow{"ic018", 30, "zoomset01.ves02", 2, 3, 1, false},
};

// Rubbish: its path, the carrier frame, the bin frame of its drop.
struct RubbishRow {
    const char* name;
    const char* path;
    int carrier;
    int binFrame;
};

// Carrier frames 3 to 6 are the pieces of clean11, 19 to 22 those of zoomset01. release() picks
// the follow-up check by `carried <= 6`, so a further piece of clean11 with a higher frame would
// lead to the other room's check.
constexpr std::array kRubbish = {
    RubbishRow{"t1", "clean11.t1", 3, 2},      RubbishRow{"t2", "clean11.t2", 4, 2},
    RubbishRow{"t3", "clean11.t3", 5, 2},      RubbishRow{"t4", "clean11.t4", 6, 3},
    RubbishRow{"th1", "zoomset01.th1", 19, 2}, RubbishRow{"th2", "zoomset01.th2", 20, 2},
    RubbishRow{"th3", "zoomset01.th3", 21, 4}, RubbishRow{"th4", "zoomset01.th4", 22, 5},
};

// The tools that apply on release: carrier frame, the clip whose frame is tested, that frame,
// the clip the tip must be over, and the clip played with the frame it plays from.
struct ApplyRow {
    int carrier;
    const char* holder;
    int holderFrame;
    const char* over;
    const char* play;
    int playFrom;
};

// The tested clip and the played clip may differ: carrier 23 must be over zoomset01.ss1, but the
// ss1 inside it plays. The two zoomm rows play from frame 3, because the pick-up has already put
// their clips on frame 2.
constexpr std::array kReleaseApplies = {
    ApplyRow{9, "spy01", 2, "spy01.spy1", "spy01.spy1", 2},
    ApplyRow{23, "zoomset01.ss1", 2, "zoomset01.ss1", "zoomset01.ss1.ss1", 2},
    ApplyRow{33, "zoomset01.spy01", 2, "zoomset01.spy01.spy1", "zoomset01.spy01.spy1", 2},
    ApplyRow{37, "zoomm", 2, "zoomm.zoomm1.hit1", "zoomm.zoomm1", 3},
    ApplyRow{39, "zoomm", 3, "zoomm.zoomm2.hit1", "zoomm.zoomm2", 3},
};

// The tools that apply on a further press (the sprays of `ic014` have two spots, below).
constexpr std::array kPressApplies = {
    ApplyRow{11, "spy01", 3, "spy01.spy2", "spy01.spy2", 2},
    ApplyRow{24, "zoomset01.spy01", 2, "zoomset01.spy01.spy21", "zoomset01.spy01.spy21", 2},
    ApplyRow{35, "zoomset01.spy01", 3, "zoomset01.spy01.spy2", "zoomset01.spy01.spy2", 2},
};
constexpr int kDoubleSpray = 26;  // `ic014`: `spy1`, then `spy11`

// Tells downFunc1() that a press belongs to the tool in hand, wherever on the screen it lands.
bool isPressTool(int carried) {
    return carried == kDoubleSpray ||
           std::any_of(kPressApplies.begin(), kPressApplies.end(),
                       [carried](const ApplyRow& r) { return r.carrier == carried; });
}

}  // namespace

// A rub chore: the tool's carrier frame, its zones in the order they are tested (each with
// its target, a second target advanced with it, and the foam it wipes), the stop frame of the
// targets, and its end.
struct Page2::RubRow {
    struct Zone {
        const char* zone;  // a zone of the hint (`arrowMc1`) or a clip of the page
        const char* target;
        const char* alsoTarget;
        const char* foam;
    };
    int carrier;
    // Filled from the front: the entries a row leaves out are null, and both rub() and endRub()
    // stop at the first null zone.
    std::array<Zone, 3> zones;
    int stop;
    bool praise;
    const char* next;
    const char* resetSpray = nullptr;  // a spray holder sent back to frame 1 at the end
    bool machine = false;              // `mach01` hides at the end
};

namespace {

constexpr const char* kNone = nullptr;
const std::array<Page2::RubRow, 14>& rubRows();

}  // namespace

// ---- the praise panel ------------------------------------------------------------------------

PraiseWords::PraiseWords(const engine::GameEnv& env, engine::Clip&) : env_(env) {}

// The first arrival, on whatever frame, is spent on setting made_, so the panel's creation praises
// nobody. After that, each arrival on frame 1 is one praise: the panel and its words animate, a
// random word is chosen, and the game is told which one.
void PraiseWords::arrived(engine::Clip& clip, int frame) {
    const bool making = !made_;
    made_ = true;
    if (frame != 1 || making) return;
    clip.stop();
    ClipRef self = clip.shared_from_this();
    ClipRef words = self.child("wordsmc");
    engine::TransitionDef zoom;
    zoom.kind = engine::TransitionKind::Zoom;
    zoom.durationSec = 0.4;
    zoom.ease = engine::Easing::ElasticOut;
    env_.transitions.start(words, zoom);
    engine::TransitionDef photo = zoom;
    photo.kind = engine::TransitionKind::Photo;
    env_.transitions.start(self, photo);
    // A draw of 0.6 gives 2.4, cut to 2, and so word 3. The clamp keeps the frame within 1 to 4
    // even for a draw of exactly 1, which would otherwise give 5.
    const int word = std::clamp(static_cast<int>(env_.stage.random().next() * 4) + 1, 1, 4);
    words.gotoAndStop(word);
    HotelGame* game = nullptr;
    if (const auto& context = clip.context()) {
        if (auto root = context->root.lock()) game = root->behaviourAs<HotelGame>();
    }
    if (!game) return;
    game->randomwords = word;
    game->starsound();
}

// ---- construction ------------------------------------------------------------------------

Page2::Page2(HotelGame& game) : LevelBase(game, kScreen), game_(game) {
    defineSteps();
    // The steps that the package's clips call by name.
    steps().callableFrom(
        game_,
        {"feedFunc_07", "feedFunc_09", "feedFunc_025", "feedFunc_0025", "feedFunc_026",
         "feedFunc_028", "feedFunc_0028", "feedFunc_034", "feedFunc_036", "feedFunc_039",
         "feedFunc_041", "feedFunc_43", "feedFunc_44", "feedFunc_45"},
        [this] { return shown(); });
    useCarrier("dragMc", "hitMc");
}

// The frame says what is carried, so it is set before the carrier is picked up.
void Page2::pick(int frame) {
    find("dragMc").gotoAndStop(frame);
    carrier().pickUp();
}

// The x is set last, so that the caller's parking place is the one that stands after the put-down.
void Page2::park(double parkX) {
    carrier().putDown();
    find("dragMc").setX(parkX);
}

// ---- entry, instructions, map --------------------------------------------------------------

void Page2::onEnter() {
    // endsOnce() lets each check through once per visit; without this a second visit could not
    // finish its rooms.
    ended_.clear();
    game_.root().stop();
    game_.bg1soundChannel();
    find("textmc").gotoAndStop(2);
    game_.playEntryAnimation(find("maskAnim"));
    ClipRef drag = find("dragMc");
    drag.setVisible(true);
    game_.decorative(drag);
    find("finalMc").setVisible(false);
    find("handMc1").setVisible(false);
    game_.decorative(find("handMc1"));
    game_.decorative(find("textmc"));
    game_.decorative(find("barMc"));
    game_.decorative(find("starmc1"));
    find("mach01").setVisible(false);
    find("trash001").setX(kTrayParked);
    find("pan001").setX(kTrayParked);
    // The frame that a missed drop of ic0101 also leaves, so the spot starts in the same state as
    // after a miss.
    find("clean11.tt4").gotoAndStop(3);
    ClipRef next = find("finalMc.nextBut");
    game_.hoverControl(next);
    next.setButtonMode(true);
    next.setChildrenPressable(false);
    after(500, "setFunc_01");
    listen(PointerEvent::Press, "downFunc1", [this](const PointerInfo& i) { downFunc1(i); });
    listen(PointerEvent::Release, "upFunc1", [this](const PointerInfo& i) { upFunc1(i); });
    listen(PointerEvent::Move, "moveFun32", [this](const PointerInfo& i) { moveFun32(i); });
}

// Frame 1 marks the panel as the instructions, and pressNext() reads that frame to tell it from
// the closing panel on frame 2. Button mode is given back here because pressNext() takes it away
// when the instructions close.
void Page2::instructions() {
    find("blckMc").gotoAndStop(2);
    ClipRef panel = find("finalMc");
    panel.gotoAndStop(1);
    find("finalMc.nextBut").setButtonMode(true);
    game_.appear1sound();
    games::zoomIn(game_.env(), panel, 0.7);
}

void Page2::pressNext() {
    game_.rollsound1();
    ClipRef panel = find("finalMc");
    if (panel.currentFrame() == 1) {
        // Once per showing: the panel's zoom-out takes no second press.
        find("finalMc.nextBut").setButtonMode(false);
        find("blckMc").gotoAndStop(1);
        game_.appear1sound();
        games::zoomOut(game_.env(), panel, 0.7);
        after(800, "setFunc_1");
    } else if (panel.currentFrame() == 2) {
        game_.root().gotoAndStop("endpage");  // leaving removes the page's handlers
    }
}

// Offers the rooms whose flag is still 0. With flags 1, 0, 1 only a2 is visible and only hittt12
// takes presses. When all three are 1, no room is left to choose and the closing panel zooms in on
// its frame 2, from which pressNext() goes to the end page.
void Page2::showMap() {
    arrow(3);
    const int flags[] = {game_.roomval1, game_.roomval2, game_.roomval3};
    for (int k = 0; k < 3; ++k) {
        const std::string n = std::to_string(k + 1);
        const bool open = flags[k] == 0;
        find("arrowMc1.a" + n).setVisible(open);
        find("arrowMc1.hittt1" + n).setButtonMode(open);
    }
    if (std::all_of(std::begin(flags), std::end(flags), [](int f) { return f == 1; })) {
        game_.appear1sound();
        game_.selectNo1 = 2;
        find("blckMc").gotoAndStop(2);
        ClipRef panel = find("finalMc");
        panel.gotoAndStop(2);
        find("finalMc.nextBut").setButtonMode(true);
        find("starmc1").gotoAndPlay(2);
        games::zoomIn(game_.env(), panel, 1.0);
    }
}

void Page2::arrow(int frame) {
    find("arrowMc1").gotoAndStop(frame);
}

// The hint goes to its frame first, so the hotspot is looked up on the frame that is then showing.
void Page2::liveHotspot(int arrowFrame, const char* hotspot) {
    arrow(arrowFrame);
    find(std::string("arrowMc1.") + hotspot).setButtonMode(true);
}

void Page2::praise() {
    find("textmc").gotoAndStop(1);
}

// ---- the press handler -----------------------------------------------------------------------

void Page2::downFunc1(const PointerInfo& info) {
    if (!shown()) return;
    const int carried = find("dragMc").currentFrame();
    // Comes before any look at the target, and returns even when the spray misses. While such a
    // tool is in hand, a press can therefore neither pick something up nor reach the panel's
    // button.
    if (isPressTool(carried)) {
        applyOnPress(carried);
        return;
    }
    auto target = info.target.lock();
    // Button mode is the switch for everything below: taking it from a clip is enough to make
    // presses on it do nothing here.
    if (!target || !target->buttonMode()) return;
    const std::string& name = info.targetName;
    ClipRef pressed = target;
    if (name == "nextBut") {
        pressNext();
        return;
    }
    // The hand holds one thing: nothing below is taken while something is in hand.
    if (!carrier().empty()) return;
    for (const auto& row : kTools) {
        if (name == row.icon) {
            pickTool(row, pressed);
            return;
        }
    }
    for (const auto& row : kItems) {
        if (name == row.icon) {
            pickItem(name, pressed);
            return;
        }
    }
    for (const auto& row : kRubbish) {
        if (name == row.name) {
            pickRubbish(name, pressed, row.carrier);
            return;
        }
    }
    // What is no tool, item or rubbish is tried as a hotspot; an unknown name has no effect there.
    pressHotspot(name);
}

// Unlike an item, a tool is used up by its pick-up: the icon goes to frame 3, takes no more
// presses, and the tray leaves. The tool has to stay in hand until it has worked, since there is
// no icon to return it to.
void Page2::pickTool(const ToolRow& row, const ClipRef& icon) {
    game_.rollsound1();
    icon.setButtonMode(false);
    icon.setPressable(false);
    icon.gotoAndStop(3);
    if (row.arrow) arrow(row.arrow);
    ClipRef drag = find("dragMc");
    drag.gotoAndStop(row.carrier);
    if (row.bar) find("barMc").gotoAndStop(row.bar);
    if (row.spot) find(row.spot).gotoAndStop(row.spotFrame);
    // This tool sprays two spots in turn, so the pick-up shows the first and hides the second;
    // applyOnPress() accepts a spot only while it is visible.
    if (row.carrier == kDoubleSpray) {
        find("zoomset01.spy01.spy1").setVisible(true);
        find("zoomset01.spy01.spy11").setVisible(false);
    }
    // These three clips are both the zones and the targets of the rubbing with carrier 28, which
    // takes them from frame 2 to 101.
    if (std::string_view(row.icon) == "ic016") {
        for (const char* spot : {"zoomset01.dust006", "zoomset01.dust007", "zoomset01.dust008"}) {
            find(spot).gotoAndStop(2);
        }
    }
    if (row.dryer) game_.dryersound();
    if (row.machine) find("mach01").setVisible(true);
    pick(row.carrier);
    game_.appear1sound();
    trayOut();
}

// The piece goes to frame 3 while it is carried. Hint frame 2 must be up before the release, which
// tests the tip against the hint's hit1.
void Page2::pickRubbish(const std::string& name, const ClipRef& item, int carried) {
    game_.rollsound1();
    find("handMc1").setVisible(false);
    item.gotoAndStop(3);
    if (name == "t4") find("clean11.t04").gotoAndStop(2);
    arrow(2);
    pick(carried);
}

// The tray stays in and the icon keeps its button mode, so that an item dropped beside its spot
// can be picked up again.
void Page2::pickItem(const std::string& name, const ClipRef& icon) {
    for (const auto& row : kItems) {
        if (name != row.icon) continue;
        game_.rollsound1();
        icon.gotoAndStop(2);
        find(row.spot).gotoAndStop(row.heldFrame);
        pick(row.carrier);
    }
}

// A spray works when its holder shows the expected frame and the tip is over the spot. A hit plays
// the spray and puts the tool down; a miss changes nothing, so the player can press again.
void Page2::applyOnPress(int carried) {
    const games::HandCarrier hand = carrier();
    auto spray = [&](const char* spot) {
        game_.rollsound1();
        game_.put3sound();
        find(spot).gotoAndPlay(2);
        putDown();
    };
    // Frame 1 means that a spot has not been sprayed yet. Once spy1 has left it, a press can only
    // count for spy11, and only when that is visible. Each spray puts the tool down, so the second
    // needs it in hand again.
    if (carried == kDoubleSpray) {
        if (find("zoomset01.spy01").currentFrame() != 3) return;
        ClipRef first = find("zoomset01.spy01.spy1");
        ClipRef second = find("zoomset01.spy01.spy11");
        if (hand.tipOverlaps(first) && first.currentFrame() == 1 && first.visible()) {
            spray("zoomset01.spy01.spy1");
        } else if (hand.tipOverlaps(second) && second.currentFrame() == 1 && second.visible()) {
            spray("zoomset01.spy01.spy11");
        }
        return;
    }
    for (const auto& row : kPressApplies) {
        if (row.carrier != carried) continue;
        if (find(row.holder).currentFrame() == row.holderFrame &&
            hand.tipOverlaps(find(row.over))) {
            spray(row.play);
        }
    }
}

void Page2::putDown() {
    park(kParkX);
}

void Page2::pressHotspot(const std::string& name) {
    const auto& env = game_.env();
    if (name == "hittt11") {
        game_.rollsound1();
        arrow(1);
        game_.appear1sound();
        games::slideScaled(env, find("clean11"), -230, -300, 1.2, 0.5, engine::Easing::RegularOut);
        after(800, "feedFunc_1");
    } else if (name == "hittt12" || name == "hittt13") {
        // Room numbers and scene frames run crosswise: hittt12 opens zoomset01 on frame 3, hittt13
        // on frame 2. The two ves spots exist as drop targets for hittt13's room and start on
        // their miss frame, 3.
        const bool room2 = name == "hittt12";
        game_.rollsound1();
        arrow(1);
        ClipRef scene = find("zoomset01");
        scene.gotoAndStop(room2 ? 3 : 2);
        if (!room2) {
            find("zoomset01.ves01").gotoAndStop(3);
            find("zoomset01.ves02").gotoAndStop(3);
        }
        game_.appearsound();
        games::zoomIn(env, scene, 1.0);
        after(800, room2 ? "feedFunc_031" : "feedFunc_21");
    } else if (name == "hit11" || name == "hit12") {
        game_.rollsound1();
        // Switched off before the hint changes, so that a second press cannot schedule the
        // follow-up step twice.
        find("arrowMc1." + name).setButtonMode(false);
        arrow(1);
        find(name == "hit11" ? "clean11.tt1" : "clean11.tt2").gotoAndStop(2);
        game_.appearsound();
        after(800, name == "hit11" ? "feedFunc_11" : "feedFunc_12");
    } else if (name == "hit13") {
        // Here the spot itself is picked up, not something from the tray. Its frame 2 marks it as
        // taken, and release() requires that frame before it accepts the drop with carrier 13.
        game_.rollsound1();
        find("clean11.tt3").gotoAndStop(2);
        arrow(11);
        pick(13);
    } else if (name == "hit1a" || name == "hit1b") {
        game_.rollsound1();
        arrow(1);
        ClipRef closeUp = find("zoomm");
        // The close-up's frame selects the fixture, and the apply rows test it: carrier 37 works
        // on frame 2, carrier 39 on frame 3.
        closeUp.gotoAndStop(name == "hit1a" ? 2 : 3);
        game_.appear1sound();
        games::zoomIn(env, closeUp, 1.0);
        after(800, name == "hit1a" ? "feedFunc_038" : "feedFunc_042");
    } else if (name == "hit1c") {
        game_.rollsound1();
        arrow(1);
        find("zoomm.zoomm1").play();
        find("zoomm.flushmc").gotoAndStop(2);
    } else if (name == "hit1d") {
        game_.rollsound1();
        arrow(1);
        find("zoomm.zoomm2").play();
    }
}

// ---- the release handler ---------------------------------------------------------------------

void Page2::upFunc1(const PointerInfo&) {
    if (!shown()) return;
    release();
}

// Looks for the carried frame in one group after another, and the first match settles the release.
// Rubbish and items that miss go back, while tools stay in hand. Rubbing and press tools match no
// group, so letting the button go does nothing to them.
void Page2::release() {
    const games::HandCarrier hand = carrier();
    const int carried = hand.frame();
    auto succeed = [&] {
        game_.rollsound1();
        game_.put3sound();
    };
    for (const auto& row : kRubbish) {
        if (row.carrier != carried) continue;
        const bool room1 = carried <= 6;
        ClipRef bin = find("trash001");
        // The bin must be on frame 1. A drop moves it on, t1 for instance to frame 2, and until it
        // is back on 1 a further drop counts as a miss.
        if (bin.currentFrame() == 1 && hand.tipOverlaps(find("arrowMc1.hit1"))) {
            succeed();
            bin.gotoAndStop(row.binFrame);
            arrow(1);
            putDown();
            after(600, room1 ? "feedFunc_3" : "feedFunc_23");
        } else {
            // Frame 2 is the one drops() gave the piece, so after a miss it lies ready to be
            // picked up again.
            find(row.path).gotoAndStop(2);
            arrow(1);
            putDown();
        }
        return;
    }
    // A miss puts the spot back on frame 1 and runs feedFunc_12 at once, whereas a hit goes on to
    // feedFunc_013 after a delay.
    if (carried == 13) {
        ClipRef spot = find("clean11.tt3");
        if (spot.currentFrame() == 2 && hand.tipOverlaps(find("arrowMc1.hit1"))) {
            succeed();
            spot.gotoAndStop(3);
            arrow(1);
            putDown();
            after(800, "feedFunc_013");
        } else {
            spot.gotoAndStop(1);
            putDown();
            run("feedFunc_12");
        }
        return;
    }
    for (const auto& row : kItems) {
        if (row.carrier != carried) continue;
        ClipRef spot = find(row.spot);
        ClipRef icon = find(std::string("pan001.") + row.icon);
        // The spot must still show its held frame. For ic017 that is frame 2 of ves01: a hit turns
        // it to 1, retires the icon on frame 3 and schedules feedFunc_301, while a miss turns it
        // to 3 and returns the icon to frame 1.
        if (spot.currentFrame() == row.heldFrame && hand.tipOverlaps(spot)) {
            succeed();
            spot.gotoAndStop(row.placedFrame);
            icon.setButtonMode(false);
            icon.gotoAndStop(3);
            arrow(1);
            putDown();
            after(300, row.room1 ? "feedFunc_16" : "feedFunc_301");
        } else {
            spot.gotoAndStop(row.missFrame);
            icon.gotoAndStop(1);
            putDown();
        }
        return;
    }
    // A miss keeps the tool in hand. This matters because the press that picked it up ends in a
    // release as well, usually away from the target; putting the tool down then would lose it, its
    // icon being already used up.
    for (const auto& row : kReleaseApplies) {
        if (row.carrier != carried) continue;
        if (find(row.holder).currentFrame() == row.holderFrame &&
            hand.tipOverlaps(find(row.over))) {
            succeed();
            find(row.play).gotoAndPlay(row.playFrom);
            putDown();
        }
        return;
    }
}

// ---- the move handler: rubbing and the pointer guard ---------------------------------------

void Page2::moveFun32(const PointerInfo&) {
    if (!shown()) return;
    rub();
    carrier().guard({find("snd_mc1"), find("snd_mc")});
}

// Called for each pointer move. Progress is counted in moves over a zone, not in distance: one
// move advances the bar's fill, the target, and its companion and foam by one frame each.
void Page2::rub() {
    const games::HandCarrier hand = carrier();
    const int carried = hand.frame();
    for (const RubRow& row : rubRows()) {
        if (row.carrier != carried) continue;
        ClipRef fill = find("barMc.loadClip");
        for (const RubRow::Zone& z : row.zones) {
            if (!z.zone) break;
            // A dot tells the two kinds of zone apart: "hit1" becomes "arrowMc1.hit1", while
            // "zoomset01.dust006" is already a path on the page.
            const std::string zonePath =
                std::string_view(z.zone).find('.') == std::string_view::npos
                    ? std::string("arrowMc1.") + z.zone
                    : std::string(z.zone);
            if (!hand.tipOverlaps(find(zonePath))) continue;
            ClipRef target = find(z.target);
            // The fill moves only together with a target, so rubbing a finished zone earns
            // nothing. With carrier 28 each of the three targets needs 99 moves, from frame 2 to
            // 101, which makes 297 frames of fill in all.
            if (target.currentFrame() < row.stop) {
                fill.nextFrame();
                target.nextFrame();
                if (z.alsoTarget) find(z.alsoTarget).nextFrame();
                if (z.foam) {
                    ClipRef foam = find(z.foam);
                    // The foam stops at frame 100, well before a target with stop 200 is done.
                    if (foam.currentFrame() < 100) foam.nextFrame();
                }
            }
            break;  // the first zone under the tip decides
        }
        // The bar decides the end, not the targets. Pick-ups put barMc on frame 3, 8 or 9, so
        // frame 2 is free to mean that the chore is finished.
        if (find("barMc").currentFrame() == 2) endRub(row);
        return;
    }
}

// Puts the tool down before anything else, then clears the hint and the chore's helpers and
// schedules the next step.
void Page2::endRub(const RubRow& row) {
    park(kRubParkX);
    arrow(1);
    if (row.praise) praise();
    if (row.machine) find("mach01").setVisible(false);
    if (row.resetSpray) find(row.resetSpray).gotoAndStop(1);
    for (const RubRow::Zone& z : row.zones) {
        if (!z.zone) break;
        // The bar may finish before each target has reached its stop. A target at 150 of 200 jumps
        // to 200 here, so no half-cleaned spot remains.
        find(z.target).gotoAndStop(row.stop);
        if (z.alsoTarget) find(z.alsoTarget).gotoAndStop(row.stop);
    }
    // The longer delay leaves time for the praise before the next chore starts.
    after(row.praise ? 3000 : 800, row.next);
}

namespace {

const std::array<Page2::RubRow, 14>& rubRows() {
    using R = Page2::RubRow;
    using Zn = R::Zone;
    // Built once, on the first call. rub() takes the first row with the carried frame, so each
    // carrier number stands in one row. In the row for carrier 27, hit01 cleans dust003 and
    // dust004 together and wipes spy11, while hit02 cleans dust005 and wipes spy1.
    static const std::array<R, 14> rows = {
        R{7, {Zn{"hit1", "clean11.dust01", kNone, kNone}}, 200, false, "feedFunc_05"},
        R{8, {Zn{"hit1", "clean11.dust02", kNone, kNone}}, 200, true, "feedFunc_06", nullptr, true},
        R{10,
          {Zn{"hit1", "clean11.dust03", kNone, "spy01.spy1"}},
          200,
          false,
          "feedFunc_08",
          "spy01"},
        R{12,
          {Zn{"hit1", "clean11.dust04", kNone, "spy01.spy2"}},
          200,
          true,
          "feedFunc_10",
          "spy01"},
        R{14, {Zn{"hit1", "clean11.dust05", kNone, kNone}}, 200, true, "feedFunc_014"},
        R{15,
          {Zn{"hit01", "clean11.dust06", kNone, kNone},
           Zn{"hit02", "clean11.dust07", kNone, kNone}},
          200,
          false,
          "feedFunc_015"},
        R{25,
          {Zn{"hit01", "zoomset01.dust001", kNone, kNone},
           Zn{"hit02", "zoomset01.dust002", kNone, "zoomset01.spy01.spy21"}},
          200,
          true,
          "feedFunc_027"},
        R{27,
          {Zn{"hit01", "zoomset01.dust003", "zoomset01.dust004", "zoomset01.spy01.spy11"},
           Zn{"hit02", "zoomset01.dust005", kNone, "zoomset01.spy01.spy1"}},
          200,
          false,
          "feedFunc_029"},
        R{28,
          {Zn{"zoomset01.dust006", "zoomset01.dust006", kNone, kNone},
           Zn{"zoomset01.dust007", "zoomset01.dust007", kNone, kNone},
           Zn{"zoomset01.dust008", "zoomset01.dust008", kNone, kNone}},
          101,
          false,
          "feedFunc_030"},
        R{31, {Zn{"hit1", "zoomset01.tdust01", kNone, kNone}}, 200, false, "feedFunc_032"},
        R{32, {Zn{"hit1", "zoomset01.tdust02", kNone, kNone}}, 200, true, "feedFunc_033"},
        R{34,
          {Zn{"hit1", "zoomset01.tdust03", kNone, "zoomset01.spy01.spy1"}},
          200,
          false,
          "feedFunc_035"},
        R{36,
          {Zn{"hit1", "zoomset01.tdust04", kNone, "zoomset01.spy01.spy2"}},
          200,
          true,
          "feedFunc_37"},
        R{38, {Zn{"hit1", "zoomm.zoomm1", kNone, kNone}}, 240, true, "feedFunc_40"},
    };
    return rows;
}

}  // namespace

// ---- tray, bin and room helpers ------------------------------------------------------------

void Page2::trayOut() {
    games::slide(game_.env(), find("pan001"), kTrayOut, {}, 0.5, engine::Easing::RegularOut);
}

// Brings the tray in, in one of two ways. With a used icon the tray keeps its present frame,
// trayFrame is ignored and that icon goes to frame 4; with null the tray itself is turned to
// trayFrame.
void Page2::trayStep(int trayFrame, const char* usedIcon) {
    game_.appear1sound();
    ClipRef tray = find("pan001");
    if (usedIcon) {
        find(std::string("pan001.") + usedIcon).gotoAndStop(4);
    } else {
        tray.gotoAndStop(trayFrame);
    }
    games::slide(game_.env(), tray, kTrayIn, {}, 0.5, engine::Easing::RegularOut);
}

void Page2::offer(std::initializer_list<const char*> icons, bool items) {
    for (const char* icon : icons) {
        games::offerIcon(find(std::string("pan001.") + icon), items ? 0 : 2,
                         [this](const ClipRef& c) { game_.hoverControl(c); });
    }
}

// Frame 1 is what release() demands before it takes a drop, so the bin is reset before it slides
// in.
void Page2::binIn() {
    game_.appear1sound();
    ClipRef bin = find("trash001");
    bin.gotoAndStop(1);
    games::slide(game_.env(), bin, 700, {}, 0.5, engine::Easing::RegularOut);
    engine::TransitionDef photo;
    photo.kind = engine::TransitionKind::Photo;
    photo.durationSec = 1;
    photo.ease = engine::Easing::StrongOut;
    game_.env().transitions.start(bin, photo);
}

void Page2::binOut() {
    game_.appear1sound();
    games::slide(game_.env(), find("trash001"), kTrayParked, {}, 0.5, engine::Easing::RegularOut);
}

// Makes the pieces pressable: downFunc1() ignores a clip without button mode. With their children
// not pressable, a press reports the piece's own name, which is what the rubbish table is searched
// for. The pointing hand plays until pickRubbish() hides it.
void Page2::drops(std::initializer_list<const char*> pieces, const char* scene) {
    ClipRef hand = find("handMc1");
    hand.setVisible(true);
    hand.gotoAndPlay(2);
    for (const char* piece : pieces) {
        ClipRef p = find(std::string(scene) + "." + piece);
        p.setButtonMode(true);
        p.setChildrenPressable(false);
        p.gotoAndStop(2);
    }
}

// True for an empty list, as std::all_of is.
bool Page2::allOnFrame(std::initializer_list<const char*> paths, int frame) const {
    return std::all_of(paths.begin(), paths.end(),
                       [&](const char* p) { return find(p).currentFrame() == frame; });
}

// Guards the end of a room, and records the check only when it answers true. Two pieces dropped in
// quick succession schedule feedFunc_3 twice; if both runs ask with the same name, the first gets
// true and the second false.
bool Page2::endsOnce(const char* check) {
    // Something is still in hand, so the room is not finished. Nothing is recorded, and a later
    // call can still succeed.
    if (carrier().frame() != 1) return false;
    // Two drops close together each schedule the room's check: only the first ending counts.
    if (std::find(ended_.begin(), ended_.end(), check) != ended_.end()) return false;
    ended_.emplace_back(check);
    return true;
}

void Page2::roomDone() {
    putDown();
    arrow(1);
    praise();
}

}  // namespace hotel
