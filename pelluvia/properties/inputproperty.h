#pragma once
//------------------------------------------------------------------------------
//  Properties::InputProperty: lets an entity hold the player's input focus.
//
//  The focus itself is kept by the focus manager; the property mirrors it in
//  the entity's "InputFocus" attribute, which is saved with the entity: an
//  entity activated with "InputFocus" set claims the focus again, and one
//  deactivated while holding it leaves no input focus entity behind. Only the
//  focus manager calls OnObtainFocus and OnLoseFocus.
//
//  Active in the live pool only. Main thread only.
//------------------------------------------------------------------------------
#include "attr/attributedefinition.h"
#include "game/property.h"

namespace Properties
{
class InputProperty : public Game::Property
{
    FOUNDATION_DECLARE_CLASS(InputProperty);

public:
    // the live pool only
    int GetActiveEntityPools() const override;
    // declares "InputFocus"
    void SetupDefaultAttributes() override;
    // the base's, then the focus manager gives this entity the input focus when "InputFocus" is set
    void OnActivate() override;
    // gives the input focus up when holding it, then the base's
    void OnDeactivate() override;

    //--- virtual operations after the property's -------------------------------------------
    // sets "InputFocus"
    virtual void OnObtainFocus();
    // clears "InputFocus"
    virtual void OnLoseFocus();
    // reads "InputFocus"
    virtual bool HasFocus() const;
    // whether the focus manager may give this entity the input focus when it cycles; true
    virtual bool CanTakeInputFocus() const;
};
}
FOUNDATION_REGISTER_CLASS(Properties::InputProperty);

namespace Attr
{
// the entity holds, or at activation claims, the input focus; saved with the entity
extern const BoolAttributeDefinition InputFocus;
}
