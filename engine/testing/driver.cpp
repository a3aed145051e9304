/*
 * Turns aims at clips into pointer input on the stage: each clip-based call finds the centre of
 * the clip's bounds and passes it to press, release, move or click. The tip routines instead work
 * out where the pointer must go from how far the tip now lies from it.
 */
#include "engine/testing/driver.h"

namespace engine {

void Driver::click(Point p) {
    press(p);
    release(p);
}

Point Driver::toStage(const ClipRef& space, Point p) {
    auto c = space.lock();
    return c ? c->localToGlobal(p) : p;
}

std::optional<Point> Driver::centre(const ClipRef& clip) {
    auto c = clip.lock();
    if (!c) return std::nullopt;
    auto b = c->globalBounds();
    if (!b) return std::nullopt;
    return Point{b->x + b->w / 2, b->y + b->h / 2};
}

bool Driver::pressOn(const ClipRef& clip) {
    auto p = centre(clip);
    if (p) press(*p);
    return p.has_value();
}

bool Driver::releaseOn(const ClipRef& clip) {
    auto p = centre(clip);
    if (p) release(*p);
    return p.has_value();
}

bool Driver::moveOver(const ClipRef& clip) {
    auto p = centre(clip);
    if (p) move(*p);
    return p.has_value();
}

bool Driver::clickOn(const ClipRef& clip) {
    auto p = centre(clip);
    if (p) click(*p);
    return p.has_value();
}

std::optional<Point> Driver::tipAim(const ClipRef& tip, const ClipRef& target) const {
    auto tc = centre(tip);
    auto gc = centre(target);
    if (!tc || !gc) return std::nullopt;
    // The carried clip keeps its origin on the pointer, so the tip moves with the pointer.
    const Point now = stage_.pointer();
    // With the pointer at x 100, the tip's centre at 130 and the target's at 300, the aim is 300 -
    // 30 = 270.
    return Point{gc->x - (tc->x - now.x), gc->y - (tc->y - now.y)};
}

bool Driver::bringTip(const ClipRef& tip, const ClipRef& target) {
    auto aim = tipAim(tip, target);
    if (!aim) return false;
    move(*aim);
    // A first move may have only just snapped the carrier to the pointer; aim again.
    if (auto again = tipAim(tip, target)) move(*again);
    return true;
}

int Driver::rub(const ClipRef& tip, const ClipRef& target, int moves) {
    auto aim = tipAim(tip, target);
    if (!aim) return 0;
    for (int i = 0; i < moves; ++i) {
        // The aim is fixed before the loop, so the alternating half units swing around it and do
        // not drift.
        const double nudge = (i % 2 == 0) ? 0.5 : -0.5;
        move({aim->x + nudge, aim->y});
    }
    return moves;
}

}  // namespace engine
