/*
 * Renders sections through zRpSceneWalker on a graphics server that records calls instead of
 * drawing, and checks the order and number of those calls. A test opens a render path, fills a
 * walker with shapes, lights and casters, calls RenderSection and then reads draws, clears and
 * lights from the server and begins from the shader logs. The server and the logs outlast a single
 * render path, so tests that loop over rows either clear the records or compare with counts taken
 * before. The shadow test adds a shadow server and a caster that counts its calls.
 */
#include "renderpath/zrpscenewalker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx2/zmesh2.h"
#include "renderpathfixture.h"
#include "renderpath/zrpshader.h"
#include "shadow2/zshadowcaster2.h"
#include "shadow2/zshadowserver2.h"
#include "support/testenv.h"

namespace
{
// The walk's order on a device-less server: which passes begin, which shader variant each light
// gets, and which shapes a sequence draws.
class RpSceneWalkerTest : public rptest::RenderPathTest
{
protected:
    // The base class goes first, because it provides the graphics server that makes the mesh. One
    // triangle in one group is enough, since the tests count draws and do not look at what is
    // drawn.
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
        // The mesh goes back before the base class takes the fixture down, the reverse of SetUp.
        this->mesh->Release();
        RenderPathTest::TearDown();
    }
    // a shape of the render path shader "static"
    zRpSceneWalker::Shape Shape(zRenderPath2& rp)
    {
        zRpSceneWalker::Shape shape;
        shape.mesh = this->mesh;
        // The shader index is the shape's bucket: a sequence draws the shapes whose index equals
        // that of its own shader.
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

    // Shared by the shapes of a test and held through one reference from SetUp to TearDown.
    zMesh2* mesh = nullptr;
};

// The smallest lit section: the pass has neither shader nor target, the phase runs for the lights
// one by one, and the sequence draws the "static" bucket.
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
    // The variant follows from the type and the shadow flag together. A spot light has no variant
    // of its own and gets Default, even when it casts shadows.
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
        // The draw records also run on from row to row, so the number before the walk is kept and
        // compared below.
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
            // Checks the variants that should stay unused along with the wanted one: for a point
            // light with shadows, PointLightShadow rises by 1 and the rest by 0.
            EXPECT_EQ(variant == row.variant ? 1 : 0,
                      rptest::LogOf(shader.GetShader(variant)).begins - beginsBefore[variant])
                << "variant " << variant;
        }
        // One shape, one light and one sequence make one draw.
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
    // The walker holds a shape but no light, so the phase runs zero times and its shader does not
    // begin, although there would be something to draw.
    walker.RenderSection(rp, "s");
    zShader2* phaseShader = rp.GetShader(rp.FindShaderIndex("passes")).GetShader(zRpShader::Default);
    EXPECT_EQ(0, rptest::LogOf(phaseShader).begins);
    walker.AddLight(Light(zLight::Point, false));
    walker.AddLight(Light(zLight::Point, false));
    walker.RenderSection(rp, "s");
    // The count includes the first walk, which added nothing; both begins come from the two lights
    // of the second.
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
    // The list has one entry per draw, holding the number of lights set on the server at that
    // moment. With three lights, Shader mode draws three times with one light, FFP draws once with
    // all three, and Off draws once with none.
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
        // Lights left on the server by the previous row would otherwise be counted in this one.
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
    // The same mesh in another bucket. It is added between the two "static" shapes, so the walker
    // has to select by index and not by position: three shapes give two draws.
    other.shaderIndex = rp.FindShaderIndex("passes");
    walker.AddShape(other);
    walker.AddShape(this->Shape(rp));
    walker.RenderSection(rp, "s");
    EXPECT_EQ(2u, this->gfx->drawnIndices.size());
    // with nothing in its bucket a sequence does not begin its shader
    walker.Clear();
    walker.AddShape(other);
    walker.RenderSection(rp, "s");
    // The one begin is from the first walk; the second must add none. Variant 0 is the right one
    // to ask, because the phase has its light mode off.
    EXPECT_EQ(1, rptest::LogOf(rp.GetShader(rp.FindShaderIndex("static")).GetShader(0)).begins);
}

// Each pass has a clear colour of its own, so a recorded clear tells which pass began. With the
// GUI switched off there must be no clear at all; with it on there must be one, and it must be
// blue.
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

// counts the volumes it is asked to build
class CountingCaster : public zShadowCaster2
{
public:
    // Builds no geometry and ignores both arguments. A call stands for one volume, so with a
    // single caster the count equals the number of lights the shadow pass took.
    void SetupShadowVolume(const zLight&, const matrix44&) override { this->setups++; }
    int setups = 0;
};

