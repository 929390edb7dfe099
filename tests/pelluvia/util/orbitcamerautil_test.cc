/*
 * Drives the orbit camera through its setters and reads back the eye, the look-at point, the
 * distance and the angles. Most tests set the defaults, call Initialize to take them over, set a
 * button or a mouse move and then call Update once per frame. A zoom flag stays set from one
 * Update to the next, so a test clears it before it tries another action.
 */
#include "util/orbitcamerautil.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Compares each component by itself, so a failure shows which axis is off.
void ExpectNear(const vector3& expected, const vector3& actual, const char* what)
{
    EXPECT_NEAR(expected.x, actual.x, 1e-4f) << what;
    EXPECT_NEAR(expected.y, actual.y, 1e-4f) << what;
    EXPECT_NEAR(expected.z, actual.z, 1e-4f) << what;
}

TEST(OrbitCameraUtilTest, AFreshCameraLooksFromTheDefaultEyeAtTheOrigin)
{
    Util::OrbitCameraUtil camera;
    // Three times 9 squared is 243, a distance of about 15.59.
    EXPECT_FLOAT_EQ(std::sqrt(243.0f), camera.GetDistance());
    const matrix44& m = camera.GetTransform();
    ExpectNear(vector3(9.0f, 9.0f, 9.0f), m.translation(), "the eye");
    vector3 back = m.z_axis();
    ExpectNear(vector3(1.0f, 1.0f, 1.0f) * (1.0f / std::sqrt(3.0f)), back, "z points from the origin to the eye");
}

// Eyes below, above and level with the look-at point all start where they were put.
TEST(OrbitCameraUtilTest, InitializeStartsAtTheDefaultEyeFromAnySide)
{
    // Against the look-at height of 1 these eyes are below, above, level and again below, on
    // different sides in x and z, so an angle recovered with the wrong sign shows up.
    const vector3 eyes[] = {vector3(3.0f, -4.0f, 2.0f), vector3(-2.0f, 5.0f, -6.0f), vector3(0.0f, 1.0f, 7.0f),
                            vector3(-4.0f, 0.0f, 0.0f)};
    for (const vector3& eye : eyes)
    {
        Util::OrbitCameraUtil camera;
        camera.SetDefaultLookAt(vector3(0.0f, 1.0f, 0.0f));
        camera.SetDefaultEyePos(eye);
        camera.Initialize();
        ExpectNear(eye, camera.GetTransform().translation(), "eye");
        ExpectNear(vector3(0.0f, 1.0f, 0.0f), camera.GetLookAt(), "look-at point");
    }
}

// In numbers: a quarter of 8 is 2, which leaves 6; a quarter of 6 is 1.5, which leads out to 7.5.
TEST(OrbitCameraUtilTest, DollyingStepsAQuarterOfTheDistanceButAtLeastHalfAUnit)
{
    Util::OrbitCameraUtil camera;
    camera.SetDefaultEyePos(vector3(0.0f, 0.0f, 8.0f));
    camera.Initialize();
    camera.SetZoomIn(true);
    camera.Update();
    EXPECT_FLOAT_EQ(6.0f, camera.GetDistance());
    camera.SetZoomIn(false);
    camera.SetZoomOut(true);
    camera.Update();
    EXPECT_FLOAT_EQ(7.5f, camera.GetDistance());
    camera.SetZoomOut(false);
    // the zoom button: moving the mouse left or up dollies out
    camera.SetZoomButton(true);
    // Both zoom flags are off by now, so only the mouse acts: one unit is one full step, 7.5 +
    // 1.875 = 9.375.
    camera.SetMouseMove(-1.0f, 0.0f);
    camera.Update();
    EXPECT_FLOAT_EQ(7.5f + 7.5f * 0.25f, camera.GetDistance());
}

