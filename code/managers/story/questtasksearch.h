#pragma once
//------------------------------------------------------------------------------
//  Managers::QuestTaskSearch: the searches the quest actions and conditions
//  share over a quest's task tree. Story scripts name a task by its id only,
//  and the task may be a child of the quest or a grandchild; the first
//  match in walking order wins, so a grandchild under an earlier task is
//  found before a later child of the same id.
//  Main thread only.
//------------------------------------------------------------------------------
#include "story/task.h"

namespace Managers
{
class QuestTaskSearch
{
public:
    // what a search found: the task (null when none) and, for a grandchild, its parent
    struct Found
    {
        Story::Task* task = nullptr;
        Story::Task* parent = nullptr;
    };

    // how a search treats child lists that are not read from the database yet
    enum ChildLists
    {
        // an unread list is passed over: a task never unlocked is not searched
        AsTheyAre,
        // the lists of the tasks passed are read first (a side effect kept by the tasks)
        ReadWhenPassed,
    };

    // reads the task's child list (and with it the subtree below) when it is not read yet
    static void ReadChildren(Story::Task* task);
    // the first child of the id, from the child list as it is
    static Story::Task* FindChild(const Story::Task* parent, const zString& id);
    // every child of the id, from the child list as it is; held, so that acting on one
    // (whose actions may change the list) leaves the others in reach
    static zArray<Ptr<Story::Task>> FindChildren(const Story::Task* parent, const zString& id);
    // every sub-task of the id below the quest's first task of the task id: the quest's
    // list is read first, the task's taken as it is; empty when no task matches
    static zArray<Ptr<Story::Task>> FindSubTasks(Story::Task* quest, const zString& task, const zString& subtask);
    // the first task of the id among the quest's children, each child's own
    // children searched right after it when it does not match; the quest's own
    // list must be read already
    static Found FindTaskOrSubTask(Story::Task* quest, const zString& id, ChildLists childLists);
};
}
