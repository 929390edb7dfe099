#pragma once
//------------------------------------------------------------------------------
//  Actions::CloseTask: closes a task of a quest, searched among the quest's
//  children and then their children (two levels; the first id that
//  matches). A quest whose tasks are not read (never unlocked) gets a
//  console line and nothing closes; an unknown quest stops the program.
//  Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class CloseTask : public VekAction
{
    FOUNDATION_DECLARE_CLASS(CloseTask);
    MESSAGE_DECLARE_ID;

public:
    CloseTask();
    ~CloseTask() override;

    void Execute() override;
    void AssertValid() override;
    // "quest", "task" required; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    // not empty
    void SetQuest(const zString& n);
    // not empty
    void SetTask(const zString& n);
    const zString& GetTask() const;

private:
    zString quest;
    zString task;
};
}
FOUNDATION_REGISTER_CLASS(Actions::CloseTask);
