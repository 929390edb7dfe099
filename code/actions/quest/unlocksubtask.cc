/*
 * Unlocks the sub-tasks that match a quest, task and sub-task id. Execution resolves the quest
 * first, lets the shared search collect the matches under it, and then unlocks them in the order
 * of the returned array. The quest's state is not tested here and the quest itself is not
 * unlocked, which sets this action apart from UnlockTask.
 */
#include "actions/quest/unlocksubtask.h"

#include "kernel/zassert.h"
#include "managers/questmanager.h"
#include "managers/story/questtasksearch.h"
#include "story/actionreader.h"
#include "ui/console.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::UnlockSubTask, "Actions::UnlockSubTask", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::UnlockSubTask);

namespace Actions
{
//------------------------------------------------------------------------------
UnlockSubTask::UnlockSubTask()
{
}

UnlockSubTask::~UnlockSubTask()
{
}

//------------------------------------------------------------------------------
void UnlockSubTask::ParseArgs(const Util::CmdLineArgs& args)
{
    // Each setter asserts that its text is not empty, so a missing or empty id stops at the
    // argument concerned, before the base reads its own.
    this->SetQuest(args.GetStringArg("quest"));
    this->SetTask(args.GetStringArg("task"));
    this->SetSubTask(args.GetStringArg("subtask"));
    VekAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
void UnlockSubTask::AssertValid()
{
    z_assert(this->quest.IsValid());
    z_assert(this->task.IsValid());
    z_assert(this->subtask.IsValid());
}

//------------------------------------------------------------------------------
void UnlockSubTask::Execute()
{
    Ptr<Story::Task> quest = Managers::QuestManager::Instance()->GetQuest(this->quest);
    z_assert(quest.isvalid());
    // Held in a local array because unlocking can run actions that change child lists. The loop
    // bound and the tasks still to be unlocked do not depend on those lists.
    const zArray<Ptr<Story::Task>> matches =
        Managers::QuestTaskSearch::FindSubTasks(quest, this->task, this->subtask);
    for (int i = 0; i < matches.Size(); i++)
    {
        matches[i]->Unlock();
        // Inside the loop, so the number of lines equals the number of matches: three matches
        // print three lines, none prints nothing.
        UI::Console::Instance()->Printf("UnlockSubTask quest=%s task=%s subtask=%s", this->quest.Get(),
                                        this->task.Get(), this->subtask.Get());
    }
}

//------------------------------------------------------------------------------
void UnlockSubTask::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    // Scheduling comes ahead of the three ids; Read has to take the values back in this same
    // order.
    this->WriteScheduling(reader);
    reader.WriteString(this->quest);
    reader.WriteString(this->task);
    reader.WriteString(this->subtask);
}

void UnlockSubTask::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    this->ReadScheduling(reader);
    this->quest = reader.ReadString();
    this->task = reader.ReadString();
    this->subtask = reader.ReadString();
}

//------------------------------------------------------------------------------
void UnlockSubTask::SetQuest(const zString& n)
{
    z_assert(n.IsValid());
    this->quest = n;
}

void UnlockSubTask::SetTask(const zString& n)
{
    z_assert(n.IsValid());
    this->task = n;
}

void UnlockSubTask::SetSubTask(const zString& n)
{
    z_assert(n.IsValid());
    this->subtask = n;
}
}
