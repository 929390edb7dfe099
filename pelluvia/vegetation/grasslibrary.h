#pragma once
//------------------------------------------------------------------------------
//  Vegetation::GrassLibrary: a scene resource whose "model" node holds plant
//  shapes (transform nodes with hint bit 0 set, each over a shape node), and
//  the pool of patches built from them: patchArraySize squared variants, so
//  that a full window can be covered from one library. A patch of the pool
//  is free while it is not active. The library is a level designer's scene:
//  plant nodes without a shape node or whose mesh group is empty or refused
//  are left out, and a library without a "model" node, without plant nodes or
//  with none left has no patches (logged once, as it is set up once per
//  renderer), and its layer grows nothing.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "foundation/refcounted.h"
#include "graphics/resource.h"
#include "scene/zscenenode.h"
#include "util/zarray.h"
#include "util/zstring.h"
#include "vegetation/grasslayer.h"
#include "vegetation/grasspatch.h"
#include "vegetation/grassplantmesh.h"

namespace Vegetation
{
class GrassLibrary : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(GrassLibrary);

public:
    // the hint bit that marks a plant's transform node
    static constexpr int PlantHint = (1 << 0);

    GrassLibrary();
    // has the resource manager unload the library's resource
    ~GrassLibrary() override;

    // loads the library resource named by the info, collects its plants (plants without a
    // shape node, without geometry or whose mesh group is refused are logged and left out)
    // and builds the patch pool, empty (logged) when no plant is left; asserts that it was
    // not set up before
    void Setup(const GrassLayerInfo& info);
    // the first pool patch that is not active, or null
    GrassPatch* GetFreePatch() const;
    const zString& GetResourceName() const;
    Graphics::Resource* GetResource() const;
    int GetNumPatches() const;
    const zArray<Ptr<GrassPlantMesh>>& GetPlants() const;
    const zArray<Ptr<GrassPatch>>& GetPatches() const;

private:
    void CollectPlants();

    Ptr<Graphics::Resource> resource;
    zString resourceName;
    int numPatches;
    zArray<Ptr<GrassPlantMesh>> plants;
    zArray<Ptr<GrassPatch>> patches;
};
}
