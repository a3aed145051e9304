#pragma once
// What the four games share: the game root's plumbing (screens and their entries, methods and
// sound channels by name, sounds and the two toggles, delayed steps with their screen guard,
// hover growth, buttons), the loading screen, and the final page that saves, prints and
// replays. Each game passes in its own names and values.
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/clip/clip.h"
#include "engine/host/game_env.h"
#include "engine/platform/save_picture.h"

namespace games {

class LevelBase;

// The names of a game's two sound toggles and their pressable parts, and how much the music
// toggle grows under the pointer.
struct ToggleNames {
    std::string music = "snd_mc";
    std::string musicPart = "snd1_mc";
    std::string effects = "snd_mc1";
    std::string effectsPart = "snd1_mc1";
    double musicGrowth = 0.05;
};

// A screen of the game root: its label and its entry.
struct Screen {
    std::string label;
    std::function<void()> enter;
};

// A control of a screen: its clip's name and the name its click handler is registered under.
struct NamedButton {
    std::string clip;
    std::string handler;
};

// The final page's three buttons: replay goes back to the start page, save and print take the
// finished picture. Each game gives its own names, sizes and sounds.
struct FinalPage {
    std::string picture = "finalBg";  // the clip saved and printed
    int width = 800;                  // the saved picture's size in pixels
    int height = 480;
    std::string fileName{};  // what the save dialog proposes
    std::string startLabel = "startpage";
    NamedButton replay{"replaybtn", "replayFun"};
    NamedButton save{"saveBut", "onSavePictureButtonClicked"};
    NamedButton print{"printBut", "printFunc"};
    std::function<void()> replaySound{};  // the replay button's press sound
    std::function<void()> pressSound{};   // the save and print buttons' press sound
    // While this says so, the buttons take no click (e.g. just after a double click led here).
    std::function<bool()> ignoreClick{};
};

class GameRoot : public engine::Behaviour {
  public:
    GameRoot(engine::Clip& root, const engine::GameEnv& env, ToggleNames toggles = {});
    ~GameRoot() override;
    GameRoot(const GameRoot&) = delete;
    GameRoot& operator=(const GameRoot&) = delete;

    const engine::GameEnv& env() const { return env_; }
    engine::Stage& stage() const { return env_.stage; }
    const engine::ClipRef& root() const { return root_; }
    engine::ClipRef find(std::string_view path) const { return root_.find(path); }
    // The label in force on the game root: the screen shown.
    std::string screen() const { return root_.currentLabel(); }

    // A method of the game root, callable by name from the package's frame actions.
    void method(const std::string& name, std::function<void()> fn);
    bool call(std::string_view name) const;
    // A table of methods by name, each a member function of the game:
    //   methods<MyGame>({{"rollsound", &MyGame::rollsound}, ...});
    template <class Game>
    void methods(std::initializer_list<std::pair<const char*, void (Game::*)()>> table) {
        static_assert(std::is_base_of_v<GameRoot, Game>);
        Game* game = static_cast<Game*>(this);
        for (const auto& [name, fn] : table) method(name, [game, fn] { (game->*fn)(); });
    }
    // The sound channels the package's frame actions stop by name; each is a field of the
    // game, so it lives as long as the calls can come.
    void channels(std::initializer_list<std::pair<const char*, engine::Playback*>> table);

    // --- sounds
    bool musicOn() const;    // the music toggle shows frame 1
    bool effectsOn() const;  // the effects toggle shows frame 1
    // Plays a library sound; an empty handle when the sound is not in the package.
    engine::Playback playSound(std::string_view name, int loops, double volume = 1);
    // An effect: plays only while effects are on, into `channel` (which then holds it).
    void playEffect(std::string_view name, engine::Playback& channel, int loops = 1);
    // A looping effect: stops what the channel holds first, then plays 1000 times.
    void playLoop(std::string_view name, engine::Playback& channel);
    // Stops the music channel and, if music is on, plays `track` from its start 1000 times.
    void restartMusic(std::string_view track, double volume);
    void stopAllSounds();
    // A new run: the music channel and `effects` forget what they held (it belonged to the
    // last run).
    void forgetChannels(std::initializer_list<engine::Playback*> effects);
    // The music toggle's press handler: a press on its pressable part switches the music off
    // (frame 2), or on again (frame 1) with `track` from its start, 1000 times at `volume`; on a
    // screen without music (`track` empty) it stays off. False when the press was elsewhere.
    bool toggleMusic(const std::string& pressed, const std::string& track, double volume);
    // The effects toggle's press handler: a press on its pressable part switches the effects
    // off (frame 2) and stops `loops`, or on again (frame 1) and then runs `resume`, which
    // starts again what the screen shown needs. False when the press was elsewhere.
    bool toggleEffects(const std::string& pressed, std::initializer_list<engine::Playback*> loops,
                       const std::function<void()>& resume = {});
    // The two toggles on the start page: pressable, with hover growth, and their press
    // handlers "music" and "musicFun1" on the game root (by name: a replay adds none twice).
    void wireToggles(std::function<void(const std::string&)> music,
                     std::function<void(const std::string&)> effects);
    engine::Playback bgChannel;

