/*
 * Picks one of two action sequences by a condition and runs it either in one go or step by step.
 * Execute and Trigger both get their answer from Ask, but only Trigger records it in currState,
 * which the next step compares with the new answer to notice a switch. The condition and the then
 * sequence must be set before running, validity checks or saving, while the else sequence may stay
 * null throughout. Write and Read must keep the same field order.
 */
#include "actions/ifthenelseaction.h"

#include "kernel/zassert.h"
#include "story/actionreader.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::IfThenElseAction, "Actions::IfThenElseAction", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::IfThenElseAction);

namespace Actions
{
//------------------------------------------------------------------------------
IfThenElseAction::IfThenElseAction() :
    currState(ITS_IF)
{
}

IfThenElseAction::~IfThenElseAction()
{
}

//------------------------------------------------------------------------------
void IfThenElseAction::SetCondition(Conditions::Condition* c)
{
    z_assert(c != 0);
    this->condition = c;
}

void IfThenElseAction::SetThenBlock(Action* then)
{
    z_assert(then != 0);
    // Each call starts a fresh sequence, so a second call replaces the earlier block instead of
    // adding to it.
    this->thenActionList = SequenceAction::Create();
    this->thenActionList->AppendAction(then);
}

void IfThenElseAction::SetElseBlock(Action* elseBlock)
{
    z_assert(elseBlock != 0);
    this->elseActionList = SequenceAction::Create();
    this->elseActionList->AppendAction(elseBlock);
}

//------------------------------------------------------------------------------
void IfThenElseAction::AssertValid()
{
    z_assert(this->condition != 0);
    z_assert(this->thenActionList != 0);
    this->condition->AssertValid();
    this->thenActionList->AssertValid();
    if (this->elseActionList.isvalid())
    {
        this->elseActionList->AssertValid();
    }
}

void IfThenElseAction::SetEntity(Game::Entity* v)
{
    VekAction::SetEntity(v);
    if (this->thenActionList.isvalid())
    {
        this->thenActionList->SetEntity(v);
    }
    if (this->elseActionList.isvalid())
    {
        this->elseActionList->SetEntity(v);
    }
    // The condition is given the entity only here. Trigger passes it on to the branch alone, so a
    // condition set after this call has not received it.
    if (this->condition.isvalid())
    {
        this->condition->SetEntity(v);
    }
}

//------------------------------------------------------------------------------
bool IfThenElseAction::Ask()
{
    z_assert(this->condition != 0);
    // The then sequence is demanded even when the answer turns out false, so callers may use it
    // without a null test.
    z_assert(this->thenActionList != 0);
    this->condition->AssertValid();
    return this->condition->Evaluate();
}

void IfThenElseAction::Execute()
{
    // held: the branch may drop the last other hold on this action
    Ptr<IfThenElseAction> self(this);
    // The local Ptr keeps the branch alive while it executes, even if the member is replaced
    // meanwhile. currState is left alone, so GetCurrentState still gives the last triggered
    // answer.
    Ptr<SequenceAction> branch = this->Ask() ? this->thenActionList : this->elseActionList;
    if (!branch.isvalid())
    {
        return;
    }
    if (branch->HasEntity())
    {
        branch->SetEntity(this->GetEntity());
    }
    branch->AssertValid();
    branch->Execute();
}

//------------------------------------------------------------------------------
//  A switch of branches finishes the one left: it was started and would
//  otherwise keep its running child (and whatever state that child holds)
//  started for ever.
//------------------------------------------------------------------------------
bool IfThenElseAction::Trigger()
{
    Ptr<IfThenElseAction> self(this);
    // The old answer must be taken before Ask's result overwrites it. Going from 1 to 2 finishes
    // the then sequence, 2 to 2 finishes nothing, and 0 means no branch was taken yet.
    const int previous = this->currState;
    this->currState = this->Ask() ? ITS_THEN : ITS_ELSE;
    if ((previous != ITS_IF) && (previous != this->currState))
    {
        Ptr<SequenceAction> left = (previous == ITS_THEN) ? this->thenActionList : this->elseActionList;
        // The branch left can be null, when the last answer was false without an else sequence, or
        // may already have ended by itself. Neither is to be finished.
        if (left.isvalid() && left->IsRunning())
        {
            left->Finish();
        }
    }
    Ptr<SequenceAction> branch;
    switch (this->currState)
    {
        case ITS_THEN:
            branch = this->thenActionList;
            break;
        case ITS_ELSE:
            branch = this->elseActionList;
            if (!branch.isvalid())
            {
                return false;
            }
            break;
        default:
            FatalError("some wired error in if-then-else action ::Trigger");
    }
    // The entity is handed over on every step, so a branch set or read after SetEntity still gets
    // it before it is checked and stepped.
    branch->SetEntity(this->GetEntity());
    branch->AssertValid();
    return branch->Trigger();
}

//------------------------------------------------------------------------------
bool IfThenElseAction::Validate(Ptr<Util::InfoLog> log)
{
    zString section("<");
    section.Append(this->GetRtti()->GetName());
    section.Append(">");
    log->BeginSection(section);
    bool valid = true;
    if (!this->condition.isvalid())
    {
        log->AddEntry("No condition assigned!");
        valid = false;
    }
    if (!this->thenActionList.isvalid())
    {
        log->AddEntry("No then action list assigned!");
        valid = false;
    }
    // The parts are visited only when both required ones exist, since they are dereferenced below.
    if (valid)
    {
        // Validate stands left of && so that it runs even after an earlier failure. With the
        // condition invalid, the sequences still add their reports and the result stays false.
        valid = this->condition->Validate(log) && valid;
        log->BeginSection("<ThenActionList>");
        valid = this->thenActionList->Validate(log) && valid;
        log->EndSection("</ThenActionList>");
        if (this->elseActionList.isvalid())
        {
            log->BeginSection("<ElseActionList>");
            valid = this->elseActionList->Validate(log) && valid;
            log->EndSection("</ElseActionList>");
        }
    }
    zString end("</");
    end.Append(this->GetRtti()->GetName());
    end.Append(">");
    log->EndSection(end);
    return valid;
}

//------------------------------------------------------------------------------
void IfThenElseAction::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    reader.WriteInt(this->currState);
    this->condition->Write(reader);
    this->thenActionList->Write(reader);
    // This flag tells Read whether another sequence follows.
    reader.WriteBool(this->elseActionList.isvalid());
    if (this->elseActionList.isvalid())
    {
        this->elseActionList->Write(reader);
    }
}

