#pragma once
// The launcher's advertising client: starts the service, shows the banner, keeps one
// interstitial requested and shows it before a game opens.
#include <string>

#include "shell/ad_service.h"

namespace shell {

class AdManager {
  public:
    // Height in units of the band at the top of the screen left to the banner.
    static constexpr double BANNER_HEIGHT = 70;

    // Starts the service with the banner unit. Without both units, or when the service cannot
    // start, the client stays inert: test() gives 0 and requests are ignored.
    AdManager(AdService& service, std::string bannerUnit, std::string interstitialUnit);

    void showBanner();
    // 1 when an interstitial is ready, else 0.
    int test() const;
    void showInterstitial();
    // Requests an interstitial unless one is ready; a failed request is ignored.
    void LoadInterstitial();
    bool started() const { return started_; }

  private:
    AdService& service_;
    std::string interstitialUnit_;
    bool started_ = false;
};

}  // namespace shell
