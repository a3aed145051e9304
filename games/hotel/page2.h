#pragma once
// The hotel's second level, the screen "page2": the map of three rooms, the tool tray, the
// carried things, the bar panel and the rooms' step chains. Its steps are one table of the
// level's chain (defineSteps, in page2_rooms.cpp); the few that the package's clips call are
// also methods of HotelGame.
#include <string>
#include <vector>

#include "engine/clip/clip.h"
#include "engine/host/game_env.h"
#include "games/common/level_base.h"

namespace hotel {

class HotelGame;

// The praise panel `textmc` (class `Symbol28copy_740`): arriving at its frame 1 it stops, zooms
// its words in, flashes itself in, draws the word (the game root's `randomwords`, 1 to 4) and
// plays the praise sound. Its timing clip fades the words and sends it back to frame 2.
class PraiseWords : public engine::Behaviour {
  public:
    PraiseWords(const engine::GameEnv& env, engine::Clip& clip);
    void arrived(engine::Clip& clip, int frame) override;

  private:
    engine::GameEnv env_;
    bool made_ = false;  // its first arrival is its making, not a request
};

class Page2 : public games::LevelBase {
  public:
    static constexpr const char* kScreen = "page2";
    struct ToolRow;
    struct RubRow;

    explicit Page2(HotelGame& game);

    // The page's handlers on the whole screen of the app.
    void downFunc1(const engine::PointerInfo& info);
    void upFunc1(const engine::PointerInfo& info);
    void moveFun32(const engine::PointerInfo& info);

  protected:
    // The screen's entry.
    void onEnter() override;

  private:
    // The rooms' chain: one table of steps.
    void defineSteps();
    // The instructions zoom in; the map (or, with all rooms done, the result panel).
    void instructions();
    void showMap();
    // The carrier shows `frame` and follows the pointer; the system pointer hides.
    void pick(int frame);
    // The carrier shows nothing and is parked at x `parkX`, outside the play area.
    void park(double parkX);
    // The mechanisms the rooms use.
    void pickTool(const ToolRow& row, const engine::ClipRef& icon);
    void pickRubbish(const std::string& name, const engine::ClipRef& item, int carried);
    void pickItem(const std::string& name, const engine::ClipRef& icon);
    void applyOnPress(int carried);
    void release();
    void rub();
    void endRub(const RubRow& row);
    void pressHotspot(const std::string& name);
    void pressNext();
    void putDown();
    void arrow(int frame);
    void liveHotspot(int arrowFrame, const char* hotspot);
    void praise();
    // A tray step: the tray to `trayFrame` (or the used icon to its done frame), in to x 720.
    void trayStep(int trayFrame, const char* usedIcon);
    void offer(std::initializer_list<const char*> icons, bool items = false);
    void trayOut();
    void binIn();
    void binOut();
    void drops(std::initializer_list<const char*> pieces, const char* scene);
    bool allOnFrame(std::initializer_list<const char*> paths, int frame) const;
    // A room's check: its end comes once per visit, with an empty hand.
    bool endsOnce(const char* check);
    // A room's end: the hand empty, the hint off, the praise.
    void roomDone();

    HotelGame& game_;
    std::vector<std::string> ended_;  // the rooms ended in this visit, by their checks
};

}  // namespace hotel
