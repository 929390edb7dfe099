#include "scene/zswingshapenode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "corvane2/scene/scenefixture.h"
#include "gfx2/zshader2.h"
#include "kernel/zlog.h"
#include "kernel/zmodule.h"
#include "scene/zmultilayerednode.h"
#include "scene/zsceneserver.h"
#include "support/testenv.h"
#include "variable/zvariableserver.h"

namespace
{
// a shader that uses every parameter but those in lacking and keeps the matrices and vectors
// set; like the device's effects it stops when given a parameter it lacks
class ParamShader : public zShader2
{
public:
    // With lacking empty, as at the start of each test, the shader claims to use everything.
    bool IsParameterUsed(zShaderState::Param p) override { return 0 == this->lacking.count(p); }
    void SetMatrix(zShaderState::Param p, const matrix44& m) override
    {
        // The check comes before the store, so a parameter the shader lacks never shows up in the
        // records.
        this->Check(p);
        this->matrices[p] = m;
    }
    void SetVector4(zShaderState::Param p, const vector4& v) override
    {
        this->Check(p);
        this->vectors[p] = v;
    }
    void SetVector4Array(zShaderState::Param p, const vector4* array, int count) override
    {
        this->Check(p);
        // Copies the elements, since the caller's array need not outlive the call. The vector's
        // size also records the count that was passed.
        this->arrays[p].assign(array, array + count);
    }

    std::set<zShaderState::Param> lacking;
    // These maps keep the last value per parameter. Reading a missing one with operator[] inserts
    // a default entry, so check sizes before reading single values.
    std::map<zShaderState::Param, matrix44> matrices;
    std::map<zShaderState::Param, vector4> vectors;
    std::map<zShaderState::Param, std::vector<vector4>> arrays;

private:
    void Check(zShaderState::Param p)
    {
        if (!this->IsParameterUsed(p))
        {
            // Makes a node that skips the IsParameterUsed question stop the test, instead of
            // passing unnoticed.
            FatalError("ParamShader: parameter %d set on a shader that lacks it", static_cast<int>(p));
        }
    }
};
}

// Supplies the zswingtestshader_init and zswingtestshader_new functions that SetUp registers.
z_implement_class(zswingtestshader, ParamShader, "zshader2", nullptr)

namespace
{
// Fixture with one swing node, the recording shader, a scene server to pass to the shader calls
// and a render context for the instance's variables. The nodes are created through the kernel
// server and kept here as plain pointers, so the tests do not delete them.
class SwingNodeTest : public scenetest::SceneTest
{
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        // The class must be registered before New is asked for it by name.
        this->ks->AddModule("zswingtestshader", zswingtestshader_init, zswingtestshader_new);
        this->shader = static_cast<ParamShader*>(this->ks->New("zswingtestshader", "/shader"));
        this->swing = static_cast<zSwingShapeNode*>(this->ks->New("zswingshapenode", "/s"));
        this->scene = static_cast<zSceneServer*>(this->ks->New("zsceneserver", "/sys/servers/scene"));
    }

    void TearDown() override
    {
        // The graphics server lets go of the current shader before the base class takes the rest
        // of the fixture down.
        this->gfx->SetShader(nullptr);
        SceneTest::TearDown();
    }

    // a context with "time" and "wind"
    void SetVariables(float time, const vector4& wind)
    {
        // Handles are looked up by name on each call. Calling this again replaces both values,
        // which the wind cases below use.
        zVariableServer* vars = zVariableServer::Instance();
        this->rc.GetVariableContext().SetVariable(zVariable(vars->GetVariableHandleByName("time"), time));
        this->rc.GetVariableContext().SetVariable(
            zVariable(zVariable::Float4, vars->GetVariableHandleByName("wind"), wind));
    }

    ParamShader* shader = nullptr;
    zSwingShapeNode* swing = nullptr;
    zSceneServer* scene = nullptr;
    zRenderContext rc;
};

TEST_F(SwingNodeTest, TheAngleCommandsSpeakDegreesAndTheInitialFortyFiveRadiansSaveAsSuch)
{
    EXPECT_EQ(129, this->swing->GetMeshUsage());
    const std::string path = this->dir + "/swing.z2";
    this->swing->SaveAs(path.c_str());
    const std::string saved = testenv::ReadFile(path);
    // The initial angle is 45 radians, and the command writes degrees: 45 * 180 / 3.14159 =
    // 2578.31.
    EXPECT_NE(std::string::npos, saved.find(".setswingangle 2578.31")) << saved;
    EXPECT_NE(std::string::npos, saved.find(".setswingtime 5")) << saved;

    this->Run("/s.setswingangle 10");
    this->Run("/s.setswingtime 2.5");
    // The angle passes through radians and back, so it is compared with a tolerance. The time is
    // not converted and can be compared as text.
    EXPECT_NEAR(10.0, std::stod(this->Run("/s.getswingangle")), 1e-4);
    EXPECT_EQ("2.5", this->Run("/s.getswingtime"));
}

