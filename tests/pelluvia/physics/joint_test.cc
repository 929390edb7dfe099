// Joints attached in a world of the test's own: which parameters reach ODE and in which group,
// the environment as a body, the checks, and anchors and axes turned with their composite.
#include "physics/joint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "foundation/ptr.h"
#include "physics/amotor.h"
#include "physics/balljoint.h"
#include "physics/boxshape.h"
#include "physics/composite.h"
#include "physics/hinge2joint.h"
#include "physics/hingejoint.h"
#include "physics/rigidbody.h"
#include "physics/sliderjoint.h"
#include "physics/universaljoint.h"
#include "physicsfixture.h"
#include "support/enginedeath.h"

using namespace Physics;

namespace
{
// Supplies bodies in the two states a joint can meet: Body() has no ODE body yet, AttachedBody()
// has one in the fixture's world. Joints need the second kind, except where a composite attaches
// its bodies itself.
class JointTest : public physicstest::PhysicsTest
{
protected:
    static Ptr<RigidBody> Body(const matrix44& initial = matrix44())
    {
        Ptr<BoxShape> box = BoxShape::Create();
        box->SetSize(vector3(0.2f, 0.2f, 0.2f));
        Ptr<RigidBody> body = RigidBody::Create();
        // The number of shapes is announced first and the shapes are added between BeginShapes and
        // EndShapes, all before the body is attached.
        body->BeginShapes(1);
        body->AddShape(box);
        body->EndShapes();
        body->SetInitialTransform(initial);
        return body;
    }

    Ptr<RigidBody> AttachedBody(const matrix44& m = matrix44())
    {
        Ptr<RigidBody> body = Body();
        // The position comes from the transform given to Attach; the body's initial transform
        // stays the identity.
        body->Attach(this->spaces.world, this->spaces.dynamicSpace, m);
        return body;
    }

    static vector3 Vec(const dVector3 v)
    {
        // A dVector3 has a fourth element that only pads it, and dReal may be double, hence the
        // three casts.
        return vector3(float(v[0]), float(v[1]), float(v[2]));
    }
};
}

TEST_F(JointTest, StopsReachOdeOnlyWhenEnabled)
{
    Ptr<RigidBody> body = this->AttachedBody();
    const struct
    {
        bool lo;
        bool hi;
    } cases[] = { { false, false }, { true, false }, { false, true }, { true, true } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "lo " << c.lo << " hi " << c.hi);
        Ptr<HingeJoint> hinge = HingeJoint::Create();
        hinge->SetBodies(body, nullptr);
        // Both stop values are set in each case and only the flags change, so a value that reaches
        // ODE with its flag off would show up.
        hinge->AxisParams().loStop = -0.5f;
        hinge->AxisParams().hiStop = 0.75f;
        hinge->AxisParams().loStopEnabled = c.lo;
        hinge->AxisParams().hiStopEnabled = c.hi;
        hinge->AxisParams().fmax = 3.0f;
        hinge->Attach(this->spaces.world, 0, matrix44());
        const dReal lo = dJointGetHingeParam(hinge->GetJointId(), dParamLoStop);
        const dReal hi = dJointGetHingeParam(hinge->GetJointId(), dParamHiStop);
        // A stop that is off leaves ODE's own default, minus or plus infinity, which means no
        // limit. The values -0.5 and 0.75 are exact in binary, so they survive the way from float
        // to dReal and can be compared with ==.
        EXPECT_EQ(c.lo ? -0.5 : -dInfinity, lo);
        EXPECT_EQ(c.hi ? 0.75 : dInfinity, hi);
        EXPECT_FLOAT_EQ(3.0f, float(dJointGetHingeParam(hinge->GetJointId(), dParamFMax)));
    }
}

TEST_F(JointTest, AParameterThatIsNotFiniteIsLeftToOde)
{
    Ptr<RigidBody> body = this->AttachedBody();
    Ptr<HingeJoint> hinge = HingeJoint::Create();
    hinge->SetName("lid");
    hinge->SetBodies(body, nullptr);
    // The stop is enabled on purpose: otherwise it would be skipped for its flag and the NaN would
    // never be looked at.
    hinge->AxisParams().loStopEnabled = true;
    hinge->AxisParams().loStop = std::numeric_limits<float>::quiet_NaN();
    hinge->AxisParams().fmax = std::numeric_limits<float>::infinity();
    hinge->AxisParams().velocity = 2.0f;
    hinge->Attach(this->spaces.world, 0, matrix44());
    // What ODE reports here are its defaults, no low stop and a motor force of 0. The velocity set
    // beside them still arrives, so one bad value does not hold back the others.
    EXPECT_EQ(-dInfinity, dJointGetHingeParam(hinge->GetJointId(), dParamLoStop));
    EXPECT_EQ(0.0, dJointGetHingeParam(hinge->GetJointId(), dParamFMax));
    EXPECT_FLOAT_EQ(2.0f, float(dJointGetHingeParam(hinge->GetJointId(), dParamVel)));
    EXPECT_TRUE(this->log.Contains("joint 'lid' parameter")) << this->log.text;
}

