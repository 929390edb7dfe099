#pragma once
//------------------------------------------------------------------------------
//  Properties::TransformableProperty: gives an entity a place in the world.
//
//  It owns the entity's "Transform" attribute and the rule that every change
//  of the transform reaches all the entity's properties as one message: a
//  request (Message::SetTransform) becomes a notice (Message::UpdateTransform)
//  sent to the own entity, and the notice, which this property accepts too,
//  is what writes the attribute. So whichever property places something (the
//  graphics, a camera, a light) sees every move, whoever asked for it.
//
//  Physics properties derive from it: they take the request first, move their
//  body, and pass it on here, or keep it and send a notice of their own once
//  the body has moved. It can also stand alone. Live and sleeping pools; no
//  callbacks. Main thread only.
//------------------------------------------------------------------------------
#include "game/property.h"

namespace Properties
{
class TransformableProperty : public Game::Property
{
    FOUNDATION_DECLARE_CLASS(TransformableProperty);

public:
    // UpdateTransform, then SetTransform, then the base's
    void SetupAcceptedMessages() override;
    // UpdateTransform writes "Transform"; SetTransform sends an UpdateTransform of its matrix
    // to the own entity; anything else goes to the base
    void HandleMessage(Message::Msg* msg) override;
    // the base's, then declares "Transform"
    void SetupDefaultAttributes() override;
};
}
FOUNDATION_REGISTER_CLASS(Properties::TransformableProperty);
