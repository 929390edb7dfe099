/*
 * Compares a timer's time with a fixed value or a counter's current value. Parsing fills the
 * operands through the asserting setters, and evaluation asserts them again, since a condition can
 * also be built in code or loaded without passing through those setters. Evaluation can change
 * shared state: it may create the counter in the counter manager, and it may end the timer in the
 * timer manager.
 */
#include "conditions/timer/comparetimer.h"

#include "actions/validationreport.h"
#include "conditions/compareoperator.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "managers/variables/countermanager.h"
#include "managers/variables/vektimermanager.h"
#include "story/actionreader.h"
#include "ui/console.h"

FOUNDATION_IMPLEMENT_CLASS(Conditions::CompareTimer, "Conditions::CompareTimer", Conditions::Condition);
MESSAGE_IMPLEMENT_ID(Conditions::CompareTimer);

namespace Conditions
{
//------------------------------------------------------------------------------
CompareTimer::CompareTimer() :
    value(0.0f),
    terminateTimerIfTrue(false)
{
}

CompareTimer::~CompareTimer()
{
}

//------------------------------------------------------------------------------
void CompareTimer::ParseArgs(const Util::CmdLineArgs& args)
{
    this->SetTimer(args.GetStringArg("timer"));
    this->SetOperator(args.GetStringArg("operator"));
    // Evaluate prefers the counter whenever its name is set, so a name left from an earlier parse
    // would override a newly given "value".
    this->counterToCompare = zString();
    // The counter is looked for first: when both arguments are given, "value" is not read and the
    // member keeps what it had.
    if (args.HasArg("counterToCompare"))
    {
        this->SetCounterToCompare(args.GetStringArg("counterToCompare"));
    }
    else if (args.HasArg("value"))
    {
        this->value = args.GetFloatArg("value");
    }
    else
    {
        FatalError("CompareTimer. value or counterToCompare argument must be valid");
    }
    this->terminateTimerIfTrue = args.GetBoolArg("terminateTimerIfTrue");
}

//------------------------------------------------------------------------------
void CompareTimer::AssertValid()
{
    z_assert(this->timer.IsValid());
    CompareOperator::AssertValid(this->op);
}

bool CompareTimer::Validate(Ptr<Util::InfoLog> log)
{
    // Covers the same members as AssertValid, but writes what it finds to the log instead of
    // asserting.
    Actions::ValidationReport report(log, this);
    report.CheckUntagged(this->timer.IsValid(), "Timer name is empty!");
    CompareOperator::Check(report, this->op);
    return report.End();
}

//------------------------------------------------------------------------------
bool CompareTimer::Evaluate()
{
    this->AssertValid();
    Managers::VekTimerManager* timers = Managers::VekTimerManager::Instance();
    // The time is copied before anything can end the timer. Asking HasTimer first keeps
    // GetTimerTime from being called for a timer that does not exist.
    const float left = timers->HasTimer(this->timer) ? float(timers->GetTimerTime(this->timer)) : 0.0f;
    float right = this->value;
    if (this->counterToCompare.IsValid())
    {
        Managers::CounterManager* counters = Managers::CounterManager::Instance();
        if (!counters->HasCounterVariable(this->counterToCompare))
        {
            // Created before the read below, so the counter stays in the manager after this test.
            counters->AddCounterVariable(this->counterToCompare);
        }
        // A 32-bit float holds whole numbers exactly up to 16777216; 16777217 would be compared as
        // 16777216.
        right = float(counters->GetCounter(this->counterToCompare));
    }
    const bool holds = CompareOperator::Apply(this->op, left, right);
    if (holds && this->terminateTimerIfTrue)
    {
        // Runs after the comparison, so the result still reflects the time before the timer ended.
        // The next evaluation finds no timer of this name, unless one is started again, and
        // compares 0.
        timers->TerminateTimer(this->timer);
        UI::Console::Instance()->Printf(
            "CompareTimer: timer '%s' is terminated because GetTerminateTimerIfTrue flag was set", this->timer.Get());
    }
    return holds;
}

//------------------------------------------------------------------------------
void CompareTimer::Write(Story::ActionReader& reader)
{
    Condition::Write(reader);
    // Read takes the five fields back in exactly this order; a change to one side needs the same
    // change on the other.
    reader.WriteFloat(this->value);
    reader.WriteString(this->op);
    reader.WriteString(this->timer);
    reader.WriteString(this->counterToCompare);
    reader.WriteBool(this->terminateTimerIfTrue);
}

void CompareTimer::Read(Story::ActionReader& reader)
{
    Condition::Read(reader);
    this->value = reader.ReadFloat();
    this->op = reader.ReadString();
    this->timer = reader.ReadString();
    this->counterToCompare = reader.ReadString();
    this->terminateTimerIfTrue = reader.ReadBool();
}

//------------------------------------------------------------------------------
void CompareTimer::SetOperator(const zString& op)
{
    z_assert(op.IsValid());
    this->op = op;
}

void CompareTimer::SetTimer(const zString& s)
{
    z_assert(s.IsValid());
    this->timer = s;
}

void CompareTimer::SetCounterToCompare(const zString& s)
{
    z_assert(s.IsValid());
    this->counterToCompare = s;
}
}
