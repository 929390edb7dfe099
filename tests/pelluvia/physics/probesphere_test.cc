// The probe sphere checked in a world of the test's own: it never pushes, it lists the game
// entities it touches through the game side's lookup, and it finds the deepest static contact.
#include "physics/probesphere.h"

#include <gtest/gtest.h>

#include <map>

#include "foundation/factory.h"
#include "foundation/ptr.h"
#include "physics/boxshape.h"
#include "physics/entity.h"
#include "physics/meshcache.h"
#include "physics/meshshape.h"
#include "physics/rigidbody.h"
#include "physicsfixture.h"

using namespace Physics;

namespace
{
// the game side's entities, by physics entity id
std::map<unsigned int, Foundation::RefCounted*> gameEntities;

// ProbeSphere gets this as a plain function pointer, so it reads the file-level map instead of
// fixture state. An id without an entry gives null. The map holds plain pointers and keeps nothing
// alive: a test holds its own Ptr to the game entity for as long as Check may look it up.
Foundation::RefCounted* LookUp(unsigned int physicsEntityId)
{
    auto it = gameEntities.find(physicsEntityId);
    return (it == gameEntities.end()) ? nullptr : it->second;
}

class ProbeSphereTest : public physicstest::PhysicsTest
{
protected:
    void SetUp() override
    {
        // The base goes first: Material needs its table and PlaceProbe its static space.
        PhysicsTest::SetUp();
        this->cache = MeshCache::Create();
        this->cache->Open();
        ProbeSphere::SetGameEntityLookup(&LookUp);
        this->probe = ProbeSphere::Create();
        this->probe->SetRadius(0.5f);
        this->probe->SetMaterialType(Material("Probe"));
    }

    // The lookup is set on the ProbeSphere class, not on one probe, so it would stay in force for
    // later tests if it were not reset here. Probe and cache are let go before the base takes its
    // world down.
    void TearDown() override
    {
        ProbeSphere::SetGameEntityLookup(nullptr);
        gameEntities.clear();
        this->probe = nullptr;
        this->cache = nullptr;
        PhysicsTest::TearDown();
    }

    void PlaceProbe(const vector3& pos)
    {
        this->probe->SetTransform(Place(pos));
        ASSERT_TRUE(this->probe->Attach(this->spaces.staticSpace));
    }

    // an entity's body of two boxes side by side along x, around pos
    Ptr<RigidBody> TwoBoxBody(Entity* entity, const vector3& pos)
    {
        // In the body's frame the boxes span x -0.55 to -0.05 and 0.05 to 0.55. The gap of 0.1
        // around pos keeps them two separate shapes, both within reach of a probe of radius 0.5
        // centred there.
        Ptr<RigidBody> body = RigidBody::Create();
        body->BeginShapes(2);
        for (float x : { -0.3f, 0.3f })
        {
            Ptr<BoxShape> box = BoxShape::Create();
            box->SetMaterialType(Material("Wood"));
            box->SetSize(vector3(0.5f, 0.5f, 0.5f));
            box->SetTransform(Place(vector3(x, 0.0f, 0.0f)));
            body->AddShape(box);
        }
        body->EndShapes();
        body->SetEntity(entity);
        body->Attach(this->spaces.world, this->spaces.dynamicSpace, Place(pos));
        // The fixture stores a plain pointer, so the caller must hold the returned Ptr for as long
        // as it calls Step.
        this->Simulate(body);
        return body;
    }

    Ptr<MeshCache> cache;
    Ptr<ProbeSphere> probe;
};
}

TEST_F(ProbeSphereTest, TheProbeIsMadeByName)
{
    Ptr<Foundation::RefCounted> made = Foundation::Factory::Instance()->Create("Physics::ProbeSphere");
    EXPECT_TRUE(made->IsInstanceOf(ProbeSphere::RTTI));
}

