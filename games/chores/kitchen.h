#pragma once
// The chores game's kitchen ("page2"): the intro, the outfit, the step menu and its three
// steps (washing twelve dishes, cleaning the sink, drying the dishes into the cupboard), the
// skip button and the result panel.
#include <memory>
#include <optional>
#include <string>

#include "engine/clip/clip.h"
#include "engine/stage/stage.h"
#include "games/common/level_base.h"

namespace chores {

class ChoresGame;

class Kitchen : public games::LevelBase {
  public:
    static constexpr double kNormalScale = 1, kNormalX = 400, kNormalY = 240;
    static constexpr double kCloseScale = 1.8, kCloseX = 370, kCloseY = 62;
    static constexpr int kDishes = 12;
    static constexpr int kFillEnd = 300;  // the kitchen's rub bound on its fills

    explicit Kitchen(ChoresGame& game);

    // The kitchen's state: the dish or item in progress, the step menu's steps done (0 to 3),
    // the skip of the washing (1) and of the sink (2) taken, the dish taken from the tub.
    int countt1 = 0, LevNum = 0, skipval1 = 0, skipval2 = 0, checkNum1 = 0;

    // The three handlers on the whole screen of the app.
    void DownFun01(const engine::PointerInfo& info);
    void UpFun01(const engine::PointerInfo& info);
    void MoveFun01(const engine::PointerInfo& info);

    // The step chain.
    void dt1_Fun01();
    void dt1_Fun02();
    void dt1_Fun03();
    void dt1_Fun041();
    void dt1_Fun042();
    void dt1_Fun027();
    void dt1_Fun04();
    void dt1_Fun05();
    void dt1_Fun06();
    void dt1_Fun07();
    void zoomFun01();
    void dt1_Fun08();
    void dt1_Fun09();
    void dt1_Fun010();
    void dt1_Fun011();
    void dt1_Fun012();
    void dt1_Fun013();
    void dt1_Fun014();
    void dt1_Fun015();
    void dt1_Fun016();
    void dt1_Fun017();
    void dt1_Fun018();
    void dt1_Fun019();
    void dt1_Fun0191();
    void dt1_Fun0192();
    void dt1_Fun020();
    void dt1_Fun021();
    void dt1_Fun022();
    void dt1_Fun023();
    void dt1_Fun0241();
    void dt1_Fun024();
    void dt1_Fun025();
    void dt1_Fun026();
    void dt1_Fun028();

    // The hint arrow to frame n, placed where that hint points.
    void arrow(int frame);

  protected:
    // The page's entry: resets its clips and counters, registers its handlers and starts the
    // intro 500 ms later.
    void onEnter() override;

  private:
    engine::ClipRef sinkClip() const;      // the sink in the sink and intro views
    engine::ClipRef cleaningClip() const;  // the sink-cleaning clip (sink clip frame 15)
    void modelTo(int frame);               // the character's view, with its sink clip
    void live(const engine::ClipRef& thing, bool pressable = true);
    void hotspotLive(const char* name);
    bool hotspotPressed(const engine::PointerInfo& info, const char* name);
    bool thingPressed(const engine::PointerInfo& info, const char* name);
    bool carrying(int frame) const;
    bool tipOver(std::string_view path) const;
    bool tipOver(const engine::ClipRef& zone) const;
    void zoomSceneTo(bool close);
    // What the sink's close view hides (the character and her outfit, both tubs) shown or not.
    void closeViewShows(bool shown);
    void later(double ms, void (Kitchen::*step)(), int skipGuard = 0);
    void skipPressed();
    // What a press does (see DownFun01's table).
    void takeApron();
    void takeGloves();
    void takeOutfit(int piece);
    bool putApron(const std::string& pressed);
    bool putGloves(const std::string& pressed);
    bool putOutfit(int piece);
    void stepChosen();
    void chooseWashing();
    void chooseSink();
    void chooseDrying();
    void sinkTapOn();
    void sinkTapOff();
    void washTapOn();
    void washTapOff();
    void openDoor1();
    void openDoor2();
    bool takeDirtyDish(const std::string& pressed);
    void takeRinsedDish();
    bool putRinsedDish(const std::string& pressed);
    void takeRackDish();
    void takeDriedDish();
    bool putDriedDish(const std::string& pressed);
    void offerSkipAfterFive(int dish);
    void takeCleaner();
    bool putCleaner(const std::string& pressed);
    void takeTool(const char* tool, int hint, int carried, int bar);
    void takeSoap();
    bool putSoap(const std::string& pressed);
    void takeSponge();
    void takeTowel();
    void takeBrush();
    bool skipTaken(const std::string& pressed);
    bool menuTaken(const std::string& pressed);
    // The skip button leaves and takes no presses (its chore is done or skipped).
    void skipAway();

    ChoresGame& g_;
};

}  // namespace chores
