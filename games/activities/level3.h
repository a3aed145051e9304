#pragma once
// The activities game's third level, the screen "level3": a party table laid. Two dolls from
// the supply tray, the jar's cap taken off, three ingredients and sugar from the opened bowl
// into the jar, the mixture stirred and the jar closed, the full container poured into the cup,
// and three cakes from the tray. One step machine, `dt_Fun02`, on the root's `checkNum1`, with
// the cake steps `funC1` to `funC4`; a press and a release handler, no move handler.
#include <string_view>

#include "engine/clip/clip.h"
#include "engine/stage/stage.h"
#include "games/common/level_base.h"

namespace activities {

class ActivitiesGame;

class ActivitiesLevel3 : public games::LevelBase {
  public:
    static constexpr const char* kScreen = "level3";
    // Carrier frames.
    static constexpr int kDoll1 = 37, kDoll2 = 38, kCap = 39;
    static constexpr int kItem1 = 40, kItem2 = 41, kItem4 = 42, kItem5 = 43, kItem3 = 44;
    static constexpr int kContainer = 45, kStirrer = 47, kFirstCake = 58;

    explicit ActivitiesLevel3(ActivitiesGame& game);

    void dt_Fun01();  // the buttons slide up
    void dt_Fun02();  // the step machine
    void funC1();     // offer cake 1
    void funC2();     // offer cake 2
    void funC3();     // offer cake 3
    void funC4();     // after cake 3

    void downFun02(const engine::PointerInfo& info);
    void upFun02();

  protected:
    void onEnter() override;  // after the root's common level set-up

  private:
    engine::ClipRef scene(std::string_view child) const;
    void liven(const engine::ClipRef& clip, bool pressable);
    void offerCake(int frame);
    void placed(const engine::ClipRef& place);  // a doll or cake set down, or the cap laid

    ActivitiesGame& game_;
};

}  // namespace activities
