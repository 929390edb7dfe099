#pragma once
//------------------------------------------------------------------------------
//  Actions::ResetAnimStates: hands itself to a being, whose actor animation
//  property binds every movement animation state to its default again. The
//  being is named by "who" (which wins) or given; a name of nobody ends the
//  action silently. Saved: who. Main thread only.
//------------------------------------------------------------------------------
#include "actions/behaviour/beingspeedaction.h"

namespace Actions
{
class ResetAnimStates : public BeingSpeedAction
{
    FOUNDATION_DECLARE_CLASS(ResetAnimStates);
    MESSAGE_DECLARE_ID;

public:
    ResetAnimStates();
    ~ResetAnimStates() override;

    void Execute() override;
    bool Validate(Ptr<Util::InfoLog> log) override;
    // a being, given or named
    void AssertValid() override;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;
};
}
FOUNDATION_REGISTER_CLASS(Actions::ResetAnimStates);
