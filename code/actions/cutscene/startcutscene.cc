/*
 * Parses, saves and runs a request to begin a cut-scene. ParseArgs or Read fills the fields, and
 * Execute then takes one of two routes: through a named camera entity, which gets the fade and the
 * play command as messages, or straight through the cut-scene manager, which gets the id. The
 * camera name alone decides the route, and ParseArgs leaves it empty unless the scene is in-game.
 */
#include "actions/cutscene/startcutscene.h"

#include "attr/frameworkattributes.h"
#include "kernel/zassert.h"
#include "managers/camera/vekcameramanager.h"
#include "managers/cutscene/vekcutscenemanager.h"
#include "message/cutscenecontrol.h"
#include "msg/story/sendcutscenefading.h"
#include "story/actionreader.h"
#include "util/cmdlineargs.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::StartCutScene, "Actions::StartCutScene", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::StartCutScene);

namespace Actions
{
//------------------------------------------------------------------------------
StartCutScene::StartCutScene() :
    ingame(false),
    fading(false),
    fadeInTime(0.0f),
    fadeOutTime(0.0f)
{
}

//------------------------------------------------------------------------------
//  "camera" is read after "ingame" whatever their order in the text: only an
//  in-game scene has a camera of the level to shoot it.
//------------------------------------------------------------------------------
void StartCutScene::ParseArgs(const Util::CmdLineArgs& args)
{
    this->SetCutsceneId(GetRequiredStringArg(args, "id"));
    this->ingame = args.HasArg("ingame") && args.GetBoolArg("ingame");
    this->fading = args.HasArg("isFading") && args.GetBoolArg("isFading");
    this->fadeInTime = args.HasArg("fadeInTime") ? args.GetFloatArg("fadeInTime") : 0.0f;
    this->fadeOutTime = args.HasArg("fadeOutTime") ? args.GetFloatArg("fadeOutTime") : 0.0f;
    // With "camera" given but "ingame" absent or false, the name becomes empty and Execute takes
    // the manager's route.
    this->cameraName = (this->ingame && args.HasArg("camera")) ? args.GetStringArg("camera") : zString("");
    VekAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
void StartCutScene::AssertValid()
{
    z_assert(this->cutsceneId.IsValid() && !this->cutsceneId.IsEmpty());
}

//------------------------------------------------------------------------------
void StartCutScene::Execute()
{
    z_assert(this->cutsceneId.IsValid());
    // Cleared before the lookup, so a second run cannot reuse the camera entity of the first.
    this->cameraEntity = 0;
    if (this->cameraName.IsValid() && !this->cameraName.IsEmpty())
    {
        this->cameraEntity = FindLiveEntityByName(this->cameraName);
        if (!this->cameraEntity.isvalid())
        {
            // A name that was given but not found ends the run here; falling through would start
            // the scene from the manager without its camera.
            return;
        }
    }
    Managers::VekCutsceneManager* cutscenes = Managers::VekCutsceneManager::Instance();
    if (this->cameraEntity.isvalid())
    {
        // kept across the messages: the camera's handlers may end its life
        Ptr<Game::Entity> camera = this->cameraEntity;
        if (this->fading)
        {
            z_assert(this->fadeInTime > 0.0f && this->fadeOutTime > 0.0f);
            // the camera fades in as it starts the cut-scene it shoots
            Ptr<Message::SendCutsceneFading> fade = Message::SendCutsceneFading::Create();
            fade->fadeInTime = this->fadeInTime;
            fade->fadeOutTime = this->fadeOutTime;
            // Sent ahead of the play command, so the camera has received both times before command
            // 0 arrives.
            camera->HandleMessage(fade);
        }
        Ptr<Message::CutsceneControl> play = Message::CutsceneControl::Create();
        play->SetCommand(0);
        camera->HandleMessage(play);
        cutscenes->SetCameraEntity(camera);
        return;
    }
    if (this->fading)
    {
        // Without a camera manager only the fade-in is left out; the fade-out and the start still
        // go ahead.
        if (Managers::VekCameraManager::HasInstance())
        {
            Managers::VekCameraManager::Instance()->DoFadeIn(this->fadeInTime);
        }
        cutscenes->SetFadeOut(this->fadeOutTime);
    }
    cutscenes->StartCutscene(this->cutsceneId, this->ingame);
}

//------------------------------------------------------------------------------
void StartCutScene::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    reader.WriteBool(this->ingame);
    reader.WriteString(this->cutsceneId);
    reader.WriteBool(this->fading);
    // The times mean nothing without fading, so they are left out. Read tests the flag it has just
    // read to know whether two floats or the camera name come next.
    if (this->fading)
    {
        reader.WriteFloat(this->fadeInTime);
        reader.WriteFloat(this->fadeOutTime);
    }
    reader.WriteString(this->cameraName);
}

void StartCutScene::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    // The values carry no names here, so this order has to match Write exactly; a field added to
    // one must be added at the same place in the other.
    this->ingame = reader.ReadBool();
    this->cutsceneId = reader.ReadString();
    this->fading = reader.ReadBool();
    if (this->fading)
    {
        this->fadeInTime = reader.ReadFloat();
        this->fadeOutTime = reader.ReadFloat();
    }
    this->cameraName = reader.ReadString();
}

//------------------------------------------------------------------------------
void StartCutScene::SetCutsceneId(const zString& s)
{
    z_assert(s.IsValid());
    this->cutsceneId = s;
}

const zString& StartCutScene::GetCutsceneId() const
{
    z_assert(this->cutsceneId.IsValid());
    return this->cutsceneId;
}

bool StartCutScene::IsIngame() const
{
    return this->ingame;
}

const zString& StartCutScene::GetCameraName() const
{
    return this->cameraName;
}
}
