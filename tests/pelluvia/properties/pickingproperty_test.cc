// The picking property on characters made in code: the hero of the actor properties' level
// (one joint "root", standing at (1, 0, 1)) with its actor physics and graphics, its picking
// composite written for the test, and the environment query manager it registers with. The
// mouse test itself is the manager's (its own tests); here the passes are sent by hand and the
// ray is cast through the physics server.
#include "properties/pickingproperty.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>

#include "actorworld.h"
#include "attr/frameworkattributes.h"
#include "foundation/factory.h"
#include "foundation/ptr.h"
#include "game/entity.h"
#include "managers/entitymanager.h"
#include "managers/envquerymanager.h"
#include "message/addpickingshape.h"
#include "message/beginpicking.h"
#include "message/endpicking.h"
#include "message/removepickingshape.h"
#include "message/updatetransform.h"
#include "physics/entity.h"
#include "physics/filterset.h"
#include "physics/level.h"
#include "physics/server.h"
#include "physics/shape.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
using Properties::PickingProperty;

const unsigned int AllBits = ~0u;

class PickingPropertyTest : public propertytest::ActorWorldTest
{
protected:
    void SetUp() override
    {
        propertytest::ActorWorldTest::SetUp();
        this->WriteHero();
        this->envQuery = Managers::EnvQueryManager::Create();
        // a sphere beside the body on "root", and one on a joint the hero lacks
        this->WritePicking("people/hero", {{"root_Picking", "0.5 1 0", "0.2"}, {"elbow_Picking", "0 1.5 0", "0.1"}});
    }
    void TearDown() override
    {
        this->entities->RemoveAllEntities();
        this->envQuery = 0;
        propertytest::ActorWorldTest::TearDown();
    }

    struct Body
    {
        const char* name;
        const char* pos;
        const char* radius;
    };
    // "physics:<name>.xml": one body of one sphere each, the bodies at the origin
    void WritePicking(const std::string& name, std::initializer_list<Body> bodies)
    {
        std::string xml = "<?xml version=\"1.0\"?>\n<Physics>\n  <Composite name=\"picking\" numBodies=\"" +
                          std::to_string(bodies.size()) + "\" numJoints=\"0\" numMeshes=\"0\">\n";
        for (const Body& b : bodies)
        {
            xml += std::string("    <RigidBody name=\"") + b.name +
                   "\" numShapes=\"1\" pos=\"0 0 0\" rot=\"0 0 0 1\">\n      <SphereShape pos=\"" + b.pos +
                   "\" radius=\"" + b.radius + "\" mat=\"Character\"/>\n    </RigidBody>\n";
        }
        xml += "  </Composite>\n</Physics>\n";
        const std::string path = this->physicsDir + "/" + name + ".xml";
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_TRUE(testenv::WriteFile(path, xml));
    }
    // the hero with its body, graphics and picking
    Game::Entity* Hero(const char* characterSet = "")
    {
        return this->Actor("people/hero", "Hero", characterSet,
                           {"ActorPhysicsProperty", "ActorGraphicsProperty", "PickingProperty"});
    }
    static PickingProperty* PickingOf(Game::Entity* entity)
    {
        return static_cast<PickingProperty*>(entity->FindProperty(PickingProperty::RTTI));
    }
    // the first shape of the hero's coarse body
    static Physics::Shape* BodyShapeOf(Game::Entity* entity)
    {
        auto* physics =
            static_cast<Properties::AbstractPhysicsProperty*>(entity->FindProperty(Properties::ActorPhysicsProperty::RTTI));
        return physics->GetPhysicsEntity()->GetComposite()->GetBodyByName("CharEntityBody")->GetShapeAt(0);
    }
    static void Begin(Game::Entity* entity, const line3& ray)
    {
        Ptr<Message::BeginPicking> begin = Message::BeginPicking::Create();
        begin->SetRay(ray);
        entity->HandleMessage(begin);
    }
    static void End(Game::Entity* entity)
    {
        entity->HandleMessage(Ptr<Message::EndPicking>(Message::EndPicking::Create()));
    }
    // a ray down the y axis through (x, z), from 2 above the floor (the fixture's floor mesh
    // rises above that round the hero)
    static line3 Down(float x, float z)
    {
        return line3(vector3(x, 2.0f, z), vector3(x, -1.0f, z));
    }
    // the game entity the closest contact of the ray names; 0 for none or static geometry
    static int Hit(const line3& ray)
    {
        const Physics::ContactPoint* contact =
            Physics::Server::Instance()->GetClosestContact(ray.start(), ray.m, Physics::FilterSet());

        if ((0 == contact) || (0 == contact->GetEntity()))
        {
            return 0;
        }
        return contact->GetEntity()->GetUserData();
    }
    // the picking shapes the physics level holds
    int ShapesInLevel(PickingProperty* prop) const
    {
        int found = 0;
        Physics::Level* level = Physics::Server::Instance()->GetLevel();
        for (int i = 0; i < prop->GetNumPickingShapes(); i++)
        {
            for (int j = 0; j < level->GetNumShapes(); j++)
            {
                found += (level->GetShapeAt(j) == prop->GetPickingShapeAt(i)) ? 1 : 0;
            }
        }
        return found;
    }
    static void AddShape(Game::Entity* entity, const char* joint, const char* resource)
    {
        Ptr<Message::AddPickingShape> add = Message::AddPickingShape::Create();
        add->SetName(joint);
        add->SetCompositeName(resource);
        entity->HandleMessage(add);
    }

