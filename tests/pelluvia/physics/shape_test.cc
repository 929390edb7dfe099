// Collision shapes in a world of the test's own: masses from the material table, placement of
// body and static shapes, the category rule of mesh shapes, the entity's collision hook, single
// shape queries, and data that must not reach ODE.
#include "physics/shape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "foundation/ptr.h"
#include "physics/boxshape.h"
#include "physics/capsuleshape.h"
#include "physics/entity.h"
#include "physics/filterset.h"
#include "physics/materialtable.h"
#include "physics/meshcache.h"
#include "physics/meshshape.h"
#include "physics/rigidbody.h"
#include "physics/sphereshape.h"
#include "physicsfixture.h"
#include "support/enginedeath.h"

using namespace Physics;

namespace
{
// an entity that counts the touches it is asked about and allows them or not
class CollisionFilterEntity : public Entity
{
public:
    // The base class is called first because it does the counting: a refused touch still raises
    // the collision counts. Its own answer is dropped in favour of allow.
    bool OnCollide(Shape* collidee) override
    {
        Entity::OnCollide(collidee);
        return this->allow;
    }
    bool allow = true;
};

class ShapeTest : public physicstest::PhysicsTest
{
protected:
    void SetUp() override
    {
        PhysicsTest::SetUp();
        this->cache = MeshCache::Create();
        // Opened before any test attaches a mesh shape, since these take their meshes from the
        // cache.
        this->cache->Open();
    }

    void TearDown() override
    {
        // Released in the reverse order of SetUp(), before the base class takes down what it made.
        this->cache = nullptr;
        PhysicsTest::TearDown();
    }

    // The box comes back detached. The caller either attaches it to a space, where m is its place
    // in the world, or adds it to a body, where m is its place in that body.
    static Ptr<BoxShape> Box(const vector3& size, const matrix44& m, const char* material = "Metal")
    {
        Ptr<BoxShape> box = BoxShape::Create();
        box->SetTransform(m);
        box->SetMaterialType(Material(material));
        box->SetSize(size);
        return box;
    }

    // The file name is only stored here; a file or group that cannot be used shows when the shape
    // is attached. No group index is set, so the default group is used.
    static Ptr<MeshShape> Floor(const matrix44& m = matrix44())
    {
        Ptr<MeshShape> floor = MeshShape::Create();
        floor->SetTransform(m);
        floor->SetMaterialType(Material("Wood"));
        floor->SetFilename("meshes:cottage_floor_collide.z3d2");
        return floor;
    }

    // the number of near-callback calls of one collision of the space with itself
    static int NearCalls(dSpaceID space)
    {
        int calls = 0;
        // ODE calls back for each pair whose bounding boxes overlap and whose category and collide
        // bits match in at least one direction. The result counts such pairs, not contacts, and no
        // contact joints are made. The lambda captures nothing, as ODE takes a plain function
        // pointer, so the count travels through the data pointer.
        dSpaceCollide(space, &calls, [](void* data, dGeomID, dGeomID) { (*static_cast<int*>(data))++; });
        return calls;
    }

    Ptr<MeshCache> cache;
};
}

TEST_F(ShapeTest, ANewShapeIsOfMetalAndDetached)
{
    Ptr<SphereShape> sphere = SphereShape::Create();
    EXPECT_EQ(Material("Metal"), sphere->GetMaterialType());
    EXPECT_EQ(Shape::Sphere, sphere->GetType());
    EXPECT_FALSE(sphere->IsAttached());
    // Category 2 with all collide bits set is the default of shapes other than meshes. Mesh shapes
    // have category 1 and collide bits 0, which the pair tests below rely on.
    EXPECT_EQ(2u, sphere->GetCategoryBits());
    EXPECT_EQ(~0u, sphere->GetCollideBits());
}

