#pragma once
// The hotel game's root: its seven screens, its state, its sounds and its two toggles.
#include <memory>
#include <string>

#include "games/common/game_root.h"
#include "games/hotel/links.h"

namespace hotel {

class Page2;
class HotelLevel1;

class HotelGame : public games::GameRoot {
  public:
    static constexpr double kMusicVolume = 0.5;
    static constexpr const char* kPictureName = "Dabbleton.jpg";

    HotelGame(engine::Clip& root, const engine::GameEnv& env);
    ~HotelGame() override;

    // State held while the game is loaded.
    std::string gameName;
    int selectNo1 = 0;  // levels finished: 0 none, 1 level 1 last, 2 level 2
    int roomval1 = 0, roomval2 = 0, roomval3 = 0;
    int dreamCount = 0, dustCount = 0, keyCount = 0;
    double bgX1 = 0, bgY1 = 0;
    int randomwords = 0;  // the praise word last drawn on page 2 (1 to 4)
    // The configured parts of the web links' addresses.
    LinkSettings linkSettings = LinkSettings::fromBuild();

    engine::Playback btnsoundChannel;
    engine::Playback watersoundChannel;  // the countdown's tick
    engine::Playback dryersoundChannel;  // the dryer loop

    // Screens.
    void playbutfunc();
    void gameselect0(const std::string& pressed);
    void music(const std::string& pressed);
    void musicFun1(const std::string& pressed);
    void bgsoundChannel();
    void bg1soundChannel();
    void dressupFun_1();

    // Effect sounds, each only while effects are on.
    void rollsound1();
    void rollsound();
    void appearsound();
    void appear1sound();
    void giftsound();
    void starsound();
    void finalsndsound();
    void towelsound();
    void put3sound();
    void pointsound();
    void timesound();
    void dryersound();

    // The two levels.
    Page2& page2() const { return *page2_; }
    HotelLevel1& level1() const { return *level1_; }

  private:
    void enterStartPage();
    void enterSelectPage();
    void enterEndPage();
    void setArrow(const engine::ClipRef& arrow, bool active);
    void layOutCards();
    // Effects on again: the loops and the tick the level in progress needs, started again.
    void resumeEffects();
    std::shared_ptr<HotelLevel1> level1_;  // the screen "level1"
    std::unique_ptr<Page2> page2_;         // the screen "page2"
};

// Binds the hotel's classes to its package's class names.
void bindHotel(engine::GameContext& context, const engine::GameEnv& env);

}  // namespace hotel
