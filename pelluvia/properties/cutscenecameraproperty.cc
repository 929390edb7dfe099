/*
 * Lets an animated path drive the shared graphics camera during a cut-scene. A control message
 * makes the property send rewind, play or stop messages to its own entity; the resulting
 * transforms come back as messages and are applied to the camera only while the entity holds the
 * camera focus. Activation prepares the projection used for the shot, so it must run before a
 * transform is applied. Message handlers run inside these calls and may deactivate the property,
 * which is why playing checks its state between steps.
 */
#include "properties/cutscenecameraproperty.h"

#include "attr/frameworkattributes.h"
#include "game/entity.h"
#include "graphics/cameraentity.h"
#include "graphics/serverlink.h"
#include "kernel/zassert.h"
#include "managers/focusmanager.h"
#include "message/animplay.h"
#include "message/animrewind.h"
#include "message/animstop.h"
#include "message/cutscenecontrol.h"
#include "message/updatetransform.h"
#include "properties/inputproperty.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::CutsceneCameraProperty, "Properties::CutsceneCameraProperty",
                           Properties::CameraProperty);

namespace Attr
{
// About 60 degrees; no method here reads it, so changing it does not alter the shot.
const FloatAttributeDefinition CameraHoriFieldOfView("CameraHoriFieldOfView", ReadOnly, 1.0471976f);
// About 45.5 degrees. Together with the aspect ratio below, this sets the projection at
// activation.
const FloatAttributeDefinition CameraVertFieldOfView("CameraVertFieldOfView", ReadOnly, 0.79412484f);
const FloatAttributeDefinition CameraAspectRatio("CameraAspectRatio", ReadOnly, 1.3333334f);
const FloatAttributeDefinition CameraCenterOfInterest("CameraCenterOfInterest", ReadOnly, 5.0f);
}

