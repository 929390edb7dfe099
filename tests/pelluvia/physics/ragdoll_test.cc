// Ragdolls on the sample person rig (export:characters/skinanimator.z2, read as the program
// reads it): binding bodies to its joints by name, writing the bodies' poses into the skeleton,
// and giving the skeleton back to the animation.
#include "physics/ragdoll.h"

#include <gtest/gtest.h>

#include "character/zcharacter2.h"
#include "character/zskinanimator.h"
#include "foundation/ptr.h"
#include "physics/rigidbody.h"
#include "physics/sphereshape.h"
#include "physicsfixture.h"
#include "script/zpersistserver.h"
#include "support/enginedeath.h"

using namespace Physics;

namespace
{
class RagdollTest : public physicstest::PhysicsTest
{
protected:
    void SetUp() override
    {
        PhysicsTest::SetUp();
        this->ks->New("ztclserver", "/sys/servers/script");
        this->ks->New("zvariableserver", "/sys/servers/variable");
        this->ks->New("zresourceserver", "/sys/servers/resource");
        this->ks->New("zanimationserver", "/sys/servers/anim");
        this->ks->New("zroot", "/usr");
        this->rig = static_cast<zSkinAnimator*>(
            this->ks->GetPersistServer()->LoadObject("export:characters/skinanimator.z2", "/usr/rig"));
        ASSERT_NE(nullptr, this->rig);
        // a character of the rig, as a skin animator hands one to each drawn person
        this->character = new zCharacter2(this->rig->GetCharacter());
        this->character->AddRef();
    }

    void TearDown() override
    {
        this->ragdoll = nullptr;
        if (this->character)
        {
            this->character->Release();
            this->character->Release();
        }
        PhysicsTest::TearDown();
    }

    // a ragdoll of one small sphere body per joint name, each at its initial place
    void MakeRagdoll(const std::vector<std::pair<const char*, vector3>>& joints)
    {
        this->ragdoll = Ragdoll::Create();
        this->ragdoll->BeginBodies(int(joints.size()));
        for (const auto& joint : joints)
        {
            Ptr<SphereShape> sphere = SphereShape::Create();
            sphere->SetRadius(0.05f);
            Ptr<RigidBody> body = RigidBody::Create();
            body->BeginShapes(1);
            body->AddShape(sphere);
            body->EndShapes();
            body->SetLinkName(RigidBody::JointNode, joint.first);
            body->SetInitialTransform(Place(joint.second));
            this->ragdoll->AddBody(body);
        }
        this->ragdoll->EndBodies();
        this->ragdoll->SetCharacter(this->character);
    }

    zSkinAnimator* rig = nullptr;
    zCharacter2* character = nullptr;
    Ptr<Ragdoll> ragdoll;
};
}

TEST_F(RagdollTest, BindFindsEachBodysJointInTheSampleRig)
{
    this->MakeRagdoll({ { "Hips", vector3(0.0f, 0.9f, 0.0f) }, { "head", vector3(0.0f, 1.48f, 0.0f) },
                        { "foot_r", vector3(-0.1f, 0.08f, 0.0f) } });
    this->ragdoll->Bind();
    EXPECT_EQ(0, this->ragdoll->GetBodyAt(0)->GetLinkIndex());
    EXPECT_EQ(2, this->ragdoll->GetBodyAt(1)->GetLinkIndex());
    EXPECT_EQ(12, this->ragdoll->GetBodyAt(2)->GetLinkIndex());
}

