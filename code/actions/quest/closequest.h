#pragma once
//------------------------------------------------------------------------------
//  Actions::CloseQuest: closes a quest (an Unlocked one; a quest in any
//  other state stays as it is, the console line is printed all the same).
//  An unknown quest id is only a console line: the action is also used on
//  quests a save may not hold.
//  Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class CloseQuest : public VekAction
{
    FOUNDATION_DECLARE_CLASS(CloseQuest);
    MESSAGE_DECLARE_ID;

public:
    CloseQuest();
    ~CloseQuest() override;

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
FOUNDATION_REGISTER_CLASS(Actions::CloseQuest);
