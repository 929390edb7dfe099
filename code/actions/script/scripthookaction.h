#pragma once
//------------------------------------------------------------------------------
//  Actions::ScriptHookAction: the base of the actions that run behaviour
//  scripts on behalf of a user and a target entity. "what", "user" and
//  "target" name the action's entity, the user and the target, read in this
//  order; a name of nobody stops the reading there (the remaining arguments,
//  the game action's too, keep their defaults).
//
//  User and target start as empty entities (no attributes), which count as
//  set. Saved by their "Guid"; an empty entity is written as "none" and read
//  back as a new empty one; a GUID that no entity carries any more fails the
//  reading like any damaged saved action. Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class ScriptHookAction : public VekAction
{
    FOUNDATION_DECLARE_CLASS(ScriptHookAction);
    MESSAGE_DECLARE_ID;

public:
    ScriptHookAction();
    ~ScriptHookAction() override;

    // "what", "user", "target"; then the base's, unless a name named nobody
    void ParseArgs(const Util::CmdLineArgs& args) override;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    bool HasUser() const;
    bool HasTarget() const;
    Game::Entity* GetUser() const;
    Game::Entity* GetTarget() const;
    void SetUser(Game::Entity* e);
    void SetTarget(Game::Entity* e);

protected:
    Ptr<Game::Entity> user;
    Ptr<Game::Entity> target;
};

//------------------------------------------------------------------------------
inline bool ScriptHookAction::HasUser() const
{
    return this->user.isvalid();
}

inline bool ScriptHookAction::HasTarget() const
{
    return this->target.isvalid();
}

inline Game::Entity* ScriptHookAction::GetUser() const
{
    return this->user.get_unsafe();
}

inline Game::Entity* ScriptHookAction::GetTarget() const
{
    return this->target.get_unsafe();
}

inline void ScriptHookAction::SetUser(Game::Entity* e)
{
    this->user = e;
}

inline void ScriptHookAction::SetTarget(Game::Entity* e)
{
    this->target = e;
}
}
FOUNDATION_REGISTER_CLASS(Actions::ScriptHookAction);
