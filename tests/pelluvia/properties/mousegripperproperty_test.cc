// The mouse gripper in the environment query manager's world (envqueryworld.h: a camera 10
// above the origin looking straight down, the mouse at the centre of the screen sends its ray
// down the y axis), with movable crates made in code. The frames are the entity manager's,
// physics step included; what the gripper made in ODE is looked at through ODE itself.
#include "properties/mousegripperproperty.h"

#include <cmath>
#include <functional>
#include <limits>

#include <gtest/gtest.h>
#include <ode/ode.h>

#include "attr/attributetable.h"
#include "envqueryworld.h"
#include "foundation/factory.h"
#include "gfx2/zgfxserver2.h"
#include "input2/inputevent.h"
#include "input2/key.h"
#include "physics/boxshape.h"
#include "physics/composite.h"
#include "physics/materialtable.h"
#include "physics/odeconvert.h"
#include "physics/rigidbody.h"

namespace
{
using Input2::InputEvent;
using Properties::MouseGripperProperty;

class MouseGripperTest : public envquerytest::EnvQueryWorldTest
{
protected:
    void SetUp() override
    {
        envquerytest::EnvQueryWorldTest::SetUp();
        this->table = Attr::AttributeTable::Create();
        this->table->AddColumn(Attr::MaxDistance);
        this->table->AddColumn(Attr::Enabled);
        Ptr<Game::Entity> entity = Game::Entity::Create();
        entity->SetCategory("Thing");
        entity->SetAttrTable(this->table);
        entity->SetAttrTableRowIndex(this->table->AddRow());
        this->gripper = MouseGripperProperty::Create();
        entity->AttachProperty(this->gripper);
        this->entities->AttachEntity(entity);
        this->hand = entity;
    }
    void TearDown() override
    {
        this->entities->RemoveAllEntities();
        for (const Ptr<Physics::Entity>& crate : this->crates)
        {
            if (crate->IsAttached())
            {
                this->level->RemoveEntity(crate);
            }
        }
        this->crates.clear();
        this->gripper = 0;
        this->hand = 0;
        this->table = 0;
        envquerytest::EnvQueryWorldTest::TearDown();
    }

    // a movable crate of edges size standing on the ground at (x, 0, z), in the level
    Physics::Entity* Crate(float x, float z, float size = 0.5f, const char* material = "Wood")
    {
        Physics::Server* server = Physics::Server::Instance();
        Ptr<Physics::RigidBody> body = server->CreateRigidBody();
        body->SetName("crate");
        body->BeginShapes(1);
        body->AddShape(server->CreateBoxShape(matrix44(), Physics::MaterialTable::StringToMaterial(material),
                                              vector3(size, size, size)));
        body->EndShapes();
        Ptr<Physics::Composite> composite = server->CreateComposite();
        composite->BeginBodies(1);
        composite->AddBody(body);
        composite->EndBodies();
        Ptr<Physics::Entity> crate = Physics::Entity::Create();
        crate->SetComposite(composite);
        matrix44 m;
        m.translate(vector3(x, size * 0.5f, z));
        crate->SetTransform(m);
        this->level->AttachEntity(crate);
        this->crates.push_back(crate);
        return crate;
    }
    static dBodyID BodyOf(Physics::Entity* crate)
    {
        return crate->GetComposite()->GetBodyAt(0)->GetBodyId();
    }
    // one frame of 1/50 s: the input of the frame, then the entity manager's frame with the
    // physics step
    void Frame(const std::function<void()>& events = nullptr)
    {
        this->time += 0.02;
        this->physics->SetTime(this->time);
        this->input->BeginFrame();
        if (events)
        {
            events();
        }
        this->entities->OnFrame();
        this->input->EndFrame();
    }
    void Button(InputEvent::Type type, int button)
    {
        InputEvent e;
        e.SetType(type);
        e.SetButton(button);
        e.SetRelMousePos(this->mouse);
        e.SetAbsMousePos(vector2(this->mouse.x * 1024.0f, this->mouse.y * 768.0f));
        this->input->PutEvent(e);
    }
    void Key(int key, bool down)
    {
        InputEvent e;
        e.SetType(down ? InputEvent::KeyDown : InputEvent::KeyUp);
        e.SetKey(key);
        this->input->PutEvent(e);
    }
    void Move(float x, float y)
    {
        this->mouse = vector2(x, y);
        this->MoveMouse(x, y);
    }
    // a frame that finds the contact under the mouse, then one that clicks on it
    void Grab()
    {
        this->Frame();
        this->Frame([this] { this->Button(InputEvent::MouseButtonDown, InputEvent::LeftButton); });
    }
    // the world mouse ray's end at that length
    vector3 MousePoint(float length) const
    {
        return this->gfx->ComputeWorldMouseRay(this->mouse, length).end();
    }
    void ExpectReleased(Physics::Entity* crate)
    {
        EXPECT_FALSE(this->gripper->IsHolding());
        EXPECT_EQ(nullptr, this->gripper->GetDummyBodyId());
        EXPECT_EQ(nullptr, this->gripper->GetDummyJointId());
        EXPECT_EQ(nullptr, this->gripper->GetAMotorId());
        if (crate)
        {
            EXPECT_EQ(0, dBodyGetNumJoints(BodyOf(crate)));
        }
    }

