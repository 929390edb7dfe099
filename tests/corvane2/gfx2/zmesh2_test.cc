/*
 * Drives meshes through creation, loading, sharing and unloading, and checks the counts, buffers,
 * group boxes and resource states that result. Most tests build a MeshData in memory, write it out
 * as zvx2 or z3d2, load it back through the fixture's servers and compare the mesh with the source
 * data. The fixture's graphics server makes MemMesh objects, whose vertex and index data can be
 * read directly. Usage, filename and any counts are set before Load, and the tests release the
 * meshes they hold because a mesh still held is returned again for the same name.
 */
#include "gfx2/zmesh2.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gfx2/zgfxserver2.h"
#include "gfx2/zmesharray.h"
#include "kernel/zkernelserver.h"
#include "kernel/zmodule.h"
#include "meshtestbase.h"
#include "resource/zresourceloader.h"
#include "resource/zresourceserver.h"
#include "support/testenv.h"

using meshtest::MemMesh;
using meshtest::MeshDevice;


namespace
{
using Mesh2Test = meshtest::MeshTestBase;

TEST(zMesh2Layout, VertexWidthIsTheSumOfTheComponentWidths)
{
    // Widths count floats, not bytes: Coord4 and Weights take 4 each, so their mask gives 8, and
    // an empty mask gives 0.
    const struct
    {
        int mask;
        int width;
    } rows[] = {{0, 0}, {7, 8}, {0xFFF, 36}, {zMesh2::Color, 4}, {zMesh2::Coord4 | zMesh2::Weights, 8}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.mask);
        EXPECT_EQ(row.width, zMesh2::GetVertexWidthFromMask(row.mask));
    }
}

TEST_F(Mesh2Test, ComponentOffsetsFollowTheComponentsPresent)
{
    zMesh2* mesh = static_cast<zMesh2*>(this->rs->NewResource("zmesh2", "layout", zResource::Mesh));
    const int full = zMesh2::Coord | zMesh2::Normal | zMesh2::Uv0 | zMesh2::Tangent | zMesh2::Binormal;
    // An offset is the sum of the widths, in floats, of the present components laid out before the
    // one asked for: with Coord, Weights and JIndices it is 3 + 4 = 7 for JIndices. Absent
    // components add nothing, so Color follows Coord directly at 3 when there is no normal.
    const struct
    {
        int mask;
        int component;
        int offset;
    } rows[] = {
        {7, zMesh2::Uv0, 6},
        {7, zMesh2::Coord, 0},
        {full, zMesh2::Tangent, 8},
        {full, zMesh2::Binormal, 11},
        {zMesh2::Coord | zMesh2::Color, zMesh2::Color, 3},
        {zMesh2::Coord | zMesh2::Weights | zMesh2::JIndices, zMesh2::JIndices, 7},
        // Coord4 sits after the joint indices, where the readers put it
        {zMesh2::Coord4 | zMesh2::Uv0, zMesh2::Uv0, 0},
        {zMesh2::Coord4 | zMesh2::Uv0 | zMesh2::JIndices, zMesh2::Coord4, 6},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.component);
        mesh->SetVertexComponents(row.mask);
        EXPECT_EQ(row.offset, mesh->GetVertexComponentOffset(row.component));
    }
    mesh->SetVertexComponents(zMesh2::Coord | zMesh2::JIndices);
    EXPECT_TRUE(mesh->HasAllVertexComponents(zMesh2::Coord | zMesh2::JIndices));
    EXPECT_FALSE(mesh->HasAllVertexComponents(zMesh2::Coord | zMesh2::Normal));
    // 3 has two bits set and so names no single component. A lookup that finds nothing is fatal,
    // so HasAllVertexComponents is the query to use when a component may be absent.
    EXPECT_ENGINE_DEATH(mesh->GetVertexComponentOffset(3), "Requested component\\('3'\\) was not found!");
    mesh->Release();
}

