#pragma once
//------------------------------------------------------------------------------
//  Actions::SetActiveCollideState: switches an entity's physics on or off.
//  The entity is named by "entity" (required; a name of nobody does
//  nothing) and hears the action: its actor or collide-object physics
//  property enables its physics when "collideActive" (required) is set and
//  disables it otherwise. Also built in code by the location set-ups, with
//  the entity given instead of its name. Saves the name and the switch after
//  the framework part. Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class SetActiveCollideState : public VekAction
{
    FOUNDATION_DECLARE_CLASS(SetActiveCollideState);
    MESSAGE_DECLARE_ID;

public:
    SetActiveCollideState();
    ~SetActiveCollideState() override;

    void Execute() override;
    // a name or an entity
    void AssertValid() override;
    // "entity" and "collideActive" required; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    // the name, the switch
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    void SetEntityName(const zString& s);
    const zString& GetEntityName() const;
    void SetCollideActive(bool b);
    bool GetCollideActive() const;

private:
    bool collideActive;
    zString entityName;
};

//------------------------------------------------------------------------------
inline void SetActiveCollideState::SetEntityName(const zString& s)
{
    this->entityName = s;
}

inline const zString& SetActiveCollideState::GetEntityName() const
{
    return this->entityName;
}

inline void SetActiveCollideState::SetCollideActive(bool b)
{
    this->collideActive = b;
}

inline bool SetActiveCollideState::GetCollideActive() const
{
    return this->collideActive;
}
}
FOUNDATION_REGISTER_CLASS(Actions::SetActiveCollideState);
