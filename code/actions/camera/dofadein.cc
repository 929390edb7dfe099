/*
 * Passes a fade-in time from a script or a saved record to the camera manager. Execute hands it on
 * once and does not wait for the fade.
 */
#include "actions/camera/dofadein.h"

#include "managers/camera/vekcameramanager.h"
#include "story/actionreader.h"
#include "util/cmdlineargs.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::DoFadeIn, "Actions::DoFadeIn", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::DoFadeIn);

namespace Actions
{
//------------------------------------------------------------------------------
DoFadeIn::DoFadeIn() :
    fadeInTime(0.0f)
{
}

//------------------------------------------------------------------------------
void DoFadeIn::ParseArgs(const Util::CmdLineArgs& args)
{
    // HasArg guards the lookup, so a missing key gives 0 without asking GetFloatArg. A given value
    // is stored unchecked, even a negative one.
    this->fadeInTime = args.HasArg("fadeInTime") ? args.GetFloatArg("fadeInTime") : 0.0f;
    VekAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
void DoFadeIn::Execute()
{
    Managers::VekCameraManager::Instance()->DoFadeIn(this->fadeInTime);
}

//------------------------------------------------------------------------------
void DoFadeIn::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    reader.WriteFloat(this->fadeInTime);
}

void DoFadeIn::Read(Story::ActionReader& reader)
{
    // The base part has to be read first, as Write put it first; otherwise the float would be
    // taken from the base's data.
    VekAction::Read(reader);
    this->fadeInTime = reader.ReadFloat();
}
}
