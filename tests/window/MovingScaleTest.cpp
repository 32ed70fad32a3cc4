// The size a moving scene is drawn at follows the rate its pictures come at: down while slow and smaller pictures come
// faster, back up when a smaller picture bought nothing, up while fast, never past its floor and ceiling; a stall or
// a still picture between them is not taken for a slow rate.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/window/MovingScale.h"

namespace tessera {
namespace {

// Pictures for a span of seconds, each as long as the drawing takes at the scale of the moment. Returns the smallest
// scale seen and the share of pictures drawn at the ceiling.
struct Seen {
    float smallest = 1;
    double atCeiling = 0;
};
Seen Pictures(MovingScale& m, const std::function<double(float)>& rateAt, double seconds, float ceiling) {
    Seen s;
    long all = 0, top = 0;
    for (double t = 0; t < seconds; ++all) {
        double dt = 1.0 / rateAt(m.scale());
        m.Shown(dt);
        t += dt;
        s.smallest = std::min(s.smallest, m.scale());
        if (m.scale() >= ceiling - 1e-5f) ++top;
    }
    s.atCeiling = double(top) / double(all);
    return s;
}

TEST(MovingScale, GoesDownWhileSmallerPicturesComeFasterAndBackUpWhenFast) {
    // Filling pixels is the whole cost: 24 a second at 0.5, 30 at 0.45, 37.5 at 0.4.
    auto pixelBound = [](float s) { return std::min(60.0, 6.0 / double(s * s)); };
    MovingScale m(0.5f, 0.35f);
    EXPECT_FLOAT_EQ(m.scale(), 0.5f);
    Pictures(m, pixelBound, 30, 0.5f);
    EXPECT_NEAR(m.scale(), 0.40f, 1e-5);
    // Slower still: down to the floor and no further.
    Pictures(
        m, [](float s) { return 2.0 / double(s * s); }, 30, 0.5f);
    EXPECT_NEAR(m.scale(), 0.35f, 1e-5);
    // Between the two rates: it stays.
    Pictures(
        m, [](float) { return 40.0; }, 30, 0.5f);
    EXPECT_NEAR(m.scale(), 0.35f, 1e-5);
    // Fast: back up to the ceiling and no further.
    Pictures(
        m, [](float) { return 60.0; }, 30, 0.5f);
    EXPECT_NEAR(m.scale(), 0.5f, 1e-5);
}

TEST(MovingScale, StaysNearTheCeilingWhenSmallerPicturesComeNoFaster) {
    // Something else than pixels holds the pictures at 25 a second: a step down is tried now and then, taken back.
    MovingScale m(0.5f, 0.35f);
    Seen s = Pictures(
        m, [](float) { return 25.0; }, 60, 0.5f);
    EXPECT_NEAR(s.smallest, 0.45f, 1e-5);
    EXPECT_GT(s.atCeiling, 0.75);
}

TEST(MovingScale, AStallOrAStillPictureStartsTheMeasurementAgain) {
    MovingScale m(1.0f, 0.6f);
    // Fast pictures interrupted by a long stall each time: never slow.
    for (int i = 0; i < 20; ++i) {
        Pictures(
            m, [](float) { return 60.0; }, MovingScale::kWindow * 0.9, 1.0f);
        m.Shown(0.8);
    }
    EXPECT_FLOAT_EQ(m.scale(), 1.0f);
    // Slow pictures, but a still one in between before each window fills: no decision is made.
    for (int i = 0; i < 20; ++i) {
        Pictures(
            m, [](float) { return 20.0; }, MovingScale::kWindow * 0.9, 1.0f);
        m.Break();
    }
    EXPECT_FLOAT_EQ(m.scale(), 1.0f);
    // A floor above the ceiling is the ceiling.
    MovingScale fixed(0.5f, 0.8f);
    Pictures(
        fixed, [](float s) { return 5.0 / double(s); }, 10, 0.5f);
    EXPECT_FLOAT_EQ(fixed.scale(), 0.5f);
}

}  // namespace
}  // namespace tessera