// With no filename, no loader and no counts there is nothing to fill, yet Load succeeds and ends
// in Empty, and Unload must still bring the mesh back from there to unloaded.
TEST_F(Mesh2Test, AFileLessMeshWithoutCountsLoadsEmptyWithoutBuffers)
{
    zMesh2* mesh = static_cast<zMesh2*>(this->rs->NewResource("zmesh2", "", zResource::Mesh));
    EXPECT_TRUE(mesh->Load());
    EXPECT_EQ(zResource::Empty, mesh->GetState());
    EXPECT_EQ(0, mesh->GetVertexBufferByteSize());
    EXPECT_EQ(0, mesh->GetByteSize());
    mesh->Unload();
    EXPECT_TRUE(mesh->IsUnloaded());
    mesh->Release();
}

TEST_F(Mesh2Test, AFileLessMeshGetsBuffersOfItsCounts)
{
    MemMesh* mesh = static_cast<MemMesh*>(this->gfx->NewMesh("_rpmesh"));
    // Without a file the caller has to set components, width and counts before Load, since the
    // buffers are sized from them. The width is a value of its own and has to agree with the
    // components: Coord and Uv0 make 3 + 2 = 5 floats.
    mesh->SetUsage(zMesh2::Dynamic);
    mesh->SetVertexComponents(zMesh2::Coord | zMesh2::Uv0);
    mesh->SetVertexWidth(5);
    mesh->SetNumVertices(4);
    mesh->SetNumIndices(6);
    mesh->SetNumEdges(2);
    EXPECT_TRUE(mesh->Load());
    EXPECT_EQ(zResource::Empty, mesh->GetState());
    // 4 vertices of 5 floats at 4 bytes make 80 bytes, 6 indices of 2 bytes make 12, and 2 edges
    // of 8 bytes make 16.
    EXPECT_EQ(80, mesh->GetVertexBufferByteSize());
    EXPECT_EQ(12, mesh->GetIndexBufferByteSize());
    EXPECT_EQ(16, mesh->GetEdgeBufferByteSize());
    EXPECT_EQ(20u, mesh->vertexData.size());
    EXPECT_NE(nullptr, mesh->LockEdges());
    EXPECT_EQ(0, mesh->GetByteSize()) << "only a Valid mesh counts its edges";
    mesh->Release();
}

TEST_F(Mesh2Test, BothFormatsLoadTheSameMeshWithItsGroupBoxes)
{
    const meshtest::MeshData cube = meshtest::Cube();
    MemMesh* a = this->Load("cube.zvx2", meshtest::ToZvx2(cube));
    MemMesh* b = this->Load("cube.z3d2", meshtest::ToZ3d2(cube));
    // Each mesh is held against the source data and not against the other mesh, so a mistake
    // common to both readers shows as well.
    for (MemMesh* mesh : {a, b})
    {
        EXPECT_EQ(zResource::Valid, mesh->GetState());
        EXPECT_EQ(2, mesh->GetNumGroups());
        EXPECT_EQ(8, mesh->GetNumVertices());
        EXPECT_EQ(36, mesh->GetNumIndices());
        EXPECT_EQ(3, mesh->GetNumEdges());
        EXPECT_EQ(8, mesh->GetVertexWidth());
        EXPECT_EQ(cube.components, mesh->GetVertexComponents());
        EXPECT_EQ(cube.vertices, mesh->vertexData);
        EXPECT_EQ(cube.indices, mesh->indexData);
        // 3 edges of 8 bytes; the vertex and index buffers add nothing to this figure.
        EXPECT_EQ(24, mesh->GetByteSize()) << "the edge buffer's bytes";
        // The top 16-bit value has to come through both formats unsigned; read as a signed short
        // it would be -1 and fail here.
        EXPECT_EQ(0xffff, mesh->LockEdges()[1].face1);
        // group 0 uses only the corners 0..3 (z = -0.5), group 1 every corner
        const bbox3& box0 = mesh->GetGroup(0).GetBoundingBox();
        EXPECT_EQ(vector3(-1.0f, -2.0f, -0.5f), box0.vmin);
        EXPECT_EQ(vector3(1.0f, 2.0f, -0.5f), box0.vmax);
        const bbox3& box1 = mesh->GetGroup(1).GetBoundingBox();
        EXPECT_EQ(vector3(-1.0f, -2.0f, -0.5f), box1.vmin);
        EXPECT_EQ(vector3(1.0f, 2.0f, 0.5f), box1.vmax);
        // The source data counts a group in triangles, a zMeshGroup in indices: group 0 has 2
        // triangles, so group 1 begins at index 2 * 3 = 6, and its 10 triangles make 30 indices.
        EXPECT_EQ(6, mesh->GetGroup(1).GetFirstIndex());
        EXPECT_EQ(30, mesh->GetGroup(1).GetNumIndices());
        EXPECT_EQ(1, mesh->GetGroup(1).GetFirstEdge());
        EXPECT_EQ(2, mesh->GetGroup(1).GetNumEdges());
    }
    a->Release();
    b->Release();
}

