/*
 * Unlocks one quest, found by id when the action is executed. The id is checked for being empty
 * when it is set, and the quest is checked for existing when it is needed, so the action can be
 * created and saved ahead of the lookup. UnlockTask also creates this action and calls Execute
 * directly to open a locked quest.
 */
#include "actions/quest/unlockquest.h"

#include "kernel/zassert.h"
#include "managers/questmanager.h"
#include "story/actionreader.h"
#include "ui/console.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::UnlockQuest, "Actions::UnlockQuest", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::UnlockQuest);

namespace Actions
{
//------------------------------------------------------------------------------
UnlockQuest::UnlockQuest()
{
}

UnlockQuest::~UnlockQuest()
{
}

//------------------------------------------------------------------------------
void UnlockQuest::ParseArgs(const Util::CmdLineArgs& args)
{
    this->SetQuest(args.GetStringArg("quest"));
    VekAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
void UnlockQuest::AssertValid()
{
    z_assert(this->quest.IsValid());
}

//------------------------------------------------------------------------------
void UnlockQuest::Execute()
{
    Ptr<Story::Task> quest = Managers::QuestManager::Instance()->GetQuest(this->quest);
    // Unlike CloseQuest, which prints a line and returns, an unknown id is fatal here.
    z_assert(quest.isvalid());
    quest->Unlock();
    UI::Console::Instance()->Printf("UnlockQuest quest=%s", this->quest.Get());
}

//------------------------------------------------------------------------------
void UnlockQuest::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    // Scheduling is written before the id, and Read expects it there.
    this->WriteScheduling(reader);
    reader.WriteString(this->quest);
}

void UnlockQuest::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    this->ReadScheduling(reader);
    // Assigned directly, without the check in SetQuest; AssertValid is the method that tests an id
    // which came from a save.
    this->quest = reader.ReadString();
}

//------------------------------------------------------------------------------
void UnlockQuest::SetQuest(const zString& n)
{
    z_assert(n.IsValid());
    this->quest = n;
}

const zString& UnlockQuest::GetQuest() const
{
    return this->quest;
}
}
