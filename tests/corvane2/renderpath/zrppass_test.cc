/*
 * Drives the nested Begin and End calls of section, pass, phase and sequence by hand and checks
 * what reaches the graphics server and the shaders. Begin returns how many children or shader
 * passes the caller has to loop over, and 0 also when a pass skips itself. Render targets, clears,
 * hints and draws are read from the fixture's graphics server, which records them; shader calls
 * are read from a log kept for each shader. What a Begin changes, the matching End has to put
 * back, so several tests look at the state once more after End.
 */
#include "renderpath/zrppass.h"

#include <string>

#include "renderpathfixture.h"
#include "shadow2/zshadowserver2.h"
#include "support/testenv.h"
#include "variable/zvariableserver.h"

#include <gtest/gtest.h>

namespace
{
using RpPassTest = rptest::RenderPathTest;

TEST_F(RpPassTest, APassWithTheShadowConditionOnADeviceWithoutStencilDrawsNothing)
{
    zRenderPath2 rp;
    this->OpenRenderPath(rp, "<Section name=\"s\"><Pass name=\"shadow\" shadowEnabledCondition=\"true\" "
                             "clearStencil=\"0\" shader=\"passes\"><Phase shader=\"passes\" sort=\"None\" "
                             "lightMode=\"Off\"/></Pass></Section>");
    // Set after opening and before Begin, so the pass has to look at the stencil bits when it
    // begins.
    this->gfx->stencilBits = 0;
    zRpSection& section = rp.GetSection(0);
    ASSERT_EQ(1, section.Begin());
    zRpPass& pass = section.GetPass(0);
    // The pass declares one phase but returns 0, so a caller's loop over the phases does not run.
    EXPECT_EQ(0, pass.Begin());
    EXPECT_FALSE(pass.IsBegun());
    // End is called even though the pass did not begin. Callers may therefore pair the two calls
    // without asking IsBegun first.
    pass.End();
    section.End();
    EXPECT_TRUE(this->gfx->clears.empty());
    EXPECT_EQ(0, rptest::LogOf(rp.GetShader(0).GetShader(0)).begins);
}

TEST_F(RpPassTest, APassClearsItsTargetAndBeginsItsShaderWithOnePass)
{
    zRenderPath2 rp;
    this->OpenRenderPath(rp, "<RenderTarget name=\"scene\" format=\"A8R8G8B8\" relSize=\"0.5\"/>"
                             "<Section name=\"s\"><Pass name=\"p\" shader=\"passes\" technique=\"tCopy\" "
                             "renderTarget=\"scene\" clearColor=\"0.5 0.25 0 1\" clearDepth=\"0.75\" stats=\"false\">"
                             "<Phase shader=\"static\" sort=\"None\" lightMode=\"Off\"/></Pass></Section>");
    zRpSection& section = rp.GetSection(0);
    section.Begin();
    zRpPass& pass = section.GetPass(0);
    // The 1 counts the pass's phases, not its shader passes; those are checked through the log
    // below.
    ASSERT_EQ(1, pass.Begin());
    EXPECT_EQ(rp.GetRenderTarget(0).GetTexture(), this->gfx->GetRenderTarget(0));
    EXPECT_EQ(0, this->gfx->GetHints() & zGfxServer2::CountStats);
    // Colour and depth are both requested in the XML and must arrive in a single clear call.
    // Stencil is not requested, so it takes no part in the flags.
    ASSERT_EQ(1u, this->gfx->clears.size());
    EXPECT_EQ(3, this->gfx->clears[0].flags);
    EXPECT_FLOAT_EQ(0.25f, this->gfx->clears[0].green);
    EXPECT_FLOAT_EQ(0.75f, this->gfx->clears[0].z);
    rptest::ShaderLog& log = rptest::LogOf(pass.GetShader());
    EXPECT_EQ(1, log.begins);
    // The pass begins its shader with state saving on. A sequence begins its shader with it off,
    // as the test of the bound variables checks.
    EXPECT_TRUE(log.lastSaveState);
    EXPECT_EQ(1, log.passesBegun);
    EXPECT_EQ("tCopy", log.technique);

    zRpPhase& phase = pass.GetPhase(0);
    // The phase holds no sequence, so 0 is returned here without the phase having been skipped.
    EXPECT_EQ(0, phase.Begin());
    phase.End();
    pass.End();
    section.End();
    EXPECT_EQ(1, log.ends);
    EXPECT_EQ(1, log.passesEnded);
    // The target set by the pass must not stay on the server, or later drawing would land in the
    // texture instead of the display.
    EXPECT_EQ(nullptr, this->gfx->GetRenderTarget(0));
}

// Unlike a shader alias, a render target name is not checked when the render path opens. It is
// looked up when the pass begins, so opening succeeds here and the stop comes later.
TEST_F(RpPassTest, AnUnknownRenderTargetNameStopsTheProgramWhenThePassBegins)
{
    zRenderPath2 rp;
    this->OpenRenderPath(rp, "<Section name=\"s\"><Pass name=\"p\" renderTarget=\"nowhere\"/></Section>");
    zRpSection& section = rp.GetSection(0);
    section.Begin();
    EXPECT_ENGINE_DEATH(section.GetPass(0).Begin(), "zRpPass: invalid render target name: nowhere!");
    section.End();
}

// The render path declares no target of this name. The lookup must go on to the texture resources,
// where the test has put one; the test keeps its own reference until the pass has ended.
TEST_F(RpPassTest, ARenderTargetNameMayNameAnyTextureResource)
{
    zTexture2* other = this->gfx->NewRenderTarget("elsewhere", 32, 16, zTexture2::X8R8G8B8, zTexture2::RenderTargetColor);
    ASSERT_NE(nullptr, other);
    zRenderPath2 rp;
    this->OpenRenderPath(rp, "<Section name=\"s\"><Pass name=\"p\" renderTarget=\"elsewhere\"/></Section>");
    zRpPass& pass = rp.GetSection(0).GetPass(0);
    pass.Begin();
    EXPECT_EQ(other, this->gfx->GetRenderTarget(0));
    pass.End();
    other->Release();
}

TEST_F(RpPassTest, TheQuadCoversTheTargetWithTexelCentredCoordinates)
{
    zRenderPath2 rp;
    this->OpenRenderPath(rp, "<Section name=\"s\"><Pass name=\"post\" shader=\"passes\" drawQuad=\"true\"/></Section>");
    zRpPass& pass = rp.GetSection(0).GetPass(0);
    pass.Begin();
    // The draw is checked after End, so the test leaves open which of the two calls issues it.
    pass.End();
    ASSERT_EQ(1u, this->gfx->drawnVertices.size());
    const std::vector<float>& v = this->gfx->drawnVertices[0];
    // Four vertices of five floats: position x, y, z and then the texture coordinates u, v.
    ASSERT_EQ(20u, v.size());
    // The size of one pixel in texture space on the 1024 x 768 display. Clip space is 2 wide, so
    // there the same number is half a pixel: the right edge lies at 1 - 1/1024, and u runs from
    // 1/2048 to 1 - 1/2048.
    const float pw = 1.0f / 1024.0f;
    const float ph = 1.0f / 768.0f;
    const float expected[20] = {
        -1.0f,     1.0f,        0.0f, pw / 2,        ph / 2,
        -1.0f,     ph - 1.0f,   0.0f, pw / 2,        1.0f - ph / 2,
        1.0f - pw, 1.0f,        0.0f, 1.0f - pw / 2, ph / 2,
        1.0f - pw, ph - 1.0f,   0.0f, 1.0f - pw / 2, 1.0f - ph / 2,
    };
    for (int i = 0; i < 20; i++)
    {
        EXPECT_FLOAT_EQ(expected[i], v[i]) << "component " << i;
    }
    // Vertices 0 to 3 are top left, bottom left, top right and bottom right. The two triangles
    // share the edge from 1 to 2 and have the same winding, so culling treats them alike.
    EXPECT_EQ((std::vector<int>{0, 1, 2, 1, 3, 2}), this->gfx->drawnIndices[0]);
    // One transform is on the stack during the draw, and the model stack is empty again
    // afterwards; the quad's mesh is unbound as well.
    EXPECT_EQ(1, this->gfx->drawStackDepth);
    EXPECT_EQ(0, this->gfx->GetTransformStackDepth(zGfxServer2::Model));
    EXPECT_EQ(nullptr, this->gfx->GetVertexMesh());
}

TEST_F(RpPassTest, BoundVariablesReachTheShaderWithTheirCurrentValues)
{
    zRenderPath2 rp;
    this->OpenRenderPath(rp, "<Float name=\"Exposure\" value=\"2\"/>"
                             "<Section name=\"s\"><Pass name=\"p\" shader=\"passes\">"
                             "<Float name=\"Intensity0\" variable=\"Exposure\"/>"
                             "<Phase shader=\"passes\" sort=\"None\" lightMode=\"Off\">"
                             "<Sequence shader=\"static\" mvpOnly=\"true\"><Float name=\"Intensity1\" "
                             "variable=\"Exposure\"/></Sequence></Phase></Pass></Section>");
    zVariableServer* vs = zVariableServer::Instance();
    // Changed from 2 to 3.5 after opening, so a value copied while the XML was read would fail.
    // The pass and the sequence both have to fetch it when they begin.
    vs->SetFloatVariable(vs->FindVariableHandleByName("Exposure"), 3.5f);
    zRpPass& pass = rp.GetSection(0).GetPass(0);
    pass.Begin();
    EXPECT_FLOAT_EQ(3.5f, rptest::LogOf(pass.GetShader()).lastParams.GetArg(zShaderState::Intensity0).GetFloat());
    zRpPhase& phase = pass.GetPhase(0);
    ASSERT_EQ(1, phase.Begin());
    zRpSequence& seq = phase.GetSequence(0);
    ASSERT_EQ(1, seq.Begin(zRpShader::PointLight));
    EXPECT_NE(0, this->gfx->GetHints() & zGfxServer2::MvpOnly);
    // Index 1 is the alias "static", the sequence's own shader, in the variant handed to Begin.
    // The phase's shader is a different one.
    zShader2* variant = rp.GetShader(1).GetShader(zRpShader::PointLight);
    EXPECT_EQ(variant, seq.GetCurrentShader());
    EXPECT_FALSE(rptest::LogOf(variant).lastSaveState);
    EXPECT_FLOAT_EQ(3.5f, rptest::LogOf(variant).lastParams.GetArg(zShaderState::Intensity1).GetFloat());
    seq.BeginPass(0);
    seq.EndPass();
    seq.End();
    EXPECT_FALSE(seq.IsBegun());
    // The mvpOnly hint belongs to the sequence and must be gone after its End, before the next
    // sequence draws.
    EXPECT_EQ(0, this->gfx->GetHints() & zGfxServer2::MvpOnly);
    phase.End();
    pass.End();
}

TEST_F(RpPassTest, BeginningASectionTwiceIsAnAssertionFailure)
{
    zRenderPath2 rp;
    this->OpenRenderPath(rp, "<Section name=\"s\"/>");
    rp.GetSection(0).Begin();
    // The expected text is the asserted condition itself, so renaming the member inBegin breaks
    // this test.
    EXPECT_ENGINE_DEATH(rp.GetSection(0).Begin(), "!this->inBegin");
    rp.GetSection(0).End();
}
}

namespace
{
TEST_F(RpPassTest, APassWithTheShadowConditionIsSkippedWhileShadowsAreSwitchedOff)
{
    zShadowServer2* shadows = static_cast<zShadowServer2*>(this->ks->New("zshadowserver2", "/sys/servers/shadow"));
    ASSERT_NE(nullptr, shadows);
    shadows->SetEnableShadows(false);
    zRenderPath2 rp;
    this->OpenRenderPath(rp, "<Section name=\"s\"><Pass name=\"shadow\" shadowEnabledCondition=\"true\" "
                             "clearStencil=\"0\"/></Section>");
    zRpPass& pass = rp.GetSection(0).GetPass(0);
    EXPECT_EQ(0, pass.Begin());
    pass.End();
    shadows->SetEnableShadows(true);
    // The pass has no phases, so Begin returns 0 here too. IsBegun and the number of clears are
    // what tell this pass from the skipped one above.
    EXPECT_EQ(0, pass.Begin());
    EXPECT_TRUE(pass.IsBegun());
    pass.End();
    EXPECT_EQ(1u, this->gfx->clears.size());
}
}