TEST_F(ShapeTest, AShapesMassComesFromItsVolumeAndMaterialAtItsPlaceInTheBody)
{
    // Read from the table, so the expected masses follow the data. Sphere and capsule are given no
    // material and so have the same density, metal being the default.
    const float metal = MaterialTable::GetDensity(Material("Metal"));
    Ptr<BoxShape> box = Box(vector3(2.0f, 1.0f, 1.0f), Place(vector3(1.0f, 0.5f, 0.0f)));
    Ptr<SphereShape> sphere = SphereShape::Create();
    sphere->SetRadius(0.5f);
    Ptr<CapsuleShape> capsule = CapsuleShape::Create();
    capsule->SetRadius(0.25f);
    capsule->SetLength(1.0f);
    Ptr<RigidBody> body = RigidBody::Create();
    body->BeginShapes(3);
    body->AddShape(box);
    body->AddShape(sphere);
    body->AddShape(capsule);
    body->EndShapes();
    body->Attach(this->spaces.world, this->spaces.dynamicSpace, matrix44());

    // The volume is 2 * 1 * 1 = 2. The centre of mass is the box's offset in the body, (1, 0.5,
    // 0), not the box's own origin.
    EXPECT_NEAR(2.0f * metal, box->GetMass().mass, 1e-4);
    EXPECT_NEAR(1.0, box->GetMass().c[0], 1e-6);
    EXPECT_NEAR(0.5, box->GetMass().c[1], 1e-6);
    const double pi = 3.14159265358979;
    // 0.125 is the radius 0.5 cubed.
    EXPECT_NEAR(4.0 / 3.0 * pi * 0.125 * metal, sphere->GetMass().mass, 1e-4);
    // cylinder part and two half spheres
    const double capsuleVolume = pi * 0.0625 * 1.0 + 4.0 / 3.0 * pi * 0.015625;
    // With radius 0.25 the cylinder uses 0.25 squared = 0.0625 and the two half spheres 0.25 cubed
    // = 0.015625. The length of 1 is that of the cylinder alone, without the caps.
    EXPECT_NEAR(capsuleVolume * metal, capsule->GetMass().mass, 1e-4);
    EXPECT_NEAR(box->GetMass().mass + sphere->GetMass().mass + capsule->GetMass().mass, body->GetMass().mass, 1e-4);
}

TEST_F(ShapeTest, ABodysShapeFollowsItsBodyAndAStaticShapeMovesAtOnce)
{
    Ptr<BoxShape> onBody = Box(vector3(1, 1, 1), Place(vector3(0.0f, 1.0f, 0.0f)));
    Ptr<RigidBody> body = RigidBody::Create();
    body->BeginShapes(1);
    body->AddShape(onBody);
    body->EndShapes();
    body->Attach(this->spaces.world, this->spaces.dynamicSpace, Place(vector3(5.0f, 0.0f, 0.0f)));
    Ptr<BoxShape> fixed = Box(vector3(1, 1, 1), Place(vector3(0.0f, 1.0f, 0.0f)));
    ASSERT_TRUE(fixed->Attach(this->spaces.staticSpace));

    // the body's shape sits at its place in the body
    const dReal* pos = dGeomGetPosition(onBody->GetGeomId());
    // Body at (5, 0, 0) plus the shape's offset (0, 1, 0) gives (5, 1, 0) in the world.
    EXPECT_NEAR(5.0, pos[0], 1e-6);
    EXPECT_NEAR(1.0, pos[1], 1e-6);

    // On an attached body's shape this leaves the geometry where it is, so y stays 1. The same
    // call on the static shape moves its geometry to 7 at once.
    onBody->SetTransform(Place(vector3(0.0f, 7.0f, 0.0f)));
    fixed->SetTransform(Place(vector3(0.0f, 7.0f, 0.0f), 90.0f));
    EXPECT_NEAR(1.0, dGeomGetPosition(onBody->GetGeomId())[1], 1e-6);
    EXPECT_NEAR(7.0, dGeomGetPosition(fixed->GetGeomId())[1], 1e-6);
    // turned 90 degrees about y: the shape's x axis points along -z
    dQuaternion q;
    dGeomGetQuaternion(fixed->GetGeomId(), q);
    // ODE stores quaternions as w, x, y, z, so q[2] is the y part: sin(45 degrees) = sqrt(0.5) for
    // a turn of 90 degrees. The sign is dropped because q and -q are the same rotation.
    EXPECT_NEAR(std::sqrt(0.5), std::fabs(q[2]), 1e-5);
    // the body's shape still moves with its body
    body->SetTransform(Place(vector3(5.0f, 3.0f, 0.0f)));
    // 3 from the body plus the offset of 1 from the attach. The offset of 7 set above has no part
    // in it, or this would be 10.
    EXPECT_NEAR(4.0, dGeomGetPosition(onBody->GetGeomId())[1], 1e-6);
}

