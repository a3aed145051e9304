// Easing curves against the reference table.
#include "engine/motion/easing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

// Kept by hand: an easing added to the enum is not covered by the loop over this list until it is
// entered here.
constexpr Easing kAll[] = {Easing::Linear, Easing::RegularOut, Easing::StrongOut,
                           Easing::ElasticOut, Easing::BounceOut};

TEST(Easing, ReferenceTableToSixDecimals) {
    struct Row {
        double u, strong, regular, elastic, bounce;
    };
    // The columns follow the fields of Row, with strong before regular. At u = 0.1 strong is 1 -
    // 0.9^5 = 0.40951 and regular is 1 - 0.9^2 = 0.19.
    const Row rows[] = {
        {0.1, 0.409510, 0.19, 1.250000, 0.075625}, {0.25, 0.762695, 0.4375, 0.911612, 0.472656},
        {0.5, 0.968750, 0.75, 1.015625, 0.765625}, {0.75, 0.999023, 0.9375, 1.005524, 0.972656},
        {0.9, 0.999990, 0.99, 0.998047, 0.988125},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.u);
        EXPECT_NEAR(ease(Easing::StrongOut, r.u), r.strong, 5e-7);
        EXPECT_NEAR(ease(Easing::RegularOut, r.u), r.regular, 5e-7);
        EXPECT_NEAR(ease(Easing::ElasticOut, r.u), r.elastic, 5e-7);
        EXPECT_NEAR(ease(Easing::BounceOut, r.u), r.bounce, 5e-7);
        EXPECT_EQ(ease(Easing::Linear, r.u), r.u);
    }
}

// The ends are compared exactly because a tween that stops at 0.999999 would leave its clip beside
// the goal. Input outside 0 to 1 is held at the nearer end, and a non-number counts as the start.
TEST(Easing, EveryEasingStartsAtExactlyZeroAndEndsAtExactlyOne) {
    for (Easing e : kAll) {
        SCOPED_TRACE(static_cast<int>(e));
        EXPECT_EQ(ease(e, 0), 0.0);
        EXPECT_EQ(ease(e, 1), 1.0);
        EXPECT_EQ(ease(e, 1.7), 1.0);  // past the end
        EXPECT_EQ(ease(e, -0.3), 0.0);
        EXPECT_EQ(ease(e, std::numeric_limits<double>::quiet_NaN()), 0.0);
    }
}

TEST(Easing, ElasticOvershootsToAbout1373) {
    double top = 0;
    // Samples in steps of 0.00001, fine enough to find the peak within the tolerance below.
    for (int i = 0; i <= 100000; ++i) top = std::max(top, ease(Easing::ElasticOut, i / 100000.0));
    EXPECT_NEAR(top, 1.373, 1e-3);
    EXPECT_DOUBLE_EQ(ease(Easing::ElasticOut, 0.1), 1.25);
}

TEST(Easing, OutEasingsRiseMonotonically) {
    // Elastic is left out because it falls again: 1.25 at 0.1, then 0.911612 at 0.25.
    for (Easing e : {Easing::RegularOut, Easing::StrongOut}) {
        double last = 0;
        for (int i = 1; i <= 1000; ++i) {
            const double v = ease(e, i / 1000.0);
            EXPECT_GE(v, last);
            last = v;
        }
    }
}

TEST(Easing, NamesOfFrameActions) {
    EXPECT_EQ(easingFromName(""), Easing::Linear);
    EXPECT_EQ(easingFromName("strong"), Easing::StrongOut);
    EXPECT_EQ(easingFromName("elastic"), Easing::ElasticOut);
    EXPECT_EQ(easingFromName("bounce"), Easing::BounceOut);
    // Names are case-sensitive, and an unknown one gives no value instead of a fallback curve.
    EXPECT_FALSE(easingFromName("Strong"));
    EXPECT_FALSE(easingFromName("wobbly"));
}

}  // namespace
}  // namespace engine
