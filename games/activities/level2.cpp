/*
 * Leads the player from choosing one of six cloths, through tracing and cutting its lines, to
 * decorating the piece that was cut out. The choice is held in the NumS flags, and the kCloths
 * table turns it into guide frames, tool poses and step names. Each finished stroke starts a cloth
 * animation and empties the hand; the step that follows gives the tool back with the next guide.
 * Decorating then works on the layers of cardMc, some by a press and some by drag and drop, until
 * finish copies their frames to the game root.
 */
#include "games/activities/level2.h"

#include <array>
#include <cctype>

#include "games/activities/activities_game.h"
#include "games/common/level_motion.h"

namespace activities {

using engine::ClipRef;
using engine::Easing;
using engine::PointerEvent;
using engine::PointerInfo;
using engine::TransitionDef;
using engine::TransitionDirection;
using engine::TransitionKind;

namespace {

// One cloth: its lines, where its guide run starts, the tool poses of its steps and the
// names its steps are called by.
struct ClothSteps {
    // Pencil lines and cuts are equal in number, so a cloth's guide run takes twice this many
    // frames.
    int lines;
    // A run of 4 lines starting at 2 has its pencil guides on 2 to 5 and its cuts on 6 to 9. Runs
    // must not overlap, because completeLine works out the line from the guide frame alone.
    int firstGuideFrame;           // pencil line 1; its cuts follow the pencil lines
    std::array<int, 4> linePoses;  // pencil pose for lines 2.. (index n - 1 for line n + 1)
    int scissorsPickPose;
    std::array<int, 4> cutPoses;  // scissors pose for cuts 2..
    // Entry n - 1 is called after line n. The fourth entry is used only for a cloth of five lines,
    // as the loops stop below `lines`.
    std::array<const char*, 4> nextLineSteps;
    std::array<const char*, 4> nextCutSteps;
    const char* firstLineStep;
    const char* scissorsOfferStep;
    const char* firstCutStep;
    const char* cutOutStep;
};

// clang-format off
constexpr ClothSteps kCloths[6] = {
    {4,  2, {2, 3, 4, 0}, 2, {1, 4, 3, 0}, {"funB5", "funB6", "funB7", ""},
     {"funB10", "funB11", "funB12", ""}, "funB4", "funB8", "funB9", "funB13"},
    {4, 11, {2, 3, 4, 0}, 1, {2, 3, 4, 0}, {"funB15", "funB16", "funB17", ""},
     {"funB20", "funB21", "funB22", ""}, "funB14", "funB18", "funB19", "funB23"},
    {5, 20, {2, 3, 4, 1}, 1, {2, 3, 4, 1}, {"funB25", "funB26", "funB27", "funB277"},
     {"funB30", "funB31", "funB32", "funB322"}, "funB24", "funB28", "funB29", "funB33"},
    {4, 31, {2, 3, 4, 0}, 2, {1, 4, 3, 0}, {"funB35", "funB36", "funB37", ""},
     {"funB40", "funB41", "funB42", ""}, "funB34", "funB38", "funB39", "funB43"},
    {4, 40, {2, 3, 4, 0}, 1, {2, 3, 4, 0}, {"funB45", "funB46", "funB47", ""},
     {"funB50", "funB51", "funB52", ""}, "funB44", "funB48", "funB49", "funB53"},
    {4, 49, {2, 3, 4, 0}, 1, {2, 3, 4, 0}, {"funB55", "funB56", "funB57", ""},
     {"funB60", "funB61", "funB62", ""}, "funB54", "funB58", "funB59", "funB63"},
};
// clang-format on

// The decoration panel's pages: category letter and the items shown, by frame.
struct PanelPage {
    // The letter appears doubled in the clip names: category 'b' with item 4 is the clip bb4.
    char category;
    std::array<int, 3> items;
};
// Indexed by panel frame minus one. Each category takes two neighbouring frames, the odd one
// first; the arrow handling and clearLayers depend on that parity.
constexpr PanelPage kPages[10] = {
    {'a', {4, 5, 6}}, {'a', {1, 2, 3}}, {'b', {4, 5, 6}}, {'b', {1, 2, 3}}, {'c', {1, 2, 3}},
    {'c', {4, 5, 6}}, {'d', {1, 2, 3}}, {'d', {4, 5, 6}}, {'e', {1, 2, 3}}, {'e', {4, 5, 6}},
};

std::string itemName(char category, int i) {
    return std::string(2, category) + std::to_string(i);
}

// "<prefix><digit>" with the digit from 1 to `max`: the digit, otherwise 0.
int numbered(const std::string& name, std::string_view prefix, int max) {
    // The exact length is required, so "select12" gives 0 and is not taken for select1.
    if (name.size() != prefix.size() + 1 || name.compare(0, prefix.size(), prefix) != 0) return 0;
    const char d = name.back();
    // isdigit is undefined for negative values, which a plain char may hold, hence the cast.
    if (!std::isdigit(static_cast<unsigned char>(d))) return 0;
    const int n = d - '0';
    return n >= 1 && n <= max ? n : 0;
}

TransitionDef transition(TransitionKind kind, TransitionDirection dir, double sec, Easing ease) {
    return {.kind = kind, .direction = dir, .durationSec = sec, .ease = ease};
}

}  // namespace

Level2::Level2(ActivitiesGame& game) : LevelBase(game, "level2"), game_(game) {
    useCarrier("dragMc", "hitMc");
    defineSteps();
}

// Registers the fixed steps and, from the table, the steps of all six cloths. The lambdas capture
// k and n by value because they run long after the loops have ended.
void Level2::defineSteps() {
    steps().add("funBB1", [this] { funBB1(); });
    steps().add("funB2", [this] { funB2(); });
    steps().add("funB3", [this] { funB3(); });
    steps().add("dt1_Fun01", [this] { dt1_Fun01(); });
    steps().add("funB64", [this] { funB64(); });
    for (int k = 1; k <= 6; ++k) {
        const ClothSteps& c = kCloths[k - 1];
        steps().add(c.firstLineStep, [this, k] { firstGuide(k, false); });
        steps().add(c.firstCutStep, [this, k] { firstGuide(k, true); });
        steps().add(c.scissorsOfferStep, [this, k] { offerScissors(k); });
        steps().add(c.cutOutStep, [this, k] { cutOut(k); });
        for (int n = 1; n < c.lines; ++n) {
            steps().add(c.nextLineSteps[n - 1], [this, k, n] { nextLine(k, n, false); });
            steps().add(c.nextCutSteps[n - 1], [this, k, n] { nextLine(k, n, true); });
        }
        // The guide's clips call the steps that follow a line's end.
        auto live = [this] { return shown(); };
        // Only steps that follow a finished line are opened to the root. The first pencil and
        // first cut steps are scheduled by pickTool and need no outside caller.
        steps().callableFrom(game_, {c.scissorsOfferStep, c.cutOutStep}, live);
        for (int n = 1; n < c.lines; ++n) {
            steps().callableFrom(game_, {c.nextLineSteps[n - 1], c.nextCutSteps[n - 1]}, live);
        }
    }
}

// Gives the chosen cloth from 1 to 6, or 0 before a choice. The steps compare it with their own
// cloth number, so a call belonging to another cloth has no effect.
int Level2::cloth() const {
    const int v[6] = {NumS1, NumS2, NumS3, NumS4, NumS5, NumS6};
    for (int k = 0; k < 6; ++k) {
        if (v[k] == 1) return k + 1;
    }
    return 0;
}

void Level2::makeButton(const ClipRef& c) {
    c.setButtonMode(true);
    c.setPressable(true);
    c.setChildrenPressable(false);
    game_.hover(c);
}

// Switches the arrow's presses and its look together. It leaves button mode alone, so makeButton
// must have run on the arrow before.
void Level2::setArrowEnabled(const ClipRef& arrow, bool enabled) {
    arrow.setPressable(enabled);
    if (enabled) {
        arrow.setFilter(std::nullopt);
    } else {
        arrow.setFilter(game_.mColourMatrix);
    }
}

// ---- entry ------------------------------------------------------------------------------

void Level2::onEnter() {
    game_.starthit1 = 0;
    drawing1 = false;
    clothConfirmed_ = false;
    // A base pattern kept from an earlier visit must not reappear on a new design; 0 means there
    // is none.
    keptBb_ = 0;
    NumS1 = NumS2 = NumS3 = NumS4 = NumS5 = NumS6 = 0;
    iconsLive_ = false;
    lastDd = lastEe = 1;
    find("iconMc").setX(kParkedOfferX);
    ClipRef panel = find("panMc01");
    panel.setX(kPanelParkedX);
    for (int i = 1; i <= 5; ++i) {
        ClipRef icon = find("icon" + std::to_string(i));
        makeButton(icon);
        icon.gotoAndStop(i);
        icon.setVisible(false);
    }
    for (const char* a : {"ar_1", "ar_2"}) {
        ClipRef arrow = panel.child(a);
        makeButton(arrow);
        // Has to come after makeButton, which makes the arrow pressable again.
        setArrowEnabled(arrow, false);
    }
    setArrowEnabled(panel.child("ar_1"), true);
    ClipRef design = find("cardMc");
    // The label "end" stands for an empty layer throughout this class; the handlers test it to see
    // whether a base or decoration is present.
    for (const char* layer : {"mc1", "mc2", "mc3"}) design.child(layer).gotoAndStop("end");
    makeButton(panel.child("closeBut"));
    makeButton(panel.child("clearBut2"));
    ClipRef finishBtn = find("finishBut01");
    finishBtn.setVisible(false);
    makeButton(finishBtn);
    // The panel's first page, while it is still parked: its items are buttons already.
    panel.gotoAndStop(1);
    // pageAction runs only when the panel changes frame, so the page it starts on has to be
    // prepared here.
    for (int i : kPages[0].items) makeButton(panel.child(itemName('a', i)));
    // The cloth choice panel: arrows and confirm are buttons, the confirm hidden; page 1.
    ClipRef box = find("boxPanel");
    // Undoes the dormant() call made when a cloth was confirmed, so that the choice works again on
    // a later visit.
    wake(box);
    box.setChildrenPressable(true);
    makeButton(box.child("next1"));
    makeButton(box.child("back1"));
    box.child("NextBut1").setVisible(false);
    makeButton(box.child("NextBut1"));
    showChoicePage(1, 0);
    box.setVisible(false);
    // Frames 1 to 6 are the cloths, so 7 shows none of them. Likewise guide frame 1 lies before
    // every cloth's run.
    find("clothMc").gotoAndStop(7);
    find("dragarr1").gotoAndStop(1);
    decorative(find("dragarr1"));
    decorative(find("clothMc"));
    after(400, "funBB1");
    listen(PointerEvent::Press, "downFun03", [this](const PointerInfo& i) { downFun03(i); });
    listen(PointerEvent::Release, "upFun03", [this](const PointerInfo&) { upFun03(); });
    listen(PointerEvent::Move, "moveFun2", [this](const PointerInfo&) { moveFun2(); });
}

void Level2::decorative(const ClipRef& c) {
    game_.decorative(c);
}

// ---- cloth choice -----------------------------------------------------------------------

void Level2::funBB1() {
    if (!onLevel()) return;
    game_.panel2sound();
    ClipRef box = find("boxPanel");
    box.setVisible(true);
    games::zoomIn(env(), box);
}

void Level2::showChoicePage(int page, double zoomSec) {
    ClipRef pages = find("boxPanel").child("Mcc");
    pages.gotoAndStop(page);
    // Page 2 holds select3 and select4. Both return to frame 1, so turning the page also drops the
    // earlier highlight.
    for (int n = page * 2 - 1; n <= page * 2; ++n) {
        ClipRef choice = pages.child("select" + std::to_string(n));
        choice.gotoAndStop(1);
        makeButton(choice);
    }
    // onEnter passes 0 to set the page up without animation while the box is still hidden.
    if (zoomSec <= 0) return;
    auto& t = game_.env().transitions;
    t.start(pages,
            transition(TransitionKind::Zoom, TransitionDirection::In, zoomSec, Easing::BounceOut));
    games::photoIn(env(), pages, 1.2);
}

void Level2::choose(int n) {
    game_.clicksound();
    ClipRef pages = find("boxPanel").child("Mcc");
    ClipRef chosen = pages.child("select" + std::to_string(n));
    // Without button mode the chosen cloth ignores further presses until its neighbour is picked
    // or the page is shown anew.
    chosen.setButtonMode(false);
    chosen.gotoAndStop(2);
    // Finds the other cloth on the same page: 3 gives 4, and 4 gives 3.
    const int other = n % 2 == 1 ? n + 1 : n - 1;
    ClipRef otherChoice = pages.child("select" + std::to_string(other));
    otherChoice.gotoAndStop(1);
    otherChoice.setButtonMode(true);
    int* fields[6] = {&NumS1, &NumS2, &NumS3, &NumS4, &NumS5, &NumS6};
    // Sets one flag and clears the other five, so cloth() can never meet two choices.
    for (int k = 1; k <= 6; ++k) *fields[k - 1] = k == n ? 1 : 0;
    funB2();
}

void Level2::funB2() {
    if (!onLevel()) return;
    game_.panel2sound();
    ClipRef confirm = find("boxPanel").child("NextBut1");
    confirm.setVisible(true);
    games::zoomIn(env(), confirm);
}

// ---- tools ------------------------------------------------------------------------------

void Level2::offerTool(int frame) {
    game_.panel2sound();
    ClipRef offer = find("iconMc");
    offer.gotoAndStop(frame);
    offer.setChildrenPressable(false);
    offer.setButtonMode(true);
    games::slide(env(), offer, kOfferX, std::nullopt);
    game_.hover(offer);
}

void Level2::funB3() {
    if (!onLevel()) return;
    offerTool(1);
}

void Level2::offerScissors(int k) {
    if (!onLevel() || cloth() != k) return;
    offerTool(2);
}

// Takes the offered tool into the hand, sets its opening pose and schedules the first guide of
// that kind. It refuses when no cloth is chosen or the hand is in use.
void Level2::pickTool() {
    ClipRef offer = find("iconMc");
    const int offered = offer.currentFrame();
    if (offered != 1 && offered != 2) return;
    const int k = cloth();
    if (k == 0 || !carrier().empty()) return;
    game_.clicksound();
    // Frame 3 offers nothing, so a second press while the clip slides away is turned down by the
    // test above.
    offer.gotoAndStop(3);
    offer.setChildrenPressable(false);
    games::slide(env(), offer, kParkedOfferX, std::nullopt, 1);
    const bool cut = offered == 2;
    carrier().pickUp(cut ? kScissorsFrame : kPencilFrame);
    find("dragMc")
        .child(cut ? "scissor" : "pencil")
        .gotoAndStop(cut ? kCloths[k - 1].scissorsPickPose : 1);
    after(500, cut ? kCloths[k - 1].firstCutStep : kCloths[k - 1].firstLineStep);
}

void Level2::firstGuide(int k, bool cut) {
    if (!onLevel() || cloth() != k) return;
    const ClothSteps& c = kCloths[k - 1];
    // For cloth 3 the first pencil guide is frame 20 and the first cut guide 20 + 5 = 25.
    find("dragarr1").gotoAndStop(c.firstGuideFrame + (cut ? c.lines : 0));
}

// Sets up line n + 1 after line n has been played. The tool must be picked up again because
// completeLine emptied the hand.
void Level2::nextLine(int k, int n, bool cut) {
    if (!onLevel() || cloth() != k) return;
    const ClothSteps& c = kCloths[k - 1];
    carrier().pickUp(cut ? kScissorsFrame : kPencilFrame);
    find("dragMc")
        .child(cut ? "scissor" : "pencil")
        .gotoAndStop(cut ? c.cutPoses[n - 1] : c.linePoses[n - 1]);
    // Cloth 3, n = 2, cutting: 20 + 5 + 2 = 27, the guide of its third cut, with the pose from
    // cutPoses[1].
    find("dragarr1").gotoAndStop(c.firstGuideFrame + (cut ? c.lines : 0) + n);
}

// ---- strokes ----------------------------------------------------------------------------

void Level2::moveFun2() {
    ClipRef hand = find("dragMc");
    const int frame = hand.currentFrame();
    if ((frame != kPencilFrame && frame != kScissorsFrame) || game_.starthit1 == 3) return;
    ClipRef guide = find("dragarr1");
    ClipRef tip = hand.child("hitMc");
    const bool onStart = engine::overlaps(tip, guide.child("arrowhit1"));
    const bool onEnd = engine::overlaps(tip, guide.child("arrowhit4"));
    if (drawing1 && onStart && game_.starthit1 == 0) {
        game_.starthit1 = 1;
    } else if (onEnd && game_.starthit1 == 1) {
        game_.starthit1 = 2;
    } else if (onEnd && game_.starthit1 == 2) {
        game_.starthit1 = 3;
        drawing1 = false;
        completeLine();
    }
}

void Level2::completeLine() {
    const int k = cloth();
    if (k == 0) return;
    const ClothSteps& c = kCloths[k - 1];
    // Reverses the sums of firstGuide and nextLine. Cloth 2 with guide frame 17 gives g = 6; with
    // 4 lines that is a cut, and n = 6 - 4 + 1 = 3, so a2 plays from "a3".
    const int g = find("dragarr1").currentFrame() - c.firstGuideFrame;
    // Refuses a guide frame outside this cloth's run, such as frame 1 when no guide is shown.
    if (g < 0 || g >= 2 * c.lines) return;
    const bool cut = g >= c.lines;
    const int n = cut ? g - c.lines + 1 : g + 1;
    game_.rollsound();
    ClipRef clothClip = find("clothMc");
    clothClip.gotoAndStop(k);
    ClipRef holder = clothClip.child("Mc1");
    holder.gotoAndStop(cut ? 2 : 1);
    holder.child(cut ? "a2" : "a1").gotoAndPlay("a" + std::to_string(n));
    // With the hand empty and the guide gone, no further stroke can be made until the next step
    // restores both.
    carrier().emptyHand();
    find("dragarr1").gotoAndStop(1);
    game_.starthit1 = 0;
    drawing1 = false;
}

void Level2::cutOut(int k) {
    if (!onLevel() || cloth() != k) return;
    ClipRef clothClip = find("clothMc");
    ClipRef picture = clothClip.child("clothMc1");
    picture.gotoAndStop(2);
    auto& t = game_.env().transitions;
    games::fadeOut(env(), picture, 0.7);
    clothClip.child("Mc1").setVisible(false);
    ClipRef base = find("cardMc").child("mc1");
    // The cut-out cloth becomes the design's base. Base frames share the cloth numbers, and
    // dropItem uses the same frames for the items aa1 to aa6.
    base.gotoAndStop(k);
    t.start(base,
            transition(TransitionKind::Fade, TransitionDirection::In, 0.7, Easing::StrongOut));
    // The layers inside the base come new with it and start empty.
    base.find("m1.n1").gotoAndStop("end");
    base.find("m1.n2").gotoAndStop("end");
    // Cloths 2 to 6 can be finished without decoration. For cloth 1 the button waits until funB64
    // finds all four decoration flags set.
    if (k != 1) find("finishBut01").setVisible(true);
    after(400, "dt1_Fun01");
}

// ---- decoration -------------------------------------------------------------------------

void Level2::dt1_Fun01() {
    if (!onLevel()) return;
    game_.panel2sound();
    for (int i = 1; i <= 5; ++i) {
        ClipRef icon = find("icon" + std::to_string(i));
        icon.setVisible(true);
        games::photoIn(env(), icon);
    }
    // Until this point downFun03 ignores presses on the category icons.
    iconsLive_ = true;
}

void Level2::panelPage(int frame) {
    ClipRef panel = find("panMc01");
    const int before = panel.currentFrame();
    panel.gotoAndStop(frame);
    // At an unchanged frame the items are already set up, so they are neither prepared nor
    // animated again.
    if (panel.currentFrame() != before) pageAction();
}

void Level2::pageAction() {
    ClipRef panel = find("panMc01");
    const int frame = panel.currentFrame();
    // Keeps the index into kPages within its ten entries.
    if (frame < 1 || frame > 10) return;
    const PanelPage& page = kPages[frame - 1];
    for (int i : page.items) {
        ClipRef item = panel.child(itemName(page.category, i));
        makeButton(item);
        games::photoIn(env(), item);
        games::zoomIn(env(), item, 0.2);
        // The items of category c are the only ones that need their own number as a frame; the
        // others are left as the page shows them.
        if (page.category == 'c') item.gotoAndStop(i);
    }
}

void Level2::openCategory(int i) {
    game_.panel2sound();
    ClipRef panel = find("panMc01");
    const int before = panel.currentFrame();
    panel.gotoAndStop("s" + std::to_string(i));
    if (panel.currentFrame() != before) pageAction();
    // The panel enters from the same place each time, even if it was already open.
    panel.setX(kPanelStartX);
    games::slide(env(), panel, kPanelShownX, std::nullopt);
    setArrowEnabled(panel.child("ar_1"), true);
    setArrowEnabled(panel.child("ar_2"), false);
}

void Level2::sparkle() {
    ClipRef star = find("starMc");
    star.gotoAndStop("str2");
    star.child("sst").gotoAndPlay(1);
}

// Items of a, d and e go into the hand to be dropped, while b and c are applied to the base at
// once. The carrier frames are 2 to 7 for aa, 8 to 13 for dd and 14 to 19 for ee, ranges that
// dropItem decodes.
void Level2::pressItem(char category, int i) {
    game_.clicksound();
    // Picking an item while another is carried replaces the carried one: the items stay in
    // the panel, so nothing is lost, and the hand still holds one thing.
    const auto take = [this](int frame) {
        carrier().emptyHand();
        carrier().pickUp(frame);
    };
    ClipRef base = find("cardMc").child("mc1");
    // With no base on the design, the pressed patterns have nothing to sit on.
    const bool hasBase = base.currentLabel() != "end";
    switch (category) {
        case 'a':
            take(1 + i);
            break;
        case 'b':
            if (!hasBase) return;
            base.find("m1.n1").gotoAndStop(i);
            sparkle();
            game_.NBoo1 = true;
            funB64();
            break;
        case 'c': {
            if (!hasBase) return;
            ClipRef layer = base.find("m1.n2");
            layer.gotoAndStop(i);
            games::photoIn(env(), layer);
            sparkle();
            game_.NBoo2 = true;
            funB64();
            break;
        }
        case 'd':
            take(7 + i);
            break;
        case 'e':
            take(13 + i);
            break;
        default:
            break;
    }
}

void Level2::dropItem(int carried) {
    ClipRef design = find("cardMc");
    ClipRef base = design.child("mc1");
    // Measured before letGo, while the hand still carries the item.
    const bool onDesign = carrier().tipOverlaps(design);
    const bool hasBase = base.currentLabel() != "end";
    auto letGo = [this] { carrier().emptyHand(); };
    // dd and ee decorations are fitted to the base shown; with no base they have no place.
    if (!onDesign || (carried > 7 && !hasBase)) {
        letGo();
        return;
    }
    game_.pointsound();
    sparkle();
    if (carried <= 7) {
        const int b = carried - 1;
        const bool wasEmpty = !hasBase;
        // The new base is set first because the inner layers handled next are found through it.
        base.gotoAndStop(b);
        // The bb layer stands inside the base: a base on an emptied design brings back the
        // pattern it had when the base was cleared. The cc layer starts empty.
        if (wasEmpty) {
            ClipRef bb = base.find("m1.n1");
            keptBb_ > 0 ? bb.gotoAndStop(keptBb_) : bb.gotoAndStop("end");
        }
        base.find("m1.n2").gotoAndStop("end");
        letGo();
        games::photoIn(env(), base);
        ClipRef dd = design.child("mc2");
        // Decorations already present are refitted: their frame follows the base and the inner
        // clip gets the remembered item back. A layer that was cleared stays empty.
        if (dd.currentLabel() != "end") {
            dd.gotoAndStop(b);
            dd.child("mc").gotoAndStop(lastDd);
        }
        ClipRef ee = design.child("mc3");
        if (ee.currentLabel() != "end") {
            ee.gotoAndStop(b);
            ee.child("mc").gotoAndStop(lastEe);
        }
        return;
    }
    const bool isDd = carried <= 13;
    // Carried 12 is dd5 (12 - 7) and carried 16 is ee3 (16 - 13).
    const int i = carried - (isDd ? 7 : 13);
    ClipRef layer = design.child(isDd ? "mc2" : "mc3");
    // The layer's frame is the base number and the inner mc's frame the item. With dd5 on base 2,
    // mc2 stands on 2 and its mc on 5.
    layer.gotoAndStop(base.currentFrame());
    layer.child("mc").gotoAndStop(i);
    (isDd ? lastDd : lastEe) = i;
    letGo();
    games::photoIn(env(), layer);
    (isDd ? game_.NBoo3 : game_.NBoo4) = true;
    funB64();
}

void Level2::funB64() {
    if (!onLevel()) return;
    // The flags are raised by bb, cc, dd and ee in turn; choosing a base raises none.
    if (game_.NBoo1 && game_.NBoo2 && game_.NBoo3 && game_.NBoo4) {
        find("finishBut01").setVisible(true);
    }
}

void Level2::clearLayers() {
    game_.clicksound();
    // The layers each first page of a category empties; second pages empty none.
    struct Clear {
        int frame;
        std::array<const char*, 2> layers;
    };
    static constexpr Clear kClears[] = {
        {1, {"mc1.m1.n2", "mc1"}}, {3, {"mc1.m1.n1", ""}}, {5, {"mc1.m1.n2", ""}},
        {7, {"mc2", ""}},          {9, {"mc3", ""}},
    };
    const int frame = find("panMc01").currentFrame();
    ClipRef design = find("cardMc");
    if (frame == 1) {
        // The base goes, and with it the bb layer inside it: its pattern is kept for the next.
        ClipRef bb = design.find("mc1.m1.n1");
        const bool patterned = bb.lock() && bb.currentLabel() != "end";
        // The pattern is noted before the loop below clears the base. A second clear finds the
        // base empty and skips this, so it does not overwrite the kept pattern with 0.
        if (design.child("mc1").currentLabel() != "end")
            keptBb_ = patterned ? bb.currentFrame() : 0;
    }
    for (const Clear& c : kClears) {
        if (c.frame != frame) continue;
        for (const char* layer : c.layers) {
            if (*layer) design.find(layer).gotoAndStop("end");
        }
    }
}

// Copies the design into the root's Num1 fields before the root moves to selectPage, while this
// screen's clips can still be read.
void Level2::finish() {
    game_.clicksound();
    game_.levelNum = 2;
    game_.bg1soundChannel();
    ClipRef design = find("cardMc");
    ClipRef mc1 = design.child("mc1");
    ClipRef mc2 = design.child("mc2");
    ClipRef mc3 = design.child("mc3");
    // The bb and cc layers stand inside the base: with the base empty they are empty too.
    ClipRef n1 = mc1.find("m1.n1");
    ClipRef n2 = mc1.find("m1.n2");
    game_.Num1_1 = mc1.currentFrame();
    // n1 may be absent when the base is empty; the stored value is then the frame that stands for
    // an empty layer.
    game_.Num1_2 = n1.lock() ? n1.currentFrame() : kLayerEndFrame;
    game_.Num1_3 = n2.lock() ? n2.currentFrame() : kLayerEndFrame;
    game_.Num1_4 = mc2.currentFrame();
    // Num1_5 and Num1_7 are written only when their layer is in use. Otherwise they keep their old
    // value, so the empty frame in Num1_4 or Num1_6 is what tells.
    if (mc2.currentLabel() != "end") game_.Num1_5 = mc2.child("mc").currentFrame();
    game_.Num1_6 = mc3.currentFrame();
    if (mc3.currentLabel() != "end") game_.Num1_7 = mc3.child("mc").currentFrame();
    game_.root().gotoAndStop("selectPage");
}

// ---- the level's handlers on the whole screen ---------------------------------------------

void Level2::upFun03() {
    ClipRef hand = find("dragMc");
    const int frame = hand.currentFrame();
    if (frame == kPencilFrame || frame == kScissorsFrame) {
        // Letting go breaks off an unfinished stroke, which must then begin at the start area
        // again.
        game_.starthit1 = 0;
    } else if (frame >= 2 && frame <= 19) {
        dropItem(frame);
    }
}

void Level2::downFun03(const PointerInfo& info) {
    const int carried = find("dragMc").currentFrame();
    // Done before the target is examined, so a stroke can also start from a press that hit no
    // clip.
    if ((carried == kPencilFrame || carried == kScissorsFrame) && game_.starthit1 != 3) {
        drawing1 = true;
    }
    ClipRef target = info.target.lock();
    const std::string& name = info.targetName;
    if (!target.lock() || !target.visible()) return;
    ClipRef box = find("boxPanel");
    ClipRef panel = find("panMc01");
    const bool choosing = !clothConfirmed_;
    if (const int n = numbered(name, "select", 6); n != 0) {
        // Frame 1 is an unchosen cloth; the one already chosen stands on frame 2 and is refused.
        if (choosing && target.buttonMode() && target.currentFrame() == 1) choose(n);
    } else if (name == "back1" || name == "next1") {
        if (!choosing || !target.buttonMode()) return;
        game_.clicksound();
        // Turning the page leaves the old NumS flag set, so the confirm button is hidden until a
        // cloth on the new page is chosen.
        box.child("NextBut1").setVisible(false);
        const int page = box.child("Mcc").currentFrame();
        if (name == "back1") {
            // The three pages form a ring: back from 1 leads to 3, and on from 3 leads to 1.
            showChoicePage(page == 1 ? 3 : page - 1, 0.7);
        } else {
            showChoicePage(page == 3 ? 1 : page + 1, 0.8);
        }
    } else if (name == "NextBut1") {
        if (!choosing || !target.buttonMode() || cloth() == 0) return;
        game_.clicksound();
        target.setButtonMode(false);
        // The choice is made once per showing: while the panel zooms away nothing in it acts.
        clothConfirmed_ = true;
        dormant(box);
        games::zoomOut(env(), box);
        // The chosen cloth must be on show before the pencil is offered, since the strokes are
        // drawn on it.
        find("clothMc").gotoAndStop(cloth());
        funB3();
    } else if (name == "iconMc") {
        if (target.buttonMode()) pickTool();
    } else if (const int i = numbered(name, "icon", 5); i != 0) {
        if (iconsLive_) openCategory(i);
    } else if (name == "ar_1" || name == "ar_2") {
        // ar_1 on to a category's second page, ar_2 back to its first.
        const bool forward = name == "ar_1";
        game_.clicksound();
        panelPage(panel.currentFrame() + (forward ? 1 : -1));
        setArrowEnabled(panel.child(forward ? "ar_2" : "ar_1"), true);
        // An arrow switches itself off at its end of the category: ar_1 from frame 3 reaches 4,
        // which is even, and ar_2 from 4 reaches 3, which is odd. Paging thus never runs into a
        // neighbouring category.
        if (panel.currentFrame() % 2 == (forward ? 0 : 1)) setArrowEnabled(target, false);
    } else if (name == "closeBut") {
        game_.skatingsound();
        games::slide(env(), panel, kPanelParkedX, std::nullopt);
    } else if (name == "clearBut2") {
        clearLayers();
    } else if (name == "finishBut01") {
        finish();
    } else {
        // What remains may be a panel item, named by a doubled letter and a digit: "dd4" calls
        // pressItem('d', 4). Any other name is ignored.
        for (char c : {'a', 'b', 'c', 'd', 'e'}) {
            if (const int n = numbered(name, std::string(2, c), 6); n != 0) {
                pressItem(c, n);
                return;
            }
        }
    }
}

}  // namespace activities
