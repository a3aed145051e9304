#pragma once
// Colour matrices from brightness, contrast, saturation and hue settings, and their effect on
// one colour.
#include "engine/clip/color.h"

namespace engine {

// A colour matrix that takes a colour through brightness, then contrast, then saturation, then
// hue (the product hue * saturation * contrast * brightness of their 5 x 5 forms, the colour a
// column (r, g, b, a, 1)). Each setting is clamped to -100..100 (hue: degrees, -180..180);
// a value that is not a number counts as 0.
//   brightness v: offset v on red, green and blue
//   contrast v:   d = 127 + 1.27 v, factor d / 127 on red, green and blue, offset (127 - d) / 2
//   saturation v: x = 1 + v / 100 (v <= 0) or 1 + 3 v / 100 (v > 0), mixed with the
//                 luminance of weights 0.3086, 0.6094, 0.0820
//   hue v:        rotation by v degrees about the luminance axis (weights 0.213, 0.715, 0.072)
ColorMatrix adjustColor(double brightness, double contrast, double saturation, double hue);

// The games' grey filter for locked or disabled things: adjustColor(0, -60, -80, -60).
ColorMatrix greyFilter();

// a * b: the matrix that applies b first, then a.
ColorMatrix concat(const ColorMatrix& a, const ColorMatrix& b);

// Unpremultiplied colour in 0..255 units.
struct ColorRgba {
    double r = 0, g = 0, b = 0, a = 0;
};

// The matrix applied to one unpremultiplied colour (components 0..255). The components given
// and the result are clamped to 0..255; a component that is not a number counts as 0. (The
// renderer's filter does the same on premultiplied pixels.)
ColorRgba applyColorMatrix(const ColorMatrix& m, double r, double g, double b, double a);

}  // namespace engine
