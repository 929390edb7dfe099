/*
 * Puts the body of an inventory item into the level or takes it out as the item is shown, carried
 * or put down, and keeps it locked while it is there. The start and the item actions go through
 * SwitchPhysics, which does nothing when the body is already in the wanted state. KeepInPlace does
 * the locking, after a switch on, at the end of the start and after a move. Enabled state and lock
 * belong together: a body is unlocked before it leaves and before it is moved.
 */
#include "properties/item/vekitemphysicsproperty.h"

#include "actions/inventory/drop.h"
#include "actions/inventory/pickup.h"
#include "actions/inventory/setback.h"
#include "actions/item/setitemvisible.h"
#include "kernel/zassert.h"
#include "managers/inventory/vekinventorymanager.h"
#include "message/settransform.h"
#include "msg/item/candrop.h"
#include "msg/item/canpickup.h"
#include "physics/entity.h"
#include "properties/item/vekitemgraphicsproperty.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::VekItemPhysicsProperty, "Properties::VekItemPhysicsProperty",
                           Properties::PhysicsProperty);

namespace Properties
{
namespace
{
bool FlagOf(const Game::Entity* e, const Attr::BoolAttributeDefinition& a)
{
    return VekItemGraphicsProperty::ItemFlag(e, a);
}
}

//------------------------------------------------------------------------------
VekItemPhysicsProperty::VekItemPhysicsProperty()
{
}

VekItemPhysicsProperty::~VekItemPhysicsProperty()
{
}

//------------------------------------------------------------------------------
void VekItemPhysicsProperty::SetupAcceptedMessages()
{
    this->RegisterMessage(Actions::PickUp::Id);
    this->RegisterMessage(Message::CanPickUp::Id);
    this->RegisterMessage(Message::CanDrop::Id);
    this->RegisterMessage(Actions::Drop::Id);
    this->RegisterMessage(Actions::SetItemVisible::Id);
    this->RegisterMessage(Actions::SetBack::Id);
    PhysicsProperty::SetupAcceptedMessages();
}

//------------------------------------------------------------------------------
void VekItemPhysicsProperty::SwitchPhysics(bool on)
{
    if (on && !this->IsEnabled())
    {
        // Enabling comes first, because KeepInPlace passes over a body that is not enabled.
        this->EnablePhysics();
        this->KeepInPlace();
    }
    else if (!on && this->IsEnabled())
    {
        // a body back in the level later is locked where the item then lies
        Physics::Entity* body = this->GetPhysicsEntity();
        // KeepInPlace skips a body that is already locked, so one taken out with its lock on would
        // not be locked afresh at its new place.
        if (body && body->IsLocked())
        {
            body->Unlock();
        }
        this->DisablePhysics();
    }
}

//------------------------------------------------------------------------------
void VekItemPhysicsProperty::KeepInPlace()
{
    // The body is asked for only while physics is enabled, and the lock is set only once, so this
    // may be called repeatedly.
    Physics::Entity* body = this->IsEnabled() ? this->GetPhysicsEntity() : nullptr;
    if (body && !body->IsLocked())
    {
        body->Lock();
    }
}

//------------------------------------------------------------------------------
void VekItemPhysicsProperty::OnStart()
{
    PhysicsProperty::OnStart();
    const Game::Entity* entity = this->GetEntity();
    if (entity->HasAttr(Attr::Visible))
    {
        this->SwitchPhysics(entity->GetBool(Attr::Visible));
    }
    // Comes after the "Visible" step so that it wins: a carried item with "Visible" true but no
    // "InventoryVisibility" ends without a body.
    if (FlagOf(entity, Attr::Inventory) && !FlagOf(entity, Attr::InventoryVisibility))
    {
        this->SwitchPhysics(false);
    }
    // SwitchPhysics locks only when it does the enabling itself. A body that was already enabled
    // before it was called gets its lock here.
    this->KeepInPlace();
}

//------------------------------------------------------------------------------
void VekItemPhysicsProperty::HandleMessage(Message::Msg* msg)
{
    z_assert(msg);
    Game::Entity* entity = this->GetEntity();
    if (msg->CheckId(Actions::PickUp::Id))
    {
        // A carried item that stays in sight keeps its body as it is; nothing is switched.
        if (!FlagOf(entity, Attr::InventoryVisibility))
        {
            this->SwitchPhysics(false);
        }
    }
    else if (msg->CheckId(Actions::Drop::Id))
    {
        // The entity as a whole answers, so a drop refused by one of its properties leaves the
        // body out of the level.
        Ptr<Message::CanDrop> ask = Message::CanDrop::Create();
        entity->HandleMessage(ask);
        if (ask->GetResult())
        {
            this->SwitchPhysics(true);
        }
    }
    else if (msg->CheckId(Actions::SetBack::Id))
    {
        this->SwitchPhysics(true);
    }
    else if (msg->CheckId(Actions::SetItemVisible::Id))
    {
        this->SwitchPhysics(static_cast<Actions::SetItemVisible*>(msg)->GetVisibility());
    }
    else if (msg->CheckId(Message::SetTransform::Id) && this->IsEnabled() && this->GetPhysicsEntity()->IsLocked())
    {
        // the lock would put the body back where it was: it is taken off for the move
        this->GetPhysicsEntity()->Unlock();
        // The base makes the move between unlocking and locking, so the new lock takes hold at the
        // new place. A body that is disabled or not locked needs none of this and goes straight to
        // the base below.
        PhysicsProperty::HandleMessage(msg);
        this->KeepInPlace();
    }
    else
    {
        PhysicsProperty::HandleMessage(msg);
    }
}
}
