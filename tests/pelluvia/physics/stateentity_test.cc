// State entities over the sample's door: one composite per state, switching keeps the place, and
// a plain entity takes the first composite of its file.
#include "physics/stateentity.h"

#include <gtest/gtest.h>

#include "levelfixture.h"
#include "physics/composite.h"
#include "physics/rigidbody.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

using namespace Physics;
using physicstest::LevelTest;

namespace
{
// Puts door and crate entities into a test level and checks which composite they take, what a
// state switch does to attachment and place, and how an entity without a composite gets along.
// LevelTest supplies the level, the log and the stepping. Door() names and places its entity
// before attaching it, so a test can look at the composites as soon as the call returns.
class StateEntityTest : public LevelTest
{
protected:
    Ptr<StateEntity> Door(const vector3& pos)
    {
        Ptr<StateEntity> door = StateEntity::Create();
        door->SetResourceName("door");
        door->SetTransform(Place(pos));
        this->level->AttachEntity(door);
        return door;
    }
};
}

TEST_F(StateEntityTest, ADoorStartsInItsFirstStateAndSwitchesInPlace)
{
    Ptr<StateEntity> door = this->Door(vector3(2, 0, 3));
    // A wrong count ends the test here, before the lines below go through composites that may be
    // null.
    ASSERT_EQ(2, door->GetNumStates());
    EXPECT_EQ(0, door->FindStateIndex("closed"));
    EXPECT_EQ(1, door->FindStateIndex("open"));
    EXPECT_EQ(-1, door->FindStateIndex("Open")) << "names compare exactly";
    // Index 0 and the starting composite agree: the lookup by name gives the very object the
    // entity runs.
    EXPECT_EQ(door->GetStateComposite("closed"), door->GetComposite());
    EXPECT_TRUE(door->GetComposite()->IsAttached());

    door->SetState("open");
    Composite* open = door->GetStateComposite("open");
    EXPECT_EQ(open, door->GetComposite());
    EXPECT_TRUE(open->IsAttached());
    EXPECT_FALSE(door->GetStateComposite("closed")->IsAttached()) << "one state at a time";
    EXPECT_EQ(vector3(2, 0, 3), door->GetTransform().translation());
    // The hinge stands at the door's own place, x 2 and z 3, and the open leaf's centre lies 0.45
    // from it, so z is 3 + 0.45 = 3.45 while x stays 2.
    const vector3 leaf = open->GetBodyAt(0)->GetTransform().translation();
    EXPECT_NEAR(2.0f, leaf.x, 1e-5);
    EXPECT_NEAR(3.45f, leaf.z, 1e-5) << "the open leaf stands along z from the hinge";
}

TEST_F(StateEntityTest, SwitchingToTheCurrentStateRestartsItWhereTheEntityIs)
{
    Ptr<StateEntity> door = this->Door(vector3(0, 0, 0));
    door->SetEnabled(true);
    this->TriggerAt(1.0);
    this->StepFrames(20);   // the leaf sags on its hinge a little
    door->SetTransform(Place(vector3(5, 0, 0)));
    // "closed" is already current, so a switch that returned early for an unchanged name would
    // leave the leaf sagged.
    door->SetState("closed");
    EXPECT_TRUE(door->GetComposite()->IsAttached());
    const vector3 leaf = door->GetComposite()->GetBodyAt(0)->GetTransform().translation();
    // The closed leaf lies along x: 5 + 0.45 = 5.45. Height 1.0 is its rest height, so the sag is
    // gone too.
    EXPECT_NEAR(5.45f, leaf.x, 1e-4);
    EXPECT_NEAR(1.0f, leaf.y, 1e-4);
}

TEST_F(StateEntityTest, AStateNoCompositeHasIsRefused)
{
    Ptr<StateEntity> door = this->Door(vector3(0, 0, 0));
    EXPECT_ENGINE_DEATH(door->SetState("ajar"),
                        testenv::AssertionMsgRegex("ajar", "this->HasState(stateName)", "physics/stateentity.cc"));
}

// A door whose composite file is missing, or whose row names none, runs without physics and
// without states, as a plain entity does; asking for a state finds none.
TEST_F(StateEntityTest, AStateEntityWithoutItsCompositeFileOrNameRunsWithoutPhysics)
{
    const struct
    {
        const char* name;
        const char* logged;
    } cases[] = {
        { "nosuchdoor", "the composite file 'physics:nosuchdoor.xml' gives no composite, the entity runs without physics" },
        { "", "Physics::Entity: no valid physics composite name given! The entity runs without physics" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Emptied each round, so a text logged earlier cannot satisfy Contains below.
        this->log.text.clear();
        Ptr<StateEntity> missing = StateEntity::Create();
        missing->SetResourceName(c.name);
        missing->SetTransform(Place(vector3(1, 2, 3)));
        this->level->AttachEntity(missing);
        EXPECT_TRUE(this->log.Contains(c.logged)) << this->log.text;
        // Active means the level holds the entity, attached means its physics is in place; without
        // a composite the first is true and the second is not.
        EXPECT_TRUE(missing->IsActive());
        EXPECT_FALSE(missing->IsAttached());
        EXPECT_EQ(nullptr, missing->GetComposite());
        EXPECT_EQ(0, missing->GetNumStates());
        EXPECT_FALSE(missing->HasState("open"));
        // Stepping must cope with the null composite and leave the transform exactly as set.
        this->StepFrames(2);
        EXPECT_EQ(vector3(1, 2, 3), missing->GetTransform().translation());
        this->level->RemoveEntity(missing);
        EXPECT_FALSE(missing->IsActive());
    }
}

TEST_F(LevelTest, APlainEntityTakesTheFirstCompositeOfItsFile)
{
    Ptr<Entity> crate = Entity::Create();
    crate->SetResourceName("crate");
    crate->SetTransform(Place(vector3(0, 4, 0)));
    this->level->AttachEntity(crate);
    ASSERT_NE(nullptr, crate->GetComposite());
    EXPECT_EQ(zString("crate"), crate->GetComposite()->GetName());
    EXPECT_TRUE(crate->IsAttached());
    // Attaching puts the bodies in place but does not enable the entity.
    EXPECT_FALSE(crate->IsEnabled());
    // The body points back to its entity.
    EXPECT_EQ(crate.get(), crate->GetComposite()->GetBodyAt(0)->GetEntity());
    EXPECT_EQ(vector3(0, 4, 0), crate->GetTransform().translation());
}
