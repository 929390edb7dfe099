// The physics properties over the physics level: the body's life with the property, a dropped
// body reported back one notice per frame it moves, requests while disabled, impulses, the
// states of a state body, and entities that go without physics.
#include "properties/physicsproperty.h"

#include <string>

#include <gtest/gtest.h>

#include "attr/frameworkattributes.h"
#include "message/applyimpulseatpos.h"
#include "message/internalswitchactivestate.h"
#include "message/settransform.h"
#include "physics/level.h"
#include "physics/stateentity.h"
#include "properties/statephysicsproperty.h"
#include "propertyworld.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
using enventitytest::Row;
using gfxutiltest::ExpectNear;
using Properties::PhysicsProperty;
using propertytest::GraphicsOf;
using propertytest::PhysicsOf;

class PhysicsPropertyTest : public propertytest::PropertyWorldTest
{
protected:
    static void Request(Game::Entity* entity, const matrix44& m)
    {
        Ptr<Message::SetTransform> msg = Message::SetTransform::Create();
        msg->SetMatrix(m);
        entity->HandleMessage(msg);
    }
    static void Push(Game::Entity* entity, const vector3& impulse)
    {
        Ptr<Message::ApplyImpulseAtPos> msg = Message::ApplyImpulseAtPos::Create();
        msg->SetImpulse(impulse);
        // The push is applied at the transform's place, in world coordinates, so it follows the
        // entity when it has moved.
        msg->SetPosition(entity->GetMatrix44(Attr::Transform).translation());
        entity->HandleMessage(msg);
    }
    static void Switch(Game::Entity* entity, const char* state)
    {
        Ptr<Message::InternalSwitchActiveState> msg = Message::InternalSwitchActiveState::Create();
        msg->SetStateName(state);
        entity->HandleMessage(msg);
    }
    static int Occurrences(const std::string& text, const std::string& part)
    {
        int n = 0;
        // The search goes on one character after each match, so overlapping matches count too:
        // "aa" is found twice in "aaa". The part must not be empty, or it would match at each
        // position.
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        {
            n++;
        }
        return n;
    }
    // Counts the physics entities of the whole level, not those of one property, so a test that
    // expects 1 must not have other bodies around.
    int Bodies() const
    {
        return this->physicsServer->GetLevel()->GetNumEntities();
    }
};

TEST_F(PhysicsPropertyTest, TheBodyIsInTheLevelWhileThePropertyIsActive)
{
    Game::Entity* entity = this->Make(Crate(Place(vector3(1.0f, 0.0f, 2.0f), 30.0f)), {"PhysicsProperty", "GraphicsProperty"});
    PhysicsProperty* prop = PhysicsOf(entity);
    EXPECT_TRUE(prop->IsEnabled());
    // This reference keeps the body alive after its entity is removed, so that its state can still
    // be checked at the end.
    Ptr<Physics::Entity> body = prop->GetPhysicsEntity();
    ASSERT_TRUE(body.isvalid());
    EXPECT_EQ(1, this->Bodies());
    EXPECT_EQ("scenery/crate", std::string(body->GetResourceName().Get()));
    // The user data holds the game entity's id, which lets code that meets the body in the level
    // find the entity it belongs to.
    EXPECT_EQ(entity->GetUniqueId(), body->GetUserData());
    ExpectNear(Place(vector3(1.0f, 0.0f, 2.0f), 30.0f), body->GetTransform(), "at Transform");

    this->entities->RemoveEntity(entity);
    EXPECT_EQ(0, this->Bodies());
    EXPECT_FALSE(body->IsActive());
}

