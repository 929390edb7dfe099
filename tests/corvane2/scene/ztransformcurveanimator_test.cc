/*
 * Exercises an animator that samples one group of curves from an animation file and writes the
 * result into a transform node. TransformAnimation() builds the data in memory, WriteAnimation()
 * turns it into a file, and the animator gets the path; Animate() then loads it on first use. A
 * load attempt counts as done even when it failed, so a new attempt needs UnloadResources() or
 * another SetAnimation(). The failure tests give the node a known position first, call Animate()
 * twice, and expect an unchanged position and a single message about skipped work.
 */
#include "scene/ztransformcurveanimator.h"

#include <gtest/gtest.h>

#include <string>

#include "corvane2/scene/animatorfixture.h"
#include "resource/zresourceserver.h"
#include "scene/ztransformnode.h"
#include "support/testenv.h"

namespace
{
// one group of two key frames of 1 s: position (0,0,0) -> (2,4,6), rotation identity -> 90
// degrees about z, constant scale (1,2,3); a second group with a constant position
zax2::Animation TransformAnimation()
{
    zax2::Animation anim;
    zax2::Group g;
    g.numKeys = 2;
    // Two curves have keys, position and rotation, so a key frame takes two neighbouring entries
    // of the key array. The entry of a curve in frame k is firstKeyIndex + k * keyStride.
    g.keyStride = 2;
    g.keyTime = 1.0f;
    g.loopType = 0;
    g.curves.resize(3);
    g.curves[0].firstKeyIndex = 0;
    g.curves[1].ipolType = 2;
    g.curves[1].firstKeyIndex = 1;
    // The scale has no keys of its own: this curve gives a constant value, and so adds nothing to
    // the stride.
    g.curves[2].constValue[0] = 1.0f;
    g.curves[2].constValue[1] = 2.0f;
    g.curves[2].constValue[2] = 3.0f;
    // A quaternion holds the sine and cosine of half the angle. For 90 degrees that is 45, where
    // both equal sqrt(0.5).
    const float s = std::sqrt(0.5f);
    // Four floats make one entry. Entries 0 and 2 are the positions, entries 1 and 3 the
    // rotations: the rotation of frame 1 is at 1 + 1 * 2 = 3, which holds (0, 0, s, s).
    anim.keys = {0, 0, 0, 0, 0, 0, 0, 1, 2, 4, 6, 0, 0, 0, s, s};
    // The copy keeps the rotation and scale curves and points into the same keys. Only its
    // position curve changes: a first key index of -1 goes with a constant value, here 9 for y.
    zax2::Group still = g;
    still.curves[0].firstKeyIndex = -1;
    still.curves[0].constValue[1] = 9.0f;
    anim.groups = {g, still};
    return anim;
}

class TransformCurveAnimatorTest : public scenetest::AnimatorTestBase
{
protected:
    void SetUp() override
    {
        AnimatorTestBase::SetUp();
        this->node = static_cast<zTransformNode*>(this->ks->New("ztransformnode", "/n"));
        this->animator = static_cast<zTransformCurveAnimator*>(this->ks->New("ztransformcurveanimator", "/n/a"));
    }

