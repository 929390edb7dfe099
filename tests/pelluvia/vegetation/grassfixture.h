#pragma once
// The grass renderer's world on an opened device over the built sample data folder: the
// Foundation server, a 256 x 256 display, the scene server on the sample's render path (whose
// grass sections write a ground's colour into every map as it is), a resource manager and a
// graphics level with its camera. The grounds are made here: flat boxes far wider than the
// window, of one colour, so that their red is the height the height map reads and their
// channels the grass weights. Plant meshes and grass libraries can be made in memory too.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/ptr.h"
#include "foundation/server.h"
#include "gfx2/zgfxserver2.h"
#include "gfx2/zmesh2.h"
#include "graphics/entity.h"
#include "graphics/level.h"
#include "graphics/resourcemanager.h"
#include "mathlib/vector3.h"
#include "scene/zsceneserver.h"
#include "support/capturinglog.h"
#include "vegetation/grassrenderer.h"

namespace Graphics
{
class CameraEntity;
}

namespace grasstest
{
// the sample's meadow library on the red channel
inline const std::pair<std::string, std::string> RedMeadow = {"GrassLayer0", "chn=0 lib=grass/meadow"};

// one group of an in-memory plant mesh
struct PlantGroup
{
    int firstVertex, numVertices, firstIndex, numIndices;
};

class GrassTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // an open renderer, as the vegetation manager has it when a level starts
    void OpenRenderer();
    // a flat ground whose top is at height 0 and whose colour is (red, green, blue) / 255,
    // carrying the given layer attributes, reaching from minX to maxX and 300 units to either
    // side of z = 0 (by default 600 x 600 units around the origin); made as scene objects
    // "grassground/<name>" and handed to the renderer by an entity
    Graphics::Entity* AddGround(const char* name, int red, int green, int blue,
                                const std::vector<std::pair<std::string, std::string>>& layers,
                                float minX = -300.0f, float maxX = 300.0f);
    // closes and drops the renderer, the grounds and their scene objects, so that a case of a
    // table starts as a new test would
    void DropRendererAndGrounds();
    // the camera over a point of the ground
    void MoveCamera(float x, float z);
    // the active patches of the window by cell, checking that no cell has two
    std::set<std::pair<int, int>> ActiveCells();

    // a loaded mesh of the gfx server, named name, with coordinates, normals and uv0: vertex v
    // stands at positions[v] when given, else at (v * 0.001, 0.1, 0), with uv (0, 0); the
    // indices and groups as given
    zMesh2* MakePlantMesh(const char* name, int numVertices, const std::vector<int>& indices,
                          const std::vector<PlantGroup>& groups, const std::vector<vector3>& positions = {});
    // the scene object "grasslib/<name>" of a grass library: under "model", one plant node per
    // mesh (hint bit 0) whose shape node draws group 0 of that mesh; returns the "model" node
    zRoot* MakeLibrary(const char* name, const std::vector<zMesh2*>& plantMeshes);
    // a new engine object of the class, named name, below parent
    static zRoot* NewNode(zRoot* parent, const char* className, const char* name);

    testenv::CapturingLog log;
    Foundation::Server* foundation = nullptr;
    zGfxServer2* gfx = nullptr;
    zSceneServer* scene = nullptr;
    Ptr<Graphics::ResourceManager> resourceManager;
    Ptr<Graphics::Level> level;
    Graphics::CameraEntity* camera = nullptr;
    Ptr<Vegetation::GrassRenderer> renderer;
    std::vector<Ptr<Graphics::Entity>> grounds;
    // made by MakePlantMesh, released in TearDown
    std::vector<zMesh2*> meshes;
};
}
