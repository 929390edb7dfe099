#include "renderpath/zrpscenewalker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx2/zmesh2.h"
#include "renderpathfixture.h"
#include "renderpath/zrpshader.h"
#include "support/testenv.h"

namespace
{
// The walk's order on a device-less server: which passes begin, which shader variant each light
// gets, and which shapes a sequence draws.
class RpSceneWalkerTest : public rptest::RenderPathTest
{
protected:
    void SetUp() override
    {
        RenderPathTest::SetUp();
        this->mesh = this->gfx->NewMesh("shape");
        this->mesh->SetNumVertices(3);
        this->mesh->SetNumIndices(3);
        this->mesh->SetNumGroups(1);
        this->mesh->GetGroup(0).SetNumVertices(3);
        this->mesh->GetGroup(0).SetNumIndices(3);
        ASSERT_TRUE(this->mesh->Load());
    }
    void TearDown() override
    {
        this->mesh->Release();
        RenderPathTest::TearDown();
    }
    // a shape of the render path shader "static"
    zRpSceneWalker::Shape Shape(zRenderPath2& rp)
    {
        zRpSceneWalker::Shape shape;
        shape.mesh = this->mesh;
        shape.shaderIndex = rp.FindShaderIndex("static");
        return shape;
    }
    static zLight Light(zLight::Type type, bool castShadows)
    {
        zLight light;
        light.SetType(type);
        light.SetCastShadows(castShadows);
        return light;
    }

    zMesh2* mesh = nullptr;
};

const char* const LitPass = "<Section name=\"s\"><Pass name=\"color\">"
                            "<Phase shader=\"passes\" sort=\"None\" lightMode=\"Shader\">"
                            "<Sequence shader=\"static\"/></Phase></Pass></Section>";

TEST_F(RpSceneWalkerTest, EachLightDrawsTheSequenceWithTheVariantOfItsTypeAndShadow)
{
    struct Row
    {
        zLight::Type type;
        bool castShadows;
        int variant;
    };
    const Row rows[] = {
        {zLight::Point, false, zRpShader::PointLight},
        {zLight::Point, true, zRpShader::PointLightShadow},
        {zLight::Directional, false, zRpShader::DirLight},
        {zLight::Directional, true, zRpShader::DirLightShadow},
        {zLight::Spot, true, zRpShader::Default},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string(zLight::TypeToString(row.type)) + (row.castShadows ? " with shadows" : ""));
        zRenderPath2 rp;
        this->OpenRenderPath(rp, LitPass);
        zRpSceneWalker walker;
        walker.AddShape(this->Shape(rp));
        walker.AddLight(Light(row.type, row.castShadows));
        const size_t drawsBefore = this->gfx->drawnIndices.size();
        // the shader logs outlive the rows' render paths: count this row's begins only
        const zRpShader& shader = rp.GetShader(rp.FindShaderIndex("static"));
        int beginsBefore[zRpShader::NumVariants];
        for (int variant = 0; variant < zRpShader::NumVariants; variant++)
        {
            beginsBefore[variant] = rptest::LogOf(shader.GetShader(variant)).begins;
        }
        walker.RenderSection(rp, "s");
        for (int variant = 0; variant < zRpShader::NumVariants; variant++)
        {
            EXPECT_EQ(variant == row.variant ? 1 : 0,
                      rptest::LogOf(shader.GetShader(variant)).begins - beginsBefore[variant])
                << "variant " << variant;
        }
        EXPECT_EQ(drawsBefore + 1, this->gfx->drawnIndices.size());
        EXPECT_EQ(zGfxServer2::Shader, this->gfx->GetLightMode());
    }
}

TEST_F(RpSceneWalkerTest, APhaseInShaderLightModeRunsOncePerLightAndNotAtAllWithoutLights)
{
    zRenderPath2 rp;
    this->OpenRenderPath(rp, LitPass);
    zRpSceneWalker walker;
    walker.AddShape(this->Shape(rp));
    walker.RenderSection(rp, "s");
    zShader2* phaseShader = rp.GetShader(rp.FindShaderIndex("passes")).GetShader(zRpShader::Default);
    EXPECT_EQ(0, rptest::LogOf(phaseShader).begins);
    walker.AddLight(Light(zLight::Point, false));
    walker.AddLight(Light(zLight::Point, false));
    walker.RenderSection(rp, "s");
    EXPECT_EQ(2, rptest::LogOf(phaseShader).begins);
    EXPECT_EQ(2u, this->gfx->drawnIndices.size());
}

