#pragma once
//------------------------------------------------------------------------------
//  Actions::CloseSubTask: closes every sub-task of the id under the first
//  task of the id of a quest. A quest whose tasks are not read yet has its
//  subtree read first (in its saved states), so a locked quest's sub-task
//  can be closed ahead. An unknown quest stops the program.
//  Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class CloseSubTask : public VekAction
{
    FOUNDATION_DECLARE_CLASS(CloseSubTask);
    MESSAGE_DECLARE_ID;

public:
    CloseSubTask();
    ~CloseSubTask() override;

    void Execute() override;
    void AssertValid() override;
    // "quest", "task", "subtask" required; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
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
FOUNDATION_REGISTER_CLASS(Actions::CloseSubTask);