// A group's box holds the vertices its indices name, not every vertex of its range: a far
// vertex in the range that no index names stays outside. Index counts that are no multiple
// of four, and extremes at every position, give the same box as extending it index by index.
TEST_F(Mesh2Test, AGroupBoxHoldsTheVerticesItsIndicesNameNotItsWholeRange)
{
    meshtest::MeshData m = meshtest::Cube();
    const int width = m.Width();
    // The ninth vertex, index 8, lies at (100, -100, 100) while the cube reaches only 1, 2 and
    // 0.5, so a box built from the range would show it in the maximum x and z and the minimum y.
    std::vector<float> far(static_cast<size_t>(width), 0.0f);
    far[0] = 100.0f;
    far[1] = -100.0f;
    far[2] = 100.0f;
    m.vertices.insert(m.vertices.end(), far.begin(), far.end());
    // triangles 0..2 (9 indices), 3 (3 indices), 0..11 (36), every one over the whole range
    m.groups = {{0, 9, 0, 3, 0, 0}, {0, 9, 3, 1, 0, 0}, {0, 9, 0, 12, 0, 0}};
    // The new groups name no edges, so the cube's edges are dropped along with the groups that
    // used them.
    m.edges.clear();
    MemMesh* mesh = this->Load("range.zvx2", meshtest::ToZvx2(m));
    ASSERT_EQ(3, mesh->GetNumGroups());
    // The three groups cover the remainders: 9 indices leave one over after two fours, 3 do not
    // fill a four, and 36 divide evenly.
    for (int g = 0; g < 3; g++)
    {
        SCOPED_TRACE(g);
        bbox3 expected;
        // The expected box is computed from the source data, not from the mesh's own buffers, so a
        // loading error cannot slip into both sides of the comparison.
        expected.begin_extend();
        const zMeshGroup& group = mesh->GetGroup(g);
        for (int i = group.GetFirstIndex(); i < group.GetFirstIndex() + group.GetNumIndices(); i++)
        {
            // Vertices are width floats apart, and the first three of each are the position.
            const float* v = m.vertices.data() + m.indices[static_cast<size_t>(i)] * width;
            expected.extend(vector3(v[0], v[1], v[2]));
        }
        EXPECT_EQ(expected.vmin, group.GetBoundingBox().vmin);
        EXPECT_EQ(expected.vmax, group.GetBoundingBox().vmax);
        EXPECT_GT(100.0f, group.GetBoundingBox().vmax.x) << "the unnamed far vertex stays outside";
    }
    mesh->Release();
}

