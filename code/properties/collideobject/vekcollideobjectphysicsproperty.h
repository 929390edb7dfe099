#pragma once
//------------------------------------------------------------------------------
//  Properties::VekCollideObjectPhysicsProperty: a collision object (an
//  invisible wall, a closed gate's leaf) whose body a story action switches
//  on and off: Actions::SetActiveCollideState puts it into the level or takes
//  it out, and says so on the console with the entity's "Name" ("The physics
//  of being <name> has been enabled!" / "... disabled!"). An action that asks
//  for the state the body is in already changes and prints nothing. The state
//  is kept in "CollideObjectActive" (true when the row lacks it), so that a
//  saved game brings it back: a gate's wall taken out stays out after a load.
//  Main thread only.
//------------------------------------------------------------------------------
#include "attr/attributedefinition.h"
#include "properties/physicsproperty.h"

namespace Properties
{
class VekCollideObjectPhysicsProperty : public PhysicsProperty
{
    FOUNDATION_DECLARE_CLASS(VekCollideObjectPhysicsProperty);

public:
    VekCollideObjectPhysicsProperty();
    ~VekCollideObjectPhysicsProperty() override;

    // Actions::SetActiveCollideState, then the base's
    void SetupAcceptedMessages() override;
    // msg must not be null
    void HandleMessage(Message::Msg* msg) override;
    // the base's start, then the body out of the level when "CollideObjectActive" is false
    void OnStart() override;
};
}
namespace Attr
{
extern const BoolAttributeDefinition CollideObjectActive;
}
FOUNDATION_REGISTER_CLASS(Properties::VekCollideObjectPhysicsProperty);
