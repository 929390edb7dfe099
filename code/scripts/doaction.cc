/*
 * Makes one story action from the command's arguments and executes it once it has passed
 * validation. Lookup, type check, parsing and validation follow in that order, and each must
 * succeed before the action may change anything.
 */
#include "scripts/doaction.h"

#include "foundation/factory.h"
#include "kernel/zassert.h"
#include "scripts/storycommandline.h"
#include "story/action.h"

FOUNDATION_IMPLEMENT_CLASS(Script::DoAction, "Script::DoAction", Foundation::RefCounted);

namespace Script
{
DoAction::DoAction()
{
}

DoAction::~DoAction()
{
}

bool DoAction::Execute(const Util::CmdLineArgs& args)
{
    z_assert(args.HasArg("action"));
    zString className("Actions::");
    className.Append(args.GetStringArg("action"));
    const Foundation::Rtti* rtti = Foundation::Factory::Instance()->FindClass(className);
    if (0 == rtti)
    {
        return false;
    }
    // The "action" key must be the command's first argument, as BuildCommandText asserts.
    // "DoAction action=SetBaseActionScript who=Mara script=x" splits into seven words; the class
    // name is kept and the words from "who" on are appended to it.
    const zString text = StoryCommandLine::BuildCommandText(args, "DoAction", "action");
    // the type record is asked before anything is constructed: only story actions are made
    if (!rtti->IsDerivedFrom(Actions::Action::RTTI))
    {
        AssertFailed("action->IsA(Action::RTTI)", __FILE__, __LINE__);
    }
    Ptr<Actions::Action> action = static_cast<Actions::Action*>(rtti->Create());
    action->ParseArgs(Util::CmdLineArgs(text));
    Ptr<Util::InfoLog> log = Util::InfoLog::Create();
    log->BeginSection("<DoAction>");
    const bool valid = action->Validate(log);
    log->EndSection("</DoAction>");
    if (log->HasEntries() || !valid)
    {
        StoryCommandLine::ReportFailure(log, "Assertion of Action", "Script::DoAction::Execute()",
                                        "Script::DoAction::Execute(const CmdLineArgs&):\n\nErrors occured while "
                                        "execution of action: %s\n\nFor detailed information see log.\n",
                                        className);
        return false;
    }
    action->Execute();
    // The answer tells that the action was run, not what came of it.
    return true;
}
}
