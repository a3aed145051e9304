/*
 * Runs a cleaning level as a chain of timed steps, driven by presses, moves and releases of one
 * hand-held carrier. downfun4 puts a piece of litter, a tool or a pan in the hand, and the
 * carrier's frame then tells moveFun1 and upFun5 what is held and so what it works on. Tools that
 * rub advance a dirt clip and a bar on moves, while the others act once when released over their
 * target. The package's clips call steps by name at their stop frames, and the chain then empties
 * the hand and offers the next tool. Entry resets countQ and horsevar, which the handlers and
 * steps share.
 */
#include "games/park/level1.h"

#include <cmath>

#include "engine/motion/transitions.h"
#include "engine/motion/tweener.h"
#include "games/common/level_motion.h"
#include "games/park/park_game.h"

namespace park {

using engine::ClipRef;
using engine::PointerEvent;
using engine::PointerInfo;

namespace {

constexpr int kLitter = 5;
constexpr int kFirstLitterFrame = 2;  // litter piece k is carried on frame k + 1
// The pans take frames that the tool table leaves free, so a carrier frame stands for one held
// thing.
constexpr int kPan1 = 18, kPan2 = 21, kPan3 = 23;
// Litter pieces: frame 2 offered, 3 empty (carried or in the bin).
constexpr int kOffered = 2;
constexpr int kGone = 3;
// Tool icons: frame 2 offered, 3 in hand, 4 done.
constexpr int kIconInHand = 3;
constexpr int kIconDone = 4;
constexpr double kTrayOut = -1100;
constexpr double kHorseZoom = 1.5;

// The paths of the rub targets and the things dropped on, from the game root.
constexpr const char* kDust1 = "bgF.horse.dust1";
constexpr const char* kSpray = "bgF.horse.dust1.spray_mc";
constexpr const char* kWaterdrop = "bgF.horse.dust1.waterdrop_mc";
constexpr const char* kDust2 = "bgF.slider.dust2";
constexpr const char* kDust3 = "bgF.slide1.inslide.dust3";
constexpr const char* kDust4 = "bgF.slide1.inslide.dust4";
constexpr const char* kDust5 = "bgF.dust5";
constexpr const char* kIndust5 = "bgF.dust5.indust5";
constexpr const char* kDust6 = "bgF.dust6";
constexpr const char* kDust7 = "bgF.dust7";

std::string numbered(const char* stem, int n) {
    return stem + std::to_string(n);
}

// The number after `stem` in an instance name, or 0.
int numberAfter(const std::string& name, std::string_view stem) {
    // The name must be longer than the stem: a bare "dustR" gives 0, which the callers' range
    // tests turn down.
    if (name.size() <= stem.size() || name.compare(0, stem.size(), stem) != 0) return 0;
    const std::string rest = name.substr(stem.size());
    // At most three digits keep std::stoi within int, and the digit test keeps it from throwing.
    // "toolSc12" gives 12, while "dustR3hit" leaves "3hit" and gives 0.
    if (rest.size() > 3 || rest.find_first_not_of("0123456789") != std::string::npos) return 0;
    return std::stoi(rest);
}

}  // namespace

// Bar 0 marks a tool that works on release through kDrops in upFun5, except tool 14, which is not
// carried; a tool with a bar rubs in moveFun1. Tool 3, for example, is carried on frame 9 with
// hint 4 and bar 3, and sits on tray page 2. The carrier frames must stay in step with kDrops and
// with the switch in moveFun1.
ParkLevel1::Tool ParkLevel1::tool(int n) {
    // carrier frame, hint frame, bar frame, tray page
    static constexpr Tool kTable[kTools] = {
        {7, 4, 2, 1},  {8, 4, 0, 1},  {9, 4, 3, 2},   {10, 4, 4, 2}, {11, 4, 5, 2},
        {12, 5, 6, 3}, {13, 6, 7, 3}, {14, 7, 0, 4},  {15, 7, 8, 4}, {16, 8, 0, 5},
        {17, 8, 9, 5}, {19, 9, 0, 6}, {20, 9, 10, 6}, {0, 0, 0, 7},  {22, 10, 0, 7},
    };
    // Tools count from 1 and the table from 0. A number out of range gets a row of zeros instead
    // of a read past the table.
    if (n < 1 || n > kTools) return {0, 0, 0, 0};
    return kTable[n - 1];
}

ParkLevel1::ParkLevel1(ParkGame& game) : LevelBase(game, kScreen), game_(game) {
    useCarrier("dragMc", "hitMc");
    stopsOnLeave(game_.watersoundChannel);
    stopsOnLeave(game_.dryersoundChannel);
    struct Named {
        const char* name;
        Step step;
    };
    // The names in the callableFrom list below are all taken from this table, so a renamed step
    // has to change in both.
    static constexpr Named kNamed[] = {
        {"funR1", &ParkLevel1::funR1},   {"falfun", &ParkLevel1::falfun},
        {"funR3", &ParkLevel1::funR3},   {"funR4", &ParkLevel1::funR4},
        {"sa1", &ParkLevel1::sa1},       {"tru1", &ParkLevel1::tru1},
        {"fal1", &ParkLevel1::fal1},     {"funr5", &ParkLevel1::funr5},
        {"funR5", &ParkLevel1::funR5},   {"funR7", &ParkLevel1::funR7},
        {"funR8", &ParkLevel1::funR8},   {"funR9", &ParkLevel1::funR9},
        {"funR10", &ParkLevel1::funR10}, {"funR11", &ParkLevel1::funR11},
        {"funR12", &ParkLevel1::funR12}, {"funR13", &ParkLevel1::funR13},
        {"funR14", &ParkLevel1::funR14}, {"funR15", &ParkLevel1::funR15},
        {"funr16", &ParkLevel1::funr16}, {"funR17", &ParkLevel1::funR17},
        {"funR18", &ParkLevel1::funR18}, {"funR19", &ParkLevel1::funR19},
        {"funR20", &ParkLevel1::funR20}, {"funR21", &ParkLevel1::funR21},
        {"funR22", &ParkLevel1::funR22}, {"funR23", &ParkLevel1::funR23},
        {"funR24", &ParkLevel1::funR24}, {"funR25", &ParkLevel1::funR25},
        {"funR26", &ParkLevel1::funR26}, {"funR27", &ParkLevel1::funR27},
        {"funR29", &ParkLevel1::funR29}, {"funR30", &ParkLevel1::funR30},
        {"funR31", &ParkLevel1::funR31}, {"funR32", &ParkLevel1::funR32},
        {"funR33", &ParkLevel1::funR33}, {"funR34", &ParkLevel1::funR34},
        {"finfun", &ParkLevel1::finfun},
    };
    // The method pointer is copied into the closure, so nothing refers to the loop variable
    // afterwards.
    for (const Named& n : kNamed) steps().add(n.name, [this, s = n.step] { (this->*s)(); });
    // The steps that the package's clips call by name at their stop frames.
    steps().callableFrom(
        game_,
        {"funR7", "funR8", "funR10", "funR12", "funR14", "funR17", "funR19", "funR21", "funR23",
         "funR25", "funR27", "funR29", "funR30", "funR31", "funR32", "funR33", "funR34"},
        {});
}

ClipRef ParkLevel1::toolIcon(int n) const {
    return find("sidePanelMc." + numbered("toolSc", n));
}

void ParkLevel1::later(double ms, Step step) {
    after(ms, [this, step] { (this->*step)(); });
}

std::function<void()> ParkLevel1::thenStep(Step then) {
    // Without a follow-up step the tween gets an empty function, and its end makes no call into
    // the level.
    if (!then) return {};
    // A tween outlives the visit that started it: its end keeps to that visit.
    return [this, then, visit = game_.visit()] {
        // The two tests differ: shown() fails once the screen is left, and the visit number fails
        // if it was left and entered again in the meantime. sa1, funr16 and finfun have no shown()
        // test of their own and rely on this one when a tween runs them.
        if (shown() && game_.visit() == visit) (this->*then)();
    };
}

void ParkLevel1::scaleTo(const ClipRef& clip, double scale, double seconds, Step then) {
    game_.env().tweens.tween(
        clip,
        {.durationSec = seconds, .scaleX = scale, .scaleY = scale, .onComplete = thenStep(then)});
}

void ParkLevel1::moveBin(double x, double seconds, bool strong, Step then) {
    engine::TweenDef t{.durationSec = seconds, .x = x, .onComplete = thenStep(then)};
    // Otherwise the tween keeps the default easing of TweenDef.
    if (strong) t.ease = engine::Easing::StrongOut;
    game_.env().tweens.tween(find("dustBinMc"), t);
}

void ParkLevel1::trayTo(double x) {
    games::slide(game_.env(), find("sidePanelMc"), x, {}, 1);
}

// ---- entry -----------------------------------------------------------------------------------

void ParkLevel1::onEnter() {
    game_.root().stop();
    ClipRef text = find("text1_mc");
    // The panel starts at scale 0 because funR1 brings it in by scaling it to 1.
    text.setScaleX(0);
    text.setScaleY(0);
    game_.playEntryAnimation(find("maskanim"));
    find("finaltext1").setVisible(false);
    ClipRef bubbleClip = find("drmMc2");
    bubbleClip.setVisible(false);
    bubbleClip.gotoAndStop(2);
    game_.bg2soundChannel();
    find("dustBinMc").setX(-800);
    // funR4 compares this with kLitter for equality. A count left at 5 by an earlier visit would
    // run from 6 to 10, and the chain would stop after the litter.
    game_.countQ = 0;
    find("sidePanelMc").setX(-1000);
    // False holds tool 1 back and lets the horse take its one press.
    game_.horsevar = false;
    // What only shows or follows the pointer takes no presses.
    carrier().makeInert();
    for (const char* name : {"starMc", "black_mc", "loadSc", "arrMc3"}) {
        game_.decorative(find(name));
    }
    later(300, &ParkLevel1::funR1);
    // The intro panel's next button acts once: a second press while the panel leaves would
    // offer the litter again.
    wireOnce(
        find("text1_mc.nextbut2"), "nextbut2",
        [this] {
            game_.rollsound1();
            falfun();
        },
        PointerEvent::Press);
    listen(PointerEvent::Press, "downfun4", [this](const PointerInfo& i) { downfun4(i); });
    listen(PointerEvent::Release, "upFun5", [this](const PointerInfo&) { upFun5(); });
    listen(PointerEvent::Move, "moveFun1", [this](const PointerInfo&) { moveFun1(); });
}

// ---- the carrier -------------------------------------------------------------------------------

void ParkLevel1::StopDragFun3() {
    // Parking moves the carrier off its target and empties it, so callers test overlaps and read
    // the held frame before they call this.
    if (!shown()) return;
    games::HandCarrier hand = carrier();
    hand.putDown();
    hand.clip().setX(1000);
}

bool ParkLevel1::takeIntoHand(int frame, int hint) {
    // Callers change the pressed clip only after a true result, so a refused press leaves the
    // piece, tool or pan where it was.
    if (!carrier().pickUp(frame)) return false;
    game_.rollsound();
    find("arrMc3").gotoAndStop(hint);
    return true;
}

// ---- press -------------------------------------------------------------------------------------

void ParkLevel1::downfun4(const PointerInfo& info) {
    // The pressed clip is known by its name, and the press counts only if the clip is in button
    // mode. For the litter, the tools and the horse the chain switches that mode on when their
    // turn comes.
    const std::string& name = info.targetName;
    ClipRef pressed = info.target;
    const bool live = info.targetButtonMode;
    if (int k = numberAfter(name, "dustR"); k >= 1 && k <= kLitter) {
        if (!live || !takeIntoHand(k + kFirstLitterFrame - 1, 2)) return;
        // The picture in the scene empties as the hand takes the piece; on a miss upFun5 puts it
        // back to kOffered.
        pressed.gotoAndStop(kGone);
        if (k == 1) game_.panel2sound();
        moveBin(kBinIn, 0.5, true);
    } else if (int n = numberAfter(name, "toolSc"); n >= 1 && n <= kTools) {
        // Tool 14 is only ever shown done.
        if (n == 14 || !live || pressed.currentFrame() != 2) return;
        if (n == 1 && !game_.horsevar) return;
        pickTool(n, pressed);
    } else if (name == "horse") {
        if (!live || game_.horsevar) return;
        // Set at once, so that a second press is refused, and tested by funR5 when it runs 200 ms
        // later. The zoom takes 1 s, so tool 1 is offered while the scene is still growing.
        game_.horsevar = true;
        find("arrMc3").gotoAndStop(1);
        game_.rollsound();
        pressed.setButtonMode(false);
        later(200, &ParkLevel1::funR5);
        scaleTo(find("bgF"), kHorseZoom, 1);
    } else if (name == "pan1_mc" || name == "pan2_mc" || name == "pan3_mc") {
        // The digit in the name picks the frame: in "pan2_mc" name[3] is '2', so index 1 gives
        // kPan2, which is 21.
        static constexpr int kPanFrames[] = {kPan1, kPan2, kPan3};
        if (!live || !takeIntoHand(kPanFrames[name[3] - '1'], 2)) return;
        pressed.setVisible(false);
        game_.panel2sound();
        moveBin(kBinIn, 0.5, true);
    }
}

void ParkLevel1::pickTool(int n, const ClipRef& icon) {
    const Tool t = tool(n);
    if (!takeIntoHand(t.carried, t.hint)) return;
    // Tool 1 goes straight to its done frame; the others show as in hand while they are used.
    icon.gotoAndStop(n == 1 ? kIconDone : kIconInHand);
    icon.setPressable(false);
    trayTo(kTrayOut);
    if (n == 1 || n == 4) game_.showersound();
    if (n == 5) game_.dryersound();
    // Puts the bar on this tool's frame, so that rub finds the right fill there. Tools with bar 0
    // leave it alone.
    if (t.bar > 0) find("loadSc").gotoAndStop(t.bar);
}

// ---- release -----------------------------------------------------------------------------------

void ParkLevel1::upFun5() {
    games::HandCarrier hand = carrier();
    // Kept in a local because StopDragFun3 empties the hand before the last use of the number.
    const int frame = hand.frame();
    ClipRef arrow = find("arrMc3");
    if (frame >= kFirstLitterFrame && frame < kFirstLitterFrame + kLitter) {
        // Undoes the mapping made on the press: carrier frame 4 gives 4 - 2 + 1, piece 3.
        const int k = frame - kFirstLitterFrame + 1;
        // The hit zone is a child of the arrow, so the overlap is tested before the arrow goes
        // back to frame 1.
        if (hand.tipOverlaps(arrow.child("hitLc1"))) {
            game_.clicksound();
            StopDragFun3();
            arrow.gotoAndStop(1);
            find("dustBinMc." + numbered("dustR", k) + "hit").gotoAndPlay(2);
            // The count waits 600 ms, so the bin's clip for this piece has time to play first.
            later(600, &ParkLevel1::funR4);
        } else {
            StopDragFun3();
            find("bgF." + numbered("dustR", k)).gotoAndStop(kOffered);
            arrow.gotoAndStop(1);
        }
        return;
    }
    // The tools and pans that work on release: their target, and what the hit does.
    struct Drop {
        int carried;
        const char* target;
        void (*act)(const ParkLevel1&);
    };
    // Besides the three pans, these rows are tools 2, 8, 10, 12 and 15, the carried ones with bar
    // 0. Their carrier frames all differ, so the first match decides. A rubbing tool matches no
    // row and stays in hand when the pointer is released.
    static const Drop kDrops[] = {
        {8, kDust1, [](const ParkLevel1& l) { l.find(kSpray).gotoAndPlay(2); }},
        {14, kDust4,
         [](const ParkLevel1& l) { l.find("bgF.slide1.inslide.dust4.spray1_mc").gotoAndPlay(2); }},
        {16, kDust5, [](const ParkLevel1& l) { l.find(kDust5).gotoAndStop(2); }},
        {19, kDust6, [](const ParkLevel1& l) { l.find(kDust6).gotoAndStop(2); }},
        {22, kDust7, [](const ParkLevel1& l) { l.find(kDust7).gotoAndPlay(2); }},
        {kPan1, "dustBinMc", [](const ParkLevel1& l) { l.find("dustBinMc").gotoAndStop(2); }},
        {kPan2, "dustBinMc", [](const ParkLevel1& l) { l.find("dustBinMc").gotoAndStop(3); }},
        {kPan3, "dustBinMc", [](const ParkLevel1& l) { l.find("dustBinMc").gotoAndStop(4); }},
    };
    for (const Drop& d : kDrops) {
        if (d.carried != frame) continue;
        // A miss keeps the thing in hand.
        if (!hand.tipOverlaps(find(d.target))) return;
        game_.clicksound();
        StopDragFun3();
        arrow.gotoAndStop(1);
        d.act(*this);
        return;
    }
}

// ---- move --------------------------------------------------------------------------------------

bool ParkLevel1::rub(const ClipRef& hitTarget, const ClipRef& stepped, int stop, int barFrame) {
    // The stepped clip and the bar advance together, one frame for each move that overlaps, until
    // the clip reaches stop. From frame 1 a stop of 100 takes 99 such moves. A clip that is not
    // found is refused before its frame is read.
    if (!stepped || stepped.currentFrame() >= stop) return false;
    if (!carrier().tipOverlaps(hitTarget)) return false;
    stepped.nextFrame();
    // The fill's number is one below its bar frame: bar frame 7 uses ldS6.
    find("loadSc." + numbered("ldS", barFrame - 1)).nextFrame();
    find("arrMc3").gotoAndStop(1);
    return true;
}

void ParkLevel1::moveFun1() {
    const int frame = carrier().frame();
    switch (frame) {
        case 7:
            rub(find(kDust1), find(kDust1), 100, 2);
            break;
        case 9:
            // The spray steps along with the waterdrop, and only on a move that counted as a rub.
            if (rub(find(kWaterdrop), find(kWaterdrop), 100, 3)) find(kSpray).nextFrame();
            break;
        case 10:
            // Frame 7 rubs dust1 up to 100, and this tool carries the same clip on to 200; a limit
            // of 100 would refuse it at once. Frame 11 continues the waterdrop of frame 9 in the
            // same way.
            rub(find(kDust1), find(kDust1), 200, 4);
            break;
        case 11:
            rub(find(kWaterdrop), find(kWaterdrop), 200, 5);
            break;
        case 12:
            rub(find(kDust2), find(kDust2), 100, 6);
            break;
        case 13:
            rub(find(kDust3), find(kDust3), 100, 7);
            break;
        case 15:
            rub(find(kDust4), find(kDust4), 100, 8);
            break;
        // The overlap is tested on dust5, but it is indust5 inside it that advances, because dust5
        // itself has to stay on frame 2 for this test to go on passing.
        case 17:
            // The broom sweeps the leaves only once the rake has gathered them.
            if (find(kDust5).currentFrame() == 2) rub(find(kDust5), find(kIndust5), 100, 9);
            break;
        case 20:
            rub(find(kDust6), find(kDust6), 100, 10);
            break;
        default:
            break;
    }
}

// ---- the chain ---------------------------------------------------------------------------------

void ParkLevel1::offerTool(int n, bool correct, bool clearBubble) {
    if (correct) game_.correctsound();
    if (clearBubble) find("drmMc2").gotoAndStop(2);
    ClipRef tray = find("sidePanelMc");
    // The page turns before the icon is looked up, since icons are found by name inside the tray
    // and the table ties each to a page.
    tray.gotoAndStop(tool(n).page);
    trayTo(kTrayIn);
    ClipRef icon = toolIcon(n);
    // downfun4 takes a tool only on frame 2 and in button mode, so both are set here. Presses are
    // switched on because pickTool switches them off.
    icon.gotoAndStop(2);
    icon.setChildrenPressable(false);
    icon.setButtonMode(true);
    icon.setPressable(true);
    game_.hoverControl(icon);
}

void ParkLevel1::endChore() {
    // The hand has to be emptied before the next tool or pan is taken, or takeIntoHand would
    // refuse it.
    game_.panel2sound();
    StopDragFun3();
    find("loadSc").gotoAndStop(1);
}

void ParkLevel1::bubble() {
    game_.bubblesound();
    ClipRef b = find("drmMc2");
    b.gotoAndStop(3);
    games::zoomIn(game_.env(), b, 0.5);
}

// The chain calls this only while the tray is on the page that holds tool n. Tools 2, 5, 7, 9 and
// 11 are the last used on their pages, so the tray turns on without marking them done.
void ParkLevel1::toolDone(int n) {
    toolIcon(n).gotoAndStop(kIconDone);
}

void ParkLevel1::funR1() {
    game_.panel2sound();
    game_.hoverControl(find("text1_mc.nextbut2"));
    scaleTo(find("text1_mc"), 1, 1);
}

void ParkLevel1::falfun() {
    scaleTo(find("text1_mc"), 0, 0.3);
    find("black_mc").setVisible(false);
    // The panel needs 0.3 s to shrink, so it is gone when the litter is offered.
    later(500, &ParkLevel1::funR3);
}

void ParkLevel1::funR3() {
    if (!shown()) return;
    for (int k = 1; k <= kLitter; ++k) {
        ClipRef piece = find("bgF." + numbered("dustR", k));
        piece.gotoAndStop(kOffered);
        // A press then lands on the piece itself, whose name downfun4 reads, and not on a clip
        // inside it.
        piece.setChildrenPressable(false);
        piece.setButtonMode(true);
        game_.hoverControl(piece);
    }
}

void ParkLevel1::funR4() {
    find("dustBinMc.stars_mc").gotoAndPlay(2);
    if (!shown()) return;
    // Pieces 1 to 4 return here; the fifth goes on to send the bin out and prepare the second
    // panel.
    if (++game_.countQ != kLitter) return;
    game_.panel2sound();
    moveBin(-500, 1.7, true, &ParkLevel1::sa1);
    // The panel has been at scale 0 since falfun, so its text can change unseen before tru1 scales
    // it up.
    find("text1_mc").gotoAndStop(2);
    ClipRef next = find("text1_mc.nextbut3");
    game_.hoverControl(next);
    // Acts once: a second press while the panel leaves would run funr5 twice.
    wireOnce(
        next, "nextbut3",
        [this] {
            game_.rollsound1();
            fal1();
        },
        PointerEvent::Press);
}

void ParkLevel1::sa1() {
    bubble();
    later(2500, &ParkLevel1::tru1);
}

void ParkLevel1::tru1() {
    find("drmMc2").gotoAndStop(2);
    find("black_mc").setVisible(true);
    game_.panel2sound();
    scaleTo(find("text1_mc"), 1, 1);
}

void ParkLevel1::fal1() {
    scaleTo(find("text1_mc"), 0, 1);
    find("black_mc").setVisible(false);
    // The panel shrinks for 1 s of this time, which leaves a pause of 1.5 s before the horse can
    // be pressed.
    later(2500, &ParkLevel1::funr5);
}

// Opens the washing part: without button mode downfun4 ignores the horse.
void ParkLevel1::funr5() {
    find("arrMc3").gotoAndStop(3);
    find("bgF.horse").setButtonMode(true);
}

void ParkLevel1::funR5() {
    if (!shown() || !game_.horsevar) return;
    // The bubble is not cleared here, as tru1 has already put it back on frame 2.
    offerTool(1, true, false);
}

void ParkLevel1::funR7() {
    if (!shown()) return;
    find("loadSc").gotoAndStop(1);
    StopDragFun3();
    toolDone(1);
    offerTool(2);
}

void ParkLevel1::funR8() {
    if (!shown()) return;
    endChore();
    later(1000, &ParkLevel1::funR9);
}

void ParkLevel1::funR9() {
    if (shown()) offerTool(3);
}

void ParkLevel1::funR10() {
    if (!shown()) return;
    endChore();
    bubble();
    // The bubble stays up for these 2.9 s; the offerTool call in funR11 then puts it back on frame
    // 2.
    later(2900, &ParkLevel1::funR11);
}

void ParkLevel1::funR11() {
    if (!shown()) return;
    toolDone(3);
    offerTool(4);
}

void ParkLevel1::funR12() {
    if (!shown()) return;
    endChore();
    later(1000, &ParkLevel1::funR13);
}

void ParkLevel1::funR13() {
    if (!shown()) return;
    toolDone(4);
    offerTool(5);
}

void ParkLevel1::funR14() {
    if (!shown()) return;
    endChore();
    bubble();
    later(2900, &ParkLevel1::funR15);
}

void ParkLevel1::funR15() {
    if (!shown()) return;
    game_.correctsound();
    find("drmMc2").gotoAndStop(2);
    find("arrMc3").gotoAndStop(1);
    // The sound and the bubble are dealt with above, so funr16 offers tool 6 with both flags off,
    // once the scene is back at scale 1.
    scaleTo(find("bgF"), 1, 1, &ParkLevel1::funr16);
}

void ParkLevel1::funr16() {
    offerTool(6, false, false);
}

void ParkLevel1::funR17() {
    if (!shown()) return;
    endChore();
    bubble();
    later(2900, &ParkLevel1::funR18);
}

void ParkLevel1::funR18() {
    if (!shown()) return;
    toolDone(6);
    offerTool(7);
}

void ParkLevel1::funR19() {
    if (!shown()) return;
    endChore();
    bubble();
    later(2900, &ParkLevel1::funR20);
}

void ParkLevel1::funR20() {
    if (shown()) offerTool(8);
}

void ParkLevel1::funR21() {
    if (!shown()) return;
    endChore();
    later(1000, &ParkLevel1::funR22);
}

void ParkLevel1::funR22() {
    if (!shown()) return;
    toolDone(8);
    offerTool(9);
}

void ParkLevel1::funR23() {
    if (!shown()) return;
    endChore();
    bubble();
    later(2900, &ParkLevel1::funR24);
}

void ParkLevel1::funR24() {
    if (shown()) offerTool(10);
}

void ParkLevel1::funR25() {
    if (!shown()) return;
    endChore();
    later(1000, &ParkLevel1::funR26);
}

void ParkLevel1::funR26() {
    if (!shown()) return;
    toolDone(10);
    offerTool(11);
}

void ParkLevel1::funR27() {
    if (!shown()) return;
    endChore();
    // The pan sleeps until this step, so it cannot be carried off while the leaves are still being
    // swept.
    wakePan("bgF.dust5.indust5.pan1_mc");
    find("arrMc3").gotoAndStop(8);
}

void ParkLevel1::funR29() {
    if (!shown()) return;
    moveBin(-1000, 1, false);
    offerTool(12, false, false);
}

void ParkLevel1::funR30() {
    if (!shown()) return;
    toolDone(12);
    offerTool(13, false, false);
}

void ParkLevel1::funR31() {
    if (!shown()) return;
    endChore();
    wakePan("bgF.dust6.pan2_mc");
    find("arrMc3").gotoAndStop(9);
}

void ParkLevel1::funR32() {
    if (!shown()) return;
    moveBin(-1000, 1, false);
    // Page 7 shows tool 14 as done: it is never offered.
    find("sidePanelMc").gotoAndStop(7);
    // offerTool(15) turns to page 7 as well, but that would come after this line has looked for
    // icon 14.
    toolDone(14);
    offerTool(15, false, false);
}

void ParkLevel1::funR33() {
    if (!shown()) return;
    endChore();
    wakePan("bgF.dust7.pan3_mc");
    find("arrMc3").gotoAndStop(10);
}

void ParkLevel1::funR34() {
    if (!shown()) return;
    // The result panel waits for the bin to leave, and thenStep drops it if the screen is left in
    // the meantime.
    moveBin(-1000, 1, false, &ParkLevel1::finfun);
    find("starMc").gotoAndPlay(2);
}

void ParkLevel1::finfun() {
    ClipRef panel = find("finaltext1");
    panel.gotoAndStop(2);
    games::photoIn(game_.env(), panel, 0.5);
    wireOnce(
        find("finaltext1.nextbut1"), "nextbut1",
        [this] {
            game_.rollsound1();
            game_.selectNo1 = 1;
            find("finaltext1.nextbut1").setPressable(false);
            // Leaving the screen removes the level's handlers.
            game_.root().gotoAndStop("selectPage");
        },
        PointerEvent::Press);
}

void ParkLevel1::wakePan(const char* path) {
    // PanClip makes the pan unpressable on its first frame, and this is the call that undoes it.
    ClipRef pan = find(path);
    wake(pan);
    pan.setButtonMode(true);
}

// ---- the level's clips -------------------------------------------------------------------------

void RandomPictureClip::constructed(engine::Clip& clip) {
    // Spreads the draw over the frames: 0.5 gives 1 + floor(2.5), which is 3. The cap below keeps
    // a draw of exactly 1, which would give 6, on frame 5.
    const int picture = 1 + static_cast<int>(std::floor(stage_.random().next() * 5));
    clip.gotoAndStop(picture > 5 ? 5 : picture);
}

void WholeClip::arrived(engine::Clip& clip, int frame) {
    // With handPointer false the button mode is left as it is; the horse gets its own from funr5.
    if (frame != 1) return;
    if (handPointer_) clip.setButtonMode(true);
    clip.setChildrenPressable(false);
}

void PanClip::arrived(engine::Clip& clip, int frame) {
    // This runs on each arrival at frame 1, so a pan sent back there after wakePan would be asleep
    // again.
    if (frame != 1) return;
    clip.setButtonMode(true);
    clip.setPressable(false);
    clip.setChildrenPressable(false);
}

}  // namespace park