    zTransformNode* node = nullptr;
    zTransformCurveAnimator* animator = nullptr;
};

TEST_F(TransformCurveAnimatorTest, TheFirstThreeCurvesOfTheGroupSetPositionRotationAndScale)
{
    const std::string path = this->WriteAnimation("turn.zax2", TransformAnimation());
    this->animator->SetAnimation(path.c_str());
    // A turn about x is set first so that the matrix check below can notice it: if it still took
    // part, m[1][2] would not be 0.
    this->node->SetEuler(vector3(1.0f, 0.0f, 0.0f));
    // Half of the 1 s between the two key frames, so y is 4 / 2 = 2 and the rotation is 45
    // degrees.
    this->SetTime(0.5f);
    this->animator->Animate(this->node, &this->context);  // loads on first use
    EXPECT_TRUE(this->animator->AreResourcesValid());
    EXPECT_FLOAT_EQ(2.0f, this->node->GetPosition().y);
    // The z part of the quaternion is the sine of half of 45 degrees, hence pi/8, about 0.383.
    const float s = std::sin(Z_PI / 8.0f);
    EXPECT_NEAR(s, this->node->GetQuat().z, 1e-5f) << "45 degrees about z";
    EXPECT_FLOAT_EQ(3.0f, this->node->GetScale().z);
    // the rotation now comes from the quaternion: the matrix ignores the old euler angles
    const matrix44& m = this->node->GetTransform();
    EXPECT_NEAR(std::cos(Z_PI / 4.0f), m.m[0][0], 1e-5f);
    EXPECT_NEAR(0.0f, m.m[1][2], 1e-5f);

    // The group is switched with the animation still loaded, and the next Animate() has to use it
    // without a reload.
    this->Run("/n/a.setanimationgroup 1");
    this->animator->Animate(this->node, &this->context);
    EXPECT_FLOAT_EQ(9.0f, this->node->GetPosition().y);
    EXPECT_EQ("1", this->Run("/n/a.getanimationgroup"));
    EXPECT_EQ(path, this->Run("/n/a.getanimation"));
}

TEST_F(TransformCurveAnimatorTest, UsersOfOneFileShareOneResourceUntilTheyUnload)
{
    const std::string path = this->WriteAnimation("turn.zanim2", TransformAnimation());
    auto* other = static_cast<zTransformCurveAnimator*>(this->ks->New("ztransformcurveanimator", "/n/b"));
    this->animator->SetAnimation(path.c_str());
    other->SetAnimation(path.c_str());
    EXPECT_TRUE(this->animator->LoadResources());
    EXPECT_TRUE(other->LoadResources());
    zResourceServer* rs = zResourceServer::Instance();
    EXPECT_EQ(1, rs->GetNumResources(zResource::Animation));
    // The path is the same as before, yet setting it gives up this animator's hold on the
    // resource. After the other one unloads too, no user remains and the count must be 0; a hold
    // kept here would leave it at 1.
    this->animator->SetAnimation(path.c_str());  // a new name unloads at once
    other->UnloadResources();
    EXPECT_FALSE(other->AreResourcesValid());
    EXPECT_EQ(0, rs->GetNumResources(zResource::Animation));
}

TEST_F(TransformCurveAnimatorTest, AFailedLoadIsReportedAndTheAnimatorThenSkipsItsWork)
{
    this->animator->SetAnimation("nosuch.zax3");
    // LoadResources() returns true although the animation could not be loaded. The result tells
    // that loading was tried, not that there is something to play.
    std::string out = scenetest::CaptureOutput([&] { EXPECT_TRUE(this->animator->LoadResources()); });
    EXPECT_NE(std::string::npos, out.find("zTransformCurveAnimator: Error loading animation 'nosuch.zax3'")) << out;
    EXPECT_TRUE(this->animator->AreResourcesValid()) << "counts as loaded whatever the load gave";
    this->node->SetPosition(vector3(1.0f, 2.0f, 3.0f));
    this->SetTime(0.5f);
    // The second call shows that the failure is remembered: it must neither try the load again nor
    // repeat the skip message.
    out = scenetest::CaptureOutput([&] {
        this->animator->Animate(this->node, &this->context);
        this->animator->Animate(this->node, &this->context);
    });
    EXPECT_EQ(std::string::npos, out.find("Error loading")) << "no second attempt: " << out;
    const size_t skipped = out.find("nothing is animated");
    EXPECT_NE(std::string::npos, skipped) << out;
    EXPECT_EQ(std::string::npos, out.find("nothing is animated", skipped + 1)) << "one line: " << out;
    EXPECT_FLOAT_EQ(2.0f, this->node->GetPosition().y);
}

TEST_F(TransformCurveAnimatorTest, AMissingAnimationFileOfEitherFormatIsReportedAndNothingIsAnimated)
{
    // Both file endings are tried, since either has to report a missing file in the same way: one
    // message naming the file that could not be opened and one from the animator.
    for (const char* name : {"gone.zax2", "gone.zanim2"})
    {
        SCOPED_TRACE(name);
        const std::string path = this->dir + "/" + name;
        this->animator->SetAnimation(path.c_str());
        this->animator->UnloadResources();
        this->node->SetPosition(vector3(1.0f, 2.0f, 3.0f));
        this->SetTime(0.5f);
        const std::string out = scenetest::CaptureOutput([&] {
            this->animator->Animate(this->node, &this->context);
            this->animator->Animate(this->node, &this->context);
        });
        EXPECT_NE(std::string::npos, out.find("zAnimation: could not open file '" + path + "'")) << out;
        EXPECT_NE(std::string::npos, out.find("zTransformCurveAnimator: Error loading animation '" + path + "'"))
            << out;
        EXPECT_NE(std::string::npos, out.find("nothing is animated")) << out;
        EXPECT_FLOAT_EQ(2.0f, this->node->GetPosition().y);
    }
}

TEST_F(TransformCurveAnimatorTest, AGroupTheFileLacksOrOneOfFewerThanThreeCurvesAnimatesNothing)
{
    zax2::Animation anim = TransformAnimation();
    // Group 1 keeps position and rotation but loses its scale curve, so it exists and still cannot
    // be used.
    anim.groups[1].curves.resize(2);
    const std::string path = this->WriteAnimation("short.zax2", anim);
    this->animator->SetAnimation(path.c_str());
    this->SetTime(0.5f);
    // With groups 0 and 1 in the file, 1 has too few curves, 2 is the first index past the end and
    // -1 lies below the range.
    for (int group : {1, 2, -1})
    {
        SCOPED_TRACE(group);
        this->animator->SetAnimationGroup(group);
        // Starts each pass from an unloaded animation, so the message is expected afresh for each
        // group although it comes once per pass.
        this->animator->UnloadResources();
        this->node->SetPosition(vector3(1.0f, 2.0f, 3.0f));
        const std::string out = scenetest::CaptureOutput([&] {
            this->animator->Animate(this->node, &this->context);
            this->animator->Animate(this->node, &this->context);
        });
        const std::string line = "zTransformCurveAnimator: animation '" + path + "' has no group " +
                                 std::to_string(group) + " of 3 curves, nothing is animated";
        const size_t at = out.find(line);
        EXPECT_NE(std::string::npos, at) << out;
        // The search starts one character after the first hit, so it can find only a second copy
        // of the line.
        EXPECT_EQ(std::string::npos, out.find(line, at + 1)) << "once: " << out;
        EXPECT_FLOAT_EQ(2.0f, this->node->GetPosition().y);
    }
}

TEST_F(TransformCurveAnimatorTest, SavingWritesTheNameEvenWhenEmptyAndTheGroup)
{
    // No animation is named in this test, so the saved name is the empty text in quotes.
    this->Run("/n/a.setanimationgroup 2");
    const std::string path = this->dir + "/a.z2";
    ASSERT_TRUE(this->animator->SaveAs(path.c_str()));
    const std::string text = testenv::ReadFile(path);
    EXPECT_NE(std::string::npos, text.find(".setanimation \"\"")) << text;
    EXPECT_NE(std::string::npos, text.find(".setanimationgroup 2")) << text;
    // The space after .setanimation matters: without it the search text would also match the start
    // of .setanimationgroup.
    EXPECT_LT(text.find(".setanimation "), text.find(".setanimationgroup")) << text;
}
}
