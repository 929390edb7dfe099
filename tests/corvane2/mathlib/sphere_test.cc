/*
 * Projects spheres to screen rectangles and tests them against boxes. Projection() supplies one
 * square 90 degree view, so expected sizes follow from radius over depth, and screen coordinates
 * run from 0 to 1 with the centre at 0.5. View space looks down negative z, which is why visible
 * spheres sit at z = -10.
 */
#include "mathlib/sphere.h"

#include <gtest/gtest.h>

namespace
{
matrix44 Projection()
{
    matrix44 p;
    p.perspective_rh(Z_HALF_PI, 1.0f, 0.1f, 100.0f);
    return p;
}
}

TEST(Sphere, ASphereOnTheViewAxisProjectsSymmetricallyAboutTheCentre)
{
    sphere s(vector3(0, 0, -10), 1.0f);
    rectangle r = s.project_screen_rect(matrix44::identity, Projection(), 0.1f);
    EXPECT_NEAR(r.midpoint().x, 0.5f, 1e-6f);
    EXPECT_NEAR(r.midpoint().y, 0.5f, 1e-6f);
    EXPECT_LT(r.lo.x, 0.5f);
    EXPECT_GT(r.hi.x, 0.5f);
    // the radius measured at the near side (depth 9), fovy 90 degrees: 1/9 of the half screen
    EXPECT_NEAR(r.hi.x - r.lo.x, 1.0f / 9.0f, 1e-5f);
}

TEST(Sphere, ScreenRectangleHasYDownwards)
{
    sphere s(vector3(0, 5, -10), 1.0f);
    rectangle r = s.project_screen_rect(matrix44::identity, Projection(), 0.1f);
    EXPECT_LT(r.hi.y, 0.5f);   // above the centre of the view: the upper half of the screen
}

TEST(Sphere, ASphereBehindTheEyeIsPushedOntoTheNearPlane)
{
    const float nearz = 0.1f;
    // Positive z is behind the eye; the depth is clamped to the near plane, giving the same result
    // as onNear. The radius is small so that the rectangle stays off the screen limits and
    // equality cannot come from clipping alone.
    sphere behind(vector3(0.01f, 0, 5), 0.02f);
    sphere onNear(vector3(0.01f, 0, -nearz), 0.02f);
    rectangle a = behind.project_screen_rect(matrix44::identity, Projection(), nearz);
    rectangle b = onNear.project_screen_rect(matrix44::identity, Projection(), nearz);
    EXPECT_TRUE(a.lo.isequal(b.lo, 1e-6f));
    EXPECT_TRUE(a.hi.isequal(b.hi, 1e-6f));
}

TEST(Sphere, AHugeSphereCoversTheWholeScreen)
{
    sphere s(vector3(0, 0, -10), 1000.0f);
    rectangle r = s.project_screen_rect(matrix44::identity, Projection(), 0.1f);
    // The result is clipped to the 0 to 1 screen range, hence the exact comparison.
    EXPECT_EQ(r.lo, vector2(0, 0));
    EXPECT_EQ(r.hi, vector2(1, 1));
}

TEST(Sphere, TheViewMatrixMovesTheSphereIntoViewSpace)
{
    matrix44 view;
    view.translate(vector3(0, 0, -10));
    sphere s(vector3(0, 0, 0), 1.0f);
    rectangle r = s.project_screen_rect(view, Projection(), 0.1f);
    // Two radii, each 1/9 of a half screen 0.5 wide, add up to 1/9.
    EXPECT_NEAR(r.hi.x - r.lo.x, 1.0f / 9.0f, 1e-5f);
}

TEST(Sphere, ContainsBoxTestsTheEnclosingCubeStrictly)
{
    sphere s(vector3(0, 0, 0), 1.0f);
    bbox3 b;
    b.set_corners(vector3(-0.9f, -0.9f, -0.9f), vector3(0.9f, 0.9f, 0.9f));
    EXPECT_TRUE(s.contains_box(b));   // corners outside the sphere, inside its cube
    // The box touches the cube face at x = -1, and touching does not count as contained.
    b.set_corners(vector3(-1, -0.5f, -0.5f), vector3(0.5f, 0.5f, 0.5f));
    EXPECT_FALSE(s.contains_box(b));
}

TEST(Sphere, IntersectsBoxMeasuresTheDistanceToTheBox)
{
    sphere s(vector3(0, 0, 0), 1.0f);
    bbox3 b;
    b.set_corners(vector3(1, 0, 0), vector3(2, 1, 1));
    EXPECT_TRUE(s.intersects_box(b));   // distance exactly r
    b.set_corners(vector3(0.8f, 0.8f, 0), vector3(2, 2, 1));
    EXPECT_FALSE(s.intersects_box(b));  // corner distance 1.13
    b.set_corners(vector3(-5, -5, -5), vector3(5, 5, 5));
    EXPECT_TRUE(s.intersects_box(b));   // centre inside
}
