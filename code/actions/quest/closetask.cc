/*
 * Closes one task of a quest, both given by id and looked up on execution. The quest must exist
 * and have its tasks loaded before the search is made; the first condition is asserted, the second
 * ends the action with a console line. A task id that matches nothing passes without a line, so
 * the closing message appears just when a task was found and told to close.
 */
#include "actions/quest/closetask.h"

#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "managers/questmanager.h"
#include "managers/story/questtasksearch.h"
#include "story/actionreader.h"
#include "ui/console.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::CloseTask, "Actions::CloseTask", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::CloseTask);

namespace Actions
{
//------------------------------------------------------------------------------
CloseTask::CloseTask()
{
}

CloseTask::~CloseTask()
{
}

//------------------------------------------------------------------------------
void CloseTask::ParseArgs(const Util::CmdLineArgs& args)
{
    this->quest = GetRequiredStringArg(args, "quest");
    this->task = GetRequiredStringArg(args, "task");
    VekAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
void CloseTask::AssertValid()
{
    z_assert(this->task.IsValid());
    z_assert(this->quest.IsValid());
}

//------------------------------------------------------------------------------
void CloseTask::Execute()
{
    Ptr<Story::Task> quest = Managers::QuestManager::Instance()->GetQuest(this->quest);
    z_assert(quest.isvalid());
    // This test leaves the quest as it is: nothing here unlocks it or loads its tasks. It must
    // come before the search, which would otherwise find no task and end without a message.
    if (!quest->AreSubTasksLoaded())
    {
        UI::Console::Instance()->Printf(
            "Can't CloseTask quest=%s task=%s, Tasks are not Loaded, the quest my be locked or closed",
            this->quest.Get(), this->task.Get());
        return;
    }
    // held: the close actions may change the quest's child lists
    Ptr<Story::Task> found = Managers::QuestTaskSearch::FindTaskOrSubTask(
                                 quest, this->task, Managers::QuestTaskSearch::AsTheyAre)
                                 .task;
    // An invalid Ptr means that no task matched. Close is then skipped, and the console stays
    // silent.
    if (found.isvalid())
    {
        found->Close();
        // The ids printed are the ones asked for, so a match found one level down, among the
        // children of a task, is still reported as task.
        UI::Console::Instance()->Printf("CloseTask quest=%s task=%s", this->quest.Get(), this->task.Get());
    }
}

//------------------------------------------------------------------------------
void CloseTask::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    reader.WriteString(this->quest);
    reader.WriteString(this->task);
}

void CloseTask::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    // Quest first, then task, as Write puts them; with the two swapped, the quest lookup in
    // Execute would be made with the task's id.
    this->quest = reader.ReadString();
    this->task = reader.ReadString();
}

//------------------------------------------------------------------------------
void CloseTask::SetQuest(const zString& n)
{
    z_assert(n.IsValid());
    this->quest = n;
}

//------------------------------------------------------------------------------
void CloseTask::SetTask(const zString& n)
{
    z_assert(n.IsValid());
    this->task = n;
}

//------------------------------------------------------------------------------
const zString& CloseTask::GetTask() const
{
    return this->task;
}
}
