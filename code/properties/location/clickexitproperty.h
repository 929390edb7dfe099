#pragma once
//------------------------------------------------------------------------------
//  Properties::ClickExitProperty: the clicks on a door or path that leads out
//  of the location (category "ClickExit", beside its exit property).
//
//  A left click walks the player character to the exit, to within its
//  "PickingRange", and hands him to his fading transfer to the exit's
//  "TargetLevel" and "TargetEntry" (Actions::DoTransfer); an exit with a
//  "LocationBlendingScript" runs that script instead. A double click
//  transfers him at once. Clicks count only while "Active" is true, not on
//  the stairs, during an animation, an off-voice text or a dialog; a click
//  on an exit while a dialog is about to start calls the start off. After a
//  click the exit drops single clicks for six frames. An exit whose level
//  row lacks its targets stays idle and takes no click. A click that leads
//  the player character out holds the camera's transitions until the next
//  fade-in (or until he stops short of the exit).
//
//  While it leads the player character out, the input manager's exit lock
//  keeps the mouse from sending him elsewhere; his transfer lifts it. A walk
//  that ends without a transfer (no way there, or a story action took him
//  over) lifts it too, so the player never loses the mouse.
//
//  Lives with its entity. Main thread only.
//------------------------------------------------------------------------------
#include "attr/attributedefinition.h"
#include "game/property.h"
#include "util/zstring.h"

namespace Properties
{
class ClickExitProperty : public Game::Property
{
    FOUNDATION_DECLARE_CLASS(ClickExitProperty);

public:
    // click states
    enum ClickState
    {
        Idle = 0,
        SingleClick = 1,
        DoubleClick = 2,
        CoolingDown = 3,
    };
    // frames after a click in which single clicks are dropped: more than this many
    static constexpr int CoolDownFrames = 5;
    // frames the player character may stand idle, without a transfer, before the exit lock goes
    static constexpr int IdleFramesBeforeUnlock = 3;

    ClickExitProperty();
    ~ClickExitProperty() override;

    // Actions::SetActive, Message::IsClicked, Message::IsDoubleClicked, then the base's
    void SetupAcceptedMessages() override;
    void HandleMessage(Message::Msg* msg) override;
    // the base's, then "PickingRange", "TargetEntry", "LocationBlendingScript", "TargetLevel",
    // "Active"
    void SetupDefaultAttributes() override;
    // the begin-frame callback
    void SetupCallbacks() override;
    // registers with the exit manager, then the base's
    void OnActivate() override;
    // the cool-down, and the exit lock's watch
    void OnBeginFrame() override;

    int GetClickState() const;
    // this exit holds the input manager's exit lock
    bool IsLeading() const;

private:
    // "Active" is true and the exit leads somewhere
    bool IsActive() const;
    // the exit property found targets at loading (an idle exit takes no click)
    bool LeadsSomewhere() const;
    // the game lets a click on an exit do its work; drops an item hanging at the cursor
    bool MayLeave() const;
    // a dialog about to start is called off by a click on an exit
    void CancelDialogStart();
    void OnSingleClick();
    void OnDoubleClick();
    void SetExitLock();
    // the lock goes once the player character stands idle without a transfer
    void WatchExitLock();

    double coolDown;
    int clickState;
    bool leading;
    int idleFrames;
};

//------------------------------------------------------------------------------
inline int ClickExitProperty::GetClickState() const
{
    return this->clickState;
}

inline bool ClickExitProperty::IsLeading() const
{
    return this->leading;
}
}
FOUNDATION_REGISTER_CLASS(Properties::ClickExitProperty);

namespace Attr
{
// an action script a click exit runs instead of walking the player character there
extern const StringAttributeDefinition LocationBlendingScript;
}
