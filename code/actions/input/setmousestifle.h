#pragma once
//------------------------------------------------------------------------------
//  Actions::SetMouseStifle: pauses the player's mouse control for "time"
//  (required) seconds of game time: the input manager counts the time down
//  and skips its mouse handling meanwhile. A time of 0 or less pauses
//  nothing. The pause is not saved.
//
//  Saves the time after the framework part. Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class SetMouseStifle : public VekAction
{
    FOUNDATION_DECLARE_CLASS(SetMouseStifle);
    MESSAGE_DECLARE_ID;

public:
    SetMouseStifle();
    ~SetMouseStifle() override;

    void Execute() override;
    // "time" required; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    void SetTime(float t);
    float GetTime() const;

private:
    float time;
};

//------------------------------------------------------------------------------
inline void SetMouseStifle::SetTime(float t)
{
    this->time = t;
}

inline float SetMouseStifle::GetTime() const
{
    return this->time;
}
}
FOUNDATION_REGISTER_CLASS(Actions::SetMouseStifle);
