#pragma once
// The hotel's first level, the screen "level1": one hotel room, tidied (three items put away,
// three papers binned) and then cleaned in seven parts, each after a reward bubble. Its steps
// are one table of the level's chain (defineSteps); the few that the package's clips (foams,
// fills) call are also methods of HotelGame by their names.
#include <optional>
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
    void upFun1(const engine::PointerInfo& info);

    // The carrier `dragMcc`.
    void startDragFun01();  // pickUp
    void stopDragFun01();   // putDown

    // One item of the opening put away: the third brings the papers.
    void dustcallFun();

  protected:
    // The screen's entry.
    void onEnter() override;

  private:
    void defineSteps();
    // The scene zoom of `bgMc`: the walls, the sofa, back home.
    void zoombginFun();
    void zoombginFun1();
    void zoombgoutFun();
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
    // The two-tool parts: the tray in with both tools set up; a tool offered; a spray done and
    // the tray back; a rubbing part's end.
    void openTwoTools(int trayFrame, int firstTool);
    void offerTool(int tool);
    void sprayDone(int spray);
    void endRubbing(bool zoomBack, bool hideRings);
    // A used tool's icon is done.
    void toolDone(int tool);

    HotelGame& game_;
    // Where the press that took the spray in hand was: the release that ends that press, still
    // on the spot, sprays nothing (the scene may have zoomed a foam under the pointer).
    std::optional<engine::Point> sprayTakenAt_;
};

}  // namespace hotel
