/*
 * Passes a journal text id to the journal manager, using the action object itself as the message,
 * and then traces the id on the console. The id comes from ParseArgs, SetId or Read, and has to be
 * non-empty by the time Execute runs.
 */
#include "actions/story/printtojournal.h"

#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "managers/story/vekjournalmanager.h"
#include "story/actionreader.h"
#include "ui/console.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::PrintToJournal, "Actions::PrintToJournal", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::PrintToJournal);

namespace Actions
{
//------------------------------------------------------------------------------
PrintToJournal::PrintToJournal()
{
}

PrintToJournal::~PrintToJournal()
{
}

//------------------------------------------------------------------------------
void PrintToJournal::ParseArgs(const Util::CmdLineArgs& args)
{
    // Assigned without SetId, so the assert in Execute is what catches an empty id that got this
    // far.
    this->id = GetRequiredStringArg(args, "id");
    VekAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
void PrintToJournal::AssertValid()
{
    z_assert(this->id.IsValid());
}

//------------------------------------------------------------------------------
void PrintToJournal::Execute()
{
    z_assert(this->id.IsValid());
    // The manager is called before the console line is printed, so the trace appears only once
    // HandleMessage has returned.
    Managers::VekJournalManager::Instance()->HandleMessage(this);
    UI::Console::Instance()->Printf("PrintToJournal id=%s", this->id.Get());
}

//------------------------------------------------------------------------------
void PrintToJournal::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    reader.WriteString(this->id);
}

void PrintToJournal::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    // Must follow the base's part, as in Write, since the reader hands values back in sequence.
    this->id = reader.ReadString();
}

//------------------------------------------------------------------------------
void PrintToJournal::SetId(const zString& s)
{
    z_assert(s.IsValid());
    this->id = s;
}

//------------------------------------------------------------------------------
const zString& PrintToJournal::GetTextId() const
{
    z_assert(this->id.IsValid());
    return this->id;
}
}
