/*
 * Builds key animators with script commands, calls Animate on a shader node and reads the
 * resulting parameters back from that node. The animator sits at /n/a, below the node at /n, and
 * finds its time in a variable of the shared render context, so the channel has to be set before
 * Animate runs. The tests go from sampling and looping through key sets that give no value,
 * channel choice and unknown parameters to a save and load round trip. The death tests at the end
 * pin the conditions under which the engine stops instead.
 */
#include "scene/zshaderanimator.h"

#include <gtest/gtest.h>

#include <string>

#include "corvane2/scene/animatorfixture.h"
#include "scene/zabstractshadernode.h"
#include "scene/zfloatanimator.h"
#include "scene/zintanimator.h"
#include "scene/zvectoranimator.h"
#include "support/testenv.h"

namespace
{
class ShaderAnimatorTest : public scenetest::AnimatorTestBase
{
protected:
    // The base class goes first because the kernel pointer used for the node has to be ready.
    void SetUp() override
    {
        AnimatorTestBase::SetUp();
        this->node = static_cast<zAbstractShaderNode*>(this->ks->New("zabstractshadernode", "/n"));
    }

    // runs the animator at /n/a on the node at time t
    void AnimateAt(float t)
    {
        // Animate reads the channel from the context and stops if the variable is missing, so the
        // time is written first.
        this->SetTime(t);
        // Looked up on each call, because tests release the animator and put another class at the
        // same path.
        static_cast<zAnimator*>(this->ks->Lookup("/n/a"))->Animate(this->node, &this->context);
    }

