#pragma once
// Checks a vector's coordinates one by one, so a failure names the coordinate that is off.
#include <gtest/gtest.h>

#include "mathlib/vector3.h"

namespace mathtest
{
inline void ExpectVec(const vector3& v, float x, float y, float z, float tol = 1e-6f)
{
    EXPECT_NEAR(v.x, x, tol);
    EXPECT_NEAR(v.y, y, tol);
    EXPECT_NEAR(v.z, z, tol);
}
}
