/*
 * Exercises the shader class from effect file to drawn pixels. Effects are written as files whose
 * names carry a vertex and a pixel profile, then loaded by their base name. The tests cover
 * parameter blocks and the writes they cause, technique selection, the fallback for a missing
 * effect, and the fatal errors for effects that cannot be built. One test renders an indexed quad
 * through both passes of an effect and compares the resulting colours, with the transform arriving
 * through a separate shared shader.
 */
#include "gfx2/zd3d9shader.h"

#include <gtest/gtest.h>

#include <cstring>

#include "d3d9resourcefixture.h"
#include "gfx2/zd3d9mesh.h"
#include "gfx2/zd3d9texture.h"
#include "mathlib/matrix44.h"
#include "mathlib/vector3.h"
#include "mathlib/vector4.h"
#include "platform/gfx/device.h"
#include "support/testenv.h"

namespace
{
using d3d9rsrc::TwoPassEffect;

// Adds to the resource fixture a two-pass effect on disk, a quad to draw and a helper that renders
// it off screen. Meshes and shaders handed to a test are released by that test.
class ShaderTest : public d3d9rsrc::D3D9ResourceFixture
{
protected:
    void SetUp() override
    {
        D3D9ResourceFixture::SetUp();
        // The suffix is part of the name the loader looks for: LoadShader("twopass") ends up at
        // this file when the 3.0 profiles are in use.
        this->WriteShader("twopass_vs_3_0_ps_3_0", TwoPassEffect);
    }

    // a quad over the left half of the target in clip space, drawn from indices
    zD3D9Mesh* MakeQuad()
    {
        auto* mesh = static_cast<zD3D9Mesh*>(this->gfx->NewMesh("quad"));
        mesh->SetVertexComponents(zMesh2::Coord);
        // The width counts floats, not bytes: three for a position. DrawFrame multiplies it by 4
        // to get the 12-byte stride.
        mesh->SetVertexWidth(3);
        mesh->SetNumVertices(4);
        mesh->SetNumIndices(6);
        // The components and counts have to be set before Load, and the buffers are locked after
        // it.
        EXPECT_TRUE(mesh->Load());
        // The corners run from x = -1 to 0 over the full height. The index list splits them into
        // two triangles that share the edge from corner 0 to corner 2.
        const float vertices[12] = {-1, -1, 0.5f, 0, -1, 0.5f, 0, 1, 0.5f, -1, 1, 0.5f};
        const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
        // The copy sizes must match the counts above: 4 vertices of 12 bytes are 48 bytes, and 6
        // indices of 2 bytes are 12.
        memcpy(mesh->LockVertices(), vertices, sizeof(vertices));
        mesh->UnlockVertices();
        memcpy(mesh->LockIndices(), indices, sizeof(indices));
        mesh->UnlockIndices();
        return mesh;
    }

    // target pixels (ARGB, rows from the top) of one frame drawing the mesh with every pass of
    // the shader into a render target, read back through a plain surface
    std::vector<uint32_t> DrawFrame(zD3D9Shader* shader, zD3D9Mesh* mesh)
    {
        platform::gfx::Device* device = this->gfx->GetD3D9Device();
        auto* target = static_cast<zD3D9Texture*>(
            this->gfx->NewRenderTarget("target", Width, Height, zTexture2::A8R8G8B8, zTexture2::RenderTargetColor));
        EXPECT_TRUE(target->Load());
        // Remembered so that the device can be pointed back at it before the temporary target is
        // released.
        platform::gfx::Surface* backBuffer = device->GetRenderTarget(0);
        EXPECT_TRUE(this->gfx->BeginFrame());
        // Set before the scene is cleared, so that both the clear and the draw land in the target
        // and not in the back buffer.
        device->SetRenderTarget(0, target->GetSurface());
        EXPECT_TRUE(this->gfx->BeginScene());
        this->gfx->Clear(zGfxServer2::ColorBuffer, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0);
        device->SetVertexDeclaration(mesh->GetVertexDeclaration());
        device->SetStreamSource(0, mesh->GetVertexBuffer(), 0, mesh->GetVertexWidth() * 4);
        device->SetIndices(mesh->GetIndexBuffer());
        // Begin answers how many passes the current technique has. Each one draws the whole mesh
        // again, with BeginPass and EndPass around the draw.
        const int passes = shader->Begin(false);
        for (int i = 0; i < passes; i++)
        {
            shader->BeginPass(i);
            // Base vertex 0, lowest index 0, 4 vertices, first index 0, 2 triangles: fixed to the
            // shape MakeQuad builds, so another mesh would need other numbers.
            device->DrawIndexedPrimitive(platform::gfx::PrimitiveType::TriangleList, 0, 0, 4, 0, 2);
            shader->EndPass();
        }
        shader->End();
        this->gfx->EndScene();
        this->gfx->EndFrame();

        // The plain surface has the target's size and format, as the transfer from the render
        // target copies pixel for pixel without scaling or converting.
        auto* copy = static_cast<zD3D9Texture*>(this->gfx->NewTexture("copy"));
        copy->SetType(zTexture2::TEXTURE_PLAINSURFACE);
        copy->SetFormat(zTexture2::A8R8G8B8);
        copy->SetWidth(Width);
        copy->SetHeight(Height);
        copy->SetUsage(zTexture2::CreateEmpty);
        EXPECT_TRUE(copy->Load());
        EXPECT_EQ(platform::gfx::Result::Ok, device->GetRenderTargetData(target->GetSurface(), copy->GetPlainSurface()));
        // Done before target->Release(), so the device is not left drawing into a surface that is
        // going away.
        device->SetRenderTarget(0, backBuffer);
        std::vector<uint32_t> pixels = d3d9rsrc::ReadPlainSurface(copy);
        copy->Release();
        target->Release();
        return pixels;
    }
};

using d3d9rsrc::Near;
}

