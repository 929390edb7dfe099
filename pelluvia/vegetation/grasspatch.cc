/*
 * Builds one cell-sized tile of grass as a single mesh and fits it to the ground of the cell it is
 * placed on. Setup scatters random plants over a jittered grid and stores for each vertex where
 * its height and weight lie in the ground maps. Activate picks the weight channel, and
 * UpdateHeights then writes ground height and visibility into the vertices before the entity joins
 * the level. The patch's cell has to be set before Activate. Setup can run again on the same
 * patch, which is how Restore rebuilds a mesh that is no longer valid.
 */
#include "vegetation/grasspatch.h"

#include <cmath>
#include <cstdlib>

#include "foundation/server.h"
#include "gfx2/zgfxserver2.h"
#include "gfx2/zmesh2.h"
#include "gfx2/zshaderarg.h"
#include "gfx2/zshaderstate.h"
#include "graphics/level.h"
#include "graphics/resource.h"
#include "graphics/serverlink.h"
#include "kernel/zassert.h"
#include "kernel/zkernelserver.h"
#include "kernel/zlog.h"
#include "scene/zshapenode.h"
#include "vegetation/grasslibrary.h"
#include "vegetation/grassrenderer.h"

FOUNDATION_IMPLEMENT_CLASS(Vegetation::GrassPatch, "Vegetation::GrassPatch", Foundation::RefCounted);

