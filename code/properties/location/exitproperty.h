#pragma once
//------------------------------------------------------------------------------
//  Properties::ExitProperty: a way out of the location. An exit names the
//  location ("TargetLevel") and its entry ("TargetEntry") the player
//  character comes out at.
//
//  Of category "Exit" it is a volume ("ExitShape" "box" or "sphere", sized by
//  the axis rows of "Transform" when the game starts) that sends the player
//  character through as soon as he touches it; other characters pass. The
//  game goes to the target level only when the transfer took him there (an
//  entry the level lacks leaves him, and the game, where they are).
//
//  Of category "ClickExit" it waits for a left click on its entity (the
//  click exit property walks the player character there); while armed by
//  such a click it sends him through once he stands nearer than the clicked
//  exit's "PickingRange". It hands him to his own fading transfer
//  (Actions::DoTransfer), so the screen darkens before the level changes
//  whether he walked there or already stood by the door.
//
//  Level data without targets, or an area exit without a usable shape, is
//  logged once at loading; the exit then stays idle instead of stopping the
//  game. Click state and armed flag are not saved. Main thread only.
//------------------------------------------------------------------------------
#include "attr/attributedefinition.h"
#include "foundation/ptr.h"
#include "game/entity.h"
#include "game/property.h"
#include "mathlib/vector3.h"
#include "util/zstring.h"

namespace Properties
{
class ExitProperty : public Game::Property
{
    FOUNDATION_DECLARE_CLASS(ExitProperty);

public:
    ExitProperty();
    ~ExitProperty() override;

    // the base's, then "TargetEntry" and "TargetLevel"
    void SetupDefaultAttributes() override;
    // the begin-frame callback
    void SetupCallbacks() override;
    // checks the targets and, for an area exit, the shape
    void OnLoad() override;
    // position and scale of the volume; an area exit is armed, a click exit not
    void OnStart() override;
    // the click arming and the transfer test
    void OnBeginFrame() override;

    //--- read by the tests --------------------------------------------------------------------
    bool IsArmed() const;
    // level data let the exit work
    bool IsUsable() const;
    const zString& GetShape() const;
    const vector3& GetStartPosition() const;
    const vector3& GetStartScale() const;

    // the distance between two entities' positions
    static float DistanceBetween(Game::Entity* a, Game::Entity* b);

private:
    // the left press of this frame lay on this click exit while it is active
    bool CheckClick();
    // the area exit's volume holds the player character: he goes through
    void TestArea();
    // the armed click exit's player character stands within reach: he goes through
    void TestReach();

    zString shape;
    vector3 startPosition;
    vector3 startScale;
    bool armed;
    bool usable;
    Ptr<Game::Entity> clickedExit;
};

//------------------------------------------------------------------------------
inline bool ExitProperty::IsArmed() const
{
    return this->armed;
}

inline bool ExitProperty::IsUsable() const
{
    return this->usable;
}

inline const zString& ExitProperty::GetShape() const
{
    return this->shape;
}

inline const vector3& ExitProperty::GetStartPosition() const
{
    return this->startPosition;
}

inline const vector3& ExitProperty::GetStartScale() const
{
    return this->startScale;
}
}
FOUNDATION_REGISTER_CLASS(Properties::ExitProperty);

namespace Attr
{
// the location an exit leads to
extern const StringAttributeDefinition TargetLevel;
// the entry of that location the player character comes out at
extern const StringAttributeDefinition TargetEntry;
// an area exit's volume: "box" or "sphere"
extern const StringAttributeDefinition ExitShape;
}
