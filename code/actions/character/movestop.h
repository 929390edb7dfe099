#pragma once
//------------------------------------------------------------------------------
//  Actions::MoveStop: stops a being's movement (Message::MoveStop). The
//  being is named by "who" or given (one of them is required); a name of
//  nobody ends the action silently. Saved: who. Main thread only.
//------------------------------------------------------------------------------
#include "actions/behaviour/beingspeedaction.h"

namespace Actions
{
class MoveStop : public BeingSpeedAction
{
    FOUNDATION_DECLARE_CLASS(MoveStop);
    MESSAGE_DECLARE_ID;

public:
    MoveStop();
    ~MoveStop() override;

    void Execute() override;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;
};
}
FOUNDATION_REGISTER_CLASS(Actions::MoveStop);
