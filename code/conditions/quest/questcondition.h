#pragma once
//------------------------------------------------------------------------------
//  Conditions::QuestCondition: the shared part of the quest, task and
//  sub-task state tests: the ids (command text "quest", then "task", then
//  "subtask" as the class needs; all required and not empty; saved after
//  the condition's part in that order) and the lookups in the quest
//  manager's quests. A quest id the manager does not have stops the
//  program: the story's own texts name only quests that exist.
//
//  A code base only: it has no type record of its own, and each class built
//  on it names Conditions::Condition as its parent. Main thread only.
//------------------------------------------------------------------------------
#include "managers/story/questtasksearch.h"
#include "story/condition.h"

namespace Conditions
{
class QuestCondition : public Condition
{
public:
    // the keys of the class, fatal when missing or empty
    void ParseArgs(const Util::CmdLineArgs& args) override;
    void AssertValid() override;
    // the condition's part, then the ids of the class
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    // not empty
    void SetQuest(const zString& s);
    // not empty
    void SetTask(const zString& s);
    // not empty
    void SetSubTask(const zString& s);

protected:
    // how many of the ids the class has: 1 the quest, 2 and the task, 3 and the sub-task
    explicit QuestCondition(int idCount);
    ~QuestCondition() override;

    // the quest of the id, fatal when the quest manager has none
    Story::Task* LookUpQuest() const;
    // the task of the id, a child of the quest or a grandchild; the quest's
    // tasks and the child lists of the tasks passed are read when they are
    // not yet. Fatal when not found.
    Managers::QuestTaskSearch::Found LookUpTask() const;
    // the sub-task of the id under the quest's first task of the id, the
    // task's child list taken as it is; null when either is not there.
    // taskFound tells whether the task was.
    Story::Task* LookUpSubTask(bool& taskFound) const;
    // the stop's message for a task (and sub-task) not found
    zString NotFoundText(bool withSubTask) const;
    // a failed or defective task answers no test
    static bool IsTestable(const Story::Task* task);

    zString quest;
    zString task;
    zString subtask;

private:
    int idCount;
};
}
