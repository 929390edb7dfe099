/*
 * Tests the buffers and vertex declarations that Direct3D 9 meshes and mesh arrays create when
 * they are loaded without a file. The components decide the declaration, and the usage flags
 * together with the device's shader support decide the memory pool. A test makes its meshes
 * through one helper, which sets everything before the load, then inspects the buffers or puts the
 * mesh through a device loss. Mesh arrays find their streams by the names of meshes made earlier,
 * so those come first and are released last.
 */
#include "gfx2/zd3d9mesh.h"

#include <gtest/gtest.h>

#include <string>

#include "d3d9resourcefixture.h"
#include "gfx2/zd3d9mesharray.h"
#include "platform/gfx/buffer.h"

namespace
{
using platform::gfx::DeclUsage;
using platform::gfx::VertexElement;

// Adds to the device fixture a helper that makes small meshes and one that compares a declaration
// element by element.
class MeshTest : public d3d9rsrc::D3D9ResourceFixture
{
protected:
    // a file-less mesh of the components, four vertices and six indices
    zD3D9Mesh* Make(const char* name, int mask, int usage)
    {
        auto* mesh = static_cast<zD3D9Mesh*>(this->gfx->NewMesh(name));
        mesh->SetVertexComponents(mask);
        // The width is counted in floats, not bytes: a position alone is 3.
        mesh->SetVertexWidth(zMesh2::GetVertexWidthFromMask(mask));
        mesh->SetNumVertices(4);
        mesh->SetNumIndices(6);
        // The usage has to be set before the load, because that is when the buffers are created in
        // the pool it selects.
        mesh->SetUsage(usage);
        EXPECT_TRUE(mesh->Load());
        return mesh;
    }

    // One expected element of a declaration. The offset is in bytes from the start of the vertex
    // in its own stream, and the index tells elements of the same usage apart.
    struct Element
    {
        int stream;
        int offset;
        DeclUsage usage;
        int index;
    };

    static void ExpectElements(const std::vector<VertexElement>& actual, const std::vector<Element>& expected)
    {
        // Stops on a different count, since the loop would otherwise read past the end of the
        // shorter list.
        ASSERT_EQ(expected.size(), actual.size());
        for (size_t i = 0; i < expected.size(); i++)
        {
            SCOPED_TRACE(i);
            EXPECT_EQ(expected[i].stream, actual[i].stream);
            EXPECT_EQ(expected[i].offset, actual[i].offset);
            EXPECT_EQ(expected[i].usage, actual[i].usage);
            EXPECT_EQ(expected[i].index, actual[i].usageIndex);
        }
    }
};
}

TEST_F(MeshTest, TheDeclarationHasOneElementPerComponentInBitOrder)
{
    zD3D9Mesh* mesh = this->Make("decl", zMesh2::Coord | zMesh2::Normal | zMesh2::Uv0 | zMesh2::Tangent, zMesh2::Static);
    ASSERT_NE(nullptr, mesh->GetVertexDeclaration());
    // Each offset is the sum of the sizes before it: position 12 bytes, normal 12, texture
    // coordinates 8 and tangent 12, which ends at 44.
    ExpectElements(mesh->GetVertexDeclaration()->GetElements(), {{0, 0, DeclUsage::Position, 0},
                                                                 {0, 12, DeclUsage::Normal, 0},
                                                                 {0, 24, DeclUsage::TexCoord, 0},
                                                                 {0, 32, DeclUsage::Tangent, 0}});
    EXPECT_EQ(44, mesh->GetVertexDeclaration()->GetStreamSize(0));
    EXPECT_EQ(44, mesh->GetVertexWidth() * 4);
    EXPECT_EQ(0, mesh->GetByteSize()) << "a mesh filled by code is Empty, not Valid";
    mesh->Release();
}