    Ptr<Managers::EnvQueryManager> envQuery;
};

TEST_F(PickingPropertyTest, BluePrintsCreateItByClassName)
{
    Ptr<Foundation::RefCounted> object = Foundation::Factory::Instance()->Create("Properties::PickingProperty");
    EXPECT_TRUE(object->IsA(PickingProperty::RTTI));
    EXPECT_TRUE(object->IsA(Properties::AbstractPhysicsProperty::RTTI));
}

TEST_F(PickingPropertyTest, ABodyNamedAfterAJointPutsAShapeOnItAndAnUnknownJointTurnsPrecisePickingOff)
{
    Game::Entity* hero = this->Hero();
    PickingProperty* prop = PickingOf(hero);
    EXPECT_EQ("people/hero", std::string(hero->GetString(Attr::PickingPhysics).Get()));
    // "elbow" is no joint of the hero: its body goes, "root"'s stays
    EXPECT_FALSE(hero->GetBool(Attr::PolyPickingEnabled));
    ASSERT_EQ(1, prop->GetNumPickingShapes());
    EXPECT_EQ("root", std::string(prop->GetPickingJointAt(0).Get()));
    Physics::Shape* shape = prop->GetPickingShapeAt(0);
    EXPECT_EQ(0u, shape->GetCategoryBits());
    EXPECT_EQ(0u, shape->GetCollideBits());
    // in the level from activation, owned by the picking property's physics entity, which names the hero
    ASSERT_TRUE(prop->IsEnabled());
    ASSERT_NE(nullptr, prop->GetPhysicsEntity());
    EXPECT_EQ(hero->GetUniqueId(), prop->GetPhysicsEntity()->GetUserData());
    EXPECT_EQ(prop->GetPhysicsEntity(), shape->GetEntity());
    EXPECT_EQ(1, this->ShapesInLevel(prop));
    EXPECT_EQ(nullptr, shape->GetRigidBody());
}

TEST_F(PickingPropertyTest, PickingShapesFollowTheJointsAndOnlyThemTheRayMeetsDuringAPass)
{
    this->WritePicking("people/hero", {{"root_Picking", "0.5 1 0", "0.2"}});
    Game::Entity* hero = this->Hero();
    PickingProperty* prop = PickingOf(hero);
    EXPECT_TRUE(hero->GetBool(Attr::PolyPickingEnabled));
    ASSERT_EQ(1, prop->GetNumPickingShapes());
    Physics::Shape* body = BodyShapeOf(hero);
    const int id = hero->GetUniqueId();

    // outside a pass: the coarse body at (1, 0, 1) answers, the picking sphere does not
    EXPECT_EQ(id, Hit(Down(1.0f, 1.0f)));
    // the shape's x is turned about y by a half turn, then moved with the character
    EXPECT_EQ(0, Hit(Down(0.5f, 1.0f)));

    Begin(hero, Down(0.5f, 1.0f));
    EXPECT_EQ(AllBits, prop->GetPickingShapeAt(0)->GetCategoryBits());
    const vector3 placed = prop->GetPickingShapeAt(0)->GetTransform().translation();
    EXPECT_NEAR(0.5f, placed.x, 1e-4f);
    EXPECT_NEAR(1.0f, placed.y, 1e-4f);
    EXPECT_NEAR(1.0f, placed.z, 1e-4f);
    EXPECT_EQ(0u, body->GetCategoryBits());
    EXPECT_EQ(0u, body->GetCollideBits());
    EXPECT_EQ(id, Hit(Down(0.5f, 1.0f)));
    EXPECT_EQ(0, Hit(Down(1.0f, 1.0f)));
    End(hero);

    EXPECT_EQ(0u, prop->GetPickingShapeAt(0)->GetCategoryBits());
    EXPECT_EQ(2u, body->GetCategoryBits());
    EXPECT_EQ(AllBits, body->GetCollideBits());
    EXPECT_EQ(id, Hit(Down(1.0f, 1.0f)));
}

