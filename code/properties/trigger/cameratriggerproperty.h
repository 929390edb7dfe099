#pragma once
//------------------------------------------------------------------------------
//  Properties::CameraTriggerProperty: an area trigger that switches the game
//  camera to a camera path, instead of running action lists, when an entity
//  that passes its filter enters its volume (or leaves it). The volume and
//  the filter are the trigger volume's; the path, its axis and direction, the
//  speeds and the blending come from the entity's attributes and are the same
//  for entering and leaving.
//
//  Entering prints "Triggered by <its _ID>!" on the console, moves the camera
//  manager to the path, activates the location set-up of the path's name
//  and, for the trigger named "SafeCamTrigger", puts the focus on the safe
//  "Tresor", which starts the safe minigame; the safe's trigger does this
//  again every frame while the entity stays inside. A one-way trigger then
//  switches itself off.
//
//  Story actions switch it (Actions::SetTriggerActive) and ask about it
//  (Conditions::IsTriggerActive); its switch is mirrored in "TriggerActive"
//  and saved with the entity. The entities inside are not saved: after a
//  load, an entity inside enters again at the first test.
//
//  Lives with its entity. Main thread only.
//------------------------------------------------------------------------------
#include "attr/attributedefinition.h"
#include "foundation/ptr.h"
#include "game/entity.h"
#include "game/property.h"
#include "properties/trigger/triggervolume.h"
#include "util/zarray.h"
#include "util/zstring.h"

namespace Properties
{
class CameraTriggerProperty : public Game::Property
{
    FOUNDATION_DECLARE_CLASS(CameraTriggerProperty);

public:
    CameraTriggerProperty();
    ~CameraTriggerProperty() override;

    // Actions::SetTriggerActive, Conditions::IsTriggerActive, Message::AttributesUpdated,
    // then the base's
    void SetupAcceptedMessages() override;
    // the switch, the question, and a new reading of the attributes (of a "CameraTrigger")
    void HandleMessage(Message::Msg* msg) override;
    // the base's, then "TriggerActive" and "OneWayTrigger"
    void SetupDefaultAttributes() override;
    // the begin-frame callback
    void SetupCallbacks() override;
    // reads the attributes
    void OnLoad() override;
    // the volume test
    void OnBeginFrame() override;

    //--- read by the tests and the debug windows -------------------------------------------
    bool IsTriggerActive() const;
    bool IsOneWay() const;
    const zString& GetCameraPath() const;
    // 1 "X", 2 "Y", 3 "Z", else 0
    int GetAxisCode() const;
    // 1 "Forward", 2 "Backward", else 0
    int GetDirectionCode() const;
    // the filtered entities inside after the last test
    const zArray<Ptr<Game::Entity>>& GetEntitiesInside() const;
    const TriggerVolume& GetVolume() const;

private:
    // the attributes into the members, the filter rebuilt
    void ReadAttributes();
    // switches the trigger and mirrors it in "TriggerActive"
    void SetTriggerActive(bool b);
    // the camera work of an entering (enter true) or leaving entity, when its flag is set;
    // false when a receiver took the trigger's entity away and the test must end
    bool RunStep(bool enter);
    // the trigger's own "Name" is the safe's camera trigger
    bool IsSafeCamTrigger() const;
    static bool Contains(const zArray<Ptr<Game::Entity>>& entities, Game::Entity* entity);

    bool active;
    bool oneWay;
    zString cameraPath;
    zString rotDirection;
    zString pathAxis;
    float cameraSpeed;
    float pathChangeTime;
    float blendingTime;
    bool useSplineCam;
    bool useFocusBlending;
    bool blending;
    bool enterAction;
    bool leaveAction;
    // the shape and the filter's conditions
    TriggerVolume volume;
    zArray<Ptr<Game::Entity>> inside;
    int axisCode;
    int directionCode;
};

//------------------------------------------------------------------------------
inline bool CameraTriggerProperty::IsTriggerActive() const
{
    return this->active;
}

inline bool CameraTriggerProperty::IsOneWay() const
{
    return this->oneWay;
}

inline const zString& CameraTriggerProperty::GetCameraPath() const
{
    return this->cameraPath;
}

inline int CameraTriggerProperty::GetAxisCode() const
{
    return this->axisCode;
}

inline int CameraTriggerProperty::GetDirectionCode() const
{
    return this->directionCode;
}

inline const zArray<Ptr<Game::Entity>>& CameraTriggerProperty::GetEntitiesInside() const
{
    return this->inside;
}

inline const TriggerVolume& CameraTriggerProperty::GetVolume() const
{
    return this->volume;
}
}
FOUNDATION_REGISTER_CLASS(Properties::CameraTriggerProperty);

namespace Attr
{
// a camera trigger switches the camera when an entity enters
extern const BoolAttributeDefinition EnterActionActive;
// ... and when one leaves
extern const BoolAttributeDefinition LeaveActionActive;
}
