/*
 * Negates the answer of one sub-condition and hands the other calls on to it. The sub-condition
 * comes from SetCondition, ParseArgs or Read, or FillIfEmpty makes it from the kept text when
 * Validate, AssertValid, Evaluate or Write finds none. PropagateEntity does nothing while the
 * entity or the sub-condition is missing, so SetEntity may come before there is a sub-condition.
 */
#include "story/not.h"

#include "kernel/zassert.h"
#include "story/actionreader.h"

FOUNDATION_IMPLEMENT_CLASS(Conditions::Not, "Conditions::Not", Conditions::Condition);
MESSAGE_IMPLEMENT_ID(Conditions::Not);

namespace Conditions
{
//------------------------------------------------------------------------------
Not::Not()
{
}

Not::~Not()
{
}

//------------------------------------------------------------------------------
void Not::SetCondition(Condition* condition)
{
    z_assert(condition);
    this->condition = condition;
}

void Not::SetConditionCmd(const zString& Cmd)
{
    // A new text leaves an existing sub-condition in place, because FillIfEmpty reads the text
    // only while there is no object.
    z_assert(Cmd.IsValid());
    this->conditionCmd = Cmd;
}

bool Not::FillIfEmpty()
{
    if (this->condition.isvalid())
    {
        return false;
    }
    z_assert(this->conditionCmd.IsValid());
    this->SetCondition(Condition::CreateConditionFromString(this->conditionCmd));
    return true;
}

void Not::PropagateEntity()
{
    if (this->entity.isvalid() && this->condition.isvalid())
    {
        this->condition->SetEntity(this->entity);
    }
}

//------------------------------------------------------------------------------
void Not::ParseArgs(const Util::CmdLineArgs& args)
{
    const zString cmd = args.GetStringArg("condition");
    // Replaces an earlier sub-condition, and the text is kept only once the object is known to
    // exist.
    this->condition = Condition::CreateConditionFromString(cmd);
    z_assert(this->condition.isvalid());
    this->PropagateEntity();
    this->SetConditionCmd(cmd);
}

bool Not::Validate(Ptr<Util::InfoLog> log)
{
    this->FillIfEmpty();
    this->PropagateEntity();
    return this->condition->Validate(log);
}

void Not::AssertValid()
{
    this->FillIfEmpty();
    this->PropagateEntity();
    this->condition->AssertValid();
}

bool Not::Evaluate()
{
    // Only a sub-condition made just now gets the entity and the check; one already present is
    // asked directly.
    if (this->FillIfEmpty())
    {
        this->PropagateEntity();
        z_assert(this->condition.isvalid());
        this->condition->AssertValid();
    }
    // held while asked: an answering property may change the tree
    Ptr<Condition> asked = this->condition;
    return !asked->Evaluate();
}

void Not::SetEntity(Game::Entity* gameEntity)
{
    z_assert(gameEntity);
    this->entity = gameEntity;
    this->PropagateEntity();
}

//------------------------------------------------------------------------------
void Not::Write(Story::ActionReader& reader)
{
    // the text is not saved: a Not not asked yet is saved with what it would make
    if (this->conditionCmd.IsValid())
    {
        this->FillIfEmpty();
    }
    z_assert(this->condition.isvalid());
    // Read takes the two parts back in this same order.
    Condition::Write(reader);
    this->condition->Write(reader);
}

void Not::Read(Story::ActionReader& reader)
{
    Condition::Read(reader);
    Ptr<Condition> read = reader.ReadCondition();
    // When the reader yields nothing, the sub-condition already held stays instead of becoming
    // null.
    if (read.isvalid())
    {
        this->condition = read;
    }
}
}
