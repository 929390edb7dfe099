#pragma once
//------------------------------------------------------------------------------
//  Properties::VekTransferableProperty: on an entity that can be moved
//  between places (the player character, others). It carries out
//  Message::TransferToLocation (to an entry point of a location, possibly
//  another level) and Message::TransferToMarker (onto a marker entity).
//
//  Within the current level the entity is only moved. Into another level
//  its "_Level" and "Transform" become the target's, so that the level it
//  goes to loads it there; the player character also writes its state into
//  its attributes and the location manager changes to that level at the next
//  state change. A marker transfer never changes the location.
//
//  A transfer of the player character lifts the input manager's exit lock.
//  An entry that no "_Instance_Entry" row names leaves the entity where it
//  is (logged): the level's origin is no place to stand. Main thread only.
//------------------------------------------------------------------------------
#include "game/property.h"
#include "mathlib/matrix44.h"

namespace Properties
{
class VekTransferableProperty : public Game::Property
{
    FOUNDATION_DECLARE_CLASS(VekTransferableProperty);

public:
    VekTransferableProperty();
    ~VekTransferableProperty() override;

    // the two transfer messages, then the base's
    void SetupAcceptedMessages() override;
    // msg must not be null
    void HandleMessage(Message::Msg* msg) override;

private:
    void TransferToLocation(const zString& locationName, const zString& entryName);
    void TransferToMarker(Game::Entity* marker);
    // the entity's current actions stop and it stands still
    void StopEntity();
    // the entity is moved within the current level
    void MoveHere(const matrix44& transform);
    // the entity belongs to another level from now on
    void MoveTo(const zString& level, const matrix44& transform);
    bool IsPc() const;
    // a player character's transfer gives the mouse back to the player
    void ReleaseExitLock();
};
}
FOUNDATION_REGISTER_CLASS(Properties::VekTransferableProperty);
