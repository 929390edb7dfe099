#pragma once
//------------------------------------------------------------------------------
//  Vegetation::GrassLayer: one grass layer of the level ("GrassLayer0" ...
//  "GrassLayer3"): which weight-map channel grows it, from which library, and
//  the ground object that first defined it. Layers of the same name on later
//  ground objects add nothing; the library is shared by every layer naming it.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "foundation/refcounted.h"
#include "vegetation/grasslayerinfo.h"

namespace Vegetation
{
class GrassLibrary;

class GrassLayer : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(GrassLayer);

public:
    GrassLayer();
    ~GrassLayer() override;

    // stores the info and takes the library of that name from the grass renderer, which
    // makes it when missing; asserts that the layer was not set up before
    void Setup(const GrassLayerInfo& info);
    const GrassLayerInfo& GetInfo() const;
    GrassLibrary* GetLibrary() const;

private:
    GrassLayerInfo info;
    Ptr<GrassLibrary> library;
};
}
