/*
 * Checks how a blend shape animator carries curve values into the weights of a blend shape node.
 * WeightAnimation builds a small animation in memory, WriteAnimation turns it into a file whose
 * path goes to SetAnimation, and Animate loads that file when needed and samples the chosen group
 * at the time given to SetTime. The fixture first sets each weight to -1, a value none of these
 * curves produce, so an untouched weight can be recognised. The other tests cover failed loads,
 * unsuitable groups and saving.
 */
#include "scene/zblendshapeanimator.h"

#include <gtest/gtest.h>

#include <string>

#include "corvane2/scene/animatorfixture.h"
#include "scene/zblendshapenode.h"
#include "support/testenv.h"

namespace
{
// group 0 of numCurves linear curves over two key frames of 1 s: curve i goes from 0 to i + 1;
// group 1 the same curves as constants 0.5
zax2::Animation WeightAnimation(int numCurves)
{
    zax2::Animation anim;
    zax2::Group g;
    g.numKeys = 2;
    // The keys lie frame by frame, so key k of curve i is at firstKeyIndex + k * keyStride. With 3
    // curves, curve 1 uses keys 1 and 4.
    g.keyStride = numCurves;
    g.keyTime = 1.0f;
    g.loopType = 0;
    // Copied before any curve is added, so both groups share the timing but start with empty curve
    // lists.
    zax2::Group constant = g;
    for (int i = 0; i < numCurves; i++)
    {
        zax2::Curve c;
        c.firstKeyIndex = i;
        g.curves.push_back(c);
        zax2::Curve k;
        // Only the first component is filled, as in the keys below: that is the one read as the
        // weight.
        k.constValue[0] = 0.5f;
        constant.curves.push_back(k);
    }
    // The first key frame: four zero floats for each curve. The frame appended after it holds i +
    // 1 in the first float of curve i.
    anim.keys.assign(size_t(numCurves) * 4, 0.0f);
    for (int i = 0; i < numCurves; i++)
    {
        anim.keys.insert(anim.keys.end(), {float(i + 1), 0.0f, 0.0f, 0.0f});
    }
    anim.groups = {g, constant};
    return anim;
}

class BlendShapeAnimatorTest : public scenetest::AnimatorTestBase
{
protected:
    void SetUp() override
    {
        AnimatorTestBase::SetUp();
        this->node = static_cast<zBlendShapeNode*>(this->ks->New("zblendshapenode", "/n"));
        this->animator = static_cast<zBlendShapeAnimator*>(this->ks->New("zblendshapeanimator", "/n/a"));
        for (int i = 0; i < zBlendShapeNode::MaxShapes; i++)
        {
            this->node->SetWeightAt(i, -1.0f);
        }
    }

