/*
 * Runs the park game's pages and sounds and hands its two screens of play to the level objects.
 * The screen table in the constructor ties each label to its entry, so a page moves on by sending
 * the root to another label: start page, level choice, a level, and from the final page's replay
 * back to the start. selectNo1 carries the progress between pages, and the start page prepares
 * both it and the grey filter that the level choice reads. bindPark registers the factories that
 * give the package's clips their behaviour.
 */
#include "games/park/park_game.h"

#include "engine/motion/color_adjust.h"
#include "games/common/hand_carrier.h"
#include "games/common/level_motion.h"
#include "games/park/level1.h"
#include "games/park/level2.h"

namespace park {

using engine::ClipRef;
using engine::PointerEvent;
using engine::PointerInfo;

namespace {

// The level choice page's cards: frame 1 open, 2 locked, 3 done.
constexpr int kCardOpen = 1;
constexpr int kCardLocked = 2;
constexpr int kCardDone = 3;

}  // namespace

ParkGame::ParkGame(engine::Clip& root, const engine::GameEnv& env)
    : GameRoot(root, env, {.musicGrowth = kMusicToggleGrowth}) {
    // The hover sound goes through this game's own rollsound, so it uses the same channel as the
    // other short effects.
    hoverSound = [this] { rollsound(); };
    // The methods the package's clips (and the levels' clips) call by name.
    methods<ParkGame>({
        {"rollsound", &ParkGame::rollsound},
        {"rollsound1", &ParkGame::rollsound1},
        {"clicksound", &ParkGame::clicksound},
        {"panel2sound", &ParkGame::panel2sound},
        {"correctsound", &ParkGame::correctsound},
        {"bubblesound", &ParkGame::bubblesound},
        {"dressupsound", &ParkGame::dressupsound},
        {"giftsound", &ParkGame::giftsound},
        {"spraysound", &ParkGame::spraysound},
        {"soapsound", &ParkGame::soapsound},
        {"mixsound", &ParkGame::mixsound},
        {"towelsound", &ParkGame::towelsound},
        {"hammersound", &ParkGame::hammersound},
        {"iconsound", &ParkGame::iconsound},
        {"effectsound", &ParkGame::effectsound},
        {"showersound", &ParkGame::showersound},
        {"dryersound", &ParkGame::dryersound},
        {"bg1soundChannel", &ParkGame::bg1soundChannel},
        {"bg2soundChannel", &ParkGame::bg2soundChannel},
    });
    // The levels are made before the screen table whose entries call them. The same two objects
    // serve every visit, so a level has to reset its state in its entry.
    level1_ = std::make_shared<ParkLevel1>(*this);
    level2_ = std::make_shared<ParkLevel2>(*this);
    // The table holds pointers to this object's own members, so they are good only as long as the
    // game itself lives.
    channels({
        {"watersoundChannel", &watersoundChannel},
        {"dryersoundChannel", &dryersoundChannel},
        {"btnsoundChannel", &btnsoundChannel},
        {"bgChannel", &bgChannel},
    });
    screens(
        [this] {
            // moreGamesAddressOf puts this name into the address of the link clips.
            gameName = "sprocklin";
            startLoading("barra_mc");
        },
        {
            {"startPage", [this] { enterStartPage(); }},
            {"selectPage", [this] { enterSelectPage(); }},
            {"finalPage", [this] { enterFinalPage(); }},
            {"level1", [this] { level1_->enter(); }},
            {"level2", [this] { level2_->enter(); }},
        });
}

// Decides both the music track and whether the pointer guard runs. A new level's label must be
// added here, or turning the music on there would start "bg1" and mmove_Fun would do nothing.
bool ParkGame::onLevel() const {
    const std::string s = screen();
    return s == "level1" || s == "level2";
}

// ---- start page --------------------------------------------------------------------------------

void ParkGame::enterStartPage() {
    root().stop();
    // Must come before bg1soundChannel below, or it would silence the music just started.
    stopAllSounds();
    playEntryAnimation(find("maskanim"));
    // Each pass through the start page, a replay included, puts the progress back to level 1 only.
    selectNo1 = 0;
    mColourMatrix = engine::greyFilter();
    wireControl(find("playbut"), "playbutfunc", [this] { playbutfunc(); });
    overMc = {};
    // The music and the effects are made anew: what the channels held belongs to the last run.
    forgetChannels({&btnsoundChannel, &watersoundChannel, &dryersoundChannel});
    bg1soundChannel();
    wireToggles([this](const std::string& p) { music(p); },
                [this](const std::string& p) { musicFun1(p); });
    // The handler sits on the stage's root, not on a clip of this page, so mmove_Fun checks the
    // screen itself. The locked root is passed along as the handler's owner.
    stage().root()->on(
        PointerEvent::Move, "mmove_Fun", [this](const PointerInfo&) { mmove_Fun(); },
        root().lock());
}

void ParkGame::playbutfunc() {
    clicksound();
    root().gotoAndStop("selectPage");
}

// ---- level choice page -----------------------------------------------------------------------

void ParkGame::enterSelectPage() {
    root().stop();
    bg1soundChannel();
    playEntryAnimation(find("maskanim"));
    ClipRef iconMc1 = find("iconMc1");
    ClipRef iconMc2 = find("iconMc2");
    // Level 2 starts out locked, and both cards are made unpressable below; the branches on
    // selectNo1 then open what the progress allows.
    iconMc2.gotoAndStop(kCardLocked);
    games::flyIn(env(), iconMc1, 4, 0.7);
    games::flyIn(env(), iconMc2, 6, 0.7);
    dressupsound();
    for (const ClipRef& card : {iconMc1, iconMc2}) {
        // A locked card gets button mode too, so that flag does not tell the cards apart;
        // setPressable does.
        card.setButtonMode(true);
        hoverControl(card);
        card.setChildrenPressable(false);
        card.setPressable(false);
    }
    // A locked card is grey as well as padlocked; a live one shows its own colours.
    iconMc2.setFilter(mColourMatrix);
    // With 0 only level 1 can be chosen. With 1 level 1 shows as done but can be played again, and
    // level 2 opens. Any other value leaves both cards unpressable.
    if (selectNo1 == 0) {
        iconMc1.gotoAndStop(kCardOpen);
        iconMc1.setPressable(true);
    } else if (selectNo1 == 1) {
        iconMc1.gotoAndStop(kCardDone);
        iconMc1.setPressable(true);
        iconMc2.gotoAndStop(kCardOpen);
        iconMc2.setPressable(true);
        // An empty filter takes off the grey set above.
        iconMc2.setFilter(std::nullopt);
    }
    if (auto r = root().lock()) {
        stage().root()->on(
            PointerEvent::Press, "downfun10",
            [this](const PointerInfo& i) { downfun10(i.targetName, i.targetButtonMode); }, r);
    }
}

// The handler hears presses on the whole app, so it picks out the two cards by name. A press on
// anything else returns early and leaves the handler in place for the next one.
void ParkGame::downfun10(const std::string& pressed, bool buttonMode) {
    const char* level = nullptr;
    if (pressed == "iconMc1" && buttonMode) level = "level1";
    if (pressed == "iconMc2" && buttonMode) level = "level2";
    if (!level) return;
    rollsound1();
    // Taken off before the jump, so that presses inside the level do not arrive here;
    // enterSelectPage puts it back on the next visit.
    stage().root()->off(PointerEvent::Press, "downfun10");
    root().gotoAndStop(level);
}

// ---- final page --------------------------------------------------------------------------------

void ParkGame::enterFinalPage() {
    root().stop();
    bg1soundChannel();
    ClipRef printBut = find("printBut");
    ClipRef saveBut = find("saveBut");
    ClipRef replayBut = find("replayBut");
    games::flyIn(env(), printBut, 6, 1);
    games::flyIn(env(), saveBut, 4, 1);
    games::flyIn(env(), replayBut, 6, 1);
    playEntryAnimation(find("maskanim"));
    // Replay leads to "startPage" rather than the level choice, so the progress is cleared and the
    // music and effects begin anew.
    wireFinalPage({.picture = "bgMc",
                   .width = kPictureWidth,
                   .height = kPictureHeight,
                   .fileName = kPictureName,
                   .startLabel = "startPage",
                   .replay = {"replayBut", "playbutbtn3"},
                   .replaySound = [this] { rollsound1(); },
                   .pressSound = [this] { rollsound1(); }});
}

// ---- toggles and the pointer guard
// ---------------------------------------------------------------

void ParkGame::music(const std::string& pressed) {
    // Music on again: the track of the screen shown, from its start.
    toggleMusic(pressed, onLevel() ? "bg2" : "bg1", kMusicVolume);
}

// Only the two loop channels are handed over; the short effects' btnsoundChannel is not among
// them.
void ParkGame::musicFun1(const std::string& pressed) {
    // Effects on again restart no loop.
    toggleEffects(pressed, {&dryersoundChannel, &watersoundChannel});
}

// Outside the levels it returns before looking for "dragMc". The carrier is built anew for each
// move, so no reference to a clip of an earlier screen is kept.
void ParkGame::mmove_Fun() {
    if (!onLevel()) return;
    games::HandCarrier(stage(), find("dragMc"), "hitMc")
        .guard({find(toggles_.music), find(toggles_.effects)});
}

// The start, level choice and final pages call this on entry, so the track is asked for again at
// each of them.
void ParkGame::bg1soundChannel() {
    restartMusic("bg1", kMusicVolume);
}
void ParkGame::bg2soundChannel() {
    restartMusic("bg2", kMusicVolume);
}

// ---- effect sounds
// -------------------------------------------------------------------------------

void ParkGame::rollsound() {
    // This and the other short effects share btnsoundChannel, while the shower and dryer loops
    // have a channel each.
    playEffect("btn", btnsoundChannel);
}
// The park's level choice, next buttons, replay, save and print play the hover sound too.
void ParkGame::rollsound1() {
    playEffect("btn", btnsoundChannel);
}
void ParkGame::clicksound() {
    playEffect("btns", btnsoundChannel);
}
void ParkGame::panel2sound() {
    playEffect("panel2", btnsoundChannel);
}
void ParkGame::correctsound() {
    playEffect("correct", btnsoundChannel);
}
void ParkGame::bubblesound() {
    playEffect("bubble", btnsoundChannel);
}
void ParkGame::dressupsound() {
    playEffect("dreeupsud1", btnsoundChannel);
}
void ParkGame::giftsound() {
    playEffect("gift", btnsoundChannel);
}
void ParkGame::spraysound() {
    playEffect("spray1", btnsoundChannel);
}
void ParkGame::soapsound() {
    playEffect("put3", btnsoundChannel);
}
void ParkGame::mixsound() {
    playEffect("mix", btnsoundChannel);
}
void ParkGame::towelsound() {
    playEffect("towel", btnsoundChannel);
}
void ParkGame::hammersound() {
    playEffect("hammer1", btnsoundChannel);
}
void ParkGame::iconsound() {
    playEffect("introsud", btnsoundChannel);
}
void ParkGame::effectsound() {
    playEffect("effect2", btnsoundChannel);
}
// A further loop with its own channel also has to be added to the constructor's channel table, to
// forgetChannels in enterStartPage and to the list in musicFun1.
void ParkGame::showersound() {
    playLoop("shower", watersoundChannel);
}
void ParkGame::dryersound() {
    playLoop("dryer", dryersoundChannel);
}

// ---- binding ---------------------------------------------------------------------------------

void bindPark(engine::GameContext& context, const engine::GameEnv& env) {
    // The factories run later, when a clip of the class is made, so they capture a copy of env and
    // not the reference passed in.
    context.classes["ParkGame"] = [env](engine::Clip& c) {
        return std::make_unique<ParkGame>(c, env);
    };
    context.classes["MoreGamesButton"] = [env](engine::Clip& c) {
        return std::make_unique<MoreGamesLink>(env, c);
    };
    context.classes["PortalLogoButton"] = [env](engine::Clip& c) {
        return std::make_unique<PortalLogoLink>(env, c);
    };
    // Level 1's clips: the bubble's picture, the next buttons and horse that take presses as a
    // whole, and the pans, which wait for their steps.
    context.classes["RandomPictureClip"] = [env](engine::Clip&) {
        return std::make_unique<RandomPictureClip>(env.stage);
    };
    context.classes["nextbut_292"] = [](engine::Clip&) {
        return std::make_unique<WholeClip>(true);
    };
    // Both class names get the same behaviour, with a separate PanClip for each clip.
    for (const char* name : {"Symbol32_248", "Symbol46_239"}) {
        context.classes[name] = [](engine::Clip&) { return std::make_unique<PanClip>(); };
    }
    context.classes["HorseRiding_213"] = [](engine::Clip&) {
        return std::make_unique<WholeClip>(false);
    };
}

}  // namespace park
