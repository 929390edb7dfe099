#pragma once
//------------------------------------------------------------------------------
//  Actions::UnlockQuest: unlocks a quest (a Locked one; its open actions
//  run and its tasks are read; a quest in any other state stays as it is,
//  the console line is printed all the same). An unknown quest id stops the
//  program: the story's own texts name only quests that exist.
//  Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class UnlockQuest : public VekAction
{
    FOUNDATION_DECLARE_CLASS(UnlockQuest);
    MESSAGE_DECLARE_ID;

public:
    UnlockQuest();
    ~UnlockQuest() override;

    void Execute() override;
    void AssertValid() override;
    // "quest" required (fatal when missing or empty); then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    // the base's part, "executeafter" and "track", then the ids in the order of the command text
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    // not empty
    void SetQuest(const zString& n);
    const zString& GetQuest() const;

private:
    zString quest;
};
}
FOUNDATION_REGISTER_CLASS(Actions::UnlockQuest);
