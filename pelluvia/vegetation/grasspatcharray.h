#pragma once
//------------------------------------------------------------------------------
//  Vegetation::GrassPatchArray: the window of cells around the camera that
//  shows grass. Each frame it finds the camera's cell; when that changes the
//  ground maps are rendered around the new centre, the patches of cells
//  leaving the window go back to their libraries' pools and cells entering it
//  get a patch of the channel that dominates them in the patch map.
//
//  After a device reset the patch meshes are rebuilt, which takes them out
//  of the level; the whole window is then filled again from scratch, so that
//  every cell shows its patch again and no patch is listed twice.
//------------------------------------------------------------------------------
#include <cstdint>

#include "foundation/ptr.h"
#include "foundation/refcounted.h"
#include "mathlib/matrix44.h"
#include "util/zarray.h"
#include "vegetation/grasscell.h"
#include "vegetation/grasspatch.h"

namespace Vegetation
{
class GrassPatchArray : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(GrassPatchArray);

public:
    // a centre no camera reaches, so that the first update fills the whole window
    static const GrassCell FarAway;
    // a channel byte must be above this to grow grass
    static constexpr int MinChannelByte = 16;

    GrassPatchArray();
    // drops the active patches
    ~GrassPatchArray() override;

    // true when the grass renderer exists (asserts otherwise)
    bool Open();
    // moves the window to the camera's cell
    void Update(const matrix44& cameraTransform);

    const GrassCell& GetCenter() const;
    const zArray<Ptr<GrassPatch>>& GetActivePatches() const;
    // the active patch on a cell, or null
    GrassPatch* FindPatchAt(const GrassCell& cell) const;

    //--- conversions -------------------------------------------------------------------
    // the cell a world position lies in: cell (i, j) is centred on (10 i, 10 j)
    static GrassCell CellOf(float x, float z);
    // the cell's place in the window around center, 0 to size - 1 inside it
    static GrassCell WindowCoords(const GrassCell& cell, const GrassCell& center, int size);
    // whether the cell lies in the window of the given size around center
    static bool InWindow(const GrassCell& cell, const GrassCell& center, int size);
    // maps a cell's patch-space x, z to texture coordinates of the window maps
    matrix44 TextureTransform(const GrassCell& cell) const;
    // the byte of a channel (0 red, 1 green, 2 blue, 3 alpha) in an A8R8G8B8 word
    static int ChannelByte(uint32_t word, int channel);

private:
    // gives back the patches of the window around oldCenter outside the one around newCenter
    void RemoveLeavingPatches(const GrassCell& oldCenter, const GrassCell& newCenter);
    // places patches on the cells of the window around newCenter outside the one around
    // oldCenter
    void PlaceEnteringPatches(const GrassCell& oldCenter, const GrassCell& newCenter);
    // a patch on one cell, chosen by the patch map (locked by the caller); true when placed
    bool PlacePatch(const GrassCell& cell);
    // takes every active patch out of the level and empties the list
    void RemoveAllPatches();

    GrassCell center;
    zArray<Ptr<GrassPatch>> activePatches;
};

//------------------------------------------------------------------------------
inline const GrassCell& GrassPatchArray::GetCenter() const
{
    return this->center;
}

inline const zArray<Ptr<GrassPatch>>& GrassPatchArray::GetActivePatches() const
{
    return this->activePatches;
}
}
