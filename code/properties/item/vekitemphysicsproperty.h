#pragma once
//------------------------------------------------------------------------------
//  Properties::VekItemPhysicsProperty: the body of an inventory item, in the
//  level exactly while the item is shown: "Visible" at the start, off while
//  carried (unless "InventoryVisibility" keeps the carried item in sight),
//  back with a drop the portable property allows (Message::CanDrop) or with
//  Actions::SetBack, and as Actions::SetItemVisible says. The enabled flag is
//  not saved: the start rebuilds it from the attributes. Neither switch is
//  made twice.
//
//  The body is locked where the item lies: an item stays where the story put
//  it until it is taken, whatever touches it. Nothing holds it up otherwise
//  (the cottage's table has no body), and the camera's mouse gripper would
//  drag it off with the very left click that takes it. Only a
//  Message::SetTransform moves it, and it is locked again there. Main thread
//  only.
//------------------------------------------------------------------------------
#include "properties/physicsproperty.h"

namespace Properties
{
class VekItemPhysicsProperty : public PhysicsProperty
{
    FOUNDATION_DECLARE_CLASS(VekItemPhysicsProperty);

public:
    VekItemPhysicsProperty();
    ~VekItemPhysicsProperty() override;

    // the item actions and the pick-up and drop questions, then the base's
    void SetupAcceptedMessages() override;
    // msg must not be null
    void HandleMessage(Message::Msg* msg) override;
    // the body follows "Visible" and the inventory
    void OnStart() override;

    // the body into the level when it is out, out of it when it is in
    void SwitchPhysics(bool on);

private:
    // the body in the level is locked where it lies
    void KeepInPlace();
};
}
FOUNDATION_REGISTER_CLASS(Properties::VekItemPhysicsProperty);
