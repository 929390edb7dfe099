/*
 * Closes the sub-tasks that match a quest, task and sub-task id. The ids are kept as text and
 * resolved on execution: the quest manager gives the quest, then a shared search gives the list of
 * matches, which a loop closes one by one. Parsing, the setters and AssertValid hold the ids to
 * being non-empty, while Read takes them as they were saved.
 */
#include "actions/quest/closesubtask.h"

#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "managers/questmanager.h"
#include "managers/story/questtasksearch.h"
#include "story/actionreader.h"
#include "ui/console.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::CloseSubTask, "Actions::CloseSubTask", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::CloseSubTask);

namespace Actions
{
//------------------------------------------------------------------------------
CloseSubTask::CloseSubTask()
{
}

CloseSubTask::~CloseSubTask()
{
}

//------------------------------------------------------------------------------
void CloseSubTask::ParseArgs(const Util::CmdLineArgs& args)
{
    this->quest = GetRequiredStringArg(args, "quest");
    this->task = GetRequiredStringArg(args, "task");
    this->subtask = GetRequiredStringArg(args, "subtask");
    VekAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
void CloseSubTask::AssertValid()
{
    z_assert(this->task.IsValid());
    z_assert(this->quest.IsValid());
    z_assert(this->subtask.IsValid());
}

//------------------------------------------------------------------------------
void CloseSubTask::Execute()
{
    Ptr<Story::Task> quest = Managers::QuestManager::Instance()->GetQuest(this->quest);
    // The search below is given this quest, so an unknown id has to stop here.
    z_assert(quest.isvalid());
    // The matches are collected into a local array of Ptr before the first one is closed. The loop
    // thus runs over a fixed list, and its tasks stay referenced, even if closing one changes the
    // quest's own child lists.
    const zArray<Ptr<Story::Task>> matches =
        Managers::QuestTaskSearch::FindSubTasks(quest, this->task, this->subtask);
    for (int i = 0; i < matches.Size(); i++)
    {
        matches[i]->Close();
        // One line for each match: two sub-tasks with the same id give two closes and two equal
        // lines, and no match gives neither a close nor a line.
        UI::Console::Instance()->Printf("CloseSubTask quest=%s task=%s subtask=%s", this->quest.Get(),
                                        this->task.Get(), this->subtask.Get());
    }
}

//------------------------------------------------------------------------------
void CloseSubTask::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    // Quest, task, sub-task is the order Read relies on; the three strings can be told apart by
    // position alone.
    reader.WriteString(this->quest);
    reader.WriteString(this->task);
    reader.WriteString(this->subtask);
}

void CloseSubTask::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    this->quest = reader.ReadString();
    this->task = reader.ReadString();
    this->subtask = reader.ReadString();
}

//------------------------------------------------------------------------------
void CloseSubTask::SetQuest(const zString& n)
{
    z_assert(n.IsValid());
    this->quest = n;
}

//------------------------------------------------------------------------------
void CloseSubTask::SetTask(const zString& n)
{
    z_assert(n.IsValid());
    this->task = n;
}

//------------------------------------------------------------------------------
void CloseSubTask::SetSubTask(const zString& n)
{
    z_assert(n.IsValid());
    this->subtask = n;
}
}
