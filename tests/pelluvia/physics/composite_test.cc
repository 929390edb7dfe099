// Composites in a world of the test's own: bodies placed by the composite, the composite
// following its master body, static shapes at its transform, and the frame's change test.
#include "physics/composite.h"

#include <gtest/gtest.h>

#include "foundation/ptr.h"
#include "physics/balljoint.h"
#include "physics/boxshape.h"
#include "physics/entity.h"
#include "physics/hingejoint.h"
#include "physics/rigidbody.h"
#include "physics/sphereshape.h"
#include "physicsfixture.h"
#include "support/enginedeath.h"

using namespace Physics;

namespace
{
// Builds bodies and composites in code and drives the frames by hand, so a test decides how many
// steps a frame has and what happens between its start and its end.
class CompositeTest : public physicstest::PhysicsTest
{
protected:
    // A named body with one sphere of radius 0.25, not attached to anything yet. The initial
    // transform is its place relative to the composite.
    static Ptr<RigidBody> Body(const char* name, const matrix44& initial)
    {
        Ptr<SphereShape> sphere = SphereShape::Create();
        sphere->SetRadius(0.25f);
        Ptr<RigidBody> body = RigidBody::Create();
        body->SetName(name);
        body->BeginShapes(1);
        body->AddShape(sphere);
        body->EndShapes();
        body->SetInitialTransform(initial);
        return body;
    }

    // a composite of the bodies (none: of two static boxes at different local places)
    static Ptr<Composite> Make(const std::vector<Ptr<RigidBody>>& bodies)
    {
        Ptr<Composite> composite = Composite::Create();
        // The announced count must match the number of AddBody calls, because EndBodies asserts
        // that the array has been filled. The same pattern holds for shapes and joints.
        composite->BeginBodies(int(bodies.size()));
        for (const Ptr<RigidBody>& body : bodies)
        {
            composite->AddBody(body);
        }
        composite->EndBodies();
        // With no body to carry them, the shapes belong to the composite itself and are static.
        if (bodies.empty())
        {
            composite->BeginShapes(2);
            for (float x : { 1.0f, -4.0f })
            {
                Ptr<BoxShape> box = BoxShape::Create();
                box->SetTransform(Place(vector3(x, 0.0f, 0.0f)));
                composite->AddShape(box);
            }
            composite->EndShapes();
        }
        return composite;
    }

    // Passes both spaces, since the composite decides by its content which one it needs: the
    // static shapes below are expected in staticSpace.
    void Attach(Composite* composite)
    {
        composite->Attach(this->spaces.world, this->spaces.dynamicSpace, this->spaces.staticSpace);
        this->Simulate(composite);
    }

    // one frame: before, n steps, after; whether the frame saw a change
    bool Frame(Composite* composite, int steps)
    {
        // The order is fixed: the change test spans the time between OnFrameBefore and
        // OnFrameAfter, so its result is read only after the latter.
        composite->OnFrameBefore();
        this->Step(steps);
        composite->OnFrameAfter();
        return composite->HasTransformChanged();
    }
};
}

TEST_F(CompositeTest, BodiesSitAtTheirInitialTransformTimesTheCompositesAndTheCompositeFollowsItsMaster)
{
    // The turns of 30 and 90 degrees, combined with the offsets, make the order of multiplication
    // matter: t1 * c is not c * t1.
    const matrix44 t1 = Place(vector3(0.0f, 1.0f, 0.0f), 30.0f);
    const matrix44 t2 = Place(vector3(2.0f, 0.0f, 0.0f));
    const matrix44 c = Place(vector3(5.0f, 10.0f, -1.0f), 90.0f);
    Ptr<RigidBody> master = Body("master", t1);
    Ptr<RigidBody> second = Body("second", t2);
    Ptr<Composite> composite = Make({ master, second });
    composite->SetTransform(c);
    this->Attach(composite);
    EXPECT_TRUE(master->GetTransform().isequal(t1 * c, 1e-5f));
    EXPECT_TRUE(second->GetTransform().isequal(t2 * c, 1e-5f));
    // The body added first becomes the master.
    EXPECT_EQ(master.get(), composite->GetMasterBody());

    this->Step(10);
    // Taking the initial transform back out of the body's current one leaves the composite's
    // place. Right after attaching this is inverse(t1) * t1 * c, which is c.
    const matrix44 expected = master->GetInverseInitialTransform() * master->GetTransform();
    EXPECT_TRUE(composite->GetTransform().isequal(expected, 1e-5f));
    // it fell with its master, and kept its heading
    EXPECT_LT(composite->GetTransform().translation().y, 10.0f);
    // Free fall does not turn the body, so the heading set through c must survive the ten steps.
    EXPECT_TRUE(composite->GetTransform().x_axis().isequal(c.x_axis(), 1e-4f));
}

