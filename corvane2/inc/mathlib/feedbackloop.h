#pragma once
//------------------------------------------------------------------------------
//  FeedbackLoop: a vector3 state pulled towards a goal in fixed time steps,
//  so that followers (the chase camera, an actor's goal position, the mouse
//  gripper) move the same way whatever the frame rate.
//
//  A plain value type: the owner embeds it, resets it once, gives it a goal
//  whenever the target moves, advances it with Update to the current time of
//  its time source and reads the state afterwards. Each step moves the state
//  by (state - goal) * gain * stepSize, so a negative gain approaches the goal
//  and -1/stepSize reaches it in one step. At most the last half second of a
//  long pause is caught up, so an update takes no more than 0.5 / stepSize
//  steps and allocates nothing.
//------------------------------------------------------------------------------
#include "kernel/zassert.h"
#include "mathlib/vector3.h"

class FeedbackLoop
{
public:
    FeedbackLoop();

    // the loop rests at value from time on: state and goal both become value
    void Reset(double time, float stepSize, float gain, const vector3& value);
    // the speed of the pull; negative approaches the goal
    void SetGain(float g);
    void SetGoal(const vector3& g);
    // advances the state to time now in steps of stepSize; a time before the loop's own
    // takes no step and moves the loop's time back to it
    void Update(double now);
    const vector3& GetState() const;

    double time;     // seconds: the time up to which the loop has advanced
    float stepSize;  // seconds per step, greater than 0
    float gain;      // per second; negative approaches the goal
    vector3 goal;
    vector3 state;
};

//------------------------------------------------------------------------------
inline FeedbackLoop::FeedbackLoop() :
    time(0.0),
    stepSize(0.001f),
    gain(-1.0f),
    goal(0.0f, 0.0f, 0.0f),
    state(0.0f, 0.0f, 0.0f)
{
}

inline void FeedbackLoop::Reset(double t, float step, float g, const vector3& value)
{
    this->time = t;
    this->stepSize = step;
    this->gain = g;
    this->goal = value;
    this->state = value;
}

inline void FeedbackLoop::SetGain(float g)
{
    this->gain = g;
}

inline void FeedbackLoop::SetGoal(const vector3& g)
{
    this->goal = g;
}

inline const vector3& FeedbackLoop::GetState() const
{
    return this->state;
}

//------------------------------------------------------------------------------
inline void FeedbackLoop::Update(double now)
{
    const double lag = now - this->time;
    if (lag < 0.0)
    {
        // the clock went back (a loaded game, a reset time source): start again from there
        this->time = now;
    }
    else if (lag > 0.5)
    {
        this->time = now - 0.5;
    }
    // a step of 0 would never reach now
    z_assert(this->stepSize > 0.0f);
    while (now > this->time)
    {
        const float factor = this->gain * this->stepSize;
        this->state.x += (this->state.x - this->goal.x) * factor;
        this->state.y += (this->state.y - this->goal.y) * factor;
        this->state.z += (this->state.z - this->goal.z) * factor;
        this->time += this->stepSize;
    }
}
