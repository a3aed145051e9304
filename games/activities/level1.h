#pragma once
// The activities game's first level, the screen "level1": a room tidied (four pieces of litter
// into the bin, three books onto the shelf, three swipes) and cleaned with six tools taken from
// the tray one after the other, the room zoomed in for the last four. One step machine,
// `dt2_Fun02`, on the root's `checkNum1`; its sub-steps count on `checkNum2`. The steps stand
// in the level's step chain; the ones the package's clips call are methods of the game root.
#include <string>
#include <string_view>

#include "engine/clip/clip.h"
#include "engine/stage/stage.h"
#include "games/common/level_base.h"

namespace activities {

class ActivitiesGame;

class ActivitiesLevel1 : public games::LevelBase {
  public:
    static constexpr const char* kScreen = "level1";
    // Carrier frames.
    static constexpr int kFirstLitter = 21;  // litter k: 20 + k
    static constexpr int kFirstBook = 25;    // book k: 24 + k
    static constexpr int kSpotCleaner = 28;  // tools 1 to 6: 27 + tool
    static constexpr int kPairTool1 = 29, kPairTool2 = 30, kMarkTool = 31;
    static constexpr int kDustDrop = 32, kDustRub = 33;
    // Stop frames of the rub targets.
    static constexpr int kPairStop = 151, kMarkStop = 201, kDustStop = 251;

    explicit ActivitiesLevel1(ActivitiesGame& game);

    void dt2_Fun01();  // the bin slides in
    void dt2_Fun02();  // the step machine
    void dt2_Fun03();  // a bin animation has ended
    void dt2_Fun04();  // a spot's cleaning animation has ended
    void dt2_Fun05();  // a rub target of a pair has reached its stop frame
    void dt2_Fun06();  // a book shelved, a swipe done
    void dt2_Fun08();  // the first dust drop has ended

    void downFun01(const engine::PointerInfo& info);
    void upFun01();
    void moveFun01();

  protected:
    void onEnter() override;  // after the root's common level set-up

  private:
    engine::ClipRef room(std::string_view child) const;
    void offerPickable(const char* stem, int count);
    void offerTray();
    void takeTool();
    void swipeDone();
    void rubPair(const char* first, const char* second);
    void toolDone(bool withSound);

    ActivitiesGame& game_;
    // Litter dropped into the bin while the bin still plays an earlier drop: that earlier drop
    // is counted at once, so that every piece is counted exactly once.
    bool binPlaying_ = false;
};

}  // namespace activities
