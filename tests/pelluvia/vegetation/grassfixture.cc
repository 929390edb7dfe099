/*
 * Stands up a complete engine for a test and takes it apart again. SetUp opens the server,
 * display, scene, resource manager and level in that order, since the later parts use the earlier
 * ones. The making helpers put scene objects below categories of the graphics resource pool, where
 * an entity or a layer attribute finds them by path. The renderer is left to the test, which must
 * open it before adding grounds. Grounds and meshes are also kept in vectors, so that teardown can
 * let go of them before the level and the device close.
 */
#include "grassfixture.h"

#include <cstdlib>
#include <string>

#include "file/zfileserver2.h"
#include "gfx2/zshaderstate.h"
#include "graphics/cameraentity.h"
#include "graphics/celltreebuilder.h"
#include "graphics/serverlink.h"
#include "kernel/zkernelserver.h"
#include "scene/zmultilayerednode.h"
#include "scene/zshapenode.h"
#include "scene/ztransformnode.h"
#include "vegetation/grasslibrary.h"
#include "vegetation/grasspatch.h"
#include "vegetation/grasspatcharray.h"

namespace grasstest
{
namespace
{
// a new object of the class, named name, below parent
zRoot* NewIn(zRoot* parent, const char* className, const char* name)
{
    zKernelServer* ks = zKernelServer::Instance();
    // New puts the object below the kernel's current directory, so the parent is made current for
    // this one call and the caller's directory comes back afterwards.
    ks->PushCwd(parent);
    zRoot* object = ks->New(className, name);
    ks->PopCwd();
    return object;
}

// the category object of the graphics resource pool, made when missing
zRoot* PoolCategory(const char* name)
{
    zRoot* pool = Foundation::Server::Instance()->GetResourcePool(Foundation::Server::GfxResourcePool);
    zRoot* category = pool->Find(name);
    return category ? category : NewIn(pool, "zroot", name);
}
}

void GrassTest::SetUp()
{
    // A fixed seed gives code that draws from std::rand the same sequence on every run.
    std::srand(41);
    this->foundation = new Foundation::Server("Quayside", "Brinholt", "bin:Brinholt - 1.0");
    // Set before Open, so that messages of the opening are captured as well.
    this->foundation->GetKernelServer()->SetLogHandler(&this->log);
    zFileServer2::Instance()->SetAssign("home", BRINHOLT_DATA_DIR "/");
    this->foundation->SetScriptDirectory("home:export/scripts/");
    ASSERT_TRUE(this->foundation->Open());
    this->gfx = zGfxServer2::Instance();
    zDisplayMode2 mode;
    mode.SetType(zDisplayMode2::Windowed);
    mode.SetWidth(256);
    mode.SetHeight(256);
    this->gfx->SetDisplayMode(mode);
    ASSERT_TRUE(this->gfx->OpenDisplay());
    this->scene = zSceneServer::Instance();
    this->scene->SetRenderPathFilename("home:export/shaders/renderpath.xml");
    ASSERT_TRUE(this->scene->Open());
    this->scene->SetSectionName("default");
    this->resourceManager = Graphics::ResourceManager::Create();
    this->resourceManager->Open();

    this->level = Graphics::Level::Create();
    Graphics::CellTreeBuilder builder;
    // The box is a centre and half extents: the level reaches 500 units to either side in x and z,
    // past the 300 of a default ground.
    builder.Build(this->level, 3, bbox3(vector3(0.0f, 0.0f, 0.0f), vector3(500.0f, 5000.0f, 500.0f)));
    Graphics::ServerLink::SetLevel(this->level);
    this->camera = Graphics::ServerLink::GetCamera();
    ASSERT_NE(nullptr, this->camera);
}

void GrassTest::TearDown()
{
    // Null when the test opened no renderer or has already dropped it.
    if (this->renderer.isvalid())
    {
        if (this->renderer->IsOpen())
        {
            this->renderer->Close();
        }
        this->renderer = 0;
    }
    // the libraries made here hold the plant meshes: they go before the meshes and the device
    zRoot* pool = this->foundation->GetResourcePool(Foundation::Server::GfxResourcePool);
    if (zRoot* libraries = pool->Find("grasslib"))
    {
        libraries->Release();
    }
    // Answers the NewMesh in MakePlantMesh; the references of the shape nodes are separate ones,
    // taken in MakeLibrary.
    for (zMesh2* mesh : this->meshes)
    {
        mesh->Release();
    }
    this->meshes.clear();
    for (Ptr<Graphics::Entity>& ground : this->grounds)
    {
        ground->OnDeactivate();
    }
    this->grounds.clear();
    Graphics::ServerLink::SetLevel(0);
    this->level = 0;
    this->resourceManager->Close();
    this->resourceManager = 0;
    this->scene->Close();
    if (this->gfx->IsDisplayOpen())
    {
        this->gfx->CloseDisplay();
    }
    this->foundation->Close();
    delete this->foundation;
}

void GrassTest::OpenRenderer()
{
    // Kept out of SetUp because some settings belong between Create and Open, such as the patch
    // array size of 1 in the test of the heavy plant.
    this->renderer = Vegetation::GrassRenderer::Create();
    this->renderer->Open();
}

// Needs a renderer, as the entity is handed to it at the end. From minX -300 to maxX 0 the centre
// is -150 and the half width 150. The returned pointer is borrowed: the reference is held in
// grounds until the grounds are dropped.
Graphics::Entity* GrassTest::AddGround(const char* name, int red, int green, int blue,
                                      const std::vector<std::pair<std::string, std::string>>& layers, float minX,
                                      float maxX)
{
    const float centerX = 0.5f * (minX + maxX);
    const float halfX = 0.5f * (maxX - minX);
    zTransformNode* root = static_cast<zTransformNode*>(NewIn(PoolCategory("grassground"), "ztransformnode", name));
    zRoot* model = NewIn(root, "ztransformnode", "model");
    zMultiLayeredNode* soil = static_cast<zMultiLayeredNode*>(NewIn(model, "zmultilayerednode", "soil"));
    // The root has no transform, so its box is given in world units, while the soil's box is 1 to
    // either side in its own space and gets its size from the scale. In y that is -0.5 plus or
    // minus 0.5, which puts the top at 0.
    root->SetLocalBox(bbox3(vector3(centerX, -0.5f, 0.0f), vector3(halfX, 0.5f, 300.0f)));
    soil->SetLocalBox(bbox3(vector3(0.0f, 0.0f, 0.0f), vector3(1.0f, 1.0f, 1.0f)));
    soil->SetPosition(vector3(centerX, -0.5f, 0.0f));
    soil->SetScale(vector3(halfX, 0.5f, 300.0f));
    soil->SetVector(zShaderState::MatDiffuse, vector4(red / 255.0f, green / 255.0f, blue / 255.0f, 1.0f));
    soil->SetVector(zShaderState::MatAmbient, vector4(1.0f, 1.0f, 1.0f, 1.0f));
    soil->SetShader("static");
    soil->SetMesh("meshes:samplebox.z3d2");
    for (const auto& layer : layers)
    {
        soil->SetStringAttr(layer.first.c_str(), layer.second.c_str());
    }
    Ptr<Graphics::Entity> entity = Graphics::Entity::Create();
    // The resource name must match the pool path of the nodes made above, and both must be there
    // before the entity is activated.
    entity->SetResourceName(zString("grassground/") + name);
    entity->OnActivate();
    this->grounds.push_back(entity);
    this->renderer->AddGrassFromEntity(entity);
    return entity;
}

// Calls Close without a check and asserts that the ground category exists, so it needs an open
// renderer and at least one AddGround before it. Libraries and plant meshes stay until TearDown.
void GrassTest::DropRendererAndGrounds()
{
    this->renderer->Close();
    this->renderer = 0;
    for (Ptr<Graphics::Entity>& ground : this->grounds)
    {
        ground->OnDeactivate();
    }
    this->grounds.clear();
    zRoot* category = this->foundation->GetResourcePool(Foundation::Server::GfxResourcePool)->Find("grassground");
    ASSERT_NE(nullptr, category);
    category->Release();
    // The next case may use the same ground name again, as the loop over red 15 and 16 does with
    // "soil", so the old resource must not linger.
    this->resourceManager->DiscardOldResources();
}

// Stands 2 units above the ground's top; the tests call the renderer's Update afterwards to bring
// the window to the new place.
void GrassTest::MoveCamera(float x, float z)
{
    matrix44 m;
    m.set_translation(vector3(x, 2.0f, z));
    this->camera->SetTransform(m);
}

std::set<std::pair<int, int>> GrassTest::ActiveCells()
{
    std::set<std::pair<int, int>> cells;
    const zArray<Ptr<Vegetation::GrassPatch>>& active = this->renderer->GetPatchArray()->GetActivePatches();
    for (int i = 0; i < active.Size(); i++)
    {
        const Vegetation::GrassCell& c = active[i]->GetCell();
        // The insert fails on a cell already seen. EXPECT is used because gtest's ASSERT macros
        // need a function returning void.
        EXPECT_TRUE(cells.insert({c.i, c.j}).second) << "two patches on " << c.i << ", " << c.j;
        EXPECT_TRUE(active[i]->IsActive());
        EXPECT_NE(nullptr, active[i]->GetEntity()->GetCell()) << "placed in the level";
    }
    return cells;
}

zMesh2* GrassTest::MakePlantMesh(const char* name, int numVertices, const std::vector<int>& indices,
                                 const std::vector<PlantGroup>& groups, const std::vector<vector3>& positions)
{
    const int components = zMesh2::Coord | zMesh2::Normal | zMesh2::Uv0;
    zMesh2* mesh = this->gfx->NewMesh(name);
    // A mesh that is already loaded means the name was taken before; names must be new within a
    // test.
    EXPECT_FALSE(mesh->IsLoaded()) << name;
    mesh->SetNumVertices(numVertices);
    mesh->SetNumIndices(int(indices.size()));
    mesh->SetVertexComponents(components);
    mesh->SetVertexWidth(zMesh2::GetVertexWidthFromMask(components));
    mesh->SetNumGroups(int(groups.size()));
    // Counts, components and groups are set before Load; the buffers are locked and filled after
    // it.
    mesh->Load();
    float* v = mesh->LockVertices();
    const int width = mesh->GetVertexWidth();
    for (int i = 0; i < numVertices; i++)
    {
        float* vertex = v + i * width;
        // Clearing the whole vertex leaves uv at (0, 0) and the normal's x and z at 0. The
        // position takes floats 0 to 2 and the normal 3 to 5, so float 4 is the normal's y.
        for (int k = 0; k < width; k++)
        {
            vertex[k] = 0.0f;
        }
        const vector3 pos = (size_t(i) < positions.size()) ? positions[i] : vector3(i * 0.001f, 0.1f, 0.0f);
        vertex[0] = pos.x;
        vertex[1] = pos.y;
        vertex[2] = pos.z;
        vertex[4] = 1.0f;  // the normal points up
    }
    mesh->UnlockVertices();
    uint16_t* ix = mesh->LockIndices();
    for (size_t i = 0; i < indices.size(); i++)
    {
        // Stored in 16 bits, so a given index must stay below 65,536.
        ix[i] = uint16_t(indices[i]);
    }
    mesh->UnlockIndices();
    for (size_t g = 0; g < groups.size(); g++)
    {
        zMeshGroup& group = mesh->GetGroup(int(g));
        group.SetFirstVertex(groups[g].firstVertex);
        group.SetNumVertices(groups[g].numVertices);
        group.SetFirstIndex(groups[g].firstIndex);
        group.SetNumIndices(groups[g].numIndices);
        // The box is the same for every group and not worked out from the positions: x and z from
        // -0.5 to 0.5.
        group.SetBoundingBox(bbox3(vector3(0.0f, 0.1f, 0.0f), vector3(0.5f, 0.1f, 0.5f)));
    }
    mesh->SetState(zResource::Valid);
    this->meshes.push_back(mesh);
    return mesh;
}

zRoot* GrassTest::NewNode(zRoot* parent, const char* className, const char* name)
{
    return NewIn(parent, className, name);
}

// A layer attribute reaches the result as lib=grasslib/<name>. Plants are named plant0, plant1 and
// so on in the order of the meshes, and an empty list gives a model without plants.
zRoot* GrassTest::MakeLibrary(const char* name, const std::vector<zMesh2*>& plantMeshes)
{
    zRoot* model = NewIn(NewIn(PoolCategory("grasslib"), "ztransformnode", name), "ztransformnode", "model");
    for (size_t i = 0; i < plantMeshes.size(); i++)
    {
        const std::string plantName = "plant" + std::to_string(i);
        zTransformNode* plant = static_cast<zTransformNode*>(NewIn(model, "ztransformnode", plantName.c_str()));
        plant->AddHints(Vegetation::GrassLibrary::PlantHint);
        zShapeNode* shape = static_cast<zShapeNode*>(NewIn(plant, "zshapenode", "shape"));
        // the node takes over a reference of its own
        plantMeshes[i]->AddRef();
        shape->SetExternalMesh(plantMeshes[i]);
        shape->SetGroupIndex(0);
    }
    return model;
}
}
