#pragma once
//------------------------------------------------------------------------------
//  Actions::DoFadeOut: darkens the screen over "fadeOutTime" seconds and
//  leaves it black until a fade-in. Without the key the fade takes no time:
//  the camera manager makes it a fade of one frame. Finishes in the frame it
//  starts. Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class DoFadeOut : public VekAction
{
    FOUNDATION_DECLARE_CLASS(DoFadeOut);
    MESSAGE_DECLARE_ID;

public:
    DoFadeOut();

    // the camera manager's DoFadeOut
    void Execute() override;
    // "fadeOutTime" optional; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    // the base's, then the time
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    float GetFadeOutTime() const { return this->fadeOutTime; }

private:
    float fadeOutTime;
};
}
FOUNDATION_REGISTER_CLASS(Actions::DoFadeOut);
