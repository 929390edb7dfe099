#pragma once
//------------------------------------------------------------------------------
//  Properties::VideoCameraProperty: a camera the player orbits, pans and
//  zooms with the mouse around a point of interest. The focus manager prefers
//  it when it chooses a default camera.
//
//  The orbit control itself joins with the framework input and graphics
//  servers; the focus bookkeeping is the base's. Main thread only.
//------------------------------------------------------------------------------
#include "properties/cameraproperty.h"

namespace Properties
{
class VideoCameraProperty : public CameraProperty
{
    FOUNDATION_DECLARE_CLASS(VideoCameraProperty);

public:
    // the base's, then "VideoCameraCenterOfInterest" and "VideoCameraDefaultUpVec"
    void SetupDefaultAttributes() override;
};
}
FOUNDATION_REGISTER_CLASS(Properties::VideoCameraProperty);

namespace Attr
{
// the point the camera orbits
extern const Vector3AttributeDefinition VideoCameraCenterOfInterest;
// the camera's up direction after a reset
extern const Vector3AttributeDefinition VideoCameraDefaultUpVec;
}
