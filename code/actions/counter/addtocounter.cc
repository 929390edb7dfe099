/*
 * Adds a signed amount to a named counter that lives in the counter manager; the action itself
 * holds only the name and the amount. ParseArgs, the setters or Read supply both. Execute then
 * insists on a non-empty name, makes sure the counter exists, adds the amount and prints the
 * result. Each further execution adds the amount again.
 */
#include "actions/counter/addtocounter.h"

#include "actions/validationreport.h"
#include "kernel/zassert.h"
#include "managers/variables/countermanager.h"
#include "story/actionreader.h"
#include "ui/console.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::AddToCounter, "Actions::AddToCounter", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::AddToCounter);

namespace Actions
{
//------------------------------------------------------------------------------
AddToCounter::AddToCounter() :
    value(0)
{
}

AddToCounter::~AddToCounter()
{
}

//------------------------------------------------------------------------------
void AddToCounter::ParseArgs(const Util::CmdLineArgs& args)
{
    this->value = args.GetIntArg("value");
    // Goes through SetCounter, so an empty name asserts at parse time; Read assigns the field
    // directly and leaves that check to AssertValid.
    this->SetCounter(args.GetStringArg("counter"));
    VekAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
void AddToCounter::AssertValid()
{
    z_assert(this->GetCounter().IsValid());
}

bool AddToCounter::Validate(Ptr<Util::InfoLog> log)
{
    // Reports an empty name to the log, where Execute would assert on the same condition.
    ValidationReport report(log, this);
    report.CheckUntagged(this->counter.IsValid(), "Counter name is empty!");
    return report.End();
}

//------------------------------------------------------------------------------
void AddToCounter::Execute()
{
    this->AssertValid();
    Managers::CounterManager* counters = Managers::CounterManager::Instance();
    // The counter has to exist before the addition. With value 5 a new counter ends at 5 and one
    // holding 3 ends at 8; with value -2 the 3 becomes 1.
    if (!counters->HasCounterVariable(this->counter))
    {
        counters->AddCounterVariable(this->counter);
    }
    counters->AddToCounterVariable(this->counter, this->value);
    // The number is read back from the manager, so the line shows the total and not the amount
    // added.
    UI::Console::Instance()->Printf("AddToCounter: counter '%s'='%d'", this->counter.Get(),
                                    counters->GetCounter(this->counter));
}

//------------------------------------------------------------------------------
void AddToCounter::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    reader.WriteInt(this->value);
    reader.WriteString(this->counter);
}

void AddToCounter::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    this->value = reader.ReadInt();
    this->counter = reader.ReadString();
}

//------------------------------------------------------------------------------
void AddToCounter::SetCounter(const zString& s)
{
    z_assert(s.IsValid());
    this->counter = s;
}
}