TEST_F(MeshTest, ACpuOnlyMeshKeepsItsDataInProcessMemory)
{
    zD3D9Mesh* mesh = this->Make("cpu", zMesh2::Coord, zMesh2::CpuOnly);
    EXPECT_EQ(nullptr, mesh->GetVertexBuffer());
    EXPECT_EQ(nullptr, mesh->GetIndexBuffer());
    float* v = mesh->LockVertices();
    ASSERT_NE(nullptr, v);
    // Writes the very last float, 4 vertices * 3 floats - 1 = 11, so the memory has to cover the
    // whole mesh.
    v[11] = 5.0f;
    mesh->UnlockVertices();
    // A second lock must show the value written under the first, as there is no device buffer that
    // could hold it.
    EXPECT_EQ(5.0f, mesh->LockVertices()[11]);
    mesh->UnlockVertices();
    uint16_t* i = mesh->LockIndices();
    ASSERT_NE(nullptr, i);
    i[5] = 3;
    mesh->UnlockIndices();
    mesh->Release();
}

TEST_F(MeshTest, ADynamicMeshIsLostWithTheDeviceAndComesBackEmptyWhileAStaticOneStaysValid)
{
    zD3D9Mesh* dynamicMesh = this->Make("dyn", zMesh2::Coord, zMesh2::Dynamic);
    zD3D9Mesh* staticMesh = this->Make("stat", zMesh2::Coord, zMesh2::Static);
    // Direct3D drops resources of the default pool when the device is reset and keeps a copy of
    // managed ones. That is why only the dynamic mesh has to give up its buffer.
    EXPECT_EQ(platform::gfx::Pool::Default, dynamicMesh->GetVertexBuffer()->GetPool());
    EXPECT_EQ(platform::gfx::Pool::Managed, staticMesh->GetVertexBuffer()->GetPool());
    dynamicMesh->OnLost();
    staticMesh->OnLost();
    EXPECT_EQ(zResource::Lost, dynamicMesh->GetState());
    EXPECT_NE(zResource::Lost, staticMesh->GetState());
    dynamicMesh->OnRestored();
    staticMesh->OnRestored();
    // The buffer is back but its contents are not, so the state is Empty and the vertices have to
    // be filled in again.
    EXPECT_EQ(zResource::Empty, dynamicMesh->GetState());
    EXPECT_NE(nullptr, dynamicMesh->GetVertexBuffer());
    EXPECT_NE(zResource::Lost, staticMesh->GetState());
    dynamicMesh->Release();
    staticMesh->Release();
}

TEST_F(MeshTest, MeshArraysCountUsageIndicesAcrossStreamsAndDeclareTextureCoordinatesInStreamZeroOnly)
{
    // the array's streams name meshes the graphics server already shares by those names
    zD3D9Mesh* a = this->Make("stream0", zMesh2::Coord | zMesh2::Uv0, zMesh2::Static);
    zD3D9Mesh* b = this->Make("stream1", zMesh2::Coord | zMesh2::Uv0 | zMesh2::Color, zMesh2::Static);
    auto* array = static_cast<zD3D9MeshArray*>(this->gfx->NewMeshArray("array"));
    array->SetFilenameAt(0, "stream0");
    array->SetFilenameAt(1, "stream1");
    ASSERT_TRUE(array->Load());
    // The second stream's texture coordinates get no element but still take up their 8 bytes, so
    // its colour sits at 12 + 8 = 20. The position of the second stream has usage index 1, because
    // index 0 is taken by the first.
    ExpectElements(array->GetVertexDeclaration()->GetElements(), {{0, 0, DeclUsage::Position, 0},
                                                                  {0, 12, DeclUsage::TexCoord, 0},
                                                                  {1, 0, DeclUsage::Position, 1},
                                                                  {1, 20, DeclUsage::Color, 0}});
    // The array has no indices of its own here; it hands out the index buffer of stream 0.
    EXPECT_EQ(a->GetIndexBuffer(), array->GetIndexBuffer());
    array->Release();
    a->Release();
    b->Release();
}