// The group boxes of layouts that take every path of the box code: position-only vertices
// (three floats, with an extreme on the buffer's very last vertex), a group naming a few
// vertices of a wide range, a NaN coordinate, a lone triangle, and groups over scattered
// indices. Each box equals the box extended index by index.
TEST_F(Mesh2Test, GroupBoxesOfEveryLayoutEqualTheBoxExtendedIndexByIndex)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Row
    {
        const char* name;
        int components;
        int numVertices;
        std::vector<uint16_t> indices;
        std::vector<meshtest::Group> groups;
        int nanVertex;  // its y is NaN; -1: none
    };
    std::vector<uint16_t> scattered;
    // The fixed seed gives the same 600 indices on every run, and unsigned overflow wraps by the
    // rules of the language. The shift takes the upper 16 bits, and % 300 keeps each index within
    // the row's 300 vertices.
    uint32_t seed = 12345;
    for (int i = 0; i < 600; i++)
    {
        seed = seed * 1103515245u + 12345u;
        scattered.push_back(uint16_t((seed >> 16) % 300));
    }
    // A group lists first vertex, vertex count, first triangle and triangle count, then its edges.
    // The 200 scattered triangles are split 67 + 1 + 132, so the groups have 201, 3 and 396
    // indices and the later two start inside the list. In the first row vertex 39 takes floats 117
    // to 119, the last of 120, so a read four floats wide there would leave the buffer.
    const std::vector<Row> rows = {
        {"positions only, the last vertex named", zMesh2::Coord, 40, {0, 1, 39, 2, 39, 3}, {{0, 40, 0, 2, 0, 0}}, -1},
        {"positions only, a few of a wide range", zMesh2::Coord, 40, {0, 39, 20}, {{0, 40, 0, 1, 0, 0}}, -1},
        {"a NaN in a named vertex, marked", zMesh2::Coord | zMesh2::Uv0, 8, {0, 1, 2, 2, 3, 4}, {{0, 8, 0, 2, 0, 0}}, 2},
        {"a NaN in a named vertex, by index", zMesh2::Coord, 40, {0, 39, 5}, {{0, 40, 0, 1, 0, 0}}, 5},
        {"one triangle", zMesh2::Coord | zMesh2::Normal, 5, {4, 2, 3}, {{0, 5, 0, 1, 0, 0}}, -1},
        {"a triangle of one vertex", zMesh2::Coord, 5, {3, 3, 3}, {{0, 5, 0, 1, 0, 0}}, -1},
        {"scattered, three groups", zMesh2::Coord | zMesh2::Normal | zMesh2::Uv0, 300, scattered,
         {{0, 300, 0, 67, 0, 0}, {0, 300, 67, 1, 0, 0}, {0, 300, 68, 132, 0, 0}}, -1},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        meshtest::MeshData m;
        m.components = row.components;
        const int width = m.Width();
        // 101 is prime, so on one axis values repeat only after 101 vertices, and they lie between
        // -50 and 50. Vertex 0 has x = 111 % 101 - 50 = -40. Vertex 39 has x = 4440 % 101 - 50 =
        // 47 and z = 7400 % 101 - 50 = -23, the largest x and the smallest z among the vertices
        // the first row names.
        for (int v = 0; v < row.numVertices; v++)
        {
            for (int f = 0; f < width; f++)
            {
                // distinct values whose extremes fall on different vertices per axis
                m.vertices.push_back(float(((v + 1) * (f + 3) * 37) % 101) - 50.0f);
            }
        }
        // The + 1 picks y: with width 5, vertex 2 has it at float 11. The loaded box has to treat
        // a NaN as bbox3::extend does, or the two boxes would differ.
        if (row.nanVertex >= 0)
        {
            m.vertices[size_t(row.nanVertex * width + 1)] = nan;
        }
        m.indices = row.indices;
        m.groups = row.groups;
        // row refers to an element of rows, so the pointer difference is its position and gives
        // each row a file of its own, layout0.zvx2 to layout6.zvx2. A copy in the loop would break
        // this.
        MemMesh* mesh = this->Load((std::string("layout") + std::to_string(&row - rows.data()) + ".zvx2").c_str(),
                                   meshtest::ToZvx2(m));
        ASSERT_EQ(zResource::Valid, mesh->GetState());
        for (int g = 0; g < mesh->GetNumGroups(); g++)
        {
            SCOPED_TRACE(g);
            const zMeshGroup& group = mesh->GetGroup(g);
            bbox3 expected;
            expected.begin_extend();
            for (int i = group.GetFirstIndex(); i < group.GetFirstIndex() + group.GetNumIndices(); i++)
            {
                const float* v = m.vertices.data() + m.indices[size_t(i)] * width;
                expected.extend(v[0], v[1], v[2]);
            }
            EXPECT_EQ(expected.vmin, group.GetBoundingBox().vmin);
            EXPECT_EQ(expected.vmax, group.GetBoundingBox().vmax);
        }
        mesh->Release();
    }
}

