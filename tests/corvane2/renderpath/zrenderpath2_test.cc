/*
 * Opens zRenderPath2 objects on small XML documents and checks what they hold afterwards: shader
 * variants, render target textures and the indices that names resolve to. The usual path is
 * SetFilename, OpenXml, Open, CloseXml; the fixture's OpenRenderPath wraps it and supplies two
 * shaders, "passes" at index 0 and "static" at index 1, around the elements a test passes in.
 * Results are read from the render path itself, from the resource server and from a captured log.
 * Mistakes that stop the program are tested by matching the message. The last test opens the
 * sample render path from the data folder instead of a written one.
 */
#include "renderpath/zrenderpath2.h"

#include <algorithm>
#include <string>

#include "file/zfileserver2.h"
#include "renderpathfixture.h"
#include "resource/zresourceserver.h"
#include "support/capturinglog.h"
#include "support/testenv.h"

#include <gtest/gtest.h>

namespace
{
using RenderPath2Test = rptest::RenderPathTest;

// The expected names stand in the order of the variant indices, because the loop uses one index
// for both the array and GetShader. Reordering the variants or adding one means changing the array
// with them.
TEST_F(RenderPath2Test, EachShaderLoadsItsSixVariants)
{
    zRenderPath2 rp;
    this->OpenRenderPath(rp, "");
    ASSERT_EQ(2, rp.GetNumShaders());
    const char* const expected[] = {
        "shaders:passes.fx",         "shaders:passes_point.fx",      "shaders:passes_dir.fx",
        "shaders:passes_pointshadow.fx", "shaders:passes_dirshadow.fx", "shaders:debug.fx",
    };
    const zRpShader& shader = rp.GetShader(0);
    for (int variant = 0; variant < zRpShader::NumVariants; variant++)
    {
        SCOPED_TRACE(variant);
        EXPECT_STREQ(expected[variant], shader.GetShader(variant)->GetFilename().Get());
        EXPECT_TRUE(shader.GetShader(variant)->IsLoaded());
    }
}

TEST_F(RenderPath2Test, ShadersOfOneFileShareTheirVariantsAndAllShareTheDebugShader)
{
    zRenderPath2 rp;
    // Two aliases name the same file and a third names another, so variants shared through the
    // file can be told apart from the debug shader, which is shared across files as well.
    rp.SetFilename(this->WriteRenderPath("<RenderPath name=\"t\" shaderPath=\"home:shaders\"><Shaders>"
                                         "<Shader name=\"a\" file=\"shaders:same.fx\"/>"
                                         "<Shader name=\"b\" file=\"shaders:same.fx\"/>"
                                         "<Shader name=\"c\" file=\"shaders:other.fx\"/>"
                                         "</Shaders></RenderPath>")
                       .c_str());
    ASSERT_TRUE(rp.OpenXml());
    ASSERT_TRUE(rp.Open());
    rp.CloseXml();
    for (int variant = 0; variant < zRpShader::NumVariants; variant++)
    {
        SCOPED_TRACE(variant);
        EXPECT_EQ(rp.GetShader(0).GetShader(variant), rp.GetShader(1).GetShader(variant));
    }
    EXPECT_EQ(rp.GetShader(0).GetShader(zRpShader::Debug), rp.GetShader(2).GetShader(zRpShader::Debug));
    // The counterpart of the loop above: without it, a render path that handed one shader to all
    // aliases would pass as well.
    EXPECT_NE(rp.GetShader(0).GetShader(0), rp.GetShader(2).GetShader(0));
    // eleven distinct files: five variants each plus the one debug shader
    std::vector<std::string> files = rptest::LoadedShaderFiles();
    // shaders:shared.fx is not a variant of same.fx or other.fx, so it is taken out before
    // counting. The erase and remove pair does nothing if the name is absent.
    files.erase(std::remove(files.begin(), files.end(), "shaders:shared.fx"), files.end());
    EXPECT_EQ(11u, files.size());
}

TEST_F(RenderPath2Test, AVariantWithoutAFileExtensionGetsTheSuffixAppended)
{
    EXPECT_STREQ("shaders:water_dir.fx", zRpShader::VariantPath("shaders:water", zRpShader::DirLight).Get());
    // The suffix goes in front of the final extension, so the earlier dot in "a.b.fx" stays part
    // of the name. In the line above there is no extension, and the suffix brings its own ".fx"
    // along.
    EXPECT_STREQ("shaders:a.b_point.fx", zRpShader::VariantPath("shaders:a.b.fx", zRpShader::PointLight).Get());
}

TEST_F(RenderPath2Test, AShaderThatCannotBeLoadedStopsTheProgram)
{
    // The message has to carry both the alias and the file name, since the alias is what a reader
    // finds in the XML. The render path is built inside the block, so nothing half opened is left
    // to the test.
    EXPECT_ENGINE_DEATH(
        {
            zRenderPath2 rp;
            rp.SetFilename(this->WriteRenderPath("<RenderPath name=\"t\" shaderPath=\"p\"><Shaders>"
                                                 "<Shader name=\"a\" file=\"shaders:missing.fx\"/>"
                                                 "</Shaders></RenderPath>")
                               .c_str());
            rp.OpenXml();
            rp.Open();
        },
        "render path shader 'a'.*could not load shader file 'shaders:missing.fx'!");
}

struct TargetCase
{
    const char* attributes;
    int width;
    int height;
};

TEST_F(RenderPath2Test, RenderTargetsAreAbsoluteOnlyWhenBothSizesAreGiven)
{
    // A height of 0 counts as not given, so the third row falls back to relSize: 0.5 of 1024 x 768
    // is 512 x 384. A width alone is ignored, and without relSize the target has the full display
    // size. For 0.3 the products are 307.2 and 230.4, which come out as 307 x 230.
    const TargetCase cases[] = {
        {"width=\"256\" height=\"128\"", 256, 128},
        {"relSize=\"0.5\"", 512, 384},
        {"relSize=\"0.5\" width=\"300\" height=\"0\"", 512, 384},
        {"width=\"512\"", 1024, 768},
        {"", 1024, 768},
        {"relSize=\"0.3\"", 307, 230},
        {"width=\"65535\" height=\"1\"", 65535, 1},  // the largest side a texture holds
    };
    int index = 0;
    for (const TargetCase& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        zRenderPath2 rp;
        // Textures can be found by name in the resource server, so each row gets a name of its own
        // and cannot pick up the texture of another.
        const std::string name = "rt" + std::to_string(index++);
        this->OpenRenderPath(rp, "<RenderTarget name=\"" + name + "\" format=\"A8R8G8B8\" " + c.attributes + "/>");
        ASSERT_EQ(1, rp.GetNumRenderTargets());
        zTexture2* texture = rp.GetRenderTarget(0).GetTexture();
        ASSERT_NE(nullptr, texture);
        EXPECT_EQ(c.width, texture->GetWidth());
        EXPECT_EQ(c.height, texture->GetHeight());
        EXPECT_EQ(zTexture2::A8R8G8B8, texture->GetFormat());
        EXPECT_TRUE(texture->IsRenderTarget());
        EXPECT_EQ(0, rp.FindRenderTargetIndex(name.c_str()));
    }
}

// Opening goes on when a size is refused: the target keeps its entry and its index but has no
// texture, so code that uses GetTexture must expect null here. The rows cover both ends of the
// range, for example 0.0001 of 1024 is about 0.1 pixel, and values that are no usable number at
// all.
TEST_F(RenderPath2Test, ARenderTargetOfASizeNoTextureCanHoldIsRefusedByName)
{
    // the display mode is 1024 x 768; a texture keeps each side in 16 bits
    const char* const attributes[] = {
        "relSize=\"4444444\"",  // beyond an int
        "relSize=\"-5000000\"",
        "relSize=\"nan\"",
        "relSize=\"inf\"",
        "relSize=\"100\"",                 // 102400 x 76800: fits an int, not 16 bits
        "width=\"70000\" height=\"16\"",   // absolute, one side beyond 16 bits
        "relSize=\"0.0001\"",              // under one pixel
        "relSize=\"0\"",
    };
    int index = 0;
    for (const char* a : attributes)
    {
        SCOPED_TRACE(a);
        const std::string name = "huge" + std::to_string(index++);
        testenv::CapturingLog log;
        this->ks->SetLogHandler(&log);
        zRenderPath2 rp;
        this->OpenRenderPath(rp, "<RenderTarget name=\"" + name + "\" format=\"A8R8G8B8\" " + a + "/>");
        // The log lives on this iteration's stack, so the handler is taken away before the log is
        // destroyed. It also limits the captured text to the opening.
        this->ks->SetLogHandler(nullptr);
        ASSERT_EQ(1, rp.GetNumRenderTargets());
        EXPECT_EQ(nullptr, rp.GetRenderTarget(0).GetTexture());
        // A refused target must not leave an empty texture resource behind under its name, where a
        // later lookup would find it.
        EXPECT_EQ(nullptr, zResourceServer::Instance()->FindResource(name.c_str(), zResource::Texture));
        EXPECT_TRUE(log.Contains("render path: render target '" + name + "' is not made: its size ")) << log.text;
    }
}

TEST_F(RenderPath2Test, ClosingReleasesTheRenderTargetTextures)
{
    zRenderPath2 rp;
    this->OpenRenderPath(rp, "<RenderTarget name=\"rtc\" format=\"X8R8G8B8\"/>");
    zTexture2* texture = rp.GetRenderTarget(0).GetTexture();
    ASSERT_NE(nullptr, texture);
    // The zRef does not keep the texture alive; it turns invalid when the texture is destroyed.
    // That shows Close gave up the last reference, which the raw pointer could not tell.
    zRef<zTexture2> watch(texture);
    rp.Close();
    EXPECT_FALSE(rp.IsOpen());
    EXPECT_FALSE(watch.isvalid());
    EXPECT_EQ(0, rp.GetNumRenderTargets());
    // Close empties the list of render targets but keeps the shader entries, here the two from the
    // fixture.
    EXPECT_EQ(2, rp.GetNumShaders());
}

// Names are compared with case, a miss gives -1, and with duplicates the lowest index wins: "b"
// stands at 1 and 2, and 1 is returned.
TEST_F(RenderPath2Test, FindSectionIndexReturnsTheFirstOfTwoSameNames)
{
    zRenderPath2 rp;
    this->OpenRenderPath(rp, "<Section name=\"a\"/><Section name=\"b\"/><Section name=\"b\"/>");
    EXPECT_EQ(1, rp.FindSectionIndex("b"));
    EXPECT_EQ(-1, rp.FindSectionIndex("B"));
    EXPECT_EQ(0, rp.FindShaderIndex("passes"));
    EXPECT_EQ(-1, rp.FindShaderIndex("PASSES"));
}

TEST_F(RenderPath2Test, AnUnknownShaderAliasInAPassStopsTheProgram)
{
    // The alias is checked while the render path opens, before any section begins. The parentheses
    // are escaped because the expected message is a regular expression.
    EXPECT_ENGINE_DEATH(
        {
            zRenderPath2 rp;
            this->OpenRenderPath(rp, "<Section name=\"s\"><Pass name=\"p\" shader=\"nope\"/></Section>");
        },
        "zRpPass::Validate\\(\\): couldn't find shader alias 'nope' in render path xml file!");
}

TEST_F(RenderPath2Test, AnUnknownShaderAliasInASequenceStopsTheProgram)
{
    // The phase names a known shader, so the one bad alias is in the sequence and the message must
    // come from there. This shows that the check reaches down to the innermost level.
    EXPECT_ENGINE_DEATH(
        {
            zRenderPath2 rp;
            this->OpenRenderPath(rp, "<Section name=\"s\"><Pass name=\"p\"><Phase shader=\"passes\" sort=\"None\" "
                                     "lightMode=\"Off\"><Sequence shader=\"gone\"/></Phase></Pass></Section>");
        },
        "zRpSequence::Validate\\(\\): couldn't find shader alias 'gone' in render path xml file!");
}

// The pass names an alias that comes later in the document, so it cannot be resolved while the
// section is being read. "late" is the sole shader here, hence index 0.
TEST_F(RenderPath2Test, ShadersDeclaredAfterTheSectionsStillResolve)
{
    zRenderPath2 rp;
    rp.SetFilename(this->WriteRenderPath("<RenderPath name=\"t\" shaderPath=\"p\">"
                                         "<Section name=\"s\"><Pass name=\"p\" shader=\"late\"/></Section>"
                                         "<Shaders><Shader name=\"late\" file=\"shaders:late.fx\"/></Shaders>"
                                         "</RenderPath>")
                       .c_str());
    ASSERT_TRUE(rp.OpenXml());
    ASSERT_TRUE(rp.Open());
    rp.CloseXml();
    EXPECT_EQ(0, rp.GetSection(0).GetPass(0).GetShaderIndex());
}

TEST_F(RenderPath2Test, RedirectedRenderTargetsAreResetByName)
{
    zRenderPath2 rp;
    this->OpenRenderPath(rp, "<RenderTarget name=\"main\" format=\"X8R8G8B8\"/>"
                             "<Section name=\"s\" mainRenderTarget=\"main\">"
                             "<Pass name=\"a\" renderTarget=\"main\"/><Pass name=\"b\"/></Section>");
    zTexture2* own = this->gfx->NewRenderTarget("offscreen", 64, 64, zTexture2::X8R8G8B8, zTexture2::RenderTargetColor);
    ASSERT_NE(nullptr, own);
    zRpSection& section = rp.GetSection(0);
    // The redirect goes by name: pass "a" names the section's main target and receives the
    // texture, while pass "b" names no target and stays at null.
    section.SetRenderTarget(section.GetMainRenderTarget(), own);
    EXPECT_EQ(own, section.GetPass(0).GetRenderTarget());
    EXPECT_EQ(nullptr, section.GetPass(1).GetRenderTarget());
    section.ResetRenderTargets();
    EXPECT_EQ(nullptr, section.GetPass(0).GetRenderTarget());
    // The test's own reference is given back after the reset, when the pass no longer points at
    // the texture.
    own->Release();
}
}