TEST_F(ShapeTest, MeshShapesAreTestedAgainstOtherShapesButNeverAgainstEachOther)
{
    Ptr<MeshShape> floorA = Floor();
    // Shifted by only 0.5, so the two bounding boxes overlap and nothing but the bits keeps the
    // pair from being reported.
    Ptr<MeshShape> floorB = Floor(Place(vector3(0.5f, 0.0f, 0.0f)));
    ASSERT_TRUE(floorA->Attach(this->spaces.dynamicSpace));
    ASSERT_TRUE(floorB->Attach(this->spaces.dynamicSpace));
    EXPECT_EQ(1u, floorA->GetCategoryBits());
    EXPECT_EQ(0u, floorA->GetCollideBits());
    EXPECT_EQ(0, NearCalls(this->spaces.dynamicSpace));
    // both share one mesh from the cache
    EXPECT_EQ(floorA->GetMesh(), floorB->GetMesh());
    EXPECT_EQ(1, this->cache->GetNumMeshes());

    Ptr<BoxShape> box = Box(vector3(1, 1, 1), Place(vector3(0.0f, 0.4f, 0.0f)));
    ASSERT_TRUE(box->Attach(this->spaces.dynamicSpace));
    // The box meets each floor through its own collide bits, which include the meshes' category 1.
    // That makes two pairs; the two floors are still not paired with each other.
    EXPECT_EQ(2, NearCalls(this->spaces.dynamicSpace));
}

// Picking shapes are switched on and off this way while they stay in the level.
TEST_F(ShapeTest, CategoryAndCollideBitsOfAnAttachedShapeReachItsGeometry)
{
    Ptr<BoxShape> a = Box(vector3(1, 1, 1), Place(vector3(0.0f, 0.0f, 0.0f)));
    Ptr<BoxShape> b = Box(vector3(1, 1, 1), Place(vector3(0.5f, 0.0f, 0.0f)));
    ASSERT_TRUE(a->Attach(this->spaces.dynamicSpace));
    ASSERT_TRUE(b->Attach(this->spaces.dynamicSpace));
    EXPECT_EQ(1, NearCalls(this->spaces.dynamicSpace));

    // Both values have to go to 0. With the category alone cleared, a's collide bits would still
    // match b's category 2 and the pair would be reported.
    a->SetCategoryBits(0);
    a->SetCollideBits(0);
    EXPECT_EQ(0u, dGeomGetCategoryBits(a->GetGeomId()));
    EXPECT_EQ(0u, dGeomGetCollideBits(a->GetGeomId()));
    EXPECT_EQ(0, NearCalls(this->spaces.dynamicSpace));

    a->SetCategoryBits(~0u);
    // One direction is enough: a's collide bits are still 0, but b's collide bits accept a's
    // category.
    EXPECT_EQ(1, NearCalls(this->spaces.dynamicSpace));
    // a detached shape keeps the values for its next attach
    a->Detach();
    a->SetCollideBits(4);
    ASSERT_TRUE(a->Attach(this->spaces.dynamicSpace));
    EXPECT_EQ(4u, dGeomGetCollideBits(a->GetGeomId()));
}

TEST_F(ShapeTest, ABallRollsDownTheSampleRampAndStaysOnIt)
{
    Ptr<MeshShape> ramp = MeshShape::Create();
    ramp->SetMaterialType(Material("Wood"));
    ramp->SetFilename("meshes:cottage_ramp_collide.z3d2");
    // Attached to the space without a body, so the ramp stays put while the ball moves.
    ASSERT_TRUE(ramp->Attach(this->spaces.staticSpace));
    Ptr<SphereShape> ball = SphereShape::Create();
    ball->SetRadius(0.1f);
    ball->SetMaterialType(Material("Wood"));
    Ptr<RigidBody> body = RigidBody::Create();
    body->BeginShapes(1);
    body->AddShape(ball);
    body->EndShapes();
    // above the slope where it is 0.375 high
    body->Attach(this->spaces.world, this->spaces.dynamicSpace, Place(vector3(0.0f, 0.6f, 1.5f)));
    this->Simulate(body);
    this->Step(60);
    const vector3 pos = body->GetTransform().translation();
    // the slope rises along z: the ball has come down towards z = 0, resting on the surface
    EXPECT_LT(pos.z, 1.5f);
    // The ramp rises 0.25 per unit of z, so it is 0.375 high at z = 1.5, where the ball starts. A
    // resting ball of radius 0.1 has its centre about 0.103 straight above the slope; the bound of
    // 0.2 leaves room for a small bounce.
    const float surface = 0.25f * pos.z;
    EXPECT_GT(pos.y, surface);
    EXPECT_LT(pos.y, surface + 0.2f);
}

