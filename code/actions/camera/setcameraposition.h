#pragma once
//------------------------------------------------------------------------------
//  Actions::SetCameraPosition: puts the camera at the first marker of the
//  path or set-up named "marker" (required), unsmoothed. Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class SetCameraPosition : public VekAction
{
    FOUNDATION_DECLARE_CLASS(SetCameraPosition);
    MESSAGE_DECLARE_ID;

public:
    // the camera manager's SetCameraPosition
    void Execute() override;
    // the marker name is set
    void AssertValid() override;
    // "marker" required; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    // the base's, then the marker name
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    const zString& GetMarkerName() const { return this->markerName; }

private:
    zString markerName;
};
}
FOUNDATION_REGISTER_CLASS(Actions::SetCameraPosition);
