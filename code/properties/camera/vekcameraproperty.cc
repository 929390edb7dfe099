/*
 * Makes its entity the level's viewpoint: each frame the entity's transform and field of view are
 * copied to the graphics camera, and then the base class's render step runs. Activation hands the
 * entity to the focus and camera managers, whichever exist. From then on the entity's attributes
 * are the only channel: whoever changes Attr::Transform, directly or through a SetTransform
 * message, moves the view at the next render. Rendering does nothing unless the entity holds the
 * camera focus.
 */
#include "properties/camera/vekcameraproperty.h"

#include "attr/frameworkattributes.h"
#include "audio/listener.h"
#include "audio/server.h"
#include "game/entity.h"
#include "graphics/cameraentity.h"
#include "graphics/serverlink.h"
#include "kernel/zlog.h"
#include "managers/camera/vekcameramanager.h"
#include "managers/focusmanager.h"
#include "properties/inputproperty.h"
#include "mathlib/zmath.h"
#include "message/settransform.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::VekCameraProperty, "Properties::VekCameraProperty", Properties::CameraProperty);

namespace Properties
{
//------------------------------------------------------------------------------
VekCameraProperty::VekCameraProperty()
{
    this->profiler.Initialize("VekCameraPropertyTest");
}

//------------------------------------------------------------------------------
void VekCameraProperty::SetupDefaultAttributes()
{
    // The base's attributes go in first; those added here are state that this class itself neither
    // reads nor writes.
    CameraProperty::SetupDefaultAttributes();
    Game::Entity* entity = this->GetEntity();
    entity->AddAttr(Attr::CameraPath);
    entity->AddAttr(Attr::PathAxis);
    entity->AddAttr(Attr::RotDirection);
    entity->AddAttr(Attr::CameraSpeed);
    entity->AddAttr(Attr::Blending);
    entity->AddAttr(Attr::UseSplineCam);
    entity->AddAttr(Attr::UseFocusBlending);
    entity->AddAttr(Attr::FocusBlendingTime);
    entity->AddAttr(Attr::BlendingTime);
    entity->AddAttr(Attr::PathChangeTime);
}

//------------------------------------------------------------------------------
void VekCameraProperty::SetupAcceptedMessages()
{
    this->RegisterMessage(Message::SetTransform::Id);
    CameraProperty::SetupAcceptedMessages();
}

//------------------------------------------------------------------------------
void VekCameraProperty::HandleMessage(Message::Msg* msg)
{
    z_assert(msg != 0);
    if (msg->CheckId(Message::SetTransform::Id))
    {
        // Only the attribute changes here; the graphics camera follows in PlaceCamera. The message
        // is used up and does not reach the base class.
        this->GetEntity()->SetMatrix44(Attr::Transform, static_cast<Message::SetTransform*>(msg)->GetMatrix());
        return;
    }
    CameraProperty::HandleMessage(msg);
}

//------------------------------------------------------------------------------
void VekCameraProperty::OnActivate()
{
    CameraProperty::OnActivate();
    // Both managers are optional, so an entity can be activated in a setup that runs without them.
    if (Managers::FocusManager::HasInstance())
    {
        Managers::FocusManager::Instance()->SetCameraFocusEntity(this->GetEntity());
        // only an entity that takes input can hold the input focus
        if (this->GetEntity()->FindProperty(Properties::InputProperty::RTTI))
        {
            Managers::FocusManager::Instance()->SetInputFocusEntity(this->GetEntity());
        }
    }
    if (Managers::VekCameraManager::HasInstance())
    {
        Managers::VekCameraManager::Instance()->SetCameraEntity(this->GetEntity());
    }
}

//------------------------------------------------------------------------------
void VekCameraProperty::OnRender()
{
    // Several camera entities may be active at once. Those without the focus leave here, before
    // the profiler starts, so they neither move the shared graphics camera nor run the base's
    // render step.
    if (!this->IsCameraFocusEntity())
    {
        return;
    }
    this->profiler.Start();
    this->PlaceCamera();
    this->profiler.Stop();
}

//------------------------------------------------------------------------------
void VekCameraProperty::PlaceCamera()
{
    // Fetched anew each frame rather than kept, so a camera that appears or goes away later is
    // noticed.
    Graphics::CameraEntity* camera = Graphics::ServerLink::GetCamera();
    if (0 == camera)
    {
        // a level without a camera entity has no view to place: the step waits for one
        if (!this->missingCameraLogged)
        {
            LogPrintf("Properties::VekCameraProperty: no graphics camera; the view is not placed\n");
            this->missingCameraLogged = true;
        }
        return;
    }
    // Clearing the flag lets a later loss of the camera be logged again, while one unbroken gap
    // gives a single line.
    this->missingCameraLogged = false;
    if (Audio::Server::HasInstance() && (0 == Audio::Server::Instance()->GetListener()) && !this->missingListenerLogged)
    {
        // the framework's step leaves the listener out then; the sounds stay where they were heard
        LogPrintf("Properties::VekCameraProperty: no audio listener; the sounds are not heard from the view\n");
        this->missingListenerLogged = true;
    }
    Game::Entity* entity = this->GetEntity();
    // The transform must be set before the base's step at the end, which works on the camera as
    // placed here.
    camera->SetTransform(entity->GetMatrix44(Attr::Transform));
    if (entity->HasAttr(Attr::FieldOfView))
    {
        // This is a local description; changes to it reach the graphics camera only through
        // SetCamera.
        zCamera2 description = camera->GetCamera();
        // The attribute is in degrees and the camera takes radians: 60 gives 60 * 3.14159 / 180,
        // about 1.047.
        const float angle = entity->GetFloat(Attr::FieldOfView) * Z_PI / 180.0f;
        // An unchanged attribute gives exactly the same product each frame, so the plain float
        // comparison is enough to skip needless SetCamera calls.
        if (description.GetAngleOfView() != angle)
        {
            description.SetAngleOfView(angle);
            camera->SetCamera(description);
        }
    }
    CameraProperty::OnRender();
}
}
