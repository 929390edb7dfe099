#pragma once
//------------------------------------------------------------------------------
//  Actions::PerformTurnTo: turns a being until it faces a target entity
//  ("target", by "Name", or given in code by the look and talk properties).
//
//  It does not turn the being: it sends Message::MoveTurn towards the target
//  at its start and then every turnInterval seconds of system time while
//  the being faces away by angleTolerance or more (horizontally). A being
//  named "Tamsin", or one without a name, gets no turn commands: it ends
//  only when it already faces the target. The player character's turn ends
//  at once while walking is forbidden.
//
//  A target name of nobody keeps the previous target position. Saved: the
//  continuous part, the target name, followTarget and a target entity given
//  in code; a turn read from a save finds its target again (by name, or the
//  saved entity) at its next step. Main thread only.
//------------------------------------------------------------------------------
#include "actions/behaviour/continuousaction.h"
#include "mathlib/vector3.h"

namespace Actions
{
class PerformTurnTo : public ContinuousAction
{
    FOUNDATION_DECLARE_CLASS(PerformTurnTo);

public:
    PerformTurnTo();
    ~PerformTurnTo() override;

    // one turn command; the action does not run on
    void Execute() override;
    // one step; false when the being faces the target
    bool Trigger() override;
    // the target's position and the first turn command; always true
    bool Start() override;
    // does nothing
    void Reset() override;
    // "target" optional; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    //--- virtual operations of its own ----------------------------------------------------
    // the being's forward axis points to the target within the tolerance, horizontally
    virtual bool IsFacingTarget();
    // the target's position from the named or given target entity
    virtual void UpdateTargetPosition();

    // not null
    void SetTargetEntity(Game::Entity* e);
    void SetTargetName(const zString& s);
    void SetFollowTarget(bool b);
    const vector3& GetTargetPosition() const;

private:
    // a Message::MoveTurn towards the target, unless the being may not be turned so
    void SendTurn();

    float angleTolerance;
    double lastTurnTime;
    double turnInterval;
    bool followTarget;
    // targetPosition was taken from a target since the action was made or read
    bool targetPositionKnown;
    vector3 targetPosition;
    Ptr<Game::Entity> targetEntity;
    zString targetName;
};

inline const vector3& PerformTurnTo::GetTargetPosition() const
{
    return this->targetPosition;
}
}
FOUNDATION_REGISTER_CLASS(Actions::PerformTurnTo);
