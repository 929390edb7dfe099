// A patch over the maps: a vertex shown only where its channel's byte reaches 16 (15 hides it),
// a vertex held at its plant's foot height where the ground under it rises by more than its
// distance from the foot, and a patch of plants too large for 16-bit indices, which leaves the
// plants out that would pass 65,536 vertices.
#include "vegetation/grasspatch.h"

#include <cmath>

#include <gtest/gtest.h>

#include "grassfixture.h"
#include "vegetation/grassgroundmap.h"
#include "vegetation/grassheightmap.h"
#include "vegetation/grasslibrary.h"
#include "vegetation/grasspatcharray.h"
#include "vegetation/grassplantmesh.h"

namespace
{
using GrassPatchGlTest = grasstest::GrassTest;
using Vegetation::GrassPatch;
using Vegetation::GrassPatchArray;

// The green layer grows on the cell (green 200 wins the patch map); its patch is then shown on
// the red channel, whose byte is 15 or 16: only 16 (high nibble set) makes its vertices visible.
TEST_F(GrassPatchGlTest, ARedByteOf15HidesEveryVertexAnd16ShowsIt)
{
    for (const int red : {15, 16})
    {
        SCOPED_TRACE(testing::Message() << "red " << red);
        this->OpenRenderer();
        this->AddGround("soil", red, 200, 0, {grasstest::RedMeadow, {"GrassLayer1", "chn=1 lib=grass/meadow"}});
        this->MoveCamera(0.0f, 0.0f);
        this->renderer->Update();
        GrassPatch* patch = this->renderer->GetPatchArray()->FindPatchAt({0, 0});
        ASSERT_NE(nullptr, patch);
        ASSERT_EQ(0x0000F000u, patch->GetWeightMask()) << "the green layer's patch";

        Vegetation::GrassGroundMap* ground = this->renderer->GetGroundMap();
        ASSERT_TRUE(ground->LockWeightMap());
        const uint32_t word = ground->GetWeightMapWord(ground->WeightBaseOffset({0, 0}));
        ground->UnlockWeightMap();
        ASSERT_EQ(red, GrassPatchArray::ChannelByte(word, 0)) << std::hex << word;

        patch->Deactivate();
        patch->Activate(0);
        EXPECT_EQ(0x00F00000u, patch->GetWeightMask());
        zMesh2* mesh = patch->GetMesh();
        const float* v = mesh->LockVertices();
        const float expected = (16 == red) ? 1.0f : 0.0f;
        for (int i = 0; i < mesh->GetNumVertices(); i++)
        {
            ASSERT_EQ(expected, v[i * 7 + GrassPatch::VisibleFloat]) << "vertex " << i;
        }
        mesh->UnlockVertices();

        this->DropRendererAndGrounds();
    }
}

// The ground steps up at x = 0 from height 0 (red 0) to 128 / 255 (about 0.502). The plants
// are two rings around their foot, of radius 0.3 and 0.8. Where a plant stands on the low side
// and reaches over the step, its inner ring (0.3 from the foot, the step 0.502 higher) is held
// at the foot's height, exactly 0; its outer ring (0.8 from the foot) takes its own ground's.
TEST_F(GrassPatchGlTest, AVertexOverAStepHigherThanItsDistanceFromTheFootStaysAtTheFootsHeight)
{
    const float step = 128.0f / 255.0f;
    std::vector<vector3> ring;
    std::vector<int> indices;
    for (const float radius : {0.3f, 0.8f})
    {
        for (int k = 0; k < 16; k++)
        {
            const float a = k * 6.283185f / 16.0f;
            ring.push_back(vector3(radius * std::cos(a), 0.2f, radius * std::sin(a)));
        }
    }
    for (int k = 0; k + 2 < int(ring.size()); k += 3)
    {
        indices.insert(indices.end(), {k, k + 1, k + 2});
    }
    this->MakeLibrary("rings", {this->MakePlantMesh("plants/rings", int(ring.size()), indices,
                                                    {{0, int(ring.size()), 0, int(indices.size())}}, ring)});
    const std::pair<std::string, std::string> greenRings = {"GrassLayer0", "chn=1 lib=grasslib/rings"};
    this->OpenRenderer();
    this->AddGround("low", 0, 200, 0, {greenRings}, -300.0f, 0.0f);
    this->AddGround("high", 128, 200, 0, {greenRings}, 0.0f, 300.0f);
    this->MoveCamera(0.0f, 0.0f);
    this->renderer->Update();

    // the step runs through patch space x = 0 of the cells of column 0
    const int pitch = this->renderer->GetHeightMap()->GetRowPitch();
    int held = 0;
    int risen = 0;
    int flat = 0;
    for (int j = -4; j <= 4; j++)
    {
        GrassPatch* patch = this->renderer->GetPatchArray()->FindPatchAt({0, j});
        ASSERT_NE(nullptr, patch) << "cell 0, " << j;
        const GrassPatch::MapLookup* lookup = patch->GetMapLookupArray();
        zMesh2* mesh = patch->GetMesh();
        const float* v = mesh->LockVertices();
        for (int i = 0; i < mesh->GetNumVertices(); i++)
        {
            const float* vertex = v + i * 7;
            const float h = vertex[GrassPatch::GroundHeightFloat];
            // texel column 128 onwards lies on the high ground
            const bool footHigh = (lookup[i].baseHeightIndex % pitch) / 4 >= 128;
            const bool vertexHigh = (lookup[i].heightIndex % pitch) / 4 >= 128;
            SCOPED_TRACE(testing::Message() << "cell 0, " << j << ", vertex " << i << " at x " << vertex[0] << ", "
                                            << lookup[i].maxDelta << " from its foot");
            if (footHigh == vertexHigh)
            {
                EXPECT_NEAR(footHigh ? step : 0.0f, h, 1e-4f) << "on one side of the step";
                flat++;
            }
            else if (!footHigh && lookup[i].maxDelta < 0.5f)
            {
                EXPECT_EQ(0.0f, h) << "held at its foot's height";
                held++;
            }
            else if (!footHigh)
            {
                EXPECT_NEAR(step, h, 1e-4f) << "far enough from its foot to take its own ground";
                risen++;
            }
        }
        mesh->UnlockVertices();
    }
    EXPECT_GT(held, 0) << "some inner ring reaches over the step";
    EXPECT_GT(risen, 0) << "some outer ring reaches over the step";
    EXPECT_GT(flat, 0);
}

// A plant of 2,000 vertices: 36 of them would be 72,000 vertices, past what 16-bit indices
// reach. The patch takes the first 32 (64,000 vertices) and leaves four grid points empty.
TEST_F(GrassPatchGlTest, APatchLeavesOutThePlantsThatWouldPassWhat16BitIndicesReach)
{
    std::vector<int> indices;
    for (int k = 0; k < 666; k++)
    {
        indices.push_back(3 * k);
        indices.push_back(3 * k + 1);
        indices.push_back(3 * k + 2);
    }
    indices.push_back(1999);
    indices.push_back(0);
    indices.push_back(1);
    zMesh2* bush = this->MakePlantMesh("plants/bush", 2000, indices, {{0, 2000, 0, int(indices.size())}});
    this->MakeLibrary("heavy", {bush});
    this->renderer = Vegetation::GrassRenderer::Create();
    this->renderer->SetPatchArraySize(1);
    this->renderer->Open();
    this->AddGround("soil", 200, 0, 0, {{"GrassLayer0", "chn=0 lib=grasslib/heavy"}});

    ASSERT_EQ(1, this->renderer->GetLibraries().Size());
    Vegetation::GrassLibrary* library = this->renderer->GetLibraries().ValueAtIndex(0);
    ASSERT_EQ(1, library->GetPatches().Size());
    zMesh2* mesh = library->GetPatches()[0]->GetMesh();
    ASSERT_NE(nullptr, mesh);
    EXPECT_EQ(32 * 2000, mesh->GetNumVertices());
    EXPECT_EQ(32 * int(indices.size()), mesh->GetNumIndices());
    EXPECT_TRUE(this->log.Contains("patch 'grasslib_heavy0' of 'grasslib/heavy' leaves 4 of its 36 plants out"))
        << this->log.text;
    const uint16_t* ix = mesh->LockIndices();
    int highest = 0;
    for (int i = 0; i < mesh->GetNumIndices(); i++)
    {
        highest = ix[i] > highest ? ix[i] : highest;
    }
    // the last plant's vertex 1999 is the patch's last vertex: nothing wrapped
    EXPECT_EQ(32 * 2000 - 1, highest);
    EXPECT_EQ(31 * 2000 + 1999, int(ix[mesh->GetNumIndices() - 3]));
    mesh->UnlockIndices();
}
}
