#pragma once
//------------------------------------------------------------------------------
//  Properties::VekItemGraphicsProperty: the look of an inventory item lying in
//  the level.
//
//  Activation loads "Graphics_Low" in the graphics setting "Low", else
//  "Graphics_High", as the item's "Graphics"; an item without the chosen
//  one keeps its "Graphics" (the look is chosen once: a later change of
//  the setting keeps it). An item with "Graphics_Full" gets a second look
//  for its full state, made at the start and hidden.
//
//  Visibility lives in "Visible" (saved with the entity): picking the item
//  up hides it unless "InventoryVisibility" is true; a drop the portable
//  property allows (Message::CanDrop) and putting it back (Actions::SetBack)
//  show it; Actions::SetItemVisible sets it; Actions::SetFull shows it again
//  as "Visible" says, so the full or the normal look takes effect. With
//  "Full" true only the full look shows, in the item's "Transform".
//
//  Main thread only.
//------------------------------------------------------------------------------
#include "attr/attributedefinition.h"
#include "graphics/entity.h"
#include "properties/graphicsproperty.h"

namespace Properties
{
class VekItemGraphicsProperty : public GraphicsProperty
{
    FOUNDATION_DECLARE_CLASS(VekItemGraphicsProperty);

public:
    VekItemGraphicsProperty();
    ~VekItemGraphicsProperty() override;

    // the item actions and the pick-up and drop questions, then the base's
    void SetupAcceptedMessages() override;
    // msg must not be null
    void HandleMessage(Message::Msg* msg) override;
    // "Visible" (shown), where the item's row has none: the property writes it; then the base's
    void SetupDefaultAttributes() override;
    // "Graphics" by the graphics setting, then the base's
    void OnActivate() override;
    // the full look leaves the level, then the base's
    void OnDeactivate() override;
    // the full look, then the visibility from "Visible" and the inventory
    void OnStart() override;

    // "Visible" becomes the flag and the looks follow it
    void ShowItem(bool visible);
    // null without "Graphics_Full"
    Graphics::Entity* GetFullGraphicsEntity() const;
    // the entity has the flag and it is set (the item properties' optional attributes)
    static bool ItemFlag(const Game::Entity* entity, const Attr::BoolAttributeDefinition& flag);

private:
    Ptr<Graphics::Entity> fullGraphicsEntity;
};

//------------------------------------------------------------------------------
inline Graphics::Entity* VekItemGraphicsProperty::GetFullGraphicsEntity() const
{
    return this->fullGraphicsEntity.get_unsafe();
}
}
FOUNDATION_REGISTER_CLASS(Properties::VekItemGraphicsProperty);

namespace Attr
{
// the item's look for the graphics setting "Low", and for every other one
extern const StringAttributeDefinition Graphics_Low;
extern const StringAttributeDefinition Graphics_High;
// the look of the full state (optional)
extern const StringAttributeDefinition Graphics_Full;
// the carried item stays in sight (optional)
extern const BoolAttributeDefinition InventoryVisibility;
}
