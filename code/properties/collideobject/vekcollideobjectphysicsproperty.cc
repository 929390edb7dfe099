/*
 * Switches a collision object's body on and off on request and repeats the stored choice at start.
 * HandleMessage answers SetActiveCollideState itself: it writes the wanted state to
 * CollideObjectActive, then enables or disables the body if that differs from its present state.
 * Other messages go to the base. OnStart reads the attribute back once the base has started.
 */
#include "properties/collideobject/vekcollideobjectphysicsproperty.h"

#include "actions/item/setactivecollidestate.h"
#include "attr/frameworkattributes.h"
#include "kernel/zassert.h"
#include "ui/console.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::VekCollideObjectPhysicsProperty,
                           "Properties::VekCollideObjectPhysicsProperty", Properties::PhysicsProperty);

namespace Attr
{
const BoolAttributeDefinition CollideObjectActive("CollideObjectActive", ReadWrite, true);
}

namespace Properties
{
//------------------------------------------------------------------------------
VekCollideObjectPhysicsProperty::VekCollideObjectPhysicsProperty()
{
}

VekCollideObjectPhysicsProperty::~VekCollideObjectPhysicsProperty()
{
}

//------------------------------------------------------------------------------
void VekCollideObjectPhysicsProperty::SetupAcceptedMessages()
{
    this->RegisterMessage(Actions::SetActiveCollideState::Id);
    PhysicsProperty::SetupAcceptedMessages();
}

//------------------------------------------------------------------------------
void VekCollideObjectPhysicsProperty::HandleMessage(Message::Msg* msg)
{
    z_assert(msg);
    if (!msg->CheckId(Actions::SetActiveCollideState::Id))
    {
        PhysicsProperty::HandleMessage(msg);
        return;
    }
    Game::Entity* entity = this->GetEntity();
    const zString name = entity->HasAttr(Attr::Name) ? entity->GetString(Attr::Name) : zString();
    const bool on = static_cast<Actions::SetActiveCollideState*>(msg)->GetCollideActive();
    // Written even when the body is already in the wanted state. An entity without the attribute
    // is still switched, but its state is not stored.
    if (entity->HasAttr(Attr::CollideObjectActive))
    {
        entity->SetBool(Attr::CollideObjectActive, on);
    }
    if (on && !this->IsEnabled())
    {
        this->EnablePhysics();
        if (UI::Console::HasInstance())
        {
            UI::Console::Instance()->Printf("The physics of being %s has been enabled!", name.Get());
        }
    }
    else if (!on && this->IsEnabled())
    {
        this->DisablePhysics();
        if (UI::Console::HasInstance())
        {
            UI::Console::Instance()->Printf("The physics of being %s has been disabled!", name.Get());
        }
    }
}

//------------------------------------------------------------------------------
//  The enabled flag is not saved; the attribute is.
//------------------------------------------------------------------------------
void VekCollideObjectPhysicsProperty::OnStart()
{
    PhysicsProperty::OnStart();
    const Game::Entity* entity = this->GetEntity();
    // Only false has an effect: a true or missing attribute leaves the body as the base's start
    // left it. The base must start first, or its start could act on the body after the switch-off.
    if (entity->HasAttr(Attr::CollideObjectActive) && !entity->GetBool(Attr::CollideObjectActive) && this->IsEnabled())
    {
        this->DisablePhysics();
    }
}
}
