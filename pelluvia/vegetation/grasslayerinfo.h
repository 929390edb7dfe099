#pragma once
//------------------------------------------------------------------------------
//  Vegetation::GrassLayerInfo: what one layer attribute of a ground node
//  says ("chn=0 lib=grass/meadow"), with the ground object it came from. A
//  plain value, copied into the layer it sets up.
//------------------------------------------------------------------------------
#include "mathlib/matrix44.h"
#include "util/zstring.h"

namespace Vegetation
{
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
}
