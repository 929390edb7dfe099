#pragma once
//------------------------------------------------------------------------------
//  Actions::SetBaseActionScript: gives an entity a base action built from a
//  named action script (its action player advances it one step per
//  Actions::RunBaseAction while nothing else runs), or, with an empty
//  "script", takes the base action away.
//
//  "script" and "who" are optional; without "who" the action needs an
//  entity. A "who" of nobody: nothing happens. A script that is not exactly
//  one action script stops the program. Saved: the game action's part,
//  "script", "who".
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class SetBaseActionScript : public VekAction
{
    FOUNDATION_DECLARE_CLASS(SetBaseActionScript);
    MESSAGE_DECLARE_ID;

public:
    SetBaseActionScript();
    ~SetBaseActionScript() override;

    void Execute() override;
    void ParseArgs(const Util::CmdLineArgs& args) override;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    void SetScript(const zString& s);
    void SetWho(const zString& s);
    // the sequence built by the last Execute; null before or when cleared
    Action* GetAction() const;

private:
    Ptr<Action> action;
    zString script;
    zString who;
};

//------------------------------------------------------------------------------
inline void SetBaseActionScript::SetScript(const zString& s)
{
    this->script = s;
}

inline void SetBaseActionScript::SetWho(const zString& s)
{
    this->who = s;
}

inline Action* SetBaseActionScript::GetAction() const
{
    return this->action.get_unsafe();
}
}
FOUNDATION_REGISTER_CLASS(Actions::SetBaseActionScript);
