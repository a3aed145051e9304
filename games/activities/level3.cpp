/*
 * Runs the party-table level as a counted script driven by drag and drop. `dt_Fun02` raises
 * `checkNum1` by one per call and runs the step of that number; a step either sets a timer for the
 * next call or puts something on offer and waits for the child. `downFun02` then places a thing on
 * the carrier, and `upFun02` reads the carrier's frame to learn what is held and where it may be
 * dropped. A good drop leads back to `dt_Fun02`, by a timer or through the root's method of that
 * name. Between steps 17 and 18 the cakes run as a small chain of their own.
 */
#include "games/activities/level3.h"

#include <array>

#include "games/activities/activities_game.h"
#include "games/common/level_motion.h"

namespace activities {

using engine::ClipRef;
using engine::PointerEvent;
using engine::PointerInfo;

namespace {

// The tray waits to the right of its working place, so sliding in lowers x from 900 to 713.
constexpr double kTrayIn = 713, kTrayOut = 900;
constexpr double kButtonsDown = 520, kButtonsUp = 445;
// Hint frames.
constexpr int kHintNone = 1, kHintTray = 3, kHintDoll1 = 5, kHintDoll2 = 6, kHintCap = 7;
constexpr int kHintCapCarried = 8, kHintItem1 = 9, kHintItem2 = 10, kHintItem5 = 12;
constexpr int kHintInHand = 13, kHintItem3Missed = 14, kHintContainer = 15, kHintSugarBowl = 16;
// Item 3 has two hints: 24 when step 8 first offers it, 14 after a drop that missed the jar.
constexpr int kHintItem4 = 17, kHintSugarCarried = 18, kHintTool = 19, kHintItem3 = 24;
// The tray's frames: the dolls, then the cakes.
constexpr int kTrayDoll1 = 10, kTrayDoll2 = 11, kTrayCake1 = 12;

}  // namespace

ActivitiesLevel3::ActivitiesLevel3(ActivitiesGame& game) : LevelBase(game, kScreen), game_(game) {
    useCarrier("dragMc", "hitMc");
    stopsOnLeave(game_.timesoundChannel);
    steps().add("dt_Fun01", [this] { dt_Fun01(); });
    steps().add("dt_Fun02", [this] { dt_Fun02(); });
    steps().add("funC1", [this] { funC1(); });
    steps().add("funC2", [this] { funC2(); });
    steps().add("funC3", [this] { funC3(); });
    steps().add("funC4", [this] { funC4(); });
    // Puts `dt_Fun02` on the root for callers outside this class, and only while this screen is
    // shown. Drops that merely start an animation rely on it, since they set no timer.
    steps().callableFrom(game_, {"dt_Fun02"}, [this] { return shown(); });
}

// `child` may be a dotted path, as in "jarMc.cap".
ClipRef ActivitiesLevel3::scene(std::string_view child) const {
    return find("bgMc").find(child);
}

// With its children not pressable, a press reports the clip itself as target, which is what
// `downFun02` compares. Button mode also serves there as the mark that a thing is on offer.
void ActivitiesLevel3::liven(const ClipRef& clip, bool pressable) {
    clip.setButtonMode(true);
    clip.setChildrenPressable(false);
    if (pressable) clip.setPressable(true);
    game_.hover(clip);
}

// ---- entry -----------------------------------------------------------------------------------

void ActivitiesLevel3::onEnter() {
    ClipRef tray = find("panMc");
    tray.setX(kTrayOut);
    find("moregames2").setY(kButtonsDown);
    find("menuBtn").setY(kButtonsDown);
    // `dt_Fun02` counts up before it acts, so zero makes its first call run step 1. Without the
    // reset a second visit would go on from the old count.
    game_.checkNum1 = game_.checkNum2 = 0;
    // Must be the first doll's frame: placing doll 1 moves the tray on by one frame to reach doll
    // 2.
    tray.gotoAndStop(kTrayDoll1);
    find("dragMc").setVisible(true);
    // These come into view later, by a step or by the pick-up that shows their place.
    for (const char* name : {"doll1", "doll2", "bMc2", "sugarMc", "cupMc", "item5"}) {
        scene(name).setVisible(false);
    }
    // Only the hotspots of the hints take presses; the arrows let them fall through.
    find("arrowMc").setPressable(false);
    after(400, "dt_Fun01");
    listen(PointerEvent::Press, "downFun02", [this](const PointerInfo& i) { downFun02(i); });
    listen(PointerEvent::Release, "upFun02", [this](const PointerInfo&) { upFun02(); });
}

void ActivitiesLevel3::dt_Fun01() {
    // The timer may fire after the child has left the screen.
    if (!shown()) return;
    game_.skatingsound();
    // The button keeps its own x; only its y changes in the slide.
    const double stay = find("moregames2").x();
    games::slide(env(), find("moregames2"), stay, kButtonsUp);
    games::slide(env(), find("menuBtn"), find("menuBtn").x(), kButtonsUp);
    after(800, "dt_Fun02");
}

void ActivitiesLevel3::dt_Fun02() {
    if (!shown()) return;
    // The count rises only after the `shown()` test, so a late timer does not use up a step. Each
    // call moves on by exactly one, so a duplicate call would skip a step.
    const int step = ++game_.checkNum1;
    ClipRef tray = find("panMc");
    ClipRef arrow = find("arrowMc");
    switch (step) {
        // Step 1 brings the tray with doll 1, step 3 with doll 2; the frame was already changed
        // when doll 1 was placed. Steps 2 and 4 put the tray on offer once the slide has had its
        // second.
        case 1:
        case 3:
            game_.skatingsound();
            games::slide(env(), tray, kTrayIn, tray.y());
            after(1000, "dt_Fun02");
            break;
        case 2:
        case 4:
            liven(tray, true);
            arrow.gotoAndStop(kHintTray);
            break;
        case 5:
            // No timer follows here: the chain waits until the cap has been laid on its place.
            arrow.gotoAndStop(kHintCap);
            arrow.child("capBtn").setButtonMode(true);
            break;
        case 6:
        case 7:
        case 8: {
            static constexpr std::array<int, 3> kHints = {kHintItem1, kHintItem2, kHintItem3};
            // Step 6 gives "item1" and hint 9, step 7 "item2" and hint 10, step 8 "item3" and hint
            // 24.
            ClipRef item = scene("item" + std::to_string(step - 5));
            liven(item, true);
            arrow.gotoAndStop(kHints[step - 6]);
            break;
        }
        // The bowl gets 800 ms to fade in before step 10 offers the hotspot that opens it.
        case 9:
            games::photoIn(env(), scene("sugarMc"));
            after(800, "dt_Fun02");
            break;
        case 10:
            arrow.gotoAndStop(kHintSugarBowl);
            arrow.child("s_Btn").setButtonMode(true);
            break;
        case 11:
            liven(scene("item4"), true);
            arrow.gotoAndStop(kHintItem4);
            break;
        case 12:
            carrier().pickUp(kStirrer);  // handed without a press
            arrow.gotoAndStop(kHintTool);
            break;
        case 13:
            // The same clip served as the cap's place in step 5; from here it can be picked up
            // itself.
            liven(scene("item5"), true);
            arrow.gotoAndStop(kHintItem5);
            break;
        case 14:
            // The jar gives way to the container that will be poured, and the sugar bowl goes with
            // it.
            scene("jarMc").setVisible(false);
            games::photoIn(env(), scene("bMc2"));
            games::zoomOut(env(), scene("sugarMc"));
            after(800, "dt_Fun02");
            break;
        case 15: {
            game_.panel2sound();
            ClipRef cup = scene("cupMc");
            games::photoIn(env(), cup);
            games::zoomIn(env(), cup, 0.5);
            after(1200, "dt_Fun02");
            break;
        }
        case 16:
            liven(scene("bMc2"), true);
            arrow.gotoAndStop(kHintContainer);
            break;
        case 17:
            scene("cupMc").setVisible(false);
            games::photoIn(env(), scene("cakeMc4"));
            // Leaves the counted steps for the cakes. `checkNum1` stays at 17 meanwhile, so the
            // call in `funC4` runs step 18.
            after(1200, "funC1");
            break;
        case 18:
            find("starMc").gotoAndPlay(2);
            after(2000, "dt_Fun02");
            break;
        case 19:
            game_.showResultPanel(3);
            break;
        default:
            break;
    }
}

// The new frame is set while the tray is still out of the way. The tray is on offer before the
// slide starts, so a cake can be taken while it moves.
void ActivitiesLevel3::offerCake(int frame) {
    if (!shown()) return;
    ClipRef tray = find("panMc");
    tray.gotoAndStop(frame);
    liven(tray, true);
    games::slide(env(), tray, kTrayIn, tray.y());
    game_.skatingsound();
}

void ActivitiesLevel3::funC1() {
    offerCake(kTrayCake1);
}
void ActivitiesLevel3::funC2() {
    offerCake(kTrayCake1 + 1);
}
void ActivitiesLevel3::funC3() {
    offerCake(kTrayCake1 + 2);
}
void ActivitiesLevel3::funC4() {
    if (!shown()) return;
    dt_Fun02();
}

// ---- handlers --------------------------------------------------------------------------------

void ActivitiesLevel3::downFun02(const PointerInfo& info) {
    if (!shown()) return;
    const ClipRef pressed(info.target);
    // A press without a target ends here, so it cannot match a child clip that is not found below.
    if (!pressed) return;
    ClipRef arrow = find("arrowMc");
    ClipRef sugarBtn = arrow.child("s_Btn");
    // Tested before the hand is looked at, because this press opens the bowl and picks nothing up.
    if (pressed == sugarBtn && arrow.currentFrame() == kHintSugarBowl) {
        game_.clicksound();
        arrow.gotoAndStop(kHintNone);
        scene("sugarMc").play();
        return;
    }
    // The hand holds one thing: every other press here picks something up.
    if (!carrier().empty()) return;
    // Indexed by item number, not by carrier frame: item 3 is carried on frame 44, after items 4
    // and 5 on 42 and 43.
    static constexpr std::array<int, 5> kCarried = {kItem1, kItem2, kItem3, kItem4, kItem5};
    for (int k = 1; k <= 5; ++k) {
        ClipRef item = scene("item" + std::to_string(k));
        // An item without button mode is not on offer yet, or has already been used, and its press
        // is passed over.
        if (pressed != item || !item.buttonMode()) continue;
        game_.clicksound();
        game_.stage().setSystemPointerVisible(false);
        item.setVisible(false);
        arrow.gotoAndStop(kHintInHand);
        carrier().pickUp(kCarried[k - 1]);
        // Items 4 and 5 replace the general in-hand hint just set. The frame matters beyond the
        // picture, since the drop zone is the arrow's "hit" child.
        if (k == 4) arrow.gotoAndStop(kHintSugarCarried);
        if (k == 5) arrow.gotoAndStop(kHintTool);
        return;
    }
    ClipRef container = scene("bMc2");
    if (pressed == container && container.buttonMode()) {
        game_.clicksound();
        carrier().pickUp(kContainer);
        container.setVisible(false);
        arrow.gotoAndStop(kHintTool);
        return;
    }
    ClipRef tray = find("panMc");
    if (pressed == tray && tray.buttonMode()) {
        game_.clicksound();
        game_.panel2sound();
        games::slide(env(), tray, kTrayOut, tray.y());
        game_.stage().setSystemPointerVisible(false);
        // Keeps the tray from being taken again while it slides out; the next offer makes it
        // pressable once more.
        tray.setPressable(false);
        arrow.gotoAndStop(kHintNone);
        // The tray's frame tells what lies on it, and so what goes into the hand.
        const int offer = tray.currentFrame();
        // Shows the target place in a changed colour while its piece is carried; `placed` takes
        // the filter off.
        const auto grey = [this](const ClipRef& c) {
            c.setVisible(true);
            c.setFilter(game_.mColourMatrix);
        };
        if (offer == kTrayDoll1) {
            carrier().pickUp(kDoll1);
            grey(scene("doll1"));
            arrow.gotoAndStop(kHintDoll1);
        } else if (offer == kTrayDoll2) {
            carrier().pickUp(kDoll2);
            grey(scene("doll2"));
            arrow.gotoAndStop(kHintDoll2);
        } else if (offer >= kTrayCake1 && offer < kTrayCake1 + 3) {
            // Tray frame 13, for example, gives carrier frame 58 + 13 - 12 = 59 and the place
            // "cakeMc2".
            carrier().pickUp(kFirstCake + offer - kTrayCake1);
            grey(scene("cakeMc" + std::to_string(offer - kTrayCake1 + 1)));
        }
        return;
    }
    ClipRef capBtn = arrow.child("capBtn");
    if (pressed == capBtn && arrow.currentFrame() == kHintCap) {
        game_.clicksound();
        arrow.gotoAndStop(kHintCapCarried);
        carrier().pickUp(kCap);
        scene("jarMc.cap").setVisible(false);
        // The cap's place appears only now, so there is somewhere to drop it.
        ClipRef place = scene("item5");
        place.setVisible(true);
        place.setFilter(game_.mColourMatrix);
        return;
    }
}

// Shared end of a good drop. The caller sets the timer for what comes next, as the delays differ.
void ActivitiesLevel3::placed(const ClipRef& place) {
    game_.pointsound();
    place.setFilter(std::nullopt);
    carrier().emptyHand();
    find("arrowMc").gotoAndStop(kHintNone);
}

void ActivitiesLevel3::upFun02() {
    if (!shown()) return;
    ClipRef arrow = find("arrowMc");
    const int frame = find("dragMc").currentFrame();
    // Read before the branches below empty the hand or change the arrow's frame.
    const bool inZone = carrier().tipOverlaps(arrow.child("hit"));
    if (frame >= kFirstCake && frame < kFirstCake + 3) {
        const int k = frame - kFirstCake + 1;
        ClipRef place = scene("cakeMc" + std::to_string(k));
        if (!carrier().tipOverlaps(place)) return;  // a cake stays in hand away from its place
        placed(place);
        static constexpr std::array<const char*, 3> kNext = {"funC2", "funC3", "funC4"};
        after(k == 1 ? 500 : 1500, kNext[static_cast<size_t>(k - 1)]);
        return;
    }
    switch (frame) {
        case kDoll1:
        case kDoll2: {
            ClipRef place = scene(frame == kDoll1 ? "doll1" : "doll2");
            if (!carrier().tipOverlaps(place)) return;  // a doll stays in hand away from its place
            placed(place);
            // Readies the tray for doll 2 before step 3 slides it back in.
            if (frame == kDoll1) find("panMc").nextFrame();
            after(frame == kDoll1 ? 800 : 1500, "dt_Fun02");
            return;
        }
        case kCap: {
            ClipRef place = scene("item5");
            if (carrier().tipOverlaps(place)) {
                placed(place);
                after(1000, "dt_Fun02");
                return;
            }
            // Back onto the jar: the cap must be taken again.
            scene("jarMc.cap").setVisible(true);
            place.setVisible(false);
            // Unlike a doll or cake, a missed cap leaves the hand, so the hint and its button are
            // set up again from the start.
            carrier().emptyHand();
            arrow.gotoAndStop(kHintCap);
            arrow.child("capBtn").setButtonMode(true);
            return;
        }
        case kItem1:
        case kItem2:
        case kItem3: {
            const int k = frame == kItem1 ? 1 : frame == kItem2 ? 2 : 3;
            ClipRef item = scene("item" + std::to_string(k));
            carrier().emptyHand();
            // A hit starts the jar's animation and sets no timer; the next step waits for a call
            // through the root. The item stays hidden since its pick-up.
            if (inZone) {
                scene("jarMc").play();
                item.setPressable(false);
                item.setButtonMode(false);
                arrow.gotoAndStop(kHintNone);
                return;
            }
            // After a miss the item shows again with its button mode still on, so it can be picked
            // up once more.
            item.setVisible(true);
            arrow.gotoAndStop(k == 1 ? kHintItem1 : k == 2 ? kHintItem2 : kHintItem3Missed);
            return;
        }
        case kItem4:
        case kItem5:
        case kContainer: {
            ClipRef thing = frame == kItem4   ? scene("item4")
                            : frame == kItem5 ? scene("item5")
                                              : scene("bMc2");
            carrier().emptyHand();
            if (inZone) {
                // Each of the three starts a different clip: the bowl for item 4, the jar from
                // "a2" for item 5, the cup for the container. As with the first items, no timer is
                // set.
                thing.setButtonMode(false);
                if (frame == kItem4) scene("sugarMc").play();
                if (frame == kItem5) scene("jarMc").gotoAndPlay("a2");
                if (frame == kContainer) scene("cupMc").play();
                arrow.gotoAndStop(kHintNone);
                return;
            }
            thing.setVisible(true);
            arrow.gotoAndStop(frame == kItem4   ? kHintItem4
                              : frame == kItem5 ? kHintItem5
                                                : kHintContainer);
            return;
        }
        case kStirrer:
            // Nobody picked this tool up and it has no resting place to return to, so a miss must
            // not empty the hand.
            if (!inZone) return;  // the tool stays in hand
            scene("jarMc").gotoAndPlay("a1");
            carrier().emptyHand();
            arrow.gotoAndStop(kHintNone);
            return;
        // A release with nothing of this level in hand ends here.
        default:
            return;
    }
}

}  // namespace activities
