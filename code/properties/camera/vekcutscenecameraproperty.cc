/*
 * Ties a cut-scene camera path to a cut-scene script and lets the camera face a chosen entity
 * while the path moves it. Playing or rewinding starts the script named in the entity's
 * CutsceneScript and then the base's path; stopping ends the script if it is still the current
 * one. Messages supply the target and the fade times, which are stored until the path or a later
 * play uses them. Each transform that comes through ApplyCutsceneTransform is turned towards the
 * target before the base receives it.
 */
#include "properties/camera/vekcutscenecameraproperty.h"

#include "attr/frameworkattributes.h"
#include "actions/cutscene/setcutscenecamera.h"
#include "game/entity.h"
#include "kernel/zassert.h"
#include "managers/camera/vekcameramanager.h"
#include "managers/cutscene/vekcutscenemanager.h"
#include "msg/story/sendcutscenefading.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::VekCutsceneCameraProperty, "Properties::VekCutsceneCameraProperty",
                           Properties::CutsceneCameraProperty);

namespace Attr
{
const StringAttributeDefinition CutsceneScript("CutsceneScript", ReadOnly, zString());
}

namespace Properties
{
//------------------------------------------------------------------------------
void VekCutsceneCameraProperty::SetupDefaultAttributes()
{
    CutsceneCameraProperty::SetupDefaultAttributes();
    this->GetEntity()->AddAttr(Attr::CutsceneScript);
}

//------------------------------------------------------------------------------
void VekCutsceneCameraProperty::SetupAcceptedMessages()
{
    this->RegisterMessage(Actions::SetCutsceneCamera::Id);
    this->RegisterMessage(Message::SendCutsceneFading::Id);
    CutsceneCameraProperty::SetupAcceptedMessages();
}

//------------------------------------------------------------------------------
void VekCutsceneCameraProperty::HandleMessage(Message::Msg* msg)
{
    z_assert(0 != msg);
    // Both messages handled here stop here; anything else goes on to the base class. A
    // SetCutsceneCamera without a target changes nothing, so an earlier target stays in force.
    if (msg->CheckId(Actions::SetCutsceneCamera::Id))
    {
        Game::Entity* target = static_cast<Actions::SetCutsceneCamera*>(msg)->GetCameraTarget();
        if (0 != target)
        {
            this->lookAtTarget = target;
            // the action plays the path before it names the target: the shot's first picture,
            // placed by the path's rewind, faces the target too
            Game::Entity* entity = this->GetEntity();
            if (entity->HasAttr(Attr::Transform))
            {
                // Goes through the override below, so the transform already stored in the entity
                // is aimed at the new target and applied again at once, without waiting for the
                // path's next step.
                this->ApplyCutsceneTransform(entity->GetMatrix44(Attr::Transform));
            }
        }
    }
    else if (msg->CheckId(Message::SendCutsceneFading::Id))
    {
        // The times are only stored. The fade-in starts in PlayCutsceneCamera, so this message has
        // to arrive before the play to affect it; the fade-out time is merely handed out by
        // GetFadeOutTime.
        const Message::SendCutsceneFading* fading = static_cast<Message::SendCutsceneFading*>(msg);
        this->fadeRequested = true;
        this->fadeInTime = fading->fadeInTime;
        this->fadeOutTime = fading->fadeOutTime;
    }
    else
    {
        CutsceneCameraProperty::HandleMessage(msg);
    }
}

//------------------------------------------------------------------------------
zString VekCutsceneCameraProperty::GetCutsceneScript() const
{
    Game::Entity* entity = this->GetEntity();
    // A missing attribute and an invalid string both come back as an empty string, so callers need
    // a single IsEmpty test. HasAttr is asked first, so GetString is not called for an attribute
    // the entity lacks.
    if (!entity->HasAttr(Attr::CutsceneScript) || !entity->GetString(Attr::CutsceneScript).IsValid())
    {
        return zString("");
    }
    return entity->GetString(Attr::CutsceneScript);
}

//------------------------------------------------------------------------------
//  The cut-scene's start may finish an older one, whose end reaches back
//  here: the entity is held across it.
//------------------------------------------------------------------------------
void VekCutsceneCameraProperty::PlayCutsceneCamera()
{
    Ptr<Game::Entity> entity = this->GetEntity();
    const zString script = this->GetCutsceneScript();
    // Without a script only the path plays, and a requested fade-in is left out as well.
    if (!script.IsEmpty())
    {
        if (this->fadeRequested && Managers::VekCameraManager::HasInstance())
        {
            Managers::VekCameraManager::Instance()->DoFadeIn(this->fadeInTime);
        }
        // Unlike the camera manager above, the cut-scene manager is not tested for, so it must
        // exist by the time a camera with a script is played.
        Managers::VekCutsceneManager::Instance()->StartCutscene(script, true);
    }
    CutsceneCameraProperty::PlayCutsceneCamera();
}

void VekCutsceneCameraProperty::StopCutsceneCamera()
{
    // Held for the same reason as in PlayCutsceneCamera: finishing the cut-scene may reach back to
    // this entity, and the base's stop still has to run on it.
    Ptr<Game::Entity> entity = this->GetEntity();
    const zString script = this->GetCutsceneScript();
    Managers::VekCutsceneManager* cutscenes = Managers::VekCutsceneManager::Instance();
    // Only this camera's own script is finished. If its script is "a" while "b" is current, "b"
    // runs on and just this camera's path stops.
    if (!script.IsEmpty() && (cutscenes->GetCurrentName() == script))
    {
        cutscenes->FinishCutscene();
    }
    CutsceneCameraProperty::StopCutsceneCamera();
}

// Starts the script again with the same call as playing does, but without the fade-in, then
// rewinds the path so that both begin together.
void VekCutsceneCameraProperty::RewindCutsceneCamera()
{
    Ptr<Game::Entity> entity = this->GetEntity();
    const zString script = this->GetCutsceneScript();
    if (!script.IsEmpty())
    {
        Managers::VekCutsceneManager::Instance()->StartCutscene(script, true);
    }
    CutsceneCameraProperty::RewindCutsceneCamera();
}

//------------------------------------------------------------------------------
void VekCutsceneCameraProperty::ApplyCutsceneTransform(const matrix44& m)
{
    // The base receives the aimed matrix instead of the path's own, so whatever it does with the
    // transform already includes the turn.
    CutsceneCameraProperty::ApplyCutsceneTransform(this->AimedTransform(m));
}

//------------------------------------------------------------------------------
//  A target that has left the level is let go: the path turns the camera
//  again.
//------------------------------------------------------------------------------
matrix44 VekCutsceneCameraProperty::AimedTransform(const matrix44& m)
{
    // Validity is tested before the pointer is used. Dropping the target here also releases this
    // property's hold on an entity that is no longer active.
    if (this->lookAtTarget.isvalid() && !this->lookAtTarget->IsActive())
    {
        this->lookAtTarget = 0;
    }
    // A target without a transform gives no point to face, so the path's matrix passes unchanged.
    // The target is kept, though, and aiming begins once it has the attribute.
    if (!this->lookAtTarget.isvalid() || !this->lookAtTarget->HasAttr(Attr::Transform))
    {
        return m;
    }
    // Working on a copy of the path's matrix keeps the path's position as the point to look from;
    // only the direction comes from the target. World Y is up, so any roll in the path is lost
    // while a target is set.
    matrix44 facing = m;
    facing.lookat(this->lookAtTarget->GetMatrix44(Attr::Transform).translation(), vector3(0.0f, 1.0f, 0.0f));
    return facing;
}

//------------------------------------------------------------------------------
Game::Entity* VekCutsceneCameraProperty::GetLookAtTarget() const
{
    // Null when no target is set. A target that has left the level can still be returned until the
    // next AimedTransform call lets it go.
    return this->lookAtTarget.get_unsafe();
}

bool VekCutsceneCameraProperty::IsFadeRequested() const
{
    return this->fadeRequested;
}

float VekCutsceneCameraProperty::GetFadeInTime() const
{
    return this->fadeInTime;
}

float VekCutsceneCameraProperty::GetFadeOutTime() const
{
    return this->fadeOutTime;
}
}
