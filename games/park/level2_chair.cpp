// The park's level 2, its last part: the chair's pieces, screws and blows, the five
// decorations and the end panel that leads to the final page.
#include "games/common/level_motion.h"
#include "games/park/level2.h"
#include "games/park/level2_frames.h"
#include "games/park/park_game.h"

namespace park {

using engine::ClipRef;
using engine::PointerEvent;
using namespace level2;

// Tools 1 to 3 become carrier frames 30 to 32, the values dropChairTool compares with `carried`. A
// pick also moves the scene on to the frame that the drop tests.
void ParkLevel2::pickChairTool(int tool, const ClipRef& icon) {
    if (!carrier().empty()) return;  // the hand holds one thing
    game_.clicksound();
    if (tool == 1) {
        // The chair steps once at each pick and once at each good drop, so a place to fill shows
        // on an even frame. Chair frame 4, for example, gives the hint frame 3 + (4 - 2) / 2 = 4.
        ClipRef chair = find("zoomMc.chair");
        chair.nextFrame();
        const int shows = chair.currentFrame();
        // Frames 2, 4 and 6 show where the first, second and third pieces go.
        if (shows == 2 || shows == 4 || shows == 6)
            find("arrowMc").gotoAndStop(3 + (shows - 2) / 2);
    } else {
        // dropChairTool accepts spots on frame 2 for the second tool and on frame 4 for the third;
        // this step brings them there.
        for (int n = 1; n <= 6; ++n) find("zoomMc.s" + std::to_string(n)).nextFrame();
    }
    icon.nextFrame();
    icon.setButtonMode(false);
    games::flyOut(game_.env(), find("panMc"), kLeft);
    startDragFun01();
    find("dragMc").gotoAndStop(kFirstChairTool - 1 + tool);
}

void ParkLevel2::dropChairTool(int carried) {
    const games::HandCarrier hand = carrier();
    if (carried == kFirstChairTool) {
        ClipRef arrow = find("arrowMc");
        // A miss changes nothing: the piece stays in the hand and the hint stays up.
        if (!hand.tipOverlaps(arrow.child("hit"))) return;
        game_.dressupsound();
        arrow.gotoAndStop(1);
        ClipRef chair = find("zoomMc.chair");
        chair.nextFrame();
        // On chair frames 3 and 5 numCheck1 returns to 0, so call_Fun3 offers tooMc_1 again. On
        // frame 7 the third piece is in and numCheck1 stays 1, so tooMc_2 comes next.
        if (chair.currentFrame() == 7) {
            find("panMc").nextFrame();
        } else {
            numCheck1 = 0;
            find("panMc.tooMc_1").gotoAndStop(1);
        }
        stopDragFun01();
        later(1000, &ParkLevel2::call_Fun2);
    } else if (carried == kFirstChairTool + 1) {
        // The tool stays in the hand between spots, and one drop may do several that overlap its
        // tip. Frame 3 keeps a finished spot from being counted twice.
        for (int n = 1; n <= 6; ++n) {
            ClipRef spot = find("zoomMc.s" + std::to_string(n));
            if (spot.currentFrame() != 2 || !hand.tipOverlaps(spot)) continue;
            game_.dressupsound();
            spot.gotoAndStop(3);
            call_Fun4();
        }
    } else if (carried == kFirstChairTool + 2) {
        for (int n = 1; n <= 6; ++n) {
            ClipRef spot = find("zoomMc.s" + std::to_string(n));
            if (spot.currentFrame() != 4 || !hand.tipOverlaps(spot)) continue;
            game_.dressupsound();
            spot.gotoAndPlay(4);
            // The hand is emptied while the blow plays, and call_Fun5 gives the tool back 600 ms
            // later. The return limits a drop to one blow, on the lowest numbered spot under the
            // tip.
            stopDragFun01();
            later(600, &ParkLevel2::call_Fun5);
            return;
        }
    }
}

void ParkLevel2::pickDecoration(int deco) {
    if (!carrier().empty()) return;  // the hand holds one thing
    game_.clicksound();
    // Decoration 3, for example, is carried on frame 54 and hinted on arrow frame 17.
    find("dragMc").gotoAndStop(kFirstDeco - 1 + deco);
    startDragFun01();
    find("arrowMc").gotoAndStop(14 + deco);
}

void ParkLevel2::dropDecoration(int deco) {
    ClipRef arrow = find("arrowMc");
    // The overlap is read first, while the hint is up and the decoration is still in the hand; the
    // next two lines end both.
    const bool onPlace = carrier().tipOverlaps(arrow.child("hitClip"));
    arrow.gotoAndStop(1);
    stopDragFun01();
    if (!onPlace) return;  // back to the list, still live
    game_.dressupsound();
    ClipRef item = find("sidePanel.clip.decoMc" + std::to_string(deco));
    item.setPressable(false);
    // Frame 2 marks the decoration as placed, which is what checkFun looks for.
    item.gotoAndStop(2);
    switch (deco) {
        case 1:
            find("bgClip.chaindamageMc.chaindamageMc1").gotoAndStop(4);
            break;
        case 2:
            find("bgClip.horseClip").gotoAndStop(2);
            break;
        case 3:
            find("bgClip.sliderClip").gotoAndStop(2);
            break;
        case 4:
            find("bgClip.decoMc4").setVisible(true);
            break;
        default:
            find("bgClip.bg_Mc.decoMc5").setVisible(true);
            break;
    }
    checkFun();
}

void ParkLevel2::finishLevel() {
    game_.clicksound();
    // Leaving the screen removes the level's handlers.
    game_.root().gotoAndStop("finalPage");
}

// ---- the chair and the decorations --------------------------------------------------------------

void ParkLevel2::call_Fun1() {
    if (!shown()) return;
    find("arrowMc").gotoAndStop(kChairHint);
    find("arrowMc.chairBtn").setButtonMode(true);
}

void ParkLevel2::call_Fun2() {
    if (!shown()) return;
    games::flyIn(game_.env(), find("panMc"), kLeft);
    later(1000, &ParkLevel2::call_Fun3);
}

void ParkLevel2::call_Fun3() {
    // numCheck1 holds the number of the tool offered last, so it is raised before the icon's name
    // is built.
    ++numCheck1;
    ClipRef icon = find("panMc.tooMc_" + std::to_string(numCheck1));
    icon.setButtonMode(true);
    icon.setChildrenPressable(false);
    icon.nextFrame();
}

void ParkLevel2::call_Fun4() {
    if (++numCheck2 < 6) return;
    // The count goes back to 0 because call_Fun5 uses the same counter for the third tool's blows.
    numCheck2 = 0;
    stopDragFun01();
    later(1000, &ParkLevel2::call_Fun2);
}

void ParkLevel2::call_Fun5() {
    // One counter runs both the blows and the closing steps. Counts 1 to 5 hand the tool back, 6
    // waits a second after the last blow, 7 zooms out and shows the finished chair, and 8 leads on
    // to the decorations.
    ++numCheck2;
    if (numCheck2 <= 5) {
        startDragFun01();
        find("dragMc").gotoAndStop(kFirstChairTool + 2);
    } else if (numCheck2 == 6) {
        later(1000, &ParkLevel2::call_Fun5);
    } else if (numCheck2 == 7) {
        game_.playEntryAnimation(find("maskanim"));
        games::zoomOut(game_.env(), find("zoomMc"));
        find("bgClip.chairMc").gotoAndStop("end");
        later(1000, &ParkLevel2::call_Fun5);
    } else if (numCheck2 == 8) {
        later(1000, &ParkLevel2::stepone33);
    }
}

void ParkLevel2::stepone33() {
    if (!shown()) return;
    ClipRef side = find("sidePanel");
    side.gotoAndStop(2);
    // The list opens at its start, so the back arrow is off and the forward arrow is on.
    setArrow(side.child("arrowMc2"), false);
    ClipRef on = side.child("arrowMc1");
    on.setVisible(true);
    setArrow(on, true);
    game_.effectsound();
    games::flyIn(game_.env(), side, kRight);
    for (int n = 1; n <= 5; ++n) setUp(find("sidePanel.clip.decoMc" + std::to_string(n)));
}

void ParkLevel2::checkFun() {
    if (!shown()) return;
    // Decorations may be placed in any order; the first one not on frame 2 ends the check.
    for (int n = 1; n <= 5; ++n) {
        if (find("sidePanel.clip.decoMc" + std::to_string(n)).currentFrame() != 2) return;
    }
    game_.giftsound();
    // The emptied decorations list leaves, so that the end panel stands alone.
    games::flyOut(game_.env(), find("sidePanel"), kRight);
    ClipRef panel = find("text1_mc");
    games::flyIn(game_.env(), panel, kRight);
    panel.gotoAndStop(4);
    ClipRef next = find("text1_mc.nextbut5");
    setUp(next);
    wireOnce(
        next, "nextbut5", [this] { finishLevel(); }, PointerEvent::Press);
}

}  // namespace park
