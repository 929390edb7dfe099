#pragma once
//------------------------------------------------------------------------------
//  Actions::PerformMoveAndTurnTo: turns a being towards a target with a turn
//  clip before it walks, or takes small steps to a target nearly ahead.
//
//  The preparation picks the clip by side and size of the angle (under 126
//  degrees the 90-degree turn, above it the 180-degree turn; small angles up
//  to 36 degrees the small steps), asks the being's animation property which
//  clip stands for that movement state now, plays it as an overlay, and the
//  steps then rotate (and with move, move) the being in equal parts of the
//  clip's length, so that both end with the clip. A target within 0.05 and
//  27 degrees needs nothing; a running being never turns on the spot.
//
//  Steps use the game time's frame time (0 while paused: a paused game
//  freezes the turn). A turn of the player character stifles mouse input for
//  the clip's length. A being whose graphics do not give the clip's length
//  (no actor graphics) is turned at once instead of over a clip of length 0.
//
//  Saved: target, move, the target position or matrix, speeds, angles, the
//  direction and who; a restored action finishes its turn where it was, but
//  does not move (its move speed is not saved). "modal" only labels the
//  console's trace line and is not saved. Main thread only.
//------------------------------------------------------------------------------
#include "actions/behaviour/continuousaction.h"
#include "mathlib/matrix44.h"
#include "mathlib/vector3.h"

namespace Actions
{
class PerformMoveAndTurnTo : public ContinuousAction
{
    FOUNDATION_DECLARE_CLASS(PerformMoveAndTurnTo);

public:
    // the movement states, in the order of turnAnims; the eighth entry is the chosen clip
    enum AnimIndex
    {
        Turn180Left = 0,
        Turn180Right,
        Turn90Left,
        Turn90Right,
        Turn45Left,
        Turn45Right,
        SmallSteps,
        Chosen,
        NumAnims
    };

    PerformMoveAndTurnTo();
    ~PerformMoveAndTurnTo() override;

    // the preparation: being, clips, target, angle, clip and speeds
    void Execute() override;
    // one step of the turn; false when the clip's time is over
    bool Trigger() override;
    // "who", "target", "move", "modal"; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    void Write(Story::ActionReader& reader) override;
    // the turn goes on from the game time now
    void Read(Story::ActionReader& reader) override;
    // the preparation; starts only when a turn or steps are needed
    bool Start() override;

    // not empty
    void SetWho(const zString& w);
    void SetTarget(const zString& t);
    void SetMove(bool b);
    void SetModal(bool b);
    void SetTurnOnly(bool b);
    void SetRun(bool b);
    void SetTargetPosition(const vector3& v);
    void SetTargetMatrix(const matrix44& m);
    void SetMovePoint(const vector3& v);
    // the position turned to, once given or found
    const vector3& GetTargetPosition() const { return this->targetPosition; }
    bool GetMove() const { return this->move; }
    bool GetNeedTurn() const;
    float GetTargetAngle() const;
    float GetCurrentAngle() const;
    double GetClipDuration() const;
    const zString& GetChosenClip() const;

private:
    // asks the being which clip stands for each movement state now
    void RefreshTurnAnims(Game::Entity* being);
    // length of the clip as the being's graphics give it; unanswered: unchanged
    void TakeClipDuration(Game::Entity* being, const zString& clip);
    void PlayOverlay(Game::Entity* being, const zString& clip);

    bool reserved;
    bool move;
    bool modal;
    bool needTurn;
    bool turnOnly;
    bool run;
    zString who;
    zString target;
    bool targetPositionGiven;
    bool matrixGiven;
    matrix44 targetMatrix;
    vector3 targetPosition;
    Ptr<Game::Entity> targetEntity;
    zString turnAnims[NumAnims];
    float moveSpeed;
    float turnSpeed;
    double clipDuration;
    double turnStartTime;
    float targetAngle;
    float currentAngle;
    vector3 moveDir;
    vector3 movePoint;
    bool useMovePoint;
    float reservedFloat;
    bool clipsAnswered = true;   // the being's animation property named the clips
};

//------------------------------------------------------------------------------
inline void PerformMoveAndTurnTo::SetTarget(const zString& t)
{
    this->target = t;
}

inline void PerformMoveAndTurnTo::SetMove(bool b)
{
    this->move = b;
}

inline void PerformMoveAndTurnTo::SetModal(bool b)
{
    this->modal = b;
}

inline void PerformMoveAndTurnTo::SetTurnOnly(bool b)
{
    this->turnOnly = b;
}

inline void PerformMoveAndTurnTo::SetRun(bool b)
{
    this->run = b;
}

inline void PerformMoveAndTurnTo::SetTargetPosition(const vector3& v)
{
    this->targetPosition = v;
    this->targetPositionGiven = true;
}

inline void PerformMoveAndTurnTo::SetTargetMatrix(const matrix44& m)
{
    this->targetMatrix = m;
    this->matrixGiven = true;
}

inline void PerformMoveAndTurnTo::SetMovePoint(const vector3& v)
{
    this->movePoint = v;
    this->useMovePoint = true;
}

inline bool PerformMoveAndTurnTo::GetNeedTurn() const
{
    return this->needTurn;
}

inline float PerformMoveAndTurnTo::GetTargetAngle() const
{
    return this->targetAngle;
}

inline float PerformMoveAndTurnTo::GetCurrentAngle() const
{
    return this->currentAngle;
}

inline double PerformMoveAndTurnTo::GetClipDuration() const
{
    return this->clipDuration;
}

inline const zString& PerformMoveAndTurnTo::GetChosenClip() const
{
    return this->turnAnims[Chosen];
}
}
FOUNDATION_REGISTER_CLASS(Actions::PerformMoveAndTurnTo);
