#pragma once
//------------------------------------------------------------------------------
//  Actions::MoveToPosition: a story action that sends a person (named by
//  "who", or given) to the position of a target entity (named by "target",
//  or given) in the game's Message::GotoPosition; the person's behaviour
//  property starts the walk. A who or target that names nobody leaves the
//  action without effect, silently: story texts name people who may have
//  left the level.
//
//  Saved: who, the target entity (by "Guid"), dist, stopmove, fast, then the
//  target's name, additive and keep (a save without them reads as before).
//  Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class MoveToPosition : public VekAction
{
    FOUNDATION_DECLARE_CLASS(MoveToPosition);
    MESSAGE_DECLARE_ID;

public:
    MoveToPosition();
    ~MoveToPosition() override;

    void Execute() override;
    // "who", "target", "dist", "stopmove", "fast", "keep", "additive"; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    // "<Who>" without entity and name, "<Target>" without target entity and name
    bool Validate(Ptr<Util::InfoLog> log) override;
    void AssertValid() override;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    void SetWho(const zString& w);
    const zString& GetWho() const;
    void SetTarget(const zString& t);
    void SetTargetEntity(Game::Entity* e);
    Game::Entity* GetTargetEntity() const;
    bool GetAdditive() const;
    bool GetKeep() const;

private:
    zString who;
    zString target;
    Ptr<Game::Entity> targetEntity;
    float dist;
    bool stopmove;
    bool fast;
    bool additive;
    bool keep;
};

//------------------------------------------------------------------------------
inline const zString& MoveToPosition::GetWho() const
{
    return this->who;
}

inline void MoveToPosition::SetTargetEntity(Game::Entity* e)
{
    this->targetEntity = e;
}

inline bool MoveToPosition::GetAdditive() const
{
    return this->additive;
}

inline bool MoveToPosition::GetKeep() const
{
    return this->keep;
}
}
FOUNDATION_REGISTER_CLASS(Actions::MoveToPosition);
