/*
 * Runs the hotel game around its two levels: the constructor registers the methods that clips call
 * by name, the channels and the screen table, and entering a screen then runs that screen's
 * function. The start page clears the progress, the select page lays out its cards from selectNo1,
 * and the end page brings in finalmc01. Music is chosen by screen. Short effects share
 * btnsoundChannel, while the tick and the dryer have channels of their own, so that they can be
 * stopped and resumed separately. bindHotel ties the package's class names to the C++ classes.
 */
#include "games/hotel/hotel_game.h"

#include "games/hotel/level1.h"
#include "games/hotel/page2.h"
#include "games/hotel/portal_preloader.h"

namespace hotel {

using engine::ClipRef;
using engine::PointerEvent;
using engine::PointerInfo;

HotelGame::HotelGame(engine::Clip& root, const engine::GameEnv& env) : GameRoot(root, env) {
    hoverSound = [this] { rollsound(); };
    // The methods the package's clips call by name.
    methods<HotelGame>({
        {"rollsound1", &HotelGame::rollsound1},
        {"rollsound", &HotelGame::rollsound},
        {"appearsound", &HotelGame::appearsound},
        {"appear1sound", &HotelGame::appear1sound},
        {"giftsound", &HotelGame::giftsound},
        {"starsound", &HotelGame::starsound},
        {"finalsndsound", &HotelGame::finalsndsound},
        {"towelsound", &HotelGame::towelsound},
        {"put3sound", &HotelGame::put3sound},
        {"pointsound", &HotelGame::pointsound},
        {"timesound", &HotelGame::timesound},
        {"dryersound", &HotelGame::dryersound},
        {"bgsoundChannel", &HotelGame::bgsoundChannel},
        {"bg1soundChannel", &HotelGame::bg1soundChannel},
        {"dressupFun_1", &HotelGame::dressupFun_1},
    });
    channels({
        {"watersoundChannel", &watersoundChannel},
        {"dryersoundChannel", &dryersoundChannel},
        {"bgChannel", &bgChannel},
    });
    // Both levels exist before the screen table is set, whose entries dereference page2_ and
    // level1_; they live as long as the game, so entering a level again reuses the same object.
    page2_ = std::make_unique<Page2>(*this);
    level1_ = std::make_shared<HotelLevel1>(*this);
    screens(
        [this] {
            gameName = "dabbleton";
            startLoading("barra_mc");
        },
        {
            // The preloader clip on this screen does the rest.
            {"Preloader", [this] { this->root().stop(); }},
            {"startpage", [this] { enterStartPage(); }},
            {"selectpage", [this] { enterSelectPage(); }},
            {"endpage", [this] { enterEndPage(); }},
            {"page2", [this] { page2_->enter(); }},
            {"level1", [this] { level1_->enter(); }},
        });
}

// Defined here, where Page2 is a complete type: the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
HotelGame::~HotelGame() = default;

// ---- start page --------------------------------------------------------------------------------

void HotelGame::enterStartPage() {
    wireToggles([this](const std::string& p) { music(p); },
                [this](const std::string& p) { musicFun1(p); });
    root().stop();
    playEntryAnimation(find("maskAnim"));
    decorative(find("starmc1"));
    find("starmc1").gotoAndPlay(2);
    selectNo1 = 0;
    roomval1 = roomval2 = roomval3 = 0;
    wireControl(find("playbut"), "playbutfunc", [this] { playbutfunc(); });
    overMc = {};
    // The music is started last, after the stop of sounds, so that the stop does not take it too.
    stopAllSounds();
    forgetChannels({&btnsoundChannel, &watersoundChannel, &dryersoundChannel});
    bgsoundChannel();
}

void HotelGame::playbutfunc() {
    rollsound1();
    root().gotoAndStop("selectpage");
}

// ---- level choice page -----------------------------------------------------------------------

void HotelGame::setArrow(const ClipRef& arrow, bool active) {
    // Frame 1 shows the arrow active, frame 2 inactive. Button mode doubles as the enabled flag
    // that gameselect0 reads, so the three settings must change together.
    arrow.gotoAndStop(active ? 1 : 2);
    arrow.setPressable(active);
    arrow.setButtonMode(active);
    if (active) hoverControl(arrow);
}

void HotelGame::layOutCards() {
    ClipRef icon01 = find("icon01");
    ClipRef icon02 = find("icon02");
    struct Row {
        double x1;
        int f1;
        double x2;
        int f2;
        bool p2;
        bool s1;
        bool s2;
    };
    // One row for each selectNo1, with 400 as the middle place. With 1, icon01 waits at -300 on
    // frame 3, icon02 stands at 400 on frame 2 and can be pressed, and s1 is the active arrow.
    // Frame 1, given to icon02 in row 0, marks a card that gameselect0 refuses.
    static constexpr Row rows[] = {
        {400, 2, 1200, 1, false, false, true},
        {-300, 3, 400, 2, true, true, false},
        {400, 3, 1200, 3, true, false, true},
    };
    // Clamped, so a value outside 0 to 2 takes the nearest row instead of reading past the table:
    // 5 gives row 2.
    const Row& r = rows[std::clamp(selectNo1, 0, 2)];
    icon01.setX(r.x1);
    icon01.gotoAndStop(r.f1);
    icon01.setPressable(true);
    icon02.setX(r.x2);
    icon02.gotoAndStop(r.f2);
    icon02.setPressable(r.p2);
    setArrow(find("s1"), r.s1);
    setArrow(find("s2"), r.s2);
}

void HotelGame::enterSelectPage() {
    root().stop();
    bg1soundChannel();
    playEntryAnimation(find("maskAnim"));
    ClipRef icon01 = find("icon01");
    ClipRef icon02 = find("icon02");
    icon01.setX(400);
    icon02.setX(1200);
    for (const char* name : {"icon01", "icon02", "s1", "s2"}) {
        find(name).setChildrenPressable(false);
    }
    for (const ClipRef& card : {icon01, icon02}) {
        hoverControl(card);
        card.setButtonMode(true);
    }
    layOutCards();
    if (auto r = root().lock()) {
        // The name given here is the one gameselect0 uses to take the handler off.
        r->on(PointerEvent::Click, "gameselect0",
              [this](const PointerInfo& i) { gameselect0(i.targetName); });
    }
}

void HotelGame::gameselect0(const std::string& pressed) {
    ClipRef icon01 = find("icon01");
    ClipRef icon02 = find("icon02");
    ClipRef s1 = find("s1");
    ClipRef s2 = find("s2");
    auto slide = [this](const ClipRef& card, double x) {
        engine::TweenDef t;
        t.x = x;
        t.durationSec = 0.7;
        t.ease = engine::Easing::StrongOut;
        env().tweens.tween(card, t);
    };
    if (pressed == "s1" && s1.buttonMode()) {
        rollsound1();
        // The slide starts only from rest: while icon02 is still on its way to 400, the press
        // makes the click sound alone.
        if (icon02.x() == 400) {
            appear1sound();
            setArrow(s2, true);
            setArrow(s1, false);
            slide(icon01, 400);
            slide(icon02, 1200);
        }
    } else if (pressed == "s2" && s2.buttonMode()) {
        rollsound1();
        if (icon01.x() == 400) {
            appear1sound();
            setArrow(s2, false);
            setArrow(s1, true);
            slide(icon01, -300);
            slide(icon02, 400);
        }
    } else if ((pressed == "icon01" || pressed == "icon02")) {
        ClipRef card = pressed == "icon01" ? icon01 : icon02;
        // A card on frame 1 is closed: the press does nothing and the handler stays.
        if (card.currentFrame() == 1) return;
        rollsound();
        // Taken off before the screen changes, so that a second click cannot choose a level again.
        if (auto r = root().lock()) r->off(PointerEvent::Click, "gameselect0");
        root().gotoAndStop(pressed == "icon01" ? "level1" : "page2");
    }
}

// ---- end page --------------------------------------------------------------------------------

void HotelGame::enterEndPage() {
    root().stop();
    bgsoundChannel();
    // Hidden now, since dressupFun_1 brings it in with a zoom 500 ms later.
    find("finalmc01").setVisible(false);
    decorative(find("stareff01_317"));
    playEntryAnimation(find("maskAnim"));
    delayedStep(500, [this] { dressupFun_1(); });
    wireFinalPage({.fileName = kPictureName,
                   .replaySound = [this] { rollsound(); },
                   .pressSound = [this] { rollsound1(); }});
}

void HotelGame::dressupFun_1() {
    // Clips can call this by name as well, so a call on another screen is dropped.
    if (screen() != "endpage") return;
    appearsound();
    decorative(find("starmc1"));
    find("starmc1").gotoAndPlay(2);
    finalsndsound();
    engine::TransitionDef zoom;
    zoom.kind = engine::TransitionKind::Zoom;
    zoom.direction = engine::TransitionDirection::In;
    zoom.durationSec = 0.5;
    zoom.ease = engine::Easing::StrongOut;
    env().transitions.start(find("finalmc01"), zoom);
}

// ---- toggles -----------------------------------------------------------------------------------

void HotelGame::music(const std::string& pressed) {
    // The pairs must match what the screens start on entry: bgsoundChannel for "bg",
    // bg1soundChannel for "bg1". On "level1", for example, the toggle works on "bg", which the
    // level's onEnter started.
    const std::string s = screen();
    std::string track;
    if (s == "startpage" || s == "level1" || s == "endpage") track = "bg";
    if (s == "selectpage" || s == "page2") track = "bg1";
    toggleMusic(pressed, track, kMusicVolume);
}

void HotelGame::musicFun1(const std::string& pressed) {
    // The two lasting sounds are named here, and resumeEffects decides which of them should run
    // again when effects return.
    toggleEffects(pressed, {&watersoundChannel, &dryersoundChannel}, [this] { resumeEffects(); });
}

void HotelGame::resumeEffects() {
    // What the level in progress needs running again.
    const std::string s = screen();
    if (s == "page2") {
        // What should sound is read from the clips' frames, not from a flag, so it holds whatever
        // happened while effects were off. In level 1, frame 6 of dragMcc is the dryer in hand.
        const int bar = find("barMc").currentFrame();
        if (bar == 4 || bar == 6) timesound();
        const int carried = find("dragMc").currentFrame();
        if (carried == 8 || carried == 14) dryersound();
    } else if (s == "level1") {
        if (find("dragMcc").currentFrame() == 6) dryersound();
    }
}

void HotelGame::bgsoundChannel() {
    restartMusic("bg", kMusicVolume);
}
void HotelGame::bg1soundChannel() {
    restartMusic("bg1", kMusicVolume);
}

// ---- effect sounds
// -------------------------------------------------------------------------------

void HotelGame::rollsound1() {
    playEffect("btn", btnsoundChannel);
}
void HotelGame::rollsound() {
    playEffect("btns", btnsoundChannel);
}
void HotelGame::appearsound() {
    playEffect("appear", btnsoundChannel);
}
void HotelGame::appear1sound() {
    playEffect("appear1", btnsoundChannel);
}
void HotelGame::giftsound() {
    playEffect("gift", btnsoundChannel);
}
void HotelGame::starsound() {
    playEffect("star", btnsoundChannel);
}
void HotelGame::finalsndsound() {
    playEffect("finalsnd", btnsoundChannel);
}
void HotelGame::towelsound() {
    playEffect("towel", btnsoundChannel);
}
void HotelGame::put3sound() {
    playEffect("put3", btnsoundChannel);
}
void HotelGame::pointsound() {
    playEffect("point", btnsoundChannel);
}

void HotelGame::timesound() {
    // playSound is called directly here, not through playEffect, so the effects toggle is tested
    // first.
    if (!effectsOn()) return;
    // A repeated start leaves no tick behind that nothing could stop.
    watersoundChannel.stop();
    watersoundChannel = playSound("timesnd", 1);
}

void HotelGame::dryersound() {
    playLoop("dryer", dryersoundChannel);
}

// ---- binding ---------------------------------------------------------------------------------

void bindHotel(engine::GameContext& context, const engine::GameEnv& env) {
    // Each factory holds its own copy of env, since it may run after bindHotel has returned. The
    // keys must match the package's class names exactly.
    context.classes["HotelGame"] = [env](engine::Clip& c) {
        return std::make_unique<HotelGame>(c, env);
    };
    context.classes["PortalPreloader"] = [env](engine::Clip& c) {
        return std::make_unique<PortalPreloader>(env, c);
    };
    context.classes["loadingcopy6_89"] = [env](engine::Clip&) {
        return std::make_unique<LoadingBar>(env);
    };
    context.classes["LOGOEND_186"] = [env](engine::Clip& c) {
        return std::make_unique<EndLogoLink>(env, c);
    };
    context.classes["Symbol64_77"] = [env](engine::Clip& c) {
        return std::make_unique<MoreGamesLink>(env, c);
    };
    context.classes["PortalLogoButton"] = [env](engine::Clip& c) {
        return std::make_unique<PortalLogoLink>(env, c);
    };
    context.classes["Symbol28copy_740"] = [env](engine::Clip& c) {
        return std::make_unique<PraiseWords>(env, c);
    };
    context.classes["animatiebutoane_17"] = [env](engine::Clip& c) {
        return std::make_unique<LinkStrip>(env, c);
    };
}

}  // namespace hotel
