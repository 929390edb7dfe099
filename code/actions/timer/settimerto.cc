/*
 * Starts a named timer through the timer manager. Execute goes through the static StartNamedTimer,
 * which also serves SecondToRun and supplies a name when none was given.
 */
#include "actions/timer/settimerto.h"

#include "kernel/zassert.h"
#include "managers/variables/vektimermanager.h"
#include "story/actionreader.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::SetTimerTo, "Actions::SetTimerTo", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::SetTimerTo);

namespace Actions
{
//------------------------------------------------------------------------------
SetTimerTo::SetTimerTo() :
    seconds(0.0f)
{
}

SetTimerTo::~SetTimerTo()
{
}

//------------------------------------------------------------------------------
void SetTimerTo::ParseArgs(const Util::CmdLineArgs& args)
{
    this->seconds = args.GetFloatArg("seconds");
    if (args.HasArg("timer"))
    {
        // SetTimer asserts on an empty string, so the default name is reached by leaving the
        // argument out, not by passing it empty.
        this->SetTimer(args.GetStringArg("timer"));
    }
    VekAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
void SetTimerTo::StartNamedTimer(float seconds, zString& timer)
{
    if (timer.IsEmpty())
    {
        // Written back to the caller's string, so an action saved after running stores
        // "defaultTimer" instead of an empty name.
        timer = "defaultTimer";
    }
    Managers::VekTimerManager::Instance()->StartTimer(seconds, timer);
}

void SetTimerTo::Execute()
{
    this->AssertValid();
    StartNamedTimer(this->seconds, this->timer);
}

//------------------------------------------------------------------------------
void SetTimerTo::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    reader.WriteString(this->timer);
    reader.WriteFloat(this->seconds);
}

void SetTimerTo::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    // Assigned directly, since an action that has not run yet may have saved an empty name, which
    // SetTimer would refuse.
    this->timer = reader.ReadString();
    this->seconds = reader.ReadFloat();
}

//------------------------------------------------------------------------------
void SetTimerTo::SetTimer(const zString& s)
{
    z_assert(s.IsValid());
    this->timer = s;
}
}
