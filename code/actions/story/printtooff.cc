/*
 * Hands a text id with an optional category to the off-voice manager, the action object itself
 * being the message, then traces the id on the console. Nothing here interprets the category; it
 * is stored, saved and returned as it came. The id must be set before Execute or GetTextId is
 * called.
 */
#include "actions/story/printtooff.h"

#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "managers/story/vekoffmanager.h"
#include "story/actionreader.h"
#include "ui/console.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::PrintToOff, "Actions::PrintToOff", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::PrintToOff);

namespace Actions
{
//------------------------------------------------------------------------------
PrintToOff::PrintToOff()
{
}

PrintToOff::~PrintToOff()
{
}

//------------------------------------------------------------------------------
void PrintToOff::ParseArgs(const Util::CmdLineArgs& args)
{
    this->id = GetRequiredStringArg(args, "id");
    if (args.HasArg("offCategory"))
    {
        // An empty value is kept as it is here, whereas SetOffCategory would assert on it.
        this->offCategory = args.GetStringArg("offCategory");
    }
    VekAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
void PrintToOff::AssertValid()
{
    z_assert(this->id.IsValid());
}

//------------------------------------------------------------------------------
void PrintToOff::Execute()
{
    // Repeats the check in AssertValid, so Execute holds the rule even when the caller has not
    // validated the action.
    z_assert(this->id.IsValid());
    Managers::VekOffManager::Instance()->HandleMessage(this);
    UI::Console::Instance()->Printf("PrintToOff id=%s", this->id.Get());
}

//------------------------------------------------------------------------------
void PrintToOff::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    reader.WriteString(this->id);
    reader.WriteString(this->offCategory);
}

void PrintToOff::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    this->id = reader.ReadString();
    // Read last, matching Write. An action without a category saves an empty string, so the direct
    // assignment lets it load where the setter would stop.
    this->offCategory = reader.ReadString();
}

//------------------------------------------------------------------------------
void PrintToOff::SetText(const zString& s)
{
    z_assert(s.IsValid());
    this->id = s;
}

//------------------------------------------------------------------------------
const zString& PrintToOff::GetTextId() const
{
    z_assert(this->id.IsValid());
    return this->id;
}

//------------------------------------------------------------------------------
void PrintToOff::SetOffCategory(const zString& s)
{
    z_assert(s.IsValid());
    this->offCategory = s;
}

//------------------------------------------------------------------------------
const zString& PrintToOff::GetOffCategory() const
{
    // No assert, unlike GetTextId: an empty category is a valid state and means that none was
    // given.
    return this->offCategory;
}
}
