/*
 * Asks the timer manager whether a named timer exists. The name is stored unchecked by parsing, by
 * the setter and by loading; evaluation asserts it before the manager is asked.
 */
#include "conditions/timer/timerexists.h"

#include "kernel/zassert.h"
#include "managers/variables/vektimermanager.h"
#include "story/actionreader.h"

FOUNDATION_IMPLEMENT_CLASS(Conditions::TimerExists, "Conditions::TimerExists", Conditions::Condition);
MESSAGE_IMPLEMENT_ID(Conditions::TimerExists);

namespace Conditions
{
//------------------------------------------------------------------------------
TimerExists::TimerExists()
{
}

TimerExists::~TimerExists()
{
}

//------------------------------------------------------------------------------
void TimerExists::ParseArgs(const Util::CmdLineArgs& args)
{
    this->timerName = args.GetStringArg("timerName");
}

void TimerExists::AssertValid()
{
    // The one place that insists on a name: an empty one passes through ParseArgs and Read and is
    // caught here.
    z_assert(this->GetTimerName().IsValid());
}

bool TimerExists::Evaluate()
{
    this->AssertValid();
    return Managers::VekTimerManager::Instance()->HasTimer(this->timerName);
}

//------------------------------------------------------------------------------
void TimerExists::Write(Story::ActionReader& reader)
{
    Condition::Write(reader);
    reader.WriteString(this->timerName);
}

void TimerExists::Read(Story::ActionReader& reader)
{
    Condition::Read(reader);
    // Follows the base part, in the order Write used.
    this->timerName = reader.ReadString();
}
}
