#include "gfx2/zmesh2.h"

#include <string>

#include <gtest/gtest.h>

#include "kernel/zkernelserver.h"
#include "kernel/zmodule.h"
#include "meshfixture.h"
#include "resource/zresourceloader.h"
#include "resource/zresourceserver.h"
#include "support/testenv.h"

using meshtest::MemMesh;

z_implement_class(ztestmemmesh, MemMesh, "zmesh2", nullptr)

namespace
{
class Mesh2Test : public testing::Test
{
protected:
    void SetUp() override
    {
        this->ks = new zKernelServer;
        this->ks->AddModule("ztestmemmesh", ztestmemmesh_init, ztestmemmesh_new);
        this->rs = static_cast<zResourceServer*>(this->ks->New("zresourceserver", "/sys/servers/resource"));
        this->dir = testenv::MakeTempDir("mesh2");
    }
    void TearDown() override { delete this->ks; }

    MemMesh* Load(const std::string& name, const std::string& bytes)
    {
        const std::string path = this->dir + "/" + name;
        EXPECT_TRUE(testenv::WriteFile(path, bytes));
        MemMesh* mesh = static_cast<MemMesh*>(this->rs->NewResource("ztestmemmesh", path.c_str(), zResource::Mesh));
        mesh->SetFilename(path.c_str());
        EXPECT_TRUE(mesh->Load());
        return mesh;
    }

    zKernelServer* ks = nullptr;
    zResourceServer* rs = nullptr;
    std::string dir;
};

TEST(zMesh2Layout, VertexWidthIsTheSumOfTheComponentWidths)
{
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

TEST(zMesh2Layout, ComponentOffsetsFollowTheComponentsPresent)
{
    zMesh2 mesh;
    const int full = zMesh2::Coord | zMesh2::Normal | zMesh2::Uv0 | zMesh2::Tangent | zMesh2::Binormal;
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
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.component);
        mesh.SetVertexComponents(row.mask);
        EXPECT_EQ(row.offset, mesh.GetVertexComponentOffset(row.component));
    }
    EXPECT_TRUE(mesh.HasAllVertexComponents(zMesh2::Coord | zMesh2::JIndices));
    EXPECT_FALSE(mesh.HasAllVertexComponents(zMesh2::Normal));
    EXPECT_ENGINE_DEATH(mesh.GetVertexComponentOffset(3), "Requested component\\('3'\\) was not found!");
}

TEST_F(Mesh2Test, AFileLessMeshWithoutCountsLoadsEmptyWithoutBuffers)
{
    zMesh2* mesh = static_cast<zMesh2*>(this->rs->NewResource("zmesh2", "", zResource::Mesh));
    EXPECT_TRUE(mesh->Load());
    EXPECT_EQ(zResource::Empty, mesh->GetState());
    EXPECT_EQ(0, mesh->GetVertexBufferByteSize());
    EXPECT_EQ(0, mesh->GetByteSize());
    mesh->Unload();
    EXPECT_TRUE(mesh->IsUnloaded());
}

TEST_F(Mesh2Test, BothFormatsLoadTheSameMeshWithItsGroupBoxes)
{
    const meshtest::MeshData cube = meshtest::Cube();
    MemMesh* a = this->Load("cube.zvx2", meshtest::ToZvx2(cube));
    MemMesh* b = this->Load("cube.z3d2", meshtest::ToZ3d2(cube));
    for (MemMesh* mesh : {a, b})
    {
        EXPECT_EQ(zResource::Valid, mesh->GetState());
        EXPECT_EQ(2, mesh->GetNumGroups());
        EXPECT_EQ(8, mesh->GetNumVertices());
        EXPECT_EQ(36, mesh->GetNumIndices());
        EXPECT_EQ(3, mesh->GetNumEdges());
        EXPECT_EQ(8, mesh->GetVertexWidth());
        EXPECT_EQ(cube.vertices, mesh->vertexData);
        EXPECT_EQ(24, mesh->GetByteSize()) << "the edge buffer's bytes";
        EXPECT_EQ(0xffff, mesh->LockEdges()[1].face1);
    }
    // group 0 uses only the corners 0..3 (z = -0.5), group 1 every corner
    const bbox3& box0 = a->GetGroup(0).GetBoundingBox();
    EXPECT_EQ(-0.5f, box0.vmin.z);
    EXPECT_EQ(-0.5f, box0.vmax.z);
    EXPECT_EQ(2.0f, box0.vmax.y);
    const bbox3& box1 = b->GetGroup(1).GetBoundingBox();
    EXPECT_EQ(0.5f, box1.vmax.z);
    EXPECT_EQ(-1.0f, box1.vmin.x);
    for (int g = 0; g < 2; g++)
    {
        EXPECT_EQ(a->GetGroup(g).GetFirstIndex(), b->GetGroup(g).GetFirstIndex());
        EXPECT_EQ(a->GetGroup(g).GetNumEdges(), b->GetGroup(g).GetNumEdges());
    }
}

TEST_F(Mesh2Test, UnloadingKeepsTheCountsSoThatALaterLoadRebuildsTheMesh)
{
    MemMesh* mesh = this->Load("cube.zvx2", meshtest::ToZvx2(meshtest::Cube()));
    mesh->Unload();
    EXPECT_TRUE(mesh->IsUnloaded());
    EXPECT_EQ(8, mesh->GetNumVertices());
    EXPECT_EQ(2, mesh->GetNumGroups());
    EXPECT_EQ(0, mesh->GetEdgeBufferByteSize());
    EXPECT_TRUE(this->rs->LoadResources(zResource::Mesh));
    EXPECT_EQ(zResource::Valid, mesh->GetState());
}

TEST_F(Mesh2Test, UnreadableMeshFilesAreFatal)
{
    zMesh2* mesh = static_cast<zMesh2*>(this->rs->NewResource("ztestmemmesh", "x", zResource::Mesh));
    mesh->SetFilename("meshes:box.obj");
    EXPECT_ENGINE_DEATH(mesh->Load(), "zMesh2::LoadResource: filetype not supported!");
    const std::string missing = this->dir + "/missing.z3d2";
    mesh->SetFilename(missing.c_str());
    EXPECT_ENGINE_DEATH(mesh->Load(), "zMesh2: could not open file '.*missing.z3d2'!");
}

// fills a mesh with one triangle of its own
class TriangleLoader : public zResourceLoader
{
public:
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

z_implement_class(ztesttriangleloader, TriangleLoader, "zresourceloader", nullptr)

namespace
{
TEST_F(Mesh2Test, AResourceLoaderFillsTheMeshInPlaceOfAFile)
{
    this->ks->AddModule("ztesttriangleloader", ztesttriangleloader_init, ztesttriangleloader_new);
    TriangleLoader* loader = static_cast<TriangleLoader*>(this->ks->New("ztesttriangleloader", "/usr/tri"));
    const bool results[] = {true, false};
    for (bool succeed : results)
    {
        SCOPED_TRACE(succeed);
        loader->succeed = succeed;
        MemMesh* mesh = static_cast<MemMesh*>(this->rs->NewResource("ztestmemmesh", "", zResource::Mesh));
        mesh->SetFilename("meshes:ignored.zvx2");
        mesh->SetResourceLoader("/usr/tri");
        EXPECT_TRUE(mesh->Load());
        EXPECT_EQ(succeed ? zResource::Valid : zResource::Empty, mesh->GetState());
        EXPECT_EQ(36, mesh->GetVertexBufferByteSize());
        EXPECT_EQ(6, mesh->GetIndexBufferByteSize());
        mesh->Release();
    }
}
}
