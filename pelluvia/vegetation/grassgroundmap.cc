/*
 * Draws the ground around the grass window from straight above into five square maps (colour,
 * normal, light, weight, patch) and makes two of them readable by the CPU. Setup must run once
 * first: it opens one offscreen renderer per map and creates the two plain surfaces. Render then
 * fills the five targets and copies the patch and weight targets into those surfaces. Values are
 * read between a Lock and its Unlock, through the pointer and pitch kept in the lock infos. Cell
 * and position lookups turn grass coordinates into texels or byte offsets, so they depend on the
 * same window size that Render used.
 */
#include "vegetation/grassgroundmap.h"

#include "gfx2/zgfxserver2.h"
#include "graphics/cameraentity.h"
#include "kernel/zassert.h"
#include "mathlib/bbox3.h"
#include "mathlib/zmath.h"
#include "vegetation/grassmapsurface.h"
#include "vegetation/grassrenderer.h"

FOUNDATION_IMPLEMENT_CLASS(Vegetation::GrassGroundMap, "Vegetation::GrassGroundMap", Foundation::RefCounted);

namespace Vegetation
{
// Indexed by MapType, so the entries must keep the order of that enum, which differs from the
// order in which Setup opens the maps.
const char* const GrassGroundMap::RenderTargetNames[NumMaps] = {"GrassColorMapRT", "GrassNormalMapRT", "GrassLightMapRT",
                                                                "GrassWeightMapRT", "GrassPatchMapRT"};
const char* const GrassGroundMap::SectionNames[NumMaps] = {"GrassColorMapSection", "GrassNormalMapSection",
                                                           "GrassLightMapSection", "GrassWeightMapSection",
                                                           "GrassPatchMapSection"};
const char* const GrassGroundMap::WeightMapSurfaceName = "GrassWeightMapSurface";
const char* const GrassGroundMap::PatchMapSurfaceName = "GrassPatchMapSurface";

//------------------------------------------------------------------------------
GrassGroundMap::GrassGroundMap() :
    colorMapSize(256),
    normalMapSize(256),
    lightMapSize(256),
    weightMapSize(256),
    patchMapLockInfo{0, 0},
    weightMapLockInfo{0, 0},
    weightMapByteSize(0)
{
}

//------------------------------------------------------------------------------
GrassGroundMap::~GrassGroundMap()
{
    for (int i = 0; i < NumMaps; i++)
    {
        // The renderers are still unset when Setup never ran, hence the validity test before
        // IsOpen.
        if (this->renderers[i].isvalid() && this->renderers[i]->IsOpen())
        {
            this->renderers[i]->Close();
        }
        this->renderers[i] = 0;
    }
    ReleaseMapSurface(this->weightMapSurface);
    ReleaseMapSurface(this->patchMapSurface);
}

//------------------------------------------------------------------------------
int GrassGroundMap::GetMapSize(MapType type) const
{
    switch (type)
    {
        case ColorMap: return this->colorMapSize;
        case NormalMap: return this->normalMapSize;
        case LightMap: return this->lightMapSize;
        case WeightMap: return this->weightMapSize;
        // The patch map has one texel per grass cell, so its size follows the patch array and is
        // not a setting of its own.
        default: return GrassRenderer::Instance()->GetPatchArraySize();
    }
}

//------------------------------------------------------------------------------
void GrassGroundMap::Setup()
{
    // A second Setup on the same object is not allowed; it would replace renderers that are still
    // open.
    z_assert(!this->renderers[ColorMap].isvalid());
    z_assert(!this->renderers[LightMap].isvalid());
    z_assert(!this->renderers[NormalMap].isvalid());
    z_assert(!this->renderers[WeightMap].isvalid());
    z_assert(!this->renderers[PatchMap].isvalid());

    const MapType order[NumMaps] = {ColorMap, LightMap, NormalMap, WeightMap, PatchMap};
    for (int k = 0; k < NumMaps; k++)
    {
        const MapType type = order[k];
        const int size = this->GetMapSize(type);
        z_assert(size > 0);
        Ptr<Graphics::OffscreenEntityRenderer> r = Graphics::OffscreenEntityRenderer::Create();
        r->SetRenderTargetName(RenderTargetNames[type]);
        r->SetRenderPathSection(SectionNames[type]);
        r->SetWidth(size);
        r->SetHeight(size);
        // Colour and light maps do without alpha. Weight and patch maps need all four bytes of a
        // texel, and the same format as the surfaces they are copied into.
        r->SetFormat(ColorMap == type || LightMap == type ? zTexture2::X8R8G8B8 : zTexture2::A8R8G8B8);
        r->Open();
        this->renderers[type] = r;
    }

    z_assert(!this->weightMapSurface.isvalid());
    zTexture2* weights = NewMapSurface(WeightMapSurfaceName, zTexture2::A8R8G8B8, this->weightMapSize);
    this->weightMapSurface.set(weights);
    z_assert(this->weightMapSurface.isvalid());
    // the pitch is learned once: the offsets the patches keep are made with it
    if (weights->LockPlainSurface(zTexture2::ReadOnly, this->weightMapLockInfo))
    {
        weights->UnlockPlainSurface();
    }
    // A failed lock leaves the pitch at the constructor's 0 and is caught here.
    z_assert(this->weightMapLockInfo.surfPitch != 0);
    // Counted in pitch, not width, because rows may be padded. With 256 rows and a pitch of 1024
    // this gives 262144 bytes.
    this->weightMapByteSize = this->weightMapSize * this->weightMapLockInfo.surfPitch;
    // The pointer is void after the unlock. Clearing it lets the assert in GetWeightMapWord catch
    // reads outside a lock, while the pitch stays for the offset functions.
    this->weightMapLockInfo.surfPointer = 0;

    const int patchArraySize = GrassRenderer::Instance()->GetPatchArraySize();
    this->patchMapSurface.set(NewMapSurface(PatchMapSurfaceName, zTexture2::A8R8G8B8, patchArraySize));
    z_assert(this->patchMapSurface.isvalid());
}

//------------------------------------------------------------------------------
void GrassGroundMap::Render(const GrassCell& center, const vector3& viewerPos)
{
    GrassRenderer* grassRenderer = GrassRenderer::Instance();
    const float extent = grassRenderer->GetPatchArraySize() * GrassRenderer::CellSize;
    zCamera2 camera;
    camera.SetType(zCamera2::Orthogonal);
    camera.SetWidth(extent);
    camera.SetHeight(extent);
    camera.SetNearPlane(0.1f);
    // With the camera 100 above the viewer, this covers ground from just under the camera to 100
    // below the viewer. For a viewer at height 20 that is about 119.9 down to -80.
    camera.SetFarPlane(200.0f);
    const zDictionary<zString, Ptr<Graphics::Entity>>& grounds = grassRenderer->GetGroundEntities();

    for (int type = 0; type < NumMaps; type++)
    {
        Graphics::OffscreenEntityRenderer* r = this->renderers[type].get();
        // half a texel, so that texel centres fall on the ground under them
        const float dx = extent / r->GetWidth() * 0.5f;
        const float dz = extent / r->GetHeight() * 0.5f;
        matrix44 view;
        // Tilts the camera to look straight down. The view is rebuilt for each map since the
        // half-texel shift depends on its resolution; for the patch map it is half a cell.
        view.rotate_x(-Z_HALF_PI);
        view.translate(vector3(center.i * GrassRenderer::CellSize + dx, viewerPos.y + 100.0f,
                               center.j * GrassRenderer::CellSize + dz));
        Graphics::CameraEntity* cam = r->GetCamera();
        cam->SetCamera(camera);
        cam->SetTransform(view);
        AddVisibleGrounds(r, grounds, view, camera);
        r->Render();
        // The visible grounds are picked anew on each Render, so leaving them in would add them
        // again next time.
        r->RemoveAllGraphicsEntities(false);
    }

    zGfxServer2* gfx = zGfxServer2::Instance();
    // The copies come after the loop, when both targets hold the new picture. Source and
    // destination agree in size and format because Setup made them so.
    gfx->CopyFromRenderTarget(this->renderers[PatchMap]->GetRenderTargetTexture(), this->patchMapSurface.get());
    gfx->CopyFromRenderTarget(this->renderers[WeightMap]->GetRenderTargetTexture(), this->weightMapSurface.get());
}

//------------------------------------------------------------------------------
bool GrassGroundMap::IsDirty() const
{
    // The colour target stands for the whole set, as Render fills the five together. Setup must
    // have run.
    const int state = this->renderers[ColorMap]->GetRenderTargetTexture()->GetState();
    return (zResource::Lost == state) || (zResource::Empty == state);
}

//------------------------------------------------------------------------------
bool GrassGroundMap::LockWeightMap()
{
    // On success the lock info holds the pointer GetWeightMapWord reads through; on false nothing
    // may be read.
    return this->weightMapSurface->LockPlainSurface(zTexture2::ReadOnly, this->weightMapLockInfo);
}

void GrassGroundMap::UnlockWeightMap()
{
    this->weightMapSurface->UnlockPlainSurface();
    this->weightMapLockInfo.surfPointer = 0;
}

bool GrassGroundMap::LockPatchMap()
{
    return this->patchMapSurface->LockPlainSurface(zTexture2::ReadOnly, this->patchMapLockInfo);
}

void GrassGroundMap::UnlockPatchMap()
{
    this->patchMapSurface->UnlockPlainSurface();
    this->patchMapLockInfo.surfPointer = 0;
}

//------------------------------------------------------------------------------
uint32_t GrassGroundMap::GetPatchMapValue(const GrassCell& center, const GrassCell& cell) const
{
    const int patchArraySize = GrassRenderer::Instance()->GetPatchArraySize();
    // The centre cell lands on texel size / 2. With a size of 16 and a centre of 100, cell 95
    // gives 95 + 8 - 100 = 3, and cells 92 to 107 are inside the window.
    const int x = cell.i + patchArraySize / 2 - center.i;
    const int y = cell.j + patchArraySize / 2 - center.j;
    z_assert((x >= 0) && (x < patchArraySize));
    z_assert((y >= 0) && (y < patchArraySize));
    z_assert(0 != this->patchMapLockInfo.surfPointer);
    // The pitch is in bytes, so the row is found with a byte pointer before x counts in 32-bit
    // texels.
    const uint8_t* row = static_cast<const uint8_t*>(this->patchMapLockInfo.surfPointer) +
                         y * this->patchMapLockInfo.surfPitch;
    return reinterpret_cast<const uint32_t*>(row)[x];
}

//------------------------------------------------------------------------------
int GrassGroundMap::WeightBaseOffset(const GrassCell& cell) const
{
    z_assert(this->weightMapLockInfo.surfPitch > 0);
    GrassRenderer* grassRenderer = GrassRenderer::Instance();
    const int size = grassRenderer->GetPatchArraySize();
    const GrassCell relCoords = GrassPatchArray::WindowCoords(cell, grassRenderer->GetPatchArray()->GetCenter(), size);
    // The unsigned cast lets one comparison also reject negative coordinates, which wrap to huge
    // values.
    z_assert(uint(relCoords.i) < uint(grassRenderer->GetPatchArraySize()));
    z_assert(uint(relCoords.j) < uint(grassRenderer->GetPatchArraySize()));
    // Multiplying before dividing keeps the integer precision. With a 256 map, 16 cells and window
    // cell (3, 2) this is texel (48, 32); at a pitch of 1024 the offset is 32 * 1024 + 48 * 4 =
    // 32960.
    const uint x = uint(this->weightMapSize * relCoords.i / size);
    const uint y = uint(this->weightMapSize * relCoords.j / size);
    z_assert(x < uint(this->weightMapSurface->GetWidth()));
    z_assert(y < uint(this->weightMapSurface->GetHeight()));
    return int(y) * this->weightMapLockInfo.surfPitch + int(x) * 4;
}

//------------------------------------------------------------------------------
int GrassGroundMap::WeightOffsetOf(float x, float z) const
{
    z_assert(this->weightMapLockInfo.surfPitch > 0);
    const int size = GrassRenderer::Instance()->GetPatchArraySize();
    const float extent = size * GrassRenderer::CellSize;
    const float half = GrassRenderer::CellSize * 0.5f;
    // x and z are relative to the cell's centre, from -half to half, so u and v run from 0 to 1 /
    // size. The result is an offset inside a cell's block, to be added to that cell's base offset.
    float u = (x + half) / extent;
    float v = (z + half) / extent;
    u = u < 0.0f ? 0.0f : (u > 1.0f ? 1.0f : u);
    v = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
    // a point on the far edge of the cell stays in the cell's block
    const int maxCol = this->weightMapSize / size - 1;
    // The map needs at least one texel per cell, otherwise these limits become -1 and the offset
    // negative.
    const int maxRow = this->weightMapSize / size - 1;
    int col = int(this->weightMapSize * u);
    int row = int(this->weightMapSize * v);
    // With 256 texels and 16 cells, x = half gives column 16, the first of the neighbouring block,
    // and is pulled back to 15.
    col = col > maxCol ? maxCol : col;
    row = row > maxRow ? maxRow : row;
    return row * this->weightMapLockInfo.surfPitch + col * 4;
}

//------------------------------------------------------------------------------
uint32_t GrassGroundMap::GetWeightMapWord(int byteOffset) const
{
    const int index = byteOffset;
    // The whole 4-byte word must lie inside the surface, so the last valid offset is the byte size
    // less 4.
    z_assert((index >= 0) && (index + 4 <= this->weightMapByteSize));
    z_assert(0 != this->weightMapLockInfo.surfPointer);
    const uint8_t* p = static_cast<const uint8_t*>(this->weightMapLockInfo.surfPointer) + index;
    return *reinterpret_cast<const uint32_t*>(p);
}

//------------------------------------------------------------------------------
Graphics::OffscreenEntityRenderer* GrassGroundMap::GetRenderer(MapType type) const
{
    // Gives null before Setup instead of failing.
    return this->renderers[type].get_unsafe();
}

zTexture2* GrassGroundMap::GetWeightMapSurface() const
{
    return this->weightMapSurface.isvalid() ? this->weightMapSurface.get() : nullptr;
}

zTexture2* GrassGroundMap::GetPatchMapSurface() const
{
    return this->patchMapSurface.isvalid() ? this->patchMapSurface.get() : nullptr;
}

int GrassGroundMap::GetWeightMapPitch() const
{
    // Stays 0 until Setup has learned the pitch, and remains valid without a lock.
    return this->weightMapLockInfo.surfPitch;
}

int GrassGroundMap::GetWeightMapByteSize() const
{
    return this->weightMapByteSize;
}
}
