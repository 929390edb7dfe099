// Rigid bodies in a world of the test's own: summed masses, the static and dynamic spaces of
// resting and moving bodies, damping and its limits, impulses.
#include "physics/rigidbody.h"

#include <gtest/gtest.h>

#include <limits>

#include "corvane2/xml/sheetfixture.h"
#include "foundation/ptr.h"
#include "physics/boxshape.h"
#include "physics/contactpoint.h"
#include "physics/filterset.h"
#include "physics/materialtable.h"
#include "physics/sphereshape.h"
#include "physicsfixture.h"
#include "support/enginedeath.h"

using namespace Physics;

namespace
{
class RigidBodyTest : public physicstest::PhysicsTest
{
protected:
    // a body of one box of edge length edge and the material, placed at m
    Ptr<RigidBody> BoxBody(const matrix44& m, float edge = 1.0f, const char* material = "Wood")
    {
        Ptr<BoxShape> box = BoxShape::Create();
        box->SetMaterialType(Material(material));
        box->SetSize(vector3(edge, edge, edge));
        Ptr<RigidBody> body = RigidBody::Create();
        body->BeginShapes(1);
        body->AddShape(box);
        body->EndShapes();
        body->Attach(this->spaces.world, this->spaces.dynamicSpace, m);
        this->Simulate(body);
        return body;
    }
};
}

TEST_F(RigidBodyTest, ABodysMassIsTheSumOfItsShapes)
{
    using namespace sheettest;
    physicstest::WriteMaterialFile(
        "densities",
        Workbook({ Worksheet("materials", { Texts({ "Name", "Density" }), Texts({ "-", "-" }), Texts({ "One", "1" }),
                                            Texts({ "Two", "2" }) }),
                   Worksheet("friction", { Texts({ "", "One", "Two" }), Texts({ "", "", "" }),
                                           Texts({ "One", "1", "1" }), Texts({ "Two", "1", "1" }) }),
                   Worksheet("bouncyness", { Texts({ "", "One", "Two" }), Texts({ "", "", "" }),
                                             Texts({ "One", "0", "0" }), Texts({ "Two", "0", "0" }) }) }));
    ASSERT_TRUE(MaterialTable::Load());
    Ptr<RigidBody> body = RigidBody::Create();
    body->BeginShapes(2);
    for (int i = 0; i < 2; i++)
    {
        Ptr<BoxShape> box = BoxShape::Create();
        box->SetMaterialType(i);
        box->SetTransform(Place(vector3(float(i), 0.0f, 0.0f)));
        body->AddShape(box);
    }
    body->EndShapes();
    body->Attach(this->spaces.world, this->spaces.dynamicSpace, matrix44());
    EXPECT_NEAR(3.0, body->GetMass().mass, 1e-6);
    // the heavier box pulls the centre towards it
    EXPECT_NEAR(2.0 / 3.0, body->GetMass().c[0], 1e-6);
    dMass odeMass;
    dBodyGetMass(body->GetBodyId(), &odeMass);
    EXPECT_NEAR(3.0, odeMass.mass, 1e-6);
}

TEST_F(RigidBodyTest, RestingBodiesSitInTheStaticSpaceAndNeverMeetEachOther)
{
    Ptr<RigidBody> a = this->BoxBody(Place(vector3(0.0f, 0.0f, 0.0f)));
    Ptr<RigidBody> b = this->BoxBody(Place(vector3(0.5f, 0.0f, 0.0f)));
    a->SetEnabled(false);
    b->SetEnabled(false);
    this->Step(1);
    EXPECT_EQ(this->spaces.staticSpace, a->GetShapeAt(0)->GetSpaceId());
    EXPECT_EQ(this->spaces.staticSpace, b->GetShapeAt(0)->GetSpaceId());
    EXPECT_EQ(0, this->NearCallbacks());
    EXPECT_FALSE(a->IsEnabled());

    // a moving body meets them and wakes them
    Ptr<RigidBody> c = this->BoxBody(Place(vector3(0.25f, 0.9f, 0.0f)));
    this->Step(1);
    EXPECT_EQ(this->spaces.dynamicSpace, c->GetShapeAt(0)->GetSpaceId());
    EXPECT_GT(this->NearCallbacks(), 0);
    this->Step(1);
    EXPECT_TRUE(a->IsEnabled());
    EXPECT_EQ(this->spaces.dynamicSpace, a->GetShapeAt(0)->GetSpaceId());
}

