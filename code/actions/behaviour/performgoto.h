#pragma once
//------------------------------------------------------------------------------
//  Actions::PerformGoto: walks a being to a position, or to an entity (named
//  by "target" or given in code), optionally following it.
//
//  It does not move the being: it sends Message::MoveGoto at once and then at
//  most every resendInterval seconds of system time (the actor physics plans
//  the path), and each frame checks arrival (horizontal distance: a target on
//  another floor height still counts) and whether the being is stuck, ending
//  the walk with Message::MoveStop; the first interval after the walk starts
//  is not judged, as the being is still getting under way. System time, not
//  game time, paces the resends and stuck checks so that a slowed game clock
//  does not make a walking being look stuck.
//
//  The player character's walk ends at its next step when moving is
//  forbidden; other beings keep walking.
//
//  Saved: the target (position, or name and follow), run and dist; a
//  restored walk finds its target again by name and is judged stuck only
//  below 0.1 m per check, since it has to get going again after loading.
//
//  A target name that names no live entity ends the walk at once, logged:
//  walking to wherever the position happened to be would send the being to
//  the world's origin. Main thread only.
//------------------------------------------------------------------------------
#include "actions/behaviour/continuousaction.h"
#include "mathlib/vector3.h"

namespace Actions
{
class PerformGoto : public ContinuousAction
{
    FOUNDATION_DECLARE_CLASS(PerformGoto);

public:
    PerformGoto();
    ~PerformGoto() override;

    // places the being at the target at once (keeping its orientation), then posts itself;
    // when played it finds the being arrived and stops it
    void Execute() override;
    // one step of the walk; false when it is over
    bool Trigger() override;
    // "target", "follow", "run", "dist"; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    void Write(Story::ActionReader& reader) override;
    // also fixes the stuck distance to 0.1
    void Read(Story::ActionReader& reader) override;
    // sends Message::MoveStop; not running
    void Finish() override;
    // takes the target; without a given distance an entity target is reached at 0.2
    bool Start() override;
    // empty: a walk is not reset by its player
    void Reset() override;

    //--- virtual operations of its own ----------------------------------------------------
    // the being is within dist of the target, horizontally
    virtual bool HasArrived();
    // the target position from the target entity, unless a position was given
    virtual void UpdateTargetPosition();

    // sets distGiven
    void SetDistance(float d);
    float GetDistance() const;
    // sets targetPositionGiven: the target entity and name are ignored
    void SetTargetPosition(const vector3& v);
    const vector3& GetTargetPosition() const;
    void SetTargetEntity(Game::Entity* e);
    void SetFollow(bool b);
    void SetRun(bool b);
    float GetStuckDistance() const;

private:
    // the stuck test of one step; prints the console line when stuck
    bool IsStuck();
    // the being's position now is the reference of the next stuck check, which only takes
    // the next reference: a walk is judged from its second interval on
    void TakeStuckReference();
    // the target name names no live entity
    bool IsTargetMissing() const;

    float dist;
    double lastSendTime;
    double resendInterval;
    bool distGiven;
    bool stuckDistFixed;
    bool follow;
    bool targetPositionGiven;
    bool reserved;
    vector3 targetPosition;
    Ptr<Game::Entity> targetEntity;
    float defaultDist;
    bool run;
    double stuckCheckInterval;
    float stuckDist;
    double lastCheckTime;
    vector3 lastPos;
    zString targetName;
    // the walk is in its first stuck interval, which is not judged
    bool startingUp;
};

//------------------------------------------------------------------------------
inline void PerformGoto::SetDistance(float d)
{
    this->dist = d;
    this->distGiven = true;
}

inline float PerformGoto::GetDistance() const
{
    return this->dist;
}

inline void PerformGoto::SetTargetPosition(const vector3& v)
{
    this->targetPosition = v;
    this->targetPositionGiven = true;
}

inline const vector3& PerformGoto::GetTargetPosition() const
{
    return this->targetPosition;
}

inline void PerformGoto::SetTargetEntity(Game::Entity* e)
{
    this->targetEntity = e;
}

inline void PerformGoto::SetFollow(bool b)
{
    this->follow = b;
}

inline void PerformGoto::SetRun(bool b)
{
    this->run = b;
}

inline float PerformGoto::GetStuckDistance() const
{
    return this->stuckDist;
}
}
FOUNDATION_REGISTER_CLASS(Actions::PerformGoto);
