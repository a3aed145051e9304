#pragma once
// The hotel's first level, the screen "level1": one hotel room, tidied (three items put away,
// three papers binned) and then cleaned in seven parts, each after a reward bubble. Its methods
// the few that the package's clips (foams, fills) call are entries of the level's chain and
// methods of HotelGame by their names.
#include <string>

#include "engine/clip/clip.h"
#include "games/common/level_base.h"

namespace hotel {

class HotelGame;

class HotelLevel1 : public games::LevelBase {
  public:
    static constexpr const char* kScreen = "level1";
    static constexpr int kSpotClean = 150;  // a rubbed spot's clean frame

    explicit HotelLevel1(HotelGame& game);

    // The level's handlers on the whole screen of the app.
    void downFun1(const engine::PointerInfo& info);
    void moveFun1();
    void upFun1();

    // The carrier `dragMcc`.
    void startDragFun01();  // pickUp
    void stopDragFun01();   // putDown

    // The opening.
    void dustcallFun();  // one item put away
    void stepone1();     // the papers offered
    void dustbinFun();   // the opening's end

    // The scene zoom of `bgMc`.
    void zoombginFun();   // the walls
    void zoombginFun1();  // the sofa
    void zoombgoutFun();  // back home

    // The reward bubble and the parts it leads to.
    void stepone7();
    void stepone8();
    // Cleaning 1: the floor.
    void stepone2();
    void stepone3();
    void stepone4();
    // Cleaning 2: the floor foams.
    void stepone5();
    void stepone6();
    void stepone9();  // a floor foam has been sprayed
    void stepone10();
    void stepone11();
    void stepone12();
    // Cleaning 3: the TV.
    void stepone13();
    void stepone14();
    void stepone15();
    void stepone16();
    void stepone17();
    void stepone18();
    void stepone19();
    // Cleaning 4: the walls.
    void stepone20();
    void stepone21();
    void stepone22();  // a wall foam has been sprayed
    void stepone23();
    void stepone24();
    // Cleaning 5: the keys.
    void stepone25();
    void stepone26();
    void stepone27();
    void stepone28();
    void stepone29();  // a key hung
    void stepone36();
    // Cleaning 6: the sofa.
    void stepone30();
    void stepone31();
    void stepone32();  // a sofa foam has been sprayed
    void stepone33();
    void stepone34();
    // Cleaning 7: the clock.
    void stepone35();
    void stepone37();
    void stepone38();
    void stepone39();
    void stepone40();

  protected:
    // The screen's entry.
    void onEnter() override;

  private:
    using Step = void (HotelLevel1::*)();
    void later(double ms, Step step);
    // Hand pointer, children not pressable and the hover growth.
    void setUp(const engine::ClipRef& control);
    // Set up, taking presses, on frame 2.
    void offer(const engine::ClipRef& icon);
    // Set up, taking no presses.
    void setUpIdle(const engine::ClipRef& icon);
    void hotspotOn(int arrowFrame);
    void trayIn(int frame);
    void barIn(int frame);
    void barOut();
    void pickTool(int tool, const engine::ClipRef& icon);
    void pressHotspot();
    bool dropSpray(int carried);
    bool dropKey(int carried);
    // After a foam of `foams` reached its frame 21: true when no foam still waits for the
    // spray; otherwise the spray (carrier frame `carried`) is in hand again.
    bool allSprayed(std::initializer_list<const char*> foams, int carried);
    // The two-tool parts: the tray in with both tools set up, the next step 1000 ms later;
    // a tool offered; a spray done and the tray back; a rubbing part's end and the bubble.
    void openTwoTools(int trayFrame, int firstTool, Step next);
    void offerTool(int tool);
    void sprayDone(int spray, Step next);
    void endRubbing(bool zoomBack, bool hideRings);

    HotelGame& game_;
};

}  // namespace hotel
