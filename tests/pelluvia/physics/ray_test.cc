// Rays cast into a world of the test's own: what a ray reports of every shape it crosses, what
// an exclusion set takes away, and rays that must not reach ODE.
#include "physics/ray.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "foundation/ptr.h"
#include "physics/boxshape.h"
#include "physics/entity.h"
#include "physics/meshcache.h"
#include "physics/meshshape.h"
#include "physics/probesphere.h"
#include "physics/rigidbody.h"
#include "physicsfixture.h"

using namespace Physics;

namespace
{
// the cottage floor at y = 0; above it, at x 1, z 0.3, an entity's body of two boxes of 0.5
// (one at y 1, one at y 2) and a probe sphere of radius 0.5 at y 3
class RayTest : public physicstest::PhysicsTest
{
protected:
    void SetUp() override
    {
        PhysicsTest::SetUp();
        this->cache = MeshCache::Create();
        this->cache->Open();

        this->floor = MeshShape::Create();
        this->floor->SetMaterialType(Material("Wood"));
        this->floor->SetFilename("meshes:cottage_floor_collide.z3d2");
        // A fatal failure in SetUp keeps the test body from running, while TearDown still runs.
        ASSERT_TRUE(this->floor->Attach(this->spaces.staticSpace));

        this->entity = Entity::Create();
        this->body = RigidBody::Create();
        this->body->BeginShapes(2);
        for (float y : { 1.0f, 2.0f })
        {
            Ptr<BoxShape> box = BoxShape::Create();
            box->SetMaterialType(Material("Metal"));
            box->SetSize(vector3(0.5f, 0.5f, 0.5f));
            box->SetTransform(Place(vector3(0.0f, y, 0.0f)));
            this->body->AddShape(box);
        }
        this->body->EndShapes();
        this->body->SetEntity(this->entity);
        // The body is not handed to Simulate and no test here steps the world, so it stays where
        // it is put: the lower box spans y 0.75 to 1.25, the upper one 1.75 to 2.25.
        this->body->Attach(this->spaces.world, this->spaces.dynamicSpace, Place(Column));

        this->probe = ProbeSphere::Create();
        this->probe->SetRadius(0.5f);
        this->probe->SetMaterialType(Material("Probe"));
        // The sphere spans y 2.5 to 3.5, clear of the upper box's top at 2.25, so every surface on
        // the column has a distance of its own.
        this->probe->SetTransform(Place(Column + vector3(0.0f, 3.0f, 0.0f)));
        ASSERT_TRUE(this->probe->Attach(this->spaces.staticSpace));
    }

    // Released in the reverse of the order they were made: the floor before the mesh cache, and
    // all of them before the base takes down the world they are attached to.
    void TearDown() override
    {
        this->probe = nullptr;
        this->body = nullptr;
        this->entity = nullptr;
        this->floor = nullptr;
        this->cache = nullptr;
        PhysicsTest::TearDown();
    }

    // the depths of a ray's contacts, nearest first
    static std::vector<float> Depths(const zArray<ContactPoint>& contacts)
    {
        // Sorting lets a test compare with a fixed list, whatever order the shapes were met in.
        std::vector<float> depths;
        for (int i = 0; i < contacts.Size(); i++)
        {
            depths.push_back(contacts[i].depth);
        }
        std::sort(depths.begin(), depths.end());
        return depths;
    }

    // Its y is 0, the floor's height, so an offset added to it is a height above the floor. The
    // scene and the rays both start from it and therefore stay lined up.
    static inline const vector3 Column = vector3(1.0f, 0.0f, 0.3f);

    Ptr<MeshCache> cache;
    Ptr<MeshShape> floor;
    Ptr<Entity> entity;
    Ptr<RigidBody> body;
    Ptr<ProbeSphere> probe;
};

void ExpectDepths(const std::vector<float>& expected, const std::vector<float>& actual)
{
    // The sizes are compared first because the loop indexes both lists. A failed ASSERT leaves
    // only this helper; the calling test goes on.
    ASSERT_EQ(expected.size(), actual.size());
    for (size_t i = 0; i < expected.size(); i++)
    {
        EXPECT_NEAR(expected[i], actual[i], 1e-4f) << "contact " << i;
    }
}
}

