/*
 * Passes a required number of seconds to the input manager as a timed pause. ParseArgs, Read or
 * SetTime fill the time, and Execute hands it over without waiting for it to run out.
 */
#include "actions/input/setmousestifle.h"

#include "managers/input/vekinputmanager.h"
#include "story/actionreader.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::SetMouseStifle, "Actions::SetMouseStifle", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::SetMouseStifle);

namespace Actions
{
//------------------------------------------------------------------------------
SetMouseStifle::SetMouseStifle() :
    time(0.0f)
{
}

SetMouseStifle::~SetMouseStifle()
{
}

//------------------------------------------------------------------------------
void SetMouseStifle::ParseArgs(const Util::CmdLineArgs& args)
{
    this->time = args.GetFloatArg("time");
    VekAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
void SetMouseStifle::Execute()
{
    this->AssertValid();
    Managers::VekInputManager::Instance()->SetStifleTime(double(this->time));
}

//------------------------------------------------------------------------------
void SetMouseStifle::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    // This is the length asked for, not what remains of a running pause, so an action read back
    // and executed asks for the full time again.
    reader.WriteFloat(this->time);
}

void SetMouseStifle::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    this->time = reader.ReadFloat();
}
}