TEST_F(SwingNodeTest, TheSwayRunsFromMinusFourTenthsToTheFullAmplitudeOverThePeriod)
{
    this->swing->SetSwingAngle(20.0f);
    // SetSwingAngle takes degrees while ComputeAngle returns radians, so 20 degrees become about
    // 0.349 here.
    const float amplitude = 20.0f * 3.1415927f / 180.0f;
    // The rows fit 0.3 + 0.7 * sin(2 * pi * t / 5) with the initial period of 5. A quarter period,
    // 1.25, gives 0.3 + 0.7 = 1, three quarters give 0.3 - 0.7 = -0.4, and 6.25 is one period
    // after 1.25. The position (1, 0.25, 0) at time 0 acts like time 1.25 at the origin.
    const struct
    {
        vector3 pos;
        double time;
        float factor;
    } cases[] = {
        {vector3(0.0f, 0.0f, 0.0f), 1.25, 1.0f},
        {vector3(0.0f, 0.0f, 0.0f), 3.75, -0.4f},
        {vector3(0.0f, 0.0f, 0.0f), 0.0, 0.3f},
        // the position shifts the phase
        {vector3(1.0f, 0.25f, 0.0f), 0.0, 1.0f},
        {vector3(0.0f, 0.0f, 0.0f), 6.25, 1.0f},
    };
    for (const auto& c : cases)
    {
        EXPECT_NEAR(c.factor * amplitude, this->swing->ComputeAngle(c.pos, c.time), 1e-5f) << c.time;
    }
}

TEST_F(SwingNodeTest, TheShaderGetsTheSwayRotationAcrossTheWindTheWindAndTheBox)
{
    ASSERT_TRUE(this->swing->LoadResources());
    // The box is flat in y, so its centre is (0.5, 1, 0.5). The shader receives all three points
    // with w = 1.
    bbox3 box;
    box.set_corners(vector3(0.0f, 1.0f, 0.0f), vector3(1.0f, 1.0f, 1.0f));
    this->swing->SetLocalBox(box);
    this->swing->SetSwingAngle(30.0f);
    // the instance's world position shifts the phase
    matrix44 model;
    // This translation is the position RenderShader is expected to use for the phase, and time 1
    // below matches the variable set for every case.
    model.translate(vector3(0.5f, 0.0f, 0.25f));
    this->gfx->SetTransform(zGfxServer2::Model, model);
    const float angle = this->swing->ComputeAngle(vector3(0.5f, 0.0f, 0.25f), 1.0);
    // Guards the test itself: if both places gave the same angle, the cases could not show that
    // the position was used.
    ASSERT_NE(angle, this->swing->ComputeAngle(vector3(0.0f, 0.0f, 0.0f), 1.0));
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // Wind without a horizontal part leaves no axis to turn about. An axis-angle rotation with a
    // zero axis keeps just the cosine on the diagonal, so that is expected for no wind and for
    // wind straight up. The wind's fourth component must arrive unchanged too.
    const struct
    {
        const char* name;
        vector4 wind;
        matrix44 expected;
    } cases[] = {
        // wind along x turns about z
        {"wind along x", vector4(2.0f, 0.0f, 0.0f, 0.7f),
         matrix44(c, -s, 0, 0, s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1)},
        {"no wind", vector4(0.0f, 0.0f, 0.0f, 0.0f), matrix44(c, 0, 0, 0, 0, c, 0, 0, 0, 0, c, 0, 0, 0, 0, 1)},
        {"wind straight up", vector4(0.0f, 1.0f, 0.0f, 1.0f),
         matrix44(c, 0, 0, 0, 0, c, 0, 0, 0, 0, c, 0, 0, 0, 0, 1)},
    };
    for (const auto& k : cases)
    {
        SCOPED_TRACE(k.name);
        this->SetVariables(1.0f, k.wind);
        // ApplyShader comes first, as in a frame: node parameters, then the instance's.
        ASSERT_TRUE(this->swing->ApplyShader(this->scene, this->shader));
        ASSERT_TRUE(this->swing->RenderShader(this->scene, this->shader, &this->rc));
        const matrix44& m = this->shader->matrices[zShaderState::Swing];
        for (int i = 0; i < 4; i++)
        {
            for (int j = 0; j < 4; j++)
            {
                EXPECT_NEAR(k.expected.m[i][j], m.m[i][j], 1e-5f) << i << j;
            }
        }
        EXPECT_TRUE(k.wind.isequal(this->shader->vectors[zShaderState::Wind], 0.0f));
    }
    EXPECT_TRUE(vector4(0.0f, 1.0f, 0.0f, 1.0f).isequal(this->shader->vectors[zShaderState::BoxMinPos], 0.0f));
    EXPECT_TRUE(vector4(1.0f, 1.0f, 1.0f, 1.0f).isequal(this->shader->vectors[zShaderState::BoxMaxPos], 0.0f));
    EXPECT_TRUE(vector4(0.5f, 1.0f, 0.5f, 1.0f).isequal(this->shader->vectors[zShaderState::BoxCenter], 0.0f));
}

