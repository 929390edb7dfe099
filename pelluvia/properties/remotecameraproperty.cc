/*
 * Copies the entity's transform to the graphics camera during the render step, then hands over to
 * CameraProperty.
 */
#include "properties/remotecameraproperty.h"

#include "attr/frameworkattributes.h"
#include "game/entity.h"
#include "graphics/cameraentity.h"
#include "graphics/serverlink.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::RemoteCameraProperty, "Properties::RemoteCameraProperty",
                           Properties::CameraProperty);

namespace Properties
{
//------------------------------------------------------------------------------
void RemoteCameraProperty::OnRender()
{
    Graphics::CameraEntity* cameraEntity = Graphics::ServerLink::GetCamera();
    if (this->IsCameraFocusEntity() && (0 != cameraEntity))
    {
        cameraEntity->SetTransform(this->GetEntity()->GetMatrix44(Attr::Transform));
    }
    // Runs with or without the focus or a camera, and after the placement, so the base's step
    // finds the camera already moved.
    CameraProperty::OnRender();
}
}
