#pragma once
// The hotel's second loading screen: a branded bar that runs to its Play button.
#include "engine/clip/clip.h"
#include "engine/host/game_env.h"

namespace hotel {

class HotelGame;

class PortalPreloader : public engine::Behaviour {
  public:
    PortalPreloader(const engine::GameEnv& env, engine::Clip& clip);
    void constructed(engine::Clip& clip) override;

    // Each frame tick: turns the spinner and steps the bar on with the loading.
    void loading();
    // Play: the spinner stands still and the game moves on to its start page.
    void playClick();
    // The portal's logo and its zone: the single more-games link.
    void logoClick();

    bool loadingComplete = false;
    engine::ClipRef spin, loadingBar, playButton, logo, clickZone;

  private:
    double percent() const;
    engine::GameEnv env_;
    engine::ClipRef self_;
};

// The bar of the portal preloader: on its closing frame it brings the Play button in.
class LoadingBar : public engine::Behaviour {
  public:
    explicit LoadingBar(const engine::GameEnv& env) : env_(env) {}
    void arrived(engine::Clip& clip, int frame) override;

  private:
    engine::GameEnv env_;
};

}  // namespace hotel