TEST_F(ProbeSphereTest, ItListsTheGameEntityOncePerTouchingShapeAndNeverPushes)
{
    Ptr<Entity> entity = Entity::Create();
    Ptr<Foundation::RefCounted> gameEntity = Foundation::RefCounted::Create();
    gameEntities[entity->GetUniqueId()] = gameEntity;
    // Raised by 0.2, the boxes span y -0.05 to 0.45, so the nearest point of each is 0.05 from the
    // probe's centre.
    Ptr<RigidBody> body = this->TwoBoxBody(entity, vector3(0.0f, 0.2f, 0.0f));
    // Without damping the velocity checked below comes from gravity alone.
    body->SetEnableDamping(false);
    this->PlaceProbe(vector3(0.0f, 0.0f, 0.0f));

    this->probe->Check();
    EXPECT_TRUE(this->probe->HasCollidedWithEntities());
    EXPECT_FALSE(this->probe->HasCollidedWithStaticShapes());
    // One entity with two touching boxes is listed twice; duplicates are not merged. The size is
    // asserted because the next lines index both entries.
    ASSERT_EQ(2, this->probe->GetTouchedEntities().Size());
    EXPECT_EQ(gameEntity.get(), this->probe->GetTouchedEntities()[0].get());
    EXPECT_EQ(gameEntity.get(), this->probe->GetTouchedEntities()[1].get());

    // the body falls through the probe as through air; its entity still counts the touches
    this->Step(10);
    // Ten steps of free fall at 9.81 reach 0.981 when a step is 0.01; a push from the probe would
    // show up as a difference here.
    EXPECT_NEAR(-0.981f, body->GetLinearVelocity().y, 0.01f);
    EXPECT_GT(entity->GetNumStaticCollisions(), 0);
}

TEST_F(ProbeSphereTest, ItFindsTheDirectionOfTheDeepestStaticContact)
{
    Ptr<MeshShape> floor = MeshShape::Create();
    floor->SetFilename("meshes:cottage_floor_collide.z3d2");
    ASSERT_TRUE(floor->Attach(this->spaces.staticSpace));
    this->PlaceProbe(vector3(1.0f, 0.4f, 1.0f));
    this->probe->Check();
    EXPECT_TRUE(this->probe->HasCollidedWithStaticShapes());
    EXPECT_FALSE(this->probe->HasCollidedWithEntities());
    // sunk 0.1 into the floor: the contact lies below the centre, where the collider puts it
    // within the touched triangles
    EXPECT_GT(this->probe->GetDeepestStaticDepth(), 0.0f);
    // Radius 0.5 less height 0.4 gives 0.1 as the most the sphere can be sunk; 1e-4 allows for
    // float rounding.
    EXPECT_LE(this->probe->GetDeepestStaticDepth(), 0.1f + 1e-4f);
    const vector3 down = this->probe->GetDeepestStaticDirection();
    EXPECT_NEAR(1.0f, down.len(), 1e-5f);
    // A unit vector with y below -0.9 lies within about 26 degrees of straight down, which leaves
    // room for a contact beside the lowest point.
    EXPECT_LT(down.y, -0.9f);

    // lifted off the floor it touches nothing
    this->probe->SetTransform(Place(vector3(1.0f, 2.0f, 1.0f)));
    // The sphere's lowest point is now at y 1.5. The second Check must also drop what the first
    // one found: the contacts are emptied and the direction is exactly zero, compared with
    // tolerance 0.
    this->probe->Check();
    EXPECT_FALSE(this->probe->HasCollidedWithStaticShapes());
    EXPECT_TRUE(this->probe->GetContacts().IsEmpty());
    EXPECT_TRUE(this->probe->GetDeepestStaticDirection().isequal(vector3(0.0f, 0.0f, 0.0f), 0.0f));
}

TEST_F(ProbeSphereTest, ItIgnoresProbesTriggersAndItsOwner)
{
    Ptr<Entity> owner = Entity::Create();
    // Placed around the probe's centre, both boxes overlap it, so only the owner rule can keep
    // them out of the contacts.
    Ptr<RigidBody> ownBody = this->TwoBoxBody(owner, vector3(0.0f, 0.0f, 0.0f));
    Ptr<BoxShape> trigger = BoxShape::Create();
    trigger->SetMaterialType(Material("Trigger"));
    ASSERT_TRUE(trigger->Attach(this->spaces.staticSpace));
    Ptr<ProbeSphere> otherProbe = ProbeSphere::Create();
    otherProbe->SetMaterialType(Material("Probe"));
    ASSERT_TRUE(otherProbe->Attach(this->spaces.staticSpace));
    this->probe->SetOwner(owner);
    this->PlaceProbe(vector3(0.0f, 0.0f, 0.0f));
    this->probe->Check();
    // The empty contact list covers the owner's two boxes, the trigger and the other probe at
    // once.
    EXPECT_TRUE(this->probe->GetContacts().IsEmpty());
    EXPECT_FALSE(this->probe->HasCollidedWithEntities());
    EXPECT_FALSE(this->probe->HasCollidedWithStaticShapes());
}
