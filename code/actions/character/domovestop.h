#pragma once
//------------------------------------------------------------------------------
//  Actions::DoMoveStop: stops whatever a being does: its running action
//  (Message::ActionStop), a dialog that is about to start (ended, the flag
//  cleared), and the game state, which goes back to Normal with its stack
//  emptied. The being is named by "who" or given (one of them is
//  required); a name of nobody ends the action silently. Saved: who.
//  Main thread only.
//------------------------------------------------------------------------------
#include "actions/behaviour/beingspeedaction.h"

namespace Actions
{
class DoMoveStop : public BeingSpeedAction
{
    FOUNDATION_DECLARE_CLASS(DoMoveStop);
    MESSAGE_DECLARE_ID;

public:
    DoMoveStop();
    ~DoMoveStop() override;

    void Execute() override;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;
};
}
FOUNDATION_REGISTER_CLASS(Actions::DoMoveStop);
