#pragma once
//------------------------------------------------------------------------------
//  Actions::EnableRunning: allows or forbids a being to run ("Running");
//  forbidden, the being walks again at once. Prints the new status on the
//  console. The being is named by "who" or given; a name of nobody ends the
//  action silently. Saved: who, status. Main thread only.
//------------------------------------------------------------------------------
#include "actions/behaviour/beingspeedaction.h"

namespace Actions
{
class EnableRunning : public BeingSpeedAction
{
    FOUNDATION_DECLARE_CLASS(EnableRunning);
    MESSAGE_DECLARE_ID;

public:
    EnableRunning();
    ~EnableRunning() override;

    void Execute() override;
    // a who is required here, even beside a given entity
    void AssertValid() override;
    // "who" optional, "status" required; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    void SetStatus(bool b) { this->status = b; }
    bool GetStatus() const { return this->status; }

private:
    bool status;
};
}
FOUNDATION_REGISTER_CLASS(Actions::EnableRunning);