TEST_F(RigidBodyTest, BodiesWokenTogetherAfterOneWasPlacedAtRestCollideWithFreshBounds)
{
    // a character put down at rest (as at a level's entry) and another one resting untouched
    // both start to walk in the same step: their shapes go from the static to the dynamic space
    // one after the other, the placed one first
    Ptr<RigidBody> placed = this->BoxBody(Place(vector3(0.0f, 0.0f, 0.0f)));
    Ptr<RigidBody> untouched = this->BoxBody(Place(vector3(3.0f, 0.0f, 0.0f)));
    dWorldSetGravity(this->spaces.world, 0.0, 0.0, 0.0);
    placed->SetEnabled(false);
    untouched->SetEnabled(false);
    this->Step(1);
    ASSERT_EQ(this->spaces.staticSpace, untouched->GetShapeAt(0)->GetSpaceId());
    // a query between the steps, as a character's ground probe makes one, brings every bound
    // up to date
    zArray<ContactPoint> contacts;
    untouched->GetShapeAt(0)->Collide(FilterSet(), contacts);

    placed->SetTransform(Place(vector3(2.5f, 0.0f, 0.0f)));
    placed->SetEnabled(true);
    untouched->SetEnabled(true);
    // the step collides the dynamic space: stale bounds end the program inside ODE
    this->Step(1);
    EXPECT_EQ(this->spaces.dynamicSpace, placed->GetShapeAt(0)->GetSpaceId());
    EXPECT_EQ(this->spaces.dynamicSpace, untouched->GetShapeAt(0)->GetSpaceId());
    // the boxes overlap at their new places: the collision saw them there
    EXPECT_GT(this->NearCallbacks(), 0);
}

