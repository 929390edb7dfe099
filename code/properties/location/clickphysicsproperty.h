#pragma once
//------------------------------------------------------------------------------
//  Properties::ClickPhysicsProperty: a body that is there only while the
//  entity is "Active" (a thing the mouse may click only in some part of the
//  story). The start follows "Active"; Actions::SetActive switches the body
//  and writes "Active", and is ignored by an entity without "Active". The
//  enabled flag is not saved: the start rebuilds it. Main thread only.
//------------------------------------------------------------------------------
#include "properties/physicsproperty.h"

namespace Properties
{
class ClickPhysicsProperty : public PhysicsProperty
{
    FOUNDATION_DECLARE_CLASS(ClickPhysicsProperty);

public:
    ClickPhysicsProperty();
    ~ClickPhysicsProperty() override;

    // Actions::SetActive, then the base's
    void SetupAcceptedMessages() override;
    // msg must not be null
    void HandleMessage(Message::Msg* msg) override;
    // the body follows "Active"
    void OnStart() override;

private:
    void SwitchPhysics(bool on);
};
}
FOUNDATION_REGISTER_CLASS(Properties::ClickPhysicsProperty);
