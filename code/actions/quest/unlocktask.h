#pragma once
//------------------------------------------------------------------------------
//  Actions::UnlockTask: unlocks a task of a quest, a child of the quest or a
//  grandchild (the first of the id; child lists not read yet are not
//  searched). A Locked quest is unlocked first, with its own line; a Closed
//  quest is left alone; an unknown quest id stops the program.
//  Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class UnlockTask : public VekAction
{
    FOUNDATION_DECLARE_CLASS(UnlockTask);
    MESSAGE_DECLARE_ID;

public:
    UnlockTask();
    ~UnlockTask() override;

    void Execute() override;
    void AssertValid() override;
    // "quest", "task" required (fatal when missing or empty); then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    // the base's part, "executeafter" and "track", then the ids in the order of the command text
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    // not empty
    void SetQuest(const zString& n);
    // not empty
    void SetTask(const zString& n);

private:
    zString quest;
    zString task;
};
}
FOUNDATION_REGISTER_CLASS(Actions::UnlockTask);
