/*
 * Switches the camera manager's freeze on or off. One flag, filled by ParseArgs or Read, is passed
 * on unchanged by Execute, so the same action serves for freezing and for releasing.
 */
#include "actions/camera/freezecamera.h"

#include "managers/camera/vekcameramanager.h"
#include "story/actionreader.h"
#include "util/cmdlineargs.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::FreezeCamera, "Actions::FreezeCamera", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::FreezeCamera);

namespace Actions
{
//------------------------------------------------------------------------------
FreezeCamera::FreezeCamera() :
    status(true)
{
}

//------------------------------------------------------------------------------
void FreezeCamera::ParseArgs(const Util::CmdLineArgs& args)
{
    // A missing key gives true without asking GetBoolArg; only a status given as false stores
    // false, the release.
    this->status = !args.HasArg("status") || args.GetBoolArg("status");
    VekAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
void FreezeCamera::Execute()
{
    Managers::VekCameraManager::Instance()->FreezeCamera(this->status);
}

//------------------------------------------------------------------------------
void FreezeCamera::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    reader.WriteBool(this->status);
}

void FreezeCamera::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    this->status = reader.ReadBool();
}
}
