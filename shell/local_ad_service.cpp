/*
 * Draws a test banner and test interstitials as ordinary clips on one overlay, which start() puts
 * on the stage root. Until start() has succeeded, the other calls return without effect. An
 * interstitial passes through three states: loadInterstitial() marks it requested and starts a
 * delay, the end of the delay marks it ready, and showInterstitial() uses that up to build a page.
 * The close button takes the page off again, and the next page needs a new request.
 */
#include "shell/local_ad_service.h"

#include <algorithm>

#include "shell/ad_manager.h"

namespace shell {

using engine::ClipPtr;
using engine::Graphic;
using engine::GraphicKind;

namespace {
std::shared_ptr<Graphic> boxOf(double x, double y, double w, double h, uint32_t color) {
    auto g = std::make_shared<Graphic>();
    g->kind = GraphicKind::Box;
    g->box = {x, y, w, h};
    g->color = color;
    return g;
}
}  // namespace

LocalAdService::LocalAdService(engine::Stage& stage, double screenWidth, double screenHeight)
    : stage_(stage), W_(screenWidth), H_(screenHeight) {}

// The clip carries the position, so the graphic's own box starts at 0,0. The box is 1.4 times the
// letter size high: size 20 gives 28 units.
ClipPtr LocalAdService::text(const std::string& words, double x, double y, double w, double size,
                             uint32_t color) {
    auto g = std::make_shared<Graphic>();
    g->kind = GraphicKind::Text;
    g->text = words;
    g->box = {0, 0, w, size * 1.4};
    g->style.size = size;
    g->style.color = color;
    g->style.align = "center";
    ClipPtr c = stage_.createContainer("text", std::move(g));
    c->setX(x);
    c->setY(y);
    return c;
}

bool LocalAdService::start(const std::string& bannerUnit) {
    // With an empty unit started_ stays false and overlay_ stays null, so the guards in the other
    // methods keep them from touching the null overlay.
    if (bannerUnit.empty()) return false;
    overlay_ = stage_.createContainer("advertising");
    overlay_->setPressable(false);
    stage_.root()->addChild(overlay_);
    started_ = true;
    return true;
}

void LocalAdService::showSmartBanner() {
    if (!started_ || banner_) return;
    // A smart banner: the width of the screen up to 728 units, centred, in the band's height.
    const double h = std::min(50.0, AdManager::BANNER_HEIGHT - 10);
    // Leaves at least 10 units on each side. A 1280-wide screen gives 728 with x at 276; a
    // 600-wide one gives 580 with x at 10.
    const double w = std::min(W_ - 20, 728.0);
    ClipPtr b = stage_.createContainer("banner");
    b->addChild(stage_.createContainer("ground", boxOf(0, 0, w, h, 0xfff4d6ff)));
    b->addChild(text("Test banner", 0, h * 0.2, w, h * 0.45, 0x3d2c4eff));
    b->setX((W_ - w) / 2);
    b->setY((AdManager::BANNER_HEIGHT - h) / 2);
    overlay_->addChild(b);
    banner_ = b;
}

void LocalAdService::loadInterstitial(const std::string& unit) {
    // At most one request is under way and at most one ad waits. Repeated calls, such as the
    // launcher's timed ones, don't stack up delays.
    if (!started_ || unit.empty() || ready_ || requested_) return;
    requested_ = true;
    stage_.callLater(kReadyAfterMs, overlay_, [this] {
        requested_ = false;
        ready_ = true;
    });
}

void LocalAdService::showInterstitial() {
    if (!started_ || !ready_) return;
    // Cleared on showing, so one finished request gives one page.
    ready_ = false;
    ClipPtr p = stage_.createContainer("interstitial");
    p->addChild(stage_.createContainer("shade", boxOf(0, 0, W_, H_, 0x3d2c4eee)));
    p->addChild(text("Test advertisement", 0, H_ * 0.4, W_, std::max(20.0, H_ * 0.06), 0xffffffff));
    // Scales with the screen but never drops below 40 units: a height of 838 gives 67.04, while
    // 480 would give 38.4 and so takes 40.
    const double side = std::max(40.0, H_ * 0.08);
    ClipPtr close = stage_.createContainer("closeAd");
    close->addChild(stage_.createContainer("ground", boxOf(0, 0, side, side, 0xff6347ff)));
    close->addChild(text("X", 0, side * 0.15, side, side * 0.6, 0xffffffff));
    close->setX(W_ - side - 12);
    close->setY(12);
    close->setButtonMode(true);
    close->setChildrenPressable(false);
    // The page owns the button and the button owns its handler. A strong pointer in the handler
    // would close that circle and keep the page alive after its removal.
    engine::ClipRef page = p;
    close->on(engine::PointerEvent::Click, "closeAd", [page](const engine::PointerInfo&) {
        if (auto c = page.lock()) c->removeFromParent();
    });
    p->addChild(close);
    // The page takes every tap while it shows.
    p->setChildrenPressable(true);
    overlay_->addChild(p);
    page_ = p;
}

}  // namespace shell
