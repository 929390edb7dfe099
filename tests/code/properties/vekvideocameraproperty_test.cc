// The game's orbit camera: where its eye stands for a distance and a turn, how far its zoom may
// go, and that it moves by the system clock, so that a paused clock moves nothing.
#include "properties/camera/vekvideocameraproperty.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using Properties::VekVideoCameraProperty;

TEST(VekVideoCameraPropertyTest, TheEyeStandsAtTheOffsetOfItsDistanceTurnedByTheOrbitAngle)
{
    struct Case
    {
        float distance;
        vector3 eye;
    };
    const Case cases[] = {
        {0.3f, vector3(2.0f, 2.0f, 5.0f)},
        {5.0f, vector3(2.0f, 30.2f, 9.7f)},
        {-1.0f, vector3(0.7f, 2.0f, 3.05f)},
        {2.0f, vector3(2.0f, 12.2f, 6.7f)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.distance);
        const vector3 eye = VekVideoCameraProperty::EyeOffset(c.distance, 0.0f);
        EXPECT_NEAR(c.eye.x, eye.x, 1e-4f);
        EXPECT_NEAR(c.eye.y, eye.y, 1e-4f);
        EXPECT_NEAR(c.eye.z, eye.z, 1e-4f);
        // turned about the up axis: the height and the distance from the axis stay
        for (float angle : {0.5f, 1.5707964f, 3.0f})
        {
            const vector3 turned = VekVideoCameraProperty::EyeOffset(c.distance, angle);
            EXPECT_NEAR(c.eye.y, turned.y, 1e-4f);
            EXPECT_NEAR(std::sqrt(c.eye.x * c.eye.x + c.eye.z * c.eye.z),
                        std::sqrt(turned.x * turned.x + turned.z * turned.z), 1e-4f);
        }
    }
}

TEST(VekVideoCameraPropertyTest, TheZoomIsHeldWithinMinusOneAndFive)
{
    const float cases[][2] = {{-7.0f, -1.0f}, {-1.0f, -1.0f}, {0.3f, 0.3f}, {5.0f, 5.0f}, {400.0f, 5.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c[0]);
        EXPECT_FLOAT_EQ(c[1], VekVideoCameraProperty::ClampZoom(c[0]));
    }
}
}

#include "quietsystemclock.h"

namespace
{
// Turning follows the system clock's frame time: nothing while the clock is paused.
TEST(VekVideoCameraPropertyTest, APausedClockTurnsNothing)
{
    Ptr<Game::SystemTimeSource> clock = new gametest::QuietSystemClock;
    Ptr<VekVideoCameraProperty> camera = VekVideoCameraProperty::Create();
    clock->UpdateTime(0.5);
    camera->Turn(3.0f);
    EXPECT_NEAR(1.0f, camera->GetOrbitAngle(), 1e-5f) << "half a second of 3 / 1.5 a second";
    clock->Pause();
    clock->UpdateTime(0.5);
    camera->Turn(3.0f);
    EXPECT_NEAR(1.0f, camera->GetOrbitAngle(), 1e-5f) << "paused";
    clock->Continue();
}
}
