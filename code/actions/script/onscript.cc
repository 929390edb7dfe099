/*
 * Loads the named scripts through the behaviour script manager and runs their actions one after
 * another, lending that manager this action's user and target meanwhile. The manager's pair is
 * shared state: Execute remembers it, replaces it and puts it back at the end, so an OnScript run
 * inside another leaves the outer one's pair in place.
 */
#include "actions/script/onscript.h"

#include "actions/validationreport.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "managers/behaviour/behaviourscriptmanager.h"
#include "story/actionreader.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::OnScript, "Actions::OnScript", Actions::ScriptHookAction);
MESSAGE_IMPLEMENT_ID(Actions::OnScript);

namespace Actions
{
//------------------------------------------------------------------------------
OnScript::OnScript()
{
}

OnScript::~OnScript()
{
}

//------------------------------------------------------------------------------
void OnScript::ParseArgs(const Util::CmdLineArgs& args)
{
    // Goes first because the base may stop reading early at an unknown entity name; the script
    // names are then already stored.
    this->SetScriptNames(GetRequiredStringArg(args, "scriptNames"));
    ScriptHookAction::ParseArgs(args);
}

bool OnScript::Validate(Ptr<Util::InfoLog> log)
{
    ValidationReport report(log, this);
    report.CheckUntagged(this->scriptNames.IsValid(), "No srcipt names specified!");
    return report.End();
}

void OnScript::AssertValid()
{
    if (!this->scriptNames.IsValid())
    {
        AssertFailed("this->script.IsValid()", __FILE__, __LINE__);
    }
}

void OnScript::SetScriptNames(const zString& s)
{
    z_assert(s.IsValid());
    this->scriptNames = s;
}

//------------------------------------------------------------------------------
//  The loaded actions are held in the array while they run: one of them may
//  remove this action's entity, or the entity that runs this action.
//------------------------------------------------------------------------------
void OnScript::Execute()
{
    Managers::BehaviourScriptManager* scripts = Managers::BehaviourScriptManager::Instance();
    // Names are split at commas, so "open,close" asks for two scripts; loading is complete before
    // the first action runs.
    const zArray<Ptr<Action>> actions = scripts->LoadActionScripts(this->scriptNames.Tokenize(","));
    // Held by Ptr so that the previous entities outlive the scripts and can be put back.
    Ptr<Game::Entity> oldTarget = scripts->GetTargetEntity();
    Ptr<Game::Entity> oldUser = scripts->GetUserEntity();
    if (this->HasUser() || this->HasTarget())
    {
        // Both are cleared first, so that an action with only a user does not run with the
        // previous target.
        scripts->ClearHookEntities();
        if (this->HasUser())
        {
            scripts->SetUserEntity(this->user);
        }
        if (this->HasTarget())
        {
            scripts->SetTargetEntity(this->target);
        }
    }
    Ptr<Game::Entity> own = this->HasEntity() ? this->GetEntity() : nullptr;
    for (int i = 0; i < actions.Size(); i++)
    {
        // Without an entity of its own, this action leaves the loaded actions whatever entity they
        // have.
        if (own.isvalid())
        {
            actions[i]->SetEntity(own);
        }
        actions[i]->AssertValid();
        actions[i]->Execute();
    }
    // Also done when nothing was replaced above, which undoes changes the scripts themselves made
    // to the pair.
    scripts->SetUserEntity(oldUser.get_unsafe());
    scripts->SetTargetEntity(oldTarget.get_unsafe());
}

//------------------------------------------------------------------------------
void OnScript::Write(Story::ActionReader& reader)
{
    ScriptHookAction::Write(reader);
    reader.WriteString(this->scriptNames);
}

void OnScript::Read(Story::ActionReader& reader)
{
    ScriptHookAction::Read(reader);
    this->scriptNames = reader.ReadString();
}
}
