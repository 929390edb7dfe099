#pragma once
//------------------------------------------------------------------------------
//  Actions::ChangeState: switches an entity's state machine to a state.
//  "state" (required) names the state; "entity" (optional) the entity by its
//  "Name", else the action's own entity. A name that no live entity carries
//  ends the action quietly (story data may name an entity of another level).
//  The entity gets a Message::SwitchActiveState, which its state property
//  turns into the switch (with the transition the state node describes).
//
//  Saves the entity name and the state after the framework part.
//  Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class ChangeState : public VekAction
{
    FOUNDATION_DECLARE_CLASS(ChangeState);
    MESSAGE_DECLARE_ID;

public:
    ChangeState();
    ~ChangeState() override;

    void Execute() override;
    // state non-empty
    void AssertValid() override;
    // "entity" optional, "state" required; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    void SetEntityName(const zString& s);
    const zString& GetEntityName() const;
    void SetState(const zString& s);
    const zString& GetState() const;

private:
    zString entityName;
    zString state;
};

//------------------------------------------------------------------------------
inline const zString& ChangeState::GetEntityName() const
{
    return this->entityName;
}

inline const zString& ChangeState::GetState() const
{
    return this->state;
}
}
FOUNDATION_REGISTER_CLASS(Actions::ChangeState);
