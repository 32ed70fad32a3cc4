#pragma once
// Component-wise closeness of vectors, for checks on computed placements.

#include <gtest/gtest.h>

#include "platform/Math.h"

namespace tessera::testing {

inline void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace tessera::testing
