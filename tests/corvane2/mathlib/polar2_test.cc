/*
 * Checks the conversion of a direction into two angles. Theta is measured from +y, from 0 to pi;
 * rho is the heading around y, starting at +z and growing through +x, and it stays positive, so -x
 * gives three halves of pi and not minus one half.
 */
#include "mathlib/polar2.h"

#include <gtest/gtest.h>

TEST(Polar2, SetFromDirectionsGivesThetaFromUpAndRhoAroundY)
{
    struct Row { vector3 dir; float theta; float rho; } rows[] = {
        {vector3(0, 1, 0), 0.0f, Z_HALF_PI},            // vertical: heading falls back to +x
        {vector3(0, 0, 1), Z_HALF_PI, 0.0f},
        {vector3(1, 0, 0), Z_HALF_PI, Z_HALF_PI},
        {vector3(0, 0, -1), Z_HALF_PI, Z_PI},
        {vector3(-1, 0, 0), Z_HALF_PI, Z_THREE_HALVES_PI},
        {vector3(0, 0, 0), Z_HALF_PI, Z_HALF_PI},       // zero vector
        {vector3(0, -3, 0), Z_PI, Z_HALF_PI},
        {vector3(-1, 0, 1), Z_HALF_PI, 1.75f * Z_PI},
        {vector3(1, 0, -1), Z_HALF_PI, 0.75f * Z_PI},
        {vector3(-1, 0, -1), Z_HALF_PI, 1.25f * Z_PI},
        {vector3(2, 2, 2), std::acos(1.0f / std::sqrt(3.0f)), 0.25f * Z_PI},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(testing::Message() << r.dir.x << "," << r.dir.y << "," << r.dir.z);
        polar2 p;
        // The input need not have unit length: (2, 2, 2) gives the same theta as its normalised
        // form, whose y is 1 / sqrt(3).
        p.set(r.dir);
        EXPECT_NEAR(p.theta, r.theta, 2e-6f);
        EXPECT_NEAR(p.rho, r.rho, 2e-6f);
    }
}
