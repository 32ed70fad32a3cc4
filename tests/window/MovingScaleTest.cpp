// The size a moving scene is drawn at follows the rate its pictures come at: down while slow, up while fast, never
// past its floor and ceiling, and a stall or a still picture between them is not taken for a slow rate.

#include <gtest/gtest.h>

#include "app/window/MovingScale.h"

namespace tessera {
namespace {

// Pictures at a steady rate for a span of seconds.
void Pictures(MovingScale& m, double perSecond, double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / perSecond) m.Shown(1.0 / perSecond);
}

TEST(MovingScale, StepsDownWhileSlowUpWhileFastAndStaysBetweenItsBounds) {
    MovingScale m(0.5f, 0.35f);
    EXPECT_FLOAT_EQ(m.scale(), 0.5f);
    // One window at 20 a second: one step down.
    Pictures(m, 20, MovingScale::kWindow + 0.01);
    EXPECT_NEAR(m.scale(), 0.45f, 1e-5);
    // Long slow: down to the floor and no further.
    Pictures(m, 20, 30);
    EXPECT_NEAR(m.scale(), 0.35f, 1e-5);
    // Between the two rates: it stays.
    Pictures(m, 40, 30);
    EXPECT_NEAR(m.scale(), 0.35f, 1e-5);
    // Fast: back up to the ceiling and no further.
    Pictures(m, 60, 30);
    EXPECT_NEAR(m.scale(), 0.5f, 1e-5);
}

TEST(MovingScale, AStallOrAStillPictureStartsTheMeasurementAgain) {
    MovingScale m(1.0f, 0.6f);
    // Fast pictures interrupted by a half-second stall each time: never slow.
    for (int i = 0; i < 20; ++i) {
        Pictures(m, 60, MovingScale::kWindow * 0.9);
        m.Shown(0.8);
    }
    EXPECT_FLOAT_EQ(m.scale(), 1.0f);
    // Slow pictures, but a still one in between before each window fills: no decision is made.
    for (int i = 0; i < 20; ++i) {
        Pictures(m, 20, MovingScale::kWindow * 0.9);
        m.Break();
    }
    EXPECT_FLOAT_EQ(m.scale(), 1.0f);
    // A floor above the ceiling is the ceiling.
    MovingScale fixed(0.5f, 0.8f);
    Pictures(fixed, 10, 10);
    EXPECT_FLOAT_EQ(fixed.scale(), 0.5f);
}

}  // namespace
}  // namespace tessera
