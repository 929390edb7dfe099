// Whole frames through the graphics server's own interface: meshes and shaders made by the
// server, transforms sent through the shared parameter pool, the frame protocol, and the
// pixels read back through the server's own copy from the back buffer.
#include "gfx2/zd3d9server.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "d3d9resourcefixture.h"
#include "gfx2/zd3d9mesh.h"
#include "gfx2/zd3d9mesharray.h"
#include "gfx2/zd3d9texture.h"
#include "mathlib/matrix44.h"
#include "mathlib/vector4.h"
#include "platform/gfx/device.h"
#include "support/enginedeath.h"

namespace
{
using d3d9rsrc::Near;
using d3d9rsrc::ReadPlainSurface;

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
        // two passes: MatDiffuse, then Color0 added
        this->WriteShader("frame_vs_3_0_ps_3_0", d3d9rsrc::TwoPassEffect);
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
    zTexture2* NewReadBack(const char* name = "readback", int format = zTexture2::X8R8G8B8)
    {
        zTexture2* copy = this->gfx->NewTexture(name);
        copy->SetType(zTexture2::TEXTURE_PLAINSURFACE);
        copy->SetFormat(format);
        copy->SetWidth(Width);
        copy->SetHeight(Height);
        copy->SetUsage(zTexture2::CreateEmpty);
        EXPECT_TRUE(copy->Load());
        return copy;
    }

    // a render target of the back buffer's size, cleared to the colour in a scene of its own
    zTexture2* NewClearedTarget(const char* name, const vector4& color)
    {
        zTexture2* rt = this->gfx->NewRenderTarget(name, Width, Height, zTexture2::A8R8G8B8,
                                                   zTexture2::RenderTargetColor);
        EXPECT_NE(nullptr, rt);
        this->gfx->SetRenderTarget(0, rt);
        EXPECT_TRUE(this->gfx->BeginScene());
        this->gfx->Clear(zGfxServer2::ColorBuffer, color.x, color.y, color.z, color.w, 1.0f, 0);
        this->gfx->EndScene();
        this->gfx->SetRenderTarget(0, nullptr);
        return rt;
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
        std::vector<uint32_t> pixels = ReadPlainSurface(readBack);
        readBack->Release();
        return pixels;
    }
};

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

TEST_F(D3D9FrameServerTest, BelowDx9TheLowerProfileEffectsDrawTheSameFrame)
{
    // mixed vertex processing, the vs_2_0 / ps_2_0 effects, the shared one among them
    this->gfx->CloseDisplay();
    this->gfx->SetFeatureSetOverride(zGfxServer2::DX8);
    this->WriteShader("frame_vs_2_0_ps_2_0", d3d9rsrc::TwoPassEffect);
    ASSERT_TRUE(this->gfx->OpenDisplay());
    ASSERT_TRUE(this->gfx->AreVertexShadersEmulated());
    zMesh2* mesh = this->NewSquare("square");
    zShader2* shader = this->NewFrameShader();

    ExpectProbes(this->DrawFrame(mesh, shader, TwoObjects));
    EXPECT_EQ(std::string::npos, this->log.text.find("falling back")) << this->log.text;
    mesh->Release();
    shader->Release();
}

