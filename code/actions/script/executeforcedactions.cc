/*
 * Carries an optional entity name from the arguments or a save to Execute, which resolves it at
 * that moment and then lets the base send the action.
 */
#include "actions/script/executeforcedactions.h"

#include "actions/script/scriptloading.h"
#include "story/actionreader.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::ExecuteForcedActions, "Actions::ExecuteForcedActions", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::ExecuteForcedActions);

namespace Actions
{
ExecuteForcedActions::ExecuteForcedActions()
{
}

ExecuteForcedActions::~ExecuteForcedActions()
{
}

void ExecuteForcedActions::ParseArgs(const Util::CmdLineArgs& args)
{
    if (args.HasArg("who"))
    {
        this->who = args.GetStringArg("who");
    }
    VekAction::ParseArgs(args);
}

void ExecuteForcedActions::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    WriteLaterFieldsMark(reader);
    reader.WriteString(this->who);
}

void ExecuteForcedActions::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    // Without the mark nothing more is read and "who" keeps its present value.
    if (ReadLaterFieldsMark(reader))
    {
        this->who = reader.ReadString();
    }
}

void ExecuteForcedActions::Execute()
{
    // A non-empty "who" is looked up on each run, so the entity is one that bears the name now,
    // not at parsing.
    if (!ResolveWho(this, this->who, "ExecuteForcedActions action: no entity set"))
    {
        return;
    }
    VekAction::Execute();
}
}
