// Whole frames through the graphics server's own interface: meshes and shaders made by the
// server, transforms sent through the shared parameter pool, the frame protocol, and the
// pixels read back through the server's own copy from the back buffer.
#include "gfx2/zd3d9server.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "d3d9resourcefixture.h"
#include "gfx2/zd3d9mesh.h"
#include "gfx2/zd3d9texture.h"
#include "mathlib/matrix44.h"
#include "mathlib/vector4.h"
#include "platform/gfx/device.h"

namespace
{
// Two passes over one mesh placed by the shared ModelViewProjection: the first writes the
// object's MatDiffuse, the second adds Color0 with additive blending.
const char* const FrameEffect = R"(<effect>
  <parameter name="ModelViewProjection" type="matrix" shared="true"/>
  <parameter name="MatDiffuse" type="float4" value="0 0 0 1"/>
  <parameter name="Color0" type="float4" value="0 0 0 0"/>
  <technique name="Default">
    <pass name="base">
      <state name="ZEnable" value="false"/>
      <state name="AlphaBlendEnable" value="false"/>
      <vertex><![CDATA[
in vec3 position;
void main() { gl_Position = ModelViewProjection * vec4(position, 1.0); }
]]></vertex>
      <fragment><![CDATA[
out vec4 fragColor;
void main() { fragColor = MatDiffuse; }
]]></fragment>
    </pass>
    <pass name="add">
      <state name="ZEnable" value="false"/>
      <state name="AlphaBlendEnable" value="true"/>
      <state name="SrcBlend" value="one"/>
      <state name="DestBlend" value="one"/>
      <vertex><![CDATA[
in vec3 position;
void main() { gl_Position = ModelViewProjection * vec4(position, 1.0); }
]]></vertex>
      <fragment><![CDATA[
out vec4 fragColor;
void main() { fragColor = Color0; }
]]></fragment>
    </pass>
  </technique>
</effect>)";

// one object of the scene: where its unit square goes in clip space and its own colour
struct SceneObject
{
    float x, y, size;
    vector4 diffuse;
};

class D3D9FrameServerTest : public d3d9rsrc::D3D9ResourceFixture
{
protected:
    void SetUp() override
    {
        D3D9ResourceFixture::SetUp();
        this->WriteShader("frame_vs_3_0_ps_3_0", FrameEffect);
    }

    // the unit square (0..1 in x and y) as an indexed mesh of the server's, counter-clockwise on
    // screen, the winding the engine's culling keeps
    zMesh2* NewSquare(const char* name, int usage = zMesh2::Static)
    {
        zMesh2* mesh = this->gfx->NewMesh(name);
        mesh->SetUsage(usage);
        mesh->SetVertexComponents(zMesh2::Coord);
        mesh->SetVertexWidth(3);
        mesh->SetNumVertices(4);
        mesh->SetNumIndices(6);
        EXPECT_TRUE(mesh->Load());
        const float xyz[12] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
        std::memcpy(mesh->LockVertices(), xyz, sizeof(xyz));
        mesh->UnlockVertices();
        const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
        std::memcpy(mesh->LockIndices(), indices, sizeof(indices));
        mesh->UnlockIndices();
        return mesh;
    }

    zShader2* NewFrameShader()
    {
        zShader2* shader = this->gfx->NewShader("frame");
        shader->SetFilename("shaders:frame.fx");
        EXPECT_TRUE(shader->Load());
        return shader;
    }

    // a plain surface of the back buffer's size and format for reading it back
    zTexture2* NewReadBack()
    {
        zTexture2* copy = this->gfx->NewTexture("readback");
        copy->SetType(zTexture2::TEXTURE_PLAINSURFACE);
        copy->SetFormat(zTexture2::X8R8G8B8);
        copy->SetWidth(Width);
        copy->SetHeight(Height);
        copy->SetUsage(zTexture2::CreateEmpty);
        EXPECT_TRUE(copy->Load());
        return copy;
    }

    static std::vector<uint32_t> Pixels(zTexture2* plain)
    {
        std::vector<uint32_t> pixels(size_t(Width * Height));
        zTexture2::zLockInfo info;
        EXPECT_TRUE(plain->LockPlainSurface(zTexture2::ReadOnly, info));
        for (int y = 0; y < Height; y++)
        {
            std::memcpy(&pixels[size_t(y * Width)], static_cast<uint8_t*>(info.surfPointer) + y * info.surfPitch,
                        size_t(Width) * 4);
        }
        plain->UnlockPlainSurface();
        return pixels;
    }