TEST_F(PhysicsPropertyTest, ADroppedBodyFallsWithOneNoticePerFrameItMoves)
{
    // Gives the crate something to come to rest on for the second half of the test.
    this->Add({"floor_a", "scenery/floor", "", Place(vector3(0.0f, 0.0f, 0.0f))});
    Game::Entity* entity = this->Make(Crate(Place(vector3(0.0f, 0.0f, 0.0f))), {"PhysicsProperty", "GraphicsProperty"});
    propertytest::NoticeCounter* counter = this->CountNotices(entity);
    // lifted and let go: the request moves the body at once, one notice
    Request(entity, Place(vector3(0.0f, 1.0f, 0.0f)));
    EXPECT_EQ(1, counter->notices);
    // Wakes the body so that gravity acts on it; a body that sleeps would hang where the request
    // put it.
    PhysicsOf(entity)->GetPhysicsEntity()->SetEnabled(true);
    Graphics::Entity* gfx = GraphicsOf(entity)[0];
    for (int frame = 1; frame <= 10; frame++)
    {
        this->NextGameFrame(0.01);
        // One notice came from the request and each frame adds one, so frame 10 ends with 11.
        EXPECT_EQ(1 + frame, counter->notices) << "frame " << frame;
        // "Transform", the graphics and the body agree after each frame
        const matrix44& transform = entity->GetMatrix44(Attr::Transform);
        ExpectNear(PhysicsOf(entity)->GetPhysicsEntity()->GetTransform(), transform, "Transform");
        // The crate's graphics sit 0.3 above the transform: with the transform at 0.9 they are at
        // 1.2.
        EXPECT_NEAR(transform.translation().y + 0.3f, gfx->GetTransform().translation().y, 1e-4f);
    }
    // Ten frames make 0.1 s. With a gravity of about 9.8 the crate would by then fall at nearly 1
    // unit a second and have dropped about 0.05 from its start at 1.
    EXPECT_LT(entity->GetMatrix44(Attr::Transform).translation().y, 0.95f);
    EXPECT_LT(entity->GetVector3(Attr::VelocityVector).y, -0.5f);

    // once it rests, no more notices; the velocity of the last moving frame stays
    for (int frame = 0; frame < 400; frame++)
    {
        this->NextGameFrame(0.01);
    }
    // The 400 frames above are 4 s, enough for a fall of one unit and for the crate to settle. The
    // count and the velocity are copied here to compare with later.
    const int resting = counter->notices;
    const vector3 lastVelocity = entity->GetVector3(Attr::VelocityVector);
    // Puts the body to sleep by hand, because the smallest movement left in the simulation would
    // count as a move and send a notice.
    PhysicsOf(entity)->GetPhysicsEntity()->SetEnabled(false);
    for (int frame = 0; frame < 5; frame++)
    {
        this->NextGameFrame(0.01);
    }
    EXPECT_EQ(resting, counter->notices);
    // The velocity is written only in frames where the body moves, so it is not set to zero when
    // the body rests. Code that reads it must not take it as a sign of movement.
    EXPECT_EQ(lastVelocity.y, entity->GetVector3(Attr::VelocityVector).y);
    EXPECT_NEAR(0.0f, entity->GetMatrix44(Attr::Transform).translation().y, 0.05f);
}

TEST_F(PhysicsPropertyTest, DisabledARequestMovesTransformAndNoBodyAndImpulsesAreIgnored)
{
    Game::Entity* entity = this->Make(Crate(Place(vector3(0.0f, 0.0f, 0.0f))), {"PhysicsProperty", "GraphicsProperty"});
    PhysicsProperty* prop = PhysicsOf(entity);
    Ptr<Physics::Entity> body = prop->GetPhysicsEntity();
    // Takes the body out of the level, but the property keeps hold of it and can put the same one
    // back.
    prop->DisablePhysics();
    EXPECT_EQ(0, this->Bodies());
    // Taken as a copy, so that it stays the old place whatever happens to the body.
    const matrix44 bodyBefore = body->GetTransform();

    const matrix44 to = Place(vector3(5.0f, 0.0f, 5.0f));
    Request(entity, to);
    ExpectNear(to, entity->GetMatrix44(Attr::Transform), "Transform");
    ExpectNear(bodyBefore, body->GetTransform(), "the body");
    Push(entity, vector3(0.0f, 100.0f, 0.0f));
    // Runs a frame so that an impulse merely stored for later would show up too.
    this->NextGameFrame(0.01);
    ExpectNear(bodyBefore, body->GetTransform(), "after an impulse");

    // enabled again: the same body, put at "Transform"
    prop->EnablePhysics();
    EXPECT_EQ(body.get(), prop->GetPhysicsEntity());
    EXPECT_EQ(1, this->Bodies());
    // The transform wins over the body's old place: the request made while disabled moved it to
    // (5, 0, 5), and enabling takes the body there.
    ExpectNear(to, body->GetTransform(), "re-enabled");
}

TEST_F(PhysicsPropertyTest, AnImpulseWakesAndPushesAnEnabledBody)
{
    Game::Entity* entity = this->Make(Crate(Place(vector3(0.0f, 0.0f, 0.0f))), {"PhysicsProperty"});
    Push(entity, vector3(0.0f, 0.0f, 50.0f));
    // Two frames leave room for the push to be simulated in one and reported to the entity in the
    // next.
    this->NextGameFrame(0.01);
    this->NextGameFrame(0.01);
    EXPECT_GT(entity->GetMatrix44(Attr::Transform).translation().z, 0.0f);
    EXPECT_GT(entity->GetVector3(Attr::VelocityVector).z, 0.0f);
}