TEST_F(ShaderTest, AFrameDrawsAnIndexedMeshThroughTwoPassesWithSharedParameters)
{
    zD3D9Shader* shader = this->LoadShader("twopass");
    zD3D9Mesh* mesh = this->MakeQuad();
    zShaderParams block;
    block.SetArg(zShaderState::MatDiffuse, zShaderArg(vector4(0.75f, 0.0f, 0.0f, 1.0f)));
    block.SetArg(zShaderState::Color0, zShaderArg(vector4(0.0f, 0.0f, 1.0f, 1.0f)));
    block.SetArg(zShaderState::Intensity0, zShaderArg(0.5f));
    shader->SetParams(block);
    // the transform moves the quad to the right half; it is set on the shared shader only,
    // as the graphics server sets it, and the effect sees it through the shared parameter
    zD3D9Shader* shared = this->LoadShader("shared");
    // Vectors are rows here, so the translation sits in the last row: x + 1 moves the quad from
    // -1..0 to 0..1.
    const matrix44 right(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 1);
    shared->SetMatrix(zShaderState::ModelViewProjection, right);

    std::vector<uint32_t> pixels = this->DrawFrame(shader, mesh);
    // Samples at a quarter and at three quarters of the width, halfway down: the middle of the
    // quad's old place and of its new one.
    const uint32_t left = pixels[size_t(Height / 2 * Width + Width / 4)];
    const uint32_t inside = pixels[size_t(Height / 2 * Width + 3 * Width / 4)];
    // red from the first pass plus half blue from the second
    EXPECT_TRUE(Near(0xffbf0080u, inside)) << std::hex << inside;
    EXPECT_TRUE(Near(0xff000000u, left)) << std::hex << left;
    mesh->Release();
    shader->Release();
    shared->Release();
}

TEST_F(ShaderTest, SetParamsWritesOnlyWhatChangedAndEverythingAfterALostDevice)
{
    zD3D9Shader* shader = this->LoadShader("twopass");
    zShaderParams block;
    block.SetArg(zShaderState::Color0, zShaderArg(vector4(1, 2, 3, 4)));
    block.SetArg(zShaderState::Intensity0, zShaderArg(0.5f));
    block.SetArg(zShaderState::CullMode, zShaderArg(2));
    block.SetArg(zShaderState::Time, zShaderArg(1.0f));  // not declared by the effect: skipped
    block.SetArg(zShaderState::MatDiffuse, zShaderArg());  // Void: skipped

    // The counter keeps running over the server's life, so the checks use differences from this
    // starting value.
    const int before = this->gfx->GetStatShaderParamSets();
    shader->SetParams(block);
    // Five arguments are in the block, but just Color0, Intensity0 and CullMode are sent: the
    // other two are skipped.
    EXPECT_EQ(before + 3, this->gfx->GetStatShaderParamSets());
    shader->SetParams(block);
    EXPECT_EQ(before + 3, this->gfx->GetStatShaderParamSets()) << "the same block again writes nothing";

    block.SetArg(zShaderState::Intensity0, zShaderArg(0.25f));
    shader->SetParams(block);
    // One value changed, so one write is added, not three.
    EXPECT_EQ(before + 4, this->gfx->GetStatShaderParamSets());
    EXPECT_EQ(0.25f, shader->GetCurrentParams().GetArg(zShaderState::Intensity0).GetFloat());

    // an Int is not equal to a Float of the same number: written
    block.SetArg(zShaderState::Intensity0, zShaderArg(0));
    shader->SetParams(block);
    EXPECT_EQ(before + 5, this->gfx->GetStatShaderParamSets());

    shader->OnLost();
    EXPECT_EQ(zResource::Lost, shader->GetState());
    shader->OnRestored();
    EXPECT_EQ(zResource::Valid, shader->GetState());
    shader->SetParams(block);
    // After a lost device the remembered values no longer count as sent. All three usable
    // arguments are written again although the block is unchanged: 5 + 3 = 8.
    EXPECT_EQ(before + 8, this->gfx->GetStatShaderParamSets());
    shader->Release();
}

