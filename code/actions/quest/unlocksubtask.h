#pragma once
//------------------------------------------------------------------------------
//  Actions::UnlockSubTask: unlocks every sub-task of the id under the first
//  task of the id of a quest, whatever state the quest is in. The quest's
//  tasks are read when they are not yet; the task's own sub-tasks are taken
//  as they are (a task never unlocked has none, so nothing happens). An
//  unknown quest id stops the program.
//  Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class UnlockSubTask : public VekAction
{
    FOUNDATION_DECLARE_CLASS(UnlockSubTask);
    MESSAGE_DECLARE_ID;

public:
    UnlockSubTask();
    ~UnlockSubTask() override;

    void Execute() override;
    void AssertValid() override;
    // "quest", "task", "subtask" required (fatal when missing or empty); then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    // the base's part, "executeafter" and "track", then the ids in the order of the command text
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    // not empty
    void SetQuest(const zString& n);
    // not empty
    void SetTask(const zString& n);
    // not empty
    void SetSubTask(const zString& n);

private:
    zString quest;
    zString task;
    zString subtask;
};
}
FOUNDATION_REGISTER_CLASS(Actions::UnlockSubTask);