TEST_F(JointTest, TheSecondAxisGoesToTheSecondParameterGroup)
{
    Ptr<RigidBody> a = this->AttachedBody();
    Ptr<RigidBody> b = this->AttachedBody(Place(vector3(0.0f, 0.5f, 0.0f)));
    Ptr<UniversalJoint> joint = UniversalJoint::Create();
    joint->SetBodies(a, b);
    // Index 1 is the second axis, whose values belong to ODE's parameters ending in 2. The two
    // axes get different forces, 7 and 2, so that swapped groups would be noticed.
    joint->AxisParams(1).loStopEnabled = true;
    joint->AxisParams(1).loStop = -0.3f;
    joint->AxisParams(1).fmax = 7.0f;
    joint->AxisParams(0).fmax = 2.0f;
    joint->Attach(this->spaces.world, 0, matrix44());
    dJointID id = joint->GetJointId();
    EXPECT_FLOAT_EQ(-0.3f, float(dJointGetUniversalParam(id, dParamLoStop2)));
    // The first axis never had its low stop enabled, so a finite value here would mean that the
    // second axis's stop had leaked into the wrong group.
    EXPECT_EQ(-dInfinity, dJointGetUniversalParam(id, dParamLoStop));
    EXPECT_FLOAT_EQ(7.0f, float(dJointGetUniversalParam(id, dParamFMax2)));
    EXPECT_FLOAT_EQ(2.0f, float(dJointGetUniversalParam(id, dParamFMax)));
    // the default axes (0, 0, 1) and (0, 1, 0)
    dVector3 axis;
    dJointGetUniversalAxis1(id, axis);
    EXPECT_TRUE(Vec(axis).isequal(vector3(0.0f, 0.0f, 1.0f), 1e-5f));
    dJointGetUniversalAxis2(id, axis);
    EXPECT_TRUE(Vec(axis).isequal(vector3(0.0f, 1.0f, 0.0f), 1e-5f));
}

TEST_F(JointTest, ANullBodyIsTheEnvironment)
{
    Ptr<RigidBody> body = this->AttachedBody();
    Ptr<BallJoint> ball = BallJoint::Create();
    ball->SetBodies(body, nullptr);
    ball->SetAnchor(vector3(0.0f, 1.0f, 0.0f));
    ball->Attach(this->spaces.world, 0, matrix44());
    // ODE takes a null body for the fixed surroundings. The real body must stay in slot 0 and slot
    // 1 must stay empty.
    EXPECT_EQ(body->GetBodyId(), dJointGetBody(ball->GetJointId(), 0));
    EXPECT_EQ(nullptr, dJointGetBody(ball->GetJointId(), 1));
    // hanging from the anchor, the body stays one unit below it
    this->Simulate(body);
    // Without damping nothing but the joint holds the body in place.
    body->SetEnableDamping(false);
    this->Step(50);
    // The distance to the anchor is checked, not the position, because a ball joint lets the body
    // swing; 0.01 leaves room for the solver's small drift.
    EXPECT_NEAR(1.0f, (body->GetTransform().translation() - vector3(0.0f, 1.0f, 0.0f)).len(), 0.01f);
}

// Null stands for the environment, but a body that is set and has no ODE body yet is an error,
// checked for each of the two slots.
TEST_F(JointTest, AnUnattachedBodyIsAnAssertion)
{
    Ptr<RigidBody> loose = Body();
    Ptr<SliderJoint> slider = SliderJoint::Create();
    slider->SetBodies(loose, nullptr);
    EXPECT_ENGINE_DEATH(slider->Attach(this->spaces.world, 0, matrix44()),
                        testenv::AssertionRegex("0 != bodyID1", "physics/joint.cc"));
    // The first slot needs an attached body now, or its check would stop the call before the
    // second one is reached.
    Ptr<RigidBody> attached = this->AttachedBody();
    slider->SetBodies(attached, loose);
    EXPECT_ENGINE_DEATH(slider->Attach(this->spaces.world, 0, matrix44()),
                        testenv::AssertionRegex("0 != bodyID2", "physics/joint.cc"));
}

