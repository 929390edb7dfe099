/*
 * Lets an item be picked up, carried and dropped, and keeps a visibly carried item at the player
 * character. Requests pass through two questions, CanPickUp and CanDrop, which are sent as
 * messages to the item's own entity and answered in HandleMessage; the offered verbs and the
 * actions themselves rely on the same answers. Picking up and dropping go through the inventory
 * manager, while a DoPickUp is passed on to the player character. Dropping and the per-frame
 * update share PlaceAtPlayerCharacter, each with its own offset attribute.
 */
#include "properties/item/portable.h"

#include "actions/character/dopickup.h"
#include "actions/inventory/drop.h"
#include "actions/inventory/pickup.h"
#include "actions/inventory/setdropable.h"
#include "actions/inventory/setpickable.h"
#include "actions/interaction/interact.h"
#include "actions/item/setitemvisible.h"
#include "attr/frameworkattributes.h"
#include "kernel/zassert.h"
#include "managers/interaction/userinteractionitem.h"
#include "managers/inventory/vekcombinemanager.h"
#include "managers/inventory/vekinventorymanager.h"
#include "managers/player/vekpcmanager.h"
#include "message/settransform.h"
#include "msg/item/candrop.h"
#include "msg/item/canpickup.h"
#include "properties/item/vekitemgraphicsproperty.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::Portable, "Properties::Portable", Game::Property);

namespace Attr
{
// Both offsets default to zero, which puts the item exactly at the player character's position.
const Vector3AttributeDefinition DropDelta("DropDelta", ReadOnly, vector3());
const Vector3AttributeDefinition VisibilityDelta("VisibilityDelta", ReadOnly, vector3());
}

