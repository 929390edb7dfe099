/*
 * Ties a physics body to the entity's Active attribute. OnStart brings the body in line with the
 * stored value, and HandleMessage does the same for each Actions::SetActive before storing the new
 * value, so body and attribute change together. Both go through SwitchPhysics, and other messages
 * pass to the base class.
 */
#include "properties/location/clickphysicsproperty.h"

#include "actions/trigger/setactive.h"
#include "kernel/zassert.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::ClickPhysicsProperty, "Properties::ClickPhysicsProperty",
                           Properties::PhysicsProperty);

namespace Properties
{
//------------------------------------------------------------------------------
ClickPhysicsProperty::ClickPhysicsProperty()
{
}

ClickPhysicsProperty::~ClickPhysicsProperty()
{
}

//------------------------------------------------------------------------------
void ClickPhysicsProperty::SetupAcceptedMessages()
{
    this->RegisterMessage(Actions::SetActive::Id);
    PhysicsProperty::SetupAcceptedMessages();
}

//------------------------------------------------------------------------------
void ClickPhysicsProperty::SwitchPhysics(bool on)
{
    // Acts only on a real change: a second SetActive with the same status neither enables an
    // enabled body nor disables a disabled one.
    if (on && !this->IsEnabled())
    {
        this->EnablePhysics();
    }
    else if (!on && this->IsEnabled())
    {
        this->DisablePhysics();
    }
}

//------------------------------------------------------------------------------
void ClickPhysicsProperty::OnStart()
{
    // The base start runs first, so Active has the last word on the body.
    PhysicsProperty::OnStart();
    const Game::Entity* entity = this->GetEntity();
    if (entity->HasAttr(Attr::Active))
    {
        this->SwitchPhysics(entity->GetBool(Attr::Active));
    }
}

//------------------------------------------------------------------------------
void ClickPhysicsProperty::HandleMessage(Message::Msg* msg)
{
    z_assert(msg);
    if (!msg->CheckId(Actions::SetActive::Id))
    {
        PhysicsProperty::HandleMessage(msg);
        return;
    }
    Game::Entity* entity = this->GetEntity();
    if (!entity->HasAttr(Attr::Active))
    {
        return;
    }
    const bool on = static_cast<Actions::SetActive*>(msg)->GetStatus();
    this->SwitchPhysics(on);
    entity->SetBool(Attr::Active, on);
}
}