// Groups whose indices outnumber the vertices of their index range, as a mesh made of its
// own triangles has: the box of the whole range stands only where every bound of it lies on a
// named vertex. Each row names every vertex of a grid of 4 x 4 positions (one triangle fan per
// quad, so each vertex is named several times) but those it leaves out, and may move a vertex
// or make a coordinate NaN. Each box equals the box extended index by index.
TEST_F(Mesh2Test, GroupBoxesOfDenselyNamedRangesEqualTheBoxExtendedIndexByIndex)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Row
    {
        const char* name;
        std::vector<int> unnamed;   // vertices no index names
        int moved;                  // a vertex moved far out on every axis; -1: none
        // -2 is a further case: x is NaN on every vertex but 3, and 3 is then left out of the
        // indices.
        int nanVertex;              // its x is NaN; -1: none
    };
    // Vertex 12 is the first at z = 3, but 13 to 15 lie there too, so leaving it out must not
    // change the maximum z. Vertices 6 and 15, moved to (40, -40, 40) and unnamed, must stay
    // outside, while vertex 9, moved to the same place but named, must widen the box.
    const std::vector<Row> rows = {
        {"every vertex named", {}, -1, -1},
        {"an unnamed vertex inside the box", {5}, -1, -1},
        {"an unnamed vertex far outside, in the middle of the range", {6}, 6, -1},
        {"an unnamed vertex far outside, at the end of the range", {15}, 15, -1},
        {"an unnamed vertex first on a bound that named vertices share", {12}, -1, -1},
        {"a named vertex far outside", {}, 9, -1},
        {"a NaN on a named vertex", {}, -1, 10},
        {"a NaN on every vertex's x but an unnamed one's", {}, -1, -2},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        meshtest::MeshData m;
        m.components = zMesh2::Coord | zMesh2::Normal;
        const int width = m.Width();
        for (int v = 0; v < 16; v++)
        {
            // v / 4 divides as integers, so z is the grid row, 0 to 3. Vertex 6 gets x = 2, y =
            // 0.1 * (42 % 5) = 0.2 and z = 1; the last three floats of a vertex are its normal.
            const float x = float(v % 4), z = float(v / 4);
            const float vertex[6] = {x, 0.1f * float((v * 7) % 5), z, 0.0f, 1.0f, 0.0f};
            m.vertices.insert(m.vertices.end(), vertex, vertex + 6);
        }
        if (row.moved >= 0)
        {
            for (int f = 0; f < 3; f++)
            {
                m.vertices[size_t(row.moved * width + f)] = (f == 1) ? -40.0f : 40.0f;
            }
        }
        for (int v = 0; v < 16; v++)
        {
            // In the -2 row the only finite x of the range, 3, belongs to a vertex that no index
            // names, so a box of the whole range would take its x bounds from a vertex outside the
            // group's triangles.
            if ((row.nanVertex == v) || ((-2 == row.nanVertex) && (v != 3)))
            {
                m.vertices[size_t(v * width)] = nan;
            }
        }
        // every named vertex with each of the next two named ones, round the list twice
        std::vector<uint16_t> named;
        for (int v = 0; v < 16; v++)
        {
            if (std::find(row.unnamed.begin(), row.unnamed.end(), v) == row.unnamed.end())
            {
                named.push_back(uint16_t(v));
            }
        }
        if (-2 == row.nanVertex)
        {
            // Erasing end() is undefined, so the find has to succeed. It does because the -2 row
            // has an empty unnamed list, which leaves 3 among the named ones.
            named.erase(std::find(named.begin(), named.end(), uint16_t(3)));
        }
        // Two rounds of one triangle per named vertex name each of them six times: 16 vertices
        // give 16 * 3 * 2 = 96 indices and 15 give 90, well above the 16 vertices of the range.
        // The modulo wraps the last triangle to the front, as 15, 0, 1.
        for (int round = 0; round < 2; round++)
        {
            for (size_t i = 0; i < named.size(); i++)
            {
                m.indices.push_back(named[i]);
                m.indices.push_back(named[(i + 1) % named.size()]);
                m.indices.push_back(named[(i + 2) % named.size()]);
            }
        }
        // The range spans all 16 vertices, the unnamed ones included, so it can be wider than what
        // the indices name.
        m.groups = {{0, 16, 0, m.NumTriangles(), 0, 0}};
        MemMesh* mesh = this->Load((std::string("dense") + std::to_string(&row - rows.data()) + ".zvx2").c_str(),
                                   meshtest::ToZvx2(m));
        ASSERT_EQ(zResource::Valid, mesh->GetState());
        const zMeshGroup& group = mesh->GetGroup(0);
        bbox3 expected;
        expected.begin_extend();
        // The single group starts at triangle 0 and has all the triangles, so the whole index list
        // belongs to it.
        for (uint16_t index : m.indices)
        {
            const float* v = m.vertices.data() + index * width;
            expected.extend(v[0], v[1], v[2]);
        }
        EXPECT_EQ(expected.vmin, group.GetBoundingBox().vmin);
        EXPECT_EQ(expected.vmax, group.GetBoundingBox().vmax);
        mesh->Release();
    }
}