namespace Properties
{
//------------------------------------------------------------------------------
Portable::Portable()
{
}

Portable::~Portable()
{
}

//------------------------------------------------------------------------------
void Portable::SetupAcceptedMessages()
{
    this->RegisterMessage(Actions::Interact::Id);
    this->RegisterMessage(Actions::PickUp::Id);
    this->RegisterMessage(Actions::DoPickUp::Id);
    this->RegisterMessage(Message::CanPickUp::Id);
    this->RegisterMessage(Message::CanDrop::Id);
    this->RegisterMessage(Actions::Drop::Id);
    Game::Property::SetupAcceptedMessages();
}

//------------------------------------------------------------------------------
void Portable::HandleMessage(Message::Msg* msg)
{
    z_assert(msg);
    Game::Entity* item = this->GetEntity();
    if (msg->CheckId(Actions::Interact::Id))
    {
        this->OfferVerbs(static_cast<Actions::Interact*>(msg));
    }
    else if (msg->CheckId(Message::CanPickUp::Id))
    {
        // Missing attributes favour picking up: an item with neither "Inventory" nor "Pickable"
        // can be taken. One with "Inventory" true cannot, whatever "Pickable" says.
        const bool carried = item->HasAttr(Attr::Inventory) && item->GetBool(Attr::Inventory);
        const bool pickable = !item->HasAttr(Attr::Pickable) || item->GetBool(Attr::Pickable);
        static_cast<Message::CanPickUp*>(msg)->SetResult(!carried && pickable);
    }
    else if (msg->CheckId(Message::CanDrop::Id))
    {
        // Whether the item is held is asked of the inventory manager, not read from "Inventory" as
        // above; without a manager nothing can be dropped. A missing "Dropable" counts as true.
        const bool held = Managers::VekInventoryManager::HasInstance() &&
                          Managers::VekInventoryManager::Instance()->IsInInventory(item);
        const bool dropable = !item->HasAttr(Attr::Dropable) || item->GetBool(Attr::Dropable);
        static_cast<Message::CanDrop*>(msg)->SetResult(held && dropable);
    }
    else if (msg->CheckId(Actions::PickUp::Id))
    {
        // The permission is asked again when the action runs, since the item may have been taken
        // or locked after the verb was offered.
        if (this->CanPickUp())
        {
            Managers::VekInventoryManager::Instance()->AddItem(item);
            if (Managers::VekCombineManager::HasInstance())
            {
                // The pick-up is done. If the state stayed set, the next Combine would stop the
                // player character's current action as if the pick-up were still under way.
                Managers::VekCombineManager::Instance()->SetPickupState(false);
            }
        }
    }
    else if (msg->CheckId(Actions::DoPickUp::Id))
    {
        // The item only checks the permission; the player character receives the same message
        // object, with its fields unchanged, and carries it out. A player character must exist
        // here.
        if (this->CanPickUp())
        {
            Game::Entity* pc = Managers::VekPcManager::Instance()->GetPcEntity();
            z_assert(pc);
            pc->HandleMessage(msg);
        }
    }
    else if (msg->CheckId(Actions::Drop::Id))
    {
        if (this->CanDrop())
        {
            this->Drop();
        }
    }
    else
    {
        Game::Property::HandleMessage(msg);
    }
}

//------------------------------------------------------------------------------
//  A carried item offers only "Drop"; one in the world the named pick-up by
//  the player character and a second, unnamed one (its first flag set).
//------------------------------------------------------------------------------
void Portable::OfferVerbs(Actions::Interact* interact)
{
    z_assert(interact);
    Game::Entity* item = this->GetEntity();
    // Dropping is tested first and ends the method, so an item that can be dropped does not offer
    // a pick-up as well.
    if (this->CanDrop())
    {
        Ptr<Actions::Drop> drop = Actions::Drop::Create();
        drop->SetEntity(item);
        Ptr<Managers::UserInteractionItem> entry = Managers::UserInteractionItem::Create();
        entry->SetAction(drop);
        entry->SetLabel("Drop");
        interact->AddInteractionItem(entry);
        return;
    }
    // A carried item that is not dropable passes neither test and adds no entry.
    if (!this->CanPickUp())
    {
        return;
    }
    Game::Entity* pc = Managers::VekPcManager::HasInstance() ? Managers::VekPcManager::Instance()->GetPcEntity() : 0;
    // Without a player character there is no one to name as the taker, so both pick-up entries are
    // left out.
    if (!pc)
    {
        return;
    }
    Ptr<Actions::DoPickUp> take = Actions::DoPickUp::Create();
    take->SetEntity(item);
    take->SetItemEntity(item);
    take->SetWhoEntity(pc);
    Ptr<Managers::UserInteractionItem> entry = Managers::UserInteractionItem::Create();
    entry->SetAction(take);
    entry->SetLabel("Pickup");
    interact->AddInteractionItem(entry);
    // The second action leaves the taker unset, and its entry has no label.
    Ptr<Actions::DoPickUp> second = Actions::DoPickUp::Create();
    second->SetEntity(item);
    second->SetItemEntity(item);
    Ptr<Managers::UserInteractionItem> secondEntry = Managers::UserInteractionItem::Create();
    secondEntry->SetAction(second);
    secondEntry->SetDropEntry(true);
    interact->AddInteractionItem(secondEntry);
}

//------------------------------------------------------------------------------
bool Portable::CanPickUp()
{
    // The question goes through the entity and comes back to the CanPickUp branch of
    // HandleMessage, which fills in the result before the call returns.
    Ptr<Message::CanPickUp> ask = Message::CanPickUp::Create();
    this->GetEntity()->HandleMessage(ask);
    return ask->GetResult();
}

//------------------------------------------------------------------------------
bool Portable::CanDrop()
{
    // Asked in the same way as CanPickUp, with the answer coming from the CanDrop branch.
    Ptr<Message::CanDrop> ask = Message::CanDrop::Create();
    this->GetEntity()->HandleMessage(ask);
    return ask->GetResult();
}

//------------------------------------------------------------------------------
void Portable::Drop()
{
    // held: the item's own messages below may end its last other reference
    Ptr<Game::Entity> item = this->GetEntity();
    // Read before the item leaves the inventory; an item without "DropDelta" lands where the
    // player character stands.
    const vector3 delta = item->HasAttr(Attr::DropDelta) ? item->GetVector3(Attr::DropDelta) : vector3();
    Managers::VekInventoryManager::Instance()->RemoveItem(item);
    const bool placed = this->PlaceAtPlayerCharacter(delta);
    // Placing fails only when there is no player character.
    z_assert(placed);
    Ptr<Actions::SetItemVisible> show = Actions::SetItemVisible::Create();
    // The item is made visible by name, so a dropped item needs its "Name" attribute.
    show->SetItem(item->GetString(Attr::Name));
    show->SetVisibility(true);
    show->Execute();
}

//------------------------------------------------------------------------------
bool Portable::PlaceAtPlayerCharacter(const vector3& delta)
{
    Game::Entity* pc = Managers::VekPcManager::HasInstance() ? Managers::VekPcManager::Instance()->GetPcEntity() : 0;
    if (!pc)
    {
        return false;
    }
    Ptr<Game::Entity> item = this->GetEntity();
    matrix44 transform = pc->GetMatrix44(Attr::Transform);
    // The offset follows the player character's own axes, so it turns with him. With the player at
    // (10, 0, 5) and a delta of (0, 0, -2), an unrotated player gives (10, 0, 3); if his z axis
    // points along world x, the item lands at (8, 0, 5). It also takes over his rotation.
    transform.translate(transform.x_axis() * delta.x + transform.y_axis() * delta.y + transform.z_axis() * delta.z);
    // The attribute holds the new place for later readers, and the message tells the item's
    // properties about it at once; both carry the same matrix.
    item->SetMatrix44(Attr::Transform, transform);
    Ptr<Message::SetTransform> place = Message::SetTransform::Create();
    place->SetMatrix(transform);
    item->HandleMessage(place);
    return true;
}

//------------------------------------------------------------------------------
void Portable::SetupCallbacks()
{
    this->GetEntity()->RegisterPropertyCallback(this, BeginFrame);
}

void Portable::OnBeginFrame()
{
    const Game::Entity* item = this->GetEntity();
    // Both flags must be present and true. An item carried out of sight is not moved, and its
    // transform stays where it was last set.
    if (item->HasAttr(Attr::Inventory) && item->GetBool(Attr::Inventory) && item->HasAttr(Attr::InventoryVisibility) &&
        item->GetBool(Attr::InventoryVisibility))
    {
        // Repeated at the start of each frame so that the item follows the player character.
        // Without one the call changes nothing, and its result is not needed here.
        this->PlaceAtPlayerCharacter(item->HasAttr(Attr::VisibilityDelta) ? item->GetVector3(Attr::VisibilityDelta)
                                                                           : vector3());
    }
}
}