Ptr<SequenceAction> IfThenElseAction::ReadSequence(Story::ActionReader& reader)
{
    Ptr<Action> read = reader.ReadAction();
    if (!read.isvalid())
    {
        return Ptr<SequenceAction>();
    }
    // Classes derived from SequenceAction pass too, and the test is what makes the static_cast
    // below valid.
    if (!read->IsA(SequenceAction::RTTI))
    {
        reader.Refuse("if-then-else: a branch that is no sequence");
        return Ptr<SequenceAction>();
    }
    return static_cast<SequenceAction*>(read.get());
}

//------------------------------------------------------------------------------
//  The record comes from a saved game: what the program's own checks would
//  stop at fails the reader instead, and the caller drops the action.
//------------------------------------------------------------------------------
void IfThenElseAction::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    this->currState = reader.ReadInt();
    // The range is judged only if the read succeeded. 0 to 2 pass, 3 is refused.
    if (!reader.HasFailed() && ((this->currState < ITS_IF) || (this->currState > ITS_ELSE)))
    {
        reader.Refuse("if-then-else: branch out of range");
        return;
    }
    Ptr<Conditions::Condition> c = reader.ReadCondition();
    // SetCondition asserts on null, which would stop the program over a damaged record.
    if (c.isvalid())
    {
        this->SetCondition(c);
    }
    this->thenActionList = ReadSequence(reader);
    if (reader.ReadBool())
    {
        this->elseActionList = ReadSequence(reader);
    }
}
}
