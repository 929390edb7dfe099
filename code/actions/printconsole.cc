/*
 * Prints one stored text on the game console when executed. The text comes from the "msg"
 * argument, from SetMsg or from a save, and a mark written ahead of it tells Read whether the save
 * holds it at all.
 */
#include "actions/printconsole.h"

#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "story/actionreader.h"
#include "ui/console.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::PrintConsole, "Actions::PrintConsole", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::PrintConsole);

namespace Actions
{
//------------------------------------------------------------------------------
PrintConsole::PrintConsole()
{
}

PrintConsole::~PrintConsole()
{
}

//------------------------------------------------------------------------------
void PrintConsole::ParseArgs(const Util::CmdLineArgs& args)
{
    this->msg = GetRequiredStringArg(args, "msg");
    VekAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
void PrintConsole::AssertValid()
{
    z_assert(this->msg.IsValid());
}

//------------------------------------------------------------------------------
void PrintConsole::Execute()
{
    // The text goes in as an argument and not as the format, so a percent sign in it is printed as
    // it stands: "100%s" comes out as those five characters.
    UI::Console::Instance()->Printf("%s", this->msg.Get());
}

//------------------------------------------------------------------------------
void PrintConsole::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    // The mark must stand between the base's part and the text, since Read tests it at that point
    // before it takes the string.
    WriteLaterFieldsMark(reader);
    reader.WriteString(this->msg);
}

void PrintConsole::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    // Without the mark no string is read and msg keeps the value it had, which is empty for a
    // newly constructed action.
    if (ReadLaterFieldsMark(reader))
    {
        this->msg = reader.ReadString();
    }
}

//------------------------------------------------------------------------------
void PrintConsole::SetMsg(const zString& s)
{
    z_assert(s.IsValid());
    this->msg = s;
}

//------------------------------------------------------------------------------
const zString& PrintConsole::GetMsg() const
{
    return this->msg;
}
}
