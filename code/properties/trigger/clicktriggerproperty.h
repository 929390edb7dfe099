#pragma once
//------------------------------------------------------------------------------
//  Properties::ClickTriggerProperty: runs action lists when the player clicks
//  its entity, provided the player character stands within "PickingRange"
//  of it: "LeftClickActions", "RightClickActions" and "DoubleClickActions"
//  (command texts separated by ";"; a double click without a list of its own
//  runs the left list). An action whose command names no entity acts on the
//  player character. A one-way trigger ("OneWayTrigger") switches itself off
//  after its first click within reach, and its entity with it (an
//  Actions::SetActive handed to the entity, so that a click body goes too).
//
//  A left click runs one frame after its message, once the user-interaction
//  manager has seen the same click; a second left click in the frame after
//  is dropped. Right and double clicks run at once. Clicks count only while
//  "Active" is true, not on the stairs or during an animation, and not while
//  an item is being combined.
//
//  Story actions switch it (Actions::SetTriggerActive, Actions::SetActive)
//  and ask about it (Conditions::IsTriggerActive); the switch is mirrored in
//  "Active" and saved. The waiting click is not saved. Main thread only.
//------------------------------------------------------------------------------
#include "attr/attributedefinition.h"
#include "game/property.h"
#include "util/zarray.h"
#include "util/zstring.h"

namespace Properties
{
class ClickTriggerProperty : public Game::Property
{
    FOUNDATION_DECLARE_CLASS(ClickTriggerProperty);

public:
    // left-click states
    enum LeftClickState
    {
        Idle = 0,
        Waiting = 1,
        Ran = 3,
    };

    ClickTriggerProperty();
    ~ClickTriggerProperty() override;

    // Actions::SetTriggerActive, Actions::SetActive, Conditions::IsTriggerActive,
    // Message::IsClicked, Message::IsDoubleClicked, then the base's
    void SetupAcceptedMessages() override;
    void HandleMessage(Message::Msg* msg) override;
    // the base's, then "Active" and "OneWayTrigger"
    void SetupDefaultAttributes() override;
    // the begin-frame callback
    void SetupCallbacks() override;
    // the three lists, "OneWayTrigger" and "Active"
    void OnLoad() override;
    // runs a waiting left click
    void OnBeginFrame() override;

    bool IsTriggerActive() const;
    int GetLeftClickState() const;

private:
    enum Button
    {
        Left,
        Right,
        Double,
    };
    // the chosen list, when the game lets it and the player character is within reach
    void Click(Button button);
    void SetActive(bool b);

    zArray<zString> leftActions;
    zArray<zString> rightActions;
    zArray<zString> doubleActions;
    bool active;
    bool oneWay;
    int leftClickState;
};

//------------------------------------------------------------------------------
inline bool ClickTriggerProperty::IsTriggerActive() const
{
    return this->active;
}

inline int ClickTriggerProperty::GetLeftClickState() const
{
    return this->leftClickState;
}
}
FOUNDATION_REGISTER_CLASS(Properties::ClickTriggerProperty);

namespace Attr
{
// the actions, separated by ";", a left click on a click trigger runs
extern const StringAttributeDefinition LeftClickActions;
// ... a right click
extern const StringAttributeDefinition RightClickActions;
// ... a double click (empty: the left click's)
extern const StringAttributeDefinition DoubleClickActions;
}
