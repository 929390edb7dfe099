/*
 * Tests the shadow server: which casters it hands out, and the frame sequence BeginScene,
 * BeginLight, RenderShadowCaster, EndLight, EndScene. The frame tests work on an opened server
 * with two casters loaded from one cube file. What the server writes to its effect is read back
 * from a test shader, and the order of passes and draws from the call log of the test graphics
 * server. Calls out of order and unusable input are expected to end in an engine assertion or
 * error.
 */
#include "shadow2/zshadowserver2.h"

#include <gtest/gtest.h>

#include "shadow2/zskinnedshadowcaster2.h"
#include "shadow2/zstaticshadowcaster2.h"
#include "shadowfixture.h"
#include "support/testenv.h"

namespace
{
using ShadowServerTest = shadowtest::ShadowTest;

TEST_F(ShadowServerTest, StartsWithZFailShadowsOnAndADistanceOf30)
{
    EXPECT_EQ(this->shadow, zShadowServer2::Instance());
    EXPECT_TRUE(this->shadow->GetEnableShadows());
    EXPECT_TRUE(this->shadow->GetUseZFail());
    EXPECT_FLOAT_EQ(30.0f, this->shadow->GetShadowDistance());
    this->shadow->SetEnableShadows(false);
    EXPECT_FALSE(this->shadow->GetEnableShadows());
}

TEST_F(ShadowServerTest, MakesCastersByKindSharedByNameAndOwnOnesWithoutAName)
{
    zShadowCaster2* s = this->shadow->NewShadowCaster(zShadowServer2::Static, "tree");
    zShadowCaster2* k = this->shadow->NewShadowCaster(zShadowServer2::Skinned, "");
    EXPECT_NE(nullptr, dynamic_cast<zStaticShadowCaster2*>(s));
    EXPECT_NE(nullptr, dynamic_cast<zSkinnedShadowCaster2*>(k));
    // Asking again by name returns the same object with one more reference, so s needs two
    // releases below, while the unnamed k and k2 need one each.
    EXPECT_EQ(s, this->shadow->NewShadowCaster(zShadowServer2::Static, "tree"));
    EXPECT_EQ(2, s->GetRefCount());
    zShadowCaster2* k2 = this->shadow->NewShadowCaster(zShadowServer2::Skinned, "");
    EXPECT_NE(k, k2);
    s->Release();
    s->Release();
    k->Release();
    k2->Release();
}

TEST_F(ShadowServerTest, AnUnknownKindOfCasterIsAnAssertion)
{
    EXPECT_ENGINE_DEATH(this->shadow->NewShadowCaster(2, ""), "newCaster");
}

TEST_F(ShadowServerTest, ASecondServerIsAnAssertion)
{
    // The fixture's server already holds the singleton, so the second one fails although its path
    // is its own.
    EXPECT_ENGINE_DEATH(this->ks->New("zshadowserver2", "/sys/servers/shadow2"), "0 == Singleton");
}
}

namespace
{
using shadowtest::TestShader;

// Opens the server on top of the base fixture and keeps its effect and two cube casters at hand.
class ShadowFrameTest : public shadowtest::ShadowTest
{
protected:
    void SetUp() override
    {
        // The base fixture has to come first: the lines below already use its servers.
        ShadowTest::SetUp();
        ASSERT_TRUE(this->shadow->Open());
        // Open has made this effect already; asking by the same name returns that instance with an
        // extra reference.
        this->shader = static_cast<TestShader*>(this->gfx->NewShader("shaders:shadow.fx"));
        this->shader->Release();  // the server's reference keeps it
        const std::string path = this->WriteMesh("cube.zvx2", shadowtest::Cube());
        this->a = this->LoadCaster<zStaticShadowCaster2>(zShadowServer2::Static, path);
        this->b = this->LoadCaster<zStaticShadowCaster2>(zShadowServer2::Static, path);
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: casters first, then the effect through Close, then the base
        // fixture.
        this->a->Release();
        this->b->Release();
        this->shadow->Close();
        ShadowTest::TearDown();
    }

    // one light over both casters
    void DrawFrame(const zLight& light)
    {
        // A failed ASSERT leaves this helper only, so the calling test still runs its own checks.
        ASSERT_TRUE(this->shadow->BeginScene());
        this->shadow->BeginLight(light);
        this->shadow->RenderShadowCaster(this->a, matrix44());
        this->shadow->RenderShadowCaster(this->b, matrix44());
        this->shadow->EndLight();
        this->shadow->EndScene();
    }

