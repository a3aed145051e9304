#pragma once
// Which clips of a screen take presses, for the tests that aim at them or look where they lie.
#include <vector>

#include "engine/clip/clip.h"

namespace tt::test {

// Pressable, and in button mode or with a press, release or click handler of its own.
inline bool takesPresses(const engine::Clip& c) {
    using engine::PointerEvent;
    return c.pressable() &&
           (c.buttonMode() || c.hasListenerFor(PointerEvent::Press) ||
            c.hasListenerFor(PointerEvent::Release) || c.hasListenerFor(PointerEvent::Click));
}

// The clips below `c` (itself included) that take presses and are visible with all their
// ancestors from `c` down. Inside a clip whose children take no presses, only that clip counts.
inline void collectLiveClips(const engine::ClipPtr& c, std::vector<engine::ClipRef>& out) {
    if (!c || !c->visible()) return;
    if (takesPresses(*c)) out.emplace_back(c);
    if (!c->childrenPressable()) return;
    for (const auto& k : c->children()) collectLiveClips(k, out);
}

// The same below `base`, nothing when one of its ancestors is hidden.
inline std::vector<engine::ClipRef> liveClips(const engine::ClipRef& base) {
    std::vector<engine::ClipRef> out;
    auto c = base.lock();
    if (!c) return out;
    for (auto* at = c->parent(); at; at = at->parent()) {
        if (!at->visible()) return out;
    }
    collectLiveClips(c, out);
    return out;
}

}  // namespace tt::test
