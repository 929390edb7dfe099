// The chase camera in the environment-entity manager's level (its graphics level's camera, its
// physics level), with a focus manager and an input time source of the test's own. The chased
// entity stands at the origin facing +z; its look-at point is 1.5 above it.
#include "properties/chasecameraproperty.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "attr/frameworkattributes.h"
#include "game/inputtimesource.h"
#include "graphics/cameraentity.h"
#include "graphics/serverlink.h"
#include "managers/focusmanager.h"
#include "mathlib/zmath.h"
#include "message/cameradistance.h"
#include "message/cameraorbit.h"
#include "physics/boxshape.h"
#include "physics/level.h"
#include "physics/materialtable.h"
#include "physics/server.h"
#include "propertyworld.h"

namespace
{
using Properties::ChaseCameraProperty;

// Each test gets a fresh input clock and focus manager on top of the world the base fixture
// builds. The tests steer the chase camera by sending messages to the chased entity or by calling
// its OnRender directly, then read the result from the property's getters or from the shared
// graphics camera.
class ChaseCameraTest : public propertytest::PropertyWorldTest
{
protected:
    void SetUp() override
    {
        propertytest::PropertyWorldTest::SetUp();
        this->inputTime = Game::InputTimeSource::Create();
        // This makes the last input frame 1 s long, so an orbit message of strength 1 turns the
        // camera by a full second's worth of rotation.
        this->inputTime->UpdateTime(1.0);
        this->focus = Managers::FocusManager::Create();
    }
    void TearDown() override
    {
        // The focus is dropped while the focus manager and the world both still exist; the base
        // fixture is torn down last, mirroring SetUp.
        this->focus->SetFocusEntity(nullptr);
        this->focus = 0;
        this->inputTime = 0;
        propertytest::PropertyWorldTest::TearDown();
    }
    // the chased entity at the origin, holding the camera focus
    Game::Entity* Chased(std::initializer_list<const char*> more = {})
    {
        Game::Entity* entity = this->Make({"tobin", "", "", Place(vector3(0.0f, 0.0f, 0.0f))}, more);
        this->focus->SetCameraFocusEntity(entity);
        return entity;
    }
    static ChaseCameraProperty* ChaseOf(Game::Entity* entity)
    {
        // The static_cast checks nothing, so the entity must have been made with a
        // ChaseCameraProperty.
        return static_cast<ChaseCameraProperty*>(entity->FindProperty(ChaseCameraProperty::RTTI));
    }
    static void Orbit(Game::Entity* entity, float h, float v)
    {
        Ptr<Message::CameraOrbit> orbit = Message::CameraOrbit::Create();
        orbit->SetHorizontalRotation(h);
        orbit->SetVerticalRotation(v);
        entity->HandleMessage(orbit);
    }
    static void Zoom(Game::Entity* entity, float d)
    {
        Ptr<Message::CameraDistance> zoom = Message::CameraDistance::Create();
        zoom->SetRelativeDistanceChange(d);
        entity->HandleMessage(zoom);
    }
    static vector3 CameraPos() { return Graphics::ServerLink::GetCamera()->GetTransform().translation(); }
    // a static wall across z at that depth, of the material
    Ptr<Physics::BoxShape> Wall(float z, const char* material)
    {
        Ptr<Physics::BoxShape> box = Physics::BoxShape::Create();
        box->SetSize(vector3(20.0f, 20.0f, 0.2f));
        matrix44 m;
        // The position is the centre of the 0.2 thick box, so its faces lie 0.1 either side: a
        // wall at 4 has them at 3.9 and 4.1.
        m.translate(vector3(0.0f, 0.0f, z));
        box->SetTransform(m);
        box->SetMaterialType(Physics::MaterialTable::StringToMaterial(material));
        Physics::Server::Instance()->GetLevel()->AttachShape(box);
        return box;
    }

