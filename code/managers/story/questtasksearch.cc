#include "managers/story/questtasksearch.h"

#include "kernel/zassert.h"

namespace Managers
{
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
            found.task = child;
            return found;
        }
        if (!child->AreSubTasksLoaded())
        {
            if (AsTheyAre == childLists)
            {
                continue;
            }
            child->LoadSubTasks();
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
