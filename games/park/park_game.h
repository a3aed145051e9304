#pragma once
// The park game's root: its six screens (loading, start page, level choice, the two levels and
// the final page), its level progress, its sounds and its two toggles.
#include <memory>
#include <optional>
#include <string>

#include "engine/clip/color.h"
#include "games/common/game_root.h"
#include "games/park/links.h"

namespace park {

class ParkLevel2;

class ParkLevel1;

class ParkGame : public games::GameRoot {
  public:
    static constexpr double kMusicVolume = 0.4;
    static constexpr double kMusicToggleGrowth = 0.10;  // its hover growth (other controls 0.05)
    static constexpr const char* kPictureName = "Sprocklin.jpg";
    static constexpr int kPictureWidth = 800;
    static constexpr int kPictureHeight = 480;

    ParkGame(engine::Clip& root, const engine::GameEnv& env);

    // State held while the game is loaded.
    std::string gameName;
    int selectNo1 = 0;      // levels finished: 0 none, 1 level 1
    int countQ = 0;         // level 1: pieces of litter counted in the bin
    bool horsevar = false;  // level 1: the spring horse has been pressed
    // The grey filter of locked and disabled things, built at every start-page entry.
    std::optional<engine::ColorMatrix> mColourMatrix;
    // The configured parts of the more-games address.
    LinkSettings linkSettings = LinkSettings::fromBuild();

    engine::Playback btnsoundChannel;
    engine::Playback watersoundChannel;  // the water tools' loop
    engine::Playback dryersoundChannel;  // the dryer's loop

    // Screens.
    void playbutfunc();
    void downfun10(const std::string& pressed, bool buttonMode);  // the level choice
    void music(const std::string& pressed);
    void musicFun1(const std::string& pressed);
    void mmove_Fun();  // the pointer guard of the levels
    void bg1soundChannel();
    void bg2soundChannel();

    // Effect sounds, each only while effects are on.
    void rollsound();
    void rollsound1();
    void clicksound();
    void panel2sound();
    void correctsound();
    void bubblesound();
    void dressupsound();
    void giftsound();
    void spraysound();
    void soapsound();
    void mixsound();
    void towelsound();
    void hammersound();
    void iconsound();
    void effectsound();
    void showersound();
    void dryersound();

    // The screen "level2".
    ParkLevel2& level2() { return *level2_; }

  private:
    void enterStartPage();
    void enterSelectPage();
    void enterFinalPage();
    std::shared_ptr<ParkLevel1> level1_;  // the screen "level1"
    bool onLevel() const;

    std::shared_ptr<ParkLevel2> level2_;
};

// Binds the park's classes to its package's class names.
void bindPark(engine::GameContext& context, const engine::GameEnv& env);

}  // namespace park
