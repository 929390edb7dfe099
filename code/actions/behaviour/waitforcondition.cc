#include "actions/behaviour/waitforcondition.h"

#include "game/gametimesource.h"
#include "story/actionreader.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::WaitForCondition, "Actions::WaitForCondition", Actions::WaitAction);

namespace Actions
{
//------------------------------------------------------------------------------
WaitForCondition::WaitForCondition()
{
    this->SetWaitTime(0.0);
    this->permanent = true;
}

WaitForCondition::~WaitForCondition()
{
}

//------------------------------------------------------------------------------
void WaitForCondition::ParseArgs(const Util::CmdLineArgs& args)
{
    this->condition = Conditions::Condition::CreateConditionFromString(args.GetStringArg("condition"));
    // the game action's part: the wait action's arguments do not apply
    VekAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
bool WaitForCondition::Trigger()
{
    if (!this->running)
    {
        return this->Start();
    }
    const double now = Game::GameTimeSource::Instance()->GetTime();
    this->duration -= now - this->startTime;
    this->startTime = now;
    if (!this->condition.isvalid())
    {
        return true;
    }
    // held: answering may drop the last other reference to this action
    Ptr<WaitForCondition> self(this);
    if (this->condition->Evaluate())
    {
        this->Finish();
        return false;
    }
    return true;
}

//------------------------------------------------------------------------------
//  The wait action's own fields are not saved: the wait time is always 0.
//------------------------------------------------------------------------------
void WaitForCondition::Write(Story::ActionReader& reader)
{
    ContinuousAction::Write(reader);
    reader.WriteBool(this->condition.isvalid());
    if (this->condition.isvalid())
    {
        this->condition->Write(reader);
    }
}

void WaitForCondition::Read(Story::ActionReader& reader)
{
    ContinuousAction::Read(reader);
    const bool hasCondition = reader.ReadBool();
    if (reader.HasFailed())
    {
        return;
    }
    if (!hasCondition)
    {
        reader.Refuse("wait for condition: no condition to wait for");
        return;
    }
    this->condition = reader.ReadCondition();
    // the time waited goes on from the load, not from game time 0
    if (Game::GameTimeSource::HasInstance())
    {
        this->startTime = Game::GameTimeSource::Instance()->GetTime();
    }
}
}