TEST_F(ShapeTest, OnlyATouchOfAnotherEntityReachesTheEntity)
{
    // The class has no Create() of its own, so it is made with new and handed to a Ptr, which owns
    // it from then on.
    Ptr<CollisionFilterEntity> self = new CollisionFilterEntity;
    Ptr<CollisionFilterEntity> other = new CollisionFilterEntity;
    Ptr<BoxShape> a = Box(vector3(1, 1, 1), matrix44());
    Ptr<BoxShape> b = Box(vector3(1, 1, 1), matrix44());
    Ptr<BoxShape> foreign = Box(vector3(1, 1, 1), matrix44());
    Ptr<BoxShape> level = Box(vector3(1, 1, 1), matrix44());
    a->SetEntity(self);
    b->SetEntity(self);
    foreign->SetEntity(other);

    // Refusing from the start tells the cases apart: a true below means that the entity was not
    // asked at all.
    self->allow = false;
    EXPECT_TRUE(a->OnCollide(b));
    EXPECT_EQ(0, self->GetNumCollisions());
    EXPECT_FALSE(a->OnCollide(foreign));
    EXPECT_FALSE(a->OnCollide(level));
    EXPECT_EQ(2, self->GetNumCollisions());
    // The foreign shape counts as static too, although it has an entity; none of the shapes here
    // belongs to a rigid body.
    EXPECT_EQ(2, self->GetNumStaticCollisions());
    // a shape without entity allows everything
    EXPECT_TRUE(level->OnCollide(a));
}

TEST_F(ShapeTest, AVetoOfEitherEntityMakesNoContact)
{
    // a box resting on the floor stays up while contacts are made, and falls through without
    Ptr<MeshShape> floor = Floor();
    ASSERT_TRUE(floor->Attach(this->spaces.staticSpace));
    Ptr<CollisionFilterEntity> entity = new CollisionFilterEntity;
    Ptr<RigidBody> body = RigidBody::Create();
    body->BeginShapes(1);
    body->AddShape(Box(vector3(0.5f, 0.5f, 0.5f), matrix44(), "Wood"));
    body->EndShapes();
    // The entity is set on the body, not on the box, and the box's touches still reach it, as the
    // static collision count shows.
    body->SetEntity(entity);
    body->Attach(this->spaces.world, this->spaces.dynamicSpace, Place(vector3(0.0f, 0.3f, 0.0f)));
    this->Simulate(body);
    this->Step(50);
    // The box has a half edge of 0.25 and the floor is at height 0. It starts at 0.3, so it drops
    // 0.05 and rests.
    EXPECT_NEAR(0.25f, body->GetTransform().translation().y, 0.02f);
    EXPECT_GT(entity->GetNumStaticCollisions(), 0);
    entity->allow = false;
    // A body at rest may have been disabled, and a disabled one would hang in place even without
    // contacts. Waking it lets gravity act again.
    body->SetEnabled(true);
    this->Step(50);
    EXPECT_LT(body->GetTransform().translation().y, 0.0f);
}

TEST_F(ShapeTest, CollideFindsOneContactPerTouchingShapeThatTheFilterLetsThrough)
{
    Ptr<MeshShape> floor = Floor();
    ASSERT_TRUE(floor->Attach(this->spaces.staticSpace));
    Ptr<Entity> owner = Entity::Create();
    // The crate spans x 0.5 to 1.5 and y -0.05 to 0.95. The probe at (0.6, 0.3) with radius 0.5
    // reaches into it and down to y -0.2, through the floor at 0.
    Ptr<BoxShape> crate = Box(vector3(1, 1, 1), Place(vector3(1.0f, 0.45f, 0.0f)), "Wood");
    crate->SetEntity(owner);
    ASSERT_TRUE(crate->Attach(this->spaces.staticSpace));
    Ptr<SphereShape> probe = SphereShape::Create();
    probe->SetRadius(0.5f);
    probe->SetMaterialType(Material("Probe"));
    probe->SetTransform(Place(vector3(0.6f, 0.3f, 0.0f)));
    ASSERT_TRUE(probe->Attach(this->spaces.dynamicSpace));

    zArray<ContactPoint> contacts;
    FilterSet all;
    probe->Collide(all, contacts);
    // One contact for the floor and one for the crate, however deep the overlap. The crate also
    // touches the floor, but the query reports only what the probe touches.
    ASSERT_EQ(2, contacts.Size());
    int crateContacts = 0;
    for (int i = 0; i < contacts.Size(); i++)
    {
        if (contacts[i].entityId == owner->GetUniqueId())
        {
            crateContacts++;
            EXPECT_EQ(Material("Wood"), contacts[i].material);
        }
    }
    EXPECT_EQ(1, crateContacts);

    // Entity ids and materials in a filter exclude, while the category mask says what may pass.
    // Leaving out the crate's entity keeps the floor, leaving out wood removes both, and mask 1
    // keeps the floor since a box has category 2.
    const struct
    {
        const char* label;
        FilterSet filter;
        int expected;
    } filters[] = {
        { "the crate's entity", [&] { FilterSet f; f.AddEntityId(owner->GetUniqueId()); return f; }(), 1 },
        { "wood (both)", [&] { FilterSet f; f.AddMaterialType(Material("Wood")); return f; }(), 0 },
        { "mask 0", [&] { FilterSet f; f.SetCategoryMask(0); return f; }(), 0 },
        { "mask 1: meshes only", [&] { FilterSet f; f.SetCategoryMask(1); return f; }(), 1 },
    };
    for (const auto& f : filters)
    {
        SCOPED_TRACE(f.label);
        // The same array serves every query, so Collide() has to replace its contents. Appending
        // would give 3 for the first filter, not 1.
        probe->Collide(f.filter, contacts);
        EXPECT_EQ(f.expected, contacts.Size());
    }
}