namespace Vegetation
{
namespace
{
// a random number in [0, 1] from the 15 bits every C library's rand() gives, so that the
// grass looks the same on every platform for the same seed
float Random01()
{
    // The mask keeps 0 to 32767, so both 0.0 and exactly 1.0 can come out.
    return float(std::rand() & 0x7fff) / 32767.0f;
}

const float TwoPi = 6.283185307179586f;

// a grid point left without a plant
const int NoPlant = -1;
}

//------------------------------------------------------------------------------
GrassPatch::GrassPatch() :
    grassLibraryBackPointer(0),
    variant(0),
    mapLookupArray(0),
    isActive(false),
    plantMinY(0.0f),
    plantMaxY(0.0f),
    weightBase(0),
    rgbaMask(1.0f, 0.0f, 0.0f, 0.0f),
    weightMask(0x00F00000)
{
}

//------------------------------------------------------------------------------
GrassPatch::~GrassPatch()
{
    this->ReleaseResources();
}

//------------------------------------------------------------------------------
zString GrassPatch::MakeNodeName(const zString& libraryName, int variant)
{
    // A slash would separate levels in the object tree, so it becomes an underscore:
    // "grass/meadow" with variant 3 gives "grass_meadow3".
    zString name;
    const char* src = libraryName.Get();
    for (int i = 0; src[i]; i++)
    {
        const char c[2] = {src[i] == '/' ? '_' : src[i], 0};
        name.Append(c);
    }
    name.AppendInt(variant);
    return name;
}

//------------------------------------------------------------------------------
void GrassPatch::ReleaseResources()
{
    // Deactivate needs the entity to take it out of the level, so it runs before the entity is
    // dropped.
    if (this->isActive)
    {
        this->Deactivate();
    }
    this->gfxEntity = 0;
    // the node renders the mesh: it goes first
    if (this->node.isvalid())
    {
        this->node->Release();
        this->node.set(0);
    }
    if (this->mesh.isvalid())
    {
        this->mesh->Release();
        this->mesh.set(0);
    }
    // The table has one entry per vertex of the mesh just released, so it goes with it; Setup
    // asserts that it is null before making a new one.
    delete[] this->mapLookupArray;
    this->mapLookupArray = 0;
    this->grassLibraryBackPointer = 0;
    this->variant = 0;
}

//------------------------------------------------------------------------------
void GrassPatch::Setup(GrassLibrary* lib, int patchVariant)
{
    z_assert(0 != lib);
    // This clears the library pointer and the variant too. Restore passes those very members,
    // which works because both parameters are copies and are stored again below.
    this->ReleaseResources();
    this->grassLibraryBackPointer = lib;
    this->variant = patchVariant;

    GrassRenderer* renderer = GrassRenderer::Instance();
    const int p = renderer->GetPlantsPerPatchSide();
    const zArray<Ptr<GrassPlantMesh>>& plants = lib->GetPlants();
    // An empty list would make the modulo below divide by zero and leave no shape node to clone.
    z_assert(plants.Size() > 0);

    // choose the plants of the grid and count what they need; the patch's indices are 16 bits
    // wide, so a plant that would take it past the vertices they reach leaves its grid point
    // empty (every plant fits alone: the plant mesh refuses larger ones)
    zArray<int> choice;
    // The mesh is created with these totals, so the choices are recorded here and the fill loop
    // further down uses the same ones instead of drawing again.
    int numVertices = 0;
    int numIndices = 0;
    int numLeftOut = 0;
    for (int k = 0; k < p * p; k++)
    {
        const int plantIndex = std::rand() % plants.Size();
        const GrassPlantMesh* plant = plants[plantIndex].get();
        // The test is made per plant: with 100 vertices left, a plant of 150 leaves its point
        // empty, while one of 80 drawn later still goes in.
        if (numVertices + plant->GetNumVertices() > GrassPlantMesh::MaxIndexedVertices)
        {
            choice.Append(NoPlant);
            numLeftOut++;
            continue;
        }
        choice.Append(plantIndex);
        numVertices += plant->GetNumVertices();
        numIndices += plant->GetNumIndices();
    }

    const zString nodeName = MakeNodeName(lib->GetResourceName(), patchVariant);
    if (numLeftOut > 0)
    {
        LogPrintf("GrassPatch: patch '%s' of '%s' leaves %d of its %d plants out: they would pass the %d vertices "
                  "its 16-bit indices reach\n",
                  nodeName.Get(), lib->GetResourceName().Get(), numLeftOut, p * p, GrassPlantMesh::MaxIndexedVertices);
    }
    zString resName("grasspatches/");
    resName.Append(nodeName);

    zMesh2* newMesh = zGfxServer2::Instance()->NewMesh(resName.Get());
    // The mesh name is fixed by library and variant, so an earlier mesh of this patch has to be
    // released before this point.
    z_assert(!newMesh->IsLoaded());
    newMesh->SetNumVertices(numVertices);
    newMesh->SetNumIndices(numIndices);
    newMesh->SetVertexComponents(zMesh2::Coord | zMesh2::Uv0 | zMesh2::Uv1);
    // The fill loop and UpdateHeights step through the vertices by VertexWidth floats, so a change
    // to these components has to keep that constant in step.
    newMesh->SetVertexWidth(zMesh2::GetVertexWidthFromMask(zMesh2::Coord | zMesh2::Uv0 | zMesh2::Uv1));
    newMesh->SetNumGroups(1);
    newMesh->Load();
    this->mesh.set(newMesh);
    z_assert(0 == this->mapLookupArray);
    this->mapLookupArray = new MapLookup[numVertices];
    float* vertices = newMesh->LockVertices();
    uint16_t* indices = newMesh->LockIndices();
    const bool meshLoaded = (0 != vertices) && (0 != indices);
    z_assert(meshLoaded);

    // a jittered grid that runs on evenly into the neighbouring cells
    const float spacing = GrassRenderer::CellSize / p;
    // The jitter is a share of the spacing. With a spacing of 4 and a share of 0.25 a plant moves
    // by up to 1 either way; a random number of 0.75 gives -1 + 0.75 * 2 = +0.5.
    const float jitter = spacing * renderer->GetPlantJitter();
    const float half = GrassRenderer::CellSize * 0.5f;
    int vertexCount = 0;
    int indexCount = 0;
    for (int r = 0; r < p; r++)
    {
        for (int s = 0; s < p; s++)
        {
            // With a cell size of 20 and 4 plants per side the spacing is 5 and the rows stand at
            // -10, -5, 0 and 5; the neighbour's first row follows at 10.
            const float x0 = r * spacing - half;
            const float z0 = s * spacing - half;
            const float px = x0 + (-jitter + Random01() * 2.0f * jitter);
            const float pz = z0 + (-jitter + Random01() * 2.0f * jitter);
            const float angle = Random01() * TwoPi;
            // an empty grid point still takes its numbers, so the other plants stand where they
            // would with it
            if (NoPlant == choice[r * p + s])
            {
                continue;
            }
            const GrassPlantMesh* plant = plants[choice[r * p + s]].get();
            matrix44 m;
            // Turning comes before moving, so the plant spins about its own foot; the other way
            // round it would swing about the centre of the patch.
            m.rotate_y(angle);
            m.translate(vector3(px, 0.0f, pz));
            float* dst = vertices + vertexCount * VertexWidth;
            plant->CopyVertices(dst, m);
            // The whole patch is one group starting at vertex 0, so each plant's indices have to
            // be shifted by the vertices already written: after a first plant of 12 vertices, the
            // second starts at 12.
            plant->CopyIndices(indices + indexCount, vertexCount);
            // Reads back the positions just written, which are in patch space only after
            // CopyVertices has applied the matrix.
            this->FillLookup(dst, vertexCount, plant->GetNumVertices(), px, pz);
            vertexCount += plant->GetNumVertices();
            indexCount += plant->GetNumIndices();
        }
    }
    zMeshGroup& group = newMesh->GetGroup(0);
    group.SetFirstVertex(0);
    group.SetNumVertices(vertexCount);
    group.SetFirstIndex(0);
    group.SetNumIndices(indexCount);
    // The boxes are computed from the locked data, so this comes before the unlocks. The entity's
    // local box, read at the end of Setup, is needed for the plants' height range.
    newMesh->UpdateGroupBoundingBoxes(vertices, indices);
    newMesh->UnlockIndices();
    newMesh->UnlockVertices();
    // IsValid tests for this state, so it is set only once the buffers are filled.
    newMesh->SetState(zResource::Valid);

    // plants fade out towards the edge of the window
    const float maxDist = float(renderer->GetPatchArraySize() / 2) * GrassRenderer::CellSize + GrassRenderer::CellSize * 0.5f;
    const float minDist = maxDist - GrassRenderer::CellSize;

    zKernelServer* ks = zKernelServer::Instance();
    zRoot* pool = Foundation::Server::Instance()->GetResourcePool(Foundation::Server::GfxResourcePool);
    zRoot* patchRoot = pool->Find("grasspatches");
    // The first patch to get here makes the common parent node; later ones find it. The working
    // directory decides where New and Clone put their nodes, so each push needs its pop.
    if (0 == patchRoot)
    {
        ks->PushCwd(pool);
        patchRoot = ks->New("zroot", "grasspatches");
        ks->PopCwd();
    }
    ks->PushCwd(patchRoot);
    // One node draws the whole patch, so every plant in it takes its remaining shader settings
    // from the first plant of the library, whichever plants were chosen.
    zShapeNode* clone = static_cast<zShapeNode*>(plants[0]->GetShapeNode()->Clone(nodeName.Get()));
    ks->PopCwd();
    // The clone still carries the mesh name of the plant it came from; it is cleared so that the
    // patch's own mesh takes its place.
    clone->SetMesh("");
    // the node takes over a reference of its own: the patch keeps the one NewMesh gave
    newMesh->AddRef();
    clone->SetExternalMesh(newMesh);
    clone->SetShader("grass");
    clone->SetTexture(zShaderState::DiffMap1, "GrassColorMapRT");
    clone->SetTexture(zShaderState::DiffMap2, "GrassLightMapRT");
    clone->SetTexture(zShaderState::DiffMap3, "GrassNormalMapRT");
    clone->SetTexture(zShaderState::DiffMap4, "GrassWeightMapRT");
    clone->SetFloat(zShaderState::MinDist, minDist);
    clone->SetFloat(zShaderState::MaxDist, maxDist);
    clone->LoadResources();
    this->node.set(clone);

    this->gfxEntity = GrassPatchEntity::Create();
    this->gfxEntity->SetNoShadowExtension(true);
    // The resource name is also the path of the cloned node below the pool, so the node has to
    // exist before the entity validates its resource.
    this->gfxEntity->SetResourceName(resName);
    this->gfxEntity->ValidateResource();
    // Kept now because UpdateHeights overwrites the height range of the entity's local box.
    this->plantMinY = this->gfxEntity->GetLocalBox().vmin.y;
    this->plantMaxY = this->gfxEntity->GetLocalBox().vmax.y;
}

//------------------------------------------------------------------------------
void GrassPatch::FillLookup(const float* verts, int first, int numVerts, float fx, float fz)
{
    z_assert(0 != this->mapLookupArray);
    GrassRenderer* renderer = GrassRenderer::Instance();
    GrassHeightMap* heightMap = renderer->GetHeightMap();
    GrassGroundMap* groundMap = renderer->GetGroundMap();
    z_assert(0 != heightMap);
    z_assert(0 != groundMap);
    // The foot is the same for all vertices of the plant, so its offset is computed once.
    const int baseHeightIndex = heightMap->IndexOf(fx, fz);
    for (int v = 0; v < numVerts; v++)
    {
        const float x = verts[v * VertexWidth + 0];
        const float z = verts[v * VertexWidth + 2];
        MapLookup& entry = this->mapLookupArray[first + v];
        // The offsets are relative to the patch, so they stay good wherever it is placed; for the
        // weights, UpdateHeights adds the base offset of the current cell.
        entry.heightIndex = heightMap->IndexOf(x, z);
        entry.weightIndex = groundMap->WeightOffsetOf(x, z);
        entry.baseHeightIndex = baseHeightIndex;
        // Horizontal distance from the foot: a vertex 0.3 and 0.4 away along the two axes gets
        // 0.5.
        entry.maxDelta = std::sqrt((x - fx) * (x - fx) + (z - fz) * (z - fz));
    }
}

//------------------------------------------------------------------------------
bool GrassPatch::IsValid() const
{
    return this->mesh.isvalid() && (zResource::Valid == this->mesh->GetState());
}

//------------------------------------------------------------------------------
void GrassPatch::Restore()
{
    z_assert(!this->IsValid());
    z_assert(0 != this->grassLibraryBackPointer);
    // Setup deactivates the patch, so the caller has to activate it again afterwards. It also
    // draws new random numbers, so the plants may stand differently than before.
    this->Setup(this->grassLibraryBackPointer, this->variant);
}

//------------------------------------------------------------------------------
void GrassPatch::Activate(int channel)
{
    z_assert(!this->isActive);
    this->isActive = true;
    // Each mask keeps the upper four bits of one colour byte, so a weight below 16 counts as no
    // grass: 15 (0x0F) gives zero, 16 (0x10) does not. A channel outside 0 to 3 leaves the masks
    // as they were.
    switch (channel)
    {
        case 0:
            this->rgbaMask.set(1.0f, 0.0f, 0.0f, 0.0f);
            this->weightMask = 0x00F00000;
            break;
        case 1:
            this->rgbaMask.set(0.0f, 1.0f, 0.0f, 0.0f);
            this->weightMask = 0x0000F000;
            break;
        case 2:
            this->rgbaMask.set(0.0f, 0.0f, 1.0f, 0.0f);
            this->weightMask = 0x000000F0;
            break;
        case 3:
            this->rgbaMask.set(0.0f, 0.0f, 0.0f, 1.0f);
            this->weightMask = 0xF0000000;
            break;
        default:
            break;
    }
    this->node->SetVector(zShaderState::RgbaMask, this->rgbaMask);
    this->gfxEntity->ValidateResource();
    // UpdateHeights reads the weights relative to this offset, so it has to belong to the new cell
    // first.
    this->weightBase = GrassRenderer::Instance()->GetGroundMap()->WeightBaseOffset(this->cell);
    this->UpdateHeights();

    matrix44 m;
    // The y of the transform stays 0 because the ground height is stored per vertex.
    m.translate(vector3(this->cell.i * GrassRenderer::CellSize, 0.0f, this->cell.j * GrassRenderer::CellSize));
    this->gfxEntity->SetTransform(m);
    // Attached last, when the transform and the local box already fit the new cell.
    Graphics::ServerLink::GetLevel()->AttachEntity(this->gfxEntity.get());
}

//------------------------------------------------------------------------------
void GrassPatch::Deactivate()
{
    z_assert(this->isActive);
    // An entity without a level cell is not attached, so there is nothing to remove.
    if (this->gfxEntity.isvalid() && this->gfxEntity->GetCell())
    {
        Graphics::ServerLink::GetLevel()->RemoveEntity(this->gfxEntity.get());
    }
    this->isActive = false;
}

//------------------------------------------------------------------------------
void GrassPatch::UpdateHeights()
{
    z_assert(this->isActive);
    GrassRenderer* renderer = GrassRenderer::Instance();
    GrassHeightMap* heightMap = renderer->GetHeightMap();
    GrassGroundMap* groundMap = renderer->GetGroundMap();
    const matrix44& cam = renderer->GetCameraTransform();
    // The fourth matrix row holds the camera's position; its height sets where the height map's
    // camera is placed.
    const vector3 viewer(cam.m[3][0], cam.m[3][1], cam.m[3][2]);

    // Both maps are tried whatever the other one returns, and each is closed on its own below, so
    // one failed lock does not leave the other open.
    const bool heightsRead = heightMap->Begin(this->cell, viewer);
    const bool weightsRead = groundMap->LockWeightMap();
    // Starting values the wrong way round: if no vertex is read, lowest stays above highest, which
    // the test after the loop uses.
    float lowest = 10000.0f;
    float highest = -10000.0f;
    if (heightsRead && weightsRead)
    {
        float* vertices = this->mesh->LockVertices();
        const int numVertices = this->mesh->GetNumVertices();
        // IndexOf clamps to texel 0 or above, so -1 matches no stored offset and the first vertex
        // always reads its foot height.
        int lastBaseIndex = -1;
        float base = 0.0f;
        for (int v = 0; v < numVertices; v++)
        {
            const MapLookup& entry = this->mapLookupArray[v];
            // the vertices of one plant share their foot: read its height once per run
            if (entry.baseHeightIndex != lastBaseIndex)
            {
                base = heightMap->GetHeight(entry.baseHeightIndex);
                lastBaseIndex = entry.baseHeightIndex;
            }
            float h = heightMap->GetHeight(entry.heightIndex);
            // a vertex never leaves its plant's foot height by more than its horizontal
            // distance from the foot: steps in the ground would tear the plant apart
            if (std::fabs(h - base) > entry.maxDelta)
            {
                h = base;
            }
            float* vertex = vertices + v * VertexWidth;
            // The height goes into a float of its own and the stored position is left alone, so
            // repeated updates do not add up.
            vertex[GroundHeightFloat] = h;
            const uint32_t word = groundMap->GetWeightMapWord(this->weightBase + entry.weightIndex);
            // Visibility is decided per vertex from the weight under it, not from the weight under
            // the foot.
            vertex[VisibleFloat] = (0 != (word & this->weightMask)) ? 1.0f : 0.0f;
            lowest = h < lowest ? h : lowest;
            highest = h > highest ? h : highest;
        }
        this->mesh->UnlockVertices();
    }
    if (weightsRead)
    {
        groundMap->UnlockWeightMap();
    }
    // End asserts that Begin succeeded, so it is skipped when the height surface could not be
    // locked.
    if (heightMap->IsInBegin())
    {
        heightMap->End();
    }
    if (lowest > highest)
    {
        // nothing read: the patch stands on height 0
        lowest = highest = 0.0f;
    }
    bbox3 box = this->gfxEntity->GetLocalBox();
    box.vmin.y = lowest - this->plantMinY;
    box.vmax.y = highest + this->plantMaxY;
    this->gfxEntity->SetLocalBox(box);
}

//------------------------------------------------------------------------------
void GrassPatch::UpdateShaderParams()
{
    GrassPatchArray* patchArray = GrassRenderer::Instance()->GetPatchArray();
    // The texture transform depends on the patch's cell, so it is set as an override on the
    // entity's render context instead of on the shape node.
    zShaderParams& params = this->gfxEntity->GetRenderContext().GetShaderOverrides();
    params.SetArg(zShaderState::TextureTransform0, zShaderArg(patchArray->TextureTransform(this->cell)));
}

//------------------------------------------------------------------------------
GrassPatchEntity* GrassPatch::GetEntity() const
{
    return this->gfxEntity.get_unsafe();
}

zMesh2* GrassPatch::GetMesh() const
{
    return this->mesh.isvalid() ? this->mesh.get() : nullptr;
}

zShapeNode* GrassPatch::GetNode() const
{
    return this->node.isvalid() ? this->node.get() : nullptr;
}

const GrassPatch::MapLookup* GrassPatch::GetMapLookupArray() const
{
    return this->mapLookupArray;
}

const vector4& GrassPatch::GetRgbaMask() const
{
    return this->rgbaMask;
}

uint32_t GrassPatch::GetWeightMask() const
{
    return this->weightMask;
}

int GrassPatch::GetWeightBase() const
{
    return this->weightBase;
}
}
