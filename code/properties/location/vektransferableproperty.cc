/*
 * Moves an entity to an entry point or onto a marker, all within the handling of the message. Both
 * transfers take the same path: the target transform is found first, the entity is stopped, then
 * MoveHere serves the current level and MoveTo another one, and a last MoveStop follows. A
 * location transfer can end early at the entry lookup, before the entity has been touched. Most
 * extra steps, such as saving, resetting the input or taking the inventory along, are for the
 * category "PC" alone.
 */
#include "properties/location/vektransferableproperty.h"

#include "actions/script/clearbaseaction.h"
#include "attr/frameworkattributes.h"
#include "input2/inputserver.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "managers/input/vekinputmanager.h"
#include "managers/inventory/vekinventorymanager.h"
#include "managers/interaction/userinteraction.h"
#include "managers/location/veklocationmanager.h"
#include "managers/location/veksavegamemanager.h"
#include "managers/player/vekpcmanager.h"
#include "managers/setupmanager.h"
#include "message/movestop.h"
#include "message/settransform.h"
#include "msg/behaviour/actionstop.h"
#include "msg/location/transfertolocation.h"
#include "msg/location/transfertomarker.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::VekTransferableProperty, "Properties::VekTransferableProperty",
                           Game::Property);

namespace Properties
{
//------------------------------------------------------------------------------
VekTransferableProperty::VekTransferableProperty()
{
}

VekTransferableProperty::~VekTransferableProperty()
{
}

//------------------------------------------------------------------------------
void VekTransferableProperty::SetupAcceptedMessages()
{
    this->RegisterMessage(Message::TransferToLocation::Id);
    this->RegisterMessage(Message::TransferToMarker::Id);
    Game::Property::SetupAcceptedMessages();
}

void VekTransferableProperty::HandleMessage(Message::Msg* msg)
{
    z_assert(msg);
    if (msg->CheckId(Message::TransferToLocation::Id))
    {
        const Message::TransferToLocation* transfer = static_cast<Message::TransferToLocation*>(msg);
        this->TransferToLocation(transfer->locationName, transfer->entryName);
        return;
    }
    if (msg->CheckId(Message::TransferToMarker::Id))
    {
        this->TransferToMarker(static_cast<Message::TransferToMarker*>(msg)->marker);
        return;
    }
    Game::Property::HandleMessage(msg);
}

//------------------------------------------------------------------------------
bool VekTransferableProperty::IsPc() const
{
    return this->GetEntity()->GetCategory() == "PC";
}

void VekTransferableProperty::StopEntity()
{
    // The base action is cleared before the movement is stopped, so that the action is no longer
    // there to start a new movement after the MoveStop.
    Ptr<Actions::ClearBaseAction> clear = Actions::ClearBaseAction::Create();
    clear->SetEntity(this->GetEntity());
    clear->Execute();
    Ptr<Message::MoveStop> stop = Message::MoveStop::Create();
    this->GetEntity()->HandleMessage(stop);
}

void VekTransferableProperty::MoveHere(const matrix44& transform)
{
    // Unlike MoveTo, this does not write the "Transform" attribute itself; the entity's other
    // properties learn of the new place through the message.
    Ptr<Message::SetTransform> set = Message::SetTransform::Create();
    set->SetMatrix(transform);
    this->GetEntity()->HandleMessage(set);
    // Only the player character's jump resets the input server; moving another entity must not
    // disturb what the player is pressing.
    if (this->IsPc() && Input2::InputServer::HasInstance())
    {
        Input2::InputServer::Instance()->Reset();
    }
}

void VekTransferableProperty::MoveTo(const zString& level, const matrix44& transform)
{
    Game::Entity* entity = this->GetEntity();
    entity->SetString(Attr::Level_, level);
    // what the player character carries goes along: left in the level behind him, the items
    // would be out of reach of every puzzle of the next one
    if (this->IsPc() && Managers::VekInventoryManager::HasInstance())
    {
        Managers::VekInventoryManager::Instance()->TransferItemsToLevel(level);
    }
    // The attribute is written directly as well as sent by message, because the target level
    // places the entity by its "_Level" and "Transform".
    entity->SetMatrix44(Attr::Transform, transform);
    Ptr<Message::SetTransform> set = Message::SetTransform::Create();
    set->SetMatrix(transform);
    entity->HandleMessage(set);
}

//------------------------------------------------------------------------------
void VekTransferableProperty::TransferToLocation(const zString& locationName, const zString& entryName)
{
    // Only the location name is asserted. An unknown entry name is an expected case and ends in
    // the failed lookup below.
    z_assert(locationName.IsValid());
    // held: the messages below may drop the entity's last other reference
    Ptr<Game::Entity> entity = this->GetEntity();
    matrix44 transform;
    if (!VekLocationManager::Instance()->FindEntryTransform(locationName, entryName, transform))
    {
        // the origin of a level is no place to stand: he stays where he is
        LogPrintf("Properties::VekTransferableProperty: '%s' stays; the location '%s' has no entry '%s'\n",
                  entity->HasAttr(Attr::Name) ? entity->GetString(Attr::Name).Get() : "(unnamed)", locationName.Get(),
                  entryName.Get());
        // The early return has to lift the lock too, or a failed transfer would leave the player
        // without the mouse.
        this->ReleaseExitLock();
        return;
    }
    // The entry is recorded only after the lookup succeeded, so a failed transfer keeps the one
    // set before. It is recorded for a move within the level as well.
    Managers::VekSaveGameManager::Instance()->SetEntry(entryName);
    this->StopEntity();
    if (locationName == Managers::SetupManager::Instance()->GetCurrentLevel())
    {
        this->MoveHere(transform);
        if (Managers::UserInteraction::HasInstance())
        {
            Managers::UserInteraction* interaction = Managers::UserInteraction::Instance();
            const int state = interaction->GetGameState();
            // Stairs and AnimPlays are states of an action that StopEntity has just cut short, so
            // they go back to Normal here; any other state is left as it is.
            if ((Managers::UserInteraction::Stairs == state) || (Managers::UserInteraction::AnimPlays == state))
            {
                interaction->ResetGameState(Managers::UserInteraction::Normal, state);
            }
        }
    }
    else
    {
        // The flag is set only on entities that carry the attribute, and before OnSave below, so
        // that it is already in place when the state is written.
        if (entity->HasAttr(Attr::TransferredPC))
        {
            entity->SetBool(Attr::TransferredPC, true);
        }
        this->MoveTo(locationName, transform);
        // what he was doing belongs to the level he leaves (the walk to the door, the
        // transfer itself): saved with him, it would resume in the next level and hold him
        Ptr<Message::ActionStop> stopAction = Message::ActionStop::Create();
        entity->HandleMessage(stopAction);
        if (this->IsPc())
        {
            // OnSave comes after MoveTo and the ActionStop, so that the new level, the new
            // transform and the ended actions are what gets written, and before the change of
            // location is requested.
            entity->OnSave();
            VekLocationManager::Instance()->ChangeLocation(locationName);
        }
    }
    // StopEntity sent a MoveStop at the old place; this one follows the SetTransform, so that the
    // entity also stands still at the new place.
    Ptr<Message::MoveStop> stop = Message::MoveStop::Create();
    entity->HandleMessage(stop);
    this->ReleaseExitLock();
}

//------------------------------------------------------------------------------
void VekTransferableProperty::ReleaseExitLock()
{
    // Does nothing for other entities, so callers need not check the category first.
    if (this->IsPc() && Managers::VekInputManager::HasInstance())
    {
        Managers::VekInputManager::Instance()->SetExitLock(false);
    }
}

//------------------------------------------------------------------------------
void VekTransferableProperty::TransferToMarker(Game::Entity* marker)
{
    z_assert(marker);
    Ptr<Game::Entity> entity = this->GetEntity();
    // Transform and level are copied before the entity is stopped, so nothing that the stop sets
    // off can change them during the transfer. The marker must carry both attributes.
    const matrix44 transform = marker->GetMatrix44(Attr::Transform);
    const zString level = marker->GetString(Attr::Level_);
    this->StopEntity();
    if (level == Managers::SetupManager::Instance()->GetCurrentLevel())
    {
        this->MoveHere(transform);
    }
    else
    {
        // The entity now belongs to the marker's level while the current level keeps running. For
        // the player character only the state is written; no change of location is requested here.
        this->MoveTo(level, transform);
        if (this->IsPc())
        {
            entity->OnSave();
        }
    }
    Ptr<Message::MoveStop> stop = Message::MoveStop::Create();
    entity->HandleMessage(stop);
}
}
