/*
 * Carries one bool from the script arguments or a save to two receivers, the application and the
 * mouse-cursor manager. Execute passes both the same value, so the setting and the cursor manager
 * stay in step.
 */
#include "actions/interaction/sethotspotoption.h"

#include "application/vekapp.h"
#include "managers/interaction/mousecursormanager.h"
#include "story/actionreader.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::SetHotspotOption, "Actions::SetHotspotOption", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::SetHotspotOption);

namespace Actions
{
//------------------------------------------------------------------------------
SetHotspotOption::SetHotspotOption() :
    status(false)
{
}

SetHotspotOption::~SetHotspotOption()
{
}

//------------------------------------------------------------------------------
void SetHotspotOption::ParseArgs(const Util::CmdLineArgs& args)
{
    // Parsing without "status" gives true, although the constructor starts with false: an action
    // made in code, with neither ParseArgs nor SetStatus called, switches the hotspots off.
    this->status = args.HasArg("status") ? args.GetBoolArg("status") : true;
    VekAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
void SetHotspotOption::Execute()
{
    Application::VekApp::Instance()->SetShowHotspots(this->status);
    Managers::MouseCursorManager::Instance()->SetShowHotspots(this->status);
}

//------------------------------------------------------------------------------
void SetHotspotOption::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    reader.WriteBool(this->status);
}

void SetHotspotOption::Read(Story::ActionReader& reader)
{
    // Must mirror Write: base part first, then the bool.
    VekAction::Read(reader);
    this->status = reader.ReadBool();
}
}