TEST_F(RigidBodyTest, DampingSlowsAndLimitsTheVelocitiesBeforeAStep)
{
    const struct
    {
        const char* label;
        bool damping;
        float linear;
        float angular;
        float expectedLinear;
        float expectedAngular;
    } cases[] = {
        { "fast, damped", true, 60.0f, 40.0f, 50.0f, 30.0f },
        { "slow, damped", true, 10.0f, 10.0f, 9.95f, 9.9f },
        { "fast, undamped", false, 60.0f, 40.0f, 60.0f, 40.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        Ptr<RigidBody> body = this->BoxBody(matrix44());
        body->SetEnableDamping(c.damping);
        dBodySetLinearVel(body->GetBodyId(), c.linear, 0.0, 0.0);
        dBodySetAngularVel(body->GetBodyId(), 0.0, c.angular, 0.0);
        body->OnStepBefore();
        EXPECT_NEAR(c.expectedLinear, body->GetLinearVelocity().x, 1e-4f);
        EXPECT_NEAR(c.expectedAngular, body->GetAngularVelocity().y, 1e-4f);
    }
}

TEST_F(RigidBodyTest, AnImpulseWakesABodyAndByMassChangesEveryBodyAlike)
{
    dWorldSetGravity(this->spaces.world, 0.0, 0.0, 0.0);
    Ptr<RigidBody> light = this->BoxBody(Place(vector3(0.0f, 0.0f, 0.0f)), 1.0f, "Wood");
    Ptr<RigidBody> heavy = this->BoxBody(Place(vector3(5.0f, 0.0f, 0.0f)), 1.0f, "Metal");
    for (RigidBody* body : { light.get(), heavy.get() })
    {
        body->SetEnableDamping(false);
        body->SetEnabled(false);
        body->ApplyImpulseAtPos(vector3(2.0f, 0.0f, 0.0f), body->GetTransform().translation(), true);
        EXPECT_TRUE(body->IsEnabled());
    }
    this->Step(1);
    EXPECT_NEAR(2.0f, light->GetLinearVelocity().x, 1e-4f);
    EXPECT_NEAR(2.0f, heavy->GetLinearVelocity().x, 1e-4f);
    // without it, the same impulse moves the heavy body less
    light->ApplyImpulseAtPos(vector3(1.0f, 0.0f, 0.0f), light->GetTransform().translation(), false);
    heavy->ApplyImpulseAtPos(vector3(1.0f, 0.0f, 0.0f), heavy->GetTransform().translation(), false);
    this->Step(1);
    EXPECT_NEAR(2.0 + 1.0 / light->GetMass().mass, light->GetLinearVelocity().x, 1e-4);
    EXPECT_NEAR(2.0 + 1.0 / heavy->GetMass().mass, heavy->GetLinearVelocity().x, 1e-4);
}

TEST_F(RigidBodyTest, AStepMovesTheBodyAndItsTransformFollows)
{
    Ptr<RigidBody> body = this->BoxBody(Place(vector3(0.0f, 10.0f, 0.0f)));
    body->SetEnableDamping(false);
    this->Step(10);
    // 0.1 s of free fall: about 0.05 down
    EXPECT_NEAR(9.95f, body->GetTransform().translation().y, 0.01f);
    EXPECT_NEAR(-0.981f, body->GetLinearVelocity().y, 0.01f);
}

TEST_F(RigidBodyTest, ADetachedBodyOnlyStoresItsTransform)
{
    Ptr<RigidBody> body = RigidBody::Create();
    body->SetTransform(Place(vector3(1.0f, 2.0f, 3.0f)));
    EXPECT_FALSE(body->IsAttached());
    EXPECT_TRUE(body->GetTransform().translation().isequal(vector3(1.0f, 2.0f, 3.0f), 1e-6f));
    body->SetInitialTransform(Place(vector3(0.0f, 1.0f, 0.0f)));
    EXPECT_TRUE(body->GetInverseInitialTransform().translation().isequal(vector3(0.0f, -1.0f, 0.0f), 1e-6f));
}

TEST_F(RigidBodyTest, ATransformThatIsNotFiniteIsRefused)
{
    Ptr<RigidBody> body = this->BoxBody(Place(vector3(1.0f, 2.0f, 3.0f)));
    matrix44 bad = Place(vector3(0.0f, 0.0f, 0.0f));
    bad.m[3][0] = std::numeric_limits<float>::infinity();
    body->SetTransform(bad);
    EXPECT_TRUE(body->GetTransform().translation().isequal(vector3(1.0f, 2.0f, 3.0f), 1e-6f));
    EXPECT_NEAR(1.0, dBodyGetPosition(body->GetBodyId())[0], 1e-6);
    EXPECT_TRUE(this->log.Contains("not finite")) << this->log.text;
}

// A body's shapes come from a composite file: one that fails to attach is left out and the body
// goes on with the others; a body with no shape left is not attached at all, since simulated
// it would fall through everything.
TEST_F(RigidBodyTest, AShapeThatFailsToAttachIsLeftOutAndABodyWithNoShapeLeftIsNotAttached)
{
    Ptr<SphereShape> sphere = SphereShape::Create();
    sphere->SetRadius(-1.0f);
    Ptr<RigidBody> body = RigidBody::Create();
    body->SetName("pebble");
    body->BeginShapes(1);
    body->AddShape(sphere);
    body->EndShapes();
    EXPECT_FALSE(body->Attach(this->spaces.world, this->spaces.dynamicSpace, matrix44()));
    EXPECT_FALSE(body->IsAttached());
    EXPECT_FALSE(sphere->IsAttached());
    EXPECT_TRUE(this->log.Contains("RigidBody::Attach(): Failed to open shape! Shape 0 (a Physics::SphereShape) of "
                                   "body 'pebble'")) << this->log.text;
    EXPECT_TRUE(this->log.Contains("body 'pebble' in '' has no shape left and is left out")) << this->log.text;

    // a bad sphere beside a good box: the body is the box alone, and steps and detaches
    Ptr<SphereShape> bad = SphereShape::Create();
    bad->SetRadius(-1.0f);
    bad->SetMaterialType(Material("Wood"));
    Ptr<BoxShape> box = BoxShape::Create();
    box->SetMaterialType(Material("Wood"));
    box->SetSize(vector3(1.0f, 1.0f, 1.0f));
    Ptr<RigidBody> crate = RigidBody::Create();
    crate->BeginShapes(2);
    crate->AddShape(bad);
    crate->AddShape(box);
    crate->EndShapes();
    ASSERT_TRUE(crate->Attach(this->spaces.world, this->spaces.dynamicSpace, Place(vector3(0.0f, 5.0f, 0.0f))));
    this->Simulate(crate);
    EXPECT_FALSE(bad->IsAttached());
    EXPECT_TRUE(box->IsAttached());
    EXPECT_NEAR(box->GetMass().mass, crate->GetMass().mass, 1e-9);
    EXPECT_GT(crate->GetMass().mass, 0.0);
    this->Step(5);
    EXPECT_LT(crate->GetTransform().translation().y, 5.0f) << "it falls as the box it is";
    crate->Detach();
    EXPECT_FALSE(box->IsAttached());
}

TEST_F(RigidBodyTest, BodiesHaveUniqueIdsAndTheirLinks)
{
    Ptr<RigidBody> a = RigidBody::Create();
    Ptr<RigidBody> b = RigidBody::Create();
    EXPECT_NE(0u, a->GetUniqueId());
    EXPECT_EQ(a->GetUniqueId() + 1, b->GetUniqueId());
    EXPECT_FALSE(a->IsLinkValid(RigidBody::JointNode));
    a->SetLinkName(RigidBody::JointNode, "spine");
    EXPECT_TRUE(a->IsLinkValid(RigidBody::JointNode));
    EXPECT_FALSE(a->IsLinkValid(RigidBody::ModelNode));
    EXPECT_EQ(-1, a->GetLinkIndex());
}