    // Not owned: it is valid for as long as the server holds its reference, that is, until Close.
    TestShader* shader = nullptr;
    zStaticShadowCaster2* a = nullptr;
    zStaticShadowCaster2* b = nullptr;
};

TEST_F(ShadowFrameTest, OpeningLoadsTheShadowEffectAndClosingGivesItBack)
{
    EXPECT_TRUE(this->shadow->IsOpen());
    EXPECT_STREQ("shaders:shadow.fx", this->shader->GetFilename().Get());
    EXPECT_EQ(zResource::Valid, this->shader->GetState());
    EXPECT_EQ(1, this->shader->GetRefCount());
    // An extra reference lets the shader outlive Close, so that its count can still be read: 2
    // before Close, 1 after it.
    this->shader->AddRef();
    this->shadow->Close();
    EXPECT_EQ(1, this->shader->GetRefCount());
    // This was the last reference, so this->shader must not be used from here on.
    this->shader->Release();
    EXPECT_TRUE(this->shadow->Open()) << "and opens again";
}

TEST_F(ShadowFrameTest, NoShadowsWhenSwitchedOffWithoutStencilOrOnTheExcludedAdapter)
{
    struct Row
    {
        const char* name;
        bool enabled;
        int stencilBits;
        zGfxServer2::DeviceIdentifier device;
        bool shadows;
    } rows[] = {
        {"shadows on", true, 8, zGfxServer2::GenericDevice, true},
        {"shadows switched off", false, 8, zGfxServer2::GenericDevice, false},
        {"no stencil bits", true, 0, zGfxServer2::GenericDevice, false},
        {"the excluded adapter", true, 8, zGfxServer2::Intel_82865G, false},
        {"another old adapter", true, 8, zGfxServer2::SiS_630, true},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.name);
        // Server and device keep their state between rows, so each row sets all three conditions
        // anew.
        this->shadow->SetEnableShadows(r.enabled);
        this->gfx->stencilBits = r.stencilBits;
        this->gfx->SetDeviceIdentifier(r.device);
        // Emptied so that the count below covers this BeginScene alone: a Z-fail and a pass
        // operation for front and for back faces make 4.
        this->shader->ints.clear();
        EXPECT_EQ(r.shadows, this->shadow->BeginScene());
        EXPECT_EQ(r.shadows ? 4u : 0u, this->shader->ints.size()) << "stencil operations written only with shadows";
        // A BeginScene that returns false leaves no scene open, so EndScene would assert, and the
        // next row can begin again without it.
        if (r.shadows)
        {
            this->shadow->EndScene();
        }
    }
}

TEST_F(ShadowFrameTest, TheStencilOperationsFollowTheVolumeMode)
{
    // Direct3D stencil operations: 1 keep, 7 increment, 8 decrement
    const struct
    {
        // Z-fail counts where the depth test fails, front faces down and back faces up; Z-pass
        // counts where it passes, front faces up and back faces down. The other operation keeps
        // the value.
        bool zFail;
        int frontZFail, frontPass, backZFail, backPass;
    } rows[] = {{true, 8, 1, 7, 1}, {false, 1, 7, 1, 8}};
    for (const auto& r : rows)
    {
        SCOPED_TRACE(r.zFail ? "Z-fail" : "Z-pass");
        // The mode has to be set before BeginScene, which is where the operations are written.
        this->shadow->SetUseZFail(r.zFail);
        ASSERT_TRUE(this->shadow->BeginScene());
        EXPECT_EQ(r.frontZFail, this->shader->ints[zShaderState::StencilFrontZFailOp]);
        EXPECT_EQ(r.frontPass, this->shader->ints[zShaderState::StencilFrontPassOp]);
        EXPECT_EQ(r.backZFail, this->shader->ints[zShaderState::StencilBackZFailOp]);
        EXPECT_EQ(r.backPass, this->shader->ints[zShaderState::StencilBackPassOp]);
        this->shadow->EndScene();
    }
}

TEST_F(ShadowFrameTest, AOnePassEffectDrawsEveryCasterOnceInsideThatPass)
{
    zLight light = shadowtest::Light(zLight::Point, vector3(0, 5, 0));
    light.SetRange(12.0f);
    this->DrawFrame(light);
    // With a single pass both draws share one begin and end instead of reopening the pass per
    // caster.
    const std::vector<std::string> expected = {"begin saving", "pass 0", "draw", "draw", "end pass", "end"};
    EXPECT_EQ(expected, this->gfx->calls);
    EXPECT_EQ(zLight::Point, this->shader->ints[zShaderState::LightType]);
    EXPECT_FLOAT_EQ(12.0f, this->shader->floats[zShaderState::LightRange]);
    EXPECT_EQ(this->shader, this->gfx->GetShader());
}

