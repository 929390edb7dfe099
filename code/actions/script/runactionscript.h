#pragma once
//------------------------------------------------------------------------------
//  Actions::RunActionScript: runs a named action script through the action
//  manager, wrapped in a new sequence that takes this action's entity.
//
//  "script" is required; "who" optional, resolved while parsing: one live
//  entity of that name becomes the entity and the game-action arguments are
//  read; several: the first, and the game-action arguments stay unread;
//  none: no entity, arguments unread. Saved: the framework action's part,
//  then the script name.
//
//  The timed flag (set only in code, by the cut-scene manager for in-game
//  cut-scenes) lays the script out as a timed sequence on the cut-scene
//  clock instead of a plain sequence.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class RunActionScript : public VekAction
{
    FOUNDATION_DECLARE_CLASS(RunActionScript);
    MESSAGE_DECLARE_ID;

public:
    RunActionScript();
    ~RunActionScript() override;

    // loads, wraps and hands the script to the action manager; an empty or unknown script
    // stops the program
    void Execute() override;
    void ParseArgs(const Util::CmdLineArgs& args) override;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    void SetScript(const zString& s);
    const zString& GetScript() const;
    void SetUseTimedSequence(bool b);
    bool GetUseTimedSequence() const;
    // the wrapper built by the last Execute; null before
    Action* GetAction() const;

private:
    Ptr<Action> action;
    zString script;
    bool useTimedSequence;
    zString who;
};

//------------------------------------------------------------------------------
inline void RunActionScript::SetScript(const zString& s)
{
    this->script = s;
}

inline const zString& RunActionScript::GetScript() const
{
    return this->script;
}

inline void RunActionScript::SetUseTimedSequence(bool b)
{
    this->useTimedSequence = b;
}

inline bool RunActionScript::GetUseTimedSequence() const
{
    return this->useTimedSequence;
}

inline Action* RunActionScript::GetAction() const
{
    return this->action.get_unsafe();
}
}
FOUNDATION_REGISTER_CLASS(Actions::RunActionScript);