TEST_F(Mesh2Test, AGroupWithoutIndicesKeepsTheInvertedBox)
{
    meshtest::MeshData m = meshtest::Cube();
    // The added group starts at triangle 12, just past the cube's last one, and has no triangles.
    // With nothing to extend it, its box keeps a minimum above its maximum, which code reading
    // group boxes has to expect.
    m.groups.push_back({0, 0, 12, 0, 0, 0});
    MemMesh* mesh = this->Load("emptygroup.zvx2", meshtest::ToZvx2(m));
    ASSERT_EQ(3, mesh->GetNumGroups());
    EXPECT_EQ(vector3(1000000.0f, 1000000.0f, 1000000.0f), mesh->GetGroup(2).GetBoundingBox().vmin);
    EXPECT_EQ(vector3(-1000000.0f, -1000000.0f, -1000000.0f), mesh->GetGroup(2).GetBoundingBox().vmax);
    mesh->Release();
}

TEST_F(Mesh2Test, MeshesAreSharedByNameThroughTheGraphicsServer)
{
    const std::string path = this->Write("shared.z3d2", meshtest::ToZ3d2(meshtest::Cube()));
    zMesh2* first = this->gfx->NewMesh(path.c_str());
    // The second call finds the mesh by its name and adds a reference, so each NewMesh needs a
    // Release of its own. Release returns false while another holder remains, and the pointer
    // stays valid until the last one lets go.
    zMesh2* second = this->gfx->NewMesh(path.c_str());
    EXPECT_EQ(first, second);
    EXPECT_TRUE(first->IsA("zmesh2"));
    EXPECT_EQ(1, this->rs->GetNumResources(zResource::Mesh));
    // The name given to NewMesh is only the key for sharing; the file to load is set here.
    first->SetFilename(path.c_str());
    EXPECT_TRUE(first->Load());
    EXPECT_TRUE(second->IsLoaded()) << "one object under one name";

    // the first holder's Release leaves the mesh to the second
    EXPECT_FALSE(first->Release());
    EXPECT_EQ(zResource::Valid, second->GetState());
    zMesh2* other = this->gfx->NewMesh("another");
    EXPECT_NE(second, other);
    EXPECT_EQ(2, this->rs->GetNumResources(zResource::Mesh));
    other->Release();
    second->Release();
    EXPECT_EQ(0, this->rs->GetNumResources(zResource::Mesh));
}

TEST_F(Mesh2Test, UnloadingKeepsTheCountsSoThatALaterLoadRebuildsTheMesh)
{
    MemMesh* mesh = this->Load("cube.zvx2", meshtest::ToZvx2(meshtest::Cube()));
    // Unload frees the buffers but leaves the counts and the filename, so LoadResources can
    // rebuild the mesh without new setup. The counts therefore do not tell whether the data is
    // there; IsUnloaded does.
    mesh->Unload();
    EXPECT_TRUE(mesh->IsUnloaded());
    EXPECT_EQ(8, mesh->GetNumVertices());
    EXPECT_EQ(2, mesh->GetNumGroups());
    EXPECT_EQ(0, mesh->GetEdgeBufferByteSize());
    EXPECT_EQ(0, mesh->GetByteSize());
    EXPECT_TRUE(this->rs->LoadResources(zResource::Mesh));
    EXPECT_EQ(zResource::Valid, mesh->GetState());
    EXPECT_EQ(24, this->rs->GetResourceByteSize(zResource::Mesh));
    this->rs->UnloadResources(zResource::Mesh);
    EXPECT_TRUE(mesh->IsUnloaded());
    mesh->Release();
}

TEST_F(Mesh2Test, UnloadingAMeshUnbindsTheCurrentMeshAndMeshArray)
{
    MemMesh* mesh = this->Load("cube.zvx2", meshtest::ToZvx2(meshtest::Cube()));
    zMeshArray* array = this->gfx->NewMeshArray("blend");
    this->gfx->SetMesh(mesh, mesh);
    this->gfx->SetMeshArray(array);
    // The array names no stream and so does not hold this mesh, yet Unload clears it too. Whoever
    // unloads a mesh has to set both the meshes and the array again.
    mesh->Unload();
    EXPECT_EQ(nullptr, this->gfx->GetVertexMesh());
    EXPECT_EQ(nullptr, this->gfx->GetIndexMesh());
    EXPECT_EQ(nullptr, this->gfx->GetMeshArray());
    array->Release();
    mesh->Release();
}