TEST_F(SwingNodeTest, AMultiLayeredNodeSendsMatricesBelowDx9AndArraysFromDx9On)
{
    auto* layered = static_cast<zMultiLayeredNode*>(this->ks->New("zmultilayerednode", "/ml"));
    for (int i = 0; i < zMultiLayeredNode::MaxLayers; i++)
    {
        // Every layer gets a different stretch and none gets 0, so a swapped or skipped layer
        // shows up.
        layered->SetUvStretch(i, static_cast<float>(i + 1));
        layered->SetSpecIntensity(i, static_cast<float>(i) * 0.1f);
    }
    for (int featureSet : {zGfxServer2::DX8, zGfxServer2::DX9})
    {
        SCOPED_TRACE(featureSet);
        this->gfx->SetFeatureSetOverride(featureSet);
        // Without clearing, the matrices of the DX8 pass would still be there when the DX9 pass
        // expects none.
        this->shader->matrices.clear();
        this->shader->arrays.clear();
        ASSERT_TRUE(layered->ApplyShader(this->scene, this->shader));
        if (featureSet < zGfxServer2::DX9)
        {
            // Below DX9 each layer has a matrix parameter of its own, numbered on from UVStretch0,
            // with the stretch on the diagonal.
            ASSERT_EQ(8u, this->shader->matrices.size());
            for (int i = 0; i < zMultiLayeredNode::MaxLayers; i++)
            {
                const matrix44& m = this->shader->matrices[static_cast<zShaderState::Param>(zShaderState::UVStretch0 + i)];
                EXPECT_EQ(static_cast<float>(i + 1), m.m[0][0]);
                EXPECT_EQ(static_cast<float>(i + 1), m.m[3][3]);
                EXPECT_EQ(0.0f, m.m[0][1]);
            }
            EXPECT_TRUE(this->shader->arrays.empty());
        }
        else
        {
            EXPECT_TRUE(this->shader->matrices.empty());
            const std::vector<vector4>& uv = this->shader->arrays[zShaderState::MLPUVStretch];
            const std::vector<vector4>& spec = this->shader->arrays[zShaderState::MLPSpecIntensity];
            // Eight layers packed four to a vector make two vectors; layers 4 to 7, with stretches
            // 5 to 8, land in the second.
            ASSERT_EQ(2u, uv.size());
            ASSERT_EQ(2u, spec.size());
            EXPECT_TRUE(vector4(5.0f, 6.0f, 7.0f, 8.0f).isequal(uv[1], 0.0f));
            // The tolerance is for 3 * 0.1f, which need not equal 0.3f exactly.
            EXPECT_TRUE(vector4(0.0f, 0.1f, 0.2f, 0.3f).isequal(spec[0], 1e-6f));
        }
    }
}

TEST_F(SwingNodeTest, AShaderWithoutTheLayersParametersGetsWhatItHasAndTheNodeSaysSoOnce)
{
    auto* layered = static_cast<zMultiLayeredNode*>(this->ks->New("zmultilayerednode", "/ml"));
    layered->SetUvStretch(4, 5.0f);
    // the "obsolete" fallback knows none of them; a half-written effect lacks some
    const struct
    {
        // The last two columns are the expected record counts. In the third row two of the eight
        // layer matrices are lacking, which leaves 6.
        int featureSet;
        std::set<zShaderState::Param> lacking;
        size_t matrices;
        size_t arrays;
    } rows[] = {
        {zGfxServer2::DX9, {zShaderState::MLPUVStretch, zShaderState::MLPSpecIntensity}, 0, 0},
        {zGfxServer2::DX9, {zShaderState::MLPSpecIntensity}, 0, 1},
        {zGfxServer2::DX8, {zShaderState::UVStretch0, zShaderState::UVStretch7}, 6, 0},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.featureSet);
        this->gfx->SetFeatureSetOverride(row.featureSet);
        this->shader->lacking = row.lacking;
        this->shader->matrices.clear();
        this->shader->arrays.clear();
        // Two calls in a row, so that a message given at every call would be seen twice.
        const std::string out = kerneltest::CaptureOutput([&] {
            EXPECT_TRUE(layered->ApplyShader(this->scene, this->shader));
            EXPECT_TRUE(layered->ApplyShader(this->scene, this->shader));
        });
        EXPECT_EQ(row.matrices, this->shader->matrices.size());
        EXPECT_EQ(row.arrays, this->shader->arrays.size());
        // The log is checked for the first row alone, because the node has had its say by the time
        // the later rows run.
        if (&row == &rows[0])
        {
            const std::string line = "zMultiLayeredNode '/ml': shader 'shader' lacks the layers' uv stretch or "
                                     "specular parameters, they are not given";
            const size_t at = out.find(line);
            EXPECT_NE(std::string::npos, at) << out;
            // If the line was not found at all, at + 1 wraps to 0 and the search finds nothing
            // again, so just the check above reports it.
            EXPECT_EQ(std::string::npos, out.find(line, at + 1)) << "once: " << out;
        }
    }
    // the stretches the shader has are given all the same
    const auto layer4 = static_cast<zShaderState::Param>(zShaderState::UVStretch0 + 4);
    // The records are those of the last row, whose shader lacks layers 0 and 7 but has layer 4.
    EXPECT_EQ(5.0f, this->shader->matrices[layer4].m[0][0]);
}
}
