#pragma once
//------------------------------------------------------------------------------
//  Vegetation::GrassHeightMap: renders the ground under one cell from above
//  into a float texture (R32F) and reads it back, so that every grass vertex
//  can be set onto the ground. Heights are read at IndexOf offsets between
//  Begin and End.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "foundation/refcounted.h"
#include "gfx2/ztexture2.h"
#include "graphics/offscreenentityrenderer.h"
#include "kernel/zref.h"
#include "mathlib/vector3.h"
#include "vegetation/grasscell.h"

namespace Vegetation
{
class GrassHeightMap : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(GrassHeightMap);

public:
    static const char* const RenderTargetName;
    static const char* const SectionName;
    static const char* const SurfaceName;

    GrassHeightMap();
    ~GrassHeightMap() override;

    // creates the CPU surface (learning its pitch) and opens the renderer
    void Setup();
    // renders the ground under the cell and locks the copy; false when the lock failed
    bool Begin(const GrassCell& cell, const vector3& viewerPos);
    void End();
    bool IsInBegin() const;
    // byte offset of the height under a cell-space point; outside the cell the border
    int IndexOf(float x, float z) const;
    // the height at a byte offset (between Begin and End)
    float GetHeight(int index) const;

    int GetSize() const;
    int GetRowPitch() const;
    Graphics::OffscreenEntityRenderer* GetRenderer() const;
    zTexture2* GetSurface() const;

private:
    int size;
    bool inBegin;
    Ptr<Graphics::OffscreenEntityRenderer> renderer;
    zRef<zTexture2> sysMemSurface;
    zTexture2::zLockInfo lockInfo;
    float pixelsPerUnit;
    int maxIndex;
    int halfSize;
    int rowPitch;
};
}
