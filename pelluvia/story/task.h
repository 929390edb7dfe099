#pragma once
//------------------------------------------------------------------------------
//  Story::Task: one node of a quest, the tree of tasks the quest log shows.
//  A quest is a task without a parent; its sub-tasks own sub-tasks of their
//  own, to any depth. The type record is named "Task".
//
//  A task comes from its row of "_Story_Tasks"; its children are the rows
//  whose "TaskParentGuid" is its "TaskGUID". It is read lazily: the row at
//  Load, and then what the state needs: a Locked task its open conditions
//  ("_Story_TaskOpenConditions"), an Unlocked task its whole subtree, its
//  close conditions ("_Story_TaskCloseConditions") and its two action lists
//  ("_Story_TaskOpenActions", "_Story_TaskCloseActions"). Loading sets the
//  saved state without running anything.
//
//  States: Locked -> Unlocked (Unlock: open actions run, children examined)
//  -> Closed (Close: close actions run) or Failed (Fail, with the unlocked
//  descendants); any state but Defective -> Defective when a validation of
//  the task's data fails. Closed, Failed and Defective are final; Unlock,
//  Close and Fail leave other states unchanged.
//
//  Rules:
//  - Bad story data is not fatal: Assert reports it (a Util::InfoLog to the
//    log manager and a message), and the task turns Defective and takes part
//    in nothing any more; its parent carries on. A saved TaskState that is
//    none of the five texts (a damaged save) makes the task Defective with a
//    logged line naming its GUID.
//  - Command texts and GUIDs of the tables are the program's own data: an
//    unknown class or a malformed GUID stops the program.
//  - A child's open actions run once, when it is unlocked; a parent that
//    unlocks later examines an Unlocked child's own children but does not
//    run the child's open actions again. So story data must not start a
//    task unlocked under a parent that starts otherwise: its open actions
//    would never run (the sample-data tests hold the sample to that).
//  - Actions run by a task may change any task: loops over children hold
//    the child they work on and re-read the child count at every step.
//  - Broken call order (reading a task twice, changing an unread task,
//    running unread actions, searching with a nil GUID) is an assertion.
//
//  The tree is owned downward: a parent holds its children, a child knows
//  only its parent's GUID. Main thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "foundation/refcounted.h"
#include "story/action.h"
#include "story/conditionblock.h"
#include "util/zarray.h"
#include "util/zguid.h"
#include "util/zstring.h"

namespace Db2
{
class Reader;
class Writer;
}

namespace Story
{
class Task : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(Task);

public:
    // stored in "TaskState" as "locked", "unlocked", "closed", "failed", "defective"
    enum State
    {
        Locked = 1,
        Unlocked = 2,
        Closed = 3,
        Failed = 4,
        Defective = 5,
    };

    // the four parts of a task that are validated
    enum AssertMode
    {
        OpenConditions = 0,
        CloseConditions = 1,
        OpenActions = 2,
        CloseActions = 3,
    };

    // the tables a task reads
    static const char* const TasksTable;             // "_Story_Tasks"
    static const char* const OpenActionsTable;       // "_Story_TaskOpenActions"
    static const char* const CloseActionsTable;      // "_Story_TaskCloseActions"
    static const char* const OpenConditionsTable;    // "_Story_TaskOpenConditions"
    static const char* const CloseConditionsTable;   // "_Story_TaskCloseConditions"

    Task();
    ~Task() override;

    //--- reading ----------------------------------------------------------------------------
    const zGuid& GetGuid() const;
    const zString& GetId() const;
    const zString& GetTitle() const;
    const zGuid& GetParentGuid() const;
    // 0 until loaded
    State GetState() const;
    const zString& GetOpenText() const;
    const zString& GetCloseText() const;
    const zString& GetFailedText() const;
    // empty when the row has none (or the table no such column)
    const zString& GetLockedText() const;
    const zString& GetTargetEntity() const;
    // the children, in the order they were read
    const zArray<Ptr<Task>>& GetSubTasks() const;
    const zArray<Ptr<Actions::Action>>& GetOpenActions() const;
    const zArray<Ptr<Actions::Action>>& GetCloseActions() const;
    // the condition blocks; null until loaded
    ConditionBlock* GetOpenConditionBlock() const;
    ConditionBlock* GetCloseConditionBlock() const;
    bool IsLoaded() const;
    bool AreSubTasksLoaded() const;
    bool AreActionsLoaded() const;
    // the row names an open condition block and its start
    bool HasOpenConditions() const;
    // the text the quest log shows for the current state: the state's text; for a Locked task
    // without a locked text, and for a Defective one, "No text available for current State: "
    // and the state's name
    zString GetCurrentText() const;

