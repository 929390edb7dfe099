/*
 * Sets a named counter in the counter manager back to zero, holding nothing but the name itself.
 * The name arrives through ParseArgs, SetCounter or Read, none of which tests it for being empty
 * here; Validate reports an empty name and Execute asserts on it. Running the action twice in a
 * row has the same effect as running it once.
 */
#include "actions/counter/resetcounter.h"

#include "actions/validationreport.h"
#include "kernel/zassert.h"
#include "managers/variables/countermanager.h"
#include "story/actionreader.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::ResetCounter, "Actions::ResetCounter", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::ResetCounter);

namespace Actions
{
//------------------------------------------------------------------------------
ResetCounter::ResetCounter()
{
}

ResetCounter::~ResetCounter()
{
}

//------------------------------------------------------------------------------
void ResetCounter::ParseArgs(const Util::CmdLineArgs& args)
{
    this->counter = args.GetStringArg("counter");
    VekAction::ParseArgs(args);
}

void ResetCounter::AssertValid()
{
    z_assert(this->GetCounter().IsValid());
}

bool ResetCounter::Validate(Ptr<Util::InfoLog> log)
{
    ValidationReport report(log, this);
    report.CheckUntagged(this->counter.IsValid(), "Counter name is empty!");
    return report.End();
}

//------------------------------------------------------------------------------
void ResetCounter::Execute()
{
    this->AssertValid();
    Managers::CounterManager* counters = Managers::CounterManager::Instance();
    // An unknown name is created first, so the counter exists after Execute even if nothing had
    // counted on it before.
    if (!counters->HasCounterVariable(this->counter))
    {
        counters->AddCounterVariable(this->counter);
    }
    counters->ResetCounterVariable(this->counter);
}

//------------------------------------------------------------------------------
void ResetCounter::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    reader.WriteString(this->counter);
}

void ResetCounter::Read(Story::ActionReader& reader)
{
    // The base part comes first, as Write stored it; reading the name earlier would take base data
    // for it.
    VekAction::Read(reader);
    this->counter = reader.ReadString();
}
}
