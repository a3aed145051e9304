/*
 * Every call to the advertising service passes a check here: started_, set once by the
 * constructor, and for interstitials also the service's readiness. Callers can therefore load,
 * test and show in any order, and a call that does not apply does nothing.
 */
#include "shell/ad_manager.h"

#include <iostream>

namespace shell {

AdManager::AdManager(AdService& service, std::string bannerUnit, std::string interstitialUnit)
    : service_(service), interstitialUnit_(std::move(interstitialUnit)) {
    // The member is tested because the parameter interstitialUnit has already been moved from.
    if (bannerUnit.empty() || interstitialUnit_.empty()) return;
    try {
        started_ = service_.start(bannerUnit);
    } catch (const std::exception& e) {
        std::cerr << "advertising: the service did not start: " << e.what() << "\n";
        started_ = false;
    }
}

void AdManager::showBanner() {
    if (started_) service_.showSmartBanner();
}

int AdManager::test() const {
    return started_ && service_.interstitialReady() ? 1 : 0;
}

void AdManager::showInterstitial() {
    if (test() == 1) service_.showInterstitial();
}

void AdManager::LoadInterstitial() {
    if (!started_ || service_.interstitialReady()) return;
    try {
        service_.loadInterstitial(interstitialUnit_);
    } catch (...) {
        // A failed request is ignored; the next one comes at the next moment.
    }
}

}  // namespace shell
