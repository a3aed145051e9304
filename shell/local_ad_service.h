#pragma once
// Our stand-in for the phones' advertising service on the desktop: a test banner in the band at
// the top and test interstitials (a page over the whole window with its own close button) that
// become ready a few seconds after each request. It draws above everything the launcher shows.
#include <string>

#include "engine/stage/stage.h"
#include "shell/ad_service.h"

namespace shell {

class LocalAdService : public AdService {
  public:
    static constexpr double kReadyAfterMs = 3000;

    LocalAdService(engine::Stage& stage, double screenWidth, double screenHeight);

    bool start(const std::string& bannerUnit) override;
    void showSmartBanner() override;
    bool interstitialReady() const override { return ready_; }
    void loadInterstitial(const std::string& unit) override;
    void showInterstitial() override;

    engine::ClipRef banner() const { return banner_; }
    engine::ClipRef page() const { return page_; }

  private:
    engine::ClipPtr text(const std::string& words, double x, double y, double w, double size,
                         uint32_t color);
    engine::Stage& stage_;
    double W_, H_;
    engine::ClipPtr overlay_;
    engine::ClipRef banner_;
    engine::ClipRef page_;
    bool started_ = false;
    bool requested_ = false;
    bool ready_ = false;
};

}  // namespace shell