TEST_F(CompositeTest, StaticShapesSitAtTheCompositesTransform)
{
    Ptr<Composite> composite = Make({});
    composite->SetTransform(Place(vector3(0.0f, 2.0f, 0.0f)));
    this->Attach(composite);
    // The shapes have local places at x = 1 and x = -4, yet both geoms are expected at x = 0: the
    // geom carries the composite's transform, and the local offset is not part of this position.
    for (int i = 0; i < composite->GetNumShapes(); i++)
    {
        const dReal* pos = dGeomGetPosition(composite->GetShapeAt(i)->GetGeomId());
        EXPECT_NEAR(0.0, pos[0], 1e-6);
        EXPECT_NEAR(2.0, pos[1], 1e-6);
        EXPECT_EQ(this->spaces.staticSpace, composite->GetShapeAt(i)->GetSpaceId());
    }
    // Moving the composite after it was attached reaches the geoms at once, without a step. Shape
    // 1 reports 3, not 3 - 4 = -1.
    composite->SetTransform(Place(vector3(3.0f, 0.0f, 0.0f)));
    EXPECT_NEAR(3.0, dGeomGetPosition(composite->GetShapeAt(1)->GetGeomId())[0], 1e-6);
}

TEST_F(CompositeTest, AStaticCompositeReportsAChangeOnlyWhenMovedByCode)
{
    Ptr<Composite> composite = Make({});
    const matrix44 place = Place(vector3(1.0f, 0.0f, 0.0f));
    composite->SetTransform(place);
    this->Attach(composite);
    // the frame the transform was set in reports it
    EXPECT_TRUE(this->Frame(composite, 3));
    // Steps alone do not move a static composite, so the report from the previous frame must not
    // carry over.
    EXPECT_FALSE(this->Frame(composite, 3));
    EXPECT_FALSE(this->Frame(composite, 0));
    EXPECT_TRUE(composite->GetTransform().isequal(place, 0.0f));
    // setting the same transform, even twice, is a change of that frame
    composite->OnFrameBefore();
    // The place is the same as before, so a test that compared transforms would miss it. The call
    // itself has to count.
    composite->SetTransform(place);
    composite->SetTransform(place);
    composite->OnFrameAfter();
    EXPECT_TRUE(composite->HasTransformChanged());
    // The flag lasts for one frame and is false again after the next one.
    EXPECT_FALSE(this->Frame(composite, 1));
}

TEST_F(CompositeTest, AMovingBodyIsAChangeAndARestingOneOnlyWhenItDriftsFarEnough)
{
    Ptr<RigidBody> master = Body("master", matrix44());
    Ptr<Composite> composite = Make({ master });
    this->Attach(composite);
    EXPECT_TRUE(this->Frame(composite, 1));

    const struct
    {
        // Distance along x by which the body is shifted within the frame.
        float drift;
        bool changed;
    } cases[] = { { 0.0005f, false }, { 0.002f, true } };
    // The limit lies between the two drifts. The body is not put back between the cases, so the
    // second starts from where the first left it.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.drift);
        // Needed in both rounds: an enabled body counts as a change by moving, which would hide
        // the effect of the drift.
        composite->SetEnabled(false);
        // a disabled body moved by a little, as ODE's own corrections may do
        composite->OnFrameBefore();
        const vector3 pos = master->GetTransform().translation();
        dBodySetPosition(master->GetBodyId(), pos.x + c.drift, pos.y, pos.z);
        // No simulation step is run, so the callback that would follow one is called by hand to
        // let the composite notice the new position.
        composite->OnStepAfter();
        composite->OnFrameAfter();
        EXPECT_EQ(c.changed, composite->HasTransformChanged());
    }
}

