/*
 * Exercises a key-frame animator on a transform node: script commands add position, euler and
 * scale keys, the render context carries a time, and Animate() writes the interpolated values into
 * the node. SetUp() makes the node at /n and the animator as its child /n/a. A time has to be set
 * before Animate() to get a value between keys; one test leaves it out on purpose to reach the
 * fallback. Another sends the keys through a saved file and reads them back by command.
 */
#include "scene/ztransformanimator.h"

#include <gtest/gtest.h>

#include <string>

#include "corvane2/scene/animatorfixture.h"
#include "mathlib/zmath.h"
#include "scene/ztransformnode.h"
#include "support/testenv.h"

namespace
{
class TransformAnimatorTest : public scenetest::AnimatorTestBase
{
protected:
    void SetUp() override
    {
        AnimatorTestBase::SetUp();
        this->node = static_cast<zTransformNode*>(this->ks->New("ztransformnode", "/n"));
        this->animator = static_cast<zTransformAnimator*>(this->ks->New("ztransformanimator", "/n/a"));
    }

    zTransformNode* node = nullptr;
    zTransformAnimator* animator = nullptr;
};

TEST_F(TransformAnimatorTest, EachKeyArrayDrivesItsOwnPartOfTheTransform)
{
    this->node->SetEuler(vector3(0.1f, 0.2f, 0.3f));
    this->node->SetScale(vector3(2.0f, 2.0f, 2.0f));
    // A key is a time followed by three values. Time 0.5 is a quarter of the way from 0 to 2, so x
    // is 2 * 0.25 = 0.5 and z is 6 * 0.25 = 1.5.
    this->Run("/n/a.addposkey 0 0 0 0; /n/a.addposkey 2 2 4 6");
    this->SetTime(0.5f);
    this->animator->Animate(this->node, &this->context);
    EXPECT_FLOAT_EQ(0.5f, this->node->GetPosition().x);
    EXPECT_FLOAT_EQ(1.5f, this->node->GetPosition().z);
    EXPECT_FLOAT_EQ(0.2f, this->node->GetEuler().y) << "no euler keys: the rotation stays";
    EXPECT_FLOAT_EQ(2.0f, this->node->GetScale().y) << "no scale keys: the scale stays";

    // euler keys are given in degrees and set radians
    this->Run("/n/a.addeulerkey 0 0 0 0; /n/a.addeulerkey 1 0 90 0; /n/a.addscalekey 0 1 1 1; "
              "/n/a.addscalekey 1 3 3 3");
    // The time is still 0.5, now halfway between the new keys: 90 degrees gives 45, which is pi/4,
    // and scale 1 to 3 gives 2.
    this->animator->Animate(this->node, &this->context);
    EXPECT_NEAR(Z_PI / 4.0f, this->node->GetEuler().y, 1e-6f);
    EXPECT_FLOAT_EQ(2.0f, this->node->GetScale().x);
    EXPECT_EQ("1.0 0.0 90.0 0.0", this->Run("/n/a.geteulerkeyat 1")) << "the degrees come back";
    EXPECT_EQ("2", this->Run("/n/a.getnumeulerkeys"));
    EXPECT_EQ("2.0 2.0 4.0 6.0", this->Run("/n/a.getposkeyat 1"));
    EXPECT_EQ("1.0 3.0 3.0 3.0", this->Run("/n/a.getscalekeyat 1"));
    // the matrix follows the euler angles (45 degrees about y, scale 2)
    const matrix44& m = this->node->GetTransform();
    EXPECT_NEAR(2.0f * std::cos(Z_PI / 4.0f), m.m[0][0], 1e-5f);
    // The absolute value leaves the sign open, so the check does not depend on which way a
    // positive angle turns.
    EXPECT_NEAR(2.0f * std::sin(Z_PI / 4.0f), std::fabs(m.m[0][2]), 1e-5f);
}

TEST_F(TransformAnimatorTest, AMissingChannelIsWarnedAboutEveryTimeAndReadsAsTimeZero)
{
    this->Run("/n/a.addposkey 0 1 1 1; /n/a.addposkey 1 3 3 3");
    // Two passes are needed to tell a warning that repeats from one given only at first use. No
    // time was set, so the first key's value 1 is expected afterwards.
    for (int i = 0; i < 2; i++)
    {
        const std::string out = scenetest::CaptureOutput([&] { this->animator->Animate(this->node, &this->context); });
        EXPECT_NE(std::string::npos, out.find("Warning: zTransformAnimator::Animate() ChannelVariable 'time' not found!"))
            << out;
    }
    EXPECT_FLOAT_EQ(1.0f, this->node->GetPosition().y);
}

TEST_F(TransformAnimatorTest, SavedKeysLoadBackInDegrees)
{
    this->Run("/n/a.addposkey 0 1 2 3; /n/a.addposkey 1 4 5 6; /n/a.addeulerkey 0 10 20 30; "
              "/n/a.addeulerkey 1 40 50 60; /n/a.addscalekey 0 1 1 1");
    const std::string path = this->dir + "/a.z2";
    ASSERT_TRUE(this->animator->SaveAs(path.c_str()));
    const std::string text = testenv::ReadFile(path);
    // find() gives npos, the largest size_t, for absent text, so the comparison also fails when
    // the command on its left was not written.
    EXPECT_LT(text.find(".addposkey 1.000000 4.000000"), text.find(".addeulerkey")) << text;
    EXPECT_LT(text.find(".addeulerkey"), text.find(".addscalekey")) << text;
    // Frees the name /n/a for the loaded animator, which the commands below reach by path. The
    // member pointer must not be used from here on.
    this->animator->Release();
    this->ks->SetCwd(this->node);
    ASSERT_NE(nullptr, this->ks->Load(path.c_str()));
    const std::vector<float> key = Floats(this->Run("/n/a.geteulerkeyat 1"));
    const std::vector<float> degrees = {1.0f, 40.0f, 50.0f, 60.0f};
    ASSERT_EQ(4u, key.size());
    for (int i = 0; i < 4; i++)
    {
        EXPECT_NEAR(degrees[i], key[i], 1e-4f) << "degrees up to float rounding";
    }
    EXPECT_EQ("1", this->Run("/n/a.getnumscalekeys"));
    EXPECT_EQ("2", this->Run("/n/a.getnumposkeys"));
}

TEST_F(TransformAnimatorTest, ATransformNodeRunsItsTransformAnimatorsWhenDrawn)
{
    // The name "a" is relative to the node. A tenth of the y range per 0.1 s gives 3 at time 0.3.
    this->Run("/n.addanimator a; /n/a.addposkey 0 0 0 0; /n/a.addposkey 1 0 10 0");
    this->SetTime(0.3f);
    this->node->InvokeAnimators(zAnimator::Transform, &this->context);
    EXPECT_FLOAT_EQ(3.0f, this->node->GetPosition().y);
    EXPECT_EQ(zAnimator::Transform, this->animator->GetAnimatorType());
}
}
