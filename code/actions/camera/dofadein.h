#pragma once
//------------------------------------------------------------------------------
//  Actions::DoFadeIn: brightens the screen over "fadeInTime" seconds
//  (default 0, which the camera manager refuses), removing a black screen.
//  Finishes in the frame it starts. Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class DoFadeIn : public VekAction
{
    FOUNDATION_DECLARE_CLASS(DoFadeIn);
    MESSAGE_DECLARE_ID;

public:
    DoFadeIn();

    // the camera manager's DoFadeIn
    void Execute() override;
    // "fadeInTime" optional; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    // the base's, then the time
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    float GetFadeInTime() const { return this->fadeInTime; }

private:
    float fadeInTime;
};
}
FOUNDATION_REGISTER_CLASS(Actions::DoFadeIn);
