#pragma once
//------------------------------------------------------------------------------
//  Actions::DoStop: stops a being's movement (Message::MoveStop) and says so
//  on the console. The being is named by "who" or given; a name of nobody
//  ends the action silently, without the line. "additive" is read and not
//  used. Saved: who. Main thread only.
//------------------------------------------------------------------------------
#include "actions/behaviour/beingspeedaction.h"

namespace Actions
{
class DoStop : public BeingSpeedAction
{
    FOUNDATION_DECLARE_CLASS(DoStop);
    MESSAGE_DECLARE_ID;

public:
    DoStop();
    ~DoStop() override;

    void Execute() override;
    // "No valid Who Name!" without a being
    bool Validate(Ptr<Util::InfoLog> log) override;
    void AssertValid() override;
    // "who", "additive" optional; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

private:
    bool additive;
};
}
FOUNDATION_REGISTER_CLASS(Actions::DoStop);
