/*
 * Gives the physics property a body that has states and switches that body on
 * InternalSwitchActiveState. The two halves depend on each other: CreatePhysicsEntity decides the
 * body's type, and HandleMessage casts to that type without a check.
 */
#include "properties/statephysicsproperty.h"

#include "kernel/zassert.h"
#include "message/internalswitchactivestate.h"
#include "physics/stateentity.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::StatePhysicsProperty, "Properties::StatePhysicsProperty",
                           Properties::PhysicsProperty);

namespace Properties
{
//------------------------------------------------------------------------------
void StatePhysicsProperty::SetupAcceptedMessages()
{
    this->RegisterMessage(Message::InternalSwitchActiveState::Id);
    PhysicsProperty::SetupAcceptedMessages();
}

//------------------------------------------------------------------------------
//  Only a body in the level switches: switching one that is out of it would
//  attach its new composite regardless, and enabling it again starts it in
//  its first state anyway.
//------------------------------------------------------------------------------
void StatePhysicsProperty::HandleMessage(Message::Msg* msg)
{
    z_assert(0 != msg);
    if (msg->CheckId(Message::InternalSwitchActiveState::Id))
    {
        // May be null while the property is disabled, so it is not used before IsEnabled has been
        // asked.
        Physics::Entity* body = this->GetPhysicsEntity();
        const zString& stateName = static_cast<Message::InternalSwitchActiveState*>(msg)->GetStateName();
        if (this->IsEnabled())
        {
            // Holds only as long as CreatePhysicsEntity makes a StateEntity; a subclass that
            // overrides it must return that type or one derived from it.
            Physics::StateEntity* stateEntity = static_cast<Physics::StateEntity*>(body);
            if (stateEntity->HasState(stateName))
            {
                stateEntity->SetState(stateName);
            }
        }
    }
    else
    {
        PhysicsProperty::HandleMessage(msg);
    }
}

//------------------------------------------------------------------------------
Physics::Entity* StatePhysicsProperty::CreatePhysicsEntity() const
{
    return Physics::StateEntity::Create();
}
}
