/*
 * Passes a required bool to the input manager as a lasting switch. ParseArgs, Read or SetState
 * fill the state, and nothing reaches the manager until Execute.
 */
#include "actions/input/setinputstifle.h"

#include "managers/input/vekinputmanager.h"
#include "story/actionreader.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::SetInputStifle, "Actions::SetInputStifle", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::SetInputStifle);

namespace Actions
{
//------------------------------------------------------------------------------
SetInputStifle::SetInputStifle() :
    state(false)
{
}

SetInputStifle::~SetInputStifle()
{
}

//------------------------------------------------------------------------------
void SetInputStifle::ParseArgs(const Util::CmdLineArgs& args)
{
    this->state = args.GetBoolArg("state");
    VekAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
void SetInputStifle::Execute()
{
    // SetMouseStifle is the manager's on/off switch here. The action class of that name calls
    // SetStifleTime instead, so the two are easily mixed up.
    Managers::VekInputManager::Instance()->SetMouseStifle(this->state);
}

//------------------------------------------------------------------------------
void SetInputStifle::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    reader.WriteBool(this->state);
}

void SetInputStifle::Read(Story::ActionReader& reader)
{
    // The base part must be read first, matching Write.
    VekAction::Read(reader);
    this->state = reader.ReadBool();
}
}
