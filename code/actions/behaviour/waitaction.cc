/*
 * Counts a wait down in game time. The first Trigger goes through Start, which loads the remaining
 * time and either begins the run or answers false at once. Later calls take off the time passed
 * since the previous step, until Finish refills the remaining time for another run.
 */
#include "actions/behaviour/waitaction.h"

#include "game/gametimesource.h"
#include "story/actionreader.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::WaitAction, "Actions::WaitAction", Actions::ContinuousAction);

namespace Actions
{
//------------------------------------------------------------------------------
WaitAction::WaitAction() :
    waitTime(0.0),
    permanent(false)
{
}

WaitAction::~WaitAction()
{
}

//------------------------------------------------------------------------------
void WaitAction::ParseArgs(const Util::CmdLineArgs& args)
{
    // Sets the remaining time along with the wait time. A duration of 5 stays 5 when permanent is
    // false, but both values go back to 0 when it is true.
    this->SetWaitTime(args.GetFloatArg("duration"));
    if (args.HasArg("permanent"))
    {
        this->permanent = args.GetBoolArg("permanent");
        if (this->permanent)
        {
            this->SetWaitTime(0.0);
        }
    }
    if (args.HasArg("who"))
    {
        Game::Entity* found = FindLiveEntityByName(args.GetStringArg("who"));
        if (0 == found)
        {
            return;
        }
        this->SetEntity(found);
    }
    ContinuousAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
bool WaitAction::Start()
{
    this->duration = this->waitTime;
    if (this->permanent || (this->waitTime > 0.0))
    {
        ContinuousAction::Start();
        return true;
    }
    return false;
}

bool WaitAction::Trigger()
{
    if (!this->running)
    {
        return this->Start();
    }
    if (this->permanent)
    {
        return true;
    }
    const double now = Game::GameTimeSource::Instance()->GetTime();
    // With duration 2.0 and startTime 10.0, a step at 10.5 leaves 1.5 and moves startTime to 10.5;
    // a step at 12.1 leaves about -0.1 and finishes. Without moving startTime, the first half
    // second would be taken off twice.
    this->duration -= now - this->startTime;
    this->startTime = now;
    if (this->duration > 0.0)
    {
        return true;
    }
    this->Finish();
    return false;
}

void WaitAction::Finish()
{
    ContinuousAction::Finish();
    this->duration = this->waitTime;
}

void WaitAction::Signal(int)
{
}

//------------------------------------------------------------------------------
void WaitAction::Write(Story::ActionReader& reader)
{
    ContinuousAction::Write(reader);
    reader.WriteFloat(float(this->waitTime));
    reader.WriteFloat(float(this->duration));
    reader.WriteBool(this->permanent);
}

void WaitAction::Read(Story::ActionReader& reader)
{
    ContinuousAction::Read(reader);
    this->waitTime = reader.ReadFloat();
    // Moves past the second copy of the remaining time; without this call ReadBool would start at
    // the wrong place in the record.
    reader.ReadFloat();
    this->permanent = reader.ReadBool();
    if (Game::GameTimeSource::HasInstance())
    {
        this->startTime = Game::GameTimeSource::Instance()->GetTime();
    }
}
}
