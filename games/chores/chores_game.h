#pragma once
// The chores game's root: its eight screens, its state, its sounds and two toggles, the menu
// buttons that leave a level early, and the play kit that its four level pages share (the
// carrier, the pointer guard, rub steps, the praise and text panel).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "games/common/game_root.h"
#include "games/common/hand_carrier.h"

namespace chores {

class Bedroom;
class Kitchen;
class ChoresLaundry;
class ChoresIroning;

// What the root knows of each level page: its music, its menu button and the kit's values for
// it. Its handlers and loops are the level's own (its leave() removes and stops them).
struct LevelPage {
    const char* label;
    const char* track;  // "bg" or "bg1"
    const char* menuButton;
    bool menuNeedsButtonMode;  // the button acts only while its button mode is on
    bool guardTestsLabel;      // the pointer guard runs only while the page is shown
    bool guardsSkip;           // the kitchen's skip button is guarded too
    double panelX, panelY;     // where the page places the text panel
};

// The four level pages; nothing for another label.
const LevelPage* levelPage(std::string_view label);

class ChoresGame : public games::GameRoot {
  public:
    static constexpr double kMusicVolume = 0.6;
    static constexpr const char* kPictureName = "Mirrowyn.jpg";
    static constexpr double kParkX = 1000;  // where the kitchen parks its carrier

    ChoresGame(engine::Clip& root, const engine::GameEnv& env);

    // State held while the game is loaded.
    std::string gameName;
    int levelcount1 = 0;  // levels finished, counted from 1 (1: none yet, 4: all)
    int countM = 0;
    int countdream = 0;   // 1 while the pointer is held down in the ironing
    int randomwords = 0;  // the praise word last drawn, 1 to 4
    // The more-games address (a build setting, empty by default).
    std::string moreGamesAddress;

    engine::Playback btnsoundChannel;
    engine::Playback watersoundChannel;    // the timer's tick
    engine::Playback showersoundChannel;   // the washing machine
    engine::Playback mach01soundChannel;   // the vacuum cleaner
    engine::Playback mach02soundChannel;   // the bedroom's third tool
    engine::Playback shower2soundChannel;  // the kitchen tap

    // Screens.
    void playbutfunc();
    void gameselect0b(const std::string& clicked);
    void music(const std::string& pressed);
    void musicFun1(const std::string& pressed);
    void bgsoundChannel();
    void bg1soundChannel();
    // A press on a level's menu button: true when it left the level.
    bool menuButton(const std::string& pressed);
    // A level's closing panel leads on to `label` by its next button. What that screen shows
    // under the button takes no click for a double click's time, so that a double click on the
    // button does not go on into the level choice's card or the end page's buttons.
    void leadOn(const std::string& label);
    static constexpr double kDoubleClickMs = 500;

    // Effect sounds, each only while effects are on.
    void rollsound1();
    void rollsound();
    void giftsound();
    void appearsound();
    void appear1sound();
    void pointsound();
    void dropsound();
    void finalsndsound();
    void dooropensound();
    void sauce1sound();
    void towelsound();
    void starsound();
    void timesound();
    void showersound();
    void mach01sound();
    void mach02sound();
    void shower2sound();

    // --- the play kit
    engine::ClipRef carrier() const { return find("dragMc"); }
    // The carrier as the page shown holds it (its tip hitMc; the ironing's bare hand empty).
    games::HandCarrier hand() const;
    // Pick on the bedroom, laundry and ironing pages: the carrier shows the thing's frame and
    // follows the pointer; the system pointer hides.
    void pickThing(int frame);
    // Put on those pages: nothing shown, the pointer shows; the carrier keeps following.
    void putThing();
    // The kitchen's pick-up (the caller then sends the carrier to the thing's frame) and put.
    void startFun1();
    void stopFun1();
    // The carrier follows the pointer (origin locked) and shows; the system pointer hides when
    // asked to, and shows otherwise.
    void followPointer(bool hidePointer);
    // The end of a rub chore on the bedroom and ironing pages.
    void endRub();
    // The pointer guard of the page shown (run by the page's move handler after its rubbing).
    void guardPointer(const LevelPage& page);
    // An instruction text of the panel: to its frame, flashed in over 1 s.
    void showText(int frame);
    // The panel fades out over 1 s.
    void fadeText();
    // A praise: the panel to its praise frame (1, or 4 in the bedroom and the ironing).
    void praise(int frame = 1);

    Kitchen& kitchen() const { return *kitchen_; }

  private:
    // Whether a panel's next button led onto this screen less than a double click ago.
    bool justLedOn() const;
    // Effects on again: the loops and the tick the level in progress needs, started again.
    void resumeEffects();
    double ledOnAtMs_ = -1e9;
    std::shared_ptr<Kitchen> kitchen_;  // the kitchen page's steps and handlers
    void enterStartPage();
    void enterSelectPage();
    void enterEndPage();
    void enterLevel(const LevelPage& page);
    std::shared_ptr<ChoresLaundry> laundry_;  // "page3"
    std::shared_ptr<ChoresIroning> ironing_;  // "page4"
    std::shared_ptr<Bedroom> bedroom_;        // the first level, made on its first visit
};

// Binds the chores game's classes to its package's class names.
void bindChores(engine::GameContext& context, const engine::GameEnv& env);

}  // namespace chores