// The ragdoll's file and the character's rig are made apart: a body naming a joint the rig lacks
// is logged, moves with the others and drives no joint; the bodies that found theirs drive them.
TEST_F(RagdollTest, ABodyNamingAJointTheRigLacksDrivesNone)
{
    this->MakeRagdoll({ { "tail", vector3(0.0f, 0.5f, 0.0f) }, { "head", vector3(0.0f, 1.48f, 0.0f) } });
    this->ragdoll->SetName("person");
    this->ragdoll->GetBodyAt(0)->SetName("tailbone");
    this->ragdoll->Bind();
    EXPECT_TRUE(this->log.Contains("Ragdoll::Bind(): invalid joint name 'tail'! Body 'tailbone' of 'person' drives no "
                                   "joint")) << this->log.text;
    EXPECT_EQ(-1, this->ragdoll->GetBodyAt(0)->GetLinkIndex());
    EXPECT_EQ(2, this->ragdoll->GetBodyAt(1)->GetLinkIndex());

    this->ragdoll->Attach(this->spaces.world, this->spaces.dynamicSpace, this->spaces.staticSpace);
    this->Simulate(this->ragdoll);
    this->Step(5);
    this->ragdoll->WriteJointsToCharacter();
    zCharSkeleton& skeleton = this->character->GetSkeleton();
    for (int i = 0; i < skeleton.GetNumJoints(); i++)
    {
        EXPECT_EQ(i == 2, skeleton.GetJoint(i).lockMatrix) << "joint " << i;
    }
    this->ragdoll->Detach();
    EXPECT_FALSE(skeleton.GetJoint(2).lockMatrix);
}

TEST_F(RagdollTest, TheBodiesPosesAreWrittenIntoTheSkeletonUntilTheRagdollLetsGo)
{
    this->MakeRagdoll({ { "Hips", vector3(0.0f, 0.9f, 0.0f) }, { "head", vector3(0.0f, 1.48f, 0.0f) } });
    this->ragdoll->Bind();
    this->ragdoll->Attach(this->spaces.world, this->spaces.dynamicSpace, this->spaces.staticSpace);
    // the ragdoll's bodies rest sooner than others
    dBodyID head = this->ragdoll->GetBodyAt(1)->GetBodyId();
    EXPECT_EQ(2, dBodyGetAutoDisableSteps(head));
    EXPECT_NEAR(0.2, dBodyGetAutoDisableLinearThreshold(head), 1e-9);
    EXPECT_NEAR(1.0, dBodyGetAutoDisableAngularThreshold(head), 1e-9);

    this->Simulate(this->ragdoll);
    this->Step(5);
    this->ragdoll->WriteJointsToCharacter();
    EXPECT_FALSE(this->character->IsAnimEnabled());
    zCharSkeleton& skeleton = this->character->GetSkeleton();
    const zCharJoint& headJoint = skeleton.GetJoint(2);
    EXPECT_TRUE(headJoint.lockMatrix);
    EXPECT_FALSE(skeleton.GetJoint(1).lockMatrix);
    // a body that has not turned sits where the joint's rest pose puts it, lowered by its fall,
    // and half turned about y (the character faces the other way)
    RigidBody* headBody = this->ragdoll->GetBodyAt(1);
    matrix44 inverse = this->ragdoll->GetTransform();
    inverse.invert_affine();
    matrix44 local = headBody->GetTransform() * inverse;
    local.rotate_y(3.1415927f);
    const matrix44 expected = (headJoint.poseMatrix * headBody->GetInverseInitialTransform()) * local;
    EXPECT_TRUE(headJoint.worldUnscaledMatrix.isequal(expected, 1e-5f));

    this->ragdoll->Detach();
    EXPECT_TRUE(this->character->IsAnimEnabled());
    EXPECT_FALSE(skeleton.GetJoint(2).lockMatrix);
}

TEST_F(RagdollTest, BindAndDetachNeedACharacterAndABodyWithoutAJointLinkDrivesNone)
{
    this->MakeRagdoll({ { "Hips", vector3() } });
    this->ragdoll->SetCharacter(nullptr);
    EXPECT_ENGINE_DEATH(this->ragdoll->Bind(), testenv::AssertionRegex("this->corvCharacter", "physics/ragdoll.cc"));
    // a body of the file without a "joint" attribute
    Ptr<RigidBody> unlinked = RigidBody::Create();
    unlinked->SetName("loose");
    Ptr<Ragdoll> other = Ragdoll::Create();
    other->SetName("person");
    other->BeginBodies(1);
    other->AddBody(unlinked);
    other->EndBodies();
    other->SetCharacter(this->character);
    other->Bind();
    EXPECT_EQ(-1, unlinked->GetLinkIndex());
    EXPECT_TRUE(this->log.Contains("Ragdoll::Bind(): body 'loose' of 'person' names no joint and drives none"))
        << this->log.text;
}
