/*
 * Writes small cube meshes to files, loads static shadow casters from them and compares the
 * resulting shadow mesh and index buffer with the source arrays. The fixture supplies the shadow,
 * resource and graphics servers, and the meshes it yields can be cast to MemMesh, so vertex and
 * index data are read straight from memory. The tests follow a caster from loading through sharing
 * and unloading to the setup of a shadow volume for one mesh group. A caster belongs to the test
 * that made it and has to be released there.
 */
#include "shadow2/zstaticshadowcaster2.h"

#include <gtest/gtest.h>

#include "shadowfixture.h"
#include "support/testenv.h"

namespace
{
using StaticCasterTest = shadowtest::ShadowTest;

TEST_F(StaticCasterTest, TheShadowMeshHoldsEveryVertexTwiceAndDoubledIndicesAndEdges)
{
    for (const char* name : {"cube.zvx2", "cube.z3d2"})
    {
        // Asking for normals makes the source vertex six floats wide, which the index arithmetic
        // below relies on.
        SCOPED_TRACE(name);
        // normals in the file are dropped: the shadow mesh has positions only
        const meshtest::MeshData m = shadowtest::Cube(zMesh2::Coord | zMesh2::Normal);
        const std::string path = this->WriteMesh(name, m);
        auto* caster = this->LoadCaster<zStaticShadowCaster2>(zShadowServer2::Static, path);
        EXPECT_EQ(zResource::Valid, caster->GetState());
        auto* mesh = static_cast<meshtest::MemMesh*>(caster->GetShadowMesh());
        ASSERT_NE(nullptr, mesh);
        EXPECT_EQ(zMesh2::Coord4, mesh->GetVertexComponents());
        EXPECT_EQ(4, mesh->GetVertexWidth());
        EXPECT_EQ(zMesh2::Static | zMesh2::NeedsVertexShader, mesh->GetVertexUsage());
        EXPECT_EQ(zMesh2::CpuOnly, mesh->GetIndexUsage());
        ASSERT_EQ(16, mesh->GetNumVertices());
        // Each source vertex becomes two neighbouring vertices of four floats, so the shadow data
        // advances by 8 floats per corner. For k = 2 the position is read at source offset 12 and
        // expected at offsets 16 and 20, with the fourth components at 19 and 23.
        for (int k = 0; k < 8; k++)
        {
            for (int c = 0; c < 3; c++)
            {
                EXPECT_EQ(m.vertices[size_t(k * 6 + c)], mesh->vertexData[size_t(8 * k + c)]);
                EXPECT_EQ(m.vertices[size_t(k * 6 + c)], mesh->vertexData[size_t(8 * k + 4 + c)]);
            }
            EXPECT_EQ(0.0f, mesh->vertexData[size_t(8 * k + 3)]);
            EXPECT_EQ(1.0f, mesh->vertexData[size_t(8 * k + 7)]) << "the copy to extrude";
        }
        for (size_t i = 0; i < m.indices.size(); i++)
        {
            // The two copies lie side by side, so source vertex 5 is found at 10 and its twin at
            // 11; indices refer to the first copy.
            EXPECT_EQ(2 * m.indices[i], mesh->indexData[i]);
        }
        ASSERT_EQ(int(m.edges.size()), mesh->GetNumEdges());
        const zMeshEdge* edges = mesh->LockEdges();
        for (size_t i = 0; i < m.edges.size(); i++)
        {
            // Only vertices are doubled. Face numbers carry over unchanged, while the vertex
            // numbers of an edge are scaled like the indices.
            EXPECT_EQ(m.edges[i].face0, edges[i].face0);
            EXPECT_EQ(m.edges[i].face1, edges[i].face1);
            EXPECT_EQ(2 * m.edges[i].vertex0, edges[i].vertex0);
            EXPECT_EQ(2 * m.edges[i].vertex1, edges[i].vertex1);
        }
        mesh->UnlockEdges();
        EXPECT_EQ(0, mesh->GetGroup(0).GetFirstVertex());
        EXPECT_EQ(16, mesh->GetGroup(0).GetNumVertices());
        EXPECT_EQ(36, mesh->GetGroup(0).GetNumIndices());
        EXPECT_EQ(18, mesh->GetGroup(0).GetNumEdges());

        zMesh2* ib = caster->GetIndexBuffer();
        ASSERT_NE(nullptr, ib);
        EXPECT_EQ(zMesh2::Dynamic | zMesh2::NeedsVertexShader, ib->GetIndexUsage());
        // The index buffer carries no vertices of its own, because its indices refer to those of
        // the shadow mesh.
        EXPECT_EQ(0, ib->GetNumVertices());
        caster->Release();
    }
}

TEST_F(StaticCasterTest, CastersOfOneFileShareTheShadowMeshAndIndexBufferUntilTheLastUnloads)
{
    const std::string path = this->WriteMesh("cube.zvx2", shadowtest::Cube());
    auto* a = this->LoadCaster<zStaticShadowCaster2>(zShadowServer2::Static, path);
    auto* b = this->LoadCaster<zStaticShadowCaster2>(zShadowServer2::Static, path);
    EXPECT_NE(a, b) << "casters made without a name are each their own";
    EXPECT_EQ(a->GetShadowMesh(), b->GetShadowMesh());
    EXPECT_EQ(a->GetIndexBuffer(), b->GetIndexBuffer());
    EXPECT_EQ(2, a->GetShadowMesh()->GetRefCount());
    // Counted while both casters are loaded, so the difference at the end covers everything they
    // held: two casters, one shared mesh and one shared index buffer.
    const int meshes = this->rs->GetNumResources(zResource::Mesh);

    a->Unload();
    EXPECT_EQ(zResource::Unloaded, a->GetState());
    EXPECT_EQ(nullptr, a->GetShadowMesh());
    EXPECT_EQ(0, a->GetNumFaces());
    EXPECT_EQ(1, b->GetShadowMesh()->GetRefCount());
    a->Release();
    b->Release();
    EXPECT_EQ(meshes - 4, this->rs->GetNumResources(zResource::Mesh)) << "casters, mesh and index buffer gone";
}

TEST_F(StaticCasterTest, ACasterSetsTheGroupsVertexRangeOfItsShadowMesh)
{
    // two cubes in one file: the caster of group 1 draws the second cube's doubled vertices
    meshtest::MeshData m = shadowtest::Cube();
    meshtest::MeshData second = shadowtest::Cube();
    // These vertices are positions only, so a step of 3 visits just the x coordinates.
    for (size_t i = 0; i < second.vertices.size(); i += 3)
    {
        second.vertices[i] += 5.0f;
    }
    m.vertices.insert(m.vertices.end(), second.vertices.begin(), second.vertices.end());
    for (uint16_t i : second.indices)
    {
        m.indices.push_back(uint16_t(i + 8));
    }
    for (zMeshEdge e : second.edges)
    {
        e.face0 = uint16_t(e.face0 + 12);
        e.face1 = uint16_t(e.face1 + 12);
        e.vertex0 = uint16_t(e.vertex0 + 8);
        e.vertex1 = uint16_t(e.vertex1 + 8);
        m.edges.push_back(e);
    }
    // Each group gives first and count for vertices, then triangles, then edges. The second cube
    // therefore starts at vertex 8, triangle 12 and edge 18, matching the offsets added above.
    m.groups = {{0, 8, 0, 12, 0, 18}, {8, 8, 12, 12, 18, 18}};
    const std::string path = this->WriteMesh("two.zvx2", m);
    auto* caster = static_cast<zStaticShadowCaster2*>(this->shadow->NewShadowCaster(zShadowServer2::Static, ""));
    caster->SetMeshGroupIndex(1);
    caster->SetFilename(path.c_str());
    ASSERT_TRUE(caster->Load());
    ASSERT_EQ(12, caster->GetNumFaces());
    // The cube's corner at x = -1 was moved by 5, so x = 4 shows that the faces come from group 1.
    EXPECT_TRUE(caster->GetFace(0).point.isequal(vector3(4, -1, -1), 0.0f));

    const zLight light = shadowtest::Light(zLight::Directional, vector3(0, 0, 1));
    caster->SetupShadowVolume(light, light.GetTransform());
    // Along the z axis a cube has 4 outline edges, each giving two triangles, so 4 * 2 * 3 = 24
    // side indices come first; the other 36 are the 12 faces with 3 indices each.
    EXPECT_EQ(24 + 36, caster->GetDrawNumIndices());
    // Source vertices 8 to 15 become 16 to 31 after doubling, so both the first vertex and the
    // count are 16.
    EXPECT_EQ(16, this->gfx->GetVertexRangeFirst());
    EXPECT_EQ(16, this->gfx->GetVertexRangeNum());
    const auto* written = static_cast<meshtest::MemMesh*>(caster->GetIndexBuffer())->indexData.data();
    for (const auto& e : shadowtest::SideEdges(written, 24))
    {
        EXPECT_GE(e.first, 8) << "only the second cube's edges";
    }
    caster->Release();
}

TEST_F(StaticCasterTest, AMeshFileThatCannotBeReadIsFatal)
{
    auto* caster = static_cast<zStaticShadowCaster2*>(this->shadow->NewShadowCaster(zShadowServer2::Static, ""));
    caster->SetFilename((this->dir + "/missing.zvx2").c_str());
    EXPECT_ENGINE_DEATH(caster->Load(), "Error loading shadow mesh data!");
    // The failing load does not end this test process, so the caster still has to be released
    // here.
    caster->Release();
}
}
