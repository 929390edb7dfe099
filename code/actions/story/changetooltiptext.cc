/*
 * Announces a tooltip text change by passing the action itself as the message to the
 * VekOffManager. The action only carries the data: a required text id and an optional entity name,
 * filled by ParseArgs, the setters or Read. Execute insists on the id, hands itself over and then
 * logs to the console.
 */
#include "actions/story/changetooltiptext.h"

#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "managers/story/vekoffmanager.h"
#include "story/actionreader.h"
#include "ui/console.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::ChangeTooltipText, "Actions::ChangeTooltipText", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::ChangeTooltipText);

namespace Actions
{
//------------------------------------------------------------------------------
ChangeTooltipText::ChangeTooltipText()
{
}

ChangeTooltipText::~ChangeTooltipText()
{
}

//------------------------------------------------------------------------------
void ChangeTooltipText::ParseArgs(const Util::CmdLineArgs& args)
{
    // The id is mandatory, while the entity name below may be missing and then stays as it was,
    // empty on a new action.
    this->id = GetRequiredStringArg(args, "id");
    if (args.HasArg("entityName"))
    {
        this->entityToChange = args.GetStringArg("entityName");
    }
    VekAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
void ChangeTooltipText::AssertValid()
{
    z_assert(this->id.IsValid());
}

//------------------------------------------------------------------------------
void ChangeTooltipText::Execute()
{
    z_assert(this->id.IsValid());
    // The action is its own message, so both strings must be set before this call; a handler reads
    // them through the getters.
    Managers::VekOffManager::Instance()->HandleMessage(this);
    // Printed once the manager has returned, whatever it did with the message.
    UI::Console::Instance()->Printf("Changed tooltip text for id=%s", this->id.Get());
}

//------------------------------------------------------------------------------
void ChangeTooltipText::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    reader.WriteString(this->id);
    // Writes the member and not GetEntityToChange, which asserts on an empty name, although an
    // empty name is valid in a record.
    reader.WriteString(this->entityToChange);
}

void ChangeTooltipText::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    // Same order as Write. An empty id is not caught here but by the assertion in Execute.
    this->id = reader.ReadString();
    this->entityToChange = reader.ReadString();
}

//------------------------------------------------------------------------------
void ChangeTooltipText::SetTextId(const zString& s)
{
    z_assert(s.IsValid());
    this->id = s;
}

//------------------------------------------------------------------------------
const zString& ChangeTooltipText::GetTextId() const
{
    z_assert(this->id.IsValid());
    return this->id;
}

//------------------------------------------------------------------------------
void ChangeTooltipText::SetEntityToChange(const zString& s)
{
    z_assert(s.IsValid());
    this->entityToChange = s;
}

//------------------------------------------------------------------------------
const zString& ChangeTooltipText::GetEntityToChange() const
{
    // The name is optional on the action but not for this getter: callers may ask only when they
    // know that one was given.
    z_assert(this->entityToChange.IsValid());
    return this->entityToChange;
}
}
