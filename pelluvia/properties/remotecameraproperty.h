#pragma once
//------------------------------------------------------------------------------
//  Properties::RemoteCameraProperty: a camera that sits exactly at its
//  entity's "Transform", for entities placed by someone else (a script, a
//  path, a mounted camera). Then the base's shake, listener and point of
//  interest. Main thread only.
//------------------------------------------------------------------------------
#include "properties/cameraproperty.h"

namespace Properties
{
class RemoteCameraProperty : public CameraProperty
{
    FOUNDATION_DECLARE_CLASS(RemoteCameraProperty);

public:
    // places the camera at "Transform" while this entity holds the camera focus, then the base's
    void OnRender() override;
};
}
FOUNDATION_REGISTER_CLASS(Properties::RemoteCameraProperty);
