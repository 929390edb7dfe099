/*
 * Stores a time and an optional script name for other code to read through the getters; it
 * overrides no Execute, so no waiting is done here. ParseArgs fills both through the virtual
 * setters, while Read assigns the fields directly and so bypasses any overriding setter.
 */
#include "actions/cutscene/cutscenewaitfortimer.h"

#include "story/actionreader.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::CutsceneWaitForTimer, "Actions::CutsceneWaitForTimer", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::CutsceneWaitForTimer);

namespace Actions
{
//------------------------------------------------------------------------------
CutsceneWaitForTimer::CutsceneWaitForTimer() :
    time(0.0)
{
}

CutsceneWaitForTimer::~CutsceneWaitForTimer()
{
}

//------------------------------------------------------------------------------
void CutsceneWaitForTimer::ParseArgs(const Util::CmdLineArgs& args)
{
    // When both are given, "timestamp" wins: timestamp 12.5 with time 3 stores 12.5. "time" is
    // fetched only when "timestamp" is absent.
    this->SetTime(args.HasArg("timestamp") ? args.GetFloatArg("timestamp") : args.GetFloatArg("time"));
    if (args.HasArg("script"))
    {
        this->SetScript(args.GetStringArg("script"));
    }
    VekAction::ParseArgs(args);
}

void CutsceneWaitForTimer::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    reader.WriteString(this->script);
    // The field is a double, but SetTime takes a float, so narrowing it for the save loses
    // nothing.
    reader.WriteFloat(float(this->time));
}

void CutsceneWaitForTimer::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    this->script = reader.ReadString();
    this->time = reader.ReadFloat();
}

//------------------------------------------------------------------------------
void CutsceneWaitForTimer::SetTime(float seconds)
{
    this->time = seconds;
}

double CutsceneWaitForTimer::GetTime() const
{
    return this->time;
}

void CutsceneWaitForTimer::SetScript(const zString& s)
{
    this->script = s;
}

const zString& CutsceneWaitForTimer::GetScript() const
{
    return this->script;
}
}
