// Collide meshes and the mesh cache: both mesh formats by extension, group boxes, sharing, and
// the files refused.
#include "physics/mesh.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "corvane2/gfx2/meshfixture.h"
#include "foundation/ptr.h"
#include "physics/meshcache.h"
#include "physicsfixture.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

using Physics::Mesh;
using Physics::MeshCache;

namespace
{
class MeshTest : public physicstest::PhysicsTest
{
protected:
    void SetUp() override
    {
        PhysicsTest::SetUp();
        this->dir = testenv::MakeTempDir("collidemesh");
        this->cache = MeshCache::Create();
        this->cache->Open();
    }

    void TearDown() override
    {
        this->cache = nullptr;
        PhysicsTest::TearDown();
    }

    // writes bytes to <dir>/name and returns the path
    std::string Write(const std::string& name, const std::string& bytes)
    {
        const std::string path = this->dir + "/" + name;
        testenv::WriteFile(path, bytes);
        return path;
    }

    static Ptr<Mesh> LoadMesh(const std::string& path, bool expectLoaded = true)
    {
        Ptr<Mesh> mesh = Mesh::Create();
        mesh->SetFilename(path.c_str());
        EXPECT_EQ(expectLoaded, mesh->Load()) << path;
        return mesh;
    }

    std::string dir;
    Ptr<MeshCache> cache;
};
}

TEST_F(MeshTest, BothFormatsGiveTheSameVerticesIndicesAndGroups)
{
    const meshtest::MeshData cube = meshtest::Cube();
    for (const std::string& path : { this->Write("cube.zvx2", meshtest::ToZvx2(cube)),
                                     this->Write("cube.z3d2", meshtest::ToZ3d2(cube)) })
    {
        SCOPED_TRACE(path);
        Ptr<Mesh> mesh = LoadMesh(path);
        ASSERT_TRUE(mesh->IsLoaded());
        EXPECT_EQ(8, mesh->GetNumVertices());
        EXPECT_EQ(8, mesh->GetVertexWidth());
        EXPECT_EQ(36, mesh->GetNumIndices());
        ASSERT_EQ(2, mesh->GetNumGroups());
        EXPECT_EQ(30, mesh->GetGroupNumIndices(1));
        // the indices are 32 bits wide whatever the file holds, a group's pointer at its first
        const unsigned int* group1 = mesh->GetGroupIndexPointer(1);
        EXPECT_EQ(4u, group1[0]);
        EXPECT_EQ(6u, group1[1]);
        EXPECT_FLOAT_EQ(-2.0f, mesh->GetVertices()[1 * 8 + 1]);
    }
}

TEST_F(MeshTest, AGroupsBoxCoversOnlyTheVerticesItsIndicesUse)
{
    // group 0 is the z = -0.5 face; its box ignores the other four corners of the file
    Ptr<Mesh> mesh = LoadMesh(this->Write("cube.zvx2", meshtest::ToZvx2(meshtest::Cube())));
    const bbox3& face = mesh->GetGroupAt(0).GetBoundingBox();
    EXPECT_TRUE(face.vmin.isequal(vector3(-1.0f, -2.0f, -0.5f), 1e-6f));
    EXPECT_TRUE(face.vmax.isequal(vector3(1.0f, 2.0f, -0.5f), 1e-6f));
    const bbox3& rest = mesh->GetGroupAt(1).GetBoundingBox();
    EXPECT_TRUE(rest.vmax.isequal(vector3(1.0f, 2.0f, 0.5f), 1e-6f));
}

TEST_F(MeshTest, TheSampleCollideMeshesLoadFromTheDataFolder)
{
    Ptr<Mesh> floor = LoadMesh("meshes:cottage_floor_collide.z3d2");
    EXPECT_EQ(3, floor->GetVertexWidth());
    EXPECT_EQ(24, floor->GetGroupNumIndices(0));
    EXPECT_TRUE(floor->GetGroupAt(0).GetBoundingBox().vmax.isequal(vector3(3.0f, 0.0f, 2.5f), 1e-6f));
    Ptr<Mesh> ramp = LoadMesh("meshes:cottage_ramp_collide.z3d2");
    EXPECT_FLOAT_EQ(0.5f, ramp->GetGroupAt(0).GetBoundingBox().vmax.y);
}

