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
//  While its entity holds the input focus, Tab going down moves both focuses
//  to the next entity that can take them; Tab with LeftControl going down in
//  the same frame moves the camera focus alone. A Control key held from an
//  earlier frame does not count, so Control-Tab is one gesture.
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
    // the begin-frame list
    void SetupCallbacks() override;
    // the base's, then the focus manager gives this entity the input focus when "InputFocus" is set
    void OnActivate() override;
    // gives the input focus up when holding it, then the base's
    void OnDeactivate() override;
    // Tab cycling, only while this entity is the focus manager's input focus entity
    void OnBeginFrame() override;

    //--- virtual operations after the property's -------------------------------------------
    // sets "InputFocus"
    virtual void OnObtainFocus();
    // clears "InputFocus"
    virtual void OnLoseFocus();
    // reads "InputFocus"
    virtual bool HasFocus() const;
    // whether the focus manager may give this entity the input focus when it cycles; true
    virtual bool CanTakeInputFocus() const;

protected:
    // the focus manager names this entity its input focus entity
    bool IsInputFocusEntity() const;
};
}
FOUNDATION_REGISTER_CLASS(Properties::InputProperty);

namespace Attr
{
// the entity holds, or at activation claims, the input focus; saved with the entity
extern const BoolAttributeDefinition InputFocus;
}