//------------------------------------------------------------------------------
TEST_F(D3D9FrameServerTest, MeshesAndMeshArraysUnbindEveryStreamTheyDoNotUse)
{
    namespace pgfx = platform::gfx;
    pgfx::Device* device = this->gfx->GetD3D9Device();
    zD3D9Mesh* meshes[3];
    const char* names[3] = {"stream0", "stream1", "stream2"};
    for (int i = 0; i < 3; i++)
    {
        meshes[i] = static_cast<zD3D9Mesh*>(this->NewSquare(names[i]));
    }
    auto* wide = static_cast<zD3D9MeshArray*>(this->gfx->NewMeshArray("wide"));
    auto* narrow = static_cast<zD3D9MeshArray*>(this->gfx->NewMeshArray("narrow"));
    for (int i = 0; i < 3; i++)
    {
        wide->SetFilenameAt(i, names[i]);
    }
    narrow->SetFilenameAt(0, "stream1");
    ASSERT_TRUE(wide->Load());
    ASSERT_TRUE(narrow->Load());

    // every stream the device has; the later ones left bound by some other user of the device
    auto expectStreams = [&](const std::vector<pgfx::VertexBuffer*>& bound, const char* what) {
        SCOPED_TRACE(what);
        for (int s = 0; s < zMeshArray::MaxVertexStreams; s++)
        {
            EXPECT_EQ(s < int(bound.size()) ? bound[size_t(s)] : nullptr, device->GetStreamSource(s, nullptr, nullptr))
                << "stream " << s;
        }
    };
    for (int s = 3; s < zMeshArray::MaxVertexStreams; s++)
    {
        device->SetStreamSource(s, meshes[0]->GetVertexBuffer(), 0, 12);
    }

    this->gfx->SetMeshArray(wide);
    expectStreams({meshes[0]->GetVertexBuffer(), meshes[1]->GetVertexBuffer(), meshes[2]->GetVertexBuffer()},
                  "a new array unbinds all sixteen streams before it binds its own");
    int stride = 0;
    device->GetStreamSource(2, nullptr, &stride);
    EXPECT_EQ(12, stride);
    EXPECT_EQ(meshes[0]->GetIndexBuffer(), device->GetIndices());
    EXPECT_EQ(wide->GetVertexDeclaration(), device->GetVertexDeclaration());

    this->gfx->SetMeshArray(narrow);
    expectStreams({meshes[1]->GetVertexBuffer()}, "a narrower array leaves nothing of the wider one");
    EXPECT_EQ(meshes[1]->GetIndexBuffer(), device->GetIndices());

    this->gfx->SetMeshArray(wide);
    this->gfx->SetMesh(meshes[2], meshes[2]);
    EXPECT_EQ(nullptr, this->gfx->GetMeshArray());
    expectStreams({meshes[2]->GetVertexBuffer()}, "a mesh after an array has stream 0 only");
    EXPECT_EQ(meshes[2]->GetVertexDeclaration(), device->GetVertexDeclaration());

    this->gfx->SetMeshArray(wide);
    EXPECT_EQ(nullptr, this->gfx->GetVertexMesh());
    this->gfx->SetMeshArray(nullptr);
    expectStreams({}, "no array");
    EXPECT_EQ(nullptr, device->GetIndices());

    this->gfx->SetMesh(meshes[0], meshes[0]);
    this->gfx->SetMesh(nullptr, nullptr);
    expectStreams({}, "no mesh");
    EXPECT_EQ(nullptr, device->GetIndices());

    wide->Release();
    narrow->Release();
    for (zD3D9Mesh* mesh : meshes)
    {
        mesh->Release();
    }
}

//------------------------------------------------------------------------------
TEST_F(D3D9FrameServerTest, CopiesGoFromRenderTargetsToPlainSurfacesAndBack)
{
    ASSERT_TRUE(this->gfx->BeginFrame());
    zTexture2* red = this->NewClearedTarget("red", vector4(1.0f, 0.0f, 0.0f, 1.0f));
    zTexture2* blue = this->NewClearedTarget("blue", vector4(0.0f, 0.0f, 1.0f, 1.0f));
    zTexture2* plain = this->NewReadBack("plain", zTexture2::A8R8G8B8);

    this->gfx->CopyFromRenderTarget(red, plain);
    std::vector<uint32_t> pixels = ReadPlainSurface(plain);
    EXPECT_TRUE(Near(0xffff0000u, pixels.front()));
    EXPECT_TRUE(Near(0xffff0000u, pixels.back()));

    // a plain surface changed on the CPU goes into the other target whole
    zTexture2::zLockInfo info;
    ASSERT_TRUE(plain->LockPlainSurface(zTexture2::WriteOnly, info));
    auto* firstRow = static_cast<uint32_t*>(info.surfPointer);
    firstRow[5] = 0xff00ff00u;
    plain->UnlockPlainSurface();
    this->gfx->CopyToRenderTarget(plain, blue);
    zTexture2* check = this->NewReadBack("check", zTexture2::A8R8G8B8);
    this->gfx->CopyFromRenderTarget(blue, check);
    pixels = ReadPlainSurface(check);
    EXPECT_TRUE(Near(0xff00ff00u, pixels[5]));
    EXPECT_TRUE(Near(0xffff0000u, pixels[6]));
    EXPECT_TRUE(Near(0xffff0000u, pixels.back())) << "nothing of the blue is left";

    // without a render target the back buffer is the source (the black frame of the opening)
    zTexture2* backBuffer = this->NewReadBack();
    this->gfx->CopyFromRenderTarget(nullptr, backBuffer);
    EXPECT_TRUE(Near(0xff000000u, ReadPlainSurface(backBuffer)[10]));
    this->gfx->EndFrame();

    backBuffer->Release();
    check->Release();
    plain->Release();
    blue->Release();
    red->Release();
}

