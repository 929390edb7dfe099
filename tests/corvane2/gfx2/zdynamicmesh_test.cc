/*
 * Exercises zDynamicMesh on the mesh test fixture: how it names and shares its mesh, and how
 * written vertices become draw calls. Initialize comes first and creates or finds the mesh. Begin
 * binds it and hands out a vertex pointer with the room behind it, Swap draws and gives a pointer
 * for more, and End draws the rest and unbinds. The fixture's gfx records the draws and rs holds
 * the mesh resources, so the tests read their results there.
 */
#include "gfx2/zdynamicmesh.h"

#include <gtest/gtest.h>

#include "gfx2/zmesh2.h"
#include "meshtestbase.h"

namespace
{
using DynamicMeshTest = meshtest::MeshTestBase;

TEST_F(DynamicMeshTest, SharedMeshesAreNamedAfterTheBaseNameAndTheFlags)
{
    const struct
    {
        const char* base;
        int components;
        int usage;
        bool indexed;
        const char* name;
    } rows[] = {
        {"dyn_", zMesh2::Coord | zMesh2::Normal | zMesh2::Uv0, 0, false, "dyn_abf"},
        {"particle2_", zMesh2::Coord | zMesh2::Normal | zMesh2::Uv0 | zMesh2::Uv1 | zMesh2::Color,
         zMesh2::Dynamic | zMesh2::NeedsVertexShader, false, "particle2_abefg"},
        {"navMap_", zMesh2::Coord, zMesh2::Dynamic, false, "navMap_a"},
        {"all_", zMesh2::AllComponents, 16 | zMesh2::RtPatches | zMesh2::Points, true, "all_abcdefghifghijl"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Made inside the loop, so that its destructor gives up the mesh before the next row and
        // none is left for the count after the loop.
        zDynamicMesh dyn;
        EXPECT_TRUE(dyn.Initialize(zGfxServer2::TriangleList, row.components, row.usage, row.indexed, row.base, true));
        ASSERT_NE(nullptr, this->rs->FindResource(row.name, zResource::Mesh));
        EXPECT_EQ(dyn.GetMesh(), this->rs->FindResource(row.name, zResource::Mesh));
        EXPECT_TRUE(dyn.IsValid());
        zMesh2* mesh = dyn.GetMesh();
        EXPECT_EQ(zResource::Empty, mesh->GetState());
        // Dynamic is added whatever the caller passed: the first row passes 0 and expects Dynamic
        // alone.
        EXPECT_EQ(row.usage | zMesh2::Dynamic, mesh->GetVertexUsage());
        EXPECT_EQ(row.usage | zMesh2::Dynamic, mesh->GetIndexUsage());
        EXPECT_EQ(zDynamicMesh::NumVertices, mesh->GetNumVertices());
        // A mesh without indexed rendering gets no room for indices at all.
        EXPECT_EQ(row.indexed ? zDynamicMesh::NumIndices : 0, mesh->GetNumIndices());
        EXPECT_EQ(zMesh2::GetVertexWidthFromMask(row.components), mesh->GetVertexWidth());
    }
    EXPECT_EQ(0, this->rs->GetNumResources(zResource::Mesh)) << "each mesh lived as long as its user";
}

// The first user leaves a mark in the vertex buffer, which would be gone if the second Initialize
// loaded the mesh anew. The two users differ in primitive type, but that is not part of the name,
// so they still share.
TEST_F(DynamicMeshTest, ASecondUserOfTheNameSharesTheMeshWithoutChangingIt)
{
    zDynamicMesh first;
    first.Initialize(zGfxServer2::TriangleList, zMesh2::Coord | zMesh2::Uv0, 0, false, "dyn_", true);
    zMesh2* mesh = first.GetMesh();
    float* vertices = nullptr;
    int room = 0;
    first.Begin(vertices, room);
    vertices[0] = 42.0f;
    first.End(0);
    {
        zDynamicMesh second;
        second.Initialize(zGfxServer2::LineList, zMesh2::Coord | zMesh2::Uv0, 0, false, "dyn_", true);
        EXPECT_EQ(mesh, second.GetMesh());
        EXPECT_EQ(2, mesh->GetRefCount());
        EXPECT_EQ(42.0f, static_cast<meshtest::MemMesh*>(mesh)->vertexData[0]) << "not loaded again";
    }
    EXPECT_EQ(1, mesh->GetRefCount());
    EXPECT_EQ(zResource::Empty, mesh->GetState());
}

// With sharing off the equal base name does not matter, and two resources exist side by side.
TEST_F(DynamicMeshTest, UnsharedMeshesAreEachTheirOwn)
{
    zDynamicMesh a;
    zDynamicMesh b;
    a.Initialize(zGfxServer2::TriangleList, zMesh2::Coord, 0, false, "dyn_", false);
    b.Initialize(zGfxServer2::TriangleList, zMesh2::Coord, 0, false, "dyn_", false);
    EXPECT_NE(a.GetMesh(), b.GetMesh());
    EXPECT_EQ(2, this->rs->GetNumResources(zResource::Mesh));
}

TEST_F(DynamicMeshTest, SwapDrawsWhatWasWrittenAndEndDrawsTheRest)
{
    zDynamicMesh dyn;
    dyn.Initialize(zGfxServer2::LineList, zMesh2::Coord, zMesh2::Dynamic, false, "navMap_", true);
    float* vertices = nullptr;
    int room = 0;
    dyn.Begin(vertices, room);
    EXPECT_EQ(zDynamicMesh::NumVertices, room);
    EXPECT_EQ(dyn.GetMesh(), this->gfx->GetVertexMesh());
    EXPECT_EQ(dyn.GetMesh(), this->gfx->GetIndexMesh());
    // A full buffer is handed over here, so the first draw covers room vertices; the 10 given to
    // End are those written since the swap.
    dyn.Swap(room, vertices);
    EXPECT_NE(nullptr, vertices);
    dyn.End(10);
    ASSERT_EQ(2u, this->gfx->draws.size());
    EXPECT_EQ(zGfxServer2::LineList, this->gfx->draws[0].type);
    EXPECT_EQ(0, this->gfx->draws[0].first);
    EXPECT_EQ(room, this->gfx->draws[0].num);
    EXPECT_EQ(10, this->gfx->draws[1].num);
    EXPECT_EQ(nullptr, this->gfx->GetVertexMesh());
}

TEST_F(DynamicMeshTest, EndWithNothingWrittenDrawsNothingButUnbindsTheMesh)
{
    zDynamicMesh dyn;
    dyn.Initialize(zGfxServer2::TriangleList, zMesh2::Coord, 0, false, "dyn_", true);
    float* vertices = nullptr;
    int room = 0;
    dyn.Begin(vertices, room);
    dyn.End(0);
    EXPECT_TRUE(this->gfx->draws.empty());
    EXPECT_EQ(nullptr, this->gfx->GetVertexMesh());
    EXPECT_EQ(nullptr, this->gfx->GetIndexMesh());
}

TEST_F(DynamicMeshTest, IndexedDrawingDoesNotExist)
{
    zDynamicMesh dyn;
    // Initialize takes the indexed flag without complaint; the assertion comes with Begin.
    dyn.Initialize(zGfxServer2::TriangleList, zMesh2::Coord, 0, true, "dyn_", true);
    float* vertices = nullptr;
    int room = 0;
    EXPECT_ENGINE_DEATH(dyn.Begin(vertices, room), "!this->indexedRendering");
    // The text has 65 characters; the assertion lets at most 63 through.
    zString longName("a name of sixty-four characters or more, too long for a mesh name");
    zDynamicMesh other;
    EXPECT_ENGINE_DEATH(other.Initialize(zGfxServer2::TriangleList, zMesh2::Coord, 0, false, longName, true),
                        "rsrcBaseName.Length\\(\\) < 64");
}
}