    // --- steps
    // A visit is the time between the root's arrival at a screen and its arrival at another.
    int visit() const { return visit_; }
    // Runs `step` after `ms`, but only if the game root still shows `screenLabel` then and has
    // not left it since (a step scheduled in one visit never runs in a later one). The frame
    // actions' delayed method calls go through here too, guarded by the screen shown then.
    void delayedStep(double ms, std::string screenLabel, std::function<void()> step);
    // The same, guarded by the screen shown now.
    void delayedStep(double ms, std::function<void()> step) {
        delayedStep(ms, screen(), std::move(step));
    }

    // --- controls
    // Hand pointer, children not pressable, and a handler for clicks (or presses).
    void wireButton(const engine::ClipRef& control, const std::string& handlerName,
                    std::function<void()> onClick,
                    engine::PointerEvent event = engine::PointerEvent::Click);
    // The same, with the game's hover growth.
    void wireControl(const engine::ClipRef& control, const std::string& handlerName,
                     std::function<void()> onClick);
    // A clip that only decorates (an entry flash, a star burst): it takes no presses, so the
    // controls beneath it stay live while it plays.
    void decorative(const engine::ClipRef& clip);
    // Plays the screen's entry animation from its frame 2.
    void playEntryAnimation(const engine::ClipRef& clip);
    // Hover growth: rolling over the control plays `sound`, records it as `overMc` and grows
    // it by `grow` about the centre of its picture, so that it stays under the pointer
    // whatever its origin; the next pointer-out anywhere on the screen shrinks it back and
    // stops listening.
    void addHover(const engine::ClipRef& control, double grow, std::function<void()> sound);
    // The game's hover growth: its hover sound, and 0.05 in both scales (the music toggle as
    // its toggle names say).
    void hoverControl(const engine::ClipRef& control);
    static constexpr double kHoverGrowth = 0.05;
    void itemOverFun(const engine::ClipRef& control, double grow);
    void outFun();
    engine::ClipRef overMc;
    double overGrow = 0;
    engine::Point overShift{};  // what the growth moved the control by, to keep it centred

    // --- the final picture
    // Drawn in its own coordinates into width x height pixels on white, saved as JPEG 100 where
    // the save dialog says; `done` hears how it went once the dialog has answered. While the
    // dialog is open with an earlier save, nothing is done and false is returned.
    bool savePicture(const engine::ClipRef& picture, int width, int height,
                     const std::string& fileName, engine::SavePictureDone done = {});
    // Prints the picture if a print job starts: scaled down to the page width when wider,
    // on as many pages as its height needs; its size is restored afterwards.
    void printPicture(const engine::ClipRef& picture);
    // Wires the final page's buttons (click and hover growth) as `page` names them: replay
    // goes to the start page, save and print take the picture, each with its sound first.
    void wireFinalPage(FinalPage page);

    // --- the loading screen: the root stops and its bar follows the loading; once all is
    // loaded the bar hides and the root goes to frame 1 of the scene "Game".
    void startLoading(std::string barName);

    // --- the loading bar: one frame per whole percent loaded; true once all is loaded.
    bool preloadStep(const engine::ClipRef& bar);
    // The bytes of the package loaded and in total, as its loader reported them.
    double percentLoaded() const;
    bool byteCountsKnown() const;

    // Per-tick handler owned by the game root.
    void onTick(const std::string& name, std::function<void()> fn);
    void offTick(const std::string& name);

    std::function<void()> hoverSound;  // the game's hover sound, for addHover defaults

    // --- levels
    // A level registers itself (LevelBase does so): when the root leaves the level's screen,
    // the level's leave() runs before the next screen's entry.
    void addLevel(LevelBase& level);
    void removeLevel(const LevelBase& level);

  protected:
    void arrived(engine::Clip& clip, int frame) override;
    // The entries of the game's screens: `loading` on the root's first frame, whatever its
    // label, and the others by the label the root arrives at.
    void screens(std::function<void()> loading, std::vector<Screen> entries);
    // The entry of the screen the game root has just arrived at: by default as screens() says.
    virtual void enterScreen(const std::string& label, int frame);

    const ToggleNames toggles_;

  private:
    // What the final page's buttons do.
    void replayFinalPage();
    void saveFinalPicture();
    void printFinalPicture();

    engine::GameEnv env_;
    engine::ClipRef root_;
    std::weak_ptr<engine::GameContext> context_;
    int visit_ = 0;
    std::string arrivedAt_;  // the label of the screen of this visit
    FinalPage finalPage_;    // as the final page's last entry wired it
    std::function<void()> loadingEntry_;
    std::vector<Screen> screens_;
    std::vector<LevelBase*> levels_;  // not owned: each level removes itself
};

}  // namespace games
