/*
 * Asks the timer manager whether a named timer exists. The name may stay empty through parsing,
 * saving and loading, because the default is filled in at evaluation.
 */
#include "conditions/timer/istimeractive.h"

#include "managers/variables/vektimermanager.h"
#include "story/actionreader.h"

FOUNDATION_IMPLEMENT_CLASS(Conditions::IsTimerActive, "Conditions::IsTimerActive", Conditions::Condition);
MESSAGE_IMPLEMENT_ID(Conditions::IsTimerActive);

namespace Conditions
{
//------------------------------------------------------------------------------
IsTimerActive::IsTimerActive()
{
}

IsTimerActive::~IsTimerActive()
{
}

//------------------------------------------------------------------------------
void IsTimerActive::ParseArgs(const Util::CmdLineArgs& args)
{
    // Without the argument the member is left alone, so a name set earlier survives.
    if (args.HasArg("timer"))
    {
        this->timer = args.GetStringArg("timer");
    }
}

void IsTimerActive::AssertValid()
{
}

bool IsTimerActive::Evaluate()
{
    if (this->timer.IsEmpty())
    {
        // Stored in the member and not in a local: a condition saved before its first evaluation
        // writes an empty name and gets the default after loading.
        this->timer = "defaultTimer";
    }
    return Managers::VekTimerManager::Instance()->HasTimer(this->timer);
}

//------------------------------------------------------------------------------
void IsTimerActive::Write(Story::ActionReader& reader)
{
    Condition::Write(reader);
    reader.WriteString(this->timer);
}

void IsTimerActive::Read(Story::ActionReader& reader)
{
    Condition::Read(reader);
    this->timer = reader.ReadString();
}
}
