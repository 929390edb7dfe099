#include "properties/videocameraproperty.h"

#include "game/entity.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::VideoCameraProperty, "Properties::VideoCameraProperty",
                           Properties::CameraProperty);

namespace Attr
{
const Vector3AttributeDefinition VideoCameraCenterOfInterest("VideoCameraCenterOfInterest", ReadOnly,
                                                             vector3(0.0f, 0.0f, 0.0f));
const Vector3AttributeDefinition VideoCameraDefaultUpVec("VideoCameraDefaultUpVec", ReadOnly,
                                                         vector3(0.0f, 1.0f, 0.0f));
}

namespace Properties
{
//------------------------------------------------------------------------------
void VideoCameraProperty::SetupDefaultAttributes()
{
    CameraProperty::SetupDefaultAttributes();
    this->GetEntity()->AddAttr(Attr::VideoCameraCenterOfInterest);
    this->GetEntity()->AddAttr(Attr::VideoCameraDefaultUpVec);
}
}
