/*
 * Keeps a flat list of child actions and steps through it with one index, currAction. The Append
 * methods fill the list; then Trigger drives the run: it calls Start when idle, otherwise
 * AdvanceToRunningChild, and Finish once no child is left. Start and Finish both bring the index
 * back to -1 at the end of a run, so the next Trigger begins again at child 0. Execute bypasses
 * this stepping and runs all children in one call. The index effectiveAction plays no part in the
 * run and only selects the child for ShowActionInfo.
 */
#include "actions/sequenceaction.h"

#include "actions/actionlist.h"
#include "kernel/zassert.h"
#include "story/actionreader.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::SequenceAction, "Actions::SequenceAction", Actions::ContinuousAction);

namespace Actions
{
//------------------------------------------------------------------------------
SequenceAction::SequenceAction() :
    currAction(-1),
    effectiveAction(-1)
{
}

SequenceAction::~SequenceAction()
{
}

//------------------------------------------------------------------------------
void SequenceAction::AppendAction(Action* action)
{
    z_assert(0 != action);
    // The hold keeps the action usable up to the entity check at the end; in the list branch the
    // sequence stores the listed actions but not the list itself.
    Ptr<Action> held(action);
    if (action->IsA(ActionList::RTTI))
    {
        const zArray<Ptr<Action>> listed = static_cast<ActionList*>(action)->GetActions();
        for (int i = 0; i < listed.Size(); i++)
        {
            // The temporary sequence flattens nested lists before its children are copied over
            // with the mark. Appending the list (A, (B, C)) to an empty sequence gives the
            // children A, B, C, with effectiveAction going 0, 1, 2. An entity carried by a listed
            // action stops at the temporary sequence; only the list's own entity is considered
            // below.
            Ptr<SequenceAction> unfolded = SequenceAction::Create();
            unfolded->AppendAction(listed[i]);
            this->AppendChildrenOf(unfolded);
        }
    }
    else
    {
        this->actionList.Append(action);
    }
    if (action->HasEntity() && !this->HasEntity())
    {
        this->SetEntity(action->GetEntity());
    }
}

// Unlike the one-argument form, this neither unfolds a list, which stays a single child, nor takes
// over the child's entity.
void SequenceAction::AppendAction(Action* action, bool markEffective)
{
    z_assert(0 != action);
    if (markEffective)
    {
        // Taken before the append, the size is the index the new child will get: with 3 children
        // present, the mark becomes 3.
        this->effectiveAction = this->actionList.Size();
    }
    this->actionList.Append(action);
}

void SequenceAction::AppendActions(const zArray<Ptr<Action>>& actions)
{
    for (int i = 0; i < actions.Size(); i++)
    {
        Ptr<SequenceAction> unfolded = SequenceAction::Create();
        unfolded->AppendAction(actions[i]);
        this->AppendChildrenOf(unfolded);
    }
}

void SequenceAction::AppendChildrenOf(SequenceAction* other)
{
    z_assert(0 != other);
    for (int i = 0; i < other->actionList.Size(); i++)
    {
        // The child objects are shared, not cloned: afterwards both sequences refer to the same
        // ones.
        this->AppendAction(other->actionList[i], true);
    }
}

//------------------------------------------------------------------------------
//  A child's step may drop the player's hold on the sequence: the sequence
//  and the stepped child are held while they run.
//
//  A child's step may also finish this sequence (a stop of its being's
//  running action, which is this sequence): the children are counted here,
//  not by currAction, so the rest of the script runs once from the next
//  child instead of starting over at child 0 for ever.
//------------------------------------------------------------------------------
bool SequenceAction::AdvanceToRunningChild()
{
    Ptr<SequenceAction> self(this);
    // With one-shot children A and B and a continuous C, a call from index 0 steps all three and
    // returns true with currAction at 2; the next call steps C again and goes no further until C
    // answers false.
    for (int index = this->currAction; (index >= 0) && (index < this->actionList.Size()); index++)
    {
        this->currAction = index;
        Ptr<Action> child = this->actionList[index];
        child->SetEntity(this->GetEntity());
        this->currActionName = child->GetRtti()->GetName();
        const bool childRuns = child->Trigger();
        // Written again because the child's step may have called Finish on this sequence, which
        // sets the index to -1. The running flag below is set again for the same reason, so that
        // the next Trigger resumes here instead of going through Start.
        this->currAction = index;
        if (childRuns)
        {
            this->running = true;
            return true;
        }
    }
    // The child count marks "past the last child" only briefly: Start sets it back to -1, and
    // Trigger does so through Finish.
    this->currAction = this->actionList.Size();
    return false;
}

//------------------------------------------------------------------------------
//  A start that runs every child to its end ends the run too: left marked
//  running past its last child, the next Trigger would only finish it, and a
//  state's frame actions would run every other frame.
//------------------------------------------------------------------------------
bool SequenceAction::Start()
{
    const bool started = ContinuousAction::Start();
    // The index must be set before the advance, whose loop takes no step from -1. An empty
    // sequence finds no child at 0 and ends at once.
    this->currAction = 0;
    const bool childRuns = this->AdvanceToRunningChild();
    if (!childRuns)
    {
        this->currAction = -1;
        this->currActionName = zString();
        this->running = false;
    }
    return started && childRuns;
}

bool SequenceAction::Trigger()
{
    if (!this->running)
    {
        return this->Start();
    }
    Ptr<SequenceAction> self(this);
    // An index equal to the child count, which Read accepts, takes no step and goes straight to
    // Finish.
    if ((this->currAction >= 0) && (this->currAction < this->actionList.Size()) && this->AdvanceToRunningChild())
    {
        return true;
    }
    this->Finish();
    return false;
}

void SequenceAction::Finish()
{
    // After a normal end the index equals the child count, so no child is finished a second time.
    // Only a run stopped midway still has a current child to finish, and this has to happen before
    // the index is cleared.
    if ((this->currAction >= 0) && (this->currAction < this->actionList.Size()))
    {
        Action* child = this->actionList[this->currAction];
        if (child->IsA(ContinuousAction::RTTI))
        {
            static_cast<ContinuousAction*>(child)->Finish();
        }
    }
    this->currAction = -1;
    this->currActionName = zString();
    ContinuousAction::Finish();
}

void SequenceAction::Execute()
{
    // The copy holds the children and fixes the loop, so a child that changes this sequence's list
    // while executing does not disturb it.
    const zArray<Ptr<Action>> children = this->actionList;
    for (int i = 0; i < children.Size(); i++)
    {
        children[i]->SetEntity(this->GetEntity());
    }
    this->AssertValid();
    for (int i = 0; i < children.Size(); i++)
    {
        children[i]->Execute();
    }
}

//------------------------------------------------------------------------------
double SequenceAction::GetDuration() const
{
    double sum = 0.0;
    // With remaining times of 2, 3 and 4, the sum is 9 when idle, 7 at index 1 and 0 past the last
    // child.
    for (int i = (this->currAction < 0) ? 0 : this->currAction; i < this->actionList.Size(); i++)
    {
        sum += this->actionList[i]->GetRemainingTime();
    }
    return sum;
}

//------------------------------------------------------------------------------
//  The hooks reach only FSMActions by type: a continuous child keeps running
//  through a reset, and the sequence goes on at its first child.
//------------------------------------------------------------------------------
void SequenceAction::Signal(int value)
{
    for (int i = 0; i < this->actionList.Size(); i++)
    {
        if (this->actionList[i]->IsA(FSMAction::RTTI))
        {
            static_cast<FSMAction*>(this->actionList[i].get())->Signal(value);
        }
    }
}

void SequenceAction::Reset()
{
    for (int i = 0; i < this->actionList.Size(); i++)
    {
        if (this->actionList[i]->IsA(FSMAction::RTTI))
        {
            static_cast<FSMAction*>(this->actionList[i].get())->Reset();
        }
    }
    // On an idle sequence this changes nothing in the stepping, since the next Trigger goes
    // through Start, which sets 0 itself.
    this->currAction = 0;
}

void SequenceAction::OnStateLeave()
{
    for (int i = 0; i < this->actionList.Size(); i++)
    {
        if (this->actionList[i]->IsA(FSMAction::RTTI))
        {
            static_cast<FSMAction*>(this->actionList[i].get())->OnStateLeave();
        }
    }
}

//------------------------------------------------------------------------------
void SequenceAction::PassEntityToCurrentAction()
{
    // Stepping hands the entity on anyway; this call serves a change of entity that the current
    // child must see before its next step.
    if (this->currAction >= 0)
    {
        z_assert(this->currAction < this->actionList.Size());
        this->actionList[this->currAction]->SetEntity(this->GetEntity());
    }
}

void SequenceAction::ShowActionInfo()
{
    if (this->actionList.IsEmpty())
    {
        return;
    }
    if (this->effectiveAction < 0)
    {
        this->actionList.Back()->ShowInfo();
        return;
    }
    z_assert2(this->effectiveAction < this->actionList.Size(),
              "SequenceAction::ShowActionInfo: effective action index out of bounds");
    this->actionList[this->effectiveAction]->ShowInfo();
}

//------------------------------------------------------------------------------
void SequenceAction::Write(Story::ActionReader& reader)
{
    ContinuousAction::Write(reader);
    // The count precedes the children because Read needs it to know how many records follow.
    reader.WriteInt(this->actionList.Size());
    reader.WriteInt(this->currAction);
    reader.WriteInt(this->effectiveAction);
    for (int i = 0; i < this->actionList.Size(); i++)
    {
        this->actionList[i]->Write(reader);
    }
}

void SequenceAction::Read(Story::ActionReader& reader)
{
    ContinuousAction::Read(reader);
    const int count = reader.ReadInt();
    this->currAction = reader.ReadInt();
    this->effectiveAction = reader.ReadInt();
    // Children are added to the existing list, so Read expects a newly made sequence. The failure
    // test ends the loop early when a damaged record gives a huge count.
    for (int i = 0; (i < count) && !reader.HasFailed(); i++)
    {
        Ptr<Action> child = reader.ReadAction();
        if (child.isvalid())
        {
            this->actionList.Append(child);
        }
    }
    // indices a game never writes would step past the children
    if (!reader.HasFailed() && ((count < 0) || (this->currAction < -1) || (this->currAction > count) ||
                                (this->effectiveAction < -1) || (this->effectiveAction >= count)))
    {
        // With 3 children, currAction may be -1 to 3, where 3 means past the last, but
        // effectiveAction only -1 to 2, because ShowActionInfo uses it as an index.
        reader.Refuse("sequence: child index out of range");
    }
}
}