TEST_F(PickingPropertyTest, AFarRayLeavesTheShapesOffAndTheBodyOn)
{
    this->WritePicking("people/hero", {{"root_Picking", "0.5 1 0", "0.2"}});
    Game::Entity* hero = this->Hero();
    PickingProperty* prop = PickingOf(hero);
    Physics::Shape* body = BodyShapeOf(hero);
    const matrix44 loaded = prop->GetPickingShapeAt(0)->GetTransform();
    // the box (height 2, width 1) has a diagonal of about 2.45: 3 away is too far
    Begin(hero, Down(4.0f, 1.0f));
    EXPECT_EQ(0u, prop->GetPickingShapeAt(0)->GetCategoryBits());
    EXPECT_EQ(2u, body->GetCategoryBits());
    EXPECT_EQ(AllBits, body->GetCollideBits());
    gfxutiltest::ExpectNear(loaded, prop->GetPickingShapeAt(0)->GetTransform(), "not placed");
    End(hero);
    EXPECT_EQ(2u, body->GetCategoryBits());
    EXPECT_EQ(0u, prop->GetPickingShapeAt(0)->GetCategoryBits());
}

TEST_F(PickingPropertyTest, ACharacterSetNamesTheSkeletonsFileAndAMissingFileTurnsPrecisePickingOff)
{
    Game::Entity* hero = this->Hero("outdoor");
    PickingProperty* prop = PickingOf(hero);
    EXPECT_EQ("people/hero/skeleton", std::string(hero->GetString(Attr::PickingPhysics).Get()));
    EXPECT_FALSE(hero->GetBool(Attr::PolyPickingEnabled));
    EXPECT_EQ(0, prop->GetNumPickingShapes());
    // a pass leaves the coarse body to the ray
    Begin(hero, Down(1.0f, 1.0f));
    EXPECT_EQ(2u, BodyShapeOf(hero)->GetCategoryBits());
    EXPECT_EQ(hero->GetUniqueId(), Hit(Down(1.0f, 1.0f)));
    End(hero);
}

TEST_F(PickingPropertyTest, AddingAShapeReplacesTheFirstOnItsJointAndRemovingTakesOnlyTheFirst)
{
    this->WritePicking("people/hero", {{"root_Picking", "0.5 1 0", "0.2"}, {"root_Picking", "0 1.5 0", "0.1"}});
    this->WritePicking("people/hand", {{"palm", "0 0.5 0", "0.05"}});
    Game::Entity* hero = this->Hero();
    PickingProperty* prop = PickingOf(hero);
    ASSERT_EQ(2, prop->GetNumPickingShapes());
    Ptr<Physics::Shape> first = prop->GetPickingShapeAt(0);
    Ptr<Physics::Shape> second = prop->GetPickingShapeAt(1);

    // the body's own name does not count: the message names the joint
    AddShape(hero, "root", "people/hand");
    ASSERT_EQ(2, prop->GetNumPickingShapes());
    EXPECT_EQ(second.get(), prop->GetPickingShapeAt(0));
    EXPECT_EQ("root", std::string(prop->GetPickingJointAt(1).Get()));
    EXPECT_NEAR(0.5f, prop->GetPickingShapeAt(1)->GetTransform().translation().y, 1e-6f);
    EXPECT_FALSE(first->IsAttached());
    EXPECT_EQ(2, this->ShapesInLevel(prop));

    Ptr<Message::RemovePickingShape> remove = Message::RemovePickingShape::Create();
    remove->SetName("root");
    hero->HandleMessage(remove);
    ASSERT_EQ(1, prop->GetNumPickingShapes());
    EXPECT_FALSE(second->IsAttached());
    // a joint without a shape: nothing goes
    remove->SetName("head");
    hero->HandleMessage(remove);
    EXPECT_EQ(1, prop->GetNumPickingShapes());
}

TEST_F(PickingPropertyTest, AddingAShapeWithoutAResourceIsAnAssertion)
{
    Game::Entity* hero = this->Hero();
    EXPECT_ENGINE_DEATH(AddShape(hero, "root", ""),
                        testenv::AssertionRegex("\"\" != recourceName", "properties/pickingproperty.cc"));
}

