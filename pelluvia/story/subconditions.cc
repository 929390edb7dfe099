/*
 * Keeps the ordered list of sub-conditions for composite conditions and does the work they share
 * on it. The list is filled by SetConditions, AddCondition, ParseArgs or Read, or by FillIfEmpty
 * from the kept text. Propagate, Validate and AssertValid work on the objects present and make
 * none, so a composite calls FillIfEmpty before them.
 */
#include "story/subconditions.h"

#include "kernel/zassert.h"
#include "story/actionreader.h"
#include "story/condition.h"

namespace Story
{
//------------------------------------------------------------------------------
SubConditions::SubConditions()
{
}

SubConditions::~SubConditions()
{
}

//------------------------------------------------------------------------------
void SubConditions::SetConditions(const Array& conditions)
{
    z_assert(conditions.Size());
    this->conditions = conditions;
}

void SubConditions::AddCondition(Conditions::Condition* condition)
{
    z_assert(condition);
    this->conditions.Append(condition);
}

void SubConditions::SetConditionCmd(const zString& Cmd)
{
    z_assert(Cmd.IsValid());
    // Objects already present are not made anew from this text; it counts only while the list is
    // empty.
    this->conditionCmd = Cmd;
}

void SubConditions::AssertNotEmpty(const char* expression) const
{
    if (this->IsEmpty())
    {
        // The reported place is this line whichever composite failed, so the expression text has
        // to carry the meaning.
        AssertFailed(expression, __FILE__, __LINE__);
    }
}

bool SubConditions::FillIfEmpty()
{
    if (!this->IsEmpty())
    {
        return false;
    }
    z_assert(this->conditionCmd.IsValid());
    this->SetConditions(Conditions::Condition::CreateConditionListFromString(this->conditionCmd));
    return true;
}

void SubConditions::ParseArgs(const Util::CmdLineArgs& args, Game::Entity* entity)
{
    const zString cmd = args.GetStringArg("conditions");
    this->SetConditions(Conditions::Condition::CreateConditionListFromString(cmd));
    // The entity may be null when arguments are parsed before SetEntity, in which case it is
    // handed down later.
    this->Propagate(entity);
    z_assert(this->conditions.Size() > 0);
    this->SetConditionCmd(cmd);
}

//------------------------------------------------------------------------------
void SubConditions::Propagate(Game::Entity* entity) const
{
    if (0 == entity)
    {
        return;
    }
    for (int i = 0; i < this->conditions.Size(); i++)
    {
        this->conditions[i]->SetEntity(entity);
    }
}

void SubConditions::AssertValid() const
{
    for (int i = 0; i < this->conditions.Size(); i++)
    {
        this->conditions[i]->AssertValid();
    }
}

bool SubConditions::Validate(const Ptr<Util::InfoLog>& log) const
{
    bool valid = true;
    for (int i = 0; i < this->conditions.Size(); i++)
    {
        // Validate stands left of "&&" so that it runs even when valid is already false; swapped,
        // the log would lack the reports after the first failure.
        valid = this->conditions[i]->Validate(log) && valid;
    }
    return valid;
}

//------------------------------------------------------------------------------
void SubConditions::Write(Story::ActionReader& reader)
{
    if (this->conditionCmd.IsValid())
    {
        this->FillIfEmpty();
    }
    // Without text and objects a count of 0 is written, and Read then adds nothing.
    reader.WriteInt(this->conditions.Size());
    for (int i = 0; i < this->conditions.Size(); i++)
    {
        this->conditions[i]->Write(reader);
    }
}

void SubConditions::Read(Story::ActionReader& reader)
{
    const int count = reader.ReadInt();
    // Testing HasFailed before each record keeps a damaged count from driving the loop on.
    for (int i = 0; (i < count) && !reader.HasFailed(); i++)
    {
        Ptr<Conditions::Condition> condition = reader.ReadCondition();
        if (condition.isvalid())
        {
            this->conditions.Append(condition);
        }
    }
}
}
