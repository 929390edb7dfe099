/*
 * Cuts the running cut-scene to a camera entity found by name. FindCamera has to come first,
 * because it makes that camera the action's entity, which CameraHasFocus and Start then use.
 * Execute and Trigger both take this path and skip the cut when the camera already has the focus;
 * Trigger also tells its caller whether a cut was made. Start sends the camera its messages and
 * then names it to the cut-scene manager. Write adds only the two names, from which the entities
 * are looked up again after a load.
 */
#include "actions/cutscene/setcutscenecamera.h"

#include "attr/frameworkattributes.h"
#include "kernel/zassert.h"
#include "managers/cutscene/vekcutscenemanager.h"
#include "managers/focusmanager.h"
#include "message/cutscenecontrol.h"
#include "story/actionreader.h"
#include "util/cmdlineargs.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::SetCutsceneCamera, "Actions::SetCutsceneCamera", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::SetCutsceneCamera);

namespace Actions
{
//------------------------------------------------------------------------------
void SetCutsceneCamera::ParseArgs(const Util::CmdLineArgs& args)
{
    this->cameraName = GetRequiredStringArg(args, "camera");
    if (args.HasArg("cameraTarget"))
    {
        this->cameraTargetName = args.GetStringArg("cameraTarget");
    }
    else
    {
        // Name and entity are cleared together, so a target left from an earlier parse cannot be
        // used for this cut.
        this->cameraTargetName = "";
        this->cameraTarget = 0;
    }
    VekAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
void SetCutsceneCamera::AssertValid()
{
    z_assert(Managers::VekCutsceneManager::Instance()->IsCutscenePlaying());
}

//------------------------------------------------------------------------------
//  Without a camera name (a save made before the names were kept) the action's
//  entity is whatever ran it, the story's hidden action dummy among others:
//  no camera, so the action does nothing.
//------------------------------------------------------------------------------
bool SetCutsceneCamera::FindCamera()
{
    if (this->cameraName.IsEmpty())
    {
        return false;
    }
    Game::Entity* camera = FindLiveEntityByName(this->cameraName);
    if (0 == camera)
    {
        return false;
    }
    // Replaces whatever entity the action had; the later GetEntity calls of the cut all mean this
    // camera.
    this->SetEntity(camera);
    return true;
}

//------------------------------------------------------------------------------
bool SetCutsceneCamera::CameraHasFocus() const
{
    // Both the camera focus and the input focus must be on this camera; with only one of them the
    // cut is made again. Without a focus manager the answer is false, so the cut goes ahead.
    return Managers::FocusManager::HasInstance() &&
           (Managers::FocusManager::Instance()->GetCameraFocusEntity() == this->GetEntity()) &&
           (Managers::FocusManager::Instance()->GetInputFocusEntity() == this->GetEntity());
}

//------------------------------------------------------------------------------
void SetCutsceneCamera::Execute()
{
    if (!this->FindCamera())
    {
        return;
    }
    // Comes after the lookup, so an action whose camera is not found returns quietly even when no
    // cut-scene plays.
    this->AssertValid();
    z_assert(this->GetEntity() != 0);
    if (!this->CameraHasFocus())
    {
        this->Start();
    }
}

//------------------------------------------------------------------------------
bool SetCutsceneCamera::Trigger()
{
    if (!this->FindCamera())
    {
        return false;
    }
    z_assert(this->GetEntity() != 0);
    // False here means that nothing had to change; the caller gets the same answer when the camera
    // is not found.
    if (this->CameraHasFocus())
    {
        return false;
    }
    this->Start();
    return true;
}

//------------------------------------------------------------------------------
//  The camera's handlers may end its life: it is kept for the whole cut.
//------------------------------------------------------------------------------
bool SetCutsceneCamera::Start()
{
    Ptr<Game::Entity> camera = this->GetEntity();
    // A name that finds nobody leaves cameraTarget as it was, so a target found by an earlier cut
    // stays in use.
    Game::Entity* target = FindLiveEntityByName(this->cameraTargetName);
    if (0 != target)
    {
        this->cameraTarget = target;
    }
    // The camera gets command 0 and then command 2, each in a message of its own, before it
    // receives the action.
    for (int command : {0, 2})
    {
        Ptr<Message::CutsceneControl> control = Message::CutsceneControl::Create();
        control->SetCommand(command);
        camera->HandleMessage(control);
    }
    // The action is itself a message: the camera's handlers receive it and can ask it for the
    // camera name and the target.
    camera->HandleMessage(this);
    Managers::VekCutsceneManager::Instance()->SetCameraEntity(camera);
    return true;
}

//------------------------------------------------------------------------------
//  The names follow the base's fields; a save without them reads as before.
//------------------------------------------------------------------------------
void SetCutsceneCamera::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    reader.WriteString(this->cameraName);
    reader.WriteString(this->cameraTargetName);
}

void SetCutsceneCamera::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    // An older save has no string at this point. Testing first keeps the reader from consuming
    // data that is not a name; both names then stay as they were, and an empty camera name makes
    // FindCamera return false.
    if (reader.NextIsString())
    {
        this->cameraName = reader.ReadString();
        this->cameraTargetName = reader.ReadString();
    }
}

//------------------------------------------------------------------------------
const zString& SetCutsceneCamera::GetCameraName() const
{
    return this->cameraName;
}

Game::Entity* SetCutsceneCamera::GetCameraTarget() const
{
    return this->cameraTarget.get_unsafe();
}
}
