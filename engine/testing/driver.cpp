/*
 * Turns a test's gestures into pointer calls on one stage, reading the pointer's position back
 * from the stage instead of keeping a copy. Mouse presses and releases go through reach(), and
 * gestures on clips first become points through centre(). The tip methods correct the pointer by
 * the tip's offset from it.
 */
#include "engine/testing/driver.h"

namespace engine {

void Driver::reach(Point p) {
    const Point now = stage_.pointer();
    if (now.x != p.x || now.y != p.y) move(p);
}

void Driver::press(Point p) {
    reach(p);
    stage_.pointerDown(p);
}

void Driver::release(Point p) {
    reach(p);
    stage_.pointerUp(p);
}

void Driver::click(Point p) {
    press(p);
    release(p);
}

void Driver::touchTap(Point p) {
    touchPress(p);
    touchRelease(p);
}

void Driver::moveAlong(const std::vector<Point>& path) {
    for (const Point& p : path) move(p);
}

void Driver::moveTo(Point p, int steps) {
    const Point from = stage_.pointer();
    const int n = steps < 1 ? 1 : steps;
    for (int i = 1; i <= n; ++i) {
        const double t = static_cast<double>(i) / n;
        // Each point is worked out from the fixed start, so rounding does not add up: x from 0 to
        // 100 in 4 steps gives 25, 50, 75, 100.
        move({from.x + (p.x - from.x) * t, from.y + (p.y - from.y) * t});
    }
}

void Driver::drag(Point from, Point to, int steps) {
    press(from);
    moveTo(to, steps);
    release(to);
}

Point Driver::toStage(const ClipRef& space, Point p) {
    auto c = space.lock();
    // When the clip is gone the point comes back unchanged, and the caller gets no sign of it.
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
    // With the pointer at x 100, the tip at 130 and the target at 200, the aim is 200 - 30 = 170.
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
        // Alternating signs keep successive moves one unit apart while the tip stays within half a
        // unit of the aim.
        const double nudge = (i % 2 == 0) ? 0.5 : -0.5;
        move({aim->x + nudge, aim->y});
    }
    return moves;
}

}  // namespace engine
