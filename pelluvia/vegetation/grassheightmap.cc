/*
 * Draws the ground below one grass cell into a float render target with an orthogonal camera
 * looking down, then copies it into a system-memory surface whose texels the CPU reads as heights.
 * Setup comes first, because IndexOf builds its byte offsets from the scale and pitch stored
 * there. Begin draws, copies and locks; GetHeight then reads at an offset from IndexOf, and End
 * unlocks. The offsets do not depend on the cell, so a caller can compute them once and use them
 * again for other cells.
 */
#include "vegetation/grassheightmap.h"

#include "gfx2/zgfxserver2.h"
#include "graphics/cameraentity.h"
#include "kernel/zassert.h"
#include "mathlib/zmath.h"
#include "vegetation/grassmapsurface.h"
#include "vegetation/grassrenderer.h"

FOUNDATION_IMPLEMENT_CLASS(Vegetation::GrassHeightMap, "Vegetation::GrassHeightMap", Foundation::RefCounted);

namespace Vegetation
{
const char* const GrassHeightMap::RenderTargetName = "GrassHeightMapRT";
const char* const GrassHeightMap::SectionName = "GrassHeightMapSection";
const char* const GrassHeightMap::SurfaceName = "GrassHeightMapSurface";

//------------------------------------------------------------------------------
GrassHeightMap::GrassHeightMap() :
    size(256),
    inBegin(false),
    lockInfo{0, 0},
    pixelsPerUnit(0.0f),
    maxIndex(0),
    halfSize(0),
    rowPitch(0)
{
}

//------------------------------------------------------------------------------
GrassHeightMap::~GrassHeightMap()
{
    // A surface that is still locked is unlocked before it is released below.
    if (this->inBegin)
    {
        this->End();
    }
    if (this->renderer.isvalid() && this->renderer->IsOpen())
    {
        this->renderer->Close();
    }
    this->renderer = 0;
    ReleaseMapSurface(this->sysMemSurface);
}

//------------------------------------------------------------------------------
void GrassHeightMap::Setup()
{
    z_assert(!this->renderer.isvalid());
    z_assert(!this->sysMemSurface.isvalid());
    zTexture2* tex = NewMapSurface(SurfaceName, zTexture2::R32F, this->size);
    this->sysMemSurface.set(tex);
    this->pixelsPerUnit = this->size / GrassRenderer::CellSize;
    this->maxIndex = this->size - 1;
    this->halfSize = this->size / 2;
    // the pitch is learned once: the offsets the patches keep are made with it
    if (tex->LockPlainSurface(zTexture2::ReadOnly, this->lockInfo))
    {
        // Only the pitch is wanted, so the lock is dropped at once; the pointer is cleared below
        // because it means nothing outside a lock.
        tex->UnlockPlainSurface();
    }
    this->rowPitch = this->lockInfo.surfPitch;
    this->lockInfo.surfPointer = 0;

    this->renderer = Graphics::OffscreenEntityRenderer::Create();
    this->renderer->SetRenderTargetName(RenderTargetName);
    this->renderer->SetRenderPathSection(SectionName);
    this->renderer->SetWidth(this->size);
    this->renderer->SetHeight(this->size);
    this->renderer->SetFormat(zTexture2::R32F);
    this->renderer->Open();
}

//------------------------------------------------------------------------------
bool GrassHeightMap::Begin(const GrassCell& cell, const vector3& viewerPos)
{
    z_assert(!this->inBegin);
    this->inBegin = true;

    zCamera2 camera;
    camera.SetType(zCamera2::Orthogonal);
    camera.SetWidth(GrassRenderer::CellSize);
    camera.SetHeight(GrassRenderer::CellSize);
    // With the camera 50 above the viewer, these planes catch ground from 49.9 above the viewer's
    // height down to 150 below it.
    camera.SetNearPlane(0.1f);
    camera.SetFarPlane(200.0f);
    matrix44 view;
    view.rotate_x(-Z_HALF_PI);
    view.translate(vector3(cell.i * GrassRenderer::CellSize, viewerPos.y + 50.0f, cell.j * GrassRenderer::CellSize));
    Graphics::CameraEntity* cam = this->renderer->GetCamera();
    cam->SetCamera(camera);
    cam->SetTransform(view);
    AddVisibleGrounds(this->renderer.get(), GrassRenderer::Instance()->GetGroundEntities(), view, camera);
    this->renderer->Render();
    // The CPU reads this copy, so it has to follow the render and come before the lock.
    zGfxServer2::Instance()->CopyFromRenderTarget(this->renderer->GetRenderTargetTexture(), this->sysMemSurface.get());
    // The grounds are borrowed for one render; left in, they would still be there when the next
    // cell is drawn.
    this->renderer->RemoveAllGraphicsEntities(false);

    // The flag takes the result of the lock: after a failed lock the map is not in Begin, and
    // calling End would assert.
    this->inBegin = this->sysMemSurface->LockPlainSurface(zTexture2::ReadOnly, this->lockInfo);
    return this->inBegin;
}

//------------------------------------------------------------------------------
void GrassHeightMap::End()
{
    z_assert(this->inBegin);
    this->sysMemSurface->UnlockPlainSurface();
    this->lockInfo.surfPointer = 0;
    this->inBegin = false;
}

bool GrassHeightMap::IsInBegin() const
{
    return this->inBegin;
}

//------------------------------------------------------------------------------
int GrassHeightMap::IndexOf(float x, float z) const
{
    // Cell space has its origin at the centre of the cell, hence the shift by half the size. A
    // point on the far border gives 128 + 128 = 256, which the clamp brings back to 255, the last
    // texel.
    int ix = int(x * this->pixelsPerUnit) + this->halfSize;
    int iz = int(z * this->pixelsPerUnit) + this->halfSize;
    ix = ix < 0 ? 0 : (ix > this->maxIndex ? this->maxIndex : ix);
    iz = iz < 0 ? 0 : (iz > this->maxIndex ? this->maxIndex : iz);
    // An R32F texel takes four bytes; rows step by the pitch, which may be larger than 256 * 4 =
    // 1024.
    return iz * this->rowPitch + ix * 4;
}

//------------------------------------------------------------------------------
float GrassHeightMap::GetHeight(int index) const
{
    z_assert(this->inBegin);
    z_assert((index >= 0) && (index + 4 <= this->size * this->rowPitch));
    const char* p = static_cast<const char*>(this->lockInfo.surfPointer) + index;
    return *reinterpret_cast<const float*>(p);
}

int GrassHeightMap::GetSize() const
{
    return this->size;
}

int GrassHeightMap::GetRowPitch() const
{
    return this->rowPitch;
}

Graphics::OffscreenEntityRenderer* GrassHeightMap::GetRenderer() const
{
    return this->renderer.get_unsafe();
}

zTexture2* GrassHeightMap::GetSurface() const
{
    return this->sysMemSurface.isvalid() ? this->sysMemSurface.get() : nullptr;
}
}
