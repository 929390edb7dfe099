/*
 * Starts a named timer with a given number of seconds by way of SetTimerTo::StartNamedTimer, so
 * both timer actions share the same start and the same default name.
 */
#include "actions/timer/secondstorun.h"

#include "actions/timer/settimerto.h"
#include "kernel/zassert.h"
#include "story/actionreader.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::SecondToRun, "Actions::SecondToRun", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::SecondToRun);

namespace Actions
{
//------------------------------------------------------------------------------
SecondToRun::SecondToRun() :
    secondsLeft(0.0f)
{
}

SecondToRun::~SecondToRun()
{
}

//------------------------------------------------------------------------------
void SecondToRun::ParseArgs(const Util::CmdLineArgs& args)
{
    this->secondsLeft = args.GetFloatArg("seconds");
    this->SetTimer(args.GetStringArg("timer"));
    VekAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
void SecondToRun::AssertValid()
{
    // The float itself is the condition: 0 fails and a fraction such as 0.25 passes. The
    // constructor's 0 thus marks an action whose seconds were never set.
    z_assert(this->secondsLeft);
}

//------------------------------------------------------------------------------
void SecondToRun::Execute()
{
    this->AssertValid();
    // The name goes in by reference, and an empty one is overwritten in this action's own field.
    SetTimerTo::StartNamedTimer(this->secondsLeft, this->timer);
}

//------------------------------------------------------------------------------
void SecondToRun::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    reader.WriteString(this->timer);
    reader.WriteFloat(this->secondsLeft);
}

void SecondToRun::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    // Name before seconds, as in Write, although the fields are declared the other way round.
    this->timer = reader.ReadString();
    this->secondsLeft = reader.ReadFloat();
}

//------------------------------------------------------------------------------
void SecondToRun::SetTimer(const zString& s)
{
    z_assert(s.IsValid());
    this->timer = s;
}
}