    Ptr<Attr::AttributeTable> table;
    Ptr<Game::Entity> hand;
    Ptr<MouseGripperProperty> gripper;
    std::vector<Ptr<Physics::Entity>> crates;
    vector2 mouse{0.5f, 0.5f};
    double time = 0.0;
};

TEST_F(MouseGripperTest, BluePrintsCreateItByClassNameWithItsAttributes)
{
    Ptr<Foundation::RefCounted> object = Foundation::Factory::Instance()->Create("Properties::MouseGripperProperty");
    EXPECT_TRUE(object->IsA(Game::Property::RTTI));
    EXPECT_FLOAT_EQ(20.0f, this->hand->GetFloat(Attr::MaxDistance));
    EXPECT_TRUE(this->hand->GetBool(Attr::Enabled));
    EXPECT_FALSE(this->gripper->IsHolding());
}

TEST_F(MouseGripperTest, ALeftClickGrabsTheBodyWithAWeightlessDummyAndTwoJointsAndTheMouseDragsIt)
{
    this->Ground();
    Physics::Entity* crate = this->Crate(0.0f, 0.0f);
    this->Grab();
    ASSERT_TRUE(this->gripper->IsHolding());
    const dBodyID body = BodyOf(crate);
    // the ball joint and the angular motor, both between the dummy body and the crate
    EXPECT_EQ(2, dBodyGetNumJoints(body));
    const dBodyID dummy = this->gripper->GetDummyBodyId();
    ASSERT_NE(nullptr, dummy);
    EXPECT_TRUE(dAreConnected(dummy, body));
    EXPECT_EQ(dJointTypeBall, dJointGetType(this->gripper->GetDummyJointId()));
    EXPECT_EQ(dJointTypeAMotor, dJointGetType(this->gripper->GetAMotorId()));
    EXPECT_EQ(dAMotorEuler, dJointGetAMotorMode(this->gripper->GetAMotorId()));
    EXPECT_EQ(0, dBodyGetGravityMode(dummy));
    dMass mass;
    dBodyGetMass(dummy, &mass);
    EXPECT_NEAR(1000.0 * 4.0 / 3.0 * M_PI * 0.001, mass.mass, 1e-6);
    // grabbed on its top, where the mouse ray met it
    const vector3 top(0.0f, 0.5f, 0.0f);
    EXPECT_TRUE(this->gripper->GetContact().position.isequal(top, 1e-3f));
    EXPECT_TRUE(this->gripper->GetLocalGrabPoint().isequal(vector3(0.0f, 0.25f, 0.0f), 1e-3f));
    const vector3 start = this->gfx->ComputeWorldMouseRay(this->mouse, 1.0f).start();
    EXPECT_NEAR((start - top).len(), this->gripper->GetGrabDistance(), 1e-3f);

    // the mouse to the right: the dummy body follows the point at the grab distance, the crate it
    this->Move(0.6f, 0.5f);
    for (int i = 0; i < 100; i++)
    {
        this->Frame();
    }
    ASSERT_TRUE(this->gripper->IsHolding());
    const vector3 goal = this->MousePoint(this->gripper->GetGrabDistance());
    const dReal* at = dBodyGetPosition(dummy);
    EXPECT_NEAR(goal.x, at[0], 0.1);
    EXPECT_GT(std::fabs(goal.x), 0.3f);
    // the crate went the same way
    EXPECT_GT(dBodyGetPosition(body)[0] * goal.x, 0.05 * goal.x * goal.x);
}

TEST_F(MouseGripperTest, HoldingLeftControlTheClickGrabsNothing)
{
    this->Ground();
    Physics::Entity* crate = this->Crate(0.0f, 0.0f);
    this->Frame([this] { this->Key(Input2::LeftControl, true); });
    this->Grab();
    this->ExpectReleased(crate);
    // let go of the key: the next click grabs
    this->Frame([this] {
        this->Key(Input2::LeftControl, false);
        this->Button(InputEvent::MouseButtonUp, InputEvent::LeftButton);
    });
    this->Grab();
    EXPECT_TRUE(this->gripper->IsHolding());
}

TEST_F(MouseGripperTest, ARightClickOrLettingGoOfTheLeftButtonDropsTheBodyAndTheDummyAndJointsGo)
{
    const struct
    {
        const char* label;
        InputEvent::Type type;
        int button;
    } cases[] = {
        {"a right click", InputEvent::MouseButtonDown, InputEvent::RightButton},
        {"the left button let go", InputEvent::MouseButtonUp, InputEvent::LeftButton},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        this->TearDown();
        this->SetUp();
        this->Ground();
        Physics::Entity* crate = this->Crate(0.0f, 0.0f);
        this->Grab();
        ASSERT_TRUE(this->gripper->IsHolding());
        this->Frame();
        ASSERT_TRUE(this->gripper->IsHolding());
        this->Frame([&] { this->Button(c.type, c.button); });
        this->ExpectReleased(crate);
    }
}

TEST_F(MouseGripperTest, APullOfMoreThanAHundredNewtonsDropsTheBody)
{
    this->Ground();
    Physics::Entity* crate = this->Crate(0.0f, 0.0f);
    // the crate is fixed to the world: whatever the dummy body does, the joint must pull
    const dJointID pin = dJointCreateFixed(this->level->GetOdeWorldId(), 0);
    dJointAttach(pin, BodyOf(crate), 0);
    dJointSetFixed(pin);
    this->Grab();
    this->Frame();
    ASSERT_TRUE(this->gripper->IsHolding());
    this->Move(0.7f, 0.5f);
    int frames = 0;
    while (this->gripper->IsHolding() && (frames < 100))
    {
        this->Frame();
        frames++;
    }
    EXPECT_LT(frames, 100);
    dJointDestroy(pin);
    this->ExpectReleased(crate);
}

TEST_F(MouseGripperTest, CharacterBodiesAreNeverFound)
{
    Physics::Entity* someone = this->Crate(0.0f, 0.0f, 1.0f, "Character");
    this->Grab();
    this->ExpectReleased(someone);
    EXPECT_EQ(0u, this->gripper->GetContact().entityId);
    // the ray went through to the point at "MaxDistance"
    EXPECT_TRUE(this->gripper->GetPositionLoop().GetState().isequal(this->MousePoint(20.0f), 1e-3f));
}

TEST_F(MouseGripperTest, IdleTheLoopTracksTheContactOrThePointAtMaxDistance)
{
    this->Ground();
    Physics::Entity* crate = this->Crate(0.0f, 0.0f);
    this->Frame();
    this->Frame();
    EXPECT_EQ(crate->GetUniqueId(), this->gripper->GetContact().entityId);
    EXPECT_TRUE(this->gripper->GetPositionLoop().GetState().isequal(vector3(0.0f, 0.5f, 0.0f), 1e-3f));
    // beside the crate, the ground (the mouse position of a frame is the one of the frame before)
    this->Move(0.7f, 0.5f);
    this->Frame();
    this->Frame();
    EXPECT_EQ(0u, this->gripper->GetContact().entityId);
    EXPECT_NEAR(0.0f, this->gripper->GetPositionLoop().GetState().y, 1e-3f);
    // a reach of 5 ends in the air: the loop rests 5 along the ray
    this->hand->SetFloat(Attr::MaxDistance, 5.0f);
    this->Frame();
    EXPECT_EQ(0u, this->gripper->GetContact().entityId);
    EXPECT_TRUE(this->gripper->GetPositionLoop().GetState().isequal(this->MousePoint(5.0f), 1e-3f));
    // and a click there grabs nothing
    this->Frame([this] { this->Button(InputEvent::MouseButtonDown, InputEvent::LeftButton); });
    this->ExpectReleased(crate);
}

TEST_F(MouseGripperTest, AStaticShapeIsNotGrabbed)
{
    this->Ground();
    this->Grab();
    this->ExpectReleased(nullptr);
}

// A broken camera gives a mouse ray of numbers that are not finite: neither the loop nor ODE
// ever sees them, and the grip goes on once the camera is whole again.
TEST_F(MouseGripperTest, NumbersThatAreNotFiniteNeverReachOde)
{
    this->Ground();
    Physics::Entity* crate = this->Crate(0.0f, 0.0f);
    this->Grab();
    ASSERT_TRUE(this->gripper->IsHolding());
    const matrix44 view = this->gfx->GetTransform(zGfxServer2::View);
    matrix44 broken = view;
    broken.m[3][0] = std::numeric_limits<float>::quiet_NaN();
    this->gfx->SetTransform(zGfxServer2::View, broken);
    for (int i = 0; i < 5; i++)
    {
        this->Frame();
    }
    ASSERT_TRUE(this->gripper->IsHolding());
    const dReal* dummy = dBodyGetPosition(this->gripper->GetDummyBodyId());
    EXPECT_TRUE(std::isfinite(dummy[0]) && std::isfinite(dummy[1]) && std::isfinite(dummy[2]));
    const dReal* body = dBodyGetPosition(BodyOf(crate));
    EXPECT_TRUE(std::isfinite(body[0]) && std::isfinite(body[1]) && std::isfinite(body[2]));
    EXPECT_TRUE(Physics::IsFinite(this->gripper->GetPositionLoop().GetState()));

    this->gfx->SetTransform(zGfxServer2::View, view);
    this->Frame();
    EXPECT_TRUE(this->gripper->IsHolding());
    // a click with the camera broken finds nothing to grab
    this->Frame([this] { this->Button(InputEvent::MouseButtonDown, InputEvent::RightButton); });
    this->ExpectReleased(crate);
    this->gfx->SetTransform(zGfxServer2::View, broken);
    this->Grab();
    this->ExpectReleased(crate);
    this->gfx->SetTransform(zGfxServer2::View, view);
}

TEST_F(MouseGripperTest, TheJointsGoWithTheGrabbedBody)
{
    const struct
    {
        const char* label;
        bool putBack;   // the body comes back at once (a new ODE body)
    } cases[] = {
        {"the grabbed entity is destroyed", false},
        {"the grabbed entity leaves the level and comes back", true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        this->TearDown();
        this->SetUp();
        this->Ground();
        Ptr<Physics::Entity> crate = this->Crate(0.0f, 0.0f);
        this->Grab();
        ASSERT_TRUE(this->gripper->IsHolding());
        this->level->RemoveEntity(crate);
        if (c.putBack)
        {
            this->level->AttachEntity(crate);
        }
        else
        {
            this->crates.clear();
            crate = 0;
        }
        this->Frame();
        this->ExpectReleased(crate.get_unsafe());
        // the world steps on without them
        this->Frame();
    }
}

TEST_F(MouseGripperTest, DeactivationDropsTheBody)
{
    this->Ground();
    Physics::Entity* crate = this->Crate(0.0f, 0.0f);
    this->Grab();
    ASSERT_TRUE(this->gripper->IsHolding());
    this->entities->RemoveEntity(this->hand);
    this->ExpectReleased(crate);
}

// The level's world destroys the dummy body and the joints with it: they are only forgotten.
TEST_F(MouseGripperTest, AGripThatOutlivesItsLevelIsForgotten)
{
    this->Ground();
    this->Crate(0.0f, 0.0f);
    this->Grab();
    ASSERT_TRUE(this->gripper->IsHolding());
    for (const Ptr<Physics::Entity>& crate : this->crates)
    {
        this->level->RemoveEntity(crate);
    }
    this->crates.clear();
    Ptr<Physics::Level> old = this->level;
    this->level = Physics::Level::Create();
    this->physics->SetLevel(this->level);
    this->Frame([this] { this->Button(InputEvent::MouseButtonDown, InputEvent::RightButton); });
    this->ExpectReleased(nullptr);
}
}
