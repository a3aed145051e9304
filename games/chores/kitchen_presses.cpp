// The kitchen's presses, releases and moves: the skip button, and the press handler as a table
// from what is pressed to what it does.
#include <cmath>
#include <string>

#include "games/chores/chores_game.h"
#include "games/chores/kitchen.h"
#include "games/common/level_motion.h"

namespace chores {

using engine::ClipRef;
using engine::PointerInfo;

// ---- the skip button ---------------------------------------------------------------------

void Kitchen::skipAway() {
    ClipRef skip = find("skip01");
    skip.setPressable(false);
    games::slide(env(), skip, std::nullopt, 600);
}

void Kitchen::skipPressed() {
    ClipRef skip = find("skip01");
    g_.rollsound1();
    if (LevNum == 1) {
        g_.stopFun1();
        g_.appear1sound();
        arrow(1);
        find("starmc1a").gotoAndStop(2);
        g_.praise(1);
        find("barMc").gotoAndStop(1);
        modelTo(1);
        find("kitchenMc.pipe01").gotoAndStop(1);
        countt1 = 0;
        skipval1 = 1;
        sinkClip().gotoAndStop(15);
        find("kitchenMc.itemM1").gotoAndStop("end");
        games::slide(env(), skip, std::nullopt, 600);
        ClipRef tub = find("kitchenMc.tubMc1");
        tub.gotoAndStop(13);
        tub.setButtonMode(false);
        ClipRef rack = find("kitchenMc.tubMc2");
        rack.gotoAndStop(1);
        for (int k = 1; k <= kDishes; ++k) {
            tub.find("item" + std::to_string(k)).setVisible(false);
            ClipRef item = rack.find("item" + std::to_string(k));
            item.setVisible(true);
            item.gotoAndStop(3);
        }
        // The tools of the dish in work go; none of them stays live.
        for (const char* t : {"tool_1", "tool_2"}) find(t).setButtonMode(false);
        for (const char* h : {"hit11", "hit12", "hit13"})
            find("arrowMc").find(h).setButtonMode(false);
        if (std::abs(find("kitchenMc").scaleX() - kNormalScale) > 0.01) {
            g_.appear1sound();
            closeViewShows(true);
            zoomSceneTo(false);
            games::slide(env(), find("tool_1"), 1000, std::nullopt);
            games::slide(env(), find("tool_2"), 1000, std::nullopt);
        }
        skip.setPressable(false);
        g_.showersoundChannel.stop();
        g_.watersoundChannel.stop();
        g_.shower2soundChannel.stop();
        later(3000, &Kitchen::dt1_Fun028);
    } else if (LevNum == 3) {
        g_.stopFun1();
        g_.appear1sound();
        find("starmc1a").gotoAndStop(2);
        arrow(1);
        g_.praise(1);
        find("tool_3").gotoAndStop(2);
        find("tool_3").setButtonMode(false);
        find("barMc").gotoAndStop(1);
        modelTo(3);
        countt1 = 0;
        sinkClip().gotoAndStop(1);
        skipval2 = 1;
        games::slide(env(), skip, std::nullopt, 600);
        ClipRef rack = find("kitchenMc.tubMc2");
        for (int k = 1; k <= kDishes; ++k) {
            ClipRef place = find("kitchenMc.dish" + std::to_string(k));
            place.setVisible(true);
            place.gotoAndStop(5);
            rack.find("item" + std::to_string(k)).setVisible(false);
        }
        for (const char* h : {"hit14", "hit15", "hit16", "hit17"}) {
            find("arrowMc").find(h).setButtonMode(false);
        }
        games::slide(env(), rack, 600, std::nullopt);
        ClipRef panel = find("drypanel01");
        if (panel.find("item01").currentFrame() != 13) {
            g_.appear1sound();
            games::zoomOut(g_.env(), panel, 1);
        }
        skip.setPressable(false);
        g_.showersoundChannel.stop();
        g_.watersoundChannel.stop();
        g_.shower2soundChannel.stop();
        // The doors stand open for the level end to close them.
        for (const char* d : {"kitchenMc.door1", "kitchenMc.door2"}) {
            if (find(d).currentFrame() < 15) find(d).gotoAndStop(15);
        }
        later(3000, &Kitchen::dt1_Fun026);
    }
    // During the sink step there is nothing to finish: the press changes nothing more.
}

// ---- presses ----------------------------------------------------------------------------

void Kitchen::DownFun01(const PointerInfo& info) {
    if (!shown()) return;
    // The rules of a press, tried in this order until one takes it (a press meets only one,
    // but the put-downs keep their places among the picks). A pick names the clip pressed and
    // acts while its button mode is on: the click sounds and the clip takes no more presses. A
    // hotspot names one of the hint arrow's and acts while it is live. A test looks at what is
    // pressed or carried itself and tells whether it took the press. A Take is a pick or a
    // hotspot whose act puts something in hand: with the hand full it is refused before it
    // sounds or spends its button, so the first thing stays in hand and the second on offer.
    struct Rule {
        enum Kind { Pick, Hotspot, Test } kind;
        const char* path;  // the pick's clip, the hotspot's name on arrowMc
        void (Kitchen::*act)();
        bool (Kitchen::*test)(const std::string& pressed);
        bool takes = false;
    };
    static constexpr Rule kRules[] = {
        // The outfit, in either order.
        {Rule::Pick, "dre001.drs1", &Kitchen::takeApron, nullptr, true},
        {Rule::Test, nullptr, nullptr, &Kitchen::putApron},
        {Rule::Pick, "dre001.drs2", &Kitchen::takeGloves, nullptr, true},
        {Rule::Test, nullptr, nullptr, &Kitchen::putGloves},
        // The step menu: only the open button is live.
        {Rule::Pick, "stepBtn1", &Kitchen::chooseWashing, nullptr},
        {Rule::Pick, "stepBtn2", &Kitchen::chooseSink, nullptr},
        {Rule::Pick, "stepBtn3", &Kitchen::chooseDrying, nullptr},
        // The tap of the sink step, the tap of the washing, the cupboard doors.
        {Rule::Hotspot, "hit18", &Kitchen::sinkTapOn, nullptr},
        {Rule::Hotspot, "hit19", &Kitchen::sinkTapOff, nullptr},
        {Rule::Hotspot, "hit11", &Kitchen::washTapOn, nullptr},
        {Rule::Hotspot, "hit12", &Kitchen::washTapOff, nullptr},
        {Rule::Hotspot, "hit14", &Kitchen::openDoor1, nullptr},
        {Rule::Hotspot, "hit15", &Kitchen::openDoor2, nullptr},
        // The washing's dishes: out of the tub, rinsed to the rack.
        {Rule::Test, nullptr, nullptr, &Kitchen::takeDirtyDish},
        {Rule::Hotspot, "hit13", &Kitchen::takeRinsedDish, nullptr, true},
        {Rule::Test, nullptr, nullptr, &Kitchen::putRinsedDish},
        // The drying's dishes: from the rack to the panel, dried into the cupboard.
        {Rule::Hotspot, "hit16", &Kitchen::takeRackDish, nullptr},
        {Rule::Hotspot, "hit17", &Kitchen::takeDriedDish, nullptr, true},
        {Rule::Test, nullptr, nullptr, &Kitchen::putDriedDish},
        // The tools: the sink cleaner, dropped twice on the sink; the soap, the sponge, the
        // towel and the brush.
        {Rule::Pick, "tool_4", &Kitchen::takeCleaner, nullptr, true},
        {Rule::Test, nullptr, nullptr, &Kitchen::putCleaner},
        {Rule::Pick, "tool_1", &Kitchen::takeSoap, nullptr, true},
        {Rule::Test, nullptr, nullptr, &Kitchen::putSoap},
        {Rule::Pick, "tool_2", &Kitchen::takeSponge, nullptr, true},
        {Rule::Pick, "tool_3", &Kitchen::takeTowel, nullptr, true},
        {Rule::Pick, "tool_5", &Kitchen::takeBrush, nullptr, true},
        // The skip button and the menu button.
        {Rule::Test, nullptr, nullptr, &Kitchen::skipTaken},
        {Rule::Test, nullptr, nullptr, &Kitchen::menuTaken},
    };
    const std::string& name = info.targetName;
    const bool handFull = !g_.hand().empty();
    for (const Rule& rule : kRules) {
        if (rule.takes && handFull) continue;
        switch (rule.kind) {
            case Rule::Pick: {
                const std::string_view path = rule.path;
                const size_t dot = path.rfind('.');
                if (name != path.substr(dot == std::string_view::npos ? 0 : dot + 1)) break;
                ClipRef clip = find(path);
                if (!clip.buttonMode()) break;
                g_.rollsound1();
                clip.setButtonMode(false);
                clip.setPressable(false);
                (this->*rule.act)();
                return;
            }
            case Rule::Hotspot:
                if (!hotspotPressed(info, rule.path)) break;
                (this->*rule.act)();
                return;
            case Rule::Test:
                if ((this->*rule.test)(name)) return;
                break;
        }
    }
}

// ---- the outfit

void Kitchen::takeApron() {
    takeOutfit(1);
}
void Kitchen::takeGloves() {
    takeOutfit(2);
}
void Kitchen::takeOutfit(int piece) {
    arrow(20 + piece);
    g_.hand().pickUp(85 + piece);
}
bool Kitchen::putApron(const std::string&) {
    return putOutfit(1);
}
bool Kitchen::putGloves(const std::string&) {
    return putOutfit(2);
}
bool Kitchen::putOutfit(int piece) {
    if (!carrying(85 + piece) || !tipOver("hit")) return false;
    ClipRef model = find("kitchenMc.modelMc");
    g_.carrier().gotoAndStop(1);
    arrow(1);
    find("dre001.drs" + std::to_string(piece)).gotoAndStop(2);
    if (piece == 1) {
        model.find("dr001").gotoAndStop(1);
    } else {
        model.find("dr002").gotoAndStop(1);
        model.find("dr003").gotoAndStop(1);
    }
    g_.stopFun1();
    dt1_Fun027();
    return true;
}

// ---- the step menu

void Kitchen::stepChosen() {
    find("blckMc").gotoAndStop(1);
    g_.playEntryAnimation(find("maskAnim"));
    LevNum += 1;
    for (int o = 1; o <= 3; ++o) {
        ClipRef other = find("stepBtn" + std::to_string(o));
        other.setPressable(false);
        games::zoomOut(g_.env(), other, 1);
    }
}
void Kitchen::chooseWashing() {
    stepChosen();
    later(600, &Kitchen::dt1_Fun06);
}
void Kitchen::chooseSink() {
    stepChosen();
    modelTo(1);
    sinkClip().gotoAndStop(15);
    later(800, &Kitchen::dt1_Fun015);
}
void Kitchen::chooseDrying() {
    stepChosen();
    modelTo(3);
    later(600, &Kitchen::dt1_Fun020);
}

// ---- the taps and the doors

void Kitchen::sinkTapOn() {
    arrow(1);
    find("barMc").gotoAndStop(6);
    find("kitchenMc.pipe01").gotoAndStop(2);
    cleaningClip().gotoAndPlay(341);
}
void Kitchen::sinkTapOff() {
    arrow(1);
    find("kitchenMc.pipe01").gotoAndStop(1);
    cleaningClip().gotoAndPlay(451);
    g_.praise(1);
    later(3000, &Kitchen::dt1_Fun04);
}
void Kitchen::washTapOn() {
    arrow(1);
    find("barMc").gotoAndStop(6);
    find("kitchenMc.pipe01").gotoAndStop(2);
    ClipRef nested = find("kitchenMc.modelMc.modelMc");
    nested.gotoAndPlay(2);
    nested.find("thingsMc.t1").gotoAndPlay(2);
}
void Kitchen::washTapOff() {
    arrow(1);
    find("kitchenMc.pipe01").gotoAndStop(1);
    find("kitchenMc.modelMc.modelMc").gotoAndStop(1);
    later(800, &Kitchen::dt1_Fun014, 1);
}
void Kitchen::openDoor1() {
    arrow(1);
    find("kitchenMc.door1").gotoAndPlay(2);
    later(800, &Kitchen::dt1_Fun022);
}
void Kitchen::openDoor2() {
    arrow(1);
    find("kitchenMc.door2").gotoAndPlay(2);
    countt1 = 0;
    later(800, &Kitchen::dt1_Fun023, 2);
}

// ---- the dishes

// A dirty dish out of the washing tub (dropped on release).
bool Kitchen::takeDirtyDish(const std::string& pressed) {
    ClipRef tub = find("kitchenMc.tubMc1");
    if (pressed != "tubMc1" || !tub.buttonMode() || tub.currentFrame() > kDishes) return false;
    if (!g_.hand().pickUp(tub.currentFrame() + 2)) return false;
    g_.rollsound1();
    arrow(3);
    checkNum1 = tub.currentFrame();
    tub.find("item" + std::to_string(checkNum1)).setVisible(false);
    tub.gotoAndStop(checkNum1 + 1);
    return true;
}
void Kitchen::takeRinsedDish() {
    arrow(9);
    g_.hand().pickUp(18 + countt1);
    modelTo(1);
}
// The skip button comes in after the fifth dish of the washing and of the drying.
void Kitchen::offerSkipAfterFive(int dish) {
    if (dish != 5) return;
    g_.appear1sound();
    find("skip01").setPressable(true);
    games::slide(env(), find("skip01"), std::nullopt, 435);
}
bool Kitchen::putRinsedDish(const std::string&) {
    if (countt1 < 1 || !carrying(18 + countt1) || !tipOver("hit1")) return false;
    g_.carrier().gotoAndStop(1);
    arrow(1);
    ClipRef item = find("kitchenMc.tubMc2.item" + std::to_string(countt1));
    item.setVisible(true);
    item.gotoAndStop(3);
    g_.stopFun1();
    g_.praise(1);
    if (countt1 < kDishes) {
        offerSkipAfterFive(countt1);
        later(3000, &Kitchen::dt1_Fun07, 1);
    } else {
        countt1 = 0;
        skipAway();  // the washing is done: its skip must not act in the step menu
        g_.appear1sound();
        games::slide(env(), find("kitchenMc.tubMc1"), -570, std::nullopt);
        games::slide(env(), find("kitchenMc.tubMc2"), 570, std::nullopt);
        later(3000, &Kitchen::dt1_Fun04);
    }
    return true;
}
// The next dish from the rack, to the drying panel.
void Kitchen::takeRackDish() {
    arrow(1);
    ClipRef rack = find("kitchenMc.tubMc2");
    countt1 = rack.currentFrame();
    rack.find("item" + std::to_string(countt1)).setVisible(false);
    rack.gotoAndStop(countt1 + 1);
    ClipRef panel = find("drypanel01");
    panel.find("item01").gotoAndStop(countt1);
    panel.find("item01.watt01").gotoAndStop(1);
    games::zoomIn(g_.env(), panel, 1);
    g_.appear1sound();
    later(600, &Kitchen::dt1_Fun0241, 2);
}
// The dried dish, into its cupboard place.
void Kitchen::takeDriedDish() {
    const int k = countt1;
    ClipRef place = find("kitchenMc.dish" + std::to_string(k));
    place.setVisible(true);
    place.gotoAndStop(4);
    find("drypanel01.item01").gotoAndStop("end");
    arrow(1);
    g_.hand().pickUp(31 + k);
    games::zoomOut(g_.env(), find("drypanel01"), 1);
    g_.appear1sound();
}
bool Kitchen::putDriedDish(const std::string&) {
    if (countt1 < 1 || !carrying(31 + countt1)) return false;
    const int k = countt1;
    ClipRef place = find("kitchenMc.dish" + std::to_string(k));
    if (!tipOver(place)) return false;
    g_.carrier().gotoAndStop(1);
    place.gotoAndStop(5);
    g_.stopFun1();
    g_.praise(1);
    if (k < kDishes) {
        offerSkipAfterFive(k);
        later(3000, &Kitchen::dt1_Fun023, 2);
    } else {
        countt1 = 0;
        skipAway();  // the drying is done: its skip must not act on the result
        g_.appear1sound();
        games::slide(env(), find("kitchenMc.tubMc2"), 570, std::nullopt);
        later(3000, &Kitchen::dt1_Fun026);
    }
    return true;
}

// ---- the tools

void Kitchen::takeCleaner() {
    takeTool("tool_4", 1, 44, 0);
    cleaningClip().gotoAndStop(2);
    g_.appear1sound();
    closeViewShows(false);
    zoomSceneTo(true);
}
bool Kitchen::putCleaner(const std::string&) {
    if (!carrying(44)) return false;
    ClipRef cleaning = cleaningClip();
    const int at = cleaning.currentFrame();
    if ((at != 2 && at != 23) || !tipOver(cleaning.find("hit1"))) return false;
    g_.carrier().gotoAndStop(1);
    cleaning.gotoAndPlay(at == 2 ? 3 : 24);
    g_.stopFun1();
    return true;
}
// A tool taken: it shows as taken, the hint moves on and the hand holds it; its bar, if any.
void Kitchen::takeTool(const char* tool, int hint, int carried, int bar) {
    find(tool).gotoAndStop(2);
    arrow(hint);
    g_.hand().pickUp(carried);
    if (bar) find("barMc").gotoAndStop(bar);
}
void Kitchen::takeSoap() {
    takeTool("tool_1", 3, 16, 0);
}
bool Kitchen::putSoap(const std::string&) {
    if (!carrying(16) || !tipOver("hh_hit1")) return false;
    g_.carrier().gotoAndStop(1);
    arrow(1);
    ClipRef liquid = find("kitchenMc.itemM1.liquid01");
    liquid.setVisible(true);
    liquid.gotoAndPlay(2);
    g_.stopFun1();
    return true;
}
void Kitchen::takeSponge() {
    takeTool("tool_2", 3, 17, 3);
    countt1 += 1;
}
void Kitchen::takeTowel() {
    takeTool("tool_3", 14, 31, 4);
}
void Kitchen::takeBrush() {
    takeTool("tool_5", 16, 45, 3);
}

// ---- the skip and menu buttons

bool Kitchen::skipTaken(const std::string& pressed) {
    if (pressed != "skip01" || !find("skip01").pressable()) return false;
    skipPressed();
    return true;
}
bool Kitchen::menuTaken(const std::string& pressed) {
    if (pressed != "menuBut02") return false;
    g_.menuButton(pressed);
    return true;
}

// ---- releases and moves ------------------------------------------------------------------

void Kitchen::UpFun01(const PointerInfo&) {
    ClipRef carrier = g_.carrier();
    const int frame = carrier.currentFrame();
    if (frame < 3 || frame > 14) return;
    ClipRef tub = find("kitchenMc.tubMc1");
    if (tipOver("hh_hit1")) {
        tub.setPressable(false);
        tub.setButtonMode(false);
        ClipRef dish = find("kitchenMc.itemM1");
        dish.gotoAndStop(frame - 2);
        ClipRef liquid = dish.find("liquid01");
        liquid.gotoAndStop(1);
        liquid.setVisible(false);
        arrow(1);
        g_.stopFun1();
        zoomFun01();
        return;
    }
    // Anywhere else the dish goes back into the tub, which stays live.
    tub.gotoAndStop(tub.currentFrame() - 1);
    tub.find("item" + std::to_string(checkNum1)).setVisible(true);
    g_.stopFun1();
    arrow(2);
}

void Kitchen::MoveFun01(const PointerInfo&) {
    ClipRef carrier = g_.carrier();
    ClipRef bar = find("barMc");
    ClipRef fill = bar.find("loadClip");
    auto fillBelowEnd = [&] { return fill.currentFrame() < kFillEnd; };
    if (carrying(17) && tipOver("hh_hit1") && fillBelowEnd()) {
        fill.nextFrame();
        find("kitchenMc.itemM1.liquid01").nextFrame();
        if (bar.currentFrame() == 2) {
            g_.stopFun1();
            arrow(1);
            find("tool_2").gotoAndStop(3);
            later(800, &Kitchen::dt1_Fun011, 1);
        }
    } else if (carrying(45) && fillBelowEnd() && (tipOver("hit1") || tipOver("hit2"))) {
        carrier.find("brush").gotoAndStop(tipOver("hit1") ? 1 : 2);
        fill.nextFrame();
        cleaningClip().nextFrame();
        if (bar.currentFrame() == 2) {
            g_.stopFun1();
            arrow(1);
            find("tool_5").gotoAndStop(3);
            later(800, &Kitchen::dt1_Fun019);
        }
    } else if (carrying(31) && tipOver("hit1") && fillBelowEnd()) {
        fill.nextFrame();
        find("drypanel01.item01.watt01").nextFrame();
        if (bar.currentFrame() == 5) {
            g_.stopFun1();
            arrow(1);
            later(800, &Kitchen::dt1_Fun025, 2);
        }
    }
    if (const LevelPage* page = levelPage(label())) g_.guardPointer(*page);
}

}  // namespace chores
