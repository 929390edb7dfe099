/*
 * Exercises an animator that moves the texture coordinates of a shader node, with separate
 * position, euler and scale keys for each texture layer. Commands name the layer first, then the
 * time and two values; Animate() interpolates at the context's time and writes the results into
 * the node's values for that layer. Further tests send keys through a saved file and check that a
 * layer out of range stops the program.
 */
#include "scene/zuvanimator.h"

#include <gtest/gtest.h>

#include <string>

#include "corvane2/scene/animatorfixture.h"
#include "mathlib/zmath.h"
#include "scene/zabstractshadernode.h"
#include "support/testenv.h"

namespace
{
class UvAnimatorTest : public scenetest::AnimatorTestBase
{
protected:
    void SetUp() override
    {
        AnimatorTestBase::SetUp();
        this->node = static_cast<zAbstractShaderNode*>(this->ks->New("zabstractshadernode", "/n"));
        this->animator = static_cast<zUvAnimator*>(this->ks->New("zuvanimator", "/n/a"));
    }

    zAbstractShaderNode* node = nullptr;
    zUvAnimator* animator = nullptr;
};

TEST_F(UvAnimatorTest, KeysOfOneLayerChangeOnlyThatLayer)
{
    // At time 0.5 the values are halfway: position (0.5, 1), rotation 45 degrees or pi/4, and a y
    // scale of (1 + 5) / 2 = 3.
    this->Run("/n/a.addposkey 2 0 0 0; /n/a.addposkey 2 1 1 2; /n/a.addeulerkey 2 0 0 0; "
              "/n/a.addeulerkey 2 1 90 0; /n/a.addscalekey 2 0 1 1; /n/a.addscalekey 2 1 3 5");
    this->SetTime(0.5f);
    this->animator->Animate(this->node, &this->context);
    EXPECT_FLOAT_EQ(0.5f, this->node->GetUvPos(2).x);
    EXPECT_FLOAT_EQ(1.0f, this->node->GetUvPos(2).y);
    EXPECT_NEAR(Z_PI / 4.0f, this->node->GetUvEuler(2).x, 1e-6f);
    EXPECT_FLOAT_EQ(3.0f, this->node->GetUvScale(2).y);
    // The layers without keys must keep their starting values, which are 0 for position and
    // rotation but 1 for scale.
    for (int layer : {0, 1, 3})
    {
        EXPECT_FLOAT_EQ(0.0f, this->node->GetUvPos(layer).x) << layer;
        EXPECT_FLOAT_EQ(0.0f, this->node->GetUvEuler(layer).x) << layer;
        EXPECT_FLOAT_EQ(1.0f, this->node->GetUvScale(layer).x) << layer;
    }
    EXPECT_EQ("2", this->Run("/n/a.getnumeulerkeys 2"));
    EXPECT_EQ("0", this->Run("/n/a.getnumeulerkeys 1"));
    EXPECT_EQ("1.0 90.0 0.0", this->Run("/n/a.geteulerkeyat 2 1")) << "degrees come back";
    EXPECT_EQ("1.0 3.0 5.0", this->Run("/n/a.getscalekeyat 2 1"));
}

TEST_F(UvAnimatorTest, SavedKeysLoadBackLayerByLayer)
{
    // The scale key is added first, yet it is expected last in the file: saving goes by kind of
    // key, not by the order of adding.
    this->Run("/n/a.addscalekey 3 0 1 1; /n/a.addposkey 1 0 0.5 0.25; /n/a.addeulerkey 1 0 45 0");
    const std::string path = this->dir + "/a.z2";
    ASSERT_TRUE(this->animator->SaveAs(path.c_str()));
    const std::string text = testenv::ReadFile(path);
    EXPECT_LT(text.find(".addposkey 1"), text.find(".addeulerkey 1")) << text;
    EXPECT_LT(text.find(".addeulerkey 1"), text.find(".addscalekey 3")) << text;
    // Makes room for the loaded animator at /n/a; the member pointer is not to be used afterwards.
    this->animator->Release();
    this->ks->SetCwd(this->node);
    ASSERT_NE(nullptr, this->ks->Load(path.c_str()));
    EXPECT_EQ("0.0 45.0 0.0", this->Run("/n/a.geteulerkeyat 1 0"));
    EXPECT_EQ("1", this->Run("/n/a.getnumscalekeys 3"));
}

using UvAnimatorDeathTest = UvAnimatorTest;

// The tests above use layers 0 to 3, so 4 is the first index past the end. Both adding and
// counting keys have to check the range.
TEST_F(UvAnimatorDeathTest, LayerFourIsBeyondTheTextureStages)
{
    EXPECT_ENGINE_DEATH(this->Run("/n/a.addposkey 4 0 0 0"), "texLayer < zGfxServer2::MaxTextureStages");
    EXPECT_ENGINE_DEATH(this->Run("/n/a.getnumscalekeys 7"), "texLayer < zGfxServer2::MaxTextureStages");
}
}
