/*
 * Supplies the coordinate maths for placing, measuring and hit-testing: properties become a
 * Matrix, matrices are multiplied down a chain, and boxes or points are mapped through the result.
 * Everything is a plain value with no shared state. An absent optional means no box, or a matrix
 * that cannot be undone.
 */
#pragma once
// Points, boxes and 2D affine transforms for the display tree.
#include <algorithm>
#include <cmath>
#include <optional>

namespace engine {

struct Point {
    double x = 0;
    double y = 0;
};

// An axis-aligned box. Width and height are never negative.
struct Rect {
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + w; }
    double bottom() const { return y + h; }
    // All four edges count as inside, unlike in overlaps, so even a box of zero size contains its
    // own corner.
    bool contains(Point p) const {
        return p.x >= x && p.x <= right() && p.y >= y && p.y <= bottom();
    }
    // Boxes that only touch do not overlap.
    bool overlaps(const Rect& o) const {
        return x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom();
    }
    Rect united(const Rect& o) const {
        const double l = std::min(x, o.x), t = std::min(y, o.y);
        return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
    }
};

inline std::optional<Rect> unite(std::optional<Rect> a, std::optional<Rect> b) {
    if (!a) return b;
    if (!b) return a;
    return a->united(*b);
}

// x' = a*x + c*y + tx ; y' = b*x + d*y + ty
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // Scales first, then rotates, then moves. Scale 2 with rotation 90 at (10, 0) sends the point
    // (1, 0) to about (10, 2). Zero rotation skips the trigonometry.
    static Matrix fromProps(double x, double y, double scaleX, double scaleY, double rotationDeg) {
        const double r = rotationDeg * M_PI / 180.0;
        const double cs = rotationDeg == 0 ? 1.0 : std::cos(r);
        const double sn = rotationDeg == 0 ? 0.0 : std::sin(r);
        return {cs * scaleX, sn * scaleX, -sn * scaleY, cs * scaleY, x, y};
    }
    // this * o : apply o first, then this.
    Matrix operator*(const Matrix& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    std::optional<Matrix> inverted() const {
        const double det = a * d - b * c;
        // A scale of 0 on either axis makes det 0, so callers must handle the empty result.
        if (det == 0 || !std::isfinite(det)) return std::nullopt;
        return Matrix{
            d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
    }
    // Returns the upright box around the four mapped corners. A unit square turned by 45 degrees
    // becomes about 1.41 wide and high.
    Rect applyBox(const Rect& r) const {
        const Point p[4] = {apply({r.x, r.y}), apply({r.right(), r.y}), apply({r.x, r.bottom()}),
                            apply({r.right(), r.bottom()})};
        double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
        for (const Point& q : p) {
            l = std::min(l, q.x);
            t = std::min(t, q.y);
            rr = std::max(rr, q.x);
            bb = std::max(bb, q.y);
        }
        return {l, t, rr - l, bb - t};
    }
};

}  // namespace engine
