// The camera properties in the environment-entity manager's level (its graphics level's camera,
// its physics level), with a focus manager and an input time source of the test's own. The
// chased entity stands at the origin facing +z; its look-at point is 1.5 above it.
#include "properties/chasecameraproperty.h"
#include "properties/cutscenecameraproperty.h"
#include "properties/pathanimproperty.h"
#include "properties/remotecameraproperty.h"
#include "properties/simplecameraproperty.h"
#include "properties/videocameraproperty.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "attr/frameworkattributes.h"
#include "game/inputtimesource.h"
#include "graphics/cameraentity.h"
#include "graphics/serverlink.h"
#include "managers/focusmanager.h"
#include "mathlib/zmath.h"
#include "message/animrewind.h"
#include "message/cameradistance.h"
#include "message/cameraorbit.h"
#include "message/cutscenecontrol.h"
#include "message/movedirection.h"
#include "physics/boxshape.h"
#include "physics/charentity.h"
#include "physics/level.h"
#include "physics/materialtable.h"
#include "physics/server.h"
#include "propertyworld.h"

namespace
{
using Properties::ChaseCameraProperty;

class CameraPropertiesTest : public propertytest::PropertyWorldTest
{
protected:
    void SetUp() override
    {
        propertytest::PropertyWorldTest::SetUp();
        this->inputTime = Game::InputTimeSource::Create();
        this->inputTime->UpdateTime(1.0);
        this->focus = Managers::FocusManager::Create();
    }
    void TearDown() override
    {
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
    // a walking character's body (the upright capsule, 0.3 round and 1.75 high) standing at
    // (2, 0, 0) in the level, which the test removes
    static Ptr<Physics::CharEntity> CharacterAtTwo()
    {
        Ptr<Physics::CharEntity> body = Physics::CharEntity::Create();
        body->SetTransform(Place(vector3(2.0f, 0.0f, 0.0f)));
        Physics::Server::Instance()->GetLevel()->AttachEntity(body);
        return body;
    }
    // how far a camera's eye keeps from a character's axis (of the radius) or feet (of the
    // height): the near plane and 5 cm beyond his body
    static float Clearance(float size) { return size + Graphics::ServerLink::GetCamera()->GetCamera().GetNearPlane() + 0.05f; }
    // a static wall across z at that depth, of the material
    Ptr<Physics::BoxShape> Wall(float z, const char* material)
    {
        Ptr<Physics::BoxShape> box = Physics::BoxShape::Create();
        box->SetSize(vector3(20.0f, 20.0f, 0.2f));
        matrix44 m;
        m.translate(vector3(0.0f, 0.0f, z));
        box->SetTransform(m);
        box->SetMaterialType(Physics::MaterialTable::StringToMaterial(material));
        Physics::Server::Instance()->GetLevel()->AttachShape(box);
        return box;
    }

    Ptr<Game::InputTimeSource> inputTime;
    Ptr<Managers::FocusManager> focus;
};

TEST_F(CameraPropertiesTest, ThetaClampsRhoIsFreeDistanceClampsAndAPausedInputClockOrbitsNothing)
{
    Game::Entity* entity = this->Chased({"TransformableProperty", "ChaseCameraProperty"});
    ChaseCameraProperty* chase = ChaseOf(entity);
    EXPECT_NEAR(-20.0f * Z_PI / 180.0f, chase->GetTheta(), 1e-6f);
    EXPECT_EQ(7.0f, chase->GetDistance());
    const float rho = chase->GetRho();
    Orbit(entity, 1.0f, 1.0f);   // 6 rad a second for the last 1 s frame
    EXPECT_NEAR(30.0f * Z_PI / 180.0f, chase->GetTheta(), 1e-6f);
    EXPECT_NEAR(rho + 6.0f, chase->GetRho(), 1e-5f);
    Orbit(entity, 1.0f, -1.0f);
    EXPECT_NEAR(-30.0f * Z_PI / 180.0f, chase->GetTheta(), 1e-6f);
    EXPECT_NEAR(rho + 12.0f, chase->GetRho(), 1e-5f) << "not wrapped nor clamped";

    this->inputTime->Pause();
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

TEST_F(CameraPropertiesTest, TheFirstFrameJumpsFromTheOriginThenAHitchSimulatesHalfASecond)
{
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
    const float followed = 10.0f * (1.0f - std::pow(1.0f - 10.0f * 0.0001f, 5000.0f));
    EXPECT_NEAR(first.x + followed, CameraPos().x, 0.01f);
    EXPECT_LT(CameraPos().x, 9.99f) << "not the whole way";
}

TEST_F(CameraPropertiesTest, AWallStopsTheCameraUnlessItIsAProbeOfAnEntityWithPhysics)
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
        EXPECT_EQ(c.stops, z < 3.95f) << z;
        EXPECT_GT(z, 3.0f);
        this->focus->SetCameraFocusEntity(nullptr);
        this->entities->RemoveEntity(entity);
        Physics::Server::Instance()->GetLevel()->RemoveShape(wall);
        Graphics::ServerLink::GetCamera()->SetTransform(matrix44());
    }
}

TEST_F(CameraPropertiesTest, ASimpleCameraMovesAlongItsOwnAxesByTheNormalisedMoveWithoutItsHeight)
{
    const struct
    {
        vector3 move;
        vector3 moved;
    } cases[] = {{vector3(0.0f, 5.0f, 0.0f), vector3(0.0f, 0.0f, 0.0f)},
                 {vector3(3.0f, 0.0f, 4.0f), vector3(0.6f, 0.0f, 0.8f)}};
    Game::Entity* entity = this->Chased({"SimpleCameraProperty"});
    for (const auto& c : cases)
    {
        const vector3 start(1.0f, 2.0f, 3.0f);
        matrix44 at;
        at.set_translation(start);
        Graphics::ServerLink::GetCamera()->SetTransform(at);
        Ptr<Message::MoveDirection> move = Message::MoveDirection::Create();
        move->SetDirection(c.move);
        entity->HandleMessage(move);
        entity->FindProperty(Properties::SimpleCameraProperty::RTTI)->OnRender();
        EXPECT_LT((start + c.moved - CameraPos()).len(), 1e-5f) << c.move.x << " " << c.move.y << " " << c.move.z;
        // used up
        entity->FindProperty(Properties::SimpleCameraProperty::RTTI)->OnRender();
        EXPECT_LT((start + c.moved - CameraPos()).len(), 1e-5f);
    }
    // without the focus the move is not taken
    this->focus->SetCameraFocusEntity(nullptr);
    Ptr<Message::MoveDirection> move = Message::MoveDirection::Create();
    move->SetDirection(vector3(0.0f, 0.0f, 1.0f));
    entity->HandleMessage(move);
    this->focus->SetCameraFocusEntity(entity);
    const vector3 before = CameraPos();
    entity->FindProperty(Properties::SimpleCameraProperty::RTTI)->OnRender();
    EXPECT_LT((before - CameraPos()).len(), 1e-6f);
}

// A walking character's body (the upright capsule, 0.3 round and 1.75 high) stands at (2, 0, 0);
// a camera put into it or nearer to it than the near plane (and 5 cm) steps out of it along its
// view, still looking the way it was put: onwards past a body it looks away from, back from one
// it looks at, or over the head where that is shorter. A camera clear of the body stays where it
// was put; a still camera that stepped aside goes back once the character has gone.
TEST_F(CameraPropertiesTest, ACameraPutIntoACharactersBodyStepsOutOfItAlongItsView)
{
    Physics::Level* level = Physics::Server::Instance()->GetLevel();
    Ptr<Physics::CharEntity> body = CharacterAtTwo();
    Game::Entity* entity = this->Chased({"CameraProperty"});
    Graphics::CameraEntity* camera = Graphics::ServerLink::GetCamera();
    const float reach = Clearance(0.3f);
    const float top = Clearance(1.75f);
    const struct
    {
        const char* what;
        vector3 eye;
        vector3 lookAt;
        vector3 expected;
    } cases[] = {
        {"clear of the body", vector3(2.0f, 1.4f, 3.0f), vector3(2.0f, 1.4f, 0.0f), vector3(2.0f, 1.4f, 3.0f)},
        {"in the chest, east of the axis, looking east", vector3(2.1f, 1.2f, 0.0f), vector3(5.0f, 1.2f, 0.0f),
         vector3(2.0f + reach, 1.2f, 0.0f)},
        {"in the chest, off the line of the axis, looking east", vector3(2.1f, 1.2f, 0.1f),
         vector3(5.0f, 1.2f, 0.1f), vector3(2.0f + std::sqrt(reach * reach - 0.01f), 1.2f, 0.1f)},
        {"on the axis, looking east", vector3(2.0f, 1.2f, 0.0f), vector3(5.0f, 1.2f, 0.0f),
         vector3(2.0f + reach, 1.2f, 0.0f)},
        {"before the face, looking at it", vector3(2.0f, 1.55f, 0.2f), vector3(2.0f, 1.55f, 0.0f),
         vector3(2.0f, 1.55f, reach)},
        {"in the head, nearer its top than its side", vector3(2.2f, 1.7f, 0.0f), vector3(5.0f, 1.2f, 0.0f),
         vector3(2.2f, top, 0.0f)},
        {"outside the body, within the near plane", vector3(2.0f, 1.0f, 0.38f), vector3(2.0f, 1.0f, 5.0f),
         vector3(2.0f, 1.0f, reach)},
        {"over the head, clear", vector3(2.0f, top + 0.01f, 0.0f), vector3(5.0f, 1.0f, 0.0f),
         vector3(2.0f, top + 0.01f, 0.0f)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        matrix44 put;
        put.set_translation(c.eye);
        put.lookat(c.lookAt, vector3(0.0f, 1.0f, 0.0f));
        camera->SetTransform(put);
        entity->FindProperty(Properties::CameraProperty::RTTI)->OnRender();
        const matrix44 view = camera->GetTransform();
        EXPECT_LT((c.expected - view.translation()).len(), 1e-3f)
            << "expected at " << c.expected.x << " " << c.expected.y << " " << c.expected.z << ", stands at "
            << view.translation().x << " " << view.translation().y << " " << view.translation().z;
        EXPECT_LT((put.z_axis() - view.z_axis()).len(), 1e-5f) << "the view keeps its direction";
    }

    // a still shot that stepped aside goes back to where it was put once the character has gone,
    // and one put anew meanwhile stays where it was put
    matrix44 still;
    still.set_translation(vector3(2.1f, 1.2f, 0.0f));
    still.lookat(vector3(5.0f, 1.2f, 0.0f), vector3(0.0f, 1.0f, 0.0f));
    camera->SetTransform(still);
    entity->FindProperty(Properties::CameraProperty::RTTI)->OnRender();
    EXPECT_LT((vector3(2.0f + reach, 1.2f, 0.0f) - CameraPos()).len(), 1e-3f) << "stepped out of the body";
    body->SetTransform(Place(vector3(2.0f, 0.0f, 1.5f)));
    entity->FindProperty(Properties::CameraProperty::RTTI)->OnRender();
    EXPECT_LT((still.translation() - CameraPos()).len(), 1e-5f) << "back where it was put, the body gone";
    body->SetTransform(Place(vector3(2.0f, 0.0f, 0.0f)));
    entity->FindProperty(Properties::CameraProperty::RTTI)->OnRender();
    matrix44 anew;
    anew.set_translation(vector3(0.0f, 1.2f, 0.0f));
    camera->SetTransform(anew);
    body->SetTransform(Place(vector3(2.0f, 0.0f, 1.5f)));
    entity->FindProperty(Properties::CameraProperty::RTTI)->OnRender();
    EXPECT_LT((anew.translation() - CameraPos()).len(), 1e-5f) << "placed anew, it stays where it was put";
    level->RemoveEntity(body);
}

// The step out of a body never leaves the room: a camera in the chest of the character (at
// (2, 0, 0)) looking at a wall just beyond him, the step onwards would put the eye (or its near
// plane) behind the wall; it goes over his head instead, back through him where a ceiling is low
// over him as well, and stays in him where walls stand on both sides under the ceiling.
TEST_F(CameraPropertiesTest, AStepOutOfABodyNeverPassesTheLevelsWallsOrCeiling)
{
    Physics::Level* level = Physics::Server::Instance()->GetLevel();
    Ptr<Physics::CharEntity> body = CharacterAtTwo();
    Game::Entity* entity = this->Chased({"CameraProperty"});
    Graphics::CameraEntity* camera = Graphics::ServerLink::GetCamera();
    const float reach = Clearance(0.3f);
    const float top = Clearance(1.75f);
    // a slab of 0.2 across y, its underside 2 m above the floor
    auto ceiling = [&]()
    {
        Ptr<Physics::BoxShape> box = Physics::BoxShape::Create();
        box->SetSize(vector3(20.0f, 0.2f, 20.0f));
        matrix44 m;
        m.translate(vector3(0.0f, 2.1f, 0.0f));
        box->SetTransform(m);
        box->SetMaterialType(Physics::MaterialTable::StringToMaterial("Wood"));
        level->AttachShape(box);
        return box;
    };
    const vector3 eye(2.0f, 1.2f, 0.1f);
    const struct
    {
        const char* what;
        bool wallAhead, ceilingOver, wallBehind;
        vector3 expected;
    } cases[] = {
        {"nothing near", false, false, false, vector3(2.0f, 1.2f, reach)},
        {"a wall ahead", true, false, false, vector3(2.0f, top, 0.1f)},
        {"a wall ahead, a ceiling over him", true, true, false, vector3(2.0f, 1.2f, -reach)},
        {"walls ahead and behind, a ceiling over him", true, true, true, eye},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<Ptr<Physics::Shape>> shapes;
        if (c.wallAhead)
        {
            shapes.push_back(this->Wall(0.6f, "Wood").get());
        }
        if (c.ceilingOver)
        {
            shapes.push_back(ceiling().get());
        }
        if (c.wallBehind)
        {
            shapes.push_back(this->Wall(-0.6f, "Wood").get());
        }
        matrix44 put;
        put.set_translation(eye);
        put.lookat(eye + vector3(0.0f, 0.0f, 3.0f), vector3(0.0f, 1.0f, 0.0f));
        camera->SetTransform(put);
        entity->FindProperty(Properties::CameraProperty::RTTI)->OnRender();
        const vector3 at = CameraPos();
        EXPECT_LT((c.expected - at).len(), 1e-3f) << "expected at " << c.expected.x << " " << c.expected.y << " "
                                                  << c.expected.z << ", stands at " << at.x << " " << at.y << " "
                                                  << at.z;
        for (const Ptr<Physics::Shape>& shape : shapes)
        {
            level->RemoveShape(shape);
        }
        // the next case's camera is put anew, not taken for the stepped one
        camera->SetTransform(matrix44());
        entity->FindProperty(Properties::CameraProperty::RTTI)->OnRender();
    }
    level->RemoveEntity(body);
}

TEST_F(CameraPropertiesTest, AVideoCameraWithAPathLeavesTheCameraToThePath)
{
    this->WritePath("fly", {vector3(4.0f, 2.0f, 0.0f), vector3(5.0f, 2.0f, 0.0f)}, true);
    Game::Entity* entity = this->Make({"camera", "", "anims:fly.zanim2", Place(vector3(0.0f, 3.0f, 10.0f))},
                                      {"TransformableProperty", "VideoCameraProperty", "PathAnimProperty"});
    this->focus->SetCameraFocusEntity(entity);
    Ptr<Message::AnimRewind> animRewind = Message::AnimRewind::Create();
    entity->HandleMessage(animRewind);
    EXPECT_LT((vector3(4.0f, 2.0f, 0.0f) - CameraPos()).len(), 1e-5f) << "placed by the path";
    entity->FindProperty(Properties::VideoCameraProperty::RTTI)->OnRender();
    EXPECT_LT((vector3(4.0f, 2.0f, 0.0f) - CameraPos()).len(), 1e-5f) << "not by the orbit";

    Game::Entity* plain = this->Make({"plain", "", "", Place(vector3(0.0f, 3.0f, 10.0f))},
                                     {"TransformableProperty", "VideoCameraProperty"});
    this->focus->SetCameraFocusEntity(plain);
    plain->FindProperty(Properties::VideoCameraProperty::RTTI)->OnRender();
    EXPECT_LT((vector3(0.0f, 3.0f, 10.0f) - CameraPos()).len(), 1e-4f) << "the orbit's eye";
}

TEST_F(CameraPropertiesTest, CutsceneControlPlayAndRewindBothRestartThePathAndTakeBothFocuses)
{
    this->WritePath("shot", {vector3(0.0f, 2.0f, 0.0f), vector3(4.0f, 2.0f, 0.0f)}, false);
    const struct
    {
        int command;
        bool input;   // the camera entity has an input property
    } cases[] = {{0, true}, {2, true}, {0, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.command);
        Game::Entity* entity =
            c.input ? this->Make({"shot", "", "anims:shot.zanim2", Place(vector3(0.0f, 0.0f, 0.0f))},
                                 {"TransformableProperty", "PathAnimProperty", "CutsceneCameraProperty", "InputProperty"})
                    : this->Make({"shot", "", "anims:shot.zanim2", Place(vector3(0.0f, 0.0f, 0.0f))},
                                 {"TransformableProperty", "PathAnimProperty", "CutsceneCameraProperty"});
        this->focus->SetFocusEntity(nullptr);
        EXPECT_FALSE(entity->GetBool(Attr::AnimPlaying)) << "the shot waits";
        Ptr<Message::CutsceneControl> control = Message::CutsceneControl::Create();
        control->SetCommand(c.command);
        entity->HandleMessage(control);
        EXPECT_TRUE(entity->GetBool(Attr::AnimPlaying));
        EXPECT_EQ(entity, this->focus->GetCameraFocusEntity());
        EXPECT_EQ(c.input ? entity : nullptr, this->focus->GetInputFocusEntity());
        this->NextGameFrame(0.5);
        EXPECT_LT((entity->GetMatrix44(Attr::Transform).translation() - CameraPos()).len(), 1e-5f)
            << "the path places the camera";
        EXPECT_GT(CameraPos().x, 0.0f) << "on its way";
        const zCamera2& description = Graphics::ServerLink::GetCamera()->GetCamera();
        EXPECT_NEAR(0.79412484f, description.GetAngleOfView(), 1e-6f) << "the shot's own projection";
        Ptr<Message::CutsceneControl> stop = Message::CutsceneControl::Create();
        stop->SetCommand(1);
        entity->HandleMessage(stop);
        EXPECT_FALSE(entity->GetBool(Attr::AnimPlaying));
        this->focus->SetFocusEntity(nullptr);
        this->entities->RemoveEntity(entity);
    }
}

TEST_F(CameraPropertiesTest, ARemoteCameraSitsAtItsEntityOnlyWithTheFocus)
{
    Graphics::ServerLink::GetCamera()->SetTransform(matrix44());
    Game::Entity* entity = this->Make({"mounted", "", "", Place(vector3(2.0f, 3.0f, 4.0f), 90.0f)},
                                      {"TransformableProperty", "RemoteCameraProperty"});
    entity->FindProperty(Properties::RemoteCameraProperty::RTTI)->OnRender();
    EXPECT_EQ(0.0f, CameraPos().len()) << "not the focus holder";
    this->focus->SetCameraFocusEntity(entity);
    entity->FindProperty(Properties::RemoteCameraProperty::RTTI)->OnRender();
    gfxutiltest::ExpectNear(Place(vector3(2.0f, 3.0f, 4.0f), 90.0f), Graphics::ServerLink::GetCamera()->GetTransform(), "mounted");
}
}