TEST_F(D3D9FrameServerTest, CopiesBetweenTheWrongKindsOfTextureStopTheProgram)
{
    zTexture2* rt = this->gfx->NewRenderTarget("rt", Width, Height, zTexture2::A8R8G8B8, zTexture2::RenderTargetColor);
    // larger than the target: it does not fit at (0, 0)
    zTexture2* large = this->gfx->NewTexture("large");
    large->SetType(zTexture2::TEXTURE_PLAINSURFACE);
    large->SetFormat(zTexture2::A8R8G8B8);
    large->SetWidth(2 * Width);
    large->SetHeight(2 * Height);
    large->SetUsage(zTexture2::CreateEmpty);
    ASSERT_TRUE(large->Load());
    zTexture2* otherFormat = this->NewReadBack("x8", zTexture2::X8R8G8B8);

    EXPECT_ENGINE_DEATH(this->gfx->CopyFromRenderTarget(rt, rt),
                        testenv::AssertionRegex("toPlainSurfaceTexture->GetType() == zTexture2::TEXTURE_PLAINSURFACE",
                                                "gfx2/zd3d9server_device.cc"));
    EXPECT_ENGINE_DEATH(this->gfx->CopyFromRenderTarget(rt, otherFormat),
                        testenv::AssertionRegex("SUCCEEDED(hr)", "gfx2/zd3d9server_device.cc"));
    EXPECT_ENGINE_DEATH(this->gfx->CopyToRenderTarget(large, rt),
                        "zD3D9Server::CopyToRenderTarget\\(\\): UpdateSurface\\(\\) failed\\.\\.\\.");
    EXPECT_ENGINE_DEATH(this->gfx->CopyToRenderTarget(large, nullptr),
                        testenv::AssertionRegex("dstRenderTarget != 0", "gfx2/zd3d9server_device.cc"));
    otherFormat->Release();
    large->Release();
    rt->Release();
}

TEST_F(D3D9FrameServerTest, AMeshArrayBoundAcrossAResetIsOnTheDeviceAgainAfterIt)
{
    namespace pgfx = platform::gfx;
    zD3D9Mesh* first = static_cast<zD3D9Mesh*>(this->NewSquare("first"));
    zD3D9Mesh* second = static_cast<zD3D9Mesh*>(this->NewSquare("second"));
    auto* array = static_cast<zD3D9MeshArray*>(this->gfx->NewMeshArray("pair"));
    array->SetFilenameAt(0, "first");
    array->SetFilenameAt(1, "second");
    ASSERT_TRUE(array->Load());
    this->gfx->SetMeshArray(array);

    this->gfx->GetD3D9Device()->SimulateDeviceLoss(0);
    ASSERT_TRUE(this->gfx->BeginFrame());
    this->gfx->EndFrame();
    pgfx::Device* device = this->gfx->GetD3D9Device();
    EXPECT_EQ(array, this->gfx->GetMeshArray());
    EXPECT_EQ(first->GetVertexBuffer(), device->GetStreamSource(0, nullptr, nullptr));
    EXPECT_EQ(second->GetVertexBuffer(), device->GetStreamSource(1, nullptr, nullptr));
    EXPECT_EQ(first->GetIndexBuffer(), device->GetIndices());
    EXPECT_EQ(array->GetVertexDeclaration(), device->GetVertexDeclaration());
    array->Release();
    first->Release();
    second->Release();
}