TEST_F(ShapeTest, NumbersThatAreNotFiniteNeverReachOde)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    matrix44 bad;
    // Row 3 of the matrix holds the translation, so this spoils only the y position.
    bad.m[3][1] = nan;
    Ptr<BoxShape> badPlace = Box(vector3(1, 1, 1), bad);
    Ptr<BoxShape> badSize = Box(vector3(1, inf, 1), matrix44());
    // Finite, but refused as well: an edge length must not be negative.
    Ptr<BoxShape> negative = Box(vector3(1, -1, 1), matrix44());
    Ptr<SphereShape> badRadius = SphereShape::Create();
    badRadius->SetRadius(nan);
    Ptr<CapsuleShape> badLength = CapsuleShape::Create();
    badLength->SetLength(inf);
    Ptr<MeshShape> noGroup = Floor();
    // The numbers of this one are fine, but its mesh has no group 1, so it too fails at the
    // attach.
    noGroup->SetMeshGroupIndex(1);
    Shape* shapes[] = { badPlace, badSize, negative, badRadius, badLength, noGroup };
    for (Shape* shape : shapes)
    {
        SCOPED_TRACE(shape->GetRtti()->GetName().Get());
        // Cleared for each shape, so that every refusal has to write its own message and cannot
        // pass on an earlier one.
        this->log.text.clear();
        EXPECT_FALSE(shape->Attach(this->spaces.staticSpace));
        EXPECT_FALSE(shape->IsAttached());
        EXPECT_FALSE(this->log.text.empty());
    }
    // A refused attach leaves no geometry behind in the space.
    EXPECT_EQ(0, dSpaceGetNumGeoms(this->spaces.staticSpace));
}

TEST_F(ShapeTest, TheDebugColourTellsStaticEnabledAndDisabledShapes)
{
    Ptr<BoxShape> fixed = Box(vector3(1, 1, 1), matrix44());
    // A shape without a body is drawn yellow, attached or not. Shapes on a body are green or blue,
    // and much fainter.
    EXPECT_TRUE(fixed->GetDebugColor().isequal(vector4(1.0f, 1.0f, 0.0f, 0.3f), 1e-6f));
    Ptr<BoxShape> moving = Box(vector3(1, 1, 1), matrix44());
    Ptr<RigidBody> body = RigidBody::Create();
    body->BeginShapes(1);
    body->AddShape(moving);
    body->EndShapes();
    body->Attach(this->spaces.world, this->spaces.dynamicSpace, matrix44());
    EXPECT_TRUE(moving->GetDebugColor().isequal(vector4(0.0f, 1.0f, 0.0f, 0.035f), 1e-6f));
    // The colour follows the body's state at the time of the call, so no step is needed for it to
    // change from green to blue.
    body->SetEnabled(false);
    EXPECT_TRUE(moving->GetDebugColor().isequal(vector4(0.0f, 0.0f, 1.0f, 0.035f), 1e-6f));
}

TEST_F(ShapeTest, AttachingAnAttachedShapeIsAnAssertion)
{
    Ptr<SphereShape> sphere = SphereShape::Create();
    // Has to succeed first: after a refused attach the shape would still be detached and the
    // second call would not hit the assertion.
    ASSERT_TRUE(sphere->Attach(this->spaces.staticSpace));
    EXPECT_ENGINE_DEATH(sphere->Attach(this->spaces.staticSpace),
                        testenv::AssertionRegex("!this->IsAttached()", "physics/shape.cc"));
}
