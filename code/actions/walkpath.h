#pragma once
//------------------------------------------------------------------------------
//  Actions::WalkPath: a story action that asks a person ("being") to walk
//  along a named path ("path"); both are required. It sends itself to the
//  person; following paths comes with the path-following walk, so today the
//  console line is its only effect. A being name of nobody is logged and
//  does nothing. Reads neither "executeafter" nor "track"; saves the game
//  action's part, then being and path. Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class WalkPath : public VekAction
{
    FOUNDATION_DECLARE_CLASS(WalkPath);
    MESSAGE_DECLARE_ID;

public:
    WalkPath();
    ~WalkPath() override;

    void Execute() override;
    // "being" and "path", both required (an absent one is fatal)
    void ParseArgs(const Util::CmdLineArgs& args) override;
    void AssertValid() override;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    // not empty
    void SetBeing(const zString& s);
    void SetPath(const zString& s);

private:
    zString path;
    zString being;
};
}
FOUNDATION_REGISTER_CLASS(Actions::WalkPath);
