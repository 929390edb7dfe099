#pragma once
//------------------------------------------------------------------------------
//  Actions::BeingSpeedAction: the common part of the actions that set a
//  being's velocity: the being is the live entity named by "who", else the
//  given one; a name of nobody leaves the action without effect. Sending
//  sets the velocity to the being's speed attribute as a fraction of its
//  "MaxVelocity". Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"
#include "attr/attributedefinition.h"

namespace Actions
{
class BeingSpeedAction : public VekAction
{
    FOUNDATION_DECLARE_CLASS(BeingSpeedAction);

public:
    BeingSpeedAction();
    ~BeingSpeedAction() override;

    // "who" optional; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    // not empty
    void SetWho(const zString& s);

protected:
    // the named being becomes the entity; false when the name names nobody
    bool TakeNamedBeing();
    // Message::MoveSetVelocity with speed / "MaxVelocity" (both attributes must be there)
    static void SendSpeed(Game::Entity* being, const Attr::FloatAttributeDefinition& speed);

    zString who;
};
}
FOUNDATION_REGISTER_CLASS(Actions::BeingSpeedAction);
