/*
 * Runs a laundry level as one chain of steps: load six garments, add detergent and wash, add
 * softener and rinse, move the wet load to the basket, hang it up, let it dry and take it down. A
 * step shows a hint and its hotspot, clickFunc4 answers the press or drop, and the next step
 * follows from a timer, a filled count or a call by name from a clip. There is no separate
 * progress variable: the frames of the basket, carrier and hint arrow, with the counter
 * game_.countM, tell how far the player is. Frame numbers of these clips therefore depend on each
 * other and must change together.
 */
#include "games/chores/laundry.h"

#include "games/chores/chores_game.h"
#include "games/chores/play_kit.h"

namespace chores {

using engine::ClipRef;
using engine::PointerEvent;
using engine::PointerInfo;

namespace {
constexpr const char* kArrow = "arrowMc2";
// The Out values are where onEnter puts things and the In values where the steps slide them: x for
// the model and the line, y for the basket.
constexpr double kModelIn = -260, kModelOut = -600;
constexpr double kBasketIn = 165, kBasketOut = 400;
constexpr double kLineIn = 235, kLineOut = 600;
// Basket frames: 7 empty after loading, 8 the wet load, 14 all six dry garments hung up (and
// the first of the collecting run), 21 empty and waiting for the load.
constexpr int kBasketWaiting = 21, kBasketLoad = 8;
// Garments in the drum and pegs on the line use different frames for "nothing here": 3 in the
// drum, 2 on the line. Frame 1 shows the garment in both, and the drops in clickFunc4 write that 1
// directly.
constexpr int kDrumAbsent = 3, kPegEmpty = 2, kPegHolding = 1;

// The number is appended without padding, so the stem carries the zeros: "dr0" and 3 give the peg
// "dr03", "dr00" and 3 give the drum garment "dr003".
std::string numbered(const char* stem, int n) {
    return stem + std::to_string(n);
}
}  // namespace

ChoresLaundry::ChoresLaundry(ChoresGame& game) : HintedLevel(game, kScreen, kArrow) {
    struct Named {
        const char* name;
        Step step;
    };
    // The steps that the package's clips call by name: the pours' ends and the bar's timer ends.
    static constexpr Named kNamed[] = {{"washFunc_9", &ChoresLaundry::washFunc_9},
                                       {"washFunc_11", &ChoresLaundry::washFunc_11},
                                       {"washFunc_13", &ChoresLaundry::washFunc_13},
                                       {"washFunc_15", &ChoresLaundry::washFunc_15},
                                       {"washFunc_20", &ChoresLaundry::washFunc_20}};
    // These names are called from outside the C++ code, so they must stay as the clips spell them.
    // A name added here also belongs in the callableFrom list below, whose condition limits the
    // calls to the time the page is shown.
    for (const Named& n : kNamed) steps().add(n.name, [this, s = n.step] { (this->*s)(); });
    steps().callableFrom(game_,
                         {"washFunc_9", "washFunc_11", "washFunc_13", "washFunc_15", "washFunc_20"},
                         [this] { return shown(); });
}

// Every step scheduled through here begins by testing shown(), so one that comes due while the
// page is not shown changes nothing and the chain stops there. A new step needs the same test.
void ChoresLaundry::later(double ms, Step step) {
    after(ms, [this, step] { (this->*step)(); });
}
ClipRef ChoresLaundry::washer() const {
    return find("wash001.mach001");
}
ClipRef ChoresLaundry::basket() const {
    return find("wash001.basketmc1");
}

// ---- entry --------------------------------------------------------------------------------

void ChoresLaundry::onEnter() {
    find("wash001.model01").setX(kModelOut);
    find("wash001.dressset01").setX(kLineOut);
    ClipRef b = basket();
    b.setY(kBasketOut);
    b.gotoAndStop(1);
    // The counter lives in the game object and not in this level, so a run left half done would
    // otherwise carry its count into this one.
    game_.countM = 0;
    for (int n = 1; n <= kGarments; ++n) {
        find("wash001.dressset01." + numbered("dr0", n)).gotoAndStop(kPegEmpty);
    }
    washer().gotoAndStop(1);
    find(kArrow).gotoAndStop(1);
    // Taking the detergent and the softener hides these bottles, so a new visit has to show them
    // again.
    for (const char* name : {"wash001.liquid01", "wash001.liquid02"}) find(name).setVisible(true);
    // What only shows, or follows the pointer, takes no presses.
    game_.decorative(game_.carrier());
    game_.decorative(find("wash001"));
    game_.decorative(find("sttt1"));
    game_.decorative(find("barMc"));
    later(500, &ChoresLaundry::washFunc_1);
    listen(PointerEvent::Press, "clickFunc4", [this](const PointerInfo& i) { clickFunc4(i); });
    listen(PointerEvent::Move, "moveFun32", [this](const PointerInfo&) { moveFun32(); });
}

void ChoresLaundry::moveFun32() {
    game_.guardPointer(*levelPage(kScreen));
}

// ---- the press handler ---------------------------------------------------------------------

bool ChoresLaundry::machineButton(const std::string& pressed, const char* hotspot, int washerFrame,
                                  Step next) {
    if (!usesHotspot(pressed, hotspot)) return false;
    washer().gotoAndStop(washerFrame);
    find(kArrow).gotoAndStop(1);
    later(800, next);
    return true;
}

// Picks a dry garment off the line. The peg is the first one holding in the run of three, while
// the carried frame comes from the basket: 14 gives 103, and after that garment is dropped 15
// gives 104. The basket does not advance here but in dropDry.
bool ChoresLaundry::takeDown(const std::string& pressed, const char* hotspot, int firstPeg,
                             int arrowFrame) {
    if (pressed != hotspot || !hotspotLive(hotspot)) return false;
    // The first peg of the run that still holds a garment.
    ClipRef peg;
    for (int n = firstPeg; n < firstPeg + 3 && !peg; ++n) {
        ClipRef p = find("wash001.dressset01." + numbered("dr0", n));
        if (p.currentFrame() == kPegHolding) peg = p;
    }
    // The peg is sought before usesHotspot is called, so a press with no garment left in the run
    // returns without using the hotspot.
    if (!peg) return false;
    usesHotspot(pressed, hotspot);
    peg.gotoAndStop(kPegEmpty);
    game_.pickThing(basket().currentFrame() + 89);
    find(kArrow).gotoAndStop(arrowFrame);
    return true;
}

// The basket still stands where it stood at the pick, so the same offset of 89 recognises the
// garment. Only a drop over the zone moves the basket on, which makes the next garment one frame
// higher; the count then arms the next pick or ends the run.
bool ChoresLaundry::dropDry(int zoneFrame, Step count) {
    ClipRef c = game_.carrier();
    if (c.currentFrame() != basket().currentFrame() + 89) return false;
    if (arrowFrame() != zoneFrame || !overZone()) return false;
    drop();
    find("sttt1").gotoAndPlay("s1");
    basket().nextFrame();
    (this->*count)();
    return true;
}

// The tests run in order and the first that takes the press returns, so one press cannot both pick
// a thing up and put it down. A carried thing pressed down outside its zone falls through the
// tests and stays in hand, since no release handler is registered.
void ChoresLaundry::clickFunc4(const PointerInfo& info) {
    if (!shown()) return;
    const std::string& p = info.targetName;
    const int carried = game_.carrier().currentFrame();
    const int shownArrow = arrowFrame();
    ClipRef b = basket();
    if (machineButton(p, "hit11", 2, &ChoresLaundry::washFunc_5)) return;
    // Loading: garment f of the basket into the drum.
    if (usesHotspot(p, "hit12")) {
        const int f = b.currentFrame();
        game_.pickThing(f + 87);
        find(kArrow).gotoAndStop(4);
        b.gotoAndStop(f + 1);
        return;
    }
    // The pick has already moved the basket on by one, hence 86 here against 87 there. The first
    // garment is picked at frame 1 as 88 and leaves the basket at 2, so 2 + 86 matches and the
    // drum garment 2 - 1 = 1 appears.
    if (carried >= 88 && carried <= 93 && carried == b.currentFrame() + 86 && shownArrow == 4 &&
        overZone()) {
        drop();
        find("sttt1").gotoAndPlay("s2");
        washer().child(numbered("dr00", b.currentFrame() - 1)).gotoAndStop(1);
        countMfunn1();
        return;
    }
    // Hanging: garment f of the wet load onto the line.
    if (usesHotspot(p, "hit113")) {
        const int f = b.currentFrame();
        game_.pickThing(f + 89);
        // Two hint frames split the line: the first three garments (basket 8 to 10, carried 97 to
        // 99) use 21, the last three use 22.
        find(kArrow).gotoAndStop(f + 89 <= 99 ? 21 : 22);
        b.gotoAndStop(f + 1);
        return;
    }
    // The same shift as in loading: picked at frame 8 as 97, the basket goes to 9, 9 + 88 matches,
    // and peg 9 - 8 = 1 is filled. The sixth leaves the basket at 14, where taking down starts.
    if (carried >= 97 && carried <= 102 && carried == b.currentFrame() + 88 &&
        (shownArrow == 21 || shownArrow == 22) && overZone()) {
        drop();
        find("wash001.dressset01." + numbered("dr0", b.currentFrame() - 8)).gotoAndStop(1);
        countMfunn2();
        return;
    }
    // Taking down, in two runs of three.
    if (takeDown(p, "hit114", 1, 24)) return;
    if (carried >= 103 && carried <= 105 && dropDry(24, &ChoresLaundry::countMfunn3)) return;
    if (takeDown(p, "hit115", 4, 26)) return;
    if (carried >= 106 && carried <= 108 && dropDry(26, &ChoresLaundry::countMfunn4)) return;
    if (machineButton(p, "hit13", 4, &ChoresLaundry::washFunc_7)) return;
    if (machineButton(p, "hit14", 5, &ChoresLaundry::washFunc_8)) return;
    // The detergent.
    if (usesHotspot(p, "hit15")) {
        find("wash001.liquid01").setVisible(false);
        find(kArrow).gotoAndStop(8);
        game_.pickThing(kDetergent);
        return;
    }
    if (carried == kDetergent && overZone()) {
        drop();
        washer().gotoAndStop(6);  // its pour clip plays
        return;
    }
    if (machineButton(p, "hit151", 8, &ChoresLaundry::washFunc_10)) return;
    if (usesHotspot(p, "hit16")) {  // the wash starts
        washer().gotoAndStop(9);
        game_.showersound();
        game_.praise(1);
        find(kArrow).gotoAndStop(1);
        // No timer is set for the next step: the bar runs, and its end calls washFunc_11 by name.
        // The rinse does the same with frame 4 and washFunc_15.
        find("barMc").gotoAndStop(2);
        return;
    }
    if (machineButton(p, "hit17", 11, &ChoresLaundry::washFunc_12)) return;
    // The softener.
    if (usesHotspot(p, "hit18")) {
        find("wash001.liquid02").setVisible(false);
        find(kArrow).gotoAndStop(13);
        game_.pickThing(kSoftener);
        return;
    }
    if (carried == kSoftener && overZone()) {
        drop();
        // The pour clip continues the chain by calling washFunc_13 when it ends.
        washer().gotoAndStop(12);
        return;
    }
    if (machineButton(p, "hit181", 14, &ChoresLaundry::washFunc_14)) return;
    if (usesHotspot(p, "hit19")) {  // the rinse starts
        washer().gotoAndStop(15);
        game_.showersound();
        game_.praise(1);
        find(kArrow).gotoAndStop(1);
        find("barMc").gotoAndStop(4);
        return;
    }
    if (usesHotspot(p, "hit110")) {
        washer().gotoAndStop(17);
        find(kArrow).gotoAndStop(1);
        // After loading, the basket was slid out on frame 7, so its frame is changed before it
        // slides back in.
        b.gotoAndStop(kBasketWaiting);
        games::slide(env(), b, std::nullopt, kBasketIn);
        later(800, &ChoresLaundry::washFunc_16);
        return;
    }
    // The washed load.
    if (usesHotspot(p, "hit111")) {
        washer().gotoAndStop(18);
        find(kArrow).gotoAndStop(18);
        game_.pickThing(kLoad);
        return;
    }
    if (carried == kLoad && overZone()) {
        drop();
        find("sttt1").gotoAndPlay("s1");
        // Frame 8 is the base of the hanging sums in this handler; another start frame would shift
        // both the carried garments and the pegs.
        b.gotoAndStop(kBasketLoad);
        later(800, &ChoresLaundry::washFunc_17);
        return;
    }
    if (usesHotspot(p, "hit112")) {
        washer().gotoAndStop(19);
        find(kArrow).gotoAndStop(1);
        game_.praise(1);
        later(3000, &ChoresLaundry::washFunc_18);
        return;
    }
    game_.menuButton(p);
}

// ---- the steps ---------------------------------------------------------------------------

bool ChoresLaundry::countRun(int total, int frame, const char* hotspot, Step next) {
    if (!shown()) return false;
    if (++game_.countM < total) {
        arrow(frame, hotspot);
        return false;
    }
    game_.countM = 0;
    game_.praise(1);
    later(3000, next);
    return true;
}

void ChoresLaundry::washFunc_1() {
    if (!shown()) return;
    game_.appear1sound();
    games::slide(env(), find("wash001.model01"), kModelIn, std::nullopt);
    games::slide(env(), basket(), std::nullopt, kBasketIn);
    later(800, &ChoresLaundry::washFunc_2);
}
void ChoresLaundry::washFunc_2() {
    if (!shown()) return;
    game_.appear1sound();
    game_.showText(7);
    later(4000, &ChoresLaundry::washFunc_3);
}
void ChoresLaundry::washFunc_3() {
    if (!shown()) return;
    game_.appear1sound();
    game_.fadeText();
    later(1000, &ChoresLaundry::washFunc_4);
}
void ChoresLaundry::washFunc_4() {
    if (!shown()) return;
    arrow(2, "hit11");
}
void ChoresLaundry::washFunc_5() {
    if (!shown()) return;
    // The drum garments are emptied here and not in onEnter, which only returns the washer to
    // frame 1.
    washer().gotoAndStop(3);
    arrow(3, "hit12");
    for (int n = 1; n <= kGarments; ++n)
        washer().child(numbered("dr00", n)).gotoAndStop(kDrumAbsent);
}
void ChoresLaundry::countMfunn1() {
    // The empty basket leaves as soon as the sixth garment is in, during the 3000 ms before
    // washFunc_6.
    if (countRun(kGarments, 3, "hit12", &ChoresLaundry::washFunc_6)) {
        games::slide(env(), basket(), std::nullopt, kBasketOut);
    }
}
void ChoresLaundry::washFunc_6() {
    if (shown()) arrow(5, "hit13");
}
void ChoresLaundry::washFunc_7() {
    if (shown()) arrow(6, "hit14");
}
void ChoresLaundry::washFunc_8() {
    if (shown()) arrow(7, "hit15");
}
void ChoresLaundry::washFunc_9() {
    if (shown()) arrow(9, "hit151");
}
void ChoresLaundry::washFunc_10() {
    if (shown()) arrow(10, "hit16");
}
void ChoresLaundry::washFunc_11() {
    if (shown()) arrow(11, "hit17");
}
void ChoresLaundry::washFunc_12() {
    if (shown()) arrow(12, "hit18");
}
void ChoresLaundry::washFunc_13() {
    if (shown()) arrow(14, "hit181");
}
void ChoresLaundry::washFunc_14() {
    if (shown()) arrow(15, "hit19");
}
void ChoresLaundry::washFunc_15() {
    if (shown()) arrow(16, "hit110");
}
void ChoresLaundry::washFunc_16() {
    if (shown()) arrow(17, "hit111");
}
void ChoresLaundry::washFunc_17() {
    if (shown()) arrow(19, "hit112");
}
void ChoresLaundry::washFunc_18() {
    if (!shown()) return;
    game_.appear1sound();
    games::slide(env(), find("wash001.dressset01"), kLineIn, std::nullopt);
    later(800, &ChoresLaundry::washFunc_181);
}
void ChoresLaundry::washFunc_181() {
    if (shown()) arrow(20, "hit113");
}
void ChoresLaundry::countMfunn2() {
    countRun(kGarments, 20, "hit113", &ChoresLaundry::washFunc_19);
}
// The bar's end calls washFunc_20 by name, so the chain waits on the clip here.
void ChoresLaundry::washFunc_19() {
    if (shown()) find("barMc").gotoAndStop(6);  // the drying timer
}
void ChoresLaundry::washFunc_20() {
    if (!shown()) return;
    game_.appear1sound();
    game_.showText(8);
    later(4000, &ChoresLaundry::washFunc_210);
}
void ChoresLaundry::washFunc_210() {
    if (!shown()) return;
    game_.appear1sound();
    game_.fadeText();
    later(500, &ChoresLaundry::washFunc_21);
}
void ChoresLaundry::washFunc_21() {
    if (shown()) arrow(23, "hit114");
}
void ChoresLaundry::countMfunn3() {
    countRun(3, 23, "hit114", &ChoresLaundry::washFunc_22);
}
void ChoresLaundry::washFunc_22() {
    if (shown()) arrow(25, "hit115");
}
void ChoresLaundry::countMfunn4() {
    countRun(3, 25, "hit115", &ChoresLaundry::washFunc_23);
}
void ChoresLaundry::washFunc_23() {
    if (!shown()) return;
    game_.appear1sound();
    game_.showText(9);
    // The button gets its handler only in this last step, so it leads on to the next page only
    // after both taking-down runs are counted out.
    ClipRef next = find("textmc.nextBut");
    game_.hoverControl(next);
    wireOnce(
        next, "nextBut",
        [this] {
            game_.rollsound1();
            game_.appear1sound();
            game_.leadOn("page4");
        },
        PointerEvent::Press);
}

}  // namespace chores
