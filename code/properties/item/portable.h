#pragma once
//------------------------------------------------------------------------------
//  Properties::Portable: makes its entity an item the player can take into
//  the inventory and put down again.
//
//  It answers whether the item may be taken (Message::CanPickUp: not carried,
//  and "Pickable" true or missing) and put down (Message::CanDrop: carried,
//  and "Dropable" true or missing), and carries out Actions::PickUp (into
//  the inventory), Actions::DoPickUp (handed on to the player character,
//  who plays the pick-up) and Actions::Drop (put down at the player
//  character, offset by the item's "DropDelta" in the character's frame,
//  taken out of the inventory and shown). Before acting it asks its own
//  entity, so that another property of the item can veto.
//
//  Actions::Interact: a carried item that may be put down offers "Drop"; an
//  item in the world that may be taken offers "Pickup" (Actions::DoPickUp
//  by the player character) and a second, unnamed pick-up entry; an item
//  that may be neither offers nothing.
//
//  A carried item shown in the world ("Inventory" and "InventoryVisibility"
//  both true: a lantern in the hand) follows the player character every
//  frame, offset by its "VisibilityDelta" in the character's frame. No state
//  of its own. Main thread only.
//------------------------------------------------------------------------------
#include "attr/attributedefinition.h"
#include "game/property.h"
#include "mathlib/vector3.h"

namespace Actions
{
class Interact;
}

namespace Properties
{
class Portable : public Game::Property
{
    FOUNDATION_DECLARE_CLASS(Portable);

public:
    Portable();
    ~Portable() override;

    // Actions::Interact, the pick-up and drop actions and questions, then the base's
    void SetupAcceptedMessages() override;
    void HandleMessage(Message::Msg* msg) override;

    // begin-frame, for the carried item that is shown
    void SetupCallbacks() override;
    // a carried item that is shown goes along with the player character
    void OnBeginFrame() override;

    // the item's entity says it may be taken now
    bool CanPickUp();
    // the item's entity says it may be put down now
    bool CanDrop();

private:
    // the "Drop" or the pick-up entries
    void OfferVerbs(Actions::Interact* interact);
    // puts the item down at the player character and takes it out of the inventory
    void Drop();
    // the item placed at the player character, offset by delta in his frame; false without him
    bool PlaceAtPlayerCharacter(const vector3& delta);
};
}
FOUNDATION_REGISTER_CLASS(Properties::Portable);

namespace Attr
{
// where a dropped item lands, in the player character's frame
extern const Vector3AttributeDefinition DropDelta;
// a carried item is shown in the world, at its "VisibilityDelta" in the player character's frame
extern const BoolAttributeDefinition InventoryVisibility;
extern const Vector3AttributeDefinition VisibilityDelta;
}
