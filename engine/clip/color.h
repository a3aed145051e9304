#pragma once
// Colour effects a clip can carry: a 4x5 colour matrix and an additive colour offset.
#include <array>

namespace engine {

// Rows R, G, B, A; each row is four factors (on unpremultiplied r, g, b, a in 0..255)
// and an offset in 0..255 units.
struct ColorMatrix {
    std::array<double, 20> m{1, 0, 0, 0, 0,  //
                             0, 1, 0, 0, 0,  //
                             0, 0, 1, 0, 0,  //
                             0, 0, 0, 1, 0};
    bool operator==(const ColorMatrix&) const = default;
};

// Added to red, green and blue after the matrix (0..255 units); the photo flash uses it.
struct ColorOffset {
    double r = 0, g = 0, b = 0;
    bool isZero() const { return r == 0 && g == 0 && b == 0; }
    bool operator==(const ColorOffset&) const = default;
};

}  // namespace engine