TEST_F(RayTest, ANewRayPointsUpFromTheOriginAndTheServerMakesOnesOfItsOwn)
{
    Ptr<Ray> ray = Ray::Create();
    EXPECT_TRUE(ray->GetOrigin().isequal(vector3(0, 0, 0), 0.0f));
    EXPECT_TRUE(ray->GetVector().isequal(vector3(0, 1, 0), 0.0f));
    ray->SetVector(vector3(0.0f, 0.0f, -4.0f));
    // The length 4 is divided out and only the direction is left.
    EXPECT_TRUE(ray->GetNormVector().isequal(vector3(0, 0, -1), 1e-6f));

    // the server's ray is made closed as open, and hits as any
    Ptr<Ray> made = this->server->CreateRay(Column + vector3(0.0f, 5.0f, 0.0f), vector3(0.0f, -2.0f, 0.0f));
    EXPECT_TRUE(made->GetNormVector().isequal(vector3(0, -1, 0), 1e-6f));
    zArray<ContactPoint> contacts;
    // From y 5 the ray ends at y 3. It meets the probe's top at 3.5, which gives 5 - 3.5 = 1.5,
    // and stops before the upper box's top at 2.25.
    ASSERT_EQ(1, made->DoRayCheck(matrix44(), contacts));
    EXPECT_NEAR(1.5f, contacts[0].depth, 1e-4f);
}

TEST_F(RayTest, ItReportsEveryShapeItCrossesWithTheDistanceAlongTheRay)
{
    Ptr<Ray> ray = Ray::Create();
    ray->SetOrigin(Column + vector3(0.0f, 5.0f, 0.0f));
    ray->SetVector(vector3(0.0f, -10.0f, 0.0f));
    zArray<ContactPoint> contacts;
    // what the array held before stays; the count is of the contacts appended
    contacts.Append(ContactPoint());
    // The surfaces lie at y 3.5, 2.25, 1.25 and 0. Taken from the start at 5 they give the depths
    // 1.5, 2.75, 3.75 and 5 expected below; each box counts once, where the ray enters it.
    ASSERT_EQ(4, ray->DoRayCheck(matrix44(), contacts));
    ASSERT_EQ(5, contacts.Size());
    // New contacts go behind what was there, so the placeholder is still at index 0.
    contacts.Erase(0);
    // the probe's top, the two boxes' tops (two contacts of one entity), the floor
    ExpectDepths({ 1.5f, 2.75f, 3.75f, 5.0f }, Depths(contacts));

    for (int i = 0; i < contacts.Size(); i++)
    {
        const ContactPoint& c = contacts[i];
        SCOPED_TRACE(c.depth);
        EXPECT_TRUE(c.position.isequal(Column + vector3(0.0f, 5.0f - c.depth, 0.0f), 1e-4f));
        // The absolute value leaves open whether the normal points up or down. On the probe it is
        // vertical because the ray runs through the sphere's centre.
        EXPECT_NEAR(1.0f, std::fabs(c.upVector.y), 1e-4f);
        // The depth tells which shape was hit. The window of 1e-3 is wider than the 1e-4 already
        // checked and far narrower than the distance of at least 1 between neighbouring depths. An
        // id of 0 means the contact has no entity or body.
        if (std::fabs(c.depth - 5.0f) < 1e-3f)
        {
            EXPECT_EQ(0u, c.entityId);
            EXPECT_EQ(0u, c.rigidBodyId);
            EXPECT_EQ(Material("Wood"), c.material);
        }
        else if (std::fabs(c.depth - 1.5f) < 1e-3f)
        {
            EXPECT_EQ(0u, c.entityId);
            EXPECT_EQ(Material("Probe"), c.material);
        }
        else
        {
            EXPECT_EQ(this->entity->GetUniqueId(), c.entityId);
            EXPECT_EQ(this->body->GetUniqueId(), c.rigidBodyId);
            EXPECT_EQ(Material("Metal"), c.material);
        }
    }
}

