/*
 * Reacts to frame arrivals on two clips: one stages the start page's entrance on fixed frames, the
 * other moves a washer when a timer stretch of its bar ends. Both look their targets up from the
 * context's root on each arrival and keep no clip between frames, so the timeline sets the order
 * and the pace. Sounds are called through the context by method name, so those names must match
 * the ones the game root registers.
 */
#include "games/chores/chores_clips.h"

namespace chores {

using engine::ClipRef;

void StartIntro::zoomAndFlash(const ClipRef& clip) const {
    // Both transitions start on the same clip in one pass, so the zoom and the flash overlap for
    // their full second.
    for (auto kind : {engine::TransitionKind::Zoom, engine::TransitionKind::Photo}) {
        engine::TransitionDef def;
        def.kind = kind;
        def.direction = engine::TransitionDirection::In;
        def.durationSec = 1;
        def.ease = engine::Easing::StrongOut;
        env_.transitions.start(clip, def);
    }
}

void StartIntro::arrived(engine::Clip& clip, int frame) {
    auto ctx = clip.context();
    const ClipRef root = ctx ? ClipRef(ctx->root) : ClipRef();
    auto call = [&ctx](const char* method) {
        if (ctx) ctx->call(method);
    };
    switch (frame) {
        case 1:
            clip.stop();
            break;
        case 2:
            root.child("charMc1").setX(kFigureParkX);
            for (const char* name : {"titlemc", "playbut", "snd_mc", "snd_mc1"}) {
                root.child(name).setVisible(false);
            }
            break;
        case 10: {
            const ClipRef figure = root.child("charMc1");
            engine::TransitionDef flash;
            flash.kind = engine::TransitionKind::Photo;
            flash.direction = engine::TransitionDirection::In;
            flash.durationSec = 1;
            flash.ease = engine::Easing::StrongOut;
            env_.transitions.start(figure, flash);
            engine::TweenDef slide;
            // The slide from the parked x of 1000 to 550 takes 0.5 s, half the length of the flash
            // above, so the figure arrives while it is still flashing in.
            slide.durationSec = 0.5;
            slide.x = kFigureX;
            slide.curveThroughPoint = true;
            slide.control.x = kFigureX;
            env_.tweens.tween(figure, slide);
            call("appearsound");
            break;
        }
        case 16:
            zoomAndFlash(root.child("titlemc"));
            break;
        case 22:
            zoomAndFlash(root.child("snd_mc"));
            call("appearsound");
            break;
        case 28:
            zoomAndFlash(root.child("snd_mc1"));
            break;
        case kLastFrame:
            clip.stop();
            zoomAndFlash(root.child("playbut"));
            root.child("starmc1a").gotoAndStop(2);
            break;
        default:
            break;
    }
}

void LaundryBar::arrived(engine::Clip& clip, int frame) {
    if (frame != kFirstEnd && frame != kSecondEnd) return;
    auto ctx = clip.context();
    const ClipRef washer = ctx ? ClipRef(ctx->root).find("wash001.mach001") : ClipRef();
    // Bar frame 3 sends the washer to 10 and bar frame 5 sends it to 16.
    washer.gotoAndStop(frame == kFirstEnd ? kWasherAfterFirst : kWasherAfterSecond);
}

}  // namespace chores
