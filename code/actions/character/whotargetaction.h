#pragma once
//------------------------------------------------------------------------------
//  Actions::WhoTargetAction: the common part of the story actions that send
//  a person (named by "who", or given) towards a target entity (named by
//  "target", or given): resolving both by name, and saving both as names.
//
//  A name that names no live entity ends the action without effect,
//  silently. Saved names are the given names, else the entities' "Name",
//  else "NONE"; a "NONE" read back stands for no entity, which the action
//  answers like a name of nobody (logged), not as a name to look for.
//  Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class WhoTargetAction : public VekAction
{
public:
    WhoTargetAction();
    ~WhoTargetAction() override;

    // "target" and "who"; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    // the base's, then the who and target names
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    // not empty
    void SetWho(const zString& w);
    const zString& GetWho() const;
    void SetTarget(const zString& t);
    const zString& GetTarget() const;
    void SetTargetEntity(Game::Entity* e);
    Ptr<Game::Entity> GetTargetEntity() const;

protected:
    // the person and the target by name where named; false when either is missing (the
    // action then does nothing)
    bool ResolveWhoAndTarget();

    zString who;
    zString target;
    Ptr<Game::Entity> targetEntity;
};

//------------------------------------------------------------------------------
inline const zString& WhoTargetAction::GetWho() const
{
    return this->who;
}

inline void WhoTargetAction::SetTarget(const zString& t)
{
    this->target = t;
}

inline const zString& WhoTargetAction::GetTarget() const
{
    return this->target;
}

inline void WhoTargetAction::SetTargetEntity(Game::Entity* e)
{
    this->targetEntity = e;
}

inline Ptr<Game::Entity> WhoTargetAction::GetTargetEntity() const
{
    return this->targetEntity;
}
}