    zAbstractShaderNode* node = nullptr;
};

TEST_F(ShaderAnimatorTest, KeyAnimatorsSetTheirParameterFromTheChannelTime)
{
    // With keys 0 at time 0 and 10 at time 2 the value rises by 5 per unit. Looping maps 3 to 3 -
    // 2 = 1, giving 5. Clamping holds late times just before the last key: 9.995 / 5 = 1.999, so
    // even time 2 itself does not reach 10.
    const struct
    {
        const char* loop;
        float time;
        float value;
    } floats[] = {
        {"loop", 3.0f, 5.0f},    {"loop", -1.0f, 5.0f}, {"loop", 1.0f, 5.0f},
        {"clamp", 3.0f, 9.995f}, {"clamp", -1.0f, 0.0f}, {"clamp", 2.0f, 9.995f},
    };
    this->ks->New("zfloatanimator", "/n/a");
    this->Run("/n/a.setparamname Intensity0; /n/a.addkey 0 0; /n/a.addkey 2 10");
    for (const auto& row : floats)
    {
        this->Run(std::string("/n/a.setlooptype ") + row.loop);
        this->AnimateAt(row.time);
        // The tolerance is far below the 0.005 between 9.995 and 10, so a clamp that reached the
        // last key would fail.
        EXPECT_NEAR(row.value, this->node->GetFloat(zShaderState::Intensity0), 1e-4f)
            << row.loop << " at " << row.time;
    }

    // The path has to be free before an animator of another class is created there.
    this->ks->Lookup("/n/a")->Release();
    this->ks->New("zintanimator", "/n/a");
    this->Run("/n/a.setparamname ShadowIndex; /n/a.addkey 0 0; /n/a.addkey 1 3");
    const float intTimes[] = {0.5f, 0.99f};
    // Rounding to nearest would give 2 and 3 here, so both times tell truncation apart from it.
    const int intValues[] = {1, 2};  // 1.5 and 2.97 truncated toward zero
    for (int i = 0; i < 2; i++)
    {
        this->AnimateAt(intTimes[i]);
        EXPECT_EQ(intValues[i], this->node->GetInt(zShaderState::ShadowIndex)) << "at " << intTimes[i];
    }

    this->ks->Lookup("/n/a")->Release();
    this->ks->New("zvectoranimator", "/n/a");
    // Time 1 is a quarter of the way to the key at 4, so (1, 2, 4) becomes (0.25, 0.5, 1). The w
    // component is 1 in both keys and must stay 1.
    this->Run("/n/a.setvectorname MatDiffuse; /n/a.addkey 0 0 0 0 1; /n/a.addkey 4 1 2 4 1");
    this->AnimateAt(1.0f);
    const vector4 v = this->node->GetVector(zShaderState::MatDiffuse);
    EXPECT_FLOAT_EQ(0.25f, v.x);
    EXPECT_FLOAT_EQ(0.5f, v.y);
    EXPECT_FLOAT_EQ(1.0f, v.z);
    EXPECT_FLOAT_EQ(1.0f, v.w);
}

TEST_F(ShaderAnimatorTest, KeysThatCannotSampleNeverChangeTheNode)
{
    // The three cases are a single key, two keys at the same time, which span no duration, and no
    // key at all.
    for (const char* keys : {"/n/a.addkey 0 4", "/n/a.addkey 0 1; /n/a.addkey 0 2", ""})
    {
        // Null on the first pass; later passes find the animator of the pass before.
        zRoot* old = this->ks->Lookup("/n/a");
        if (old)
        {
            old->Release();
        }
        this->ks->New("zfloatanimator", "/n/a");
        this->Run(std::string("/n/a.setparamname Intensity0; ") + keys);
        this->AnimateAt(0.5f);
        // Checks that the parameter is absent, which a value of 0 written by mistake would not
        // satisfy.
        EXPECT_FALSE(this->node->HasParam(zShaderState::Intensity0)) << keys;
    }
}

TEST_F(ShaderAnimatorTest, TheChannelIsAnyRenderVariableAndDefaultsToTime)
{
    this->ks->New("zfloatanimator", "/n/a");
    EXPECT_EQ("time", this->Run("/n/a.getchannel"));
    this->Run("/n/a.setchannel fade; /n/a.setparamname Intensity0; /n/a.addkey 0 0; /n/a.addkey 1 1");
    EXPECT_EQ("fade", this->Run("/n/a.getchannel")) << "an unknown name is declared";
    // The two variables get different values, so an animator that still read "time" would yield
    // 0.9 instead of 0.25.
    this->SetTime(0.9f, "time");
    this->SetTime(0.25f, "fade");
    // Called directly because AnimateAt would first write the default time variable, which is not
    // the channel under test.
    static_cast<zAnimator*>(this->ks->Lookup("/n/a"))->Animate(this->node, &this->context);
    EXPECT_FLOAT_EQ(0.25f, this->node->GetFloat(zShaderState::Intensity0));
}

TEST_F(ShaderAnimatorTest, AnUnknownParameterIsNoneAndOnlyWarnsWhenSet)
{
    this->ks->New("zfloatanimator", "/n/a");
    this->Run("/n/a.setparamname NoSuchParam; /n/a.addkey 0 0; /n/a.addkey 1 1");
    EXPECT_EQ(":null:", this->Run("/n/a.getparamname"));
    // The unknown name is accepted by the setter; the warning comes while animating and names the
    // target node 'n', not the animator.
    const std::string out = scenetest::CaptureOutput([&] { this->AnimateAt(0.5f); });
    EXPECT_NE(std::string::npos, out.find("WARNING: invalid shader parameter in object 'n'")) << out;
    const std::string path = this->dir + "/a.z2";
    ASSERT_TRUE(this->ks->Lookup("/n/a")->SaveAs(path.c_str()));
    EXPECT_EQ(std::string::npos, testenv::ReadFile(path).find("setparamname")) << "nothing is saved for it";
}

TEST_F(ShaderAnimatorTest, SavedAnimatorsLoadBackWithTheirChannelLoopParameterAndKeys)
{
    const struct
    {
        const char* cls;
        const char* setup;
        // The expected answer of getkeyat 1: the key's time followed by its value, with the
        // integer printed without a decimal point.
        const char* key1;
    } rows[] = {
        {"zvectoranimator", "/n/a.setparamname MatDiffuse; /n/a.addkey 0 1 2 3 4; /n/a.addkey 1.5 5 6 7 8",
         "1.5 5.0 6.0 7.0 8.0"},
        {"zintanimator", "/n/a.setparamname ShadowIndex; /n/a.addkey 0 -3; /n/a.addkey 1.5 7", "1.5 7"},
        {"zfloatanimator", "/n/a.setparamname Intensity0; /n/a.addkey 0 0.5; /n/a.addkey 1.5 2.5", "1.5 2.5"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.cls);
        // From the second row on this is the copy loaded by the row before.
        zRoot* old = this->ks->Lookup("/n/a");
        if (old)
        {
            old->Release();
        }
        this->ks->New(row.cls, "/n/a");
        this->Run(std::string(row.setup) + "; /n/a.setchannel fade; /n/a.setlooptype clamp");
        const std::string path = this->dir + "/a.z2";
        ASSERT_TRUE(this->ks->Lookup("/n/a")->SaveAs(path.c_str()));
        // The original is released so that the checks below can only reach the loaded object.
        this->ks->Lookup("/n/a")->Release();
        // The object is loaded below the current directory, so /n has to be current for it to come
        // back as /n/a.
        this->ks->SetCwd(this->ks->Lookup("/n"));
        ASSERT_NE(nullptr, this->ks->Load(path.c_str()));
        this->ks->SetCwd(this->ks->Lookup("/"));
        EXPECT_EQ("fade", this->Run("/n/a.getchannel"));
        EXPECT_EQ("clamp", this->Run("/n/a.getlooptype"));
        EXPECT_EQ("2", this->Run("/n/a.getnumkeys"));
        EXPECT_EQ(row.key1, this->Run("/n/a.getkeyat 1"));
    }
}

using ShaderAnimatorDeathTest = ShaderAnimatorTest;

TEST_F(ShaderAnimatorDeathTest, AMissingOrNonFloatChannelAndALateFirstKeyStop)
{
    this->ks->New("zfloatanimator", "/n/a");
    this->Run("/n/a.setparamname Intensity0; /n/a.addkey 0 0; /n/a.addkey 1 1");
    zAnimator* a = static_cast<zAnimator*>(this->ks->Lookup("/n/a"));
    // This has to be the first check: no time has been set yet, so the context holds no variable
    // for the channel.
    EXPECT_ENGINE_DEATH(a->Animate(this->node, &this->context), "expression: var");
    const zVariable::Handle h = zVariableServer::Instance()->GetVariableHandleByName("time");
    // Stores the integer 3 under the channel's handle, so the variable is now found but has the
    // wrong type.
    this->context.GetVariableContext().SetVariable(zVariable(h, 3));
    EXPECT_ENGINE_DEATH(a->Animate(this->node, &this->context), "expression: Float == this->type");
    // The context still holds the integer time, so this message also shows that the arguments are
    // checked before the channel's type.
    EXPECT_ENGINE_DEATH(a->Animate(nullptr, &this->context), "expression: sceneNode");
    EXPECT_ENGINE_DEATH(a->Animate(this->node, nullptr), "expression: renderContext");

    this->ks->New("zfloatanimator", "/n/late");
    this->Run("/n/late.addkey 0.5 0; /n/late.addkey 1 1");
    // Puts a float back in place of the integer. 0.7 lies between the keys at 0.5 and 1, so only
    // the first key's time can cause the stop.
    this->SetTime(0.7f);
    zAnimator* late = static_cast<zAnimator*>(this->ks->Lookup("/n/late"));
    EXPECT_ENGINE_DEATH(late->Animate(this->node, &this->context), "this->Front\\(\\).GetTime\\(\\) == 0.0f");
    // Two keys have the indices 0 and 1, so 2 is the first one out of range.
    EXPECT_ENGINE_DEATH(this->Run("/n/late.getkeyat 2"), "expression");
}
}
