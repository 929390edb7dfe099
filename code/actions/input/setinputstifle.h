#pragma once
//------------------------------------------------------------------------------
//  Actions::SetInputStifle: switches the player's input off and on. "state"
//  (required): true stops all mouse and key handling of the game (the input
//  manager's mouse stifle; nothing is under the mouse for the user
//  interaction either) until a second one with false lets it run again.
//  Saves the state after the framework part. Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class SetInputStifle : public VekAction
{
    FOUNDATION_DECLARE_CLASS(SetInputStifle);
    MESSAGE_DECLARE_ID;

public:
    SetInputStifle();
    ~SetInputStifle() override;

    // the input manager's mouse stifle takes the state
    void Execute() override;
    // "state" required; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    // the base's, then the state
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    void SetState(bool b);
    bool GetState() const;

private:
    bool state;
};

//------------------------------------------------------------------------------
inline void SetInputStifle::SetState(bool b)
{
    this->state = b;
}

inline bool SetInputStifle::GetState() const
{
    return this->state;
}
}
FOUNDATION_REGISTER_CLASS(Actions::SetInputStifle);