namespace Properties
{
//------------------------------------------------------------------------------
void CutsceneCameraProperty::SetupAcceptedMessages()
{
    this->RegisterMessage(Message::CutsceneControl::Id);
    // ApplyCutsceneTransform is fed by this message alone; without the registration the camera
    // would stay still while the path plays.
    this->RegisterMessage(Message::UpdateTransform::Id);
    CameraProperty::SetupAcceptedMessages();
}

//------------------------------------------------------------------------------
void CutsceneCameraProperty::HandleMessage(Message::Msg* msg)
{
    z_assert(0 != msg);
    if (msg->CheckId(Message::CutsceneControl::Id))
    {
        switch (static_cast<Message::CutsceneControl*>(msg)->GetCommand())
        {
            case Play:
                this->PlayCutsceneCamera();
                break;
            case Stop:
                this->StopCutsceneCamera();
                break;
            case Rewind:
                this->RewindCutsceneCamera();
                break;
            // Unknown command values are ignored and, being inside this branch, are not handed to
            // the base either.
            default:
                break;
        }
    }
    else if (msg->CheckId(Message::UpdateTransform::Id))
    {
        // the transformable property stores the matrix; read it from the message, which every
        // property of the entity sees
        this->ApplyCutsceneTransform(static_cast<Message::UpdateTransform*>(msg)->GetMatrix());
    }
    else
    {
        // Reached only for ids not handled above, so the base never sees the control or transform
        // messages.
        CameraProperty::HandleMessage(msg);
    }
}

//------------------------------------------------------------------------------
void CutsceneCameraProperty::SetupDefaultAttributes()
{
    CameraProperty::SetupDefaultAttributes();
    Game::Entity* entity = this->GetEntity();
    // OnActivate reads the vertical angle and the aspect ratio from the entity, so they have to be
    // added before activation.
    entity->AddAttr(Attr::CameraHoriFieldOfView);
    entity->AddAttr(Attr::CameraVertFieldOfView);
    entity->AddAttr(Attr::CameraAspectRatio);
    entity->AddAttr(Attr::CameraCenterOfInterest);
}

//------------------------------------------------------------------------------
void CutsceneCameraProperty::SetupCallbacks()
{
    this->GetEntity()->RegisterPropertyCallback(this, Game::Property::BeginFrame);
    CameraProperty::SetupCallbacks();
}

//------------------------------------------------------------------------------
void CutsceneCameraProperty::OnActivate()
{
    CameraProperty::OnActivate();
    Graphics::CameraEntity* cameraEntity = Graphics::ServerLink::GetCamera();
    if (0 != cameraEntity)
    {
        // A copy, taken so that whatever is not overridden below matches the level's camera. Later
        // changes to the level's camera do not reach it, nor does changing the copy affect the
        // level's camera.
        this->camera = cameraEntity->GetCamera();
    }
    // Comes after the copy, which would otherwise overwrite the angle and aspect of the shot. Both
    // are read once, so changing the attributes later needs a new activation.
    this->camera.SetAngleOfView(this->GetEntity()->GetFloat(Attr::CameraVertFieldOfView));
    this->camera.SetAspectRatio(this->GetEntity()->GetFloat(Attr::CameraAspectRatio));
    Ptr<Message::AnimStop> animStop = Message::AnimStop::Create();
    // Goes through the entity, so the property that animates the path receives it without this
    // class knowing that property.
    this->GetEntity()->HandleMessage(animStop);
}

//------------------------------------------------------------------------------
void CutsceneCameraProperty::OnBeginFrame()
{
}

//------------------------------------------------------------------------------
//  A handler of the rewind may end the entity's life: the steps after it run
//  only while this property is still active.
//------------------------------------------------------------------------------
void CutsceneCameraProperty::PlayCutsceneCamera()
{
    // The counted pointer keeps the entity object alive to the end of this method, even if a
    // message handler drops the other references to it.
    Ptr<Game::Entity> entity = this->GetEntity();
    Ptr<Message::AnimRewind> animRewind = Message::AnimRewind::Create();
    // Rewinding comes before playing so that a path stopped halfway starts from its beginning.
    entity->HandleMessage(animRewind);
    if (!this->IsActive())
    {
        return;
    }
    Ptr<Message::AnimPlay> animPlay = Message::AnimPlay::Create();
    entity->HandleMessage(animPlay);
    // Checked again because handling the play message can also end the property's life; an entity
    // that is gone must not receive the focus.
    if (this->IsActive() && Managers::FocusManager::HasInstance())
    {
        // the input focus needs an input property: without one nobody keeps it, so no
        // character walks off while the player watches
        Managers::FocusManager* focus = Managers::FocusManager::Instance();
        focus->SetInputFocusEntity(entity->FindProperty(InputProperty::RTTI) ? entity.get() : nullptr);
        // From here on the transforms of the path reach the camera. Those sent while the play
        // message was being handled are dropped, unless the entity already held the camera focus.
        focus->SetCameraFocusEntity(entity);
    }
}

//------------------------------------------------------------------------------
void CutsceneCameraProperty::StopCutsceneCamera()
{
    Ptr<Message::AnimStop> animStop = Message::AnimStop::Create();
    // Stops only the path; the focuses stay where they are, so the camera rests at the last
    // transform until something else moves it or takes the focus.
    this->GetEntity()->HandleMessage(animStop);
}

//------------------------------------------------------------------------------
void CutsceneCameraProperty::RewindCutsceneCamera()
{
    this->PlayCutsceneCamera();
}

//------------------------------------------------------------------------------
void CutsceneCameraProperty::ApplyCutsceneTransform(const matrix44& m)
{
    Graphics::CameraEntity* cameraEntity = Graphics::ServerLink::GetCamera();
    // A path may run on an entity that is not being watched; its transforms must not move the view
    // of whoever holds the focus.
    if (!this->IsCameraFocusEntity() || (0 == cameraEntity))
    {
        return;
    }
    cameraEntity->SetTransform(m);
    // Set with each transform, since the camera entity is shared and may still carry the
    // projection of another view.
    cameraEntity->SetCamera(this->camera);
}
}
