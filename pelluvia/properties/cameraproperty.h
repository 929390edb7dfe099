#pragma once
//------------------------------------------------------------------------------
//  Properties::CameraProperty: the base of the camera properties, which make
//  an entity a possible viewpoint of the level.
//
//  The camera focus is kept by the focus manager; the property mirrors it in
//  the entity's "CameraFocus" attribute, saved with the entity. The attribute
//  defaults to true, so a started camera entity claims the focus unless its
//  row says otherwise, and the values saved with a game restore the focus.
//  An entity deactivated while holding the focus leaves no camera focus
//  entity behind. Only the focus manager calls OnObtainFocus and OnLoseFocus.
//
//  Taking the focus gives the graphics server's camera the angle of view in
//  "FieldOfView" (degrees). The rest of the view (camera shake, the audio
//  listener, the post-effects' point of interest) comes with those servers.
//  Active in the live pool only.
//  Main thread only.
//------------------------------------------------------------------------------
#include "attr/attributedefinition.h"
#include "game/property.h"

namespace Properties
{
class CameraProperty : public Game::Property
{
    FOUNDATION_DECLARE_CLASS(CameraProperty);

public:
    // the live pool only
    int GetActiveEntityPools() const override;
    // declares "CameraFocus" and "FieldOfView"
    void SetupDefaultAttributes() override;
    // gives the camera focus up when holding it, then the base's
    void OnDeactivate() override;
    // the base's, then the focus manager gives this entity the camera focus when "CameraFocus" is set
    void OnStart() override;

    //--- virtual operations after the property's -------------------------------------------
    // sets "CameraFocus"
    virtual void OnObtainFocus();
    // clears "CameraFocus"
    virtual void OnLoseFocus();
    // reads "CameraFocus"
    virtual bool HasFocus() const;
};
}
FOUNDATION_REGISTER_CLASS(Properties::CameraProperty);

namespace Attr
{
// the entity holds, or at start claims, the camera focus; saved with the entity
extern const BoolAttributeDefinition CameraFocus;
// the vertical angle of view in degrees, applied when the focus is obtained
extern const FloatAttributeDefinition FieldOfView;
}
