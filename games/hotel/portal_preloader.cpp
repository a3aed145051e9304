#include "games/hotel/portal_preloader.h"

#include <cmath>

#include "games/hotel/hotel_game.h"
#include "games/hotel/links.h"

namespace hotel {

using engine::ClipRef;

PortalPreloader::PortalPreloader(const engine::GameEnv& env, engine::Clip& clip)
    : env_(env), self_(clip.shared_from_this()) {}

void PortalPreloader::constructed(engine::Clip& clip) {
    spin = clip.child("spin");
    loadingBar = clip.child("loadingBar");
    playButton = clip.child("playButton");
    logo = clip.child("logo");
    clickZone = clip.child("clickZone");
    logo.setButtonMode(true);
    auto owner = clip.shared_from_this();
    for (const ClipRef& zone : {logo, clickZone}) {
        if (auto z = zone.lock()) {
            z->on(
                engine::PointerEvent::Click, "logoClick",
                [this](const engine::PointerInfo&) { logoClick(); }, owner);
        }
    }
    playButton.setVisible(false);
    if (auto p = playButton.lock()) {
        p->setButtonMode(true);
        p->setChildrenPressable(false);
        p->on(
            engine::PointerEvent::Click, "playClick",
            [this](const engine::PointerInfo&) { playClick(); }, owner);
    }
    loadingComplete = false;
    env_.stage.onTick(owner, "loading", [this] { loading(); });
}

double PortalPreloader::percent() const {
    auto self = self_.lock();
    auto ctx = self ? self->context() : nullptr;
    // Without byte counts the package is taken as wholly loaded, so the bar runs on to Play.
    if (!ctx || ctx->bytesLoaded <= 0 || ctx->bytesTotal <= 0) return 100;
    return static_cast<double>(ctx->bytesLoaded) / static_cast<double>(ctx->bytesTotal) * 100;
}

void PortalPreloader::loading() {
    spin.setRotation(spin.rotation() + 0.2);
    if (loadingComplete) return;
    const double p = percent();
    const int target = static_cast<int>(std::floor(3 * p + 0.5));
    if (loadingBar.currentFrame() < target) {
        // Until its first step the bar plays by itself, and this tick has already moved it one
        // frame: that was the step, so it only stops there. Stepping it as well would skip a
        // frame and bring Play in a tick early.
        if (loadingBar.isPlaying()) {
            loadingBar.stop();
        } else {
            loadingBar.nextFrame();
        }
    }
    if (loadingBar.currentFrame() == 300 && p == 100) {
        loadingComplete = true;
        loadingBar.gotoAndPlay(300);
    }
}

void PortalPreloader::playClick() {
    // The tick is removed before the root moves on, so loading no longer runs once this screen is
    // left.
    if (auto self = self_.lock()) env_.stage.offTick(*self, "loading");
    if (auto self = self_.lock()) {
        if (auto ctx = self->context()) {
            if (auto root = ctx->root.lock()) root->nextFrame();
        }
    }
}

void PortalPreloader::logoClick() {
    if (auto self = self_.lock()) openSingleLink(*self, env_);
}

void LoadingBar::arrived(engine::Clip& clip, int frame) {
    // Reached only because loading restarts play from frame 300.
    if (frame != 305) return;
    clip.stop();
    if (!clip.parent()) return;
    ClipRef play = clip.parent()->child("playButton");
    play.setVisible(true);
    engine::TweenDef rise;
    rise.y = play.y() - 100;
    rise.durationSec = 1;
    env_.tweens.tween(play, rise);
}

}  // namespace hotel
