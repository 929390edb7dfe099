#pragma once
//------------------------------------------------------------------------------
//  Properties::TriggerProperty: an invisible volume of a level that runs
//  story actions when entities enter it, stay in it or leave it (see
//  Properties::AreaLists): "Shape" and "Transform" give the volume,
//  "EntityFilter" the conditions an entity must pass, "EnterActions",
//  "InsideActions" and "LeaveActions" the actions. A one-way trigger
//  ("OneWayTrigger") switches itself off once a list with an action ran for
//  an entity; the other lists of that test still run.
//
//  Story actions switch it (Actions::SetTriggerActive) and ask about it
//  (Conditions::IsTriggerActive, Conditions::IsTriggerEmpty: no entity at
//  all, filtered or not, in the last active test). Its switch is mirrored
//  in "TriggerActive" and saved with the entity; the entities inside are
//  not saved, so after a load an entity inside enters again. The framework's
//  debug render pass shows its volume, green while it is on, red while off.
//
//  A level row with no usable shape or a filter entry that builds no
//  condition is logged at loading and the trigger stays quiet. Unknown
//  action names in the lists stop the program, as shipped story data does.
//
//  Lives with its entity. Main thread only.
//------------------------------------------------------------------------------
#include "game/property.h"
#include "kernel/zprofiler.h"
#include "properties/trigger/arealists.h"

namespace Properties
{
class TriggerProperty : public Game::Property
{
    FOUNDATION_DECLARE_CLASS(TriggerProperty);

public:
    TriggerProperty();
    ~TriggerProperty() override;

    // Actions::SetTriggerActive, Conditions::IsTriggerActive, Conditions::IsTriggerEmpty,
    // then the base's
    void SetupAcceptedMessages() override;
    void HandleMessage(Message::Msg* msg) override;
    // the base's, then "TriggerActive" and "OneWayTrigger"
    void SetupDefaultAttributes() override;
    // the begin-frame and the debug-render callbacks
    void SetupCallbacks() override;
    // the lists, the filter, the switches and the shape
    void OnLoad() override;
    // the volume test, while active
    void OnBeginFrame() override;
    // the volume, green while it reacts, red while not
    void OnRenderDebug() override;

    //--- read by the tests --------------------------------------------------------------------
    bool IsTriggerActive() const;
    bool IsOneWay() const;
    // the entities the last active test found, filtered or not
    int GetNumFound() const;
    const AreaLists& GetLists() const;

private:
    void SetTriggerActive(bool b);

    bool active;
    bool oneWay;
    AreaLists lists;
    zProfiler profiler;
};

//------------------------------------------------------------------------------
inline bool TriggerProperty::IsTriggerActive() const
{
    return this->active;
}

inline bool TriggerProperty::IsOneWay() const
{
    return this->oneWay;
}

inline int TriggerProperty::GetNumFound() const
{
    return this->lists.GetNumFound();
}

inline const AreaLists& TriggerProperty::GetLists() const
{
    return this->lists;
}
}
FOUNDATION_REGISTER_CLASS(Properties::TriggerProperty);