namespace
{
TEST_F(RenderPath2Test, TheSampleRenderPathOpensAndItsPostPassReadsTheSceneTarget)
{
    // Points the "shaders" assign at the exported data, so the real XML and its shader files are
    // read. The counts, indices and names below mirror that XML and change together with it.
    zFileServer2::Instance()->SetAssign("shaders", BRINHOLT_DATA_DIR "/export/shaders/");
    zRenderPath2 rp;
    rp.SetFilename("shaders:renderpath.xml");
    ASSERT_TRUE(rp.OpenXml());
    EXPECT_STREQ("sample", rp.GetName().Get());
    ASSERT_TRUE(rp.Open());
    rp.CloseXml();
    // rp_post, rp_scene, static, surface (the textured surfaces), swing, particle, glow (the
    // hotspots'), skin, grass, sky, and the windows' ui and uitext
    EXPECT_EQ(12, rp.GetNumShaders());
    ASSERT_EQ(3, rp.GetNumRenderTargets());
    EXPECT_EQ(512, rp.GetRenderTarget(1).GetTexture()->GetWidth());
    EXPECT_EQ(128, rp.GetRenderTarget(2).GetTexture()->GetHeight());
    const int section = rp.FindSectionIndex("default");
    ASSERT_NE(-1, section);
    zRpSection& s = rp.GetSection(section);
    const int post = s.FindPassIndex("post");
    ASSERT_NE(-1, post);
    const zRpPass& pass = s.GetPass(post);
    EXPECT_TRUE(pass.GetDrawFullscreenQuad());
    // Target 0 must arrive as the post pass's DiffMap0 texture; this is the link by which the pass
    // reads the rendered scene.
    EXPECT_EQ(rp.GetRenderTarget(0).GetTexture(),
              pass.GetShaderParams().GetArg(zShaderState::DiffMap0).GetTexture());
    EXPECT_TRUE(s.GetPass(s.FindPassIndex("gui")).GetDrawGui());
    // the framework's windows: after the scene's copy, under the engine GUI, with the fixed camera
    const int ui = s.FindPassIndex("ui");
    ASSERT_NE(-1, ui);
    EXPECT_TRUE(s.GetPass(ui).GetFixedCamera());
    EXPECT_FALSE(pass.GetFixedCamera());
    // Passes are kept in document order, so comparing indices checks the drawing order: post, then
    // ui, then gui.
    EXPECT_LT(post, ui);
    EXPECT_LT(ui, s.FindPassIndex("gui"));
    EXPECT_TRUE(s.GetPass(s.FindPassIndex("occlusion")).GetOcclusionQuery());
}
}
