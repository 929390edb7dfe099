#pragma once
//------------------------------------------------------------------------------
//  Actions::DoLocationBlending: a fade a sequence can wait for, around moving
//  the player character to another location. "fadeOut" (required) chooses a
//  fade-out of 1.5 s (no black screen after it) or a fade-in of 1 s. Run by
//  its entity's action player: the first step starts the action, the second
//  the fade, and it finishes on the first step after no fade runs any more
//  (its own, or one already running, which its request then left alone);
//  after a fade-in it lets the camera's transitions run again.
//
//  The fadeOut flag is saved; whether the fade started is not. Main thread
//  only.
//------------------------------------------------------------------------------
#include "actions/behaviour/continuousaction.h"

namespace Actions
{
class DoLocationBlending : public ContinuousAction
{
    FOUNDATION_DECLARE_CLASS(DoLocationBlending);

public:
    DoLocationBlending();

    // the step; true while running
    bool Trigger() override;
    // "fadeOut" required (asserted); then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    // the base's, then the fadeOut flag
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    bool GetFadeOut() const { return this->fadeOut; }

private:
    bool fadeOut;
    bool started;
};
}
FOUNDATION_REGISTER_CLASS(Actions::DoLocationBlending);