TEST_F(ShaderTest, ParametersBindByTheirShaderStateNames)
{
    zD3D9Shader* shader = this->LoadShader("twopass");
    EXPECT_TRUE(shader->IsParameterUsed(zShaderState::ModelViewProjection));
    EXPECT_TRUE(shader->IsParameterUsed(zShaderState::Color0));
    // Time is a known state that this effect does not declare, so it has no parameter to bind to.
    EXPECT_FALSE(shader->IsParameterUsed(zShaderState::Time));
    // SetVector3 stores and sends (x, y, z, 1)
    shader->SetVector3(zShaderState::Color0, vector3(1, 2, 3));
    const vector4 v = shader->GetCurrentParams().GetArg(zShaderState::Color0).GetVector4();
    EXPECT_EQ(1.0f, v.x);
    EXPECT_EQ(2.0f, v.y);
    EXPECT_EQ(3.0f, v.z);
    EXPECT_EQ(1.0f, v.w);
    shader->Release();
}

TEST_F(ShaderTest, AnUnknownTechniqueSelectsTheFirst)
{
    zD3D9Shader* shader = this->LoadShader("twopass");
    EXPECT_TRUE(shader->HasTechnique("Other"));
    EXPECT_FALSE(shader->HasTechnique("Missing"));
    // Index 1 is chosen first so that the fall back to index 0 below is a visible change.
    EXPECT_TRUE(shader->SetTechnique("Other"));
    EXPECT_EQ(1, shader->GetTechnique());
    // An unknown name still returns true. Code that must know whether a technique exists has to
    // ask HasTechnique.
    EXPECT_TRUE(shader->SetTechnique("Missing"));
    EXPECT_EQ(0, shader->GetTechnique());
    EXPECT_EQ(2, shader->Begin(false));
    shader->End();
    shader->Release();
}

TEST_F(ShaderTest, AMissingEffectFallsBackToTheObsoleteEffectOfItsProfiles)
{
    // No water effect is written. The fixture's obsolete effect takes its place, and the shader
    // ends up Valid, so the log is what tells the two cases apart.
    zD3D9Shader* shader = this->LoadShader("water");
    EXPECT_EQ(zResource::Valid, shader->GetState());
    EXPECT_NE(std::string::npos,
              this->log.text.find("zD3D9Shader: could not load shader file 'shaders:water_vs_3_0_ps_3_0', "
                                  "falling back to 'obsolete' shader!\n"))
        << this->log.text;
    shader->Release();
}

TEST_F(ShaderTest, BelowTheDx9FeatureSetTheLowestProfilesAreRead)
{
    // Must come before the load, because the profiles become part of the file name that is looked
    // up.
    this->gfx->SetFeatureSetOverride(zGfxServer2::DX8);
    zD3D9Shader* shader = this->LoadShader("water");
    EXPECT_NE(std::string::npos, this->log.text.find("'shaders:water_vs_2_0_ps_2_0'")) << this->log.text;
    shader->Release();
}

TEST_F(ShaderTest, AMissingFallbackIsFatal)
{
    // The fallback file has to exist for remove to return 0, which confirms that its absence below
    // is this test's doing.
    ASSERT_EQ(0, remove((this->shaderDir + "/obsolete_vs_3_0_ps_3_0").c_str()));
    // The load runs in a child process that dies, so the parent gets no shader and has nothing to
    // release.
    EXPECT_ENGINE_DEATH(this->LoadShader("water"),
                        "zD3D9Shader: failed to load fallback shader 'shaders:obsolete_vs_3_0_ps_3_0'!");
}

TEST_F(ShaderTest, AnEffectThatDoesNotCompileLogsTheCompilerBeforeTheFatalError)
{
    // The vertex stage is valid and the fragment stage uses an undeclared name. That name must
    // turn up in the output ahead of the fatal message, as the pattern's order demands.
    this->WriteShader("broken_vs_3_0_ps_3_0", R"(<effect><technique name="t"><pass>
<vertex><![CDATA[void main() { gl_Position = vec4(0.0); }]]></vertex>
<fragment><![CDATA[out vec4 c; void main() { c = notDeclaredAnywhere; }]]></fragment>
</pass></technique></effect>)");
    // the log handler prints to standard output in the child
    this->ks->SetLogHandler(nullptr);
    EXPECT_ENGINE_DEATH(this->LoadShader("broken"),
                        "notDeclaredAnywhere(.|\n)*zD3D9Shader: failed to create effect from file "
                        "'shaders:broken_vs_3_0_ps_3_0'");
}

TEST_F(ShaderTest, AnEffectFileThatDoesNotParseLogsWhyBeforeTheFatalError)
{
    this->WriteShader("bad_vs_3_0_ps_3_0", "<effect><technique name=\"t\"></effect>");
    this->ks->SetLogHandler(nullptr);
    EXPECT_ENGINE_DEATH(this->LoadShader("bad"),
                        "line 1(.|\n)*zD3D9Shader: failed to create effect from file 'shaders:bad_vs_3_0_ps_3_0'");
}
