#pragma once
//------------------------------------------------------------------------------
//  Conditions::IsAnimState: true when a being's active base animation (or,
//  with "overlay", its overlay animation) has the name "state", compared
//  exactly. The being is named by "who" (a name of nobody: false) or is the
//  condition's entity. Saved: who, state, overlay. Main thread only.
//------------------------------------------------------------------------------
#include "story/condition.h"

namespace Conditions
{
class IsAnimState : public Condition
{
    FOUNDATION_DECLARE_CLASS(IsAnimState);

public:
    IsAnimState();
    ~IsAnimState() override;

    // "who", "state", "overlay", all optional; the base's arguments are not read
    void ParseArgs(const Util::CmdLineArgs& args) override;
    // asks the being which animation plays
    bool Evaluate() override;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

private:
    zString who;
    zString stateName;
    bool overlay;
};
}
FOUNDATION_REGISTER_CLASS(Conditions::IsAnimState);