TEST_F(Mesh2Test, EmulatedVertexShadersDropTangentsUnlessTheMeshNeedsAVertexShader)
{
    meshtest::MeshData m = meshtest::Cube();
    // The tangent adds 3 floats to the cube's 8, so the file has 11 floats per vertex whatever
    // width the mesh keeps.
    m.components |= zMesh2::Tangent;
    m.vertices.clear();
    for (int v = 0; v < 8; v++)
    {
        for (int f = 0; f < 11; f++)
        {
            // The value tells its vertex and float: 307 is float 7 of vertex 3.
            m.vertices.push_back(float(v * 100 + f));
        }
    }
    const std::string path = this->Write("tangents.zvx2", meshtest::ToZvx2(m));
    this->gfx->emulated = true;
    const struct
    {
        int usage;
        int width;
    } rows[] = {{zMesh2::Static, 8}, {zMesh2::Static | zMesh2::NeedsVertexShader, 11}};
    // Both rounds use one name, so the Release at the end has to destroy the mesh before the next
    // NewMesh, which would otherwise return the loaded one. Usage affects what the load keeps and
    // is therefore set before it.
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.usage);
        MemMesh* mesh = static_cast<MemMesh*>(this->gfx->NewMesh(path.c_str()));
        mesh->SetUsage(row.usage);
        mesh->SetFilename(path.c_str());
        ASSERT_TRUE(mesh->Load());
        EXPECT_EQ(row.width, mesh->GetVertexWidth());
        EXPECT_EQ(row.width == 8, !mesh->HasAllVertexComponents(zMesh2::Tangent));
        EXPECT_EQ(size_t(8 * row.width), mesh->vertexData.size());
        // At width 8, element 8 must be 100, the first float of vertex 1. With the tangent still
        // in the data it would be 8, the ninth float of vertex 0.
        EXPECT_EQ(100.0f, mesh->vertexData[size_t(row.width)]) << "vertex 1 follows right after vertex 0";
        mesh->Release();
    }
}

TEST_F(Mesh2Test, AMeshFileWithAnotherExtensionIsFatal)
{
    zMesh2* mesh = this->gfx->NewMesh("box");
    mesh->SetFilename("meshes:box.obj");
    // An unsupported file type stops the engine instead of making Load return false, so a caller
    // cannot recover from it as it can from a bad file.
    EXPECT_ENGINE_DEATH(mesh->Load(), "zMesh2::LoadResource: filetype not supported!");
    mesh->Release();
}

