/*
 * Runs a volume's action lists on a timetable in which on phases, when entities are tested,
 * alternate with off phases. OnLoad reads the switch, the phase lengths and the lists;
 * OnBeginFrame first moves the phase on and then tests the volume, if the trigger is switched on
 * and in an on phase. Switching it on by message sets restartPending, and the next begin-frame
 * starts the timetable afresh. Without the timer the on phase simply lasts, and only the switch
 * decides.
 */
#include "properties/trigger/timedtriggerproperty.h"

#include "actions/trigger/settriggeractive.h"
#include "attr/frameworkattributes.h"
#include "conditions/trigger/istriggeractive.h"
#include "conditions/trigger/istriggerempty.h"
#include "game/entityattrs.h"
#include "game/systemtimesource.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::TimedTriggerProperty, "Properties::TimedTriggerProperty", Game::Property);

namespace Attr
{
const BoolAttributeDefinition TimerOn("TimerOn", ReadOnly, false);
const BoolAttributeDefinition OnStartActive("OnStartActive", ReadOnly, false);
const FloatAttributeDefinition FirstIntervallTime("FirstIntervallTime", ReadOnly, 0.0f);
const FloatAttributeDefinition TriggerOnTime("TriggerOnTime", ReadOnly, 0.0f);
const FloatAttributeDefinition TriggerOffTime("TriggerOffTime", ReadOnly, 0.0f);
}

namespace
{
// A missing time reads as 0: no first interval, or a phase that ends at the next begin-frame.
double SecondsOf(const Game::Entity* entity, const Attr::FloatAttributeDefinition& attr)
{
    return entity->HasAttr(attr) ? double(entity->GetFloat(attr)) : 0.0;
}
}

