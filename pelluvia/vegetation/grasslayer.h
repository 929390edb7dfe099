#pragma once
//------------------------------------------------------------------------------
//  Vegetation::GrassLayer: one grass layer of the level ("GrassLayer0" ...
//  "GrassLayer3"): which weight-map channel grows it, from which library, and
//  the ground object that first defined it. Layers of the same name on later
//  ground objects add nothing; the library is shared by every layer naming it.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "foundation/refcounted.h"
#include "mathlib/matrix44.h"
#include "util/zstring.h"

namespace Vegetation
{
class GrassLibrary;

// what a layer attribute of a ground node says, with the ground it came from
class GrassLayerInfo
{
public:
    GrassLayerInfo();

    // 0 red, 1 green, 2 blue, 3 alpha of the weight map
    void SetChannel(int c);
    int GetChannel() const;
    // the layer attribute name; an empty one is fatal
    void SetName(const zString& n);
    const zString& GetName() const;
    // the grass library's resource name
    void SetLibraryName(const zString& n);
    const zString& GetLibraryName() const;
    // resource name and transform of the ground graphics entity
    void SetGroundResource(const zString& n);
    const zString& GetGroundResource() const;
    void SetGroundTransform(const matrix44& m);
    const matrix44& GetGroundTransform() const;

private:
    int channel;
    zString name;
    zString libraryName;
    zString groundResource;
    matrix44 groundTransform;
};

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
