/*
 * Holds one to three ids and turns them into quest, task or sub-task objects for the state tests
 * built on it. The count given at construction steers parsing, validation, saving and loading
 * alike, which keeps the four in step. Ids must be set, by command text, setter or loading, before
 * a lookup runs; lookups walk down from the quest and store no result in the condition.
 */
#include "conditions/quest/questcondition.h"

#include "kernel/zassert.h"
#include "managers/questmanager.h"
#include "story/actionreader.h"

namespace Conditions
{
//------------------------------------------------------------------------------
QuestCondition::QuestCondition(int count) :
    idCount(count)
{
    // Later checks are cumulative (>= 2, >= 3), so a count of 2 handles quest and task and leaves
    // subtask empty.
    z_assert((count >= 1) && (count <= 3));
}

QuestCondition::~QuestCondition()
{
}

//------------------------------------------------------------------------------
void QuestCondition::ParseArgs(const Util::CmdLineArgs& args)
{
    this->SetQuest(args.GetStringArg("quest"));
    if (this->idCount >= 2)
    {
        this->SetTask(args.GetStringArg("task"));
    }
    if (this->idCount >= 3)
    {
        this->SetSubTask(args.GetStringArg("subtask"));
    }
}

void QuestCondition::AssertValid()
{
    z_assert(this->quest.IsValid());
    if (this->idCount >= 2)
    {
        z_assert(this->task.IsValid());
    }
    if (this->idCount >= 3)
    {
        z_assert(this->subtask.IsValid());
    }
}

//------------------------------------------------------------------------------
void QuestCondition::Write(Story::ActionReader& reader)
{
    // The count itself is not written, so the reading class must have the same one: a count of 2
    // writes two ids, and a reader with 3 would take one string too many.
    Condition::Write(reader);
    reader.WriteString(this->quest);
    if (this->idCount >= 2)
    {
        reader.WriteString(this->task);
    }
    if (this->idCount >= 3)
    {
        reader.WriteString(this->subtask);
    }
}

void QuestCondition::Read(Story::ActionReader& reader)
{
    Condition::Read(reader);
    // Loaded ids go straight into the fields, past the setters' assertions; AssertValid can check
    // them afterwards.
    this->quest = reader.ReadString();
    if (this->idCount >= 2)
    {
        this->task = reader.ReadString();
    }
    if (this->idCount >= 3)
    {
        this->subtask = reader.ReadString();
    }
}

//------------------------------------------------------------------------------
void QuestCondition::SetQuest(const zString& s)
{
    z_assert(s.IsValid());
    this->quest = s;
}

void QuestCondition::SetTask(const zString& s)
{
    z_assert(s.IsValid());
    this->task = s;
}

void QuestCondition::SetSubTask(const zString& s)
{
    z_assert(s.IsValid());
    this->subtask = s;
}

//------------------------------------------------------------------------------
Story::Task* QuestCondition::LookUpQuest() const
{
    // The local pointer hides the id field of the same name, hence this->quest in the argument.
    // Its reference ends on return, so callers get a pointer they do not own.
    Ptr<Story::Task> quest = Managers::QuestManager::Instance()->GetQuest(this->quest);
    z_assert(quest.isvalid());
    // the quest manager keeps its quests while they are tested
    return quest.get_unsafe();
}

//------------------------------------------------------------------------------
Managers::QuestTaskSearch::Found QuestCondition::LookUpTask() const
{
    Story::Task* quest = this->LookUpQuest();
    // Fills the quest's own task list before the search walks it.
    Managers::QuestTaskSearch::ReadChildren(quest);
    const Managers::QuestTaskSearch::Found found =
        Managers::QuestTaskSearch::FindTaskOrSubTask(quest, this->task, Managers::QuestTaskSearch::ReadWhenPassed);
    const bool taskFound = (0 != found.task);
    if (!taskFound)
    {
        z_assert2(taskFound, this->NotFoundText(false).Get());
    }
    return found;
}

//------------------------------------------------------------------------------
Story::Task* QuestCondition::LookUpSubTask(bool& taskFound) const
{
    Story::Task* quest = this->LookUpQuest();
    // Reads one level only, so a task whose own list is not read yet gives null with taskFound
    // true.
    Managers::QuestTaskSearch::ReadChildren(quest);
    Story::Task* parent = Managers::QuestTaskSearch::FindChild(quest, this->task);
    taskFound = (0 != parent);
    return taskFound ? Managers::QuestTaskSearch::FindChild(parent, this->subtask) : nullptr;
}

//------------------------------------------------------------------------------
zString QuestCondition::NotFoundText(bool withSubTask) const
{
    // Each piece opens with the quote that closes the id before it: q1, t1 and s1 give Quest='q1'
    // Task='t1' SubTask='s1' not found.
    zString text("Quest='");
    text.Append(this->quest);
    text.Append("' Task='");
    text.Append(this->task);
    if (withSubTask)
    {
        text.Append("' SubTask='");
        text.Append(this->subtask);
    }
    text.Append("' not found");
    return text;
}

//------------------------------------------------------------------------------
bool QuestCondition::IsTestable(const Story::Task* task)
{
    return (Story::Task::Failed != task->GetState()) && (Story::Task::Defective != task->GetState());
}
}
