#pragma once
//------------------------------------------------------------------------------
//  AngularFeedbackLoop: turns a heading (state) towards a goal angle in fixed
//  time steps, always the shorter way round, independent of the frame rate.
//  The owner sets time, stepSize, gain and goal directly, calls Update with the
//  current time and reads state. A gain between -1/stepSize and 0 converges
//  without overshoot.
//------------------------------------------------------------------------------
#include "kernel/zassert.h"
#include "mathlib/zmath.h"

class AngularFeedbackLoop
{
public:
    AngularFeedbackLoop() : time(0.0), stepSize(0.01f), gain(-10.0f), goal(0.0f), state(0.0f) {}
    AngularFeedbackLoop(double t, float step, float g) : time(t), stepSize(step), gain(g), goal(0.0f), state(0.0f) {}

    // advances the loop to time t; never runs more than the last half second of steps
    void Update(double t);

    double time;     // simulation time up to which the loop has advanced (seconds)
    float stepSize;  // fixed time step (seconds)
    float gain;      // negative turns towards the goal
    float goal;      // radians
    float state;     // radians, kept in [0, two pi) by Update
};

//------------------------------------------------------------------------------
inline void
AngularFeedbackLoop::Update(double t)
{
    double lag = t - this->time;
    if (lag < 0.0)
    {
        this->time = t;
    }
    else if (lag > 0.5)
    {
        this->time = t - 0.5;
    }
    while (t > this->time)
    {
        float error = angle_delta(this->state, this->goal);
        if (std::fabs(error) <= 1e-7f)
        {
            this->state = this->goal;
            this->time = t;
            break;
        }
        // a step of 0 would never reach t
        z_assert(this->stepSize > 0.0f);
        this->state = wrap_angle(this->state - (error * this->gain) * this->stepSize);
        this->time += this->stepSize;
    }
}
