/*
 * Closes one quest, found by id through the quest manager at the moment of execution. The action
 * stores the id and not the quest itself, so it can be parsed, saved and read back without the
 * quest being looked up. A failed lookup ends in a console line instead of an assert.
 */
#include "actions/quest/closequest.h"

#include "kernel/zassert.h"
#include "managers/questmanager.h"
#include "story/actionreader.h"
#include "ui/console.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::CloseQuest, "Actions::CloseQuest", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::CloseQuest);

namespace Actions
{
//------------------------------------------------------------------------------
CloseQuest::CloseQuest()
{
}

CloseQuest::~CloseQuest()
{
}

//------------------------------------------------------------------------------
void CloseQuest::ParseArgs(const Util::CmdLineArgs& args)
{
    this->SetQuest(args.GetStringArg("quest"));
    VekAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
void CloseQuest::AssertValid()
{
    z_assert(this->quest.IsValid());
}

//------------------------------------------------------------------------------
void CloseQuest::Execute()
{
    // The local quest hides the field of the same name, so the id has to be written this->quest
    // from here on.
    Ptr<Story::Task> quest = Managers::QuestManager::Instance()->GetQuest(this->quest);
    if (!quest.isvalid())
    {
        UI::Console::Instance()->Printf("Can't CloseQuest quest=%s -> Can't find quest", this->quest.Get());
        return;
    }
    quest->Close();
    // Printed after the call whatever Close did, so the line shows that the action ran and not
    // that the quest changed state.
    UI::Console::Instance()->Printf("CloseQuest quest=%s", this->quest.Get());
}

//------------------------------------------------------------------------------
void CloseQuest::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    // The scheduling values go between the base's part and the id. Read takes them back at the
    // same place, so a change to one method needs the same change in the other.
    this->WriteScheduling(reader);
    reader.WriteString(this->quest);
}

void CloseQuest::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    this->ReadScheduling(reader);
    this->quest = reader.ReadString();
}

//------------------------------------------------------------------------------
void CloseQuest::SetQuest(const zString& n)
{
    z_assert(n.IsValid());
    this->quest = n;
}

const zString& CloseQuest::GetQuest() const
{
    return this->quest;
}
}