// Dollying in from 1.0 goes 0.5, 0, -0.5; the next frame the look-at point jumps to where the
// eye was and the dolly goes on from there.
TEST(OrbitCameraUtilTest, DollyingThroughTheLookAtPointCarriesItAlong)
{
    Util::OrbitCameraUtil camera;
    camera.SetDefaultEyePos(vector3(0.0f, 0.0f, 1.0f));
    camera.Initialize();
    camera.SetZoomIn(true);
    // A quarter of 1.0 or less is under the smallest step, so each frame takes 0.5. The distance
    // is signed and turns negative once the eye has passed the point.
    for (float expected : {0.5f, 0.0f, -0.5f})
    {
        camera.Update();
        EXPECT_FLOAT_EQ(expected, camera.GetDistance());
        ExpectNear(vector3(0.0f, 0.0f, 0.0f), camera.GetLookAt(), "the point stays until then");
    }
    const vector3 eye = camera.GetTransform().translation();
    ExpectNear(vector3(0.0f, 0.0f, -0.5f), eye, "the eye went through");
    camera.Update();
    ExpectNear(eye, camera.GetLookAt(), "the point is where the eye was");
    EXPECT_FLOAT_EQ(-0.5f, camera.GetDistance()) << "reset to 0, then one more step";
}

// One mouse unit pans by 0.08 of the distance, but by no less than 0.08: distance 0.5 would give
// 0.04 and still gets 0.08, while 10 gives 0.8.
TEST(OrbitCameraUtilTest, PanningMovesAtLeastAFewCentimetresPerUnit)
{
    struct
    {
        float distance;
        float perUnit;
    } const cases[] = {{0.5f, 0.08f}, {1.0f, 0.08f}, {10.0f, 0.8f}};
    for (const auto& c : cases)
    {
        Util::OrbitCameraUtil camera;
        camera.SetDefaultEyePos(vector3(0.0f, 0.0f, c.distance));
        camera.Initialize();
        camera.SetPanButton(true);
        camera.SetMouseMove(-1.0f, 2.0f);
        camera.Update();
        // the camera looks down -z: its x axis is +x, its y axis +y; the mouse's x is mirrored
        ExpectNear(vector3(c.perUnit, 2.0f * c.perUnit, 0.0f), camera.GetLookAt(), "pan");
        EXPECT_FLOAT_EQ(c.distance, camera.GetDistance());
    }
}

TEST(OrbitCameraUtilTest, OrbitingTurnsAQuarterRadianPerUnitAroundTheLookAtPoint)
{
    Util::OrbitCameraUtil camera;
    camera.SetDefaultLookAt(vector3(1.0f, 0.0f, 0.0f));
    camera.SetDefaultEyePos(vector3(1.0f, 0.0f, 4.0f));
    camera.Initialize();
    camera.SetOrbitButton(true);
    // This is a move of -pi units; a quarter of that is pi / 4, and rho comes out positive because
    // the mouse's x is mirrored.
    camera.SetMouseMove(-2.0f * Z_HALF_PI, 0.0f);
    camera.Update();
    const vector3 eye = camera.GetTransform().translation();
    EXPECT_NEAR(4.0f, (eye - vector3(1.0f, 0.0f, 0.0f)).len(), 1e-4f) << "on the orbit";
    EXPECT_NEAR(0.0f, eye.y, 1e-4f) << "a sideways move keeps the height";
    EXPECT_NEAR(Z_HALF_PI / 2.0f, camera.GetAngles().rho, 1e-5f);
}

// Pans and dollies first, so that the eye has left its default place and a reset that did nothing
// would fail.
TEST(OrbitCameraUtilTest, TheResetButtonReturnsToTheDefaults)
{
    Util::OrbitCameraUtil camera;
    camera.SetPanButton(true);
    camera.SetMouseMove(3.0f, 3.0f);
    camera.Update();
    camera.SetPanButton(false);
    camera.SetZoomIn(true);
    camera.Update();
    camera.SetZoomIn(false);
    camera.SetResetButton(true);
    camera.Update();
    ExpectNear(vector3(9.0f, 9.0f, 9.0f), camera.GetTransform().translation(), "back at the default eye");
    camera.Update();
    ExpectNear(vector3(9.0f, 9.0f, 9.0f), camera.GetTransform().translation(), "the button was cleared");
}
}
