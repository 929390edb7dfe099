/*
 * Unlocks one task of a quest and, where needed, the quest before it. Execution goes by the
 * quest's state: a closed quest ends the action, a locked one is first unlocked through an
 * UnlockQuest action, and any other goes straight on. After that the tasks must be loaded for the
 * search to run, and the task found is unlocked and reported. For a locked quest with a matching
 * task the console thus shows the UnlockQuest line first and the UnLockTask line second.
 */
#include "actions/quest/unlocktask.h"

#include "actions/quest/unlockquest.h"
#include "kernel/zassert.h"
#include "managers/questmanager.h"
#include "managers/story/questtasksearch.h"
#include "story/actionreader.h"
#include "ui/console.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::UnlockTask, "Actions::UnlockTask", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::UnlockTask);

namespace Actions
{
//------------------------------------------------------------------------------
UnlockTask::UnlockTask()
{
}

UnlockTask::~UnlockTask()
{
}

//------------------------------------------------------------------------------
void UnlockTask::ParseArgs(const Util::CmdLineArgs& args)
{
    this->SetQuest(args.GetStringArg("quest"));
    this->SetTask(args.GetStringArg("task"));
    VekAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
void UnlockTask::AssertValid()
{
    z_assert(this->quest.IsValid());
    z_assert(this->task.IsValid());
}

//------------------------------------------------------------------------------
void UnlockTask::Execute()
{
    Ptr<Story::Task> quest = Managers::QuestManager::Instance()->GetQuest(this->quest);
    z_assert(quest.isvalid());
    // Ends without a console line, in contrast to the case of unloaded tasks below.
    if (Story::Task::Closed == quest->GetState())
    {
        return;
    }
    if (Story::Task::Locked == quest->GetState())
    {
        // the quest's own unlock comes first, with its line: it runs the open
        // actions and reads the tasks searched below
        Ptr<UnlockQuest> unlockQuest = UnlockQuest::Create();
        // The quest id is all that UnlockQuest's Execute reads. It is called directly, so no
        // scheduling values need to be set on this temporary action.
        unlockQuest->SetQuest(this->quest);
        unlockQuest->Execute();
    }
    // Tested after the unlock above, so a quest that was locked on entry is judged by what its
    // unlocking loaded. Moving the test up would turn such quests away.
    if (!quest->AreSubTasksLoaded())
    {
        UI::Console::Instance()->Printf("Cannot UnLockTask quest=%s task=%s! Task is not loaded", this->quest.Get(),
                                        this->task.Get());
        return;
    }
    // held: the unlock's actions may change the quest's child lists
    Ptr<Story::Task> found = Managers::QuestTaskSearch::FindTaskOrSubTask(
                                 quest, this->task, Managers::QuestTaskSearch::AsTheyAre)
                                 .task;
    // A task id without a match leaves the quest unlocked if the step above did so; just the
    // task's own unlock and line are left out.
    if (found.isvalid())
    {
        found->Unlock();
        UI::Console::Instance()->Printf("UnLockTask quest=%s task=%s", this->quest.Get(), this->task.Get());
    }
}

//------------------------------------------------------------------------------
void UnlockTask::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    // The scheduling values precede both ids, and Read mirrors this order.
    this->WriteScheduling(reader);
    reader.WriteString(this->quest);
    reader.WriteString(this->task);
}

void UnlockTask::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    this->ReadScheduling(reader);
    this->quest = reader.ReadString();
    this->task = reader.ReadString();
}

//------------------------------------------------------------------------------
void UnlockTask::SetQuest(const zString& n)
{
    z_assert(n.IsValid());
    this->quest = n;
}

void UnlockTask::SetTask(const zString& n)
{
    z_assert(n.IsValid());
    this->task = n;
}
}
