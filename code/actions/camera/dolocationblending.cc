/*
 * Runs a fade as a stepped action that a sequence can wait for. Successive Trigger calls start the
 * action, request the fade and then poll the camera manager, with running and started telling
 * these stages apart.
 */
#include "actions/camera/dolocationblending.h"

#include "kernel/zassert.h"
#include "managers/camera/vekcameramanager.h"
#include "story/actionreader.h"
#include "util/cmdlineargs.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::DoLocationBlending, "Actions::DoLocationBlending", Actions::ContinuousAction);

namespace Actions
{
//------------------------------------------------------------------------------
DoLocationBlending::DoLocationBlending() :
    fadeOut(false),
    started(false)
{
}

//------------------------------------------------------------------------------
void DoLocationBlending::ParseArgs(const Util::CmdLineArgs& args)
{
    z_assert(args.HasArg("fadeOut"));
    this->fadeOut = args.GetBoolArg("fadeOut");
    ContinuousAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
bool DoLocationBlending::Trigger()
{
    if (!this->running)
    {
        // Cleared on each start, so that an action run a second time requests its fade again
        // instead of only polling.
        this->started = false;
        return this->Start();
    }
    Managers::VekCameraManager* camera = Managers::VekCameraManager::Instance();
    if (!this->started)
    {
        if (this->fadeOut)
        {
            camera->DoFadeOut(1.5, false);
        }
        else
        {
            camera->DoFadeIn(1.0);
        }
        this->started = true;
        // Ends the step here, so IsFading is first asked one step after the request.
        return true;
    }
    if (camera->IsFading())
    {
        return true;
    }
    this->Finish();
    // Only a fade-in switches the transitions on; a fade-out leaves that setting untouched.
    if (!this->fadeOut)
    {
        camera->SetTransitionsEnabled(true);
    }
    return false;
}

//------------------------------------------------------------------------------
void DoLocationBlending::Write(Story::ActionReader& reader)
{
    ContinuousAction::Write(reader);
    reader.WriteBool(this->fadeOut);
}

void DoLocationBlending::Read(Story::ActionReader& reader)
{
    ContinuousAction::Read(reader);
    // A new action loaded in mid-fade still has started false from the constructor, so its next
    // step as a running action requests the fade again.
    this->fadeOut = reader.ReadBool();
}
}
