#pragma once
//------------------------------------------------------------------------------
//  Vegetation::GrassPatch: one CellSize x CellSize square of grass, built
//  once per library and variant from plantsPerPatchSide squared plants placed
//  on a jittered grid and turned at random, then placed on any cell of the
//  window. Placing it sets every vertex onto the ground (height map) and
//  shows only the vertices whose ground grows the patch's channel (weight
//  map).
//
//  A patch vertex is VertexWidth floats: x, y, z in patch space, u, v, the
//  ground height and the visibility (1 or 0); the mesh carries the last two
//  as uv1. The patch owns its mesh ("grasspatches/<library>_<variant>"), a
//  clone of the library's first plant shape node that renders it, and the
//  graphics entity that places it.
//------------------------------------------------------------------------------
#include <cstdint>

#include "foundation/ptr.h"
#include "foundation/refcounted.h"
#include "vegetation/grasspatchentity.h"
#include "kernel/zref.h"
#include "mathlib/vector4.h"
#include "util/zstring.h"
#include "vegetation/grasscell.h"

class zMesh2;
class zShapeNode;

namespace Vegetation
{
class GrassLibrary;

class GrassPatch : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(GrassPatch);

public:
    static constexpr int VertexWidth = 7;
    // the per-vertex floats a patch fills
    static constexpr int GroundHeightFloat = 5;
    static constexpr int VisibleFloat = 6;

    // where a vertex reads the maps
    struct MapLookup
    {
        int heightIndex;      // byte offset of the vertex's height in the height map
        int weightIndex;      // byte offset of the vertex's weight word from the cell's block
        int baseHeightIndex;  // byte offset of the height under the vertex's plant foot
        float maxDelta;       // the vertex's horizontal distance from its plant's foot
    };

    GrassPatch();
    // releases everything
    ~GrassPatch() override;

    // builds the patch (mesh, scene node, entity) as variant of the library
    void Setup(GrassLibrary* lib, int variant);
    // builds it again after the device lost the mesh
    void Restore();
    // a mesh is referenced and valid
    bool IsValid() const;
    // places the patch on its cell, growing the channel's grass (0 red ... 3 alpha)
    void Activate(int channel);
    // takes the patch out of the level
    void Deactivate();
    // sets the vertices onto the ground and shows those of the patch's channel
    void UpdateHeights();
    // hands the entity the texture transform of its cell in the window maps
    void UpdateShaderParams();
    // deactivates and drops mesh, node, entity and lookup table
    void Release();

    void SetCell(const GrassCell& c);
    const GrassCell& GetCell() const;
    bool IsActive() const;
    GrassLibrary* GetLibrary() const;
    int GetVariant() const;
    GrassPatchEntity* GetEntity() const;
    zMesh2* GetMesh() const;
    zShapeNode* GetNode() const;
    const MapLookup* GetMapLookupArray() const;
    const vector4& GetRgbaMask() const;
    uint32_t GetWeightMask() const;
    int GetWeightBase() const;

    // the patch's node and mesh name for a library and variant ("/" becomes "_")
    static zString MakeNodeName(const zString& libraryName, int variant);

private:
    // the lookup entries of numVerts vertices starting at vertex first, for the plant foot
    // at (fx, fz)
    void FillLookup(const float* verts, int first, int numVerts, float fx, float fz);

    GrassCell cell;
    GrassLibrary* grassLibraryBackPointer;
    int variant;
    Ptr<GrassPatchEntity> gfxEntity;
    zRef<zShapeNode> node;
    zRef<zMesh2> mesh;
    MapLookup* mapLookupArray;
    bool isActive;
    float plantMinY;
    float plantMaxY;
    int weightBase;
    vector4 rgbaMask;
    uint32_t weightMask;
};

//------------------------------------------------------------------------------
inline void GrassPatch::SetCell(const GrassCell& c)
{
    this->cell = c;
}

inline const GrassCell& GrassPatch::GetCell() const
{
    return this->cell;
}

inline bool GrassPatch::IsActive() const
{
    return this->isActive;
}

inline GrassLibrary* GrassPatch::GetLibrary() const
{
    return this->grassLibraryBackPointer;
}

inline int GrassPatch::GetVariant() const
{
    return this->variant;
}
}
