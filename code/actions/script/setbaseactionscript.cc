/*
 * Turns a script name into a base action and sends it to one entity. Execute settles the entity
 * first; then an empty name sends a ClearBaseAction, while any other name is loaded, wrapped in a
 * new SequenceAction and sent inside a SetBaseAction. The two strings come from ParseArgs, the
 * setters or Read and have to be in place before Execute. The built sequence is also kept in a
 * member, which the save record leaves out.
 */
#include "actions/script/setbaseactionscript.h"

#include "actions/script/clearbaseaction.h"
#include "actions/script/scriptloading.h"
#include "actions/script/setbaseaction.h"
#include "actions/sequenceaction.h"
#include "attr/frameworkattributes.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "managers/behaviour/behaviourscriptmanager.h"
#include "story/actionreader.h"
#include "ui/console.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::SetBaseActionScript, "Actions::SetBaseActionScript", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::SetBaseActionScript);

namespace Actions
{
SetBaseActionScript::SetBaseActionScript()
{
}

SetBaseActionScript::~SetBaseActionScript()
{
}

//------------------------------------------------------------------------------
void SetBaseActionScript::ParseArgs(const Util::CmdLineArgs& args)
{
    // An absent argument leaves the member as it was, so on a new action a missing "script" means
    // the empty name and Execute clears the base action.
    if (args.HasArg("script"))
    {
        this->script = args.GetStringArg("script");
    }
    if (args.HasArg("who"))
    {
        this->who = args.GetStringArg("who");
    }
    VekAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
//  The messages go to the entity's port: a handler may drop the entity, so
//  it is held while they are sent.
//------------------------------------------------------------------------------
void SetBaseActionScript::Execute()
{
    // The code below uses GetEntity without a null check and relies on this call having settled
    // the entity.
    if (!ResolveWho(this, this->who, "SetBaseActionScript action: no entity set"))
    {
        return;
    }
    Ptr<Game::Entity> target = this->GetEntity();
    if (this->script.IsEmpty())
    {
        Ptr<ClearBaseAction> clear = ClearBaseAction::Create();
        target->HandleMessage(clear);
        UI::Console::Instance()->Print(zString("SetBaseActionScript who=") + target->GetString(Attr::Name) +
                                       " script=empty");
        return;
    }
    zArray<zString> names;
    names.Append(this->script);
    zArray<Ptr<Action>> actions = Managers::BehaviourScriptManager::Instance()->LoadActionScripts(names);
    // One name went in, so one action must come out: with 0 there is no actions[0] to take, and
    // with 2 the name would be ambiguous.
    if (1 != actions.Size())
    {
        FatalError("SetBaseActionScript::Execute invalid or duplicate script: %s", this->script.Get());
    }
    z_assert(actions[0]->IsA(VekAction::RTTI));
    Ptr<SequenceAction> sequence = SequenceAction::Create();
    z_assert(sequence.isvalid());
    // The one-argument form unfolds an ActionList into separate children. Each Execute builds a
    // new sequence, so every run has its own step index.
    sequence->AppendAction(actions[0]);
    this->action = sequence.get();
    z_assert(this->action.isvalid());
    Ptr<SetBaseAction> setBase = SetBaseAction::Create();
    setBase->SetAction(this->action);
    target->HandleMessage(setBase);
    UI::Console::Instance()->Print(zString("SetBaseActionScript who=") + target->GetString(Attr::Name) +
                                   " script=" + this->script);
}

//------------------------------------------------------------------------------
void SetBaseActionScript::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    reader.WriteString(this->script);
    reader.WriteString(this->who);
}

void SetBaseActionScript::Read(Story::ActionReader& reader)
{
    // Same order as Write: the base's part, script, who. A field added to one has to go to the
    // same place in the other.
    VekAction::Read(reader);
    this->script = reader.ReadString();
    this->who = reader.ReadString();
}
}
