/*
 * Checks that a mesh can be filled from another mesh through a loader object instead of a file.
 * The target names the loader by its object path, so its Load reaches the loader, which loads the
 * source if needed and copies the indices, the groups and the vertex components both meshes have.
 * The source has to be set on the loader, and the components and width on the target, before that
 * Load.
 */
#include "resource/zmeshcopyresourceloader.h"

#include <gtest/gtest.h>

#include "corvane2/gfx2/meshtestbase.h"

namespace
{
using MeshCopyResourceLoaderTest = meshtest::MeshTestBase;

TEST_F(MeshCopyResourceLoaderTest, ACopyTakesTheGroupsIndicesAndTheComponentsBothMeshesHave)
{
    // the source: coord, normal, uv0 from a file, loaded by the copy
    const std::string path = this->Write("cube.zvx2", meshtest::ToZvx2(meshtest::Cube()));
    zMesh2* src = this->gfx->NewMesh(path.c_str());
    src->SetFilename(path.c_str());

    auto* loader = static_cast<zMeshCopyResourceLoader*>(this->ks->New("zmeshcopyresourceloader", "/usr/copy"));
    loader->SetSourceMesh(src);
    EXPECT_EQ(src, loader->GetSourceMesh());

    // the copy: coord and uv0 only, with a colour the source lacks
    auto* copy = static_cast<meshtest::MemMesh*>(this->gfx->NewMesh("copy"));
    copy->SetVertexComponents(zMesh2::Coord | zMesh2::Uv0 | zMesh2::Color);
    // Nine floats a vertex: 3 for the coordinate, 2 for uv0 and 4 for the colour. The source has
    // 8, with uv0 at offset 6 behind the normal, so the copy has to move it to offset 3.
    copy->SetVertexWidth(9);
    copy->SetResourceLoader("/usr/copy");
    ASSERT_TRUE(copy->Load());
    EXPECT_TRUE(src->IsLoaded()) << "the source was loaded for the copy";
    EXPECT_EQ(zResource::Valid, copy->GetState());
    EXPECT_TRUE(loader->IsCopied());
    EXPECT_EQ(8, copy->GetNumVertices());
    EXPECT_EQ(36, copy->GetNumIndices());
    EXPECT_EQ(3, copy->GetNumEdges());
    ASSERT_EQ(2, copy->GetNumGroups());
    EXPECT_EQ(6, copy->GetGroup(1).GetFirstIndex());
    EXPECT_EQ(30, copy->GetGroup(1).GetNumIndices());

    const meshtest::MeshData cube = meshtest::Cube();
    EXPECT_EQ(cube.indices, copy->indexData);
    for (int v = 0; v < 8; v++)
    {
        SCOPED_TRACE(v);
        const float* from = &cube.vertices[size_t(v * 8)];
        const float* to = &copy->vertexData[size_t(v * 9)];
        EXPECT_EQ(from[0], to[0]);
        EXPECT_EQ(from[2], to[2]);
        EXPECT_EQ(from[6], to[3]) << "uv0 follows the coordinate in the copy";
        EXPECT_EQ(from[7], to[4]);
        EXPECT_EQ(0.0f, to[5]) << "the colour the source lacks is left alone";
    }

    // a second init on the loaded copy changes nothing
    EXPECT_FALSE(loader->InitResource("", copy));
    copy->Release();
    src->Release();
}

TEST_F(MeshCopyResourceLoaderTest, ALoaderWithoutASourceOrAMeshToFillIsMisused)
{
    auto* loader = static_cast<zMeshCopyResourceLoader*>(this->ks->New("zmeshcopyresourceloader", "/usr/copy"));
    // The expected text is matched as a regular expression, hence the escaped parentheses.
    EXPECT_ENGINE_DEATH(loader->GetSourceMesh(), "this->srcMesh.isvalid\\(\\)");
    EXPECT_ENGINE_DEATH(loader->SetSourceMesh(nullptr), "srcMesh");
    zMesh2* src = this->gfx->NewMesh("src");
    loader->SetSourceMesh(src);
    zTexture2* tex = this->gfx->NewTexture("tex");
    // The source is set by now, so only the class of the calling resource can fail here.
    EXPECT_ENGINE_DEATH(loader->InitResource("", tex), "callingResource->IsA");
    tex->Release();
    src->Release();
}
}
