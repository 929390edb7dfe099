/*
 * Compares a counter with a right-hand side that is either a stored number or a second counter.
 * ParseArgs picks the source of the right side, Evaluate fetches the current counter values and
 * hands both numbers to CompareOperator. A non-empty counterToCompare takes precedence over value,
 * and the setters, the parser and the saved record all rest on that rule.
 */
#include "conditions/counter/comparecounter.h"

#include "actions/validationreport.h"
#include "conditions/compareoperator.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "managers/variables/countermanager.h"
#include "managers/variables/vekrandomnumbermanager.h"
#include "story/actionreader.h"

FOUNDATION_IMPLEMENT_CLASS(Conditions::CompareCounter, "Conditions::CompareCounter", Conditions::Condition);
MESSAGE_IMPLEMENT_ID(Conditions::CompareCounter);

namespace Conditions
{
//------------------------------------------------------------------------------
CompareCounter::CompareCounter() :
    value(0)
{
}

CompareCounter::~CompareCounter()
{
}

//------------------------------------------------------------------------------
void CompareCounter::ParseArgs(const Util::CmdLineArgs& args)
{
    this->SetCounter(args.GetStringArg("counter"));
    this->SetOperator(args.GetStringArg("operator"));
    // Cleared first because Evaluate prefers this name whenever it is set; a name left from an
    // earlier parse would override a new "value" or "random".
    this->counterToCompare = zString();
    if (args.HasArg("counterToCompare"))
    {
        this->SetCounterToCompare(args.GetStringArg("counterToCompare"));
    }
    else if (args.HasArg("value"))
    {
        this->value = args.GetIntArg("value");
    }
    else if (args.HasArg("random"))
    {
        // Kept in the same field as a literal number, so Write saves the number drawn and not the
        // name of the random.
        this->value = Managers::VekRandomNumberManager::Instance()->GetRandomNumber(args.GetStringArg("random"));
    }
    else
    {
        FatalError("CompareCounter: value, counterToCompare or random argument must be valid");
    }
}

//------------------------------------------------------------------------------
void CompareCounter::AssertValid()
{
    z_assert(this->counter.IsValid());
    CompareOperator::AssertValid(this->op);
}

bool CompareCounter::Validate(Ptr<Util::InfoLog> log)
{
    Actions::ValidationReport report(log, this);
    // The right side is not checked, since an empty counterToCompare is legal and means that value
    // is used.
    report.CheckUntagged(this->counter.IsValid(), "Counter name is empty!");
    CompareOperator::Check(report, this->op);
    return report.End();
}

//------------------------------------------------------------------------------
bool CompareCounter::Evaluate()
{
    // Comes before the counters are touched, so an empty name stops here instead of being added to
    // the manager.
    this->AssertValid();
    Managers::CounterManager* counters = Managers::CounterManager::Instance();
    if (!counters->HasCounterVariable(this->counter))
    {
        // Evaluating can therefore change the manager: a counter it did not know exists
        // afterwards.
        counters->AddCounterVariable(this->counter);
    }
    const int left = counters->GetCounter(this->counter);
    int right = this->value;
    // For example, counter 3 with "greater" and value 2 gives 3 > 2, true. If counterToCompare
    // names a counter holding 5, the 2 is ignored and 3 > 5 is false.
    if (this->counterToCompare.IsValid())
    {
        if (!counters->HasCounterVariable(this->counterToCompare))
        {
            counters->AddCounterVariable(this->counterToCompare);
        }
        right = counters->GetCounter(this->counterToCompare);
    }
    return CompareOperator::Apply(this->op, left, right);
}

//------------------------------------------------------------------------------
void CompareCounter::Write(Story::ActionReader& reader)
{
    Condition::Write(reader);
    reader.WriteInt(this->value);
    reader.WriteString(this->op);
    reader.WriteString(this->counter);
    reader.WriteString(this->counterToCompare);
}

void CompareCounter::Read(Story::ActionReader& reader)
{
    Condition::Read(reader);
    // Assigned directly and not through the setters: a record of a plain number comparison holds
    // an empty counterToCompare, which SetCounterToCompare would reject. The order must match
    // Write.
    this->value = reader.ReadInt();
    this->op = reader.ReadString();
    this->counter = reader.ReadString();
    this->counterToCompare = reader.ReadString();
}

//------------------------------------------------------------------------------
void CompareCounter::SetOperator(const zString& op)
{
    z_assert(op.IsValid());
    this->op = op;
}

void CompareCounter::SetCounter(const zString& s)
{
    z_assert(s.IsValid());
    this->counter = s;
}

void CompareCounter::SetCounterToCompare(const zString& s)
{
    // An empty name is refused, so this setter cannot switch back to value; parsing or reading a
    // record can.
    z_assert(s.IsValid());
    this->counterToCompare = s;
}
}
