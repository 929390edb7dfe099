/*
 * Asks the random number manager to create a random number from a name and a number of sides. The
 * name may be left out, but the side count must be at least 1. That rule is tested in two ways:
 * Validate puts it to a report, and AssertValid, which Execute calls first, stops on it.
 */
#include "actions/random/createrandomnumber.h"

#include "actions/validationreport.h"
#include "kernel/zassert.h"
#include "managers/variables/vekrandomnumbermanager.h"
#include "story/actionreader.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::CreateRandomNumber, "Actions::CreateRandomNumber", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::CreateRandomNumber);

namespace Actions
{
//------------------------------------------------------------------------------
CreateRandomNumber::CreateRandomNumber() :
    numberSidesCube(0)
{
}

CreateRandomNumber::~CreateRandomNumber()
{
}

//------------------------------------------------------------------------------
void CreateRandomNumber::ParseArgs(const Util::CmdLineArgs& args)
{
    // A missing name is allowed and leaves the field as it was, but a name that is given must not
    // be empty, because SetName asserts on it.
    if (args.HasArg("name"))
    {
        this->SetName(args.GetStringArg("name"));
    }
    // The value is stored without a range check, so 0 or a negative count gets through parsing and
    // is caught later by Validate or AssertValid. A new action starts at 0 and so fails both until
    // a count is set.
    this->numberSidesCube = args.GetIntArg("cubeSides");
    VekAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
void CreateRandomNumber::AssertValid()
{
    z_assert2(this->numberSidesCube > 0, "CreateRandomNumber: \"cubeSides\" must be 1 or more");
}

bool CreateRandomNumber::Validate(Ptr<Util::InfoLog> log)
{
    ValidationReport report(log, this);
    // The same limit as in AssertValid, so keep the two in step: 1 passes, 0 and -1 do not.
    report.Check(this->numberSidesCube > 0, "Sides", "The die needs at least one side!");
    return report.End();
}

//------------------------------------------------------------------------------
void CreateRandomNumber::Execute()
{
    this->AssertValid();
    Managers::VekRandomNumberManager::Instance()->CreateRandomNumber(this->name, this->numberSidesCube);
}

//------------------------------------------------------------------------------
void CreateRandomNumber::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    // The count is saved before the name, the reverse of the order in ParseArgs; Read depends on
    // this order.
    reader.WriteInt(this->numberSidesCube);
    reader.WriteString(this->name);
}

void CreateRandomNumber::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    this->numberSidesCube = reader.ReadInt();
    this->name = reader.ReadString();
}

//------------------------------------------------------------------------------
void CreateRandomNumber::SetName(const zString& s)
{
    z_assert(s.IsValid());
    this->name = s;
}
}
