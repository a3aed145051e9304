#pragma once
// The hotel's second level, the screen "page2": the map of three rooms, the tool tray, the
// carried things, the bar panel and the rooms' step chains. Its steps are entries of the level's
// chain by their names; the few that the package's clips call are also methods of HotelGame.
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
    using Step = void (Page2::*)();
    struct ToolRow;
    struct RubRow;

    explicit Page2(HotelGame& game);

    // The page's handlers on the whole screen of the app.
    void downFunc1(const engine::PointerInfo& info);
    void upFunc1(const engine::PointerInfo& info);
    void moveFun32(const engine::PointerInfo& info);

    // Instructions, map and the level's end.
    void setFunc_01();
    void setFunc_1();

    // Room 1 (in the floor scene `clean11`).
    void feedFunc_1();
    void feedFunc_2();
    void feedFunc_3();  // check: all rubbish in the bin
    void feedFunc_04();
    void feedFunc_004();
    void feedFunc_4();
    void feedFunc_05();
    void feedFunc_5();
    void feedFunc_06();
    void feedFunc_6();
    void feedFunc_07();
    void feedFunc_7();
    void feedFunc_08();
    void feedFunc_8();
    void feedFunc_09();
    void feedFunc_9();
    void feedFunc_10();
    void feedFunc_11();
    void feedFunc_12();
    void feedFunc_013();
    void feedFunc_13();
    void feedFunc_014();
    void feedFunc_14();
    void feedFunc_015();
    void feedFunc_15();
    void feedFunc_16();  // check: the three items placed
    void feedFunc_017();
    void feedFunc_0017();

    // Room 2 (frame 3 of `zoomset01`, with the close-ups of `zoomm`).
    void feedFunc_031();
    void feedFunc_31();
    void feedFunc_032();
    void feedFunc_32();
    void feedFunc_033();
    void feedFunc_33();
    void feedFunc_034();
    void feedFunc_34();
    void feedFunc_035();
    void feedFunc_35();
    void feedFunc_036();
    void feedFunc_36();
    void feedFunc_37();
    void feedFunc_038();
    void feedFunc_38();
    void feedFunc_039();
    void feedFunc_39();
    void feedFunc_40();
    void feedFunc_041();
    void feedFunc_41();
    void feedFunc_042();
    void feedFunc_42();
    void feedFunc_43();
    void feedFunc_44();
    void feedFunc_45();
    void feedFunc_46();
    void feedFunc_47();

    // Room 3 (frame 2 of `zoomset01`).
    void feedFunc_21();
    void feedFunc_22();
    void feedFunc_23();  // check: all rubbish in the bin
    void feedFunc_024();
    void feedFunc_0024();
    void feedFunc_24();
    void feedFunc_025();
    void feedFunc_0025();
    void feedFunc_25();
    void feedFunc_026();
    void feedFunc_26();
    void feedFunc_027();
    void feedFunc_27();
    void feedFunc_0028();
    void feedFunc_028();
    void feedFunc_28();
    void feedFunc_029();
    void feedFunc_29();
    void feedFunc_030();
    void feedFunc_30();
    void feedFunc_301();  // check: the two items placed
    void feedFunc_3011();
    void feedFunc_30111();

  protected:
    // The screen's entry.
    void onEnter() override;

  private:
    // The carrier shows `frame` and follows the pointer; the system pointer hides.
    void pick(int frame);
    // The carrier shows nothing and is parked at x `parkX`, outside the play area.
    void park(double parkX);
    // A step of this page `ms` later, if the page is still shown then.
    void later(double ms, Step step);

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
    // A tray step: the tray to `trayFrame` (or the used icon to its done frame), in to x 720,
    // and `offer` 700 ms later.
    void trayStep(int trayFrame, const char* usedIcon, Step offer);
    void offer(std::initializer_list<const char*> icons, bool items = false);
    void trayOut();
    void binIn();
    void binOut();
    void drops(std::initializer_list<const char*> pieces, const char* scene);
    bool allOnFrame(std::initializer_list<const char*> paths, int frame) const;
    void roomDone(Step next500, Step next3000);

    HotelGame& game_;
    std::vector<Step> ended_;  // the rooms ended in this visit, by their first step after
};

}  // namespace hotel
