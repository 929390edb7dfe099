// The grass renderer on an opened device over the built sample data folder: the maps it renders
// from above and reads back (the height map as floats), the layers of the garden ground, the
// patches built from the meadow library, and the window of patches that follows the camera,
// chooses each cell's grass from the patch map and is filled again after a device reset.
#include "vegetation/grassrenderer.h"

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "file/zfileserver2.h"
#include "foundation/server.h"
#include "gfx2/zgfxserver2.h"
#include "gfx2/zmesh2.h"
#include "gfx2/zshaderstate.h"
#include "graphics/cameraentity.h"
#include "graphics/celltreebuilder.h"
#include "graphics/level.h"
#include "graphics/resourcemanager.h"
#include "graphics/serverlink.h"
#include "grassfixture.h"
#include "kernel/zkernelserver.h"
#include "scene/zmultilayerednode.h"
#include "scene/zsceneserver.h"
#include "scene/ztransformnode.h"
#include "support/capturinglog.h"
#include "support/enginedeath.h"
#include "support/testenv.h"
#include "vegetation/grasslibrary.h"

namespace
{
using Graphics::Entity;
using Vegetation::GrassCell;
using Vegetation::GrassGroundMap;
using Vegetation::GrassPatch;
using Vegetation::GrassPatchArray;
using Vegetation::GrassRenderer;

using GrassRendererGlTest = grasstest::GrassTest;
using grasstest::RedMeadow;

TEST_F(GrassRendererGlTest, TheMapsAreSetUpWithTheirTargetsAndSurfacesAndTheWindowStartsFarAway)
{
    this->OpenRenderer();
    GrassGroundMap* ground = this->renderer->GetGroundMap();
    struct Map
    {
        GrassGroundMap::MapType type;
        const char* target;
        int size;
        int format;
    };
    const Map maps[] = {{GrassGroundMap::ColorMap, "GrassColorMapRT", 256, zTexture2::X8R8G8B8},
                        {GrassGroundMap::NormalMap, "GrassNormalMapRT", 256, zTexture2::A8R8G8B8},
                        {GrassGroundMap::LightMap, "GrassLightMapRT", 256, zTexture2::X8R8G8B8},
                        {GrassGroundMap::WeightMap, "GrassWeightMapRT", 256, zTexture2::A8R8G8B8},
                        {GrassGroundMap::PatchMap, "GrassPatchMapRT", 9, zTexture2::A8R8G8B8}};
    for (const Map& m : maps)
    {
        Graphics::OffscreenEntityRenderer* r = ground->GetRenderer(m.type);
        ASSERT_NE(nullptr, r);
        EXPECT_TRUE(r->IsOpen()) << m.target;
        EXPECT_STREQ(m.target, r->GetRenderTargetName().Get());
        EXPECT_EQ(m.size, r->GetWidth()) << m.target;
        EXPECT_EQ(m.format, r->GetFormat()) << m.target;
    }
    EXPECT_GE(ground->GetWeightMapPitch(), 256 * 4);
    EXPECT_EQ(256 * ground->GetWeightMapPitch(), ground->GetWeightMapByteSize());
    EXPECT_EQ(zTexture2::R32F, this->renderer->GetHeightMap()->GetSurface()->GetFormat());
    EXPECT_GE(this->renderer->GetHeightMap()->GetRowPitch(), 256 * 4);
    EXPECT_EQ(GrassPatchArray::FarAway, this->renderer->GetPatchArray()->GetCenter());

    // without a layer the update does nothing at all: the window stays where it started
    this->MoveCamera(0.0f, 0.0f);
    this->renderer->Update();
    EXPECT_EQ(GrassPatchArray::FarAway, this->renderer->GetPatchArray()->GetCenter());
}

TEST_F(GrassRendererGlTest, TheGardenLawnNamesTheMeadowOnTheRedChannel)
{
    this->OpenRenderer();
    Ptr<Entity> garden = Entity::Create();
    garden->SetResourceName("garden/ground");
    this->renderer->AddGrassFromEntity(garden);

    const auto& layers = this->renderer->GetLayers();
    ASSERT_EQ(1, layers.Size());
    EXPECT_STREQ("GrassLayer0", layers.KeyAtIndex(0).Get());
    const Vegetation::GrassLayerInfo& info = layers.ValueAtIndex(0)->GetInfo();
    EXPECT_EQ(0, info.GetChannel());
    EXPECT_STREQ("grass/meadow", info.GetLibraryName().Get());
    EXPECT_STREQ("garden/ground", info.GetGroundResource().Get());

    ASSERT_EQ(1, this->renderer->GetLibraries().Size());
    Vegetation::GrassLibrary* meadow = this->renderer->GetLibraries().ValueAtIndex(0);
    EXPECT_EQ(2, meadow->GetPlants().Size()) << "the tuft and the tall plant";
    EXPECT_EQ(81, meadow->GetNumPatches());
    EXPECT_EQ(81, meadow->GetPatches().Size());
    EXPECT_EQ(meadow->GetPatches()[0].get(), meadow->GetFreePatch());
    EXPECT_EQ(1, this->renderer->GetGroundEntities().Size());
    EXPECT_TRUE(this->renderer->GetGroundEntities().Contains("garden/ground"));

    // the plant's mesh is copied with its x and z offset dropped and its height scaled
    const Vegetation::GrassPlantMesh* tall = meadow->GetPlants()[1];
    ASSERT_EQ(8, tall->GetNumVertices());
    EXPECT_FLOAT_EQ(0.8f, tall->GetVertices()[2 * 7 + 1]) << "the tip of 0.5 scaled by 1.6";
    EXPECT_EQ(12, tall->GetNumIndices());
}

TEST_F(GrassRendererGlTest, TwoGroundsDefiningOneLayerGiveOneLayerAndTwoGrounds)
{
    this->OpenRenderer();
    this->AddGround("first", 200, 0, 0, {RedMeadow});
    this->AddGround("second", 0, 200, 0, {{"GrassLayer0", "chn=1 lib=grass/meadow"}});
    ASSERT_EQ(1, this->renderer->GetLayers().Size());
    EXPECT_EQ(0, this->renderer->GetLayers().ValueAtIndex(0)->GetInfo().GetChannel()) << "the first one's";
    EXPECT_STREQ("grassground/first", this->renderer->GetLayers().ValueAtIndex(0)->GetInfo().GetGroundResource().Get());
    EXPECT_EQ(2, this->renderer->GetGroundEntities().Size());
    EXPECT_EQ(1, this->renderer->GetLibraries().Size());
}

TEST_F(GrassRendererGlTest, PlantFeetStandOnAnEvenGridJitteredByAtMostAQuarterSpacing)
{
    this->OpenRenderer();
    this->AddGround("plain", 200, 0, 0, {RedMeadow});
    Vegetation::GrassLibrary* meadow = this->renderer->GetLibraries().ValueAtIndex(0);
    const float spacing = 10.0f / 6.0f;
    const float jitter = spacing * 0.25f;
    for (int p = 0; p < meadow->GetPatches().Size(); p += 20)
    {
        GrassPatch* patch = meadow->GetPatches()[p];
        zMesh2* mesh = patch->GetMesh();
        ASSERT_NE(nullptr, mesh);
        EXPECT_EQ(36 * 8, mesh->GetNumVertices()) << "36 plants of 8 vertices";
        EXPECT_EQ(zMesh2::Coord | zMesh2::Uv0 | zMesh2::Uv1, mesh->GetVertexComponents());
        const float* v = mesh->LockVertices();
        for (int k = 0; k < 36; k++)
        {
            // a blade's two bottom corners lie on either side of its foot
            const float* a = v + (k * 8) * 7;
            const float* b = v + (k * 8 + 1) * 7;
            const float fx = 0.5f * (a[0] + b[0]);
            const float fz = 0.5f * (a[2] + b[2]);
            const float gx = (k / 6) * spacing - 5.0f;
            const float gz = (k % 6) * spacing - 5.0f;
            EXPECT_LE(std::fabs(fx - gx), jitter + 1e-4f) << "plant " << k;
            EXPECT_LE(std::fabs(fz - gz), jitter + 1e-4f) << "plant " << k;
            EXPECT_LE(fx, 3.75f + 1e-4f);
            EXPECT_GE(fx, -5.0f - jitter - 1e-4f);
            EXPECT_FLOAT_EQ(0.0f, a[1]) << "the foot stands at the patch's bottom";
        }
        mesh->UnlockVertices();
    }
    EXPECT_STREQ("grass_meadow20", meadow->GetPatches()[20]->GetNode()->GetName());
}

TEST_F(GrassRendererGlTest, TheFirstUpdateFillsTheWindowAndHeightsAndWeightsAreReadBack)
{
    this->OpenRenderer();
    // red 128 is both the height (128 / 255) and the red weight
    this->AddGround("plain", 128, 0, 0, {RedMeadow});
    this->MoveCamera(14.9f, -4.9f);
    this->renderer->Update();
    const GrassCell center = this->renderer->GetPatchArray()->GetCenter();
    EXPECT_EQ(1, center.i);
    EXPECT_EQ(0, center.j);

    const std::set<std::pair<int, int>> cells = this->ActiveCells();
    EXPECT_EQ(81u, cells.size());
    EXPECT_EQ(1u, cells.count({-3, -4}));
    EXPECT_EQ(1u, cells.count({5, 4}));

    // the weight map read back: the cell's block holds the red weight
    GrassGroundMap* ground = this->renderer->GetGroundMap();
    ASSERT_TRUE(ground->LockWeightMap());
    const uint32_t word = ground->GetWeightMapWord(ground->WeightBaseOffset({1, 0}));
    ground->UnlockWeightMap();
    EXPECT_EQ(128, GrassPatchArray::ChannelByte(word, 0)) << std::hex << word;
    EXPECT_EQ(0, GrassPatchArray::ChannelByte(word, 1)) << std::hex << word;

    // the height map read back as floats: every vertex stands on the ground and is shown
    GrassPatch* patch = this->renderer->GetPatchArray()->FindPatchAt({1, 0});
    ASSERT_NE(nullptr, patch);
    zMesh2* mesh = patch->GetMesh();
    const float* v = mesh->LockVertices();
    for (int i = 0; i < mesh->GetNumVertices(); i += 17)
    {
        EXPECT_NEAR(128.0f / 255.0f, v[i * 7 + GrassPatch::GroundHeightFloat], 1e-3f) << "vertex " << i;
        EXPECT_FLOAT_EQ(1.0f, v[i * 7 + GrassPatch::VisibleFloat]) << "vertex " << i;
    }
    mesh->UnlockVertices();
    EXPECT_EQ(1.0f, patch->GetRgbaMask().x);
    EXPECT_EQ(0x00F00000u, patch->GetWeightMask());
    EXPECT_FLOAT_EQ(10.0f, patch->GetEntity()->GetTransform().m[3][0]);
}

TEST_F(GrassRendererGlTest, AStepToTheNextCellSwapsNineCells)
{
    this->OpenRenderer();
    this->AddGround("plain", 200, 0, 0, {RedMeadow});
    this->MoveCamera(0.0f, 0.0f);
    this->renderer->Update();
    std::vector<std::pair<GrassCell, GrassPatch*>> before;
    const zArray<Ptr<GrassPatch>>& active = this->renderer->GetPatchArray()->GetActivePatches();
    for (int i = 0; i < active.Size(); i++)
    {
        before.push_back({active[i]->GetCell(), active[i].get()});
    }
    ASSERT_EQ(81u, before.size());

    this->MoveCamera(10.0f, 0.0f);
    this->renderer->Update();
    const std::set<std::pair<int, int>> cells = this->ActiveCells();
    EXPECT_EQ(81u, cells.size());
    int kept = 0;
    for (const auto& entry : before)
    {
        if (entry.first.i == -4)
        {
            EXPECT_EQ(0u, cells.count({-4, entry.first.j}));
            // given back to the pool, from which the entering cells may take it again
            EXPECT_TRUE(!entry.second->IsActive() || entry.second->GetCell().i == 5);
        }
        else
        {
            EXPECT_EQ(entry.second, this->renderer->GetPatchArray()->FindPatchAt(entry.first)) << "stays where it was";
            kept++;
        }
    }
    EXPECT_EQ(72, kept);
    for (int j = -4; j <= 4; j++)
    {
        EXPECT_EQ(1u, cells.count({5, j}));
    }
}

// Which channel's grass a cell gets from its patch-map word, with a red and a green layer.
TEST_F(GrassRendererGlTest, TheStrongestChannelAboveSixteenWinsAndTheEarlierOneATie)
{
    struct Case
    {
        int red, green;
        int channel;  // -1: nothing grows
    };
    const Case cases[] = {{200, 200, 0}, {16, 0, -1}, {17, 0, 0}, {16, 40, 1}, {30, 31, 1}};
    for (const Case& c : cases)
    {
        this->OpenRenderer();
        this->AddGround("soil", c.red, c.green, 0,
                        {RedMeadow, {"GrassLayer1", "chn=1 lib=grass/meadow"}});
        this->MoveCamera(0.0f, 0.0f);
        this->renderer->Update();
        GrassPatch* patch = this->renderer->GetPatchArray()->FindPatchAt({0, 0});
        if (c.channel < 0)
        {
            EXPECT_EQ(nullptr, patch) << c.red << " " << c.green;
            EXPECT_EQ(0, this->renderer->GetPatchArray()->GetActivePatches().Size());
        }
        else
        {
            ASSERT_NE(nullptr, patch) << c.red << " " << c.green;
            EXPECT_EQ(c.channel == 0 ? 1.0f : 0.0f, patch->GetRgbaMask().x) << c.red << " " << c.green;
            EXPECT_EQ(c.channel == 1 ? 1.0f : 0.0f, patch->GetRgbaMask().y) << c.red << " " << c.green;
        }
        this->DropRendererAndGrounds();
    }
}

// After a device reset the lost patches are rebuilt, which takes them out of the level: the
// whole window is filled again, each cell with one patch.
TEST_F(GrassRendererGlTest, AfterADeviceResetTheWholeWindowIsFilledAgain)
{
    this->OpenRenderer();
    this->AddGround("plain", 200, 0, 0, {RedMeadow});
    this->MoveCamera(0.0f, 0.0f);
    this->renderer->Update();
    ASSERT_EQ(81u, this->ActiveCells().size());

    const zArray<Ptr<GrassPatch>>& active = this->renderer->GetPatchArray()->GetActivePatches();
    for (int i = 0; i < active.Size(); i += 10)
    {
        active[i]->GetMesh()->SetState(zResource::Lost);
    }
    // the camera stays in its cell
    this->MoveCamera(1.0f, 1.0f);
    this->renderer->Update();
    const std::set<std::pair<int, int>> cells = this->ActiveCells();
    EXPECT_EQ(81u, cells.size()) << "every cell shows its patch again";
    EXPECT_EQ(81, active.Size()) << "and no patch is listed twice";
    for (int i = 0; i < active.Size(); i++)
    {
        EXPECT_TRUE(active[i]->IsValid());
    }
}

// the number of times part occurs in text
int Occurrences(const std::string& text, const std::string& part)
{
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    {
        n++;
    }
    return n;
}

// A layer attribute is a level designer's text: one without a library, or that is not
// "chn=<channel> lib=<library>", is logged once per ground resource and layer and grows no
// grass; another ground may still define that layer, and its grass grows.
TEST_F(GrassRendererGlTest, ALayerWithoutALibraryIsLoggedOnceAndGrowsNoGrass)
{
    this->OpenRenderer();
    const std::vector<std::pair<std::string, std::string>> badLayers = {
        {"GrassLayer2", "chn=0 lib=\"\""}, {"GrassLayer0", "chn=0 lib"}, {"GrassLayer1", "lib=grass/meadow"},
        {"GrassLayer3", ""}};
    Entity* bare = this->AddGround("bare", 200, 0, 0, badLayers);
    // a second entity of the same ground resource says nothing new
    Ptr<Entity> again = Entity::Create();
    again->SetResourceName(bare->GetResourceName());
    again->SetTransform(bare->GetTransform());
    this->renderer->AddGrassFromEntity(again);

    const struct
    {
        const char* logged;
    } lines[] = {
        {"GrassRenderer: no grass library set on grass layer in 'grassground/bare'! (GrassLayer2); the layer grows "
         "no grass"},
        {"GrassRenderer: grass layer GrassLayer0 \"chn=0 lib\" in 'grassground/bare' is not"},
        {"GrassRenderer: grass layer GrassLayer1 \"lib=grass/meadow\" in 'grassground/bare' is not"},
        {"GrassRenderer: grass layer GrassLayer3 \"\" in 'grassground/bare' is not"},
    };
    for (const auto& line : lines)
    {
        EXPECT_EQ(1, Occurrences(this->log.text, line.logged)) << line.logged << "\n" << this->log.text;
    }
    EXPECT_EQ(0, this->renderer->GetLayers().Size());
    EXPECT_EQ(0, this->renderer->GetLibraries().Size());
    EXPECT_EQ(0, this->renderer->GetGroundEntities().Size());

    this->AddGround("lawn", 200, 0, 0, {RedMeadow});
    ASSERT_EQ(1, this->renderer->GetLayers().Size());
    EXPECT_STREQ("grassground/lawn",
                 this->renderer->GetLayers().ValueAtIndex(0)->GetInfo().GetGroundResource().Get());
    this->MoveCamera(0.0f, 0.0f);
    this->renderer->Update();
    EXPECT_EQ(81u, this->ActiveCells().size()) << "the lawn's grass grows";
}

// A grass library is a level designer's scene too: without a "model" node, without plant nodes,
// or with plant nodes that hold no shape node, it has no plants; that is said once however many
// grounds name it, and its layer grows no grass.
TEST_F(GrassRendererGlTest, ALibraryWithoutUsablePlantNodesIsLoggedOnceAndGrowsNoGrass)
{
    const struct
    {
        const char* name;
        const char* logged;
    } cases[] = {
        {"nomodel", "GrassLibrary: 'grasslib/nomodel' has no \"model\" node"},
        {"noplants", "GrassLibrary: no plant hierarchy nodes found in 'grasslib/noplants'!"},
        {"noshapes", "GrassLibrary: plant 'bare' in 'grasslib/noshapes' has no shape node first and is left out"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        this->log.text.clear();
        zRoot* model = this->MakeLibrary(c.name, {});
        if (std::string("nomodel") == c.name)
        {
            model->Release();
        }
        else if (std::string("noplants") == c.name)
        {
            // a transform node without the plant hint is no plant
            NewNode(model, "ztransformnode", "rock");
        }
        else
        {
            zTransformNode* bare = static_cast<zTransformNode*>(NewNode(model, "ztransformnode", "bare"));
            bare->AddHints(Vegetation::GrassLibrary::PlantHint);
            zTransformNode* nested = static_cast<zTransformNode*>(NewNode(model, "ztransformnode", "nested"));
            nested->AddHints(Vegetation::GrassLibrary::PlantHint);
            NewNode(nested, "ztransformnode", "notashape");
        }
        this->OpenRenderer();
        const std::string layer = std::string("chn=0 lib=grasslib/") + c.name;
        this->AddGround("soil", 200, 0, 0, {{"GrassLayer0", layer}});
        this->AddGround("path", 200, 0, 0, {{"GrassLayer1", layer}});

        EXPECT_EQ(1, Occurrences(this->log.text, c.logged)) << this->log.text;
        EXPECT_EQ(1, Occurrences(this->log.text, std::string("GrassLibrary: 'grasslib/") + c.name +
                                                     "' has no plant to grow; grass layer GrassLayer0 grows no grass"))
            << this->log.text;
        ASSERT_EQ(1, this->renderer->GetLibraries().Size());
        Vegetation::GrassLibrary* library = this->renderer->GetLibraries().ValueAtIndex(0);
        EXPECT_EQ(0, library->GetPlants().Size());
        EXPECT_EQ(0, library->GetPatches().Size());
        EXPECT_EQ(2, this->renderer->GetLayers().Size());
        this->MoveCamera(0.0f, 0.0f);
        this->renderer->Update();
        EXPECT_EQ(0u, this->ActiveCells().size());
        this->DropRendererAndGrounds();
        this->resourceManager->DiscardOldResources();
    }
}
}
