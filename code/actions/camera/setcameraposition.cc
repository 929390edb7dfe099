/*
 * Carries a marker name from the story text to the camera manager. The name arrives through
 * ParseArgs or, for a restored action, through Read; Execute asserts that it is there and hands it
 * on in the same call, keeping nothing of the result.
 */
#include "actions/camera/setcameraposition.h"

#include "kernel/zassert.h"
#include "managers/camera/vekcameramanager.h"
#include "story/actionreader.h"
#include "util/cmdlineargs.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::SetCameraPosition, "Actions::SetCameraPosition", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::SetCameraPosition);

namespace Actions
{
//------------------------------------------------------------------------------
void SetCameraPosition::ParseArgs(const Util::CmdLineArgs& args)
{
    this->markerName = GetRequiredStringArg(args, "marker");
    VekAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
void SetCameraPosition::AssertValid()
{
    z_assert(this->markerName.IsValid());
}

//------------------------------------------------------------------------------
void SetCameraPosition::Execute()
{
    this->AssertValid();
    Managers::VekCameraManager::Instance()->SetCameraPosition(this->markerName);
}

//------------------------------------------------------------------------------
void SetCameraPosition::Write(Story::ActionReader& reader)
{
    // The base's part comes first because Read takes the values back in this order; change both
    // methods together.
    VekAction::Write(reader);
    reader.WriteString(this->markerName);
}

void SetCameraPosition::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    this->markerName = reader.ReadString();
}
}