    Ptr<Game::InputTimeSource> inputTime;
    Ptr<Managers::FocusManager> focus;
};

TEST_F(ChaseCameraTest, ThetaClampsRhoIsFreeDistanceClampsAndAPausedInputClockOrbitsNothing)
{
    Game::Entity* entity = this->Chased({"TransformableProperty", "ChaseCameraProperty"});
    ChaseCameraProperty* chase = ChaseOf(entity);
    EXPECT_NEAR(-20.0f * Z_PI / 180.0f, chase->GetTheta(), 1e-6f);
    EXPECT_EQ(7.0f, chase->GetDistance());
    const float rho = chase->GetRho();
    Orbit(entity, 1.0f, 1.0f);   // 6 rad a second for the last 1 s frame
    // Pitch starts at -20 degrees; 6 rad is about 344 degrees, far past the limit, so it ends on
    // +30. The opposite orbit below likewise ends on -30.
    EXPECT_NEAR(30.0f * Z_PI / 180.0f, chase->GetTheta(), 1e-6f);
    EXPECT_NEAR(rho + 6.0f, chase->GetRho(), 1e-5f);
    Orbit(entity, 1.0f, -1.0f);
    EXPECT_NEAR(-30.0f * Z_PI / 180.0f, chase->GetTheta(), 1e-6f);
    EXPECT_NEAR(rho + 12.0f, chase->GetRho(), 1e-5f) << "not wrapped nor clamped";

    this->inputTime->Pause();
    // Were the paused clock still counted, rho would reach its start value plus 18.
    Orbit(entity, 1.0f, 1.0f);
    EXPECT_NEAR(rho + 12.0f, chase->GetRho(), 1e-5f);
    this->inputTime->Continue();

    const struct
    {
        float change;
        float distance;
    } zooms[] = {{-1.0f, 6.0f}, {-100.0f, 1.5f}, {2.0f, 3.5f}, {100.0f, 15.0f}};
    for (const auto& zoom : zooms)
    {
        Zoom(entity, zoom.change);
        EXPECT_EQ(zoom.distance, chase->GetDistance()) << zoom.change;
    }
}

TEST_F(ChaseCameraTest, TheFirstFrameJumpsFromTheOriginThenAHitchSimulatesHalfASecond)
{
    // The camera has to be at the origin for the first OnRender to jump to its place instead of
    // easing towards it.
    Graphics::ServerLink::GetCamera()->SetTransform(matrix44());
    Game::Entity* entity = this->Chased({"TransformableProperty", "ChaseCameraProperty"});
    ChaseOf(entity)->OnRender();
    const vector3 lookAt(0.0f, 1.5f, 0.0f);
    const vector3 first = CameraPos();
    EXPECT_NEAR(7.0f, (first - lookAt).len(), 1e-4f) << "at its place at once";
    EXPECT_GT(first.z, 0.0f);

    // the entity jumps 10 along x; 10 s pass, of which the loop simulates 0.5 s
    entity->SetMatrix44(Attr::Transform, Place(vector3(10.0f, 0.0f, 0.0f)));
    this->inputTime->UpdateTime(10.0);
    ChaseOf(entity)->OnRender();
    // The expected travel is 5000 steps of 0.0001 s, each closing 10 * 0.0001 of the remaining
    // gap: 0.999^5000 is about 0.0067, so about 9.93 of the 10 units are covered. Simulating the
    // full 10 s would close the gap almost entirely and break the 9.99 bound below.
    const float followed = 10.0f * (1.0f - std::pow(1.0f - 10.0f * 0.0001f, 5000.0f));
    EXPECT_NEAR(first.x + followed, CameraPos().x, 0.01f);
    EXPECT_LT(CameraPos().x, 9.99f) << "not the whole way";
}

TEST_F(ChaseCameraTest, AWallStopsTheCameraUnlessItIsAProbeOfAnEntityWithPhysics)
{
    Graphics::ServerLink::GetCamera()->SetTransform(matrix44());
    const struct
    {
        const char* material;
        bool physics;   // the chased entity is a crate of an enabled physics property
        bool stops;
    } cases[] = {{"Wood", false, true}, {"Probe", false, true}, {"Wood", true, true}, {"Probe", true, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.material) + (c.physics ? " with physics" : ""));
        Ptr<Physics::BoxShape> wall = this->Wall(4.0f, c.material);
        Game::Entity* entity = nullptr;
        if (c.physics)
        {
            entity = this->Make(Crate(Place(vector3(0.0f, 0.0f, 0.0f))), {"PhysicsProperty", "ChaseCameraProperty"});
            this->focus->SetCameraFocusEntity(entity);
        }
        else
        {
            entity = this->Chased({"TransformableProperty", "ChaseCameraProperty"});
        }
        ChaseOf(entity)->OnRender();
        const float z = CameraPos().z;
        // The near face is at 3.9, so a stopped camera stays below 3.95. An unhindered one, 7 away
        // at 20 degrees of pitch, is about 6.6 out horizontally, beyond the wall.
        EXPECT_EQ(c.stops, z < 3.95f) << z;
        EXPECT_GT(z, 3.0f);
        // The cases share one level and camera. A wooden wall left behind would also stop the
        // final probe case, and a camera not put back at the origin would ease from its old place
        // instead of jumping.
        this->focus->SetCameraFocusEntity(nullptr);
        this->entities->RemoveEntity(entity);
        Physics::Server::Instance()->GetLevel()->RemoveShape(wall);
        Graphics::ServerLink::GetCamera()->SetTransform(matrix44());
    }
}
}
