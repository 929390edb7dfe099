/*
 * Looks tasks up by id in the two levels below a quest and keeps no state of its own. FindSubTasks
 * goes down one named branch, while FindTaskOrSubTask tries each child and then that child's own
 * list before the next child. FindChild and FindChildren never load a list, so a caller that needs
 * it complete calls ReadChildren first.
 */
#include "managers/story/questtasksearch.h"

#include "kernel/zassert.h"

namespace Managers
{
//------------------------------------------------------------------------------
void QuestTaskSearch::ReadChildren(Story::Task* task)
{
    z_assert(0 != task);
    // A list already loaded is left alone, so calling this again on the same task costs only the
    // test.
    if (!task->AreSubTasksLoaded())
    {
        task->LoadSubTasks();
    }
}

//------------------------------------------------------------------------------
Story::Task* QuestTaskSearch::FindChild(const Story::Task* parent, const zString& id)
{
    z_assert(0 != parent);
    const zArray<Ptr<Story::Task>>& children = parent->GetSubTasks();
    for (int i = 0; i < children.Size(); i++)
    {
        if (children[i]->GetId() == id)
        {
            return children[i];
        }
    }
    return nullptr;
}

//------------------------------------------------------------------------------
zArray<Ptr<Story::Task>> QuestTaskSearch::FindChildren(const Story::Task* parent, const zString& id)
{
    z_assert(0 != parent);
    zArray<Ptr<Story::Task>> matches;
    const zArray<Ptr<Story::Task>>& children = parent->GetSubTasks();
    for (int i = 0; i < children.Size(); i++)
    {
        if (children[i]->GetId() == id)
        {
            matches.Append(children[i]);
        }
    }
    return matches;
}

//------------------------------------------------------------------------------
zArray<Ptr<Story::Task>> QuestTaskSearch::FindSubTasks(Story::Task* quest, const zString& task, const zString& subtask)
{
    z_assert(0 != quest);
    ReadChildren(quest);
    // Only the first task of the id is followed. If two children share it and just the second has
    // the sub-task, the result is empty.
    const Story::Task* parent = FindChild(quest, task);
    if (0 == parent)
    {
        return zArray<Ptr<Story::Task>>();
    }
    return FindChildren(parent, subtask);
}

//------------------------------------------------------------------------------
QuestTaskSearch::Found QuestTaskSearch::FindTaskOrSubTask(Story::Task* quest, const zString& id, ChildLists childLists)
{
    z_assert(0 != quest);
    Found found;
    const zArray<Ptr<Story::Task>>& children = quest->GetSubTasks();
    for (int i = 0; i < children.Size(); i++)
    {
        Story::Task* child = children[i];
        if (child->GetId() == id)
        {
            // The parent stays null here, which tells a direct child from a grandchild.
            found.task = child;
            return found;
        }
        if (ReadWhenPassed == childLists)
        {
            // Loading waits until the child itself has failed to match. With children A, B and C
            // and the id found under B, the lists of A and B get read and C's is not touched.
            ReadChildren(child);
        }
        else if (!child->AreSubTasksLoaded())
        {
            continue;
        }
        Story::Task* grandChild = FindChild(child, id);
        if (0 != grandChild)
        {
            found.task = grandChild;
            found.parent = child;
            return found;
        }
    }
    return found;
}
}
