#pragma once
//------------------------------------------------------------------------------
//  Actions::SetRunning: sets a being's velocity to its running speed, as the
//  fraction "RunSpeed" / "MaxVelocity" of its top speed, when its
//  "Running" allows running; otherwise it changes nothing.
//  Created in code by the walking actions, given the being and executed at
//  once; a script names the being with "who".
//  Main thread only.
//------------------------------------------------------------------------------
#include "actions/behaviour/beingspeedaction.h"

namespace Actions
{
class SetRunning : public BeingSpeedAction
{
    FOUNDATION_DECLARE_CLASS(SetRunning);
    MESSAGE_DECLARE_ID;

public:
    SetRunning();
    ~SetRunning() override;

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
FOUNDATION_REGISTER_CLASS(Actions::SetRunning);

namespace Attr
{
// metres per second of a running being
extern const FloatAttributeDefinition RunSpeed;
// the being may run
extern const BoolAttributeDefinition Running;
}
