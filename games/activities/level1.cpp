/*
 * Runs the tidying and cleaning screen as one numbered sequence. Each call of dt2_Fun02 raises the
 * root's checkNum1 and performs the step of that number, which either schedules the next call or
 * waits until the pointer handlers have finished the task it offered. Within a task checkNum2
 * counts the pieces done and is zeroed before the next task begins. The frame of the hand clip
 * dragMc tells the handlers what is carried and so what a press, move or release means. An extra
 * or lost call of a counting step shifts everything that follows it.
 */
#include "games/activities/level1.h"

#include "games/activities/activities_game.h"
#include "games/common/level_motion.h"

namespace activities {

using engine::ClipRef;
using engine::PointerEvent;
using engine::PointerInfo;

namespace {

// The bin and tray values are x positions, the bar values y positions. The bar waits at kBarParked
// on entry but leaves to kBarAway after a tool.
constexpr double kBinIn = 80, kBinOut = -100;
constexpr double kTrayIn = 713, kTrayOut = 900;
constexpr double kBarIn = 35, kBarParked = -50, kBarAway = -200;
// Hint frames.
constexpr int kHintNone = 1, kHintLitter = 2, kHintTray = 3, kHintShelf = 4;
constexpr int kHintFirstSwipe = 21;
// The progress bar's frames: the long fill and the short one.
constexpr int kLongBar = 2, kShortBar = 3;

std::string numbered(const char* stem, int n) {
    return stem + std::to_string(n);
}

}  // namespace

ActivitiesLevel1::ActivitiesLevel1(ActivitiesGame& game) : LevelBase(game, kScreen), game_(game) {
    // The carrier works on dragMc, the same clip that the handlers read directly, so its frame
    // numbers and the k... constants must stay in agreement.
    useCarrier("dragMc", "hitMc");
    stopsOnLeave(game_.heartsoundChannel);
    // after() names its step, so each step that is scheduled needs an entry here. dt2_Fun05 has
    // none because rubPair calls it directly.
    steps().add("dt2_Fun01", [this] { dt2_Fun01(); });
    steps().add("dt2_Fun02", [this] { dt2_Fun02(); });
    steps().add("dt2_Fun03", [this] { dt2_Fun03(); });
    steps().add("dt2_Fun04", [this] { dt2_Fun04(); });
    steps().add("dt2_Fun06", [this] { dt2_Fun06(); });
    steps().add("dt2_Fun08", [this] { dt2_Fun08(); });
    // These four can also be reached through the game root, and only while this screen is shown.
    // dt2_Fun01 and dt2_Fun06 are left out because they are started from within this class.
    steps().callableFrom(game_, {"dt2_Fun02", "dt2_Fun03", "dt2_Fun04", "dt2_Fun08"},
                         [this] { return shown(); });
}

ClipRef ActivitiesLevel1::room(std::string_view child) const {
    return find("Lev1Bg").find(child);
}

// ---- entry ---------------------------------------------------------------------------------

void ActivitiesLevel1::onEnter() {
    // The counters belong to the game root and outlive this screen, and level2 uses starthit1 for
    // its strokes too. A leftover checkNum1 would start the sequence in the middle.
    game_.checkNum1 = game_.checkNum2 = game_.starthit1 = 0;
    binPlaying_ = false;
    find("loaderMc").setY(kBarParked);
    find("dustbinMc").setX(kBinOut);
    find("toolsMc").setX(kTrayOut);
    for (const char* name : {"loaderMc", "dustbinMc", "arrowMc"}) game_.decorative(find(name));
    // A hidden shelf book marks a free slot: upFun01 looks for the first one that is not visible.
    for (int k = 1; k <= 3; ++k) room(numbered("book", k)).setVisible(false);
    // Only the live litter, books and the tray take presses; the rest of the room lets them
    // fall through to the screen's handlers.
    find("Lev1Bg").setPressable(false);
    after(600, "dt2_Fun01");
    listen(PointerEvent::Press, "downFun01", [this](const PointerInfo& i) { downFun01(i); });
    listen(PointerEvent::Release, "upFun01", [this](const PointerInfo&) { upFun01(); });
    listen(PointerEvent::Move, "moveFun01", [this](const PointerInfo&) { moveFun01(); });
}

void ActivitiesLevel1::dt2_Fun01() {
    if (!shown()) return;
    game_.skatingsound();
    games::slide(env(), find("dustbinMc"), kBinIn, std::nullopt);
    after(800, "dt2_Fun02");
}

// Button mode set here is also the condition downFun01 tests, so a book pressed while the litter
// is still being cleared is ignored.
void ActivitiesLevel1::offerPickable(const char* stem, int count) {
    for (int k = 1; k <= count; ++k) {
        ClipRef item = room(numbered(stem, k));
        item.setButtonMode(true);
        item.setChildrenPressable(false);
        item.setPressable(true);
        game_.hover(item);
        item.gotoAndStop(2);
    }
}

void ActivitiesLevel1::offerTray() {
    ClipRef tray = find("toolsMc");
    tray.setButtonMode(true);
    tray.setChildrenPressable(false);
    tray.setPressable(true);
    game_.hover(tray);
    find("arrowMc").gotoAndStop(kHintTray);
}

// Tray steps come in pairs: the first slides the tray in and schedules the second, which offers it
// and then waits for the tool's work to end. Tool 1 uses steps 3 and 4, tool 2 steps 5 and 6, tool
// 3 steps 8 and 9, and tool 6 steps 14 and 15. Inserting a step means renumbering all later cases.
void ActivitiesLevel1::dt2_Fun02() {
    if (!shown()) return;
    const int step = ++game_.checkNum1;
    ClipRef bg = find("Lev1Bg");
    switch (step) {
        case 1:
            offerPickable("w", 4);
            break;
        case 2:
            offerPickable("b_", 3);
            break;
        case 3:
        case 5:
        case 8:
        case 10:
        case 12:
        case 14:
            game_.skatingsound();
            games::slide(env(), find("toolsMc"), kTrayIn, std::nullopt);
            after(800, "dt2_Fun02");
            break;
        case 4:
        case 6:
        case 9:
        case 11:
        case 13:
        case 15:
            offerTray();
            break;
        case 7:
        case 16: {
            // The room zooms in on its cleaning corner for the last four tools, and back.
            game_.skatingsound();
            // The change is relative to the present scale: a room at 1.0 goes to 1.3 in step 7 and
            // returns to 1.0 in step 16. The two steps must therefore stay balanced.
            const double d = step == 7 ? 0.3 : -0.3;
            games::slideScaled(env(), bg, step == 7 ? 400 : 433, step == 7 ? 290 : 234,
                               bg.scaleX() + d, 2);
            after(1000, "dt2_Fun02");
            break;
        }
        case 17:
            find("starMc").gotoAndPlay(2);
            after(2000, "dt2_Fun02");
            break;
        case 18:
            game_.showResultPanel(1);
            break;
        default:
            break;
    }
    // Runs after every step, so the bar is back on its first frame before takeTool picks the long
    // or the short fill.
    find("loaderMc").gotoAndStop(1);
}

// ---- sub-steps -------------------------------------------------------------------------------

void ActivitiesLevel1::dt2_Fun03() {
    if (!shown()) return;
    binPlaying_ = false;
    // Counts the piece whose animation has just ended. The first three calls only free the bin for
    // another drop; the fourth sends it away and leads to the books.
    ++game_.checkNum2;
    ClipRef bin = find("dustbinMc");
    bin.gotoAndStop(1);
    if (game_.checkNum2 != 4) return;
    game_.checkNum2 = 0;
    game_.skatingsound();
    games::slide(env(), bin, kBinOut, std::nullopt);
    after(1000, "dt2_Fun02");
}

// upFun01 empties the hand for each spot, so after spots one to four the cleaner is given back
// here. The fifth resets the count, moves the tray to its second tool and continues the sequence.
void ActivitiesLevel1::dt2_Fun04() {
    if (!shown()) return;
    ++game_.checkNum2;
    game_.heartsoundChannel.stop();
    if (game_.checkNum2 >= 5) {
        game_.checkNum2 = 0;
        find("toolsMc").nextFrame();
        after(1000, "dt2_Fun02");
        return;
    }
    carrier().pickUp(kSpotCleaner);  // the spot cleaner is handed back
}

// Both targets of the pair must be finished. The first call only counts and plays its sound; the
// second zeroes the count and ends the tool.
void ActivitiesLevel1::dt2_Fun05() {
    if (!shown()) return;
    ++game_.checkNum2;
    game_.pointsound();
    if (game_.checkNum2 != 2) return;
    game_.checkNum2 = 0;
    toolDone(false);
}

// Books and swipes share one count. Shelving gives 1 to 3, the third book schedules the call that
// makes 4, and the first two swipes schedule 5 and 6. Each value from 4 to 6 sets up one swipe.
void ActivitiesLevel1::dt2_Fun06() {
    if (!shown()) return;
    const int n = ++game_.checkNum2;
    if (n == 3) {
        after(1000, "dt2_Fun06");
    } else if (n >= 4 && n <= 6) {
        // A finished swipe leaves 4 behind, which both the press and the move handler refuse;
        // without this reset the next swipe could not begin.
        game_.starthit1 = 0;
        // Counts 4, 5 and 6 give hint frames 21, 22 and 23, the numbers swipeDone reads back to
        // know which swipe was made.
        find("arrowMc").gotoAndStop(n + 17);
        find("dragMc").gotoAndStop("line1");
        game_.stage().setSystemPointerVisible(true);
    }
}

void ActivitiesLevel1::dt2_Fun08() {
    if (!shown()) return;
    find("Lev1Bg.dustMc").nextFrame();
    carrier().pickUp(kDustDrop);
}

// A tool's work is done: the hand empties, the bar leaves, the tray moves on to the next tool.
void ActivitiesLevel1::toolDone(bool withSound) {
    if (withSound) game_.pointsound();
    carrier().emptyHand();
    games::slide(env(), find("loaderMc"), std::nullopt, kBarAway);
    // The tray's frame number is the tool number takeTool switches on, so it must advance once per
    // finished tool.
    find("toolsMc").nextFrame();
    after(1200, "dt2_Fun02");
}

// ---- handlers --------------------------------------------------------------------------------

void ActivitiesLevel1::downFun01(const PointerInfo& info) {
    if (!shown()) return;
    ClipRef hand = find("dragMc");
    // A press arms the swipe. Moves without a press leave the state at 0 and reach no checkpoint.
    if (hand.currentLabel() == "line1" && game_.starthit1 != 4) game_.starthit1 = 1;
    const ClipRef pressed(info.target);
    // The hand holds one thing: every pick-up of this level wants it empty.
    if (!pressed || !carrier().empty()) return;
    for (int k = 1; k <= 4; ++k) {
        ClipRef item = room(numbered("w", k));
        if (pressed == item && item.buttonMode()) {
            game_.clicksound();
            // The carrier frame encodes the piece: w3 gives 21 - 1 + 3 = 23, and upFun01 turns 23
            // back into 3.
            carrier().pickUp(kFirstLitter - 1 + k);
            // The piece is hidden, not removed, while carried; a drop that misses the bin simply
            // shows it again.
            item.setVisible(false);
            find("arrowMc").gotoAndStop(kHintLitter);
            return;
        }
    }
    for (int k = 1; k <= 3; ++k) {
        ClipRef book = room(numbered("b_", k));
        if (pressed == book && book.buttonMode()) {
            game_.clicksound();
            carrier().pickUp(kFirstBook - 1 + k);
            book.setVisible(false);
            find("arrowMc").gotoAndStop(kHintShelf);
            return;
        }
    }
    ClipRef tray = find("toolsMc");
    if (pressed == tray && tray.buttonMode()) takeTool();
}

// Puts the tool for the tray's current frame into the hand and moves that tool's targets on by one
// frame. Tools whose work is rubbing also bring in the progress bar.
void ActivitiesLevel1::takeTool() {
    ClipRef tray = find("toolsMc");
    game_.clicksound();
    game_.skatingsound();
    games::slide(env(), tray, kTrayOut, std::nullopt);
    game_.stage().setSystemPointerVisible(false);
    tray.setPressable(false);
    tray.setButtonMode(false);  // taken: the tray is live again only when it offers the next tool
    ClipRef bar = find("loaderMc");
    auto showBar = [&](int frame) {
        bar.gotoAndStop(frame);
        games::slide(env(), bar, std::nullopt, kBarIn);
    };
    ClipRef hand = find("dragMc");
    switch (tray.currentFrame()) {
        case 1:
            hand.gotoAndStop(kSpotCleaner);
            // upFun01 accepts a spot only on frame 2, so this advance is what opens the spots to
            // the cleaner.
            for (int k = 1; k <= 5; ++k) room(numbered("dd", k)).nextFrame();
            break;
        case 2:
            hand.gotoAndStop(kPairTool1);
            showBar(kLongBar);
            room("ww1").nextFrame();
            room("ww2").nextFrame();
            break;
        case 3:
            hand.gotoAndStop(kPairTool2);
            showBar(kLongBar);
            room("sp1").nextFrame();
            room("sp2").nextFrame();
            break;
        case 4:
            hand.gotoAndStop(kMarkTool);
            showBar(kShortBar);
            room("wMc").nextFrame();
            break;
        case 5:
            hand.gotoAndStop(kDustDrop);
            room("dustMc").nextFrame();
            break;
        case 6:
            hand.gotoAndStop(kDustRub);
            showBar(kShortBar);
            room("dustMc").nextFrame();
            break;
        default:
            break;
    }
    find("arrowMc").gotoAndStop(kHintNone);
}

void ActivitiesLevel1::upFun01() {
    if (!shown()) return;
    ClipRef hand = find("dragMc");
    ClipRef arrow = find("arrowMc");
    const int frame = hand.currentFrame();
    if (hand.currentLabel() == "line1") {
        game_.starthit1 = 0;  // a swipe is one stroke
        return;
    }
    if (frame >= kFirstLitter && frame < kFirstLitter + 4) {
        const int k = frame - kFirstLitter + 1;
        ClipRef bin = find("dustbinMc");
        // Hit or miss, the hand ends up empty; a miss only puts the piece back in the room. The
        // overlap is tested first, while the hand still holds the piece.
        if (carrier().tipOverlaps(bin)) {
            game_.panelsound();
            game_.pointsound();
            // A drop that cuts the bin's earlier drop short counts that earlier piece now.
            if (binPlaying_) dt2_Fun03();
            binPlaying_ = true;
            // Litter 3 shows bin frame 4. Frame 1 is the idle bin, to which dt2_Fun03 returns it.
            bin.gotoAndStop(k + 1);
        } else {
            room(numbered("w", k)).setVisible(true);
        }
        carrier().emptyHand();
        arrow.gotoAndStop(kHintNone);
        return;
    }
    if (frame >= kFirstBook && frame < kFirstBook + 3) {
        const int k = frame - kFirstBook + 1;
        // The shelf's hit area is a child of the hint clip, so the hint has to stay on its shelf
        // frame until this test is done.
        if (carrier().tipOverlaps(arrow.child("hit"))) {
            // The order of shelving picks the slot and the book's number picks its look: if book 3
            // comes first, slot 1 shows frame 3.
            for (int slot = 1; slot <= 3; ++slot) {
                ClipRef place = room(numbered("book", slot));
                if (place.visible()) continue;
                place.setVisible(true);
                place.gotoAndStop(k);
                break;
            }
            game_.pointsound();
            carrier().emptyHand();
            arrow.gotoAndStop(kHintNone);
            dt2_Fun06();
            return;
        }
        room(numbered("b_", k)).setVisible(true);
        carrier().emptyHand();
        arrow.gotoAndStop(kHintNone);
        return;
    }
    if (frame == kSpotCleaner) {
        for (int k = 1; k <= 5; ++k) {
            ClipRef spot = room(numbered("dd", k));
            // A cleaned spot offers nothing: only a dirty one takes the cleaner.
            if (spot.currentFrame() != 2 || !carrier().tipOverlaps(spot)) continue;
            spot.nextFrame();
            carrier().emptyHand();
            game_.showersound();
        }
        return;
    }
    if (frame == kDustDrop) {
        ClipRef dust = room("dustMc");
        // A release elsewhere changes nothing, so the drop stays in the hand for another try.
        if (carrier().tipOverlaps(dust.child("hit"))) {
            dust.play();
            carrier().emptyHand();
        }
    }
}

// Advances each touched target by one frame per pointer move, and the bar with it. If the tip
// covers both targets, both move and the bar gains two frames.
void ActivitiesLevel1::rubPair(const char* first, const char* second) {
    ClipRef bar = find("loaderMc.bar");
    for (const char* name : {first, second}) {
        ClipRef target = room(name);
        // A target at its stop frame is skipped, so it reports to dt2_Fun05 once and cannot be
        // counted twice.
        if (target.currentFrame() >= kPairStop || !carrier().tipOverlaps(target)) continue;
        target.nextFrame();
        bar.nextFrame();
        if (target.currentFrame() >= kPairStop) dt2_Fun05();
    }
}

void ActivitiesLevel1::swipeDone() {
    carrier().emptyHand();
    ClipRef arrow = find("arrowMc");
    // Read before the hint is cleared at the end, since this frame is the only record of which
    // swipe was made.
    const int hint = arrow.currentFrame();
    if (hint == kHintFirstSwipe || hint == kHintFirstSwipe + 1) {
        room(numbered("item", hint - kHintFirstSwipe + 1)).nextFrame();
        after(400, "dt2_Fun06");
    } else if (hint == kHintFirstSwipe + 2) {
        room("item3").nextFrame();
        // Ends the shared count of books and swipes; the spot cleaning that follows counts to five
        // from zero.
        game_.checkNum2 = 0;
        after(1200, "dt2_Fun02");
    }
    arrow.gotoAndStop(kHintNone);
}

void ActivitiesLevel1::moveFun01() {
    if (!shown()) return;
    ClipRef hand = find("dragMc");
    const int frame = hand.currentFrame();
    if (hand.currentLabel() == "line1" && game_.starthit1 != 4) {
        ClipRef arrow = find("arrowMc");
        int& hit = game_.starthit1;
        // The three areas must be crossed in order, at most one per move event. A move that jumps
        // from the first straight to the third leaves the state at 2, still waiting for the
        // second.
        if (hit == 1 && carrier().tipOverlaps(arrow.child("hit1"))) {
            hit = 2;
        } else if (hit == 2 && carrier().tipOverlaps(arrow.child("hit2"))) {
            hit = 3;
        } else if (hit == 3 && carrier().tipOverlaps(arrow.child("hit3"))) {
            hit = 4;
            swipeDone();
        }
        return;
    }
    // Rubbing needs no pressed button: any move with the tool over its target counts.
    if (frame == kPairTool1) {
        rubPair("ww1", "ww2");
    } else if (frame == kPairTool2) {
        rubPair("sp1", "sp2");
    } else if (frame == kMarkTool) {
        ClipRef mark = room("wMc");
        if (mark.currentFrame() < kMarkStop && carrier().tipOverlaps(mark)) {
            mark.nextFrame();
            find("loaderMc.bar").nextFrame();
            // The frame test above fails once the stop frame is reached, so the tool is ended a
            // single time.
            if (mark.currentFrame() >= kMarkStop) toolDone(false);
        }
    } else if (frame == kDustRub) {
        ClipRef dust = room("dustMc");
        if (dust.currentFrame() < kDustStop && carrier().tipOverlaps(dust)) {
            dust.nextFrame();
            find("loaderMc.bar").nextFrame();
            if (dust.currentFrame() >= kDustStop) toolDone(true);
        }
    }
}

}  // namespace activities
