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
//  "FieldOfView" (degrees). While it holds the focus its render step shakes
//  the camera as the shake effects near it ask, keeps its eye out of the
//  characters' bodies (by the near plane and a little more: no view is
//  drawn from inside a character, wherever a camera was put), puts the audio listener
//  midway between the camera and the entity (so the player hears what the
//  character hears, from where the player looks) and gives the post-effect
//  server the entity's position as its point of interest; servers a world
//  does not run (a tool's, a test's) are left out. Active in the live pool
//  only.
//  Main thread only.
//------------------------------------------------------------------------------
#include "attr/attributedefinition.h"
#include "game/property.h"
#include "mathlib/matrix44.h"
#include "util/camerashakeutil.h"

namespace Graphics
{
class CameraEntity;
}

namespace Properties
{
class CameraProperty : public Game::Property
{
    FOUNDATION_DECLARE_CLASS(CameraProperty);

public:
    // a gentler shake than the utility's own
    CameraProperty();
    // the live pool only
    int GetActiveEntityPools() const override;
    // declares "CameraFocus" and "FieldOfView"
    void SetupDefaultAttributes() override;
    // the render list
    void SetupCallbacks() override;
    // gives the camera focus up when holding it, then the base's
    void OnDeactivate() override;
    // the base's, then the focus manager gives this entity the camera focus when "CameraFocus" is set
    void OnStart() override;
    // shake, the eye kept out of the characters, listener and point of interest, while this
    // entity holds the camera focus
    void OnRender() override;

    //--- virtual operations after the property's -------------------------------------------
    // sets "CameraFocus"
    virtual void OnObtainFocus();
    // clears "CameraFocus"
    virtual void OnLoseFocus();
    // reads "CameraFocus"
    virtual bool HasFocus() const;

protected:
    // the focus manager names this entity its camera focus entity
    bool IsCameraFocusEntity() const;

private:
    // the graphics camera's eye stepped out of any character's body it stands in or nearer to
    // than its near plane (and a little), its direction kept; back where it was placed once it
    // is clear, unless something placed it anew meanwhile
    void KeepOutOfCharacters(Graphics::CameraEntity* cameraEntity);

    Util::CameraShakeUtil shake;
    // the graphics camera as it was placed before its eye stepped out of a character's body, and
    // as the step left it: a camera still left so was placed by nobody since
    bool viewStepped;
    matrix44 placedView;
    matrix44 steppedView;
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
