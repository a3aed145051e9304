#pragma once
// The activities game's root: its seven screens, the level progress and design record, the
// two toggles, the sounds, hover growth, the pointer guard of the levels, the level carousel,
// the result panel with its random stars, the menu button and the more-games address.
#include <array>
#include <memory>
#include <string>

#include "engine/clip/color.h"
#include "games/common/game_root.h"

namespace games {
class LevelBase;
}

namespace activities {

class ActivitiesLevel1;
class ActivitiesLevel3;
class Level2;

// The more-games address: the build's setting TT_ACTIVITIES_MORE_GAMES (empty by default).
std::string moreGamesAddressFromBuild();

class ActivitiesGame : public games::GameRoot {
  public:
    static constexpr double kMusicVolume = 0.4;
    static constexpr const char* kPictureName = "Pipkadee.jpg";
    static constexpr int kPictureWidth = 1280;
    static constexpr int kPictureHeight = 768;
    // Card x positions of the carousel.
    static constexpr double kMiddle = 400;
    static constexpr double kParkedRight = 1200;
    static constexpr double kParkedLeft = -300;
    static constexpr double kSlidLeft = -350;

    ActivitiesGame(engine::Clip& root, const engine::GameEnv& env);

    // --- state shared by the screens (cleared on every start-page entry)
    int levelNum = 0;   // the level finished last, 0 to 3
    int checkNum1 = 0;  // step counter of the level in progress
    int checkNum2 = 0;  // its sub-step counter
    int starthit1 = 0;  // checkpoint progress of the gesture in progress
    // The design record: frames of the design's layers at level 2's last finish.
    int Num1_1 = 0, Num1_2 = 0, Num1_3 = 0, Num1_4 = 0, Num1_5 = 0, Num1_6 = 0, Num1_7 = 0;
    bool NBoo1 = false, NBoo2 = false, NBoo3 = false, NBoo4 = false;
    engine::ColorMatrix mColourMatrix{};  // the grey filter of locked cards
    std::string moreGamesAddress = moreGamesAddressFromBuild();

    engine::Playback btnsoundChannel;
    engine::Playback timesoundChannel;   // the pour sound
    engine::Playback heartsoundChannel;  // the shower loop

    // --- screens and controls
    void starFun1();
    void playbutfunc();
    void gamesUrl();
    void stFun1();
    void stFun2();
    void selectclick(const std::string& pressed);
    void music(const std::string& pressed);
    void musicFun1(const std::string& pressed);
    void mmove_Fun();
    void menuFunn();
    // The result panel of levels 1 and 3: sets the progress, slides the panel in and, 900 ms
    // later, brings in the stars.
    void showResultPanel(int finishedLevel);
    void Lev2_call09();
    void Fun2();

    // --- music and effects
    void bg1soundChannel();
    void bg2soundChannel();
    void clicksound();
    void rollsound();
    void skatingsound();
    void panelsound();
    void panel2sound();
    void pointsound();
    void correctsound();
    void levelupsound();
    void finalsound();
    void soapsound();
    void eatsound();
    void bubblesound();
    void scissorsound();
    void poursound();
    void showersound();

    // Hover growth: 0.10 for the music toggle, 0.05 for every other control.
    void hover(const engine::ClipRef& control) { hoverControl(control); }
    // A level card: locked (grey, padlock, not live) or live.
    void setCardLocked(const engine::ClipRef& card, bool locked);
    // Level 2's play: its cloth choice and the state of its strokes.
    Level2& level2() const { return *level2_; }

  private:
    void enterStartPage();
    void enterSelectPage();
    void enterLevel(int level);
    void enterFinalPage();
    void wireTogglesAndGuard();  // the toggles, and the levels' pointer guard
    void setArrow(const engine::ClipRef& arrow, bool shown);
    void slide(const engine::ClipRef& card, double x);
    void leaveLevelToSelect();
    games::LevelBase& levelAt(int level) const;

    std::shared_ptr<ActivitiesLevel1> level1_;  // the screen "level1"
    std::shared_ptr<ActivitiesLevel3> level3_;  // the screen "level3"
    std::shared_ptr<Level2> level2_;            // the screen "level2"
};

// Binds the activities game's classes to its package's class names.
void bindActivities(engine::GameContext& context, const engine::GameEnv& env);

}  // namespace activities
