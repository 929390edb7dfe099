#include "properties/videocameraproperty.h"

#include "attr/frameworkattributes.h"
#include "game/entity.h"
#include "graphics/cameraentity.h"
#include "graphics/serverlink.h"
#include "managers/focusmanager.h"
#include "mathlib/zmath.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::VideoCameraProperty, "Properties::VideoCameraProperty",
                           Properties::CameraProperty);

namespace Attr
{
const Vector3AttributeDefinition VideoCameraCenterOfInterest("VideoCameraCenterOfInterest", ReadOnly,
                                                             vector3(0.0f, 0.0f, 0.0f));
const Vector3AttributeDefinition VideoCameraDefaultUpVec("VideoCameraDefaultUpVec", ReadOnly,
                                                         vector3(0.0f, 1.0f, 0.0f));
}

namespace
{
// the projection every video camera draws with: 4:3, near and far plane in metres
const float Aspect = 4.0f / 3.0f;
const float NearPlane = 0.1f;
const float FarPlane = 2500.0f;
}

namespace Properties
{
//------------------------------------------------------------------------------
void VideoCameraProperty::SetupDefaultAttributes()
{
    CameraProperty::SetupDefaultAttributes();
    this->GetEntity()->AddAttr(Attr::Transform);
    this->GetEntity()->AddAttr(Attr::VideoCameraCenterOfInterest);
    this->GetEntity()->AddAttr(Attr::VideoCameraDefaultUpVec);
}

//------------------------------------------------------------------------------
void VideoCameraProperty::SetupCallbacks()
{
    this->GetEntity()->RegisterPropertyCallback(this, Render);
}

//------------------------------------------------------------------------------
void VideoCameraProperty::OnActivate()
{
    CameraProperty::OnActivate();
    Game::Entity* entity = this->GetEntity();
    this->orbit.SetDefaultEyePos(entity->GetMatrix44(Attr::Transform).translation());
    this->orbit.SetUpVec(entity->GetVector3(Attr::VideoCameraDefaultUpVec));
    this->orbit.SetDefaultLookAt(entity->GetVector3(Attr::VideoCameraCenterOfInterest));
    this->orbit.Initialize();
}

//------------------------------------------------------------------------------
//  Only the focus holder places the camera: of several cameras in a level the
//  one the focus manager names is the one the player looks through.
//------------------------------------------------------------------------------
void VideoCameraProperty::OnRender()
{
    if (!Managers::FocusManager::HasInstance() ||
        (Managers::FocusManager::Instance()->GetCameraFocusEntity() != this->GetEntity()))
    {
        return;
    }
    Graphics::CameraEntity* cameraEntity = Graphics::ServerLink::GetCamera();
    if (!cameraEntity)
    {
        return;
    }
    // a changed description re-places the camera in the cell tree: only when it did change
    const zCamera2& current = cameraEntity->GetCamera();
    const float angleOfView = this->GetEntity()->GetFloat(Attr::FieldOfView) * Z_PI / 180.0f;
    if ((zCamera2::Perspective != current.GetType()) || (angleOfView != current.GetAngleOfView()) ||
        (Aspect != current.GetAspectRatio()) || (NearPlane != current.GetNearPlane()) ||
        (FarPlane != current.GetFarPlane()))
    {
        zCamera2 camera = current;
        camera.SetType(zCamera2::Perspective);
        camera.SetAngleOfView(angleOfView);
        camera.SetAspectRatio(Aspect);
        camera.SetNearPlane(NearPlane);
        camera.SetFarPlane(FarPlane);
        cameraEntity->SetCamera(camera);
    }
    cameraEntity->SetTransform(this->orbit.GetTransform());
}
}
