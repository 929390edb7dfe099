/*
 * Turns a script name into a running action: the script is loaded, wrapped in a plain or timed
 * sequence, given this action's entity and started by the action manager. Parsing settles the name
 * and the entity beforehand, and the wrapper stays reachable through GetAction afterwards.
 */
#include "actions/script/runactionscript.h"

#include "actions/cutscene/timedsequenceaction.h"
#include "actions/script/scriptloading.h"
#include "actions/sequenceaction.h"
#include "kernel/zassert.h"
#include "managers/story/actionmanager.h"
#include "story/actionreader.h"
#include "ui/console.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::RunActionScript, "Actions::RunActionScript", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::RunActionScript);

namespace Actions
{
RunActionScript::RunActionScript() :
    useTimedSequence(false)
{
}

RunActionScript::~RunActionScript()
{
}

//------------------------------------------------------------------------------
void RunActionScript::ParseArgs(const Util::CmdLineArgs& args)
{
    if (!args.HasArg("script"))
    {
        FatalError("RunActionScript action: missing script name");
    }
    this->script = args.GetStringArg("script");
    if (!args.HasArg("who"))
    {
        VekAction::ParseArgs(args);
        return;
    }
    this->who = args.GetStringArg("who");
    zArray<Ptr<Game::Entity>> found = FindLiveEntitiesNamed(this->who);
    // With no match the entity is left as it was, and Execute can still run the script without
    // one.
    if (found.Size() > 0)
    {
        this->SetEntity(found[0]);
    }
    // with several of the name the first is taken, but its further arguments stay unread
    if (1 == found.Size())
    {
        VekAction::ParseArgs(args);
    }
}

//------------------------------------------------------------------------------
void RunActionScript::Execute()
{
    // Checked again because SetScript or a loaded save can leave the name empty without passing
    // through ParseArgs.
    if (this->script.IsEmpty())
    {
        FatalError("RunActionScript action: missing script name");
    }
    // Each run builds a new wrapper, which replaces the one held from the run before.
    Ptr<Action> scriptAction = LoadOneScriptAction(this->script);
    if (this->useTimedSequence)
    {
        // an in-game cut-scene: the whole script laid out on the cut-scene clock
        Ptr<TimedSequenceAction> timed = TimedSequenceAction::Create();
        z_assert(timed.isvalid());
        timed->AppendActions(scriptAction);
        this->action = timed.get();
    }
    else
    {
        Ptr<SequenceAction> sequence = SequenceAction::Create();
        z_assert(sequence.isvalid());
        sequence->AppendAction(scriptAction);
        this->action = sequence.get();
    }
    z_assert(this->action.isvalid());
    // The entity goes to the wrapper, once the script is in it; without an entity the wrapper is
    // started as created.
    if (this->HasEntity())
    {
        this->action->SetEntity(this->GetEntity());
    }
    UI::Console::Instance()->Printf("RunActionScript: script=%s", this->script.Get());
    // held: the manager may run the script at once, and the script may drop this action
    Ptr<Action> started = this->action;
    Managers::ActionManager::Instance()->StartAction(started);
}

//------------------------------------------------------------------------------
void RunActionScript::Write(Story::ActionReader& reader)
{
    // Goes to Action, not VekAction, so the game action's own part stays out of the save; Read
    // must call the same base.
    Action::Write(reader);
    reader.WriteString(this->script);
}

void RunActionScript::Read(Story::ActionReader& reader)
{
    Action::Read(reader);
    this->script = reader.ReadString();
}
}
