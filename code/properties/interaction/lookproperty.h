#pragma once
//------------------------------------------------------------------------------
//  Properties::LookProperty: the entity can be looked at.
//
//  - Actions::Interact: an entity whose "LookAtText" is not empty offers
//    "Look" (Actions::Look) on the right button.
//  - Actions::Look: a thing carried in the inventory under the entity's
//    "Name" opens in the examine view. Otherwise, without a close-up marker
//    (the action's, else the entity's "CloseUpMarker"), the plain look:
//    the player character walks to "PickingRange" (else 3.0) when he may
//    walk, turns to the entity and says its remark (Actions::PrintToOff with
//    the entity's "Id"); nothing while the entity is not "Active", in a
//    cut-scene, on the stairs, while an animation plays or a remark is
//    shown (the tooltip of the thing under the mouse does not count). With a marker, the close-up: the camera moves to the marker
//    (Actions::SetCamActive) with the focus on the entity (the walk first
//    when the action asks for it); the view counts as entered once the
//    camera's focus is on the entity (game state CloseUp). A left click on
//    empty space, or Actions::FinishCloseUp, ends it: the leave actions
//    run, the camera goes back to its path and the focus to the player. A
//    close-up still pending when the game asks for the Normal state again
//    is cancelled: the player stops, the camera goes back.
//  - Message::GetLookText: the entity's "TooltipText".
//
//  At load, the entity's "TooltipText" comes from its category's look-at
//  table ("_Template_LookAtTexts_" + "NPC", "Item", "LookAtItem" or
//  "StateObject"), by its "LookAtTextId" ("" when no row matches).
//  A game saved in a close-up, or on the way to one, keeps it in the entity's
//  "CloseUpState" (with the camera it goes back to); the loaded game looks at
//  the entity again on its first frame, and a click on empty space leaves.
//  Main thread only.
//------------------------------------------------------------------------------
#include "attr/attributedefinition.h"
#include "foundation/ptr.h"
#include "game/entity.h"
#include "game/property.h"
#include "story/action.h"
#include "util/zarray.h"
#include "util/zstring.h"

namespace Actions
{
class Look;
}

namespace Properties
{
class LookProperty : public Game::Property
{
    FOUNDATION_DECLARE_CLASS(LookProperty);

public:
    LookProperty();
    ~LookProperty() override;

    // Actions::Interact, Actions::Look, Message::GetLookText, Actions::FinishCloseUp
    void SetupAcceptedMessages() override;
    // msg must not be null
    void HandleMessage(Message::Msg* msg) override;
    // begin frame: the close-up's click and focus checks
    void SetupCallbacks() override;
    // the parent's, then "CloseUpState", so that every entity looked at saves it
    void SetupDefaultAttributes() override;
    // the close-up action lists, the look-at text and a saved close-up
    void OnLoad() override;
    // the close-up on or on its way into "CloseUpState"; then the parent's
    void OnSave() override;
    // a left click on empty space ends the close-up; the camera's focus enters it
    void OnBeginFrame() override;

    // the entity's "TooltipText"
    virtual zString GetLookText() const;
    // "Info"
    virtual zString GetInfoText() const;

    // the close-up view is on / requested and not yet entered
    bool IsInCloseUp() const;
    bool IsCloseUpPending() const;
    // leaves the close-up view (only while in it)
    void FinishCloseUp();
    // a pending close-up is given up: the player character stops, the camera goes back
    void CancelPendingCloseUp();

private:
    // the walk (when he may walk), turn and remark sent to the player character
    void PlainLook();
    void Look(Actions::Look* look);
    // the actions of the texts, each given this entity when it has none, and checked
    zArray<Ptr<Actions::Action>> MakeActions(const zArray<zString>& texts) const;
    // back to the camera saved when the close-up began
    void RestoreCamera() const;
    // the game states, cut-scene and remark in which a plain look does nothing
    static bool IsLookBlocked(bool closeUp);
    // the close-up a loaded game was saved in, taken up again; false until the game can
    bool ResumeSavedCloseUp();

    Ptr<Game::Entity> previousCamera;
    zString savedCameraPath;
    zString savedPathAxis;
    zString savedRotDirection;
    bool inCloseUp;
    bool closeUpPending;
    zArray<zString> closeUpEnterActions;
    zArray<zString> closeUpLeaveActions;
    Ptr<Game::Entity> closeUpEntity;
    // what a loaded game's "CloseUpState" asks for on the first frame
    enum SavedCloseUp
    {
        NoSavedCloseUp,
        SavedPending,
        SavedOn,
    };
    SavedCloseUp savedCloseUp;
};

//------------------------------------------------------------------------------
inline bool LookProperty::IsInCloseUp() const
{
    return this->inCloseUp;
}

inline bool LookProperty::IsCloseUpPending() const
{
    return this->closeUpPending;
}
}
FOUNDATION_REGISTER_CLASS(Properties::LookProperty);

namespace Attr
{
// the camera marker of the entity's close-up view
extern const StringAttributeDefinition CloseUpMarker;
// ";"-separated action texts run as the close-up begins and as it ends
extern const StringAttributeDefinition CloseUpEnterActions;
extern const StringAttributeDefinition CloseUpLeaveActions;
// how near the player character walks to look at the entity
extern const FloatAttributeDefinition PickingRange;
// the entity's close-up when the game was saved: empty for none, else "On" or "Pending", the
// camera path, axis and direction it goes back to, each after a "|"
extern const StringAttributeDefinition CloseUpState;
}
