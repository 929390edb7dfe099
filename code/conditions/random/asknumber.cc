/*
 * Tests a rolled number, kept by name in the random number manager, against a fixed one. Parsing
 * settles the name and the number, so evaluation reads just the roll. Writing and reading carry
 * the settled number, so a loaded condition compares with the value it was saved with and does not
 * consult a counter.
 */
#include "conditions/random/asknumber.h"

#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "managers/variables/countermanager.h"
#include "managers/variables/vekrandomnumbermanager.h"
#include "story/actionreader.h"

FOUNDATION_IMPLEMENT_CLASS(Conditions::AskNumber, "Conditions::AskNumber", Conditions::Condition);
MESSAGE_IMPLEMENT_ID(Conditions::AskNumber);

namespace Conditions
{
//------------------------------------------------------------------------------
AskNumber::AskNumber() :
    compareNumber(0)
{
}

AskNumber::~AskNumber()
{
}

//------------------------------------------------------------------------------
void AskNumber::ParseArgs(const Util::CmdLineArgs& args)
{
    if (args.HasArg("name"))
    {
        this->SetName(args.GetStringArg("name"));
    }
    if (args.HasArg("number"))
    {
        this->compareNumber = args.GetIntArg("number");
    }
    else if (args.HasArg("counter"))
    {
        this->compareNumber = Managers::CounterManager::Instance()->GetCounter(args.GetStringArg("counter"));
    }
    else
    {
        FatalError("AskNumber: number or counter argument must be valid");
    }
}

void AskNumber::AssertValid()
{
    z_assert(this->compareNumber > 0);
}

//------------------------------------------------------------------------------
bool AskNumber::Evaluate()
{
    Managers::VekRandomNumberManager* numbers = Managers::VekRandomNumberManager::Instance();
    // The check for the variable comes first and && stops there, so no roll is fetched for a name
    // without one. With compareNumber 3, a roll of 3 gives true; a roll of 4 or none gives false.
    return numbers->HasRandomNumberVariable(this->name) && (numbers->GetRandomNumber(this->name) == this->compareNumber);
}

//------------------------------------------------------------------------------
void AskNumber::Write(Story::ActionReader& reader)
{
    Condition::Write(reader);
    reader.WriteInt(this->compareNumber);
    reader.WriteString(this->name);
}

void AskNumber::Read(Story::ActionReader& reader)
{
    Condition::Read(reader);
    this->compareNumber = reader.ReadInt();
    // Assigned directly and not through SetName, whose assertion would stop the load of a record
    // with an empty name.
    this->name = reader.ReadString();
}

//------------------------------------------------------------------------------
void AskNumber::SetName(const zString& s)
{
    z_assert(s.IsValid());
    this->name = s;
}
}
