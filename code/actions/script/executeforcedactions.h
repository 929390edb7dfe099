#pragma once
//------------------------------------------------------------------------------
//  Actions::ExecuteForcedActions: makes an entity's action player apply its
//  pending actions now instead of at its next frame, and step the new
//  current action once. "who" optional (without it the action needs an
//  entity); a "who" of nobody: nothing happens. Saved: the game action's
//  part, then "who".
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class ExecuteForcedActions : public VekAction
{
    FOUNDATION_DECLARE_CLASS(ExecuteForcedActions);
    MESSAGE_DECLARE_ID;

public:
    ExecuteForcedActions();
    ~ExecuteForcedActions() override;

    // resolves "who", then sends itself to the entity
    void Execute() override;
    void ParseArgs(const Util::CmdLineArgs& args) override;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    void SetWho(const zString& s);

private:
    zString who;
};

//------------------------------------------------------------------------------
inline void ExecuteForcedActions::SetWho(const zString& s)
{
    this->who = s;
}
}
FOUNDATION_REGISTER_CLASS(Actions::ExecuteForcedActions);