// A body none of whose shapes attaches (a sphere of negative radius here, a refused collide mesh
// in a level) leaves the composite, with the joints that join it; the composite goes on with the
// rest, the next body as its master.
TEST_F(CompositeTest, ABodyWithNoShapeThatAttachesIsLeftOutWithItsJointsAndTheNextBodyLeads)
{
    const matrix44 boxPlace = Place(vector3(2.0f, 0.0f, 0.0f));
    Ptr<RigidBody> lid = Body("lid", Place(vector3(0.0f, 1.0f, 0.0f)));
    // The negative radius makes the shape fail to attach. The cast holds because Body builds
    // spheres and nothing else.
    static_cast<SphereShape*>(lid->GetShapeAt(0))->SetRadius(-1.0f);
    Ptr<RigidBody> box = Body("box", boxPlace);
    Ptr<RigidBody> handle = Body("handle", Place(vector3(2.5f, 0.0f, 0.0f)));
    // The lid goes in first, so it would be the master if it attached. Leaving it out forces a
    // change of master.
    Ptr<Composite> composite = Make({ lid, box, handle });
    composite->SetName("chest");
    Ptr<HingeJoint> hinge = HingeJoint::Create();
    hinge->SetName("lidhinge");
    // The hinge needs the lid and must go with it, while the ball joint below connects the two
    // bodies that stay.
    hinge->SetBodies(lid, box);
    Ptr<BallJoint> ball = BallJoint::Create();
    ball->SetName("handleball");
    ball->SetBodies(box, handle);
    composite->BeginJoints(2);
    composite->AddJoint(hinge);
    composite->AddJoint(ball);
    composite->EndJoints();
    composite->SetTransform(Place(vector3(0.0f, 10.0f, 0.0f)));
    this->Simulate(composite);

    // The second round shows that a composite which has lost a body can be detached and attached
    // again with the same result.
    for (int round = 0; round < 2; round++)
    {
        SCOPED_TRACE(round == 0 ? "first attach" : "attached again");
        // The joint's message is expected again in the second round, so the text of the first must
        // not be left over.
        this->log.text.clear();
        composite->Attach(this->spaces.world, this->spaces.dynamicSpace, this->spaces.staticSpace);
        EXPECT_TRUE(composite->IsAttached());
        EXPECT_FALSE(lid->IsAttached());
        ASSERT_EQ(2, composite->GetNumBodies());
        EXPECT_EQ(box.get(), composite->GetMasterBody());
        // The remaining bodies move up: the handle was at index 2 and is now at index 1.
        EXPECT_EQ(handle.get(), composite->GetBodyAt(1));
        EXPECT_FALSE(composite->HasBodyWithName("lid"));
        EXPECT_FALSE(hinge->IsAttached());
        EXPECT_TRUE(ball->IsAttached());
        EXPECT_TRUE(this->log.Contains("'chest' goes without joint 'lidhinge'")) << this->log.text;

        this->Step(10);
        // The composite's place is now derived from the box's initial transform. Going on with the
        // lid's would put it one unit off in y and two in x.
        EXPECT_TRUE(composite->GetTransform().isequal(box->GetInverseInitialTransform() * box->GetTransform(), 1e-5f));
        EXPECT_LT(composite->GetTransform().translation().y, 10.0f) << "it fell with the box";
        composite->Detach();
        EXPECT_FALSE(box->IsAttached());
        EXPECT_FALSE(ball->IsAttached());
    }
    // The log was cleared at the start of the second round, so this covers that round alone: the
    // lid was removed in the first attach and is not tried again.
    EXPECT_FALSE(this->log.Contains("Failed to open shape")) << "the lid is gone for good: " << this->log.text;
}

TEST_F(CompositeTest, BodiesAreFoundByNameAndId)
{
    Ptr<RigidBody> a = Body("lid", matrix44());
    Ptr<RigidBody> b = Body("box", matrix44());
    b->SetLinkName(RigidBody::ModelNode, "model");
    Ptr<Composite> composite = Make({ a, b });
    EXPECT_EQ(b.get(), composite->GetBodyByName("box"));
    // Names are compared with regard to case.
    EXPECT_FALSE(composite->HasBodyWithName("Box"));
    EXPECT_EQ(a.get(), composite->FindBodyByUniqueId(a->GetUniqueId()));
    // The look-up by id answers null when nothing matches, unlike the look-up by name, which
    // asserts.
    EXPECT_EQ(nullptr, composite->FindBodyByUniqueId(0));
    // One body with a link of the type is enough; the other body has none.
    EXPECT_TRUE(composite->HasLinkType(RigidBody::ModelNode));
    EXPECT_FALSE(composite->HasLinkType(RigidBody::JointNode));
    EXPECT_EQ(composite.get(), a->GetComposite());
    // the entity reaches every body and its shapes
    Ptr<Entity> entity = Entity::Create();
    // Set after the bodies were added, so the composite has to hand the entity on to the bodies it
    // already holds.
    composite->SetEntity(entity);
    EXPECT_EQ(entity.get(), b->GetShapeAt(0)->GetEntity());
    // An unknown name is the caller's mistake, so code that is not sure of a name asks
    // HasBodyWithName first.
    EXPECT_ENGINE_DEATH(composite->GetBodyByName("hinge"),
                        testenv::AssertionRegex("HasBodyWithName(name)", "physics/composite.cc"));
}

TEST_F(CompositeTest, FillingTwiceAtOnceIsAnAssertion)
{
    Ptr<Composite> composite = Composite::Create();
    // One body is announced and none is added, so the filling is still open for both checks: a
    // second begin is refused, and so is an end with 0 of 1 bodies in place.
    composite->BeginBodies(1);
    EXPECT_ENGINE_DEATH(composite->BeginBodies(1), testenv::AssertionRegex("!this->inBeginBodies", "physics/composite.cc"));
    EXPECT_ENGINE_DEATH(composite->EndBodies(),
                        testenv::AssertionRegex("this->bodyArray.Size() == this->curBodyIndex", "physics/composite.cc"));
}