    // one whole frame: the objects drawn with the shader, each with its own Model transform,
    // the back buffer copied out before it is presented
    std::vector<uint32_t> DrawFrame(zMesh2* mesh, zShader2* shader, const std::vector<SceneObject>& objects)
    {
        zTexture2* readBack = this->NewReadBack();
        EXPECT_TRUE(this->gfx->BeginFrame());
        EXPECT_TRUE(this->gfx->BeginScene());
        // after BeginFrame, which gives a reset device the camera's projection again
        matrix44 projection;
        projection.m[3][2] = 0.5f;
        this->gfx->SetTransform(zGfxServer2::View, matrix44());
        this->gfx->SetTransform(zGfxServer2::Projection, projection);
        shader->SetVector4(zShaderState::Color0, vector4(0.0f, 0.0f, 0.5f, 0.0f));
        this->gfx->Clear(zGfxServer2::ColorBuffer | zGfxServer2::DepthBuffer | zGfxServer2::StencilBuffer, 0.25f,
                         0.25f, 0.25f, 1.0f, 1.0f, 0);
        this->gfx->SetMesh(mesh, mesh);
        this->gfx->SetShader(shader);
        this->gfx->SetVertexRange(0, 4);
        this->gfx->SetIndexRange(0, 6);
        for (const SceneObject& o : objects)
        {
            const matrix44 model(o.size, 0, 0, 0, 0, o.size, 0, 0, 0, 0, 1, 0, o.x, o.y, 0, 1);
            this->gfx->SetTransform(zGfxServer2::Model, model);
            shader->SetVector4(zShaderState::MatDiffuse, o.diffuse);
            this->gfx->DrawIndexed(zGfxServer2::TriangleList);
        }
        this->gfx->EndScene();
        this->gfx->CopyFromRenderTarget(nullptr, readBack);
        this->gfx->PresentScene();
        this->gfx->EndFrame();
        std::vector<uint32_t> pixels = Pixels(readBack);
        readBack->Release();
        return pixels;
    }

};

bool Near(uint32_t expected, uint32_t actual)
{
    for (int shift = 0; shift < 24; shift += 8)
    {
        const int d = int((expected >> shift) & 0xff) - int((actual >> shift) & 0xff);
        if (d > 2 || d < -2)
        {
            return false;
        }
    }
    return true;
}

// the two objects of the frame tests: a red square at the bottom left, a green one right of the centre
const std::vector<SceneObject> TwoObjects = {
    {-1.0f, -1.0f, 0.5f, vector4(0.75f, 0.0f, 0.0f, 1.0f)},
    {0.25f, 0.25f, 0.5f, vector4(0.0f, 1.0f, 0.0f, 1.0f)},
};

// pixel places (rows from the top of the 64 x 48 target) and the colour each must have
struct Probe
{
    int x, y;
    uint32_t argb;
    const char* what;
};
const Probe FrameProbes[] = {
    {8, 42, 0xffbf0080u, "red object plus the second pass's half blue"},
    {48, 12, 0xff00ff80u, "green object plus the second pass's half blue"},
    {32, 24, 0xff3f3f3fu, "the cleared grey between them"},
    {38, 12, 0xff3f3f3fu, "just left of the green object"},
    {8, 30, 0xff3f3f3fu, "just above the red object"},
};

void ExpectProbes(const std::vector<uint32_t>& pixels)
{
    for (const Probe& p : FrameProbes)
    {
        SCOPED_TRACE(p.what);
        const uint32_t actual = pixels[size_t(p.y * 64 + p.x)];
        EXPECT_TRUE(Near(p.argb, actual)) << std::hex << "expected " << p.argb << ", got " << actual;
    }
}
}

TEST_F(D3D9FrameServerTest, AFrameDrawsEachObjectThroughBothPassesWhereItsSharedTransformPutsIt)
{
    zMesh2* mesh = this->NewSquare("square");
    zShader2* shader = this->NewFrameShader();
    ASSERT_EQ(2, shader->Begin(false)) << "the effect has two passes";
    shader->End();
    this->gfx->SetHint(zGfxServer2::CountStats);
    const int drawCallsBefore = this->gfx->GetStatDrawCalls();
    const int primitivesBefore = this->gfx->GetStatPrimitives();

    const std::vector<uint32_t> pixels = this->DrawFrame(mesh, shader, TwoObjects);

    ExpectProbes(pixels);
    EXPECT_EQ(drawCallsBefore + 4, this->gfx->GetStatDrawCalls()) << "two objects of two passes";
    EXPECT_EQ(primitivesBefore + 4, this->gfx->GetStatPrimitives()) << "two triangles per object, counted once";
    EXPECT_EQ(shader, this->gfx->GetShader());
    mesh->Release();
    shader->Release();
}

TEST_F(D3D9FrameServerTest, FramesAfterADeviceResetDrawTheSameAsBefore)
{
    // the shared effect and the frame's effect are given up and made again around the reset; the
    // transforms must still reach the frame's effect through the pool afterwards
    zMesh2* mesh = this->NewSquare("square");
    zShader2* shader = this->NewFrameShader();
    const std::vector<uint32_t> before = this->DrawFrame(mesh, shader, TwoObjects);

    this->gfx->GetD3D9Device()->SimulateDeviceLoss(1);
    EXPECT_FALSE(this->gfx->BeginFrame()) << "the lost frame is skipped";
    const std::vector<uint32_t> after = this->DrawFrame(mesh, shader, TwoObjects);

    ExpectProbes(after);
    EXPECT_EQ(before, after);
    mesh->Release();
    shader->Release();
}