// A missing or corrupt file is content, not a broken program: the load fails with log lines
// and the mesh stays unloaded, with nothing half made.
TEST_F(Mesh2Test, MissingOrCorruptMeshFilesFailToLoadWithALogLine)
{
    meshtest::MeshData farIndex = meshtest::Cube();
    // The cube has vertices 0 to 7, so 99 names none of them.
    farIndex.indices[7] = 99;
    std::string badFloat = meshtest::ToZ3d2(meshtest::Cube());
    // The four characters found become five, which turns the first number of a vertex line into
    // -1x. If the text were not there, replace would throw on npos, so the test cannot go on with
    // an undamaged file.
    badFloat.replace(badFloat.find("v -1"), 4, "v -1x");
    const std::string good = meshtest::ToZvx2(meshtest::Cube());
    // Three vertices of 2 floats with matching indices and group: nothing is wrong but the missing
    // position, which takes 3 floats.
    meshtest::MeshData uvOnly;
    uvOnly.components = zMesh2::Uv0;
    uvOnly.vertices = {0, 0, 1, 0, 0, 1};
    uvOnly.indices = {0, 1, 2};
    uvOnly.groups = {{0, 3, 0, 1, 0, 0}};
    const struct
    {
        const char* label;
        std::string name;
        std::string bytes;  // empty: no file
        const char* log;
    } rows[] = {
        {"missing file", "missing.z3d2", "", "zMesh2: could not open file '.*missing.z3d2'!"},
        {"truncated file", "short.zvx2", good.substr(0, good.size() - 9), "past the end"},
        {"index beyond the vertices", "far.zvx2", meshtest::ToZvx2(farIndex), "zMesh2: could not read file"},
        {"bad number", "bad.z3d2", badFloat, "bad number '-1x'"},
        {"no position", "uv.zvx2", meshtest::ToZvx2(uvOnly), "have 2 floats, too few for a position"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.label);
        // Without bytes the path is only put together and nothing is written, which is what makes
        // the file missing.
        const std::string path = row.bytes.empty() ? this->dir + "/" + row.name : this->Write(row.name, row.bytes);
        MemMesh* mesh = static_cast<MemMesh*>(this->gfx->NewMesh(path.c_str()));
        mesh->SetFilename(path.c_str());
        // The capture spans only Load. The checks come after it has ended, so their own failure
        // messages are printed and do not end up in log.
        testing::internal::CaptureStdout();
        const bool loaded = mesh->Load();
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_FALSE(loaded);
        EXPECT_TRUE(mesh->IsUnloaded());
        EXPECT_TRUE(mesh->vertexData.empty()) << "the buffers made before the failure are given back";
        EXPECT_EQ(0, mesh->GetVertexBufferByteSize());
        EXPECT_TRUE(testing::internal::RE::PartialMatch(log, testing::internal::RE(row.log))) << log;
        mesh->Release();
    }
}

// fills a mesh with one triangle of its own
class TriangleLoader : public zResourceLoader
{
public:
    // Sets layout and counts ahead of the buffers, which are sized from them: 3 vertices * 3
    // floats * 4 bytes = 36 and 3 indices * 2 bytes = 6, even when Load then reports failure.
    bool InitResource(const char*, zResource* res) override
    {
        zMesh2* mesh = static_cast<zMesh2*>(res);
        mesh->SetVertexComponents(zMesh2::Coord);
        mesh->SetVertexWidth(3);
        mesh->SetNumVertices(3);
        mesh->SetNumIndices(3);
        mesh->SetNumGroups(1);
        return true;
    }
    // The data is written before succeed is returned, so the failing case differs in the result
    // alone, and the mesh's state follows that result. The cast needs a mesh made by the fixture's
    // graphics server.
    bool Load(const char*, zResource* res) override
    {
        MemMesh* mesh = static_cast<MemMesh*>(res);
        mesh->vertexData = {0, 0, 0, 1, 0, 0, 0, 1, 0};
        mesh->indexData = {0, 1, 2};
        return this->succeed;
    }
    bool succeed = true;
};
}

// Supplies the ztesttriangleloader_init and ztesttriangleloader_new functions that the test passes
// to AddModule. The unnamed namespace is closed before it and opened again after it.
z_implement_class(ztesttriangleloader, TriangleLoader, "zresourceloader", nullptr)

namespace
{
TEST_F(Mesh2Test, AResourceLoaderFillsTheMeshInPlaceOfAFile)
{
    // The class has to be registered before New can create it by name. The mesh later finds the
    // object by its path, /usr/tri.
    this->ks->AddModule("ztesttriangleloader", ztesttriangleloader_init, ztesttriangleloader_new);
    TriangleLoader* loader = static_cast<TriangleLoader*>(this->ks->New("ztesttriangleloader", "/usr/tri"));
    const bool results[] = {true, false};
    for (bool succeed : results)
    {
        SCOPED_TRACE(succeed);
        loader->succeed = succeed;
        MemMesh* mesh = static_cast<MemMesh*>(this->gfx->NewMesh(""));
        // The loader takes precedence over the filename: the test writes no such file, and the
        // load still succeeds.
        mesh->SetFilename("meshes:ignored.zvx2");
        mesh->SetResourceLoader("/usr/tri");
        EXPECT_TRUE(mesh->Load()) << "a failing loader still gives a usable empty mesh";
        EXPECT_EQ(succeed ? zResource::Valid : zResource::Empty, mesh->GetState());
        EXPECT_EQ(36, mesh->GetVertexBufferByteSize());
        EXPECT_EQ(6, mesh->GetIndexBufferByteSize());
        mesh->Release();
    }
}
}
