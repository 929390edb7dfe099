#pragma once
//------------------------------------------------------------------------------
//  Properties::VekActorGraphicsProperty: the game's character graphics. It
//  keeps the character's visibility ("IsVisible") and skin ("CurrentSkin") in
//  attributes, so that a saved game shows the character as it was. Main
//  thread only.
//------------------------------------------------------------------------------
#include "attr/attributedefinition.h"
#include "properties/actorgraphicsproperty.h"

namespace Properties
{
class VekActorGraphicsProperty : public ActorGraphicsProperty
{
    FOUNDATION_DECLARE_CLASS(VekActorGraphicsProperty);

public:
    VekActorGraphicsProperty();
    ~VekActorGraphicsProperty() override;

    // Message::GfxSetVisible, then the parent's
    void SetupAcceptedMessages() override;
    // a visibility change is noted in "IsVisible"; everything goes on to the parent
    void HandleMessage(Message::Msg* msg) override;
    // the parent's, then "IsVisible" and "CurrentSkin", so that every character saves them
    void SetupDefaultAttributes() override;
    // the parent's, then the saved skin and visibility
    void OnStart() override;
};
}
FOUNDATION_REGISTER_CLASS(Properties::VekActorGraphicsProperty);

namespace Attr
{
// the character shows (true) or is hidden
extern const BoolAttributeDefinition IsVisible;
}
