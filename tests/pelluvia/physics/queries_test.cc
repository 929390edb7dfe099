// The physics server's queries against a level of its own: the closest contact of a ray, the
// entities in a box or a sphere, the contact's way back to entity and body, and the free ray
// checks of the camera and the navigation tool.
#include "physics/server.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/ptr.h"
#include "gfx2/zcamera2.h"
#include "gfx2/zgfxserver2.h"
#include "physics/boxshape.h"
#include "physics/composite.h"
#include "physics/entity.h"
#include "physics/level.h"
#include "physics/rigidbody.h"
#include "physics/sphereshape.h"
#include "levelfixture.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

using namespace Physics;

namespace
{
// the sample's materials, a level made current, and a static ground whose top is y = 0
class QueriesTest : public physicstest::LevelTest
{
protected:
    void SetUp() override
    {
        LevelTest::SetUp();
        this->StaticBox(nullptr, vector3(20.0f, 1.0f, 20.0f), vector3(0.0f, -0.5f, 0.0f));
    }

    // a box in the level's static space, of the entity when one is given
    Shape* StaticBox(Entity* entity, const vector3& size, const vector3& pos, const char* material = "Wood")
    {
        Ptr<BoxShape> box = BoxShape::Create();
        box->SetSize(size);
        box->SetTransform(Place(pos));
        box->SetMaterialType(Material(material));
        if (entity)
        {
            box->SetEntity(entity);
        }
        this->level->AttachShape(box);
        return box;
    }

    // the unique ids of the listed entities, in order
    static std::vector<unsigned int> Ids(const zArray<Ptr<Entity>>& entities)
    {
        std::vector<unsigned int> ids;
        for (int i = 0; i < entities.Size(); i++)
        {
            ids.push_back(entities[i]->GetUniqueId());
        }
        return ids;
    }

};
}

