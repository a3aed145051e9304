#pragma once
// The advertising service the launcher talks to: a banner at the top of the screen and
// interstitials that load with a unit, report readiness and show. The service of the phones
// does not exist here; LocalAdService stands in on the desktop and FakeAdService in tests.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace shell {

class AdService {
  public:
    virtual ~AdService() = default;
    // Starts the service with the banner unit; false when it cannot start.
    virtual bool start(const std::string& bannerUnit) = 0;
    // A smart banner, centred horizontally at the top of the screen; the service sizes it.
    virtual void showSmartBanner() = 0;
    virtual bool interstitialReady() const = 0;
    // Asks for an interstitial, held until shown. May throw on a failed request.
    virtual void loadInterstitial(const std::string& unit) = 0;
    virtual void showInterstitial() = 0;
};

// Scripted readiness and failures; logs every call with the time it came.
class FakeAdService : public AdService {
  public:
    struct Call {
        std::string what;  // start, banner, load, show
        std::string unit;
        double atMs;
    };
    explicit FakeAdService(std::function<double()> clockMs) : clock_(std::move(clockMs)) {}

    bool start(const std::string& bannerUnit) override {
        log.push_back({"start", bannerUnit, clock_()});
        return startSucceeds;
    }
    void showSmartBanner() override { log.push_back({"banner", "", clock_()}); }
    bool interstitialReady() const override { return ready; }
    void loadInterstitial(const std::string& unit) override {
        log.push_back({"load", unit, clock_()});
        if (failLoads) throw std::runtime_error("no fill");
        if (readyOnLoad) ready = true;
    }
    void showInterstitial() override {
        log.push_back({"show", "", clock_()});
        ready = false;
    }
    std::vector<double> loadTimes() const {
        std::vector<double> t;
        for (const Call& c : log) {
            if (c.what == "load") t.push_back(c.atMs);
        }
        return t;
    }

    bool startSucceeds = true;
    bool ready = false;
    bool readyOnLoad = false;  // a request makes one ready at once
    bool failLoads = false;
    std::vector<Call> log;

  private:
    std::function<double()> clock_;
};

}  // namespace shell
