#pragma once
//------------------------------------------------------------------------------
//  Vegetation::GrassGroundMap: renders the ground objects of the grass
//  window from above into the textures the grass shader samples (colour,
//  light, normal, weight) and into the patch map, one texel per cell, that
//  says which channel dominates each cell. The weight map and the patch map
//  are copied into CPU-readable surfaces and read by the patches and the
//  patch array between their lock and unlock.
//------------------------------------------------------------------------------
#include <cstdint>

#include "foundation/ptr.h"
#include "foundation/refcounted.h"
#include "gfx2/ztexture2.h"
#include "graphics/offscreenentityrenderer.h"
#include "kernel/zref.h"
#include "mathlib/vector3.h"
#include "vegetation/grasscell.h"

namespace Vegetation
{
class GrassGroundMap : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(GrassGroundMap);

public:
    enum MapType
    {
        ColorMap = 0,
        NormalMap,
        LightMap,
        WeightMap,
        PatchMap,
        NumMaps,
    };

    GrassGroundMap();
    ~GrassGroundMap() override;

    // creates and opens the five renderers and the two CPU surfaces
    void Setup();
    // renders the ground entities around the window centre cell into every map and copies
    // the weight and patch maps into their surfaces
    void Render(const GrassCell& center, const vector3& viewerPos);
    // the colour map lost its contents with the device (or came back without them)
    bool IsDirty() const;

    bool LockWeightMap();
    void UnlockWeightMap();
    bool LockPatchMap();
    void UnlockPatchMap();
    // the patch-map word of a cell of the window around center (patch map locked)
    uint32_t GetPatchMapValue(const GrassCell& center, const GrassCell& cell) const;
    // byte offset of the cell's block in the weight map (center is the patch array's)
    int WeightBaseOffset(const GrassCell& cell) const;
    // byte offset of a patch-space point within a cell's block of the weight map
    int WeightOffsetOf(float x, float z) const;
    // the weight-map word at a byte offset (weight map locked)
    uint32_t GetWeightMapWord(int byteOffset) const;

    int GetMapSize(MapType type) const;
    Graphics::OffscreenEntityRenderer* GetRenderer(MapType type) const;
    zTexture2* GetWeightMapSurface() const;
    zTexture2* GetPatchMapSurface() const;
    int GetWeightMapPitch() const;
    int GetWeightMapByteSize() const;

    // render-target names, sections and surface names
    static const char* const RenderTargetNames[NumMaps];
    static const char* const SectionNames[NumMaps];
    static const char* const WeightMapSurfaceName;
    static const char* const PatchMapSurfaceName;

private:
    int colorMapSize;
    int normalMapSize;
    int lightMapSize;
    int weightMapSize;
    Ptr<Graphics::OffscreenEntityRenderer> renderers[NumMaps];
    zRef<zTexture2> patchMapSurface;
    zTexture2::zLockInfo patchMapLockInfo;
    zRef<zTexture2> weightMapSurface;
    zTexture2::zLockInfo weightMapLockInfo;
    int weightMapByteSize;
};
}
