/*
 * Sends an entity either a new action to run or a stop, depending on whether a script name is set.
 * Execute settles the entity, loads the script through LoadOneScriptAction, wraps the result in a
 * SequenceAction and hands that over in a Message::ActionStart. ParseArgs, the setters or Read
 * supply the two strings beforehand.
 */
#include "actions/script/setforcedactionscript.h"

#include "actions/script/scriptloading.h"
#include "actions/sequenceaction.h"
#include "kernel/zassert.h"
#include "msg/behaviour/actionstart.h"
#include "msg/behaviour/actionstop.h"
#include "story/actionreader.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::SetForcedActionScript, "Actions::SetForcedActionScript", Actions::Action);
MESSAGE_IMPLEMENT_ID(Actions::SetForcedActionScript);

namespace Actions
{
SetForcedActionScript::SetForcedActionScript()
{
}

SetForcedActionScript::~SetForcedActionScript()
{
}

//------------------------------------------------------------------------------
void SetForcedActionScript::ParseArgs(const Util::CmdLineArgs& args)
{
    if (args.HasArg("script"))
    {
        this->script = args.GetStringArg("script");
    }
    // Without this argument an earlier SetWho stays in force.
    if (args.HasArg("who"))
    {
        this->who = args.GetStringArg("who");
    }
    VekAction::ParseArgs(args);
}

void SetForcedActionScript::Execute()
{
    if (!ResolveWho(this, this->who, "SetForcedActionScript action: no entity set"))
    {
        return;
    }
    // held: the entity's handlers may drop it
    Ptr<Game::Entity> target = this->GetEntity();
    // An empty name is a valid order, not an error, and has to be caught before the loader, which
    // is given real names only.
    if (this->script.IsEmpty())
    {
        Ptr<Message::ActionStop> stop = Message::ActionStop::Create();
        target->HandleMessage(stop);
        return;
    }
    Ptr<Action> scriptAction = LoadOneScriptAction(this->script);
    Ptr<SequenceAction> sequence = SequenceAction::Create();
    z_assert(sequence.isvalid());
    // Appended by the unfolding form, so the actions of an ActionList become single steps that can
    // spread over several frames.
    sequence->AppendAction(scriptAction);
    this->action = sequence.get();
    z_assert(this->action.isvalid());
    Ptr<Message::ActionStart> start = Message::ActionStart::Create();
    start->SetAction(this->action);
    start->SetFlag(1);
    target->HandleMessage(start);
}

//------------------------------------------------------------------------------
void SetForcedActionScript::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    reader.WriteString(this->script);
    reader.WriteString(this->who);
}

void SetForcedActionScript::Read(Story::ActionReader& reader)
{
    // Reads in the order of Write. The built sequence is not part of the record, so a loaded
    // action has none until it executes.
    VekAction::Read(reader);
    this->script = reader.ReadString();
    this->who = reader.ReadString();
}
}
