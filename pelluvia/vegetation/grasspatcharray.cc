/*
 * Keeps the list of active patches in step with the camera's cell. Update compares the new centre
 * with the stored one, renders the ground maps when they are needed and rebuilds lost meshes. It
 * then takes off the patches of leaving cells before it fills the entering ones, so that a patch
 * given up can serve again in the same frame. The stored centre is shared state: Update writes it
 * before placing anything, because PlacePatch reads the patch map and TextureTransform works out
 * texture offsets relative to it.
 */
#include "vegetation/grasspatcharray.h"

#include <cmath>

#include "kernel/zassert.h"
#include "vegetation/grassrenderer.h"

FOUNDATION_IMPLEMENT_CLASS(Vegetation::GrassPatchArray, "Vegetation::GrassPatchArray", Foundation::RefCounted);

namespace Vegetation
{
const GrassCell GrassPatchArray::FarAway = {100000, 100000};

namespace
{
// where each channel's byte sits in an A8R8G8B8 word: red, green, blue, alpha
const int ChannelShifts[4] = {16, 8, 0, 24};
}

//------------------------------------------------------------------------------
GrassPatchArray::GrassPatchArray() :
    center(FarAway)
{
}

//------------------------------------------------------------------------------
GrassPatchArray::~GrassPatchArray()
{
    // Dropping the references would not take the patches out of the level, so the active ones are
    // deactivated first.
    this->RemoveAllPatches();
}

//------------------------------------------------------------------------------
bool GrassPatchArray::Open()
{
    z_assert(GrassRenderer::HasInstance());
    return GrassRenderer::HasInstance();
}

//------------------------------------------------------------------------------
GrassCell GrassPatchArray::CellOf(float x, float z)
{
    GrassCell c;
    // Adding a half before rounding down makes a cell reach half its size to either side of its
    // centre: with cells of 10, x = 14 gives floor(1.9) = 1 and x = 16 gives floor(2.1) = 2. floor
    // is needed for negative positions: x = -16 gives floor(-1.1) = -2, where a plain cast would
    // give -1.
    c.i = int(std::floor(x * GrassRenderer::InvCellSize + 0.5f));
    c.j = int(std::floor(z * GrassRenderer::InvCellSize + 0.5f));
    return c;
}

//------------------------------------------------------------------------------
GrassCell GrassPatchArray::WindowCoords(const GrassCell& cell, const GrassCell& center, int size)
{
    GrassCell w;
    // With size 5 and centre 20 the cells 18 to 22 become 0 to 4. An even size reaches one cell
    // further down than up: size 4 covers 18 to 21.
    w.i = cell.i + size / 2 - center.i;
    w.j = cell.j + size / 2 - center.j;
    return w;
}

//------------------------------------------------------------------------------
bool GrassPatchArray::InWindow(const GrassCell& cell, const GrassCell& center, int size)
{
    // in 64 bits: the far-away centre must not overflow for far-away cells
    const long long a = (long long)cell.i + size / 2 - center.i;
    const long long b = (long long)cell.j + size / 2 - center.j;
    return (a >= 0) && (a < size) && (b >= 0) && (b < size);
}

//------------------------------------------------------------------------------
int GrassPatchArray::ChannelByte(uint32_t word, int channel)
{
    // The channel indexes the shift table, so it must be 0 to 3. In the word 0x40C02010 red is
    // 192, green 32, blue 16 and alpha 64.
    z_assert((channel >= 0) && (channel < 4));
    return int((word >> ChannelShifts[channel]) & 255);
}

//------------------------------------------------------------------------------
matrix44 GrassPatchArray::TextureTransform(const GrassCell& cell) const
{
    const int size = GrassRenderer::Instance()->GetPatchArraySize();
    const GrassCell w = WindowCoords(cell, this->center, size);
    const float windowExtent = size * GrassRenderer::CellSize;
    matrix44 m;
    m.m[0][0] = 1.0f / windowExtent;
    m.m[1][1] = 1.0f;
    m.m[2][2] = 1.0f / windowExtent;
    // The half moves the patch's origin, its cell's centre, to the middle of the cell's square in
    // the texture. With size 5 and cells of 10, the window's middle cell has w.i = 2 and offset
    // 2.5 / 5 = 0.5, and its edges at x = -5 and 5 map to 0.4 and 0.6.
    m.m[3][0] = (w.i + 0.5f) / size;
    m.m[3][2] = (w.j + 0.5f) / size;
    return m;
}

//------------------------------------------------------------------------------
GrassPatch* GrassPatchArray::FindPatchAt(const GrassCell& cell) const
{
    for (int i = 0; i < this->activePatches.Size(); i++)
    {
        if (this->activePatches[i]->GetCell() == cell)
        {
            return this->activePatches[i].get();
        }
    }
    return 0;
}

//------------------------------------------------------------------------------
void GrassPatchArray::Update(const matrix44& cameraTransform)
{
    GrassRenderer* renderer = GrassRenderer::Instance();
    GrassGroundMap* groundMap = renderer->GetGroundMap();
    const vector3 viewer(cameraTransform.m[3][0], cameraTransform.m[3][1], cameraTransform.m[3][2]);

    const GrassCell newCenter = CellOf(viewer.x, viewer.z);
    // A copy, since the member is overwritten next and the old centre is still needed to tell
    // which cells leave and enter.
    GrassCell oldCenter = this->center;
    this->center = newCenter;
    bool moved = !(newCenter == oldCenter);

    bool mapsRendered = false;
    if (moved || groundMap->IsDirty())
    {
        groundMap->Render(newCenter, viewer);
        mapsRendered = true;
    }

    // a device reset loses the patch meshes; rebuilding takes the patches out of the level
    bool rebuilt = false;
    for (int i = 0; i < this->activePatches.Size(); i++)
    {
        if (!this->activePatches[i]->IsValid())
        {
            this->activePatches[i]->Restore();
            rebuilt = true;
        }
    }
    if (rebuilt)
    {
        // the maps' read-back copies went with the device as well
        if (!mapsRendered)
        {
            groundMap->Render(newCenter, viewer);
        }
        // the whole window is filled again from scratch: every remaining patch leaves,
        // and every cell of the window counts as entering, so no cell is left bare and no
        // patch is listed twice
        this->RemoveAllPatches();
        // With the far-away centre as the old one, InWindow fails for each cell around the camera,
        // so PlaceEnteringPatches tries them all.
        oldCenter = FarAway;
        moved = true;
    }
    if (!moved)
    {
        return;
    }

    this->RemoveLeavingPatches(oldCenter, newCenter);
    this->PlaceEnteringPatches(oldCenter, newCenter);
    // Patches that stayed need this as well as new ones: their place in the window maps shifts
    // whenever the centre does.
    for (int i = 0; i < this->activePatches.Size(); i++)
    {
        this->activePatches[i]->UpdateShaderParams();
    }
}

//------------------------------------------------------------------------------
void GrassPatchArray::RemoveAllPatches()
{
    for (int i = 0; i < this->activePatches.Size(); i++)
    {
        if (this->activePatches[i]->IsActive())
        {
            this->activePatches[i]->Deactivate();
        }
    }
    this->activePatches.Clear();
}

//------------------------------------------------------------------------------
void GrassPatchArray::RemoveLeavingPatches(const GrassCell& oldCenter, const GrassCell& newCenter)
{
    const int size = GrassRenderer::Instance()->GetPatchArraySize();
    // Runs backwards because erasing entry i moves the later entries down; going forwards would
    // skip the one that slides into its place.
    for (int i = this->activePatches.Size() - 1; i >= 0; i--)
    {
        GrassPatch* patch = this->activePatches[i].get();
        const GrassCell& cell = patch->GetCell();
        if (InWindow(cell, oldCenter, size) && !InWindow(cell, newCenter, size))
        {
            if (patch->IsActive())
            {
                patch->Deactivate();
            }
            // Erased last, since the list's reference may be what keeps the patch alive while it
            // is deactivated.
            this->activePatches.Erase(i);
        }
    }
}

//------------------------------------------------------------------------------
void GrassPatchArray::PlaceEnteringPatches(const GrassCell& oldCenter, const GrassCell& newCenter)
{
    const int size = GrassRenderer::Instance()->GetPatchArraySize();
    GrassGroundMap* groundMap = GrassRenderer::Instance()->GetGroundMap();
    if (!groundMap->LockPatchMap())
    {
        return;
    }
    for (int b = 0; b < size; b++)
    {
        for (int a = 0; a < size; a++)
        {
            GrassCell cell;
            cell.i = newCenter.i - size / 2 + a;
            cell.j = newCenter.j - size / 2 + b;
            // Cells in both windows are passed over, as they were handled when they entered. With
            // size 5, a step of one cell along i leaves only the five cells with a = 4 to fill.
            if (!InWindow(cell, oldCenter, size))
            {
                this->PlacePatch(cell);
            }
        }
    }
    groundMap->UnlockPatchMap();
}

//------------------------------------------------------------------------------
bool GrassPatchArray::PlacePatch(const GrassCell& cell)
{
    GrassRenderer* renderer = GrassRenderer::Instance();
    const uint32_t w = renderer->GetGroundMap()->GetPatchMapValue(this->center, cell);
    // No channel can pass the threshold in an empty word, so the search through the layers is
    // spared.
    if (0 == w)
    {
        return false;
    }
    const zDictionary<zString, Ptr<GrassLayer>>& layers = renderer->GetLayers();
    GrassPatch* candidate = 0;
    int candidateChannel = -1;
    int bestByte = 0;
    for (int channel = 0; channel < 4; channel++)
    {
        // With the word 0x40C02010 red's 192 wins if one of its layers has a free patch. If none
        // has, bestByte stays 0, green's 32 becomes the candidate, blue's 16 fails the threshold
        // and alpha's 64 then beats green.
        const int byte = ChannelByte(w, channel);
        // strictly above: the earlier channel keeps a tie
        if ((byte <= MinChannelByte) || (byte <= bestByte))
        {
            continue;
        }
        for (int l = 0; l < layers.Size(); l++)
        {
            GrassLayer* layer = layers.ValueAtIndex(l).get();
            if (layer->GetInfo().GetChannel() != channel)
            {
                continue;
            }
            GrassPatch* patch = layer->GetLibrary()->GetFreePatch();
            if (patch)
            {
                // The byte is recorded only together with a patch, so a strong channel without
                // free patches does not shut out a weaker one. When several layers share the
                // channel, the last one with a free patch is taken.
                candidate = patch;
                candidateChannel = channel;
                bestByte = byte;
            }
        }
    }
    if (0 == candidate)
    {
        return false;
    }
    // The cell comes first because Activate places the patch on the cell it holds.
    candidate->SetCell(cell);
    candidate->Activate(candidateChannel);
    this->activePatches.Append(candidate);
    return true;
}
}