TEST_F(JointTest, AMotorTakesUpToThreeAxes)
{
    Ptr<RigidBody> body = this->AttachedBody();
    Ptr<AMotor> motor = AMotor::Create();
    motor->SetBodies(body, nullptr);
    // The number of axes is set before their parameters are filled in. Axis 1 keeps its defaults
    // here, and axis 2 maps to ODE's third group, read below through dParamFMax3.
    motor->SetNumAxes(3);
    motor->AxisParams(0).axis = vector3(1.0f, 0.0f, 0.0f);
    motor->AxisParams(2).axis = vector3(0.0f, 0.0f, 1.0f);
    motor->AxisParams(2).fmax = 100000.0f;
    motor->Attach(this->spaces.world, 0, matrix44());
    EXPECT_EQ(3, dJointGetAMotorNumAxes(motor->GetJointId()));
    // In user mode the motor turns about the axes it was given; ODE's other mode works with Euler
    // angles and derives one of the axes itself.
    EXPECT_EQ(dAMotorUser, dJointGetAMotorMode(motor->GetJointId()));
    EXPECT_FLOAT_EQ(100000.0f, float(dJointGetAMotorParam(motor->GetJointId(), dParamFMax3)));
    // An ODE angular motor has at most three axes, so a fourth is refused when the number is set,
    // before any attach.
    EXPECT_ENGINE_DEATH(motor->SetNumAxes(4), testenv::AssertionRegex("num <= 3", "physics/amotor.cc"));
}

// Anchors and axes are given in the composite's own space. Attach turns them into world space
// along with the bodies, and a later SetTransform has to keep joints and bodies together.
TEST_F(JointTest, AJointTurnsAndMovesWithItsComposite)
{
    Ptr<Composite> composite = Composite::Create();
    Ptr<RigidBody> a = Body();
    Ptr<RigidBody> b = Body(Place(vector3(1.0f, 0.0f, 0.0f)));
    // Bodies go in before the joints that connect them, each list with its size announced first.
    composite->BeginBodies(2);
    composite->AddBody(a);
    composite->AddBody(b);
    composite->EndBodies();
    Ptr<HingeJoint> hinge = HingeJoint::Create();
    hinge->SetBodies(a, b);
    hinge->SetAnchor(vector3(0.5f, 0.0f, 0.0f));
    hinge->AxisParams().axis = vector3(1.0f, 0.0f, 0.0f);
    Ptr<Hinge2Joint> wheel = Hinge2Joint::Create();
    wheel->SetBodies(a, b);
    wheel->SetAnchor(vector3(1.0f, 0.0f, 0.0f));
    composite->BeginJoints(2);
    composite->AddJoint(hinge);
    composite->AddJoint(wheel);
    composite->EndJoints();
    // a quarter turn about y, then 3 along z: x becomes -z
    composite->SetTransform(Place(vector3(0.0f, 0.0f, 3.0f), 90.0f));
    composite->Attach(this->spaces.world, this->spaces.dynamicSpace, this->spaces.staticSpace);

    dVector3 v;
    dJointGetHingeAxis(hinge->GetJointId(), v);
    // The axis is a direction: it is turned from (1, 0, 0) to (0, 0, -1) and the move of 3 along z
    // must not be added to it.
    EXPECT_TRUE(Vec(v).isequal(vector3(0.0f, 0.0f, -1.0f), 1e-5f)) << v[0] << " " << v[1] << " " << v[2];
    dJointGetHingeAnchor(hinge->GetJointId(), v);
    // The anchor is a point, so it is turned and then moved: (0.5, 0, 0) becomes (0, 0, -0.5), and
    // adding 3 along z gives (0, 0, 2.5).
    EXPECT_TRUE(Vec(v).isequal(vector3(0.0f, 0.0f, 2.5f), 1e-5f)) << v[0] << " " << v[1] << " " << v[2];
    dJointGetHinge2Anchor(wheel->GetJointId(), v);
    // The same for the wheel: (1, 0, 0) turns into (0, 0, -1) and ends at (0, 0, 2).
    EXPECT_TRUE(Vec(v).isequal(vector3(0.0f, 0.0f, 2.0f), 1e-5f));
    // moving the composite moves the anchor along
    composite->SetTransform(Place(vector3(2.0f, 0.0f, 0.0f)));
    dJointGetHingeAnchor(hinge->GetJointId(), v);
    // The new transform replaces the old one and is not added to it: the quarter turn is gone, so
    // the anchor is 0.5 + 2 = 2.5 along x and the axis points along x again.
    EXPECT_TRUE(Vec(v).isequal(vector3(2.5f, 0.0f, 0.0f), 1e-5f));
    dJointGetHingeAxis(hinge->GetJointId(), v);
    EXPECT_TRUE(Vec(v).isequal(vector3(1.0f, 0.0f, 0.0f), 1e-5f));
}
