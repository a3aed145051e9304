#pragma once
// Clips of the chores game's package with a little code of their own.
#include "engine/clip/clip.h"
#include "engine/host/game_env.h"

namespace chores {

// The start page's intro (class cir00111_92): rests on frame 1; played from frame 2 it parks
// the figure and hides the title, the play button and the toggles, then brings them in one
// after another and stops on frame 40 with the star burst.
class StartIntro : public engine::Behaviour {
  public:
    static constexpr int kLastFrame = 40;
    static constexpr double kFigureParkX = 1000;
    static constexpr double kFigureX = 550;

    explicit StartIntro(const engine::GameEnv& env) : env_(env) {}
    void arrived(engine::Clip& clip, int frame) override;

  private:
    void zoomAndFlash(const engine::ClipRef& clip) const;
    engine::GameEnv env_;
};

// The laundry's bar (class lb1copy3_585): at the end of its first and second timer it also
// sends the washer (mach001 of wash001) to the frame after its run.
class LaundryBar : public engine::Behaviour {
  public:
    static constexpr int kFirstEnd = 3, kSecondEnd = 5;
    static constexpr int kWasherAfterFirst = 10, kWasherAfterSecond = 16;

    void arrived(engine::Clip& clip, int frame) override;
};

}  // namespace chores