    zBlendShapeNode* node = nullptr;
    zBlendShapeAnimator* animator = nullptr;
};

TEST_F(BlendShapeAnimatorTest, ThreeCurvesWriteTheWeightsOfShapesZeroToTwoOnly)
{
    this->animator->SetAnimation(this->WriteAnimation("blink.zax2", WeightAnimation(3)).c_str());
    // Half way between the keys at 0 s and 1 s, so curve 2 gives 0.5 * 3 = 1.5. Shapes 3 to 6 have
    // no curve and keep their -1.
    this->SetTime(0.5f);
    this->animator->Animate(this->node, &this->context);
    const float expected[] = {0.5f, 1.0f, 1.5f, -1.0f, -1.0f, -1.0f, -1.0f};
    for (int i = 0; i < zBlendShapeNode::MaxShapes; i++)
    {
        EXPECT_FLOAT_EQ(expected[i], this->node->GetWeightAt(i)) << "shape " << i;
    }
    // The time is still 0.5 s; weight 2 drops from 1.5 to 0.5 because group 1 is constant.
    this->Run("/n/a.setanimationgroup 1");
    this->animator->Animate(this->node, &this->context);
    EXPECT_FLOAT_EQ(0.5f, this->node->GetWeightAt(2));
    EXPECT_EQ(zAnimator::BlendShape, this->animator->GetAnimatorType());
}

TEST_F(BlendShapeAnimatorTest, MoreCurvesThanShapesWriteTheSevenShapesOnly)
{
    // Curves 7 and 8 have no shape to go to and must be ignored, not written past the last weight.
    this->animator->SetAnimation(this->WriteAnimation("many.zanim2", WeightAnimation(9)).c_str());
    // Exactly on the second key: the result has to be that key, i + 1, and not a wrap to the zeros
    // of the first.
    this->SetTime(1.0f);
    this->animator->Animate(this->node, &this->context);
    for (int i = 0; i < zBlendShapeNode::MaxShapes; i++)
    {
        EXPECT_FLOAT_EQ(float(i + 1), this->node->GetWeightAt(i)) << "shape " << i;
    }
}

TEST_F(BlendShapeAnimatorTest, AFailedLoadLeavesItUnloadedAndTheWeightsAlone)
{
    this->animator->SetAnimation("missing.txt");
    std::string out = scenetest::CaptureOutput([&] { EXPECT_FALSE(this->animator->LoadResources()); });
    EXPECT_NE(std::string::npos, out.find("zBlendShapeAnimator: Error loading animation 'missing.txt'")) << out;
    EXPECT_FALSE(this->animator->AreResourcesValid());
    this->SetTime(0.5f);
    out = scenetest::CaptureOutput([&] { this->animator->Animate(this->node, &this->context); });
    EXPECT_NE(std::string::npos, out.find("Error loading")) << "each frame tries again: " << out;
    EXPECT_NE(std::string::npos, out.find("nothing is animated")) << out;
    EXPECT_FLOAT_EQ(-1.0f, this->node->GetWeightAt(0));
}

TEST_F(BlendShapeAnimatorTest, AMissingAnimationFileOfEitherFormatIsReportedAndNothingIsAnimated)
{
    // One animator serves both rounds, so a failure under the first name must not hide the report
    // for the second.
    for (const char* name : {"gone.zax2", "gone.zanim2"})
    {
        SCOPED_TRACE(name);
        const std::string path = this->dir + "/" + name;
        this->animator->SetAnimation(path.c_str());
        this->SetTime(0.5f);
        const std::string out = scenetest::CaptureOutput([&] { this->animator->Animate(this->node, &this->context); });
        EXPECT_NE(std::string::npos, out.find("zAnimation: could not open file '" + path + "'")) << out;
        EXPECT_NE(std::string::npos, out.find("zBlendShapeAnimator: Error loading animation '" + path + "'")) << out;
        EXPECT_FALSE(this->animator->AreResourcesValid());
        EXPECT_FLOAT_EQ(-1.0f, this->node->GetWeightAt(0));
    }
}

TEST_F(BlendShapeAnimatorTest, AGroupTheFileLacksOrOneShorterThanGroupZeroAnimatesNothing)
{
    zax2::Animation anim = WeightAnimation(3);
    // Group 1 now has two curves where group 0 has three, and group 5 does not exist as the file
    // holds only groups 0 and 1. Both cases give the same message, which names the 3 curves of
    // group 0.
    anim.groups[1].curves.resize(2);
    const std::string path = this->WriteAnimation("short.zax2", anim);
    this->animator->SetAnimation(path.c_str());
    this->SetTime(0.5f);
    for (int group : {1, 5})
    {
        SCOPED_TRACE(group);
        this->animator->SetAnimationGroup(group);
        // Unloading makes the next Animate load and check the file under the new group number. The
        // two calls that follow share that one load, hence one message.
        this->animator->UnloadResources();
        const std::string out = scenetest::CaptureOutput([&] {
            this->animator->Animate(this->node, &this->context);
            this->animator->Animate(this->node, &this->context);
        });
        const std::string line = "zBlendShapeAnimator: animation '" + path + "' has no group " +
                                 std::to_string(group) + " of 3 curves, nothing is animated";
        const size_t at = out.find(line);
        EXPECT_NE(std::string::npos, at) << out;
        // The search resumes one character past the first hit to find a repeat. If there was no
        // hit, npos + 1 wraps to 0 and the whole text is searched again, which also finds nothing.
        EXPECT_EQ(std::string::npos, out.find(line, at + 1)) << "once: " << out;
        EXPECT_FLOAT_EQ(-1.0f, this->node->GetWeightAt(0));
    }
}

TEST_F(BlendShapeAnimatorTest, SavingWritesTheNameAndTheGroupWithTheirOwnCommands)
{
    this->Run("/n/a.setanimation anims:blink.zax2; /n/a.setanimationgroup 3");
    const std::string path = this->dir + "/a.z2";
    ASSERT_TRUE(this->animator->SaveAs(path.c_str()));
    this->animator->Release();
    // Load creates the object below the current one, so the node has to be current for it to come
    // back as /n/a.
    this->ks->SetCwd(this->node);
    ASSERT_NE(nullptr, this->ks->Load(path.c_str()));
    EXPECT_EQ("anims:blink.zax2", this->Run("/n/a.getanimation"));
    EXPECT_EQ("3", this->Run("/n/a.getanimationgroup"));
    // Looked up by path, because the animator member still points to the object released above.
    auto* cls = this->ks->Lookup("/n/a")->GetClass();
    EXPECT_NE(nullptr, cls->FindCmdById(FourCC("SANG")));
    EXPECT_NE(nullptr, cls->FindCmdById(FourCC("GANG")));
}
}
