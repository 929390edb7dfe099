#pragma once
//------------------------------------------------------------------------------
//  Actions::SetWalking: sets a being's velocity to its walking speed, as the
//  fraction "WalkSpeed" / "MaxVelocity" of its top speed.
//  Created in code by the walking actions, given the being and executed at
//  once; a script names the being with "who".
//  Main thread only.
//------------------------------------------------------------------------------
#include "actions/behaviour/beingspeedaction.h"

namespace Actions
{
class SetWalking : public BeingSpeedAction
{
    FOUNDATION_DECLARE_CLASS(SetWalking);
    MESSAGE_DECLARE_ID;

public:
    SetWalking();
    ~SetWalking() override;

    // the being named by who, else the given one; sends it Message::MoveSetVelocity
    void Execute() override;
    // "No valid Target Name!" without a being
    bool Validate(Ptr<Util::InfoLog> log) override;
    // "this->who.IsValid()" without an entity
    void AssertValid() override;
    // the framework part and who
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;
};
}
FOUNDATION_REGISTER_CLASS(Actions::SetWalking);

namespace Attr
{
// metres per second of a walking being
extern const FloatAttributeDefinition WalkSpeed;
}
