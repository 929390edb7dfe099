// The game's orbit camera: where its eye stands for a distance and a turn, how far its zoom may
// go, how fast the buttons and the mouse zoom it, and that it moves by the system clock, so that
// a paused clock moves nothing.
#include "properties/camera/vekvideocameraproperty.h"

#include <gtest/gtest.h>

#include <cmath>

#include "attr/attributetable.h"
#include "attr/frameworkattributes.h"
#include "envqueryworld.h"
#include "input/zinputstate.h"
#include "message/cameraorbit.h"
#include "quietsystemclock.h"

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

namespace
{
// The camera on an entity of the environment query manager's world, its render step made frame
// by frame over the test's system clock with the engine's input states held as the test says;
// the camera holds no focus, so the step places no graphics camera.
class VekVideoCameraZoomTest : public envquerytest::EnvQueryWorldTest
{
protected:
    void SetUp() override
    {
        envquerytest::EnvQueryWorldTest::SetUp();
        this->clock = new gametest::QuietSystemClock;
        this->table = Attr::AttributeTable::Create();
        this->table->AddColumn(Attr::CameraFocus);
        this->table->AddColumn(Attr::FieldOfView);
        this->table->AddColumn(Attr::CameraZoom);
        this->table->AddColumn(Attr::VekVideoCameraCenterOfInterest);
        this->table->AddColumn(Attr::VekVideoCameraDefaultUpVec);
        this->entity = Game::Entity::Create();
        this->entity->SetCategory("Thing");
        this->entity->SetAttrTable(this->table);
        this->entity->SetAttrTableRowIndex(this->table->AddRow());
        this->camera = VekVideoCameraProperty::Create();
        this->entity->AttachProperty(this->camera);
        this->entities->AttachEntity(this->entity);
    }
    void TearDown() override
    {
        this->entities->RemoveAllEntities();
        this->camera = 0;
        this->entity = 0;
        this->table = 0;
        this->clock = 0;
        envquerytest::EnvQueryWorldTest::TearDown();
    }
    // the engine input state of the name held down or let go
    void Hold(const char* state, bool down)
    {
        zInputState* found = this->engineInput->FindState(state);
        (found ? found : this->engineInput->NewState(state))->SetButton(down);
    }
    // render frames of seconds each for as long as the seconds last
    void RenderFor(double seconds, double frame = 0.05)
    {
        for (double t = 0.0; t < seconds - 1e-9; t += frame)
        {
            this->clock->UpdateTime(frame);
            this->camera->OnRender();
        }
    }
    float Zoom() const { return this->entity->GetFloat(Attr::CameraZoom); }

    Ptr<Game::SystemTimeSource> clock;
    Ptr<Attr::AttributeTable> table;
    Ptr<Game::Entity> entity;
    Ptr<VekVideoCameraProperty> camera;
};

// A zoom button held moves the zoom at 40 a second, held within -1 .. 5, and the eye's distance
// after it at 4 a second: half a second moves the distance by 2.
TEST_F(VekVideoCameraZoomTest, AZoomButtonHeldHalfASecondMovesTheDistanceByTwo)
{
    ASSERT_FLOAT_EQ(2.0f, this->Zoom()) << "the start zoom";
    ASSERT_FLOAT_EQ(2.0f, this->camera->GetCurrentDistance());
    struct Case
    {
        const char* button;
        float zoom;
        float distance;
    };
    const Case cases[] = {
        {"vwrZoomIn", 5.0f, 4.0f},
        {"vwrZoomOut", -1.0f, 2.0f},
        {"vwrZoomOut", -1.0f, 0.0f},
        {"vwrZoomOut", -1.0f, -1.0f},
        {"vwrZoomIn", 5.0f, 1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.button);
        this->Hold(c.button, true);
        this->RenderFor(0.5);
        this->Hold(c.button, false);
        EXPECT_FLOAT_EQ(c.zoom, this->Zoom()) << "held within -1 .. 5";
        EXPECT_NEAR(c.distance, this->camera->GetCurrentDistance(), 1e-4f);
    }
    // let go, the distance catches up with the zoom and stays there
    this->RenderFor(2.0);
    EXPECT_NEAR(5.0f, this->camera->GetCurrentDistance(), 1e-4f);
    this->RenderFor(0.5);
    EXPECT_NEAR(5.0f, this->camera->GetCurrentDistance(), 1e-4f);
}

// The mouse zooms at once: the right button dragged down, and the orbit message.
TEST_F(VekVideoCameraZoomTest, TheMouseMovesTheDistanceAtOnce)
{
    this->Hold("rmbPressed", true);
    this->RenderFor(0.05);
    // 0.02 of the screen down in a frame of 0.05 s: 0.02 * 1000 * 0.05 = 1
    this->MoveMouse(0.5f, 0.52f);
    this->RenderFor(0.05);
    EXPECT_NEAR(3.0f, this->Zoom(), 1e-3f);
    EXPECT_NEAR(3.0f, this->camera->GetCurrentDistance(), 1e-3f) << "no following: at once";
    this->Hold("rmbPressed", false);
    this->RenderFor(0.05);

    // the orbit message: 20 a second down for the last frame of 0.05 s
    Ptr<Message::CameraOrbit> orbit = Message::CameraOrbit::Create();
    orbit->SetVerticalRotation(-20.0f);
    this->entity->HandleMessage(orbit);
    EXPECT_NEAR(2.0f, this->Zoom(), 1e-3f);
    EXPECT_NEAR(2.0f, this->camera->GetCurrentDistance(), 1e-3f);
}

// While the system clock is paused, neither a held button nor the mouse turns or zooms, and the
// distance stays short of the zoom.
TEST_F(VekVideoCameraZoomTest, APausedClockTurnsAndZoomsNothing)
{
    this->Hold("vwrZoomIn", true);
    this->RenderFor(0.05);
    this->Hold("vwrZoomIn", false);
    const float zoom = this->Zoom();
    const float distance = this->camera->GetCurrentDistance();
    ASSERT_LT(distance, zoom);
    this->clock->Pause();
    this->Hold("vwrZoomOut", true);
    this->Hold("rmbPressed", true);
    this->RenderFor(0.05);
    this->MoveMouse(0.7f, 0.9f);
    this->RenderFor(0.5);
    Ptr<Message::CameraOrbit> orbit = Message::CameraOrbit::Create();
    orbit->SetHorizontalRotation(5.0f);
    orbit->SetVerticalRotation(5.0f);
    this->entity->HandleMessage(orbit);
    EXPECT_FLOAT_EQ(zoom, this->Zoom());
    EXPECT_FLOAT_EQ(distance, this->camera->GetCurrentDistance());
    EXPECT_FLOAT_EQ(0.0f, this->camera->GetOrbitAngle());
    this->clock->Continue();
}
}