namespace Properties
{
//------------------------------------------------------------------------------
TimedTriggerProperty::TimedTriggerProperty() :
    timerStart(0.0),
    timerDuration(0.0),
    timerRunning(false),
    timerOn(false),
    restartPending(true),
    onStartActive(false),
    firstInterval(0.0),
    onTime(0.0),
    offTime(0.0),
    inOnPhase(false),
    active(false),
    oneWay(false)
{
}

TimedTriggerProperty::~TimedTriggerProperty()
{
}

//------------------------------------------------------------------------------
void TimedTriggerProperty::SetupAcceptedMessages()
{
    this->RegisterMessage(Actions::SetTriggerActive::Id);
    this->RegisterMessage(Conditions::IsTriggerActive::Id);
    this->RegisterMessage(Conditions::IsTriggerEmpty::Id);
    Game::Property::SetupAcceptedMessages();
}

void TimedTriggerProperty::HandleMessage(Message::Msg* msg)
{
    if (msg->CheckId(Actions::SetTriggerActive::Id))
    {
        const bool status = static_cast<Actions::SetTriggerActive*>(msg)->GetStatus();
        this->SetTriggerActive(status);
        // Switching on starts the timetable over even when the trigger was on already; switching
        // off cancels a restart not yet done, while the phases go on changing.
        this->restartPending = status;
    }
    else if (msg->CheckId(Conditions::IsTriggerActive::Id))
    {
        // During an off phase the answer is no, even with the switch on.
        static_cast<Conditions::IsTriggerActive*>(msg)->SetAnswer(this->active && this->inOnPhase);
    }
    else if (msg->CheckId(Conditions::IsTriggerEmpty::Id))
    {
        static_cast<Conditions::IsTriggerEmpty*>(msg)->SetAnswer(0 == this->lists.GetNumFound());
    }
    else
    {
        Game::Property::HandleMessage(msg);
    }
}

void TimedTriggerProperty::SetupDefaultAttributes()
{
    Game::Property::SetupDefaultAttributes();
    Game::Entity* entity = this->GetEntity();
    entity->AddAttr(Attr::TriggerActive);
    entity->AddAttr(Attr::OneWayTrigger);
}

void TimedTriggerProperty::SetupCallbacks()
{
    this->GetEntity()->RegisterPropertyCallback(this, Game::Property::BeginFrame);
    this->GetEntity()->RegisterPropertyCallback(this, Game::Property::RenderDebug);
}

//------------------------------------------------------------------------------
void TimedTriggerProperty::OnLoad()
{
    Game::Entity* entity = this->GetEntity();
    this->timerOn = EntityAttrs::BoolOf(entity, Attr::TimerOn);
    this->onStartActive = EntityAttrs::BoolOf(entity, Attr::OnStartActive);
    this->firstInterval = SecondsOf(entity, Attr::FirstIntervallTime);
    this->onTime = SecondsOf(entity, Attr::TriggerOnTime);
    this->offTime = SecondsOf(entity, Attr::TriggerOffTime);
    this->lists.Read(entity, "Properties::TimedTriggerProperty");
    this->active = EntityAttrs::BoolOf(entity, Attr::TriggerActive);
    this->oneWay = EntityAttrs::BoolOf(entity, Attr::OneWayTrigger);
    Game::Property::OnLoad();
}

void TimedTriggerProperty::SetTriggerActive(bool b)
{
    // Touches neither the phase nor restartPending, so a one-way trigger that switches itself off
    // leaves its timetable running.
    this->active = b;
    if (this->GetEntity()->HasAttr(Attr::TriggerActive))
    {
        this->GetEntity()->SetBool(Attr::TriggerActive, b);
    }
}

//------------------------------------------------------------------------------
double TimedTriggerProperty::Now()
{
    // Without a time source the clock stands at 0, and a timer of positive length started then
    // does not run out.
    return Game::SystemTimeSource::HasInstance() ? Game::SystemTimeSource::Instance()->GetTime() : 0.0;
}

void TimedTriggerProperty::StartTimer(double duration)
{
    this->timerStart = Now();
    this->timerDuration = duration;
    this->timerRunning = true;
}

void TimedTriggerProperty::UpdateTimer()
{
    if (this->timerRunning && (Now() - this->timerStart) >= this->timerDuration)
    {
        this->timerRunning = false;
    }
}

//------------------------------------------------------------------------------
//  The lists may end the trigger's entity: entity and property are held.
//------------------------------------------------------------------------------
void TimedTriggerProperty::OnBeginFrame()
{
    Ptr<TimedTriggerProperty> self(this);
    Ptr<Game::Entity> entity = this->GetEntity();
    if (!this->timerOn)
    {
        this->inOnPhase = true;
    }
    else
    {
        this->UpdateTimer();
        // Set by the constructor too, so the first timed frame comes here. Placed after
        // UpdateTimer, a restart wins over a phase that ran out in the same frame.
        if (this->restartPending)
        {
            this->restartPending = false;
            this->lists.ForgetInside();
            this->inOnPhase = this->onStartActive;
            // The first interval replaces only the first phase's length. Starting on, with 5
            // first, 2 on and 3 off: on from 0 to 5, off to 8, on to 10. With 0 first: on to 2,
            // off to 5.
            if (this->firstInterval > 0.0)
            {
                this->StartTimer(this->firstInterval);
            }
            else
            {
                this->StartTimer(this->onStartActive ? this->onTime : this->offTime);
            }
        }
        // At most one change per frame: after a long frame, missed phases are not caught up.
        if (!this->timerRunning)
        {
            if (this->inOnPhase)
            {
                this->inOnPhase = false;
                this->StartTimer(this->offTime);
                this->lists.ForgetInside();
            }
            else
            {
                this->inOnPhase = true;
                this->StartTimer(this->onTime);
            }
        }
    }
    // Comes after the phase change, so a new on phase is tested in its first frame, and even one
    // of length 0 gets one test.
    if (this->active && this->inOnPhase)
    {
        // Test has to stay left of the &&: the other way round, a trigger that is not one-way
        // would never be tested.
        if (this->lists.Test(entity->GetMatrix44(Attr::Transform)) && this->oneWay)
        {
            this->SetTriggerActive(false);
        }
    }
}

//------------------------------------------------------------------------------
void TimedTriggerProperty::OnRenderDebug()
{
    this->lists.DrawDebug(this->GetEntity(), this->inOnPhase);
}
}
