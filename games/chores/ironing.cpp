/*
 * Drives the ironing page as a loop of timed steps and pointer presses: a garment goes from basket
 * to board, under the iron, and on to a shelf, nine times. A washFuncc_ step turns the arrow and
 * makes its hotspot live; clickFunc5() answers the press, moves the carried thing and schedules
 * the next step through later(). Progress is held in clip frames rather than counters: the basket,
 * shelf, board, carrier and arrow frames together decide what a press may do.
 */
#include "games/chores/ironing.h"

#include <array>

#include "games/chores/chores_game.h"
#include "games/chores/play_kit.h"

namespace chores {

using engine::ClipRef;
using engine::PointerEvent;
using engine::PointerInfo;

namespace {
constexpr const char* kArrow = "arrowMc3";
constexpr double kFirstBasketIn = -90, kSecondBasketIn = -295, kBasketOut = -600;
constexpr double kPanelOut = -300, kPanelIn = 200;
constexpr int kShelfEmpty = 4;
// Board frames.
constexpr int kBoardEmpty = 1, kBoardLaid = 2, kBoardIroning = 3, kBoardIroned = 4;

// The shelf step: which shelf, in which state, gives which carrier frame, arrow and next step.
struct ShelfRow {
    const char* shelf;
    int shelfFrame;
    const char* before;  // the shelf that must be full first, or nullptr
    int carrierFrame;
    int arrowFrame;
    int shelfAfter;
    void (ChoresIroning::*next)();
};
// The first row that fits is used, so the order matters. With set001 at 3 its rows no longer match
// and set002 at 4 does: carrier 122, then shelf frame 1. The sixth row turns to the second basket
// through washFuncc_8, and the ninth ends the chore through washFuncc_9.
constexpr std::array<ShelfRow, 9> kShelves{{
    {"set001", 4, nullptr, 119, 8, 1, &ChoresIroning::washFuncc_2},
    {"set001", 1, nullptr, 120, 13, 2, &ChoresIroning::washFuncc_2},
    {"set001", 2, nullptr, 121, 13, 3, &ChoresIroning::washFuncc_2},
    {"set002", 4, "set001", 122, 9, 1, &ChoresIroning::washFuncc_2},
    {"set002", 1, nullptr, 123, 9, 2, &ChoresIroning::washFuncc_2},
    {"set002", 2, nullptr, 124, 9, 3, &ChoresIroning::washFuncc_8},
    {"set003", 4, "set002", 125, 10, 1, &ChoresIroning::washFuncc_8},
    {"set003", 1, nullptr, 126, 10, 2, &ChoresIroning::washFuncc_8},
    {"set003", 2, nullptr, 127, 10, 3, &ChoresIroning::washFuncc_9},
}};
}  // namespace

ChoresIroning::ChoresIroning(ChoresGame& game) : HintedLevel(game, kScreen, kArrow) {}

void ChoresIroning::later(double ms, Step step) {
    after(ms, [this, step] { (this->*step)(); });
}

// ---- entry --------------------------------------------------------------------------------

void ChoresIroning::onEnter() {
    game_.countdream = 0;
    find("finalMc").setY(kPanelOut);
    for (const char* shelf : {"set001", "set002", "set003"}) {
        // Empty shelves, frame 4 in the table. Like the baskets' frame 1 below, this is the
        // progress itself, so a second visit could otherwise begin half done.
        find(std::string("wash002.") + shelf).gotoAndStop("end");
    }
    for (const char* name :
         {"wash002.basketmc01", "wash002.basketmc02", "wash002.char01", "wash002.ironn", kArrow}) {
        find(name).gotoAndStop(1);
    }
    find("wash002.basketmc01").setX(kBasketOut);
    find("wash002.basketmc02").setX(kBasketOut);
    ClipRef next = find("finalMc.nextBut");
    game_.hoverControl(next);
    next.setButtonMode(true);
    next.setChildrenPressable(false);
    game_.decorative(game_.carrier());
    game_.decorative(find("wash002"));
    game_.decorative(find("barMc"));
    wireOnce(
        next, "nextBut",
        [this] {
            game_.rollsound1();
            game_.leadOn("endpage");
        },
        PointerEvent::Press);
    later(500, &ChoresIroning::washFuncc_1);
    listen(PointerEvent::Release, "clickFunc05", [this](const PointerInfo&) { clickFunc05(); });
    listen(PointerEvent::Press, "clickFunc5", [this](const PointerInfo& i) { clickFunc5(i); });
    listen(PointerEvent::Move, "moveFun33", [this](const PointerInfo&) { moveFun33(); });
}

// ---- handlers -----------------------------------------------------------------------------

void ChoresIroning::clickFunc5(const PointerInfo& info) {
    if (!shown()) return;
    const std::string& p = info.targetName;
    ClipRef a = find(kArrow);
    // No return here: the press starts the rub and still goes on to the menu button test at the
    // end.
    if (game_.carrier().currentFrame() == kIroningHand) {
        game_.countdream = 1;
        if (a.currentFrame() == 6) a.child("arr1").setVisible(false);
    }
    const int carried = game_.carrier().currentFrame();
    ClipRef first = find("wash002.basketmc01");
    ClipRef second = find("wash002.basketmc02");
    ClipRef board = find("wash002.char01");
    // A garment of the second basket to the board.
    if (usesHotspot(p, "hit16")) {
        const int g = second.currentFrame();
        game_.pickThing(g + 114);
        a.gotoAndStop(3);
        second.gotoAndStop(g + 1);
        return;
    }
    // The pick moved the basket on by one, hence 113 here against 114 there: from basket frame 1
    // the carrier shows 115 and the basket goes to 2, and 2 + 113 is 115 again.
    if (carried >= 115 && carried <= 117 && carried == second.currentFrame() + 113 &&
        a.currentFrame() == 3 && overZone()) {
        drop();
        board.gotoAndStop(kBoardLaid);
        // The garment clip numbers both baskets in one row: the first basket's garments take
        // frames 1 to 6, these take 7 to 9 (basket frame 2 after the first pick, plus 5).
        find("wash002.char01.dressopt01").gotoAndStop(second.currentFrame() + 5);
        later(700, &ChoresIroning::washFuncc_5);
        return;
    }
    // A garment of the first basket to the board.
    if (usesHotspot(p, "hit11")) {
        const int f = first.currentFrame();
        game_.pickThing(f + 108);
        a.gotoAndStop(3);
        first.gotoAndStop(f + 1);
        return;
    }
    if (carried >= 109 && carried <= 114 && carried == first.currentFrame() + 107 &&
        a.currentFrame() == 3 && overZone()) {
        drop();
        board.gotoAndStop(kBoardLaid);
        find("wash002.char01.dressopt01").gotoAndStop(first.currentFrame() - 1);
        later(700, &ChoresIroning::washFuncc_5);
        return;
    }
    // The iron from its stand to the board.
    if (usesHotspot(p, "hit12")) {
        game_.pickThing(kIron);
        a.gotoAndStop(5);
        find("wash002.ironn").gotoAndStop(2);
        return;
    }
    if (carried == kIron && a.currentFrame() == 5 && overZone()) {
        drop();
        board.gotoAndStop(kBoardIroning);
        later(700, &ChoresIroning::washFuncc_6);
        return;
    }
    // Folding.
    if (usesHotspot(p, "hit15")) {
        a.gotoAndStop(1);
        ClipRef garment = find("wash002.char01.dressopt01");
        // Ten frames on is the same garment folded, so 1 to 6 become 11 to 16.
        garment.gotoAndStop(garment.currentFrame() + 10);
        later(700, &ChoresIroning::washFuncc_7);
        return;
    }
    if (shelfPick(p) || shelfDrop()) return;
    game_.menuButton(p);
}

bool ChoresIroning::shelfPick(const std::string& pressed) {
    if (pressed != "hit14" || !hotspotLive("hit14")) return false;
    for (const ShelfRow& row : kShelves) {
        if (find(std::string("wash002.") + row.shelf).currentFrame() != row.shelfFrame) continue;
        if (row.before && find(std::string("wash002.") + row.before).currentFrame() != 3) continue;
        // The hotspot is used up only once a row fits, so a press that matches none leaves it
        // live.
        usesHotspot(pressed, "hit14");
        game_.carrier().gotoAndStop(row.carrierFrame);
        find(kArrow).gotoAndStop(row.arrowFrame);
        find("wash002.char01").gotoAndStop(kBoardEmpty);
        game_.followPointer(true);
        return true;
    }
    return false;
}

bool ChoresIroning::shelfDrop() {
    const int carried = game_.carrier().currentFrame();
    // The carrier frame alone names the row, as 119 to 127 occur once each. The pick sent the
    // arrow to that row's frame, so overZone() tests the zone that belongs to it.
    for (const ShelfRow& row : kShelves) {
        if (carried != row.carrierFrame || !overZone()) continue;
        drop();
        find(std::string("wash002.") + row.shelf).gotoAndStop(row.shelfAfter);
        later(700, row.next);
        return true;
    }
    return false;
}

void ChoresIroning::clickFunc05() {
    if (!shown() || game_.carrier().currentFrame() != kIroningHand) return;
    game_.countdream = 0;
    ClipRef a = find(kArrow);
    if (a.currentFrame() == 6) a.child("arr1").setVisible(true);
}

void ChoresIroning::moveFun33() {
    if (!shown()) return;
    ClipRef fill = find("barMc.loadClip");
    // countdream is 1 from a press to its release, so moving the iron with the button up does no
    // ironing.
    if (game_.countdream == 1) {
        const games::RubStep step{
            .toolFrame = kIroningHand,
            .zone = find(kArrow).child("hit13"),
            .fill = fill,
            .targets = {find("wash002.char01.dressopt01.dd001"), find("wash002.char01.hand01")},
            .bound = fill,
            .boundFrame = kFillEnd};
        if (game_.hand().rub(step) && find("barMc").currentFrame() == 2) ironed();
    }
    // Outside the test above, so the pointer is guarded while other things are carried too.
    if (const LevelPage* page = levelPage(kScreen)) game_.guardPointer(*page);
}

void ChoresIroning::ironed() {
    game_.endRub();
    // Reset here as well, since clickFunc05() ignores a release once the carrier no longer shows
    // the ironing hand.
    game_.countdream = 0;
    find(kArrow).gotoAndStop(1);
    find("wash002.ironn").gotoAndStop(1);
    find("wash002.char01").gotoAndStop(kBoardIroned);
    game_.praise(4);
    // Garments 1 to 6 are folded before they are shelved; 7 to 9 go straight to the shelf pick.
    // The frame is read after the board has moved to kBoardIroned, so the garment has to keep it
    // across the board's frames.
    const bool firstBasket = find("wash002.char01.dressopt01").currentFrame() <= 6;
    later(3000, firstBasket ? &ChoresIroning::washFuncc_71 : &ChoresIroning::washFuncc_7);
}

// ---- steps --------------------------------------------------------------------------------

void ChoresIroning::washFuncc_1() {
    if (!shown()) return;
    game_.appear1sound();
    games::slide(env(), find("wash002.basketmc01"), kFirstBasketIn, std::nullopt);
    games::slide(env(), find("wash002.basketmc02"), kSecondBasketIn, std::nullopt);
    later(800, &ChoresIroning::washFuncc_2);
}
void ChoresIroning::washFuncc_2() {
    // Reached once for each garment of the first basket: from washFuncc_1() and from the first
    // five shelf rows.
    if (shown()) arrow(2, "hit11");
}
void ChoresIroning::washFuncc_5() {
    if (shown()) arrow(4, "hit12");
}
void ChoresIroning::washFuncc_6() {
    if (!shown()) return;
    find("barMc").gotoAndStop(3);
    arrow(6, "hit13");
    // The system pointer stays visible, unlike in the picks. The carrier frame set next is what
    // makes clickFunc5() take a press as ironing.
    game_.followPointer(false);
    game_.carrier().gotoAndStop(kIroningHand);
}
void ChoresIroning::washFuncc_71() {
    if (shown()) arrow(11, "hit15");
}
void ChoresIroning::washFuncc_7() {
    if (shown()) arrow(7, "hit14");
}
void ChoresIroning::washFuncc_8() {
    // The second basket's turn, three times: from the sixth, seventh and eighth shelf rows.
    if (shown()) arrow(12, "hit16");
}
void ChoresIroning::washFuncc_9() {
    if (!shown()) return;
    game_.appear1sound();
    games::slide(env(), find("wash002.basketmc01"), kBasketOut, std::nullopt);
    games::slide(env(), find("wash002.basketmc02"), kBasketOut, std::nullopt);
    later(800, &ChoresIroning::washFuncc_10);
}
void ChoresIroning::washFuncc_10() {
    if (!shown()) return;
    game_.appear1sound();
    // Set as the panel comes in, so the level counts as finished even if the next button is not
    // pressed.
    game_.levelcount1 = 4;
    find("starmc1a").gotoAndStop(2);
    ClipRef panel = find("finalMc");
    engine::TweenDef t;
    t.durationSec = 0.5;
    t.y = kPanelIn;
    t.curveThroughPoint = true;
    t.control.y = kPanelIn;
    game_.env().tweens.tween(panel, t);
    engine::TransitionDef flash;
    flash.kind = engine::TransitionKind::Photo;
    flash.direction = engine::TransitionDirection::In;
    flash.durationSec = 0.5;
    flash.ease = engine::Easing::StrongOut;
    game_.env().transitions.start(panel, flash);
}

}  // namespace chores