TEST_F(PickingPropertyTest, PhysicsLeavesTheLevelAtTheSecondBeginFrameWithoutAPass)
{
    this->WritePicking("people/hero", {{"root_Picking", "0.5 1 0", "0.2"}});
    Game::Entity* hero = this->Hero();
    PickingProperty* prop = PickingOf(hero);
    // a frame: the entity manager's begin-frame step, then the environment query manager's pass
    struct Step
    {
        const char* what;
        bool pass;        // the frame's pass comes near the hero
        bool enabled;     // afterwards
    };
    const Step steps[] = {
        {"the first frame after activation", false, true},
        {"the second begin-frame without a pass", false, false},
        {"a frame with a pass", true, true},
        {"a pass in the next frame", true, true},
        {"the first frame after it", false, true},
        {"the second", false, false},
        {"and stays out", false, false},
    };
    Physics::Level* level = Physics::Server::Instance()->GetLevel();
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        prop->OnBeginFrame();
        Begin(hero, step.pass ? Down(1.0f, 1.0f) : Down(40.0f, 1.0f));
        End(hero);
        EXPECT_EQ(step.enabled, prop->IsEnabled());
        EXPECT_EQ(step.enabled, nullptr != prop->GetPhysicsEntity());
        EXPECT_EQ(step.enabled ? 1 : 0, this->ShapesInLevel(prop));
        bool entityInLevel = false;
        for (int i = 0; i < level->GetNumEntities(); i++)
        {
            entityInLevel = entityInLevel || ((nullptr != prop->GetPhysicsEntity()) &&
                                              (level->GetEntityAt(i) == prop->GetPhysicsEntity()));
        }
        EXPECT_EQ(step.enabled, entityInLevel);
    }
    // a pass brings the shapes back with a new owner
    Begin(hero, Down(0.5f, 1.0f));
    EXPECT_EQ(prop->GetPhysicsEntity(), prop->GetPickingShapeAt(0)->GetEntity());
    EXPECT_EQ(hero->GetUniqueId(), Hit(Down(0.5f, 1.0f)));
    End(hero);
}

// A character placed out of this world (a broken transform message) would take the shapes'
// geometry with it: the shapes stay where they were.
TEST_F(PickingPropertyTest, APlaceThatIsNotFiniteNeverReachesOde)
{
    this->WritePicking("people/hero", {{"root_Picking", "0.5 1 0", "0.2"}});
    Game::Entity* hero = this->Hero();
    PickingProperty* prop = PickingOf(hero);
    Begin(hero, Down(0.5f, 1.0f));
    End(hero);
    const matrix44 placed = prop->GetPickingShapeAt(0)->GetTransform();

    matrix44 broken = Place(vector3(1, 0, 1));
    broken.m[3][0] = std::numeric_limits<float>::quiet_NaN();
    Ptr<Message::UpdateTransform> move = Message::UpdateTransform::Create();
    move->SetMatrix(broken);
    hero->HandleMessage(move);
    Begin(hero, Down(0.5f, 1.0f));
    gfxutiltest::ExpectNear(placed, prop->GetPickingShapeAt(0)->GetTransform(), "kept");
    const dReal* pos = dGeomGetPosition(prop->GetPickingShapeAt(0)->GetGeomId());
    EXPECT_TRUE(std::isfinite(pos[0]) && std::isfinite(pos[1]) && std::isfinite(pos[2]));
    End(hero);
}

TEST_F(PickingPropertyTest, OnlyALiveEntityIsAPickingEntityAndDeactivationTakesEverythingOut)
{
    Game::Entity* hero = this->Hero();
    PickingProperty* prop = PickingOf(hero);
    Ptr<Physics::Shape> shape = prop->GetPickingShapeAt(0);
    EXPECT_TRUE(prop->IsActive());
    // asleep, the property is not active: its shapes and physics entity are out of the level
    this->entities->MakeEntitySleeping(hero);
    EXPECT_FALSE(prop->IsActive());
    EXPECT_FALSE(prop->IsEnabled());
    EXPECT_EQ(0, prop->GetNumPickingShapes());
    EXPECT_FALSE(shape->IsAttached());
    EXPECT_EQ(nullptr, shape->GetEntity());
    this->entities->MakeEntityLive(hero);
    EXPECT_TRUE(prop->IsActive());
    EXPECT_EQ(1, prop->GetNumPickingShapes());
}

TEST_F(PickingPropertyTest, ActivationNeedsTheEnvironmentQueryManager)
{
    this->envQuery = 0;
    EXPECT_ENGINE_DEATH(this->Hero(), testenv::AssertionRegex("0 != Singleton", "managers/envquerymanager.cc"));
}

TEST_F(PickingPropertyTest, ActivationNeedsTheActorPhysicsProperty)
{
    EXPECT_ENGINE_DEATH(this->Actor("people/hero", "Hero", "", {"ActorGraphicsProperty", "PickingProperty"}),
                        testenv::AssertionRegex("0 != physics", "properties/pickingproperty.cc"));
}
}