    //--- database ---------------------------------------------------------------------------
    // reads the row the reader stands on, then sets the saved state, which reads what that
    // state needs; once only
    void Load(Db2::Reader* dbReader);
    // reads the children and, through them, the whole subtree; once only
    void LoadSubTasks();
    // writes "TaskGUID" and "TaskState" into the writer's current row
    void Save(Db2::Writer* dbWriter);
    // one row per loaded descendant, parents before their children
    void SaveSubTasks(Db2::Writer* dbWriter);
    // appends a child, not null
    void AddSubTask(Task* t);

    //--- state ------------------------------------------------------------------------------
    // stores the state, marks the task changed and reads what the state needs; no actions run
    void SetState(State s);
    // Locked -> Unlocked, the open actions, the children examined
    void Unlock();
    // Unlocked -> Closed and the close actions
    void Close();
    // Unlocked -> Failed, and the same for the children
    void Fail();
    // whether the task may unlock now; false for a Defective task or bad data
    bool CheckOpenConditions();
    // closes the finished unlocked children, then whether this task may close; the task
    // must be Unlocked unless its data is bad
    bool CheckCloseConditions();
    // unlocks the children whose open conditions hold, and so on down the Unlocked ones
    void UpdateSubTasks();
    // validates one part of the task; on failure the task is Defective and false returned
    bool Assert(AssertMode assertMode);

    // the task or a loaded descendant changed its state since the last ClearChanged
    bool HasChanged() const;
    void ClearChanged();
    // the first descendant (depth first, not this task) with the GUID, or null
    Task* FindTask(const zGuid& guid) const;

    //--- texts ------------------------------------------------------------------------------
    static zString StateToString(State s);
    // fatal for a text that is none of the five; IsStateString asks first
    static State StringToState(const zString& s);
    static bool IsStateString(const zString& s);
    static zString AssertModeToString(AssertMode assertMode);
    static zString AssertModeToTagString(AssertMode assertMode);

private:
    // the unlock handling of an Unlocked task: open actions, then the children
    void HandleUnlock();
    // the children of an Unlocked task: Locked ones whose conditions hold unlock, Unlocked ones
    // have their own children examined
    void UnlockEligibleSubTasks();
    // the open or close actions, when they pass their validation; nothing for a Defective task
    void RunActions(AssertMode assertMode);
    // the actions of every row of the table for this task, in row order
    zArray<Ptr<Actions::Action>> ReadActions(const char* table) const;
    // the report's section for this task, its texts made safe for the log's markup
    zString ReportSectionName() const;

    zGuid guid;
    zString id;
    zString title;
    zGuid parentGuid;
    int state;
    zGuid openConditionRef;
    zGuid closeConditionRef;
    zGuid openConditionBlockGuid;
    zGuid closeConditionBlockGuid;
    zString openText;
    zString closeText;
    zString failedText;
    zString lockedText;
    zString targetEntity;
    zArray<Ptr<Task>> subTasks;
    zArray<Ptr<Actions::Action>> openActions;
    zArray<Ptr<Actions::Action>> closeActions;
    Ptr<ConditionBlock> openConditions;
    Ptr<ConditionBlock> closeConditions;
    bool isLoaded;
    bool subTasksLoaded;
    bool areActionsLoaded;
    bool hasOpenConditions;
    bool changed;
    mutable zString reportSectionHead;   // the report section's name up to the state, made on first use
};

//------------------------------------------------------------------------------
inline const zGuid& Task::GetGuid() const
{
    return this->guid;
}

inline const zString& Task::GetId() const
{
    return this->id;
}

inline const zString& Task::GetTitle() const
{
    return this->title;
}

inline const zGuid& Task::GetParentGuid() const
{
    return this->parentGuid;
}

inline Task::State Task::GetState() const
{
    return static_cast<State>(this->state);
}

inline const zString& Task::GetOpenText() const
{
    return this->openText;
}

inline const zString& Task::GetCloseText() const
{
    return this->closeText;
}

inline const zString& Task::GetFailedText() const
{
    return this->failedText;
}

inline const zString& Task::GetLockedText() const
{
    return this->lockedText;
}

inline const zString& Task::GetTargetEntity() const
{
    return this->targetEntity;
}

inline const zArray<Ptr<Task>>& Task::GetSubTasks() const
{
    return this->subTasks;
}

inline const zArray<Ptr<Actions::Action>>& Task::GetOpenActions() const
{
    return this->openActions;
}

inline const zArray<Ptr<Actions::Action>>& Task::GetCloseActions() const
{
    return this->closeActions;
}

inline ConditionBlock* Task::GetOpenConditionBlock() const
{
    return this->openConditions.get_unsafe();
}

inline ConditionBlock* Task::GetCloseConditionBlock() const
{
    return this->closeConditions.get_unsafe();
}

inline bool Task::IsLoaded() const
{
    return this->isLoaded;
}

inline bool Task::AreSubTasksLoaded() const
{
    return this->subTasksLoaded;
}

inline bool Task::AreActionsLoaded() const
{
    return this->areActionsLoaded;
}

inline bool Task::HasOpenConditions() const
{
    return this->hasOpenConditions;
}
}
