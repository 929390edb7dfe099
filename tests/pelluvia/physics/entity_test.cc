// Physics entities in a level: their bodies start asleep, a locked entity stays where it was
// locked, and an entity without a composite file runs without physics.
#include "physics/entity.h"

#include <gtest/gtest.h>

#include "levelfixture.h"
#include "physics/composite.h"
#include "physics/rigidbody.h"
#include "physics/server.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

using namespace Physics;
using physicstest::LevelTest;

// Being attached and being awake are separate states: attaching gives the entity its level and its
// bodies, but IsEnabled stays false until SetEnabled(true) is called.
TEST_F(LevelTest, ANewlyAttachedEntitySleepsUntilWoken)
{
    Ptr<Entity> box = this->AttachEntity(new Entity, BodyComposite("Wood", vector3(1, 1, 1)), vector3(0, 5, 0));
    EXPECT_TRUE(box->IsActive());
    EXPECT_TRUE(box->IsAttached());
    EXPECT_EQ(this->level.get(), box->GetLevel());
    EXPECT_FALSE(box->IsEnabled());
    this->TriggerAt(1.0);
    // Ten steps of 0.01 s would drop an awake body by about 0.05 units, so a height still at 5.0
    // shows that the body slept.
    this->StepFrames(10);
    EXPECT_FLOAT_EQ(5.0f, box->GetTransform().translation().y) << "a sleeping body does not fall";

    box->SetEnabled(true);
    this->StepFrames(10);
    EXPECT_LT(box->GetTransform().translation().y, 5.0f);
    EXPECT_TRUE(box->HasTransformChanged());
    EXPECT_LT(box->GetVelocity().y, 0.0f);
}

TEST_F(LevelTest, ALockedEntitySnapsBackAfterAPush)
{
    Ptr<Entity> box = this->AttachEntity(new Entity, BodyComposite("Wood", vector3(1, 1, 1)), vector3(0, 5, 0));
    box->Lock();
    EXPECT_TRUE(box->IsLocked());
    this->TriggerAt(1.0);
    // The push goes through the box's centre at (0, 5, 0). It wakes even a locked entity; the lock
    // takes effect in the next frame, which puts the entity back and to sleep again.
    box->ApplyImpulseAtPos(vector3(3, 0, 0), vector3(0, 5, 0), true);
    ASSERT_TRUE(box->IsEnabled()) << "the push woke it";
    this->StepFrames(1);
    EXPECT_EQ(vector3(0, 5, 0), box->GetTransform().translation());
    EXPECT_FALSE(box->IsEnabled());

    // unlocking leaves it asleep, without the force that was pending
    dBodyID body = box->GetComposite()->GetBodyAt(0)->GetBodyId();
    // dBodyAddForce goes straight to ODE, which keeps the force until the next world step. Left
    // there, it would push the box along x as soon as it was woken after the unlock.
    dBodyAddForce(body, 100, 0, 0);
    box->Unlock();
    EXPECT_FALSE(box->IsLocked());
    EXPECT_FALSE(box->IsEnabled());
    const dReal* force = dBodyGetForce(body);
    EXPECT_EQ(vector3(0, 0, 0), vector3(float(force[0]), float(force[1]), float(force[2])));
    EXPECT_EQ(vector3(0, 5, 0), box->GetTransform().translation());
}

TEST_F(LevelTest, CollisionCountersHoldOneFrame)
{
    Ptr<Entity> floor =
        this->AttachEntity(new Entity, StaticBoxComposite("Wood", vector3(10, 1, 10)), vector3(0, -0.5f, 0));
    // The floor's top is at -0.5 + 0.5 = 0 and the box's underside at 0.45 - 0.5 = -0.05, so they
    // overlap from the first step on.
    Ptr<Entity> box = this->AttachEntity(new Entity, BodyComposite("Wood", vector3(1, 1, 1)), vector3(0, 0.45f, 0));
    box->SetEnabled(true);
    this->TriggerAt(1.0);
    // The lag is 1.03 - 1.0 = 0.03, three steps of 0.01 in a single frame, and the counters add up
    // over all three.
    this->TriggerAt(1.03);
    EXPECT_EQ(3, box->GetNumStaticCollisions()) << "one touch of the floor in each of three steps";
    EXPECT_EQ(0, box->GetNumDynamicCollisions());
    EXPECT_EQ(3, box->GetNumCollisions());
    EXPECT_EQ(3, floor->GetNumDynamicCollisions()) << "the floor was touched by a body";
    // The same time again leaves no lag and runs no step, so the zero comes from the start of the
    // frame and not from a step without a touch.
    this->TriggerAt(1.03);
    EXPECT_EQ(0, box->GetNumCollisions()) << "a new frame starts counting again";
}

TEST_F(LevelTest, AnEntityWithoutACompositeFileRunsWithoutPhysics)
{
    Ptr<Entity> entity = Entity::Create();
    entity->SetResourceName("nosuchcomposite");
    matrix44 m;
    m.translate(vector3(1, 2, 3));
    // Set before attaching: with no body to carry it, the transform must come through the attach
    // and the frames unchanged.
    entity->SetTransform(m);
    this->level->AttachEntity(entity);
    EXPECT_TRUE(this->log.Contains("physics:nosuchcomposite.xml")) << this->log.text;
    EXPECT_TRUE(entity->IsActive());
    // Active means taking part in the level, attached means having bodies in its world; without a
    // composite only the first holds.
    EXPECT_FALSE(entity->IsAttached());
    EXPECT_EQ(nullptr, entity->GetComposite());
    this->TriggerAt(1.0);
    this->StepFrames(3);
    EXPECT_EQ(vector3(1, 2, 3), entity->GetTransform().translation());
    EXPECT_EQ(vector3(0, 0, 0), entity->GetVelocity());
    this->level->RemoveEntity(entity);
    EXPECT_FALSE(entity->IsActive());
}

// The name comes from the entity's row: left empty, the entity runs without physics.
TEST_F(LevelTest, AnEntityWithoutACompositeOrItsNameRunsWithoutPhysics)
{
    Ptr<Entity> entity = Entity::Create();
    this->level->AttachEntity(entity);
    EXPECT_TRUE(this->log.Contains("Physics::Entity: no valid physics composite name given! The entity runs without "
                                   "physics")) << this->log.text;
    EXPECT_TRUE(entity->IsActive());
    EXPECT_FALSE(entity->IsAttached());
    EXPECT_EQ(nullptr, entity->GetComposite());
    this->StepFrames(2);
    this->level->RemoveEntity(entity);
    EXPECT_FALSE(entity->IsActive());
}

TEST_F(LevelTest, AnEntityInALevelMustNotBeDestroyed)
{
    // Deleting through the raw pointer goes past the reference count while the level still holds
    // the entity, which is what the destructor's assertion catches.
    EXPECT_ENGINE_DEATH(
        {
            Ptr<Entity> held =
                this->AttachEntity(new Entity, BodyComposite("Wood", vector3(1, 1, 1)), vector3(0, 5, 0));
            delete held.get();
        },
        testenv::AssertionRegex("this->level == 0", "physics/entity.cc"));
}
