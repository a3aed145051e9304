/*
 * Turns arrival at a praise frame into two transitions, a drawn word and a sound, all started in
 * one call.
 */
#include "games/chores/play_kit.h"

#include <algorithm>
#include <cmath>

namespace chores {

using engine::ClipRef;

int PraisePanel::wordFor(double uniform) {
    // 0.5 gives 2 + 1 = 3; the clamp holds an input of 1.0 at 4 instead of 5.
    return std::clamp(static_cast<int>(std::floor(uniform * kWords)) + 1, 1, kWords);
}

void PraisePanel::arrived(engine::Clip& clip, int frame) {
    if (!isPraiseFrame(frame)) return;
    clip.stop();
    const ClipRef words = clip.child("wordsmc");
    engine::TransitionDef zoom;
    zoom.kind = engine::TransitionKind::Zoom;
    zoom.direction = engine::TransitionDirection::In;
    zoom.durationSec = kSeconds;
    zoom.ease = engine::Easing::ElasticOut;
    env_.transitions.start(words, zoom);
    engine::TransitionDef flash = zoom;
    flash.kind = engine::TransitionKind::Photo;
    env_.transitions.start(clip.shared_from_this(), flash);
    const int word = wordFor(env_.stage.random().next());
    // `store_` is told the word before the clip shows it; it may be empty, and then the word is
    // just shown.
    if (store_) store_(clip, word);
    words.gotoAndStop(word);
    if (auto ctx = clip.context()) ctx->call("starsound");
}

}  // namespace chores
