/*
 * Turns each setting into its own matrix and multiplies them into one, so a colour takes all four
 * adjustments in a single application. adjustColor limits the settings and stacks the matrices
 * with concat, each later step on the left; applyColorMatrix runs one colour through the result.
 * Colours are clamped only on the way in and out, so a value above 255 between two steps is not
 * cut off.
 */
#include "engine/motion/color_adjust.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

// The finite check is needed because std::clamp hands NaN back unchanged. Infinity also becomes 0
// here, not the limit.
double setting(double v, double limit) {
    return std::isfinite(v) ? std::clamp(v, -limit, limit) : 0;
}

double channel(double v) {
    return std::isfinite(v) ? std::clamp(v, 0.0, 255.0) : 0;
}

ColorMatrix rows(double r0, double r1, double r2, double r4,  //
                 double g0, double g1, double g2, double g4,  //
                 double b0, double b1, double b2, double b4) {
    return ColorMatrix{{r0, r1, r2, 0, r4,  //
                        g0, g1, g2, 0, g4,  //
                        b0, b1, b2, 0, b4,  //
                        0,  0,  0,  1, 0}};
}

ColorMatrix brightnessMatrix(double v) {
    return rows(1, 0, 0, v, 0, 1, 0, v, 0, 0, 1, v);
}

// Contrast pivots on 63.5, which it leaves unchanged: v = -60 gives d = 50.8, factor 0.4 and
// offset 38.1, and 0.4 * 63.5 + 38.1 = 63.5.
ColorMatrix contrastMatrix(double v) {
    const double d = 127 + 1.27 * v;
    const double f = d / 127;
    const double o = (127 - d) / 2;
    return rows(f, 0, 0, o, 0, f, 0, o, 0, 0, f, o);
}

ColorMatrix saturationMatrix(double v) {
    const double x = 1 + (v > 0 ? 3 * v / 100 : v / 100);
    // The weights add up to 1, so each row does too and greys keep their value. v = -80 gives x =
    // 0.2; v = 50 gives x = 2.5.
    const double lr = 0.3086 * (1 - x), lg = 0.6094 * (1 - x), lb = 0.0820 * (1 - x);
    return rows(lr + x, lg, lb, 0,  //
                lr, lg + x, lb, 0,  //
                lr, lg, lb + x, 0);
}

// At 0 degrees this is the identity. In each row the sine terms cancel out, as do the cosine
// terms, so greys stay unchanged at any angle.
ColorMatrix hueMatrix(double degrees) {
    const double a = degrees * std::numbers::pi / 180;
    const double c = std::cos(a), s = std::sin(a);
    constexpr double lr = 0.213, lg = 0.715, lb = 0.072;
    return rows(lr + c * (1 - lr) + s * -lr, lg + c * -lg + s * -lg, lb + c * -lb + s * (1 - lb), 0,
                lr + c * -lr + s * 0.143, lg + c * (1 - lg) + s * 0.140, lb + c * -lb + s * -0.283,
                0,  //
                lr + c * -lr + s * -(1 - lr), lg + c * -lg + s * lg, lb + c * (1 - lb) + s * lb, 0);
}

}  // namespace

ColorMatrix concat(const ColorMatrix& a, const ColorMatrix& b) {
    // Both as 5 x 5 matrices with the implied last row (0 0 0 0 1).
    auto at = [](const ColorMatrix& m, int row, int col) {
        if (row < 4) return m.m[static_cast<size_t>(row * 5 + col)];
        return col == 4 ? 1.0 : 0.0;
    };
    ColorMatrix out;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 5; ++j) {
            double v = 0;
            // The step k = 4 brings in a's own offset: contrast -60 after brightness 10 gives 0.4
            // * 10 + 38.1 = 42.1.
            for (int k = 0; k < 5; ++k) v += at(a, i, k) * at(b, k, j);
            out.m[static_cast<size_t>(i * 5 + j)] = v;
        }
    }
    return out;
}

ColorMatrix adjustColor(double brightness, double contrast, double saturation, double hue) {
    ColorMatrix m = brightnessMatrix(setting(brightness, 100));
    m = concat(contrastMatrix(setting(contrast, 100)), m);
    m = concat(saturationMatrix(setting(saturation, 100)), m);
    m = concat(hueMatrix(setting(hue, 180)), m);
    return m;
}

ColorMatrix greyFilter() {
    return adjustColor(0, -60, -80, -60);
}

ColorRgba applyColorMatrix(const ColorMatrix& m, double r, double g, double b, double a) {
    const double in[4] = {channel(r), channel(g), channel(b), channel(a)};
    double out[4];
    for (size_t i = 0; i < 4; ++i) {
        const double* row = &m.m[i * 5];
        out[i] =
            channel(row[0] * in[0] + row[1] * in[1] + row[2] * in[2] + row[3] * in[3] + row[4]);
    }
    return {out[0], out[1], out[2], out[3]};
}

}  // namespace engine