TEST_F(RpSceneWalkerTest, AShadowPassTakesOneLightSimpleAndUpToFourIntoTheChannelsOfItsTarget)
{
    auto* shadow = static_cast<zShadowServer2*>(this->ks->New("zshadowserver2", "/sys/servers/shadow"));
    ASSERT_TRUE(shadow->Open());
    struct Row
    {
        const char* technique;
        bool enabled;
        int volumes;   // caster volumes built
        int composed;  // lights composed into the target by the pass shader
    };
    // Five lights cast shadows. Simple takes one and composes nothing into the target; MultiLight
    // takes four, one for each channel of the A8R8G8B8 target, and leaves the fifth out. With
    // shadows off there are neither volumes nor composed lights.
    const Row rows[] = {
        {"Simple", true, 1, 0},
        {"MultiLight", true, 4, 4},
        {"MultiLight", false, 0, 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string(row.technique) + (row.enabled ? "" : ", shadows off"));
        shadow->SetEnableShadows(row.enabled);
        zRenderPath2 rp;
        this->OpenRenderPath(rp, std::string("<RenderTarget name=\"shadowmap\" format=\"A8R8G8B8\"/>"
                                             "<Section name=\"s\"><Pass name=\"shadow\" shader=\"passes\" "
                                             "renderTarget=\"shadowmap\" drawShadows=\"") +
                                     row.technique + "\"/></Section>");
        auto* caster = new CountingCaster;
        zRpSceneWalker walker;
        // One light more than the target has channels, so the limit of four is really reached.
        for (int i = 0; i < 5; i++)
        {
            walker.AddLight(Light(zLight::Point, true));
        }
        // Casts no shadow, and none of the expected numbers includes it.
        walker.AddLight(Light(zLight::Point, false));
        zRpSceneWalker::Caster c;
        c.caster = caster;
        walker.AddCaster(c);
        this->gfx->clears.clear();
        this->gfx->drawnIndices.clear();
        zShader2* passShader = rp.GetShader(rp.FindShaderIndex("passes")).GetShader(zRpShader::Default);
        // The log belongs to the shader and still holds the previous row's calls, so it is
        // replaced by an empty one before the walk.
        rptest::LogOf(passShader) = rptest::ShaderLog();
        walker.RenderSection(rp, "s");

        // Read before the Release below, which gives up the reference from new and may destroy the
        // caster.
        EXPECT_EQ(row.volumes, caster->setups);
        caster->Release();
        const bool multiLight = (std::string("MultiLight") == row.technique);
        // the multi-light target is cleared to colour 0 before any light
        ASSERT_EQ(multiLight ? 1u : 0u, this->gfx->clears.size());
        if (multiLight)
        {
            EXPECT_EQ(zGfxServer2::ColorBuffer, this->gfx->clears[0].flags);
            EXPECT_FLOAT_EQ(0.0f, this->gfx->clears[0].alpha);
        }
        const rptest::ShaderLog& log = rptest::LogOf(passShader);
        EXPECT_EQ(row.composed, log.begins);
        EXPECT_EQ(size_t(row.composed), this->gfx->drawnIndices.size()) << "one full-screen quad per light";
        // Stops the test when the sizes differ, because the loop below indexes the recorded values
        // by light.
        ASSERT_EQ(size_t(row.composed), log.shadowIndices.size());
        for (int i = 0; i < row.composed; i++)
        {
            // Sets component i by stepping on from x, which relies on the four floats lying next
            // to each other. Light 0 expects (1, 0, 0, 0) and light 2 expects (0, 0, 1, 0), so
            // each light writes to a channel of its own.
            vector4 expected(0.0f, 0.0f, 0.0f, 0.0f);
            (&expected.x)[i] = 1.0f;
            EXPECT_TRUE(expected.isequal(log.shadowIndices[size_t(i)], 0.0f)) << "light " << i;
        }
        // The shadow pass changes the target, the projection and the hint, and later passes depend
        // on finding them restored. This holds for the row with shadows off as well.
        EXPECT_EQ(nullptr, this->gfx->GetRenderTarget(0));
        EXPECT_EQ(0, this->gfx->GetTransformStackDepth(zGfxServer2::Projection));
        EXPECT_EQ(0, this->gfx->GetHints() & zGfxServer2::MvpOnly);
    }
    shadow->Release();
}

TEST_F(RpSceneWalkerTest, AnUnknownSectionIsAnAssertionFailure)
{
    zRenderPath2 rp;
    this->OpenRenderPath(rp, LitPass);
    zRpSceneWalker walker;
    // A wrong section name stops the program instead of drawing nothing. The expected text is the
    // asserted condition, including the name of its variable.
    EXPECT_ENGINE_DEATH(walker.RenderSection(rp, "nosuchsection"), "-1 != sectionIndex");
}
}
