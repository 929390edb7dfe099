#pragma once
//------------------------------------------------------------------------------
//  Actions::SetForcedActionScript: makes a named action script an entity's
//  next action at once (its pending action, which replaces the running one
//  when the action player next applies its pending actions), or, with an
//  empty "script", stops the entity's action.
//
//  "script" and "who" are optional; without "who" the action needs an
//  entity. A "who" of nobody: nothing happens. A script that is not exactly
//  one action script stops the program. Saved: the game action's part,
//  "script", "who".
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class SetForcedActionScript : public VekAction
{
    FOUNDATION_DECLARE_CLASS(SetForcedActionScript);
    MESSAGE_DECLARE_ID;

public:
    SetForcedActionScript();
    ~SetForcedActionScript() override;

    void Execute() override;
    void ParseArgs(const Util::CmdLineArgs& args) override;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    void SetScript(const zString& s);
    void SetWho(const zString& s);
    // the sequence built by the last Execute; null before or when stopping
    Action* GetAction() const;

private:
    Ptr<Action> action;
    zString script;
    zString who;
};

//------------------------------------------------------------------------------
inline void SetForcedActionScript::SetScript(const zString& s)
{
    this->script = s;
}

inline void SetForcedActionScript::SetWho(const zString& s)
{
    this->who = s;
}

inline Action* SetForcedActionScript::GetAction() const
{
    return this->action.get_unsafe();
}
}
FOUNDATION_REGISTER_CLASS(Actions::SetForcedActionScript);
