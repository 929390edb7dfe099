#include "actions/sequenceaction.h"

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
    this->actionList.Append(action);
    if (action->HasEntity() && !this->HasEntity())
    {
        this->SetEntity(action->GetEntity());
    }
}

//------------------------------------------------------------------------------
//  A child's step may drop the player's hold on the sequence: the sequence
//  and the stepped child are held while they run.
//------------------------------------------------------------------------------
bool SequenceAction::AdvanceToRunningChild()
{
    Ptr<SequenceAction> self(this);
    while (this->currAction < this->actionList.Size())
    {
        Ptr<Action> child = this->actionList[this->currAction];
        child->SetEntity(this->GetEntity());
        this->currActionName = child->GetRtti()->GetName();
        if (child->Trigger())
        {
            return true;
        }
        this->currAction++;
    }
    return false;
}

bool SequenceAction::Start()
{
    const bool started = ContinuousAction::Start();
    this->currAction = 0;
    const bool childRuns = this->AdvanceToRunningChild();
    return started && childRuns;
}

bool SequenceAction::Trigger()
{
    if (!this->running)
    {
        return this->Start();
    }
    Ptr<SequenceAction> self(this);
    if ((this->currAction >= 0) && (this->currAction < this->actionList.Size()))
    {
        Ptr<Action> child = this->actionList[this->currAction];
        child->SetEntity(this->GetEntity());
        if (child->Trigger())
        {
            return true;
        }
        this->currAction++;
        if (this->AdvanceToRunningChild())
        {
            return true;
        }
    }
    this->Finish();
    return false;
}

void SequenceAction::Finish()
{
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
    for (int i = (this->currAction < 0) ? 0 : this->currAction; i < this->actionList.Size(); i++)
    {
        sum += this->actionList[i]->GetRemainingTime();
    }
    return sum;
}

//------------------------------------------------------------------------------
void SequenceAction::Write(Story::ActionReader& reader)
{
    ContinuousAction::Write(reader);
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
    for (int i = 0; (i < count) && !reader.HasFailed(); i++)
    {
        Ptr<Action> child = reader.ReadAction();
        if (child.isvalid())
        {
            this->actionList.Append(child);
        }
    }
    // indices a game never writes would step past the children
    if (!reader.HasFailed() && ((count < 0) || (this->currAction < -1) || (this->currAction > count)))
    {
        reader.Refuse("sequence: child index out of range");
    }
}
}