TEST_F(ShadowFrameTest, ATwoPassEffectDrawsEveryCasterTwiceEachTimeInItsOwnPass)
{
    // The passes run per caster, not per pass over all casters: a goes through pass 0 and pass 1
    // before b starts. That makes 14 entries, 6 for each caster plus the outer begin and end.
    this->shader->numPasses = 2;
    this->DrawFrame(shadowtest::Light(zLight::Directional, vector3(0, 0, 1)));
    const std::vector<std::string> expected = {"begin saving", "pass 0", "draw",     "end pass", "pass 1", "draw",
                                               "end pass",     "pass 0", "draw",     "end pass", "pass 1", "draw",
                                               "end pass",     "end"};
    EXPECT_EQ(expected, this->gfx->calls);
}

TEST_F(ShadowFrameTest, CastersSeeTheLightInTheirModelSpace)
{
    // a caster moved by 10 along x sees a point light at x = 10 right above it
    matrix44 model;
    model.set_translation(vector3(10, 0, 0));
    ASSERT_TRUE(this->shadow->BeginScene());
    this->shadow->BeginLight(shadowtest::Light(zLight::Point, vector3(10, 5, 0)));
    this->shadow->RenderShadowCaster(this->a, model);
    // The light at (10, 5, 0) less the caster's offset (10, 0, 0) gives (0, 5, 0).
    EXPECT_TRUE(this->shader->vectors[zShaderState::ModelLightPos].isequal(vector3(0, 5, 0), 1e-5f));
    EXPECT_TRUE(this->gfx->GetTransform(zGfxServer2::Model).translation().isequal(vector3(10, 0, 0), 0.0f));
    // Z-fail is on by default: 4 edges of 6 indices for the sides, and 12 faces of 3 for the two
    // caps.
    EXPECT_EQ(24 + 36, this->a->GetDrawNumIndices()) << "the four edges around +y";
    EXPECT_TRUE(this->a->GetFace(6).flag == false) << "the +y face sees the light";
    this->shadow->EndLight();

    // a directional light gives its direction, unmoved by the translation
    this->shadow->BeginLight(shadowtest::Light(zLight::Directional, vector3(0, 0, 1)));
    this->shadow->RenderShadowCaster(this->a, model);
    EXPECT_TRUE(this->shader->vectors[zShaderState::ModelLightPos].isequal(vector3(0, 0, 1), 1e-5f));
    this->shadow->EndLight();
    this->shadow->EndScene();
}

TEST_F(ShadowFrameTest, CallsOutOfOrderAreAssertions)
{
    const zLight light = shadowtest::Light(zLight::Point, vector3(0, 5, 0));
    EXPECT_ENGINE_DEATH(this->shadow->BeginLight(light), "inBeginScene");
    EXPECT_ENGINE_DEATH(this->shadow->EndScene(), "inBeginScene");
    // The remaining checks need an open scene, but no light is begun in it.
    ASSERT_TRUE(this->shadow->BeginScene());
    EXPECT_ENGINE_DEATH(this->shadow->BeginScene(), "!this->inBeginScene");
    EXPECT_ENGINE_DEATH(this->shadow->EndLight(), "inBeginLight");
    // The null caster is what gets reported here, even though no light is open either.
    EXPECT_ENGINE_DEATH(this->shadow->RenderShadowCaster(nullptr, matrix44()), "caster");
    this->shadow->EndScene();
}

TEST_F(ShadowFrameTest, ASpotLightReachesTheCasterWhichRejectsIt)
{
    ASSERT_TRUE(this->shadow->BeginScene());
    // BeginLight takes a spot light and writes its type to the effect; the error comes only once a
    // caster sets up its volume.
    this->shadow->BeginLight(shadowtest::Light(zLight::Spot, vector3(0, 5, 0)));
    EXPECT_EQ(zLight::Spot, this->shader->ints[zShaderState::LightType]);
    EXPECT_ENGINE_DEATH(this->shadow->RenderShadowCaster(this->a, matrix44()), "unsupported light type");
    this->shadow->EndLight();
    this->shadow->EndScene();
}

// Uses the plain fixture because ShadowFrameTest would have opened the server in SetUp already.
TEST_F(ShadowServerTest, AShadowEffectThatDoesNotLoadIsAnAssertion)
{
    // Made before Open under the name Open asks for, so the server gets this instance with its
    // failure switched on.
    auto* shader = static_cast<TestShader*>(this->gfx->NewShader("shaders:shadow.fx"));
    shader->fail = true;
    EXPECT_ENGINE_DEATH(this->shadow->Open(), "shadowShaderLoaded");
    shader->Release();
}
}
