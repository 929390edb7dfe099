#include "character/zcharskeleton.h"

#include <gtest/gtest.h>

#include <cmath>

#include "corvane2/kernel/kernelfixture.h"
#include "support/testenv.h"

namespace
{
using CharSkeletonTest = kerneltest::KernelTest;

const float SkeletonTol = 1e-5f;

quaternion AboutZ(float angle)
{
    return quaternion(0.0f, 0.0f, std::sin(angle / 2.0f), std::cos(angle / 2.0f));
}

// root at (0, 1, 0) turned 90 degrees about z, arm one unit along the root's x, hand one more
zCharSkeleton Arm()
{
    zCharSkeleton skel;
    skel.BeginJoints(3);
    skel.SetJoint(0, -1, vector3(0, 1, 0), AboutZ(float(M_PI) / 2.0f), vector3(1, 1, 1), "root");
    skel.SetJoint(1, 0, vector3(1, 0, 0), quaternion(), vector3(1, 1, 1), "arm");
    skel.SetJoint(2, 1, vector3(1, 0, 0), quaternion(), vector3(1, 1, 1), "hand");
    return skel;
}

// the current pose of every joint set to its bind pose
void PoseAsBound(zCharSkeleton& skel)
{
    for (int i = 0; i < skel.GetNumJoints(); i++)
    {
        zCharJoint& j = skel.GetJoint(i);
        j.translate = j.poseTranslate;
        j.rotate = j.poseRotate;
        j.scale = j.poseScale;
        j.matDirty = true;
    }
}

TEST_F(CharSkeletonTest, TheBindPoseGivesIdentitySkinMatricesAndModelSpaceJoints)
{
    zCharSkeleton skel = Arm();
    PoseAsBound(skel);
    skel.Evaluate();
    for (int i = 0; i < 3; i++)
    {
        EXPECT_TRUE(skel.GetJoint(i).skinMatrix44.isequal(matrix44::identity, SkeletonTol)) << i;
        EXPECT_TRUE(skel.GetJoint(i).skinMatrix33.isequal(matrix33(), SkeletonTol)) << i;
        EXPECT_TRUE(skel.GetJoint(i).worldScaledMatrix.isequal(skel.GetJoint(i).poseMatrix, SkeletonTol)) << i;
    }
    // the root's turn carries its children up the y axis
    const vector3 hand = skel.GetJoint(2).worldScaledMatrix.translation();
    EXPECT_NEAR(0.0f, hand.x, SkeletonTol);
    EXPECT_NEAR(3.0f, hand.y, SkeletonTol);
}

TEST_F(CharSkeletonTest, AParentsScaleMovesItsChildrenButDoesNotScaleThem)
{
    zCharSkeleton skel = Arm();
    PoseAsBound(skel);
    skel.GetJoint(1).scale = vector3(2, 2, 2);
    skel.GetJoint(1).variationScale = vector3(1.5f, 1, 1);
    skel.Evaluate();
    const zCharJoint& arm = skel.GetJoint(1);
    const zCharJoint& hand = skel.GetJoint(2);
    EXPECT_NEAR(3.0f, arm.worldScaledMatrix.x_axis().len(), SkeletonTol) << "scale times variation scale";
    EXPECT_NEAR(1.0f, hand.worldScaledMatrix.x_axis().len(), SkeletonTol) << "the child keeps its size";
    // the hand sits 1 * 2 * 1.5 along the arm, which points up
    EXPECT_NEAR(1.0f + 1.0f + 3.0f, hand.worldScaledMatrix.translation().y, SkeletonTol);
    // a bind-pose vertex at the hand moves with it
    const vector3 skinned = skel.GetJoint(2).skinMatrix44 * vector3(0, 3, 0);
    EXPECT_NEAR(5.0f, skinned.y, SkeletonTol);
}

TEST_F(CharSkeletonTest, RotationsAreNormalisedAndAZeroQuaternionIsTheIdentity)
{
    zCharSkeleton skel = Arm();
    PoseAsBound(skel);
    skel.GetJoint(0).rotate = quaternion(0, 0, 0, 0);
    skel.GetJoint(1).rotate = quaternion(0, 0, 0, 3);
    skel.Evaluate();
    EXPECT_TRUE(skel.GetJoint(0).rotate.isequal(quaternion(), SkeletonTol));
    EXPECT_TRUE(skel.GetJoint(1).rotate.isequal(quaternion(), SkeletonTol));
    // the root no longer turns: arm and hand lie along x
    EXPECT_NEAR(2.0f, skel.GetJoint(2).worldScaledMatrix.translation().x, SkeletonTol);
    EXPECT_NEAR(1.0f, skel.GetJoint(2).worldScaledMatrix.translation().y, SkeletonTol);
}

TEST_F(CharSkeletonTest, LockedAndCleanJointsKeepTheirMatrices)
{
    zCharSkeleton skel = Arm();
    PoseAsBound(skel);
    skel.Evaluate();
    // a clean joint is not rebuilt from a pose written without marking it dirty
    skel.GetJoint(1).translate = vector3(5, 0, 0);
    skel.GetJoint(1).matDirty = false;
    skel.GetJoint(2).lockMatrix = true;
    skel.GetJoint(0).translate = vector3(0, 10, 0);
    skel.GetJoint(0).matDirty = true;
    const matrix44 lockedWorld = skel.GetJoint(2).worldScaledMatrix;
    skel.Evaluate();
    EXPECT_NEAR(11.0f, skel.GetJoint(1).worldScaledMatrix.translation().y, SkeletonTol) << "moved by its parent only";
    EXPECT_TRUE(skel.GetJoint(2).worldScaledMatrix.isequal(lockedWorld, SkeletonTol));
}

TEST_F(CharSkeletonTest, ACopyPointsItsJointsAtItsOwnParents)
{
    zCharSkeleton original = Arm();
    PoseAsBound(original);
    zCharSkeleton copy(original);
    zCharSkeleton assigned;
    assigned = original;
    for (zCharSkeleton* skel : {&copy, &assigned})
    {
        EXPECT_EQ(&skel->GetJoint(1), skel->GetJoint(2).parentJoint);
        EXPECT_EQ(nullptr, skel->GetJoint(0).parentJoint);
        skel->GetJoint(0).translate = vector3(0, 7, 0);
        skel->Evaluate();
        EXPECT_NEAR(9.0f, skel->GetJoint(2).worldScaledMatrix.translation().y, SkeletonTol);
    }
    original.Evaluate();
    EXPECT_NEAR(3.0f, original.GetJoint(2).worldScaledMatrix.translation().y, SkeletonTol);
    EXPECT_ENGINE_DEATH(original = original, "expression: &src != this");
}

TEST_F(CharSkeletonTest, JointsReadBackAsSetAndBadParentsBecomeRoots)
{
    zCharSkeleton skel = Arm();
    int parent = 0;
    vector3 t, s;
    quaternion r;
    zString name;
    skel.GetJoint(2, parent, t, r, s, name);
    EXPECT_EQ(1, parent);
    EXPECT_FLOAT_EQ(1.0f, t.x);
    EXPECT_STREQ("hand", name.Get());

    // a joint under itself, under its own child, or under a joint the skeleton lacks would
    // recurse or read outside the joints when evaluated
    for (int badParent : {0, 2, 3, -2})
    {
        zCharSkeleton bad = Arm();
        bad.SetJoint(0, badParent, vector3(0, 1, 0), quaternion(), vector3(1, 1, 1), "root");
        EXPECT_EQ(-1, bad.GetJoint(0).parentJointIndex) << badParent;
        EXPECT_EQ(nullptr, bad.GetJoint(0).parentJoint) << badParent;
        PoseAsBound(bad);
        bad.Evaluate();
    }
    EXPECT_ENGINE_DEATH(skel.BeginJoints(0), "expression: num > 0");
}
}
