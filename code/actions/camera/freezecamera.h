#pragma once
//------------------------------------------------------------------------------
//  Actions::FreezeCamera: "status" (default true) freezes the camera where
//  it is; false releases it with the ten-frame look-at blend. Main thread
//  only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class FreezeCamera : public VekAction
{
    FOUNDATION_DECLARE_CLASS(FreezeCamera);
    MESSAGE_DECLARE_ID;

public:
    FreezeCamera();

    // the camera manager's FreezeCamera
    void Execute() override;
    // "status" optional; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    // the base's, then the status
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    bool GetStatus() const { return this->status; }

private:
    bool status;
};
}
FOUNDATION_REGISTER_CLASS(Actions::FreezeCamera);
