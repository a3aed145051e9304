#include "games/chores/chores_game.h"

#include <array>

#include "games/build_settings.h"
#include "games/chores/bedroom.h"
#include "games/chores/chores_clips.h"
#include "games/chores/ironing.h"
#include "games/chores/kitchen.h"
#include "games/chores/laundry.h"
#include "games/chores/play_kit.h"
#include "games/common/level_motion.h"
#include "games/common/link_clip.h"

namespace chores {

using engine::ClipRef;
using engine::PointerEvent;
using engine::PointerInfo;

namespace {

constexpr std::array<LevelPage, 4> kPages{{
    {"page1", "bg", "menuBut01", true, true, false, 575, 70},
    {"page2", "bg1", "menuBut02", false, false, true, 490, 80},
    {"page3", "bg", "menuBut002", true, true, false, 275, 60},
    {"page4", "bg", "menuBut002", true, true, false, 495, 45},
}};

}  // namespace

const LevelPage* levelPage(std::string_view label) {
    for (const LevelPage& p : kPages) {
        // The result points into the constant table, so it stays valid for the whole run and
        // handlers may keep it.
        if (label == p.label) return &p;
    }
    return nullptr;
}

ChoresGame::ChoresGame(engine::Clip& root, const engine::GameEnv& env)
    : GameRoot(root, env), moreGamesAddress(games::build::kChoresMoreGames) {
    laundry_ = std::make_shared<ChoresLaundry>(*this);
    ironing_ = std::make_shared<ChoresIroning>(*this);
    hoverSound = [this] { rollsound(); };
    methods<ChoresGame>({
        {"rollsound1", &ChoresGame::rollsound1},
        {"rollsound", &ChoresGame::rollsound},
        {"giftsound", &ChoresGame::giftsound},
        {"appearsound", &ChoresGame::appearsound},
        {"appear1sound", &ChoresGame::appear1sound},
        {"pointsound", &ChoresGame::pointsound},
        {"dropsound", &ChoresGame::dropsound},
        {"finalsndsound", &ChoresGame::finalsndsound},
        {"dooropensound", &ChoresGame::dooropensound},
        {"sauce1sound", &ChoresGame::sauce1sound},
        {"towelsound", &ChoresGame::towelsound},
        {"starsound", &ChoresGame::starsound},
        {"timesound", &ChoresGame::timesound},
        {"showersound", &ChoresGame::showersound},
        {"mach01sound", &ChoresGame::mach01sound},
        {"mach02sound", &ChoresGame::mach02sound},
        {"shower2sound", &ChoresGame::shower2sound},
        {"bgsoundChannel", &ChoresGame::bgsoundChannel},
        {"bg1soundChannel", &ChoresGame::bg1soundChannel},
    });
    kitchen_ = std::make_shared<Kitchen>(*this);
    bedroom_ = std::make_shared<Bedroom>(*this);
    channels({
        {"btnsoundChannel", &btnsoundChannel},
        {"watersoundChannel", &watersoundChannel},
        {"showersoundChannel", &showersoundChannel},
        {"mach01soundChannel", &mach01soundChannel},
        {"mach02soundChannel", &mach02soundChannel},
        {"shower2soundChannel", &shower2soundChannel},
        {"bgChannel", &bgChannel},
    });
    std::vector<games::Screen> entries{
        {"startpage", [this] { enterStartPage(); }},
        {"selectpage", [this] { enterSelectPage(); }},
        {"endpage", [this] { enterEndPage(); }},
    };
    for (const LevelPage& page : kPages) {
        entries.push_back({page.label, [this, &page] { enterLevel(page); }});
    }
    screens(
        [this] {
            gameName = "mirrowyn";
            startLoading("barra_mc");
        },
        std::move(entries));
}

// ---- start page ------------------------------------------------------------------------------

void ChoresGame::enterStartPage() {
    wireToggles([this](const std::string& p) { music(p); },
                [this](const std::string& p) { musicFun1(p); });
    root().stop();
    playEntryAnimation(find("maskAnim"));
    find("tweenmc1").gotoAndPlay(2);
    countdream = countM = 0;
    levelcount1 = 0;
    wireControl(find("playbut"), "playbutfunc", [this] { playbutfunc(); });
    overMc = {};
    stopAllSounds();
    forgetChannels({&btnsoundChannel, &watersoundChannel, &showersoundChannel, &mach01soundChannel,
                    &mach02soundChannel, &shower2soundChannel});
    bgsoundChannel();
}

void ChoresGame::playbutfunc() {
    rollsound1();
    root().gotoAndStop("selectpage");
}

// ---- level choice page -----------------------------------------------------------------------

void ChoresGame::enterSelectPage() {
    root().stop();
    playEntryAnimation(find("maskAnim"));
    bg1soundChannel();
    // A level can be left while the carrier has the system pointer hidden, as after pickThing, so
    // the pointer is brought back here.
    stage().setSystemPointerVisible(true);
    find(toggles_.music).setVisible(true);
    find(toggles_.effects).setVisible(true);
    const std::array<ClipRef, 3> cards{find("level1Mc"), find("level2Mc"), find("level3Mc")};
    for (const ClipRef& card : cards) {
        hoverControl(card);
        // With the children out of play, a click names the card itself, which is the name
        // gameselect0b compares.
        card.setChildrenPressable(false);
        card.setButtonMode(true);
    }
    // Raises the count on the first visit of a round and leaves it alone on later ones, so coming
    // back from a level keeps the progress.
    if (levelcount1 == 0) levelcount1 = 1;
    // Card k: done when k levels before it are finished, open when it is the next, else locked.
    for (int k = 1; k <= 3; ++k) {
        const ClipRef& card = cards[static_cast<size_t>(k - 1)];
        // With levelcount1 at 2, card 1 goes to frame 3, card 2 to frame 2 and card 3 to frame 1.
        // At 4 the three cards are on frame 3. There are three cards for four level pages, as
        // "page4" has no card of its own.
        const int frame = k < levelcount1 ? 3 : (k == levelcount1 ? 2 : 1);
        card.gotoAndStop(frame);
        // A locked card is also closed to presses; done cards stay open, so a finished level can
        // be played again.
        card.setPressable(frame != 1);
    }
    if (auto r = root().lock()) {
        r->on(PointerEvent::Click, "gameselect0b",
              [this](const PointerInfo& p) { gameselect0b(p.targetName); });
    }
}

void ChoresGame::gameselect0b(const std::string& clicked) {
    if (justLedOn()) return;
    static constexpr std::array<std::pair<const char*, const char*>, 3> cards{
        {{"level1Mc", "page1"}, {"level2Mc", "page2"}, {"level3Mc", "page3"}}};
    for (const auto& [card, page] : cards) {
        if (clicked != card) continue;
        if (find(card).currentFrame() == 1) return;
        rollsound1();
        if (auto r = root().lock()) r->off(PointerEvent::Click, "gameselect0b");
        root().gotoAndStop(page);
        return;
    }
}

// ---- levels: what the root does on their entry (their own steps come with them) ---------------

void ChoresGame::enterLevel(const LevelPage& page) {
    const std::string label = page.label;
    // The kitchen's entry is its own; the other three pages share the root's part of it.
    if (label == "page2") {
        kitchen_->enter();
        return;
    }
    root().stop();
    restartMusic(page.track, kMusicVolume);
    playEntryAnimation(find("maskAnim"));
    countM = 0;
    countdream = 0;
    find("barMc").gotoAndStop(1);
    ClipRef panel = find("textmc");
    panel.setX(page.panelX);
    panel.setY(page.panelY);
    panel.gotoAndStop(2);
    decorative(find("starmc1a"));
    ClipRef menu = find(page.menuButton);
    menu.setButtonMode(true);
    menu.setChildrenPressable(false);
    hoverControl(menu);
    if (label == "page1") {
        bedroom_->enter();
    } else if (label == "page3") {
        laundry_->enter();
    } else if (label == "page4") {
        ironing_->enter();
    }
}

bool ChoresGame::menuButton(const std::string& pressed) {
    const LevelPage* page = levelPage(screen());
    if (!page || pressed != page->menuButton) return false;
    if (page->menuNeedsButtonMode && !find(page->menuButton).buttonMode()) return false;
    rollsound1();
    // Leaving the page stops its loops and removes its handlers (each level's leave()).
    root().gotoAndStop("selectpage");
    return true;
}

void ChoresGame::leadOn(const std::string& label) {
    ledOnAtMs_ = stage().nowMs();
    root().gotoAndStop(label);
}

bool ChoresGame::justLedOn() const {
    return stage().nowMs() - ledOnAtMs_ < kDoubleClickMs;
}

// ---- end page --------------------------------------------------------------------------------

void ChoresGame::enterEndPage() {
    root().stop();
    bg1soundChannel();
    decorative(find("starmc1a"));
    find("starmc1a").gotoAndStop(2);
    finalsndsound();
    playEntryAnimation(find("maskAnim"));
    games::zoomIn(env(), find("finalmc01"), 0.5);
    wireFinalPage({.fileName = kPictureName,
                   .replaySound = [this] { rollsound(); },
                   .pressSound = [this] { rollsound1(); },
                   .ignoreClick = [this] { return justLedOn(); }});
}

// ---- toggles -----------------------------------------------------------------------------------

void ChoresGame::music(const std::string& pressed) {
    const std::string s = screen();
    const LevelPage* page = levelPage(s);
    // A level page uses the track in its row, the choice and end pages use "bg1", and any other
    // screen uses "bg". The start, choice and end pages begin these same tracks on entry, so
    // switching the music on again there brings back the one that belongs to the screen.
    const char* track = page ? page->track : (s == "selectpage" || s == "endpage") ? "bg1" : "bg";
    toggleMusic(pressed, track, kMusicVolume);
}

void ChoresGame::musicFun1(const std::string& pressed) {
    toggleEffects(pressed,
                  {&btnsoundChannel, &showersoundChannel, &watersoundChannel, &mach01soundChannel,
                   &mach02soundChannel, &shower2soundChannel},
                  [this] { resumeEffects(); });
}

void ChoresGame::resumeEffects() {
    // What the level in progress needs running again.
    const std::string s = screen();
    const int bar = find("barMc").currentFrame();
    if (s == "page1") {
        const int carried = find("dragMc").currentFrame();
        if (carried == 72) mach01sound();
        if (carried == 75) mach02sound();
        if (bar == 7 || bar == 9) timesound();
    } else if (s == "page2") {
        if (find("kitchenMc.pipe01").currentFrame() == 2) shower2sound();
        if (bar == 6) timesound();
    } else if (s == "page3") {
        const int washer = find("wash001.mach001").currentFrame();
        if (washer == 9 || washer == 15) showersound();
        if (bar == 2 || bar == 4 || bar == 6) timesound();
    }
}

void ChoresGame::bgsoundChannel() {
    restartMusic("bg", kMusicVolume);
}
void ChoresGame::bg1soundChannel() {
    restartMusic("bg1", kMusicVolume);
}

// ---- effect sounds
// -------------------------------------------------------------------------------

void ChoresGame::rollsound1() {
    // The short effects from here to starsound share one channel field, so a single stop on
    // btnsoundChannel covers whichever of them it holds.
    playEffect("btn", btnsoundChannel);
}
void ChoresGame::rollsound() {
    playEffect("btns", btnsoundChannel);
}
void ChoresGame::giftsound() {
    playEffect("gift", btnsoundChannel);
}
void ChoresGame::appearsound() {
    playEffect("appear", btnsoundChannel);
}
void ChoresGame::appear1sound() {
    playEffect("appear1", btnsoundChannel);
}
void ChoresGame::pointsound() {
    playEffect("point", btnsoundChannel);
}
void ChoresGame::dropsound() {
    playEffect("drop", btnsoundChannel);
}
void ChoresGame::finalsndsound() {
    playEffect("finalsnd", btnsoundChannel);
}
void ChoresGame::dooropensound() {
    playEffect("dooropen", btnsoundChannel);
}
void ChoresGame::sauce1sound() {
    playEffect("sauce1", btnsoundChannel);
}
void ChoresGame::towelsound() {
    playEffect("towel", btnsoundChannel);
}
void ChoresGame::starsound() {
    playEffect("star", btnsoundChannel);
}

void ChoresGame::timesound() {
    // This sound is started through playSound and not through playEffect or playLoop, so the
    // toggle is tested here.
    if (!effectsOn()) return;
    // A tick started again leaves none behind that nothing could stop.
    watersoundChannel.stop();
    watersoundChannel = playSound("timesnd", 1);
}

void ChoresGame::showersound() {
    // Each loop has a channel of its own, so one machine can be stopped without touching another
    // or the short effects.
    playLoop("shower", showersoundChannel);
}
void ChoresGame::mach01sound() {
    playLoop("mach01", mach01soundChannel);
}
void ChoresGame::mach02sound() {
    playLoop("mach02", mach02soundChannel);
}
void ChoresGame::shower2sound() {
    playLoop("shower2", shower2soundChannel);
}

// ---- the play kit
// ---------------------------------------------------------------------------------

games::HandCarrier ChoresGame::hand() const {
    games::HandCarrier h(stage(), carrier(), "hitMc");
    // The ironing's bare hand (frame 2) holds nothing.
    if (screen() == "page4") h.setEmptyFrames({2});
    return h;
}

void ChoresGame::pickThing(int frame) {
    carrier().gotoAndStop(frame);
    hand().follow(true);
}

void ChoresGame::putThing() {
    hand().emptyHand();
}

void ChoresGame::startFun1() {
    hand().follow(true);
}

void ChoresGame::stopFun1() {
    hand().park(kParkX);
}

void ChoresGame::followPointer(bool hidePointer) {
    hand().follow(hidePointer);
}

void ChoresGame::endRub() {
    // Unlike stopFun1, this keeps the carrier following and does not park it: the hand is emptied
    // while the system pointer shows again.
    followPointer(false);
    carrier().gotoAndStop(1);
}

void ChoresGame::guardPointer(const LevelPage& page) {
    if (page.guardTestsLabel && screen() != page.label) return;
    std::vector<ClipRef> controls{find(page.menuButton), find(toggles_.effects),
                                  find(toggles_.music)};
    if (page.guardsSkip) controls.push_back(find("skip01"));
    hand().guard(controls);
}

void ChoresGame::showText(int frame) {
    ClipRef panel = find("textmc");
    panel.gotoAndStop(frame);
    games::photoIn(env(), panel, 1);
}

void ChoresGame::fadeText() {
    games::fadeOut(env(), find("textmc"), 1);
}

void ChoresGame::praise(int frame) {
    // Changes the frame without the flash that showText adds.
    find("textmc").gotoAndStop(frame);
}

// ---- binding ---------------------------------------------------------------------------------

namespace {
// Goes from the clip through its context to the root's behaviour. A clip without a context, or one
// whose root is already gone, gives null, so callers have to test the result.
ChoresGame* gameOf(const engine::Clip& clip) {
    auto ctx = clip.context();
    auto root = ctx ? ctx->root.lock() : nullptr;
    return root ? root->behaviourAs<ChoresGame>() : nullptr;
}
}  // namespace

void bindChores(engine::GameContext& context, const engine::GameEnv& env) {
    // The factories hold their own copy of env, so they can make clips long after this function
    // has returned.
    context.classes["ChoresGame"] = [env](engine::Clip& c) {
        return std::make_unique<ChoresGame>(c, env);
    };
    context.classes["cir00111_92"] = [env](engine::Clip&) {
        return std::make_unique<StartIntro>(env);
    };
    context.classes["Symbol44_401"] = [env](engine::Clip&) {
        return std::make_unique<Checklist>(env);
    };
    context.classes["lb1copy3_585"] = [](engine::Clip&) { return std::make_unique<LaundryBar>(); };
    context.classes["Symbol28_394"] = [env](engine::Clip&) {
        // No game exists yet at binding time, so the drawn word finds its game through the panel's
        // own root when it is drawn.
        return std::make_unique<PraisePanel>(env, [](engine::Clip& panel, int word) {
            if (ChoresGame* game = gameOf(panel)) game->randomwords = word;
        });
    };
    context.classes["MoClip49copy_96"] = [env](engine::Clip& c) {
        // The address is read from the running game when the link asks for it. An empty setting is
        // turned into no value, so the link clip can tell that there is nothing to open.
        auto address = [](const engine::Clip& clip) -> std::optional<std::string> {
            const ChoresGame* game = gameOf(clip);
            if (!game || game->moreGamesAddress.empty()) return std::nullopt;
            return game->moreGamesAddress;
        };
        return std::make_unique<games::LinkClip>(env, c, "mgameClick", address);
    };
}

}  // namespace chores
