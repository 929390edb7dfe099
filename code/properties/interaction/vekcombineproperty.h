#pragma once
//------------------------------------------------------------------------------
//  Properties::VekCombineProperty: the entity can be used with an item, or
//  used on something else.
//
//  - Actions::Interact: a combinable entity ("Combineable", and either an
//    item is in hand or the entity is carried) offers "Combine"
//    (Actions::Combine).
//  - Actions::Combine: a pick-up under way is stopped. With nothing in hand
//    the entity becomes the item in hand (and the selected one, when
//    carried). With an item in hand, the entity becomes its target: a
//    pickable thing in the world that forms a combination with it is first
//    fetched (Actions::DoPickUp with "Combine item=<name>" to follow),
//    anything else goes to the combine manager to be combined. A second
//    Combine while a found combination still waits starts again with the
//    item in hand.
//  No state of its own. Main thread only.
//------------------------------------------------------------------------------
#include "game/property.h"

namespace Properties
{
class VekCombineProperty : public Game::Property
{
    FOUNDATION_DECLARE_CLASS(VekCombineProperty);

public:
    VekCombineProperty();
    ~VekCombineProperty() override;

    // Actions::Interact, Actions::Combine, then the base's
    void SetupAcceptedMessages() override;
    // msg must not be null
    void HandleMessage(Message::Msg* msg) override;

    // "Combineable", and an item in hand or the entity carried
    bool IsCombinable() const;

private:
    void Combine(Message::Msg* msg);
};
}
FOUNDATION_REGISTER_CLASS(Properties::VekCombineProperty);