TEST_F(MeshTest, MeshArraysNumberEachUsageAcrossTheirStreams)
{
    zD3D9Mesh* a = this->Make("first", zMesh2::Coord | zMesh2::Normal, zMesh2::Static);
    zD3D9Mesh* b = this->Make("second", zMesh2::Coord | zMesh2::Normal, zMesh2::Static);
    auto* array = static_cast<zD3D9MeshArray*>(this->gfx->NewMeshArray("pair"));
    array->SetFilenameAt(0, "first");
    array->SetFilenameAt(1, "second");
    ASSERT_TRUE(array->Load());
    // The index counts each usage separately: the second normal is number 1 although it is the
    // fourth element. Offsets start again at 0 in each stream.
    ExpectElements(array->GetVertexDeclaration()->GetElements(), {{0, 0, DeclUsage::Position, 0},
                                                                  {0, 12, DeclUsage::Normal, 0},
                                                                  {1, 0, DeclUsage::Position, 1},
                                                                  {1, 12, DeclUsage::Normal, 1}});
    EXPECT_EQ(24, array->GetVertexDeclaration()->GetStreamSize(1));
    array->Release();
    a->Release();
    b->Release();
}

TEST_F(MeshTest, WithEmulatedVertexShadersAMeshThatNeedsOneGetsSoftwareBuffersInSystemMemory)
{
    using platform::gfx::Pool;
    using platform::gfx::UsageSoftwareProcessing;
    using platform::gfx::UsageWriteOnly;
    // hardware transform and lighting below "dx9": mixed vertex processing, shaders emulated
    this->gfx->CloseDisplay();
    // The override is set while the display is closed, so that it is in force when the device is
    // opened again.
    this->gfx->SetFeatureSetOverride(zGfxServer2::DX8SB);
    ASSERT_TRUE(this->gfx->OpenDisplay());
    ASSERT_TRUE(this->gfx->AreVertexShadersEmulated());
    // Only a mesh that is flagged as needing a vertex shader moves to system memory. The last two
    // rows keep the pools they have without emulation.
    const struct
    {
        const char* name;
        int usage;
        Pool pool;
        bool software;
    } rows[] = {
        {"static, needs a vertex shader", zMesh2::Static | zMesh2::NeedsVertexShader, Pool::SystemMem, true},
        {"dynamic, needs a vertex shader", zMesh2::Dynamic | zMesh2::NeedsVertexShader, Pool::SystemMem, true},
        {"static", zMesh2::Static, Pool::Managed, false},
        {"dynamic", zMesh2::Dynamic, Pool::Default, false},
    };
    int n = 0;
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Every row uses a new name, because the graphics server shares meshes by name and could
        // otherwise hand back one made with another usage.
        zD3D9Mesh* mesh = this->Make(("row" + std::to_string(n++)).c_str(), zMesh2::Coord, row.usage);
        // the vertex usage decides for the index buffer too
        for (const platform::gfx::Buffer* buffer :
             {static_cast<const platform::gfx::Buffer*>(mesh->GetVertexBuffer()),
              static_cast<const platform::gfx::Buffer*>(mesh->GetIndexBuffer())})
        {
            ASSERT_NE(nullptr, buffer);
            EXPECT_EQ(row.pool, buffer->GetPool());
            EXPECT_EQ(row.software, 0 != (buffer->GetUsage() & UsageSoftwareProcessing));
            if (row.software)
            {
                // With software processing the processor itself reads the vertices, so the buffer
                // must not be marked as write-only.
                EXPECT_EQ(0u, buffer->GetUsage() & UsageWriteOnly);
            }
        }
        mesh->Release();
    }

    // with the device's own vertex shaders the same mesh stays in the managed pool
    this->gfx->CloseDisplay();
    // Takes the override back, so the device's own feature set counts again.
    this->gfx->SetFeatureSetOverride(zGfxServer2::InvalidFeatureSet);
    ASSERT_TRUE(this->gfx->OpenDisplay());
    ASSERT_FALSE(this->gfx->AreVertexShadersEmulated());
    // Has the same usage flags as the first row above, so the different pool can only come from
    // the shaders no longer being emulated.
    zD3D9Mesh* mesh = this->Make("hardware", zMesh2::Coord, zMesh2::Static | zMesh2::NeedsVertexShader);
    EXPECT_EQ(Pool::Managed, mesh->GetVertexBuffer()->GetPool());
    EXPECT_EQ(0u, mesh->GetVertexBuffer()->GetUsage() & UsageSoftwareProcessing);
    mesh->Release();
}
