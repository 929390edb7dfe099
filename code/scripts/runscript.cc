/*
 * Rereads the action scripts and runs the one named by the argument "s", if the manager knows it.
 */
#include "scripts/runscript.h"

#include "actions/script/runactionscript.h"
#include "kernel/zlog.h"
#include "managers/behaviour/behaviourscriptmanager.h"

FOUNDATION_IMPLEMENT_CLASS(Script::RunScript, "Script::RunScript", Foundation::RefCounted);

namespace Script
{
RunScript::RunScript()
{
}

RunScript::~RunScript()
{
}

bool RunScript::Execute(const Util::CmdLineArgs& args)
{
    zString name = args.GetStringArg("s");
    name.StripExtension();
    name.Append(".xml");
    Managers::BehaviourScriptManager* scripts = Managers::BehaviourScriptManager::Instance();
    // The reload must precede the lookup: a script added since the last load is then found too,
    // not only a changed one.
    scripts->ReloadScripts();
    if (!scripts->HasActionScript(name))
    {
        LogPrintf("Error: Unknown Script.\n");
        return false;
    }
    Ptr<Actions::RunActionScript> run = Actions::RunActionScript::Create();
    run->SetScript(name);
    run->Execute();
    return true;
}
}
