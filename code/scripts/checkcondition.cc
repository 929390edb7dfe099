/*
 * Makes one story condition from the command's arguments, validates it and answers with its
 * evaluation. The factory finds the class, StoryCommandLine writes the remaining words back into a
 * command text, and the new condition parses that text before it is validated.
 */
#include "scripts/checkcondition.h"

#include "foundation/factory.h"
#include "kernel/zassert.h"
#include "scripts/storycommandline.h"
#include "story/condition.h"

FOUNDATION_IMPLEMENT_CLASS(Script::CheckCondition, "Script::CheckCondition", Foundation::RefCounted);

namespace Script
{
CheckCondition::CheckCondition()
{
}

CheckCondition::~CheckCondition()
{
}

bool CheckCondition::Execute(const Util::CmdLineArgs& args)
{
    z_assert(args.HasArg("condition"));
    zString className("Conditions::");
    className.Append(args.GetStringArg("condition"));
    const Foundation::Rtti* rtti = Foundation::Factory::Instance()->FindClass(className);
    if (0 == rtti)
    {
        return false;
    }
    const zString text = StoryCommandLine::BuildCommandText(args, "CheckCondition", "condition");
    // This has to come before Create, because the static_cast below does no check of its own.
    if (!rtti->IsDerivedFrom(Conditions::Condition::RTTI))
    {
        AssertFailed("condition->IsA(Condition::RTTI)", __FILE__, __LINE__);
    }
    Ptr<Conditions::Condition> condition = static_cast<Conditions::Condition*>(rtti->Create());
    condition->ParseArgs(Util::CmdLineArgs(text));
    Ptr<Util::InfoLog> log = Util::InfoLog::Create();
    log->BeginSection("<CheckCondition>");
    const bool valid = condition->Validate(log);
    log->EndSection("</CheckCondition>");
    // An entry in the log counts as a failure even when Validate answers true. The caller cannot
    // tell the false returned here from that of a condition that does not hold.
    if (log->HasEntries() || !valid)
    {
        StoryCommandLine::ReportFailure(log, "Assertion of Condition", "Script::CheckCondition::Execute()",
                                        "Script::CheckCondition::Execute(const CmdLineArgs&):\n\nErrors occured "
                                        "while assertion of condition: %s\n\nFor detailed information see log.\n",
                                        className);
        return false;
    }
    return condition->Evaluate();
}
}
