/*
 * Carries a fade-out time from a script or a saved record to the camera manager; the action keeps
 * no state of its own about the fade's progress.
 */
#include "actions/camera/dofadeout.h"

#include "managers/camera/vekcameramanager.h"
#include "story/actionreader.h"
#include "util/cmdlineargs.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::DoFadeOut, "Actions::DoFadeOut", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::DoFadeOut);

namespace Actions
{
//------------------------------------------------------------------------------
DoFadeOut::DoFadeOut() :
    fadeOutTime(0.0f)
{
}

//------------------------------------------------------------------------------
void DoFadeOut::ParseArgs(const Util::CmdLineArgs& args)
{
    this->fadeOutTime = args.HasArg("fadeOutTime") ? args.GetFloatArg("fadeOutTime") : 0.0f;
    VekAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
void DoFadeOut::Execute()
{
    // The true asks for the screen to stay black after the fade; DoLocationBlending passes false
    // for a fade-out that leaves no black screen.
    Managers::VekCameraManager::Instance()->DoFadeOut(this->fadeOutTime, true);
}

//------------------------------------------------------------------------------
void DoFadeOut::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    reader.WriteFloat(this->fadeOutTime);
}

void DoFadeOut::Read(Story::ActionReader& reader)
{
    // Base part first, as in Write; the time is the last value of the record.
    VekAction::Read(reader);
    this->fadeOutTime = reader.ReadFloat();
}
}