TEST_F(PhysicsPropertyTest, WithoutABodyThePropertyLeavesTheTransformToMessages)
{
    struct Case
    {
        const char* what;
        const char* physics;
        const char* logged;   // once, or nullptr
    };
    const Case cases[] = {
        {"no composite named", "", nullptr},
        {"a composite file that is missing", "scenery/nothing",
         "no physics composite file 'physics:scenery/nothing.xml'; it goes without physics"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Cleared for each case, because the count below is of lines in the whole log.
        this->log.text.clear();
        Row row{"letter", "scenery/rock", "", Place(vector3(0.0f, 0.0f, 0.0f))};
        row.physics = c.physics;
        Game::Entity* entity = this->Make(row, {"PhysicsProperty", "GraphicsProperty"});
        PhysicsProperty* prop = PhysicsOf(entity);
        EXPECT_FALSE(prop->IsEnabled());
        EXPECT_EQ(nullptr, prop->GetPhysicsEntity());
        EXPECT_EQ(0, this->Bodies());
        // the graphics and "Transform" follow a request; impulses and frames do nothing
        const matrix44 to = Place(vector3(1.0f, 2.0f, 3.0f), 40.0f);
        // With no body to move, the request is written straight to the transform and the graphics
        // follow it.
        Request(entity, to);
        Push(entity, vector3(0.0f, 1.0f, 0.0f));
        this->NextGameFrame(0.01);
        ExpectNear(to, entity->GetMatrix44(Attr::Transform), "Transform");
        ExpectNear(to, GraphicsOf(entity)[0]->GetTransform(), "graphics");
        // a second try to enable says nothing more
        prop->EnablePhysics();
        // Enabling without a body fails quietly and leaves the property disabled, which is also
        // why it may be tried again without an assertion.
        EXPECT_FALSE(prop->IsEnabled());
        // An empty name is a plain choice to go without physics and logs nothing. A missing file
        // is reported once, at activation, and the second try does not repeat it.
        EXPECT_EQ(c.logged ? 1 : 0, Occurrences(this->log.text, "it goes without physics"));
        if (c.logged)
        {
            EXPECT_TRUE(this->log.Contains(c.logged));
        }
        this->entities->RemoveEntity(entity);
    }
}

TEST_F(PhysicsPropertyTest, AStateBodySwitchesToKnownStatesOnly)
{
    Game::Entity* gate = this->Make(Gate(Place(vector3(0.0f, 0.0f, 0.0f))), {"StatePhysicsProperty", "StateGraphicsProperty"});
    Physics::StateEntity* body = static_cast<Physics::StateEntity*>(PhysicsOf(gate)->GetPhysicsEntity());
    ASSERT_NE(nullptr, body);
    // The cast above is not checked at run time, so the type is confirmed here before anything of
    // StateEntity is used.
    ASSERT_TRUE(body->IsA(Physics::StateEntity::RTTI));
    EXPECT_EQ("closed", std::string(body->GetComposite()->GetName().Get()));
    const struct
    {
        const char* to;
        const char* active;
    } steps[] = {{"opening", "opening"}, {"ajar", "opening"}, {"open", "open"}, {"", "open"}};
    // The steps build on each other: "ajar" is unknown and leaves "opening" from the step before,
    // and the empty name leaves "open". Their order matters.
    for (const auto& step : steps)
    {
        Switch(gate, step.to);
        EXPECT_EQ(step.active, std::string(body->GetComposite()->GetName().Get())) << step.to;
    }
    // A switch changes the composite inside the same physics entity, so the level still holds one.
    EXPECT_EQ(1, this->Bodies());
}

TEST_F(PhysicsPropertyTest, AStateSwitchWithoutABodyInTheLevelIsIgnored)
{
    Row gate = Gate(Place(vector3(0.0f, 0.0f, 0.0f)));
    gate.physics = "";
    Game::Entity* entity = this->Make(gate, {"StatePhysicsProperty"});
    // With no composite named there is no body to switch, and the message must pass without
    // effect.
    Switch(entity, "open");
    EXPECT_EQ(nullptr, PhysicsOf(entity)->GetPhysicsEntity());

    // disabled with its body out of the level, the body stays as it was
    Game::Entity* real = this->Make(Gate(Place(vector3(0.0f, 0.0f, 0.0f))), {"StatePhysicsProperty"});
    PhysicsProperty* prop = PhysicsOf(real);
    prop->DisablePhysics();
    Switch(real, "open");
    // The switch is dropped, not kept for later. The property still hands out its body while
    // disabled, unlike one that never had a body.
    EXPECT_EQ("closed", std::string(prop->GetPhysicsEntity()->GetComposite()->GetName().Get()));
    EXPECT_FALSE(prop->GetPhysicsEntity()->IsAttached());
    prop->EnablePhysics();
}

TEST_F(PhysicsPropertyTest, BrokenUseIsAnAssertion)
{
    Game::Entity* entity = this->Make(Crate(Place(vector3(0.0f, 0.0f, 0.0f))), {"PhysicsProperty"});
    PhysicsProperty* prop = PhysicsOf(entity);
    // Enabling and disabling must alternate: the property is enabled from activation, so a second
    // enable is refused, and so is a second disable further down.
    EXPECT_ENGINE_DEATH(prop->EnablePhysics(), testenv::AssertionRegex("!this->IsEnabled()",
                                                                       "properties/physicsproperty.cc"));
    EXPECT_ENGINE_DEATH(prop->HandleMessage(nullptr),
                        testenv::AssertionRegex("0 != msg", "properties/physicsproperty.cc"));
    // This one runs in the test itself, not in a death check, so the property really is disabled
    // for the next line.
    prop->DisablePhysics();
    EXPECT_ENGINE_DEATH(prop->DisablePhysics(), testenv::AssertionRegex("this->IsEnabled()",
                                                                        "properties/physicsproperty.cc"));
    prop->EnablePhysics();
    // destroyed while it holds its body
    EXPECT_ENGINE_DEATH(prop->~PhysicsProperty(), testenv::AssertionRegex("!this->physicsEntity.isvalid()",
                                                                          "properties/physicsproperty.cc"));
}
}