TEST_F(QueriesTest, TheClosestContactLiesStrictlyWithinTheRay)
{
    // box tops at y 1 and 2
    this->StaticBox(nullptr, vector3(1, 1, 1), vector3(0.0f, 0.5f, 0.0f));
    this->StaticBox(nullptr, vector3(1, 1, 1), vector3(0.0f, 1.5f, 0.0f), "Metal");
    const FilterSet all;
    const struct
    {
        const char* label;
        vector3 from;
        vector3 dir;
        float distance;   // < 0: no closest contact
    } cases[] = {
        { "the nearer of two", vector3(0.2f, 5.0f, 0.1f), vector3(0, -10, 0), 3.0f },
        { "one exactly at the ray's end is not in front of it", vector3(0.2f, 5.0f, 0.1f), vector3(0, -3, 0), -1.0f },
        { "just past the end", vector3(0.2f, 5.0f, 0.1f), vector3(0, -3.01f, 0), 3.0f },
        { "no direction", vector3(0.2f, 5.0f, 0.1f), vector3(0, 0, 0), -1.0f },
        { "pointing away", vector3(0.2f, 5.0f, 0.1f), vector3(0, 10, 0), -1.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        const ContactPoint* contact = this->server->GetClosestContact(c.from, c.dir, all);
        if (c.distance < 0.0f)
        {
            EXPECT_EQ(nullptr, contact);
            continue;
        }
        ASSERT_NE(nullptr, contact);
        EXPECT_NEAR(c.distance, (contact->position - c.from).len(), 1e-4f);
        EXPECT_EQ(Material("Metal"), contact->material);
    }
    // the contact at the end was found; it is only not the closest
    EXPECT_TRUE(this->server->RayCheck(vector3(0.2f, 5.0f, 0.1f), vector3(0, -3, 0), all));
    EXPECT_EQ(1, this->server->GetContactPoints().Size());
}

TEST_F(QueriesTest, OfContactsAtTheSameDistanceTheFirstFoundIsTheClosest)
{
    // two boxes whose tops meet the ray at the same height
    this->StaticBox(nullptr, vector3(1, 1, 1), vector3(0.0f, 0.5f, 0.0f), "Metal");
    this->StaticBox(nullptr, vector3(2, 1, 2), vector3(0.0f, 0.5f, 0.0f), "Gravel");
    const ContactPoint* contact =
        this->server->GetClosestContact(vector3(0.1f, 4.0f, 0.1f), vector3(0, -3.5f, 0), FilterSet());
    ASSERT_NE(nullptr, contact);
    const zArray<ContactPoint>& contacts = this->server->GetContactPoints();
    ASSERT_EQ(2, contacts.Size());
    EXPECT_NE(contacts[0].material, contacts[1].material);
    EXPECT_EQ(&contacts[0], contact);
}

TEST_F(QueriesTest, TheMouseRayFindsWhatLiesUnderTheMouse)
{
    zGfxServer2* gfx = static_cast<zGfxServer2*>(this->ks->New("zgfxserver2", "/sys/servers/gfx"));
    zCamera2 camera;
    gfx->SetCamera(camera);
    // the camera 6 above (1, 0, 1), looking straight down
    matrix44 view;
    view.rotate_x(-3.14159265f / 2.0f);
    view.translate(vector3(1.0f, 6.0f, 1.0f));
    view.invert_affine();
    gfx->SetTransform(zGfxServer2::View, view);
    this->StaticBox(nullptr, vector3(1, 1, 1), vector3(1.0f, 0.5f, 1.0f), "Metal");

    const ContactPoint* contact = this->server->GetClosestContactUnderMouse(vector2(0.5f, 0.5f), 100.0f, FilterSet());
    ASSERT_NE(nullptr, contact);
    EXPECT_EQ(Material("Metal"), contact->material);
    EXPECT_TRUE(contact->position.isequal(vector3(1.0f, 1.0f, 1.0f), 1e-3f));
    // a mouse ray too short to reach the box's top
    EXPECT_EQ(nullptr, this->server->GetClosestContactUnderMouse(vector2(0.5f, 0.5f), 4.0f, FilterSet()));
    gfx->Release();
}

TEST_F(QueriesTest, AContactLeadsBackToItsEntityAndBody)
{
    Ptr<Composite> composite = BodyComposite("Wood", vector3(), 0.5f);
    Ptr<Entity> entity = this->AttachEntity(Entity::Create(), composite, vector3(3, 1, 0));
    RigidBody* body = composite->GetBodyAt(0);

    const ContactPoint* contact = this->server->GetClosestContact(vector3(3, 5, 0), vector3(0, -10, 0), FilterSet());
    ASSERT_NE(nullptr, contact);
    EXPECT_EQ(entity.get(), contact->GetEntity());
    EXPECT_EQ(body, contact->GetRigidBody());

    // the ground has neither; an id no entity has any more leads nowhere
    ContactPoint ground;
    EXPECT_EQ(nullptr, ground.GetEntity());
    EXPECT_EQ(nullptr, ground.GetRigidBody());
    ContactPoint gone = *contact;
    gone.entityId = entity->GetUniqueId() + 1000;
    EXPECT_EQ(nullptr, gone.GetEntity());
    EXPECT_EQ(nullptr, gone.GetRigidBody());
    ContactPoint otherBody = *contact;
    otherBody.rigidBodyId = body->GetUniqueId() + 1000;
    EXPECT_EQ(entity.get(), otherBody.GetEntity());
    EXPECT_EQ(nullptr, otherBody.GetRigidBody());
}

TEST_F(QueriesTest, AVolumeListsEachTouchedEntityOnceInTheOrderOfItsFirstContact)
{
    Ptr<Entity> twoShapes = Entity::Create();
    Ptr<Entity> other = Entity::Create();
    this->StaticBox(twoShapes, vector3(0.4f, 0.4f, 0.4f), vector3(-0.5f, 0.5f, 0.0f));
    this->StaticBox(other, vector3(0.4f, 0.4f, 0.4f), vector3(0.0f, 0.5f, 0.5f));
    this->StaticBox(twoShapes, vector3(0.4f, 0.4f, 0.4f), vector3(0.5f, 0.5f, 0.0f));
    // far away
    Ptr<Entity> outside = Entity::Create();
    this->StaticBox(outside, vector3(0.4f, 0.4f, 0.4f), vector3(5.0f, 0.5f, 0.0f));

    zArray<Ptr<Entity>> result;
    EXPECT_EQ(2, this->server->GetEntitiesInSphere(vector3(0.0f, 0.5f, 0.0f), 0.6f, FilterSet(), result));
    // a contact for each touching shape, the ground's among them
    EXPECT_EQ(4, this->server->GetContactPoints().Size());
    // in the order of each entity's first contact
    std::vector<unsigned int> firstContacts;
    for (int i = 0; i < this->server->GetContactPoints().Size(); i++)
    {
        const unsigned int id = this->server->GetContactPoints()[i].entityId;
        if ((0 != id) && (std::find(firstContacts.begin(), firstContacts.end(), id) == firstContacts.end()))
        {
            firstContacts.push_back(id);
        }
    }
    EXPECT_EQ(firstContacts, Ids(result));
    std::vector<unsigned int> ids = Ids(result);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ((std::vector<unsigned int>{ twoShapes->GetUniqueId(), other->GetUniqueId() }), ids);

    // the next query appends; an entity touched by both is there twice
    matrix44 m;
    m.scale(vector3(1.6f, 1.0f, 1.6f));
    m.translate(vector3(0.0f, 0.5f, 0.0f));
    EXPECT_EQ(2, this->server->GetEntitiesInBox(vector3(1.6f, 1.0f, 1.6f), m, FilterSet(), result));
    ASSERT_EQ(4, result.Size());
    ids = Ids(result);
    EXPECT_EQ(2, std::count(ids.begin(), ids.end(), twoShapes->GetUniqueId()));
    EXPECT_EQ(2, std::count(ids.begin(), ids.end(), other->GetUniqueId()));

    const struct
    {
        const char* label;
        FilterSet filter;
        int entities;
    } filters[] = {
        { "mask 0: nothing", [] { FilterSet f; f.SetCategoryMask(0); return f; }(), 0 },
        { "an entity left out", [&] { FilterSet f; f.AddEntityId(other->GetUniqueId()); return f; }(), 1 },
        { "wood left out", [&] { FilterSet f; f.AddMaterialType(Material("Wood")); return f; }(), 0 },
    };
    for (const auto& f : filters)
    {
        SCOPED_TRACE(f.label);
        zArray<Ptr<Entity>> found;
        EXPECT_EQ(f.entities, this->server->GetEntitiesInSphere(vector3(0.0f, 0.5f, 0.0f), 0.6f, f.filter, found));
    }
}

TEST_F(QueriesTest, TheBoxTakesItsEdgesFromTheScaleAndItsTurnFromTheTransform)
{
    // a box of edges 2, 1, 1, turned 90 degrees about y: its long edges lie along z
    matrix44 m;
    m.scale(vector3(2.0f, 1.0f, 1.0f));
    m.rotate_y(3.14159265f / 2.0f);
    m.translate(vector3(0.0f, 3.0f, 0.0f));
    const struct
    {
        const char* label;
        vector3 pos;
        bool inside;
    } probes[] = {
        { "along the long edge", vector3(0.0f, 3.0f, 0.9f), true },
        { "along the other long end", vector3(0.0f, 3.0f, -0.9f), true },
        { "beyond the short edge", vector3(0.9f, 3.0f, 0.0f), false },
        { "beyond the top", vector3(0.0f, 3.9f, 0.0f), false },
    };
    for (const auto& p : probes)
    {
        SCOPED_TRACE(p.label);
        Ptr<Entity> entity = Entity::Create();
        Shape* probe = this->StaticBox(entity, vector3(0.1f, 0.1f, 0.1f), p.pos);
        zArray<Ptr<Entity>> result;
        EXPECT_EQ(p.inside ? 1 : 0, this->server->GetEntitiesInBox(vector3(2.0f, 1.0f, 1.0f), m, FilterSet(), result));
        this->level->RemoveShape(probe);
    }
}

TEST_F(QueriesTest, TheFreeRayChecksFindTheNearestContactAndPullTheCameraIn)
{
    // a wall of 0.2 across x = 2, from z = 0.3 to 2.3: the straight ray along x at z = 0 passes it
    this->StaticBox(nullptr, vector3(0.2f, 2.0f, 2.0f), vector3(2.0f, 1.0f, 1.3f));
    const vector3 from(0.0f, 1.0f, 0.0f);
    const vector3 to(4.0f, 1.0f, 0.0f);
    ContactPoint contact;
    EXPECT_FALSE(RayCheckClosestContact(from, to, FilterSet(), contact));
    EXPECT_TRUE(RayCheckClosestContact(from + vector3(0, 0, 1), to + vector3(0, 0, 1), FilterSet(), contact));
    EXPECT_NEAR(1.9f, contact.position.x, 1e-4f);
    // the ground under a downward ray
    EXPECT_TRUE(RayCheckClosestContact(vector3(5, 2, 5), vector3(5, -2, 5), FilterSet(), contact));
    EXPECT_NEAR(0.0f, contact.position.y, 1e-4f);

    const vector3 side(0.0f, 0.0f, 1.0f);
    const vector3 up(0.0f, 1.0f, 0.0f);
    float distance = 0.0f;
    // rays shifted by 0.2 still pass the wall; the distance stays the whole way
    EXPECT_FALSE(RayBundleCheck(from, to, side, up, 0.2f, FilterSet(), distance));
    EXPECT_FLOAT_EQ(4.0f, distance);
    // shifted by 0.4, the one on the wall's side hits it; the distance is from the unshifted start
    EXPECT_TRUE(RayBundleCheck(from, to, side, up, 0.4f, FilterSet(), distance));
    EXPECT_NEAR(std::sqrt(1.9f * 1.9f + 0.4f * 0.4f), distance, 1e-4f);
}

TEST_F(QueriesTest, VolumeQueriesOfNegativeSizeAreAssertions)
{
    zArray<Ptr<Entity>> result;
    EXPECT_ENGINE_DEATH(this->server->GetEntitiesInSphere(vector3(0, 0, 0), -1.0f, FilterSet(), result),
                        testenv::AssertionRegex("radius >= 0.0f", "physics/server_queries.cc"));
    EXPECT_ENGINE_DEATH(this->server->GetEntitiesInBox(vector3(1, -1, 1), matrix44(), FilterSet(), result),
                        testenv::AssertionRegex("scale.x >= 0 && scale.y >= 0 && scale.z >= 0",
                                                "physics/server_queries.cc"));
}

namespace
{
// an entity that asks the level a question while the level collides its spaces
class AskingEntity : public Entity
{
public:
    bool OnCollide(Shape* collidee) override
    {
        Server::Instance()->RayCheck(vector3(0, 5, 0), vector3(0, -10, 0), FilterSet());
        return Entity::OnCollide(collidee);
    }
};
}

TEST_F(QueriesTest, AQueryFromInsideTheStepIsAnAssertion)
{
    Ptr<Composite> ball = BodyComposite("Wood", vector3(), 0.2f);
    Ptr<Entity> entity = this->AttachEntity(new AskingEntity, ball, vector3(0.0f, 0.5f, 0.0f));
    entity->SetEnabled(true);
    EXPECT_ENGINE_DEATH(this->StepFrames(100),
                        testenv::AssertionRegex("!physicsLevel->colliding", "physics/ray.cc"));
}
