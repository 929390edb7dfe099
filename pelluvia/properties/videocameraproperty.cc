#include "properties/videocameraproperty.h"

#include "attr/frameworkattributes.h"
#include "game/entity.h"
#include "graphics/cameraentity.h"
#include "graphics/serverlink.h"
#include "input2/inputevent.h"
#include "input2/inputserver.h"
#include "managers/focusmanager.h"
#include "mathlib/zmath.h"
#include "message/updatetransform.h"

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
void VideoCameraProperty::SetupAcceptedMessages()
{
    this->RegisterMessage(Message::UpdateTransform::Id);
    CameraProperty::SetupAcceptedMessages();
}

//------------------------------------------------------------------------------
//  A camera without the focus follows its path unseen: only the holder's
//  path moves the view.
//------------------------------------------------------------------------------
void VideoCameraProperty::HandleMessage(Message::Msg* msg)
{
    if (msg->CheckId(Message::UpdateTransform::Id))
    {
        Graphics::CameraEntity* cameraEntity = Graphics::ServerLink::GetCamera();
        if (this->IsCameraFocusEntity() && (0 != cameraEntity))
        {
            cameraEntity->SetTransform(static_cast<Message::UpdateTransform*>(msg)->GetMatrix());
        }
        return;
    }
    CameraProperty::HandleMessage(msg);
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
//  The orbit follows the mouse while the entity holds the input focus, even
//  when a path animation places the camera, so the orbit is where the player
//  left it when the path lets go. Only the camera focus holder places the
//  camera: of several cameras in a level the one the focus manager names is
//  the one the player looks through.
//------------------------------------------------------------------------------
void VideoCameraProperty::OnRender()
{
    this->ReadInput();
    if (!this->IsCameraFocusEntity())
    {
        return;
    }
    Graphics::CameraEntity* cameraEntity = Graphics::ServerLink::GetCamera();
    if (!cameraEntity)
    {
        return;
    }
    if (this->GetEntity()->HasAttr(Attr::AnimPath) && this->GetEntity()->GetString(Attr::AnimPath).IsValid())
    {
        // the path animation sends the camera its transform
        CameraProperty::OnRender();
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
    CameraProperty::OnRender();
}

//------------------------------------------------------------------------------
//  Left orbits, middle pans, right zooms, Space resets. A button going down
//  captures the mouse so a drag outside the window keeps steering.
//------------------------------------------------------------------------------
void VideoCameraProperty::ReadInput()
{
    if (!Managers::FocusManager::HasInstance() ||
        (Managers::FocusManager::Instance()->GetInputFocusEntity() != this->GetEntity()) ||
        !Input2::InputServer::HasInstance() || (0 == Input2::InputServer::Instance()->GetMouse()))
    {
        return;
    }
    Input2::Mouse* mouse = Input2::InputServer::Instance()->GetMouse();
    const Input2::Keyboard* keyboard = Input2::InputServer::Instance()->GetKeyboard();
    const int buttons[] = {Input2::InputEvent::LeftButton, Input2::InputEvent::MiddleButton,
                           Input2::InputEvent::RightButton};
    this->orbit.SetOrbitButton(mouse->ButtonPressed(Input2::InputEvent::LeftButton));
    this->orbit.SetPanButton(mouse->ButtonPressed(Input2::InputEvent::MiddleButton));
    this->orbit.SetZoomButton(mouse->ButtonPressed(Input2::InputEvent::RightButton));
    this->orbit.SetResetButton((0 != keyboard) && keyboard->KeyDown(Input2::Space));
    this->orbit.SetMouseMove(mouse->GetMovement().x, mouse->GetMovement().y);
    this->orbit.SetZoomIn(mouse->WheelForward());
    this->orbit.SetZoomOut(mouse->WheelBackward());
    bool down = false;
    bool up = false;
    for (int button : buttons)
    {
        down = down || mouse->ButtonDown(button);
        up = up || mouse->ButtonUp(button);
    }
    if (down)
    {
        mouse->BeginCapture();
    }
    if (up)
    {
        mouse->EndCapture();
    }
    this->orbit.Update();
}
}