TEST_F(MeshTest, BadDataIsRefusedWithALogLine)
{
    meshtest::MeshData outside = meshtest::Cube();
    outside.indices[5] = 8;  // one past the last vertex
    meshtest::MeshData notFinite = meshtest::Cube();
    notFinite.vertices[2 * 8 + 0] = std::numeric_limits<float>::infinity();
    const struct
    {
        const char* name;
        std::string bytes;
        const char* logged;
    } cases[] = {
        { "outside.zvx2", meshtest::ToZvx2(outside), "collide mesh" },
        { "outside.z3d2", meshtest::ToZ3d2(outside), "collide mesh" },
        { "notfinite.zvx2", meshtest::ToZvx2(notFinite), "not finite" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        this->log.text.clear();
        Ptr<Mesh> mesh = LoadMesh(this->Write(c.name, c.bytes), false);
        EXPECT_FALSE(mesh->IsLoaded());
        EXPECT_TRUE(this->log.Contains(c.logged)) << this->log.text;
    }
}

// A file the readers cannot open (truncated, missing) or whose extension names no reader is a
// level author's: refused with a log line naming it, and the cache gives its shapes no mesh.
TEST_F(MeshTest, AFileThatDoesNotOpenOrHasAnUnknownExtensionIsRefusedWithALogLine)
{
    // shorter than its header announces: the reader refuses to open it
    const std::string bytes = meshtest::ToZvx2(meshtest::Cube());
    const struct
    {
        std::string path;
        const char* logged;
    } cases[] = {
        { this->Write("truncated.zvx2", bytes.substr(0, bytes.size() - 10)), "Physics::Mesh:Load()(): Failed to open mesh file '" },
        { this->dir + "/missing.z3d2", "Physics::Mesh:Load()(): Failed to open mesh file '" },
        { this->Write("cube.obj", bytes), "Physics::Mesh::Load(): invalid file extension in filename '" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path);
        this->log.text.clear();
        Ptr<Mesh> mesh = LoadMesh(c.path, false);
        EXPECT_FALSE(mesh->IsLoaded());
        EXPECT_TRUE(this->log.Contains(c.logged + c.path + "'!")) << this->log.text;

        EXPECT_FALSE(this->cache->GetMesh(c.path.c_str()).isvalid());
        EXPECT_TRUE(this->log.Contains("collide mesh file '" + c.path + "' refused")) << this->log.text;
    }
    EXPECT_EQ(0, this->cache->GetNumMeshes());
}

TEST_F(MeshTest, TheCacheSharesAMeshUntilItCloses)
{
    const std::string path = this->Write("shared.zvx2", meshtest::ToZvx2(meshtest::Cube()));
    Ptr<Mesh> first = this->cache->GetMesh(path.c_str());
    Ptr<Mesh> second = this->cache->GetMesh(path.c_str());
    EXPECT_EQ(first, second);
    EXPECT_EQ(1, this->cache->GetNumMeshes());
    this->cache->Close();
    EXPECT_EQ(0, this->cache->GetNumMeshes());
    // a holder keeps its mesh; the next request reads the file again
    EXPECT_TRUE(first->IsLoaded());
    this->cache->Open();
    Ptr<Mesh> third = this->cache->GetMesh(path.c_str());
    EXPECT_NE(first, third);
    EXPECT_TRUE(third->IsLoaded());
}

// A malformed collide mesh is the level author's: the cache names it once and gives no mesh,
// so the shapes naming it are left out and the level goes on.
TEST_F(MeshTest, AMeshTheCacheCannotLoadIsRefusedOnceAndLogged)
{
    meshtest::MeshData outside = meshtest::Cube();
    outside.indices[0] = 100;
    const std::string path = this->Write("bad.zvx2", meshtest::ToZvx2(outside));
    EXPECT_FALSE(this->cache->GetMesh(path.c_str()).isvalid());
    EXPECT_TRUE(this->log.Contains("collide mesh file '" + path + "' refused")) << this->log.text;
    EXPECT_EQ(0, this->cache->GetNumMeshes());

    // the next shape naming it gets no mesh either, without another reading
    this->log.text.clear();
    EXPECT_FALSE(this->cache->GetMesh(path.c_str()).isvalid());
    EXPECT_TRUE(this->log.text.empty()) << this->log.text;

    // a good file still loads; after Close the bad one is read (and refused) again
    const std::string good = this->Write("good.zvx2", meshtest::ToZvx2(meshtest::Cube()));
    EXPECT_TRUE(this->cache->GetMesh(good.c_str()).isvalid());
    this->cache->Close();
    this->cache->Open();
    EXPECT_FALSE(this->cache->GetMesh(path.c_str()).isvalid());
    EXPECT_TRUE(this->log.Contains("refused")) << this->log.text;
}

TEST_F(MeshTest, TheCacheIsASingleton)
{
    EXPECT_EQ(this->cache.get(), MeshCache::Instance());
    EXPECT_ENGINE_DEATH(MeshCache::Create(), testenv::AssertionRegex("0 == Singleton", "physics/meshcache.cc"));
}
