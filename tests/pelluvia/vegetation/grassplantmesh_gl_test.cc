// A plant's geometry copied out of its mesh group, and the groups refused: one that reaches past
// its mesh, one whose indices name vertices outside the group (a patch would read another
// plant's vertex or one past its own end), one the mesh does not have, one larger than 16-bit
// indices reach. A library leaves such a plant out and builds its patches from the others.
#include "vegetation/grassplantmesh.h"

#include <gtest/gtest.h>

#include "grassfixture.h"
#include "vegetation/grasslibrary.h"
#include "vegetation/grasspatch.h"

namespace
{
using GrassPlantMeshGlTest = grasstest::GrassTest;
using grasstest::PlantGroup;
using Vegetation::GrassPlantMesh;

TEST_F(GrassPlantMeshGlTest, AGroupIsCopiedWithItsIndicesFromItsFirstVertex)
{
    // group 1 holds vertices 2..5 and indices 3..8
    zMesh2* mesh = this->MakePlantMesh("plants/good", 8, {0, 1, 0, 2, 3, 4, 5, 4, 3},
                                       {{0, 2, 0, 3}, {2, 4, 3, 6}});
    Ptr<GrassPlantMesh> plant = GrassPlantMesh::Create();
    matrix44 raised;
    raised.set_translation(vector3(7.0f, 0.5f, -3.0f));
    ASSERT_TRUE(plant->Setup(nullptr, mesh, 1, raised));
    ASSERT_EQ(4, plant->GetNumVertices());
    ASSERT_EQ(6, plant->GetNumIndices());
    const uint16_t expected[] = {0, 1, 2, 3, 2, 1};
    for (int i = 0; i < 6; i++)
    {
        EXPECT_EQ(expected[i], plant->GetIndices()[i]) << "index " << i;
    }
    // vertex 2 of the mesh: its x and z translation dropped, its height kept
    EXPECT_FLOAT_EQ(0.002f, plant->GetVertices()[0]);
    EXPECT_FLOAT_EQ(0.6f, plant->GetVertices()[1]);
    EXPECT_FLOAT_EQ(0.0f, plant->GetVertices()[2]);
}

TEST_F(GrassPlantMeshGlTest, AGroupOutsideItsMeshOrNamingVerticesOutsideItselfIsRefused)
{
    const struct
    {
        const char* label;
        int numVertices;
        std::vector<int> indices;
        PlantGroup group;
        int groupIndex;
        const char* logged;
    } cases[] = {
        {"index past the group", 8, {2, 3, 6}, {2, 4, 0, 3}, 0, "names vertex 6, outside its vertices 2..5"},
        {"index before the group", 8, {2, 1, 3}, {2, 4, 0, 3}, 0, "names vertex 1, outside its vertices 2..5"},
        {"vertices past the mesh", 8, {6, 7, 6}, {6, 4, 0, 3}, 0, "(vertices 6+4, indices 0+3) reaches past"},
        {"indices past the mesh", 8, {0, 1, 2}, {0, 4, 1, 3}, 0, "(vertices 0+4, indices 1+3) reaches past"},
        {"no such group", 8, {0, 1, 2}, {0, 4, 0, 3}, 1, "has no group 1"},
        {"more than 16-bit indices reach", 65537, {0, 1, 65535}, {0, 65537, 0, 3}, 0,
         "has 65537 vertices, more than a patch's 16-bit indices reach"},
    };
    int n = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        const std::string name = "plants/bad" + std::to_string(n++);
        zMesh2* mesh = this->MakePlantMesh(name.c_str(), c.numVertices, c.indices, {c.group});
        Ptr<GrassPlantMesh> plant = GrassPlantMesh::Create();
        this->log.text.clear();
        EXPECT_FALSE(plant->Setup(nullptr, mesh, c.groupIndex, matrix44()));
        EXPECT_TRUE(this->log.Contains(c.logged)) << this->log.text;
        EXPECT_TRUE(this->log.Contains("the plant is refused")) << this->log.text;
        EXPECT_EQ(0, plant->GetNumVertices());
        EXPECT_EQ(nullptr, plant->GetVertices());
        EXPECT_EQ(nullptr, plant->GetIndices());
    }
}

TEST_F(GrassPlantMeshGlTest, ALibraryLeavesOutAPlantWhoseIndicesLeaveItsGroupAndBuildsFromTheRest)
{
    // the first plant's triangle names vertex 9 of a group of vertices 0..3
    zMesh2* stray = this->MakePlantMesh("plants/stray", 12, {0, 1, 9}, {{0, 4, 0, 3}});
    zMesh2* tuft = this->MakePlantMesh("plants/tuft", 4, {0, 1, 2, 1, 2, 3}, {{0, 4, 0, 6}});
    this->MakeLibrary("mixed", {stray, tuft});
    this->OpenRenderer();
    this->AddGround("soil", 200, 0, 0, {{"GrassLayer0", "chn=0 lib=grasslib/mixed"}});

    ASSERT_EQ(1, this->renderer->GetLibraries().Size());
    Vegetation::GrassLibrary* library = this->renderer->GetLibraries().ValueAtIndex(0);
    ASSERT_EQ(1, library->GetPlants().Size());
    EXPECT_EQ(4, library->GetPlants()[0]->GetNumVertices()) << "the tuft";
    EXPECT_TRUE(this->log.Contains("plant 'plant0' in 'grasslib/mixed' has no usable mesh and is left out"))
        << this->log.text;
    ASSERT_EQ(81, library->GetPatches().Size());
    zMesh2* patchMesh = library->GetPatches()[0]->GetMesh();
    ASSERT_NE(nullptr, patchMesh);
    EXPECT_EQ(36 * 4, patchMesh->GetNumVertices());
    const uint16_t* indices = patchMesh->LockIndices();
    for (int i = 0; i < patchMesh->GetNumIndices(); i++)
    {
        ASSERT_LT(int(indices[i]), patchMesh->GetNumVertices()) << "index " << i;
    }
    patchMesh->UnlockIndices();
}
}