TEST_F(RayTest, TheExclusionSetTakesAwayWhatItNames)
{
    // Each lambda is called on the spot to build its filter. Ids and material types name what is
    // left out, while the category mask names what may still be hit, so mask 0 leaves nothing.
    // Entity and body give the same depths because both boxes belong to the one body of the one
    // entity.
    const struct
    {
        const char* label;
        FilterSet filter;
        std::vector<float> depths;
    } cases[] = {
        { "nothing excluded", FilterSet(), { 1.5f, 2.75f, 3.75f, 5.0f } },
        { "probes are invisible",
          [&] { FilterSet f; f.AddMaterialType(Material("Probe")); return f; }(), { 2.75f, 3.75f, 5.0f } },
        { "the entity", [&] { FilterSet f; f.AddEntityId(this->entity->GetUniqueId()); return f; }(), { 1.5f, 5.0f } },
        { "the body", [&] { FilterSet f; f.AddRigidBodyId(this->body->GetUniqueId()); return f; }(), { 1.5f, 5.0f } },
        { "mask 0: everything", [] { FilterSet f; f.SetCategoryMask(0); return f; }(), {} },
        { "mask 1: meshes only", [] { FilterSet f; f.SetCategoryMask(1); return f; }(), { 5.0f } },
    };
    Ptr<Ray> ray = Ray::Create();
    ray->SetOrigin(Column + vector3(0.0f, 5.0f, 0.0f));
    ray->SetVector(vector3(0.0f, -10.0f, 0.0f));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        // Setting a filter replaces the one before: the entity case expects the probe at 1.5
        // again, although the case before it left probes out.
        ray->SetExcludeFilterSet(c.filter);
        zArray<ContactPoint> contacts;
        EXPECT_EQ(int(c.depths.size()), ray->DoRayCheck(matrix44(), contacts));
        ExpectDepths(c.depths, Depths(contacts));
    }
}

TEST_F(RayTest, TheTransformPlacesTheRayAndTheContactsLieOnThePlacedRay)
{
    // a ray along x in its own frame, turned to point down and moved over the column
    Ptr<Ray> ray = Ray::Create();
    ray->SetOrigin(vector3(0.0f, 0.0f, 0.0f));
    ray->SetVector(vector3(2.5f, 0.0f, 0.0f));
    matrix44 m;
    // Rotation before translation: the ray turns about its own origin and is then moved. The other
    // way round, the offset to the column would be turned as well. Turned by -90 degrees about z,
    // +x points down.
    m.rotate_z(-3.14159265f / 2.0f);
    m.translate(Column + vector3(0.0f, 3.0f, 0.0f));
    // The ray runs from y 3 to y 0.5. The sphere's far side at 2.5 and the box tops at 2.25 and
    // 1.25 give 0.5, 0.75 and 1.75; the floor would need a length of 3.
    zArray<ContactPoint> contacts;
    // from the probe's centre (a ray starting inside a sphere hits its far side), through
    // both boxes, ending 0.5 above the floor
    ASSERT_EQ(3, ray->DoRayCheck(m, contacts));
    ExpectDepths({ 0.5f, 0.75f, 1.75f }, Depths(contacts));
    for (int i = 0; i < contacts.Size(); i++)
    {
        // Positions are in world space, on the ray as placed by m, not in the ray's own frame.
        EXPECT_TRUE(contacts[i].position.isequal(Column + vector3(0.0f, 3.0f - contacts[i].depth, 0.0f), 1e-4f));
    }
}

TEST_F(RayTest, ARayOfNoLengthOrWithNumbersThatAreNotFiniteHitsNothing)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The ray of no length starts inside the lower box, and the infinite one starts above the
    // column pointing down, so both stand where a usable ray would have something to hit.
    const struct
    {
        const char* label;
        vector3 origin;
        vector3 vector;
    } cases[] = {
        { "no length", Column + vector3(0.0f, 1.0f, 0.0f), vector3(0.0f, 0.0f, 0.0f) },
        { "origin NaN", vector3(nan, 5.0f, 0.0f), vector3(0.0f, -10.0f, 0.0f) },
        { "vector infinite", Column + vector3(0.0f, 5.0f, 0.0f), vector3(0.0f, -inf, 0.0f) },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        Ptr<Ray> ray = Ray::Create();
        ray->SetOrigin(c.origin);
        ray->SetVector(c.vector);
        zArray<ContactPoint> contacts;
        // The count and the array must agree: nothing is reported and nothing is appended.
        EXPECT_EQ(0, ray->DoRayCheck(matrix44(), contacts));
        EXPECT_EQ(0, contacts.Size());
    }
}
