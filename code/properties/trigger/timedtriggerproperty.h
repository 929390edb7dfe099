#pragma once
//------------------------------------------------------------------------------
//  Properties::TimedTriggerProperty: an area trigger (as
//  Properties::TriggerProperty) that can switch itself on and off on a
//  timer of the system time source, so that its volume reacts only in its
//  "on" phases: "TimerOn" uses the timer, "OnStartActive" begins the cycle
//  on, "FirstIntervallTime" (seconds; 0 or less: none) is the first phase,
//  "TriggerOnTime" and "TriggerOffTime" the phases after it. With the
//  timer off the trigger is always in its on phase.
//
//  The phases go on while the trigger is switched off; switching it on
//  (Actions::SetTriggerActive) starts the cycle again with the first
//  interval. Entities inside are forgotten at each switch to the off phase
//  and at each restart: they enter again in the next on phase and never
//  leave for that switch. Conditions::IsTriggerActive answers true only when
//  the trigger is on and in its on phase. The debug render pass shows its
//  volume green while it is on and in an on phase, red otherwise.
//
//  Pieces of a list that are only blanks are skipped, as by the plain
//  trigger. Lives with its entity. Main thread only.
//------------------------------------------------------------------------------
#include "attr/attributedefinition.h"
#include "game/property.h"
#include "properties/trigger/arealists.h"

namespace Properties
{
class TimedTriggerProperty : public Game::Property
{
    FOUNDATION_DECLARE_CLASS(TimedTriggerProperty);

public:
    TimedTriggerProperty();
    ~TimedTriggerProperty() override;

    // Actions::SetTriggerActive, Conditions::IsTriggerActive, Conditions::IsTriggerEmpty,
    // then the base's
    void SetupAcceptedMessages() override;
    void HandleMessage(Message::Msg* msg) override;
    // the base's, then "TriggerActive" and "OneWayTrigger"
    void SetupDefaultAttributes() override;
    // the begin-frame and the debug-render callbacks
    void SetupCallbacks() override;
    // the timer's attributes, then the lists, the filter, the switches and the shape
    void OnLoad() override;
    // the timer, then the volume test while active and on
    void OnBeginFrame() override;
    // the volume, green while it reacts, red while not
    void OnRenderDebug() override;

    //--- read by the tests --------------------------------------------------------------------
    bool IsTriggerActive() const;
    bool IsInOnPhase() const;
    int GetNumFound() const;
    const AreaLists& GetLists() const;

private:
    void SetTriggerActive(bool b);
    void StartTimer(double duration);
    void UpdateTimer();
    // the system time source's time in seconds
    static double Now();

    double timerStart;
    double timerDuration;
    bool timerRunning;
    bool timerOn;
    bool restartPending;
    bool onStartActive;
    double firstInterval;
    double onTime;
    double offTime;
    bool inOnPhase;
    bool active;
    bool oneWay;
    AreaLists lists;
};

//------------------------------------------------------------------------------
inline bool TimedTriggerProperty::IsTriggerActive() const
{
    return this->active;
}

inline bool TimedTriggerProperty::IsInOnPhase() const
{
    return this->inOnPhase;
}

inline int TimedTriggerProperty::GetNumFound() const
{
    return this->lists.GetNumFound();
}

inline const AreaLists& TimedTriggerProperty::GetLists() const
{
    return this->lists;
}
}
FOUNDATION_REGISTER_CLASS(Properties::TimedTriggerProperty);

namespace Attr
{
// a timed trigger switches itself on and off by its timer
extern const BoolAttributeDefinition TimerOn;
// its cycle begins with an on phase
extern const BoolAttributeDefinition OnStartActive;
// seconds of its first phase; 0 or less: none
extern const FloatAttributeDefinition FirstIntervallTime;
// seconds of each on phase
extern const FloatAttributeDefinition TriggerOnTime;
// seconds of each off phase
extern const FloatAttributeDefinition TriggerOffTime;
}
