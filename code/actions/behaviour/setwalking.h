#pragma once
//------------------------------------------------------------------------------
//  Actions::SetWalking: sets a being's velocity to its walking speed, as the
//  fraction "WalkSpeed" / "MaxVelocity" of its top speed.
//  Created in code by the walking actions, given the being and executed at
//  once; a script names the being with "who".
//  Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"
#include "attr/attributedefinition.h"

namespace Actions
{
class SetWalking : public VekAction
{
    FOUNDATION_DECLARE_CLASS(SetWalking);
    MESSAGE_DECLARE_ID;

public:
    SetWalking();
    ~SetWalking() override;

    // the being named by who, else the given one; sends it Message::MoveSetVelocity
    void Execute() override;
    // "who" optional; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    // not empty
    void SetWho(const zString& s);

private:
    zString who;
};
}
FOUNDATION_REGISTER_CLASS(Actions::SetWalking);

namespace Attr
{
// metres per second of a walking being
extern const FloatAttributeDefinition WalkSpeed;
}
