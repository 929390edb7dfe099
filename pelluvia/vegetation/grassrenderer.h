#pragma once
//------------------------------------------------------------------------------
//  Vegetation::GrassRenderer: covers the ground around the camera with grass.
//
//  Level designers mark ground objects: under the "model" node of a ground's
//  scene resource, multi-layered nodes carry string attributes "GrassLayer0"
//  to "GrassLayer3", each naming a weight-map channel and a grass library
//  ("chn=0 lib=grass/meadow"). The renderer collects these layers and their
//  libraries from the environment's graphics entities, renders the ground
//  objects from above into the ground maps and the height map, and keeps a
//  window of patchArraySize x patchArraySize cells of CellSize units, centred
//  on the camera's cell, covered with grass patches (GrassPatchArray).
//
//  Life: made (maps set up) when the vegetation manager is activated ->
//  Open at level start -> AddGrassFromEntity for each environment entity ->
//  Update each frame -> Close at level end -> destroyed. A singleton. Main
//  thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "foundation/refcounted.h"
#include "graphics/entity.h"
#include "mathlib/matrix44.h"
#include "util/zdictionary.h"
#include "util/zstring.h"
#include "vegetation/grassgroundmap.h"
#include "vegetation/grassheightmap.h"
#include "vegetation/grasslayer.h"
#include "vegetation/grasslibrary.h"
#include "vegetation/grasspatcharray.h"

class zClass;

namespace Vegetation
{
class GrassRenderer : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(GrassRenderer);

public:
    // edge length of a cell (and of a patch), and its inverse used to find a cell
    static constexpr float CellSize = 10.0f;
    static constexpr float InvCellSize = 0.1f;
    // the layer attributes a ground node may carry, in the order they are read
    static constexpr int MaxLayers = 4;
    static const char* const LayerAttributeNames[MaxLayers];

    // asserts that no renderer exists; sets up the height map, then the ground map
    GrassRenderer();
    // drops the maps, closes an open renderer, clears the singleton
    ~GrassRenderer() override;
    // asserts that one exists
    static GrassRenderer* Instance();
    static bool HasInstance();

    //--- life --------------------------------------------------------------------------
    // creates and opens the patch array
    void Open();
    // drops layers, libraries (with their patch pools), ground entities and the patch array
    void Close();
    bool IsOpen() const;
    // the per-frame update does nothing while disabled
    void SetEnabled(bool b);
    bool IsEnabled() const;

    //--- grass ---------------------------------------------------------------------------
    // registers the grass layers the entity's resource defines, and the entity's resource
    // as a ground rendered into the maps; a layer attribute that does not name a channel
    // and a library is logged once and that layer grows no grass
    void AddGrassFromEntity(Graphics::Entity* gfxEntity);
    // takes the current camera's transform and moves the window with it; nothing while
    // disabled or while no layer exists
    void Update();

    //--- settings, before Open ---------------------------------------------------------------
    // cells per side of the window, also the patches per side built per library
    int GetPatchArraySize() const;
    void SetPatchArraySize(int n);
    // plants per side of a patch
    int GetPlantsPerPatchSide() const;
    void SetPlantsPerPatchSide(int n);
    // how far a plant's foot may stray from its grid point, as a fraction of the spacing
    float GetPlantJitter() const;
    void SetPlantJitter(float f);

    //--- accessors -------------------------------------------------------------------------
    GrassHeightMap* GetHeightMap() const;
    GrassGroundMap* GetGroundMap() const;
    GrassPatchArray* GetPatchArray() const;
    const matrix44& GetCameraTransform() const;
    const zDictionary<zString, Ptr<Graphics::Entity>>& GetGroundEntities() const;
    const zDictionary<zString, Ptr<GrassLayer>>& GetLayers() const;
    const zDictionary<zString, Ptr<GrassLibrary>>& GetLibraries() const;
    // the library of that name, made and set up from the layer info when missing
    GrassLibrary* FindOrCreateLibrary(const GrassLayerInfo& info);

    //--- the parsing of a layer attribute, open for tests --------------------------------------
    // splits at blanks, tabs, new lines and '=', text between double quotes staying one
    // word; the words are key/value pairs into args; false (args empty) for an odd count
    static bool ParseLayerArgs(const zString& value, zDictionary<zString, zString>& args);

private:
    // one layer attribute of a ground node
    void AddLayer(Graphics::Entity* gfxEntity, const zString& attrName, const zString& attrValue);
    // logs reason once per ground resource and layer
    void RefuseLayer(const zString& resName, const zString& attrName, const zString& reason);

    static GrassRenderer* Singleton;

    bool isOpen;
    bool enabled;
    int patchArraySize;
    int plantsPerPatchSide;
    float plantJitter;
    matrix44 cameraTransform;
    zClass* multiLayeredNodeClass;
    zDictionary<zString, Ptr<GrassLibrary>> libraries;
    zDictionary<zString, Ptr<Graphics::Entity>> groundEntities;
    zDictionary<zString, Ptr<GrassLayer>> layers;
    zDictionary<zString, bool> refusedLayers;   // "<ground resource>:<layer>", logged once
    Ptr<GrassHeightMap> heightMap;
    Ptr<GrassGroundMap> groundMap;
    Ptr<GrassPatchArray> patchArray;
};

//------------------------------------------------------------------------------
inline bool GrassRenderer::IsOpen() const
{
    return this->isOpen;
}

inline void GrassRenderer::SetEnabled(bool b)
{
    this->enabled = b;
}

inline bool GrassRenderer::IsEnabled() const
{
    return this->enabled;
}

inline int GrassRenderer::GetPatchArraySize() const
{
    return this->patchArraySize;
}

inline int GrassRenderer::GetPlantsPerPatchSide() const
{
    return this->plantsPerPatchSide;
}

inline float GrassRenderer::GetPlantJitter() const
{
    return this->plantJitter;
}

inline GrassHeightMap* GrassRenderer::GetHeightMap() const
{
    return this->heightMap.get_unsafe();
}

inline GrassGroundMap* GrassRenderer::GetGroundMap() const
{
    return this->groundMap.get_unsafe();
}

inline GrassPatchArray* GrassRenderer::GetPatchArray() const
{
    return this->patchArray.get_unsafe();
}

inline const matrix44& GrassRenderer::GetCameraTransform() const
{
    return this->cameraTransform;
}

inline const zDictionary<zString, Ptr<Graphics::Entity>>& GrassRenderer::GetGroundEntities() const
{
    return this->groundEntities;
}

inline const zDictionary<zString, Ptr<GrassLayer>>& GrassRenderer::GetLayers() const
{
    return this->layers;
}

inline const zDictionary<zString, Ptr<GrassLibrary>>& GrassRenderer::GetLibraries() const
{
    return this->libraries;
}
}
