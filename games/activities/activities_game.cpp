/*
 * Runs the game from its root clip: the constructor ties each screen label to an enter method, and
 * a jump to a label with gotoAndStop leads to that method, which sets up the screen's clips and
 * handlers afresh. Play goes from the start page to the card carousel, into a level and back, and
 * from level 3 to the final page. levelNum carries progress from the result panel to the carousel,
 * and the Num1 fields carry the design to the final page. Delayed steps may fire after a screen
 * change, so those that depend on the screen check screen() first.
 */
#include "games/activities/activities_game.h"

#include <cmath>

#include "engine/motion/color_adjust.h"
#include "games/activities/activities_links.h"
#include "games/activities/level1.h"
#include "games/activities/level2.h"
#include "games/activities/level3.h"
#include "games/common/level_motion.h"
#include "games/common/link_clip.h"

namespace activities {

using engine::ClipRef;
using engine::PointerEvent;
using engine::PointerInfo;

namespace {

constexpr const char* kLevelLabels[] = {"level1", "level2", "level3"};

bool isLevel(const std::string& label) {
    return label == "level1" || label == "level2" || label == "level3";
}

}  // namespace

ActivitiesGame::ActivitiesGame(engine::Clip& root, const engine::GameEnv& env)
    : GameRoot(root, env, {.musicGrowth = 0.10}) {
    hoverSound = [this] { rollsound(); };
    methods<ActivitiesGame>({
        {"bg1soundChannel", &ActivitiesGame::bg1soundChannel},
        {"bg2soundChannel", &ActivitiesGame::bg2soundChannel},
        {"clicksound", &ActivitiesGame::clicksound},
        {"rollsound", &ActivitiesGame::rollsound},
        {"skatingsound", &ActivitiesGame::skatingsound},
        {"panelsound", &ActivitiesGame::panelsound},
        {"panel2sound", &ActivitiesGame::panel2sound},
        {"pointsound", &ActivitiesGame::pointsound},
        {"correctsound", &ActivitiesGame::correctsound},
        {"levelupsound", &ActivitiesGame::levelupsound},
        {"finalsound", &ActivitiesGame::finalsound},
        {"soapsound", &ActivitiesGame::soapsound},
        {"eatsound", &ActivitiesGame::eatsound},
        {"bubblesound", &ActivitiesGame::bubblesound},
        {"scissorsound", &ActivitiesGame::scissorsound},
        {"poursound", &ActivitiesGame::poursound},
        {"showersound", &ActivitiesGame::showersound},
        {"starFun1", &ActivitiesGame::starFun1},
        {"stFun1", &ActivitiesGame::stFun1},
        {"stFun2", &ActivitiesGame::stFun2},
        {"Lev2_call09", &ActivitiesGame::Lev2_call09},
        {"Fun2", &ActivitiesGame::Fun2},
        {"menuFunn", &ActivitiesGame::menuFunn},
        {"gamesUrl", &ActivitiesGame::gamesUrl},
    });
    // The level objects are built once and entered again on each visit, so whatever they hold
    // outlives a visit unless their enter() resets it.
    level1_ = std::make_shared<ActivitiesLevel1>(*this);
    level3_ = std::make_shared<ActivitiesLevel3>(*this);
    level2_ = std::make_shared<Level2>(*this);
    channels({
        {"bgChannel", &bgChannel},
        {"btnsoundChannel", &btnsoundChannel},
        {"timesoundChannel", &timesoundChannel},
        {"heartsoundChannel", &heartsoundChannel},
    });
    // These labels are also the targets of the gotoAndStop calls below and the values screen() is
    // compared with, so a renamed label must change in all those places.
    screens([this] { startLoading("barMc"); }, {
                                                   {"startPage", [this] { enterStartPage(); }},
                                                   {"selectPage", [this] { enterSelectPage(); }},
                                                   {"level1", [this] { enterLevel(1); }},
                                                   {"level2", [this] { enterLevel(2); }},
                                                   {"level3", [this] { enterLevel(3); }},
                                                   {"finalPage", [this] { enterFinalPage(); }},
                                               });
}

// ---- start page ------------------------------------------------------------------------------

void ActivitiesGame::wireTogglesAndGuard() {
    GameRoot::wireToggles([this](const std::string& p) { music(p); },
                          [this](const std::string& p) { musicFun1(p); });
    // The guard listens on the stage's root, not on a level's clip, so it is wired here once for
    // the levels to come; mmove_Fun itself ignores the other screens.
    stage().root()->on(
        PointerEvent::Move, "mmove_Fun", [this](const PointerInfo&) { mmove_Fun(); },
        root().lock());
}

void ActivitiesGame::enterStartPage() {
    root().stop();
    playEntryAnimation(find("maskanim"));
    stopAllSounds();
    // Progress is wiped on each entry, so a replay from the final page finds only the first card
    // open again.
    checkNum1 = checkNum2 = starthit1 = levelNum = 0;
    Num1_1 = Num1_2 = Num1_3 = Num1_4 = Num1_5 = Num1_6 = Num1_7 = 0;
    NBoo1 = NBoo2 = NBoo3 = NBoo4 = false;
    ClipRef playbut = find("playbut");
    ClipRef moregames = find("moregames");
    // Both buttons start hidden; starFun1 brings them in with transitions 50 ms later.
    playbut.setVisible(false);
    moregames.setVisible(false);
    delayedStep(50, [this] { starFun1(); });
    // Set before the carousel can be reached, because setCardLocked paints locked cards with this
    // matrix.
    mColourMatrix = engine::greyFilter();
    wireControl(playbut, "playbutfunc", [this] { playbutfunc(); });
    wireControl(moregames, "gamesUrl", [this] { gamesUrl(); });
    overMc = {};
    // The sounds and channels anew.
    forgetChannels({&btnsoundChannel, &timesoundChannel, &heartsoundChannel});
    // The music has to start after stopAllSounds() above, which would otherwise silence it.
    bg1soundChannel();
    wireTogglesAndGuard();
}

void ActivitiesGame::starFun1() {
    panel2sound();
    decorative(find("starMc"));
    find("starMc").gotoAndPlay(2);
    // One-second entrance shared by the calls below; only the kind and the start point differ. The
    // play button gets two at once, Photo and Fly.
    auto bring = [this](const ClipRef& clip, engine::TransitionKind kind, int from) {
        engine::TransitionDef t;
        t.kind = kind;
        t.direction = engine::TransitionDirection::In;
        t.durationSec = 1;
        t.ease = engine::Easing::StrongOut;
        t.startPoint = from;
        env().transitions.start(clip, t);
    };
    bring(find("playbut"), engine::TransitionKind::Photo, 0);
    bring(find("playbut"), engine::TransitionKind::Fly, 6);
    bring(find("moregames"), engine::TransitionKind::Fly, 6);
}

void ActivitiesGame::playbutfunc() {
    clicksound();
    root().gotoAndStop("selectPage");
}

void ActivitiesGame::gamesUrl() {
    clicksound();
    // With an empty address nothing opens, and the click sound is the only effect.
    openMoreGames(moreGamesAddress, env().services.urlOpener);
}

// ---- level choice page: the carousel ---------------------------------------------------------

void ActivitiesGame::setCardLocked(const ClipRef& card, bool locked) {
    card.setFilter(locked ? std::optional<engine::ColorMatrix>(mColourMatrix) : std::nullopt);
    // The padlock goes with the grey.
    card.child("lock").setVisible(locked);
}

// Visibility and pressing change together, so a hidden arrow cannot take a click.
void ActivitiesGame::setArrow(const ClipRef& arrow, bool shown) {
    arrow.setVisible(shown);
    arrow.setPressable(shown);
}

// Works in two stages. All three cards are first made grey and dead, then the finished ones get
// their colour and tick and the next card is put in the middle. Only 600 ms later does stFun1,
// through stFun2, make the open cards live, so a click on a card before that does nothing.
void ActivitiesGame::enterSelectPage() {
    root().stop();
    find(toggles_.music).setVisible(true);
    find(toggles_.effects).setVisible(true);
    playEntryAnimation(find("maskanim"));
    ClipRef cards[3] = {find("lev1"), find("lev2"), find("lev3")};
    for (int k = 1; k <= 3; ++k) {
        const ClipRef& card = cards[k - 1];
        card.setChildrenPressable(false);
        card.gotoAndStop(k);
        setCardLocked(card, true);
        card.child("tick").setVisible(false);
        card.setButtonMode(false);
        hover(card);
    }
    ClipRef bb1 = find("bb1");
    ClipRef bb2 = find("bb2");
    for (const ClipRef& b : {bb1, bb2}) {
        b.setButtonMode(true);
        b.setChildrenPressable(false);
        hover(b);
    }
    // The first card stands in the middle by default, so there is nothing to go back to; the cases
    // below show the arrow again when a later card takes its place.
    setArrow(bb2, false);
    // With levelNum 2, cards 1 and 2 are coloured and ticked while card 3 stays grey until stFun2.
    for (int k = 1; k <= std::min(levelNum, 3); ++k) {
        setCardLocked(cards[k - 1], false);
        cards[k - 1].child("tick").setVisible(true);
    }
    switch (levelNum) {
        case 1:
            cards[0].setX(kParkedLeft);
            cards[1].setX(kMiddle);
            setArrow(bb2, true);
            break;
        case 2:
            cards[0].setX(kParkedLeft);
            cards[1].setX(kParkedLeft);
            cards[2].setX(kMiddle);
            setArrow(bb2, true);
            // The last card is in the middle, so there is nothing further to move on to.
            setArrow(bb1, false);
            break;
        default:  // 0 and 3: as placed, lev1 in the middle
            break;
    }
    // stFun1 is not tied to the screen; stFun2 checks it.
    stage().callLater(600, root().lock(), [this] { stFun1(); });
    // One handler serves the cards and both arrows: it passes on the name of the clicked clip and
    // selectclick sorts them out.
    stage().root()->on(
        PointerEvent::Click, "selectclick",
        [this](const PointerInfo& i) { selectclick(i.targetName); }, root().lock());
    wireControl(find("moregames1"), "gamesUrl", [this] { gamesUrl(); });
}

void ActivitiesGame::stFun1() {
    decorative(find("starMc"));
    find("starMc").gotoAndPlay(2);
    stFun2();
}

void ActivitiesGame::stFun2() {
    // The 600 ms call may arrive after the screen has changed; without this check it would play
    // the sound and look for cards on another screen.
    if (screen() != "selectPage") return;
    correctsound();
    // The finished levels plus the next one are open: levelNum 0 opens one card, 1 opens two, and
    // 2 or 3 opens all three.
    const int open = std::min(levelNum + 1, 3);
    for (int k = 1; k <= open; ++k) {
        ClipRef card = find("lev" + std::to_string(k));
        setCardLocked(card, false);
        card.setButtonMode(true);
    }
    // The newly opened card gets its own animation; after level 3 there is no next card to point
    // out.
    if (levelNum < 3) find("lev" + std::to_string(levelNum + 1)).child("str").gotoAndPlay(2);
}

void ActivitiesGame::slide(const ClipRef& card, double x) {
    // Only x is given a target; the y argument is left empty.
    games::slide(env(), card, x, std::nullopt);
    skatingsound();
}

// Acts on a clicked clip by its name. A card starts its level if it is live, and the arrows shift
// the carousel by one card, deciding from which card stands in the middle. Any other name falls
// through without effect.
void ActivitiesGame::selectclick(const std::string& pressed) {
    ClipRef lev1 = find("lev1");
    ClipRef lev2 = find("lev2");
    ClipRef lev3 = find("lev3");
    if (pressed.size() == 4 && pressed.rfind("lev", 0) == 0) {
        // "lev2" gives '2' - '0' = 2. The range test after it turns away names such as "lev9"
        // before they can index kLevelLabels.
        const int k = pressed[3] - '0';
        // Button mode doubles as the lock: a card that stFun2 has not opened has it off, so the
        // click ends here.
        if (k < 1 || k > 3 || !find(pressed).buttonMode()) return;
        clicksound();
        bg2soundChannel();
        // Removed before leaving, since the handler sits on the stage's root and enterSelectPage
        // adds it again on the next visit.
        stage().root()->off(PointerEvent::Click, "selectclick");
        root().gotoAndStop(kLevelLabels[k - 1]);
    } else if (pressed == "bb1") {
        // The comparison is exact, so cards move only when one stands precisely at kMiddle. From
        // the first card, lev1 slides to -350 and lev2 to 400, while lev3 stays where it is.
        if (lev1.x() == kMiddle) {
            slide(lev1, kSlidLeft);
            slide(lev2, kMiddle);
        } else if (lev2.x() == kMiddle) {
            slide(lev2, kSlidLeft);
            slide(lev3, kMiddle);
            setArrow(find("bb1"), false);
        }
        setArrow(find("bb2"), true);
    } else if (pressed == "bb2") {
        if (lev2.x() == kMiddle) {
            // Going back sends the middle card to the right at 1200 and returns its left
            // neighbour. That neighbour may wait at -300 or -350; the code tests only for the
            // middle, so either will do.
            slide(lev2, kParkedRight);
            slide(lev1, kMiddle);
            setArrow(find("bb2"), false);
        } else if (lev3.x() == kMiddle) {
            slide(lev3, kParkedRight);
            slide(lev2, kMiddle);
        }
        setArrow(find("bb1"), true);
    }
}

// ---- toggles, pointer guard, menu button ----------------------------------------------------

void ActivitiesGame::music(const std::string& pressed) {
    // Music switched back on must match the screen: the levels use "bg2", the other screens "bg1".
    toggleMusic(pressed, isLevel(screen()) ? "bg2" : "bg1", kMusicVolume);
}

void ActivitiesGame::musicFun1(const std::string& pressed) {
    toggleEffects(pressed, {});
}

// Runs on each pointer move and swaps the carried clip for the system pointer while its tip is
// over a control, so the player can see what they are about to click. Frame 1 of dragMc means
// nothing is carried.
void ActivitiesGame::mmove_Fun() {
    const std::string s = screen();
    if (!isLevel(s)) return;
    ClipRef carrier = find("dragMc");
    ClipRef tip = carrier.child("hitMc");
    const int frame = carrier.currentFrame();
    // In level 1 an empty carrier ends the check at once; in levels 2 and 3 the controls are still
    // tested first.
    if (s == "level1" && frame == 1) return;
    const char* more = s == "level1" ? "moregames1" : "moregames2";
    bool over = false;
    for (const ClipRef& c :
         {find(toggles_.music), find(toggles_.effects), find(more), find("menuBtn")}) {
        // After the first hit the remaining overlap tests are skipped.
        over = over || engine::overlaps(tip, c);
    }
    if (over) {
        carrier.setVisible(false);
        stage().setSystemPointerVisible(true);
        return;
    }
    if (frame == 1) return;  // levels 2 and 3: nothing carried, nothing changes
    // Reached only when something is carried and its tip is clear of the controls, which undoes
    // the hiding above.
    carrier.setVisible(true);
    // Level 1's swipe cursor is shown together with the system pointer.
    stage().setSystemPointerVisible(s == "level1" && carrier.currentLabel() == "line1");
}

// Serves the levels and the final page. The screen must be read before the jump, because it
// decides the music: a level's "bg2" gives way to "bg1", while the final page already plays "bg1"
// and keeps it running.
void ActivitiesGame::menuFunn() {
    clicksound();
    find("dragMc").gotoAndStop(1);
    // The guard does nothing outside the levels, so a system pointer hidden during play has to be
    // brought back here.
    stage().setSystemPointerVisible(true);
    // Leaving a level's screen runs the level's leave(): its handlers and steps go.
    if (isLevel(screen())) bg1soundChannel();
    root().gotoAndStop("selectPage");
}

// ---- levels: what the root gives them ------------------------------------------------------

void ActivitiesGame::showResultPanel(int finishedLevel) {
    skatingsound();
    // The value is replaced, not raised: finishing level 1 again after level 2 sets it to 1, and
    // the carousel then opens two cards.
    levelNum = finishedLevel;
    find("blkMc").gotoAndStop(2);
    // The panel drops from y -550, where enterLevel parked it, to 0; x gets no target.
    games::slide(env(), find("finalMc"), std::nullopt, 0);
    delayedStep(900, [this] { Lev2_call09(); });
}

void ActivitiesGame::Lev2_call09() {
    const std::string s = screen();
    // The player may have left by the menu during the 900 ms, and only these two levels set up the
    // panel.
    if (s != "level1" && s != "level3") return;
    // A draw of 0.5 gives floor(2.5) = 2 stars and the label "a3"; the labels run from "a2" to
    // "a4". The clamp holds the count at 3 even if the draw were exactly 1.
    const int stars = static_cast<int>(std::floor(stage().random().next() * 3 + 1));
    find("twenMc").gotoAndPlay("a" + std::to_string(std::clamp(stars, 1, 3) + 1));
}

void ActivitiesGame::leaveLevelToSelect() {
    bg1soundChannel();
    root().gotoAndStop("selectPage");
}

// Does the setup the three levels share, then hands over to the level itself. The carrier is
// emptied and set to follow the pointer first, and the level's enter() comes last so that it
// starts from a wired screen.
void ActivitiesGame::enterLevel(int level) {
    root().stop();
    playEntryAnimation(find("maskanim"));
    ClipRef carrier = find("dragMc");
    decorative(carrier);
    carrier.gotoAndStop(1);
    if (auto c = carrier.lock()) stage().follow(c);
    wireControl(find("menuBtn"), "menuFunn", [this] { menuFunn(); });
    wireControl(find(level == 1 ? "moregames1" : "moregames2"), "gamesUrl", [this] { gamesUrl(); });
    decorative(find("blkMc"));
    // Level 2 gets no result panel here, so its clips are neither looked up nor wired.
    if (level != 2) {
        // The result panel waits above the play area.
        ClipRef panel = find("finalMc");
        panel.setY(-550);
        for (const char* name : {"star1", "star2", "star3", "nextBut1"}) {
            panel.child(name).setVisible(false);
        }
        // The level number is captured by value because the handler runs long after this method
        // has returned. Level 1 leads back to the carousel, level 3 on to the final page.
        wireControl(panel.child("nextBut1"), "nextBut1", [this, level] {
            clicksound();
            if (level == 1) {
                leaveLevelToSelect();
            } else {
                root().gotoAndStop("finalPage");
            }
        });
        decorative(find("twenMc"));
    }
    levelAt(level).enter();
}

games::LevelBase& ActivitiesGame::levelAt(int level) const {
    // Any number other than 1 or 2 yields level 3, so callers must pass 1 to 3.
    if (level == 1) return *level1_;
    if (level == 2) return *level2_;
    return *level3_;
}

// ---- final page --------------------------------------------------------------------------------

void ActivitiesGame::enterFinalPage() {
    root().stop();
    playEntryAnimation(find("maskanim"));
    bg1soundChannel();
    finalsound();
    ClipRef picture = find("bgMc");
    picture.gotoAndStop(2);
    ClipRef design = picture.child("cardMc");
    ClipRef mc1 = design.child("mc1");
    // The design is rebuilt from the outside in: each layer is put on its recorded frame before
    // the clips inside it are looked up and set.
    mc1.gotoAndStop(Num1_1);
    mc1.find("m1.n1").gotoAndStop(Num1_2);
    mc1.find("m1.n2").gotoAndStop(Num1_3);
    ClipRef mc2 = design.child("mc2");
    mc2.gotoAndStop(Num1_4);
    // On a frame labelled "end" the inner clip is left alone; the same holds for mc3 below.
    if (mc2.currentLabel() != "end") mc2.child("mc").gotoAndStop(Num1_5);
    ClipRef mc3 = design.child("mc3");
    mc3.gotoAndStop(Num1_6);
    if (mc3.currentLabel() != "end") mc3.child("mc").gotoAndStop(Num1_7);
    delayedStep(50, [this] { Fun2(); });
    wireFinalPage({.picture = "bgMc",
                   .width = kPictureWidth,
                   .height = kPictureHeight,
                   .fileName = kPictureName,
                   .startLabel = "startPage",
                   .replay = {"replayBut", "playgame11"},
                   .save = {"saveBut", "saveFun"},
                   .replaySound = [this] { clicksound(); },
                   .pressSound = [this] { clicksound(); }});
    // Its own two: more games, and the menu back to the level choice.
    wireControl(find("moregames1"), "gamesUrl", [this] { gamesUrl(); });
    wireControl(find("menuBtn1"), "menuFunn", [this] { menuFunn(); });
}

// Zooms the page's five controls in together over 0.7 seconds, then plays the star animation.
void ActivitiesGame::Fun2() {
    for (const char* name : {"moregames1", "menuBtn1", "replayBut", "printBut", "saveBut"}) {
        engine::TransitionDef zoom;
        zoom.kind = engine::TransitionKind::Zoom;
        zoom.direction = engine::TransitionDirection::In;
        zoom.durationSec = 0.7;
        zoom.ease = engine::Easing::StrongOut;
        env().transitions.start(find(name), zoom);
    }
    decorative(find("starMc"));
    find("starMc").gotoAndPlay(2);
}

// ---- music and effects -------------------------------------------------------------------------

void ActivitiesGame::bg1soundChannel() {
    restartMusic("bg1", kMusicVolume);
}
void ActivitiesGame::bg2soundChannel() {
    restartMusic("bg2", kMusicVolume);
}
// Clicks play "btns" and hovering plays "btn", so the two names are easily mixed up. Both, like
// most effects here, keep their playback in btnsoundChannel.
void ActivitiesGame::clicksound() {
    playEffect("btns", btnsoundChannel);
}
void ActivitiesGame::rollsound() {
    playEffect("btn", btnsoundChannel);
}
void ActivitiesGame::skatingsound() {
    playEffect("skating", btnsoundChannel);
}
void ActivitiesGame::panelsound() {
    playEffect("panel", btnsoundChannel);
}
void ActivitiesGame::panel2sound() {
    playEffect("panel2", btnsoundChannel);
}
void ActivitiesGame::pointsound() {
    playEffect("point", btnsoundChannel);
}
void ActivitiesGame::correctsound() {
    playEffect("correct", btnsoundChannel);
}
void ActivitiesGame::levelupsound() {
    playEffect("levelup", btnsoundChannel);
}
void ActivitiesGame::finalsound() {
    playEffect("finalsnd", btnsoundChannel);
}
void ActivitiesGame::soapsound() {
    playEffect("soap", btnsoundChannel);
}
void ActivitiesGame::eatsound() {
    playEffect("eat", btnsoundChannel);
}
void ActivitiesGame::bubblesound() {
    playEffect("bubble", btnsoundChannel);
}
void ActivitiesGame::scissorsound() {
    playEffect("scissor", btnsoundChannel);
}
// Has a channel of its own, so that clicks and other short effects do not take over its handle.
void ActivitiesGame::poursound() {
    playEffect("pour", timesoundChannel);
}
// This one loops, so it also keeps a separate handle by which it can be found again and stopped.
void ActivitiesGame::showersound() {
    playLoop("shower", heartsoundChannel);
}

// ---- binding -----------------------------------------------------------------------------------

void bindActivities(engine::GameContext& context, const engine::GameEnv& env) {
    // The factories capture env by value because they stay in the context after this function has
    // returned, when the reference may no longer be valid.
    context.classes["ActivitiesGame"] = [env](engine::Clip& c) {
        return std::make_unique<ActivitiesGame>(c, env);
    };
    context.classes["ana_2_401"] = [](engine::Clip&) { return std::make_unique<SelfButton>(); };
    // The address function itself is handed over, not its result, so nothing is read from the game
    // while binding.
    context.classes["MoClip49copy_141"] = [env](engine::Clip& c) {
        return std::make_unique<games::LinkClip>(env, c, "moreGamesLink", linkAddressOf);
    };
}

}  // namespace activities