TEST_F(RpSceneWalkerTest, ShaderLightingDrawsWithOneLightAtATimeAndFixedFunctionWithAllOfThem)
{
    struct Row
    {
        const char* lightMode;
        std::vector<int> lightsAtDraw;
        zGfxServer2::LightMode deviceMode;
    };
    const Row rows[] = {
        {"Shader", {1, 1, 1}, zGfxServer2::Shader},
        {"FFP", {3}, zGfxServer2::FFP},
        {"Off", {0}, zGfxServer2::Off},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.lightMode);
        zRenderPath2 rp;
        this->OpenRenderPath(rp, std::string("<Section name=\"s\"><Pass name=\"p\"><Phase shader=\"passes\" "
                                             "sort=\"None\" lightMode=\"") +
                                     row.lightMode + "\"><Sequence shader=\"static\"/></Phase></Pass></Section>");
        zRpSceneWalker walker;
        walker.AddShape(this->Shape(rp));
        for (int i = 0; i < 3; i++)
        {
            walker.AddLight(Light(zLight::Point, false));
        }
        this->gfx->ClearLights();
        this->gfx->lightsAtDraw.clear();
        walker.RenderSection(rp, "s");
        EXPECT_EQ(row.lightsAtDraw, this->gfx->lightsAtDraw);
        EXPECT_EQ(row.deviceMode, this->gfx->GetLightMode());
    }
}

TEST_F(RpSceneWalkerTest, ASequenceDrawsOnlyTheShapesOfItsBucket)
{
    zRenderPath2 rp;
    this->OpenRenderPath(rp, "<Section name=\"s\"><Pass name=\"depth\">"
                             "<Phase shader=\"passes\" sort=\"FrontToBack\" lightMode=\"Off\">"
                             "<Sequence shader=\"static\"/></Phase></Pass></Section>");
    zRpSceneWalker walker;
    walker.AddShape(this->Shape(rp));
    zRpSceneWalker::Shape other = this->Shape(rp);
    other.shaderIndex = rp.FindShaderIndex("passes");
    walker.AddShape(other);
    walker.AddShape(this->Shape(rp));
    walker.RenderSection(rp, "s");
    EXPECT_EQ(2u, this->gfx->drawnIndices.size());
    // with nothing in its bucket a sequence does not begin its shader
    walker.Clear();
    walker.AddShape(other);
    walker.RenderSection(rp, "s");
    EXPECT_EQ(1, rptest::LogOf(rp.GetShader(rp.FindShaderIndex("static")).GetShader(0)).begins);
}

TEST_F(RpSceneWalkerTest, ShadowOcclusionAndSwitchedOffGuiPassesAreNeverBegun)
{
    zRenderPath2 rp;
    // each pass would clear if it were begun
    this->OpenRenderPath(rp, "<Section name=\"s\">"
                             "<Pass name=\"shadow\" drawShadows=\"Simple\" clearColor=\"1 0 0 1\"/>"
                             "<Pass name=\"occlusion\" occlusionQuery=\"true\" clearColor=\"0 1 0 1\"/>"
                             "<Pass name=\"gui\" drawGui=\"true\" clearColor=\"0 0 1 1\"/>"
                             "</Section>");
    zRpSceneWalker walker;
    walker.AddShape(this->Shape(rp));
    walker.SetGuiEnabled(false);
    walker.RenderSection(rp, "s");
    EXPECT_TRUE(this->gfx->clears.empty());
    walker.SetGuiEnabled(true);
    walker.RenderSection(rp, "s");
    ASSERT_EQ(1u, this->gfx->clears.size());
    EXPECT_FLOAT_EQ(1.0f, this->gfx->clears[0].blue);
    // the shadow pass left the projection and the hint as it found them
    EXPECT_EQ(0, this->gfx->GetTransformStackDepth(zGfxServer2::Projection));
    EXPECT_EQ(0, this->gfx->GetHints() & zGfxServer2::MvpOnly);
}

TEST_F(RpSceneWalkerTest, AnUnknownSectionIsAnAssertionFailure)
{
    zRenderPath2 rp;
    this->OpenRenderPath(rp, LitPass);
    zRpSceneWalker walker;
    EXPECT_ENGINE_DEATH(walker.RenderSection(rp, "nosuchsection"), "-1 != sectionIndex");
}
}
