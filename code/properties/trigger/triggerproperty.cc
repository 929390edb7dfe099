/*
 * Tests the trigger's volume at each begin-frame callback while the trigger is on, and lets story
 * messages switch it and ask about it. OnLoad fills the lists and both switches from the entity's
 * attributes; OnBeginFrame then hands the entity's transform to the lists, which report whether
 * something fired. The active flag joins these paths: the load, the switch message and the one-way
 * shut-off write it, the frame test and the activity query read it.
 */
#include "properties/trigger/triggerproperty.h"

#include "actions/trigger/settriggeractive.h"
#include "attr/frameworkattributes.h"
#include "conditions/trigger/istriggeractive.h"
#include "conditions/trigger/istriggerempty.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::TriggerProperty, "Properties::TriggerProperty", Game::Property);

namespace Properties
{
//------------------------------------------------------------------------------
TriggerProperty::TriggerProperty() :
    active(false),
    oneWay(false)
{
    this->profiler.Initialize("TriggerTest");
}

TriggerProperty::~TriggerProperty()
{
}

//------------------------------------------------------------------------------
void TriggerProperty::SetupAcceptedMessages()
{
    this->RegisterMessage(Actions::SetTriggerActive::Id);
    this->RegisterMessage(Conditions::IsTriggerActive::Id);
    this->RegisterMessage(Conditions::IsTriggerEmpty::Id);
    Game::Property::SetupAcceptedMessages();
}

void TriggerProperty::HandleMessage(Message::Msg* msg)
{
    if (msg->CheckId(Actions::SetTriggerActive::Id))
    {
        this->SetTriggerActive(static_cast<Actions::SetTriggerActive*>(msg)->GetStatus());
    }
    else if (msg->CheckId(Conditions::IsTriggerActive::Id))
    {
        static_cast<Conditions::IsTriggerActive*>(msg)->SetAnswer(this->active);
    }
    else if (msg->CheckId(Conditions::IsTriggerEmpty::Id))
    {
        // Switching the trigger off does not touch the lists, so while it is off the answer stays
        // as the last test left it.
        static_cast<Conditions::IsTriggerEmpty*>(msg)->SetAnswer(0 == this->lists.GetNumFound());
    }
    else
    {
        Game::Property::HandleMessage(msg);
    }
}

void TriggerProperty::SetupDefaultAttributes()
{
    Game::Property::SetupDefaultAttributes();
    Game::Entity* entity = this->GetEntity();
    entity->AddAttr(Attr::TriggerActive);
    entity->AddAttr(Attr::OneWayTrigger);
}

void TriggerProperty::SetupCallbacks()
{
    this->GetEntity()->RegisterPropertyCallback(this, Game::Property::BeginFrame);
    this->GetEntity()->RegisterPropertyCallback(this, Game::Property::RenderDebug);
}

//------------------------------------------------------------------------------
void TriggerProperty::OnLoad()
{
    Game::Entity* entity = this->GetEntity();
    this->lists.Read(entity, "Properties::TriggerProperty");
    this->active = entity->HasAttr(Attr::TriggerActive) && entity->GetBool(Attr::TriggerActive);
    this->oneWay = entity->HasAttr(Attr::OneWayTrigger) && entity->GetBool(Attr::OneWayTrigger);
    Game::Property::OnLoad();
}

// The one-way shut-off comes through here as well, so the attribute turns false with the flag and
// a later OnLoad finds the spent trigger off.
void TriggerProperty::SetTriggerActive(bool b)
{
    this->active = b;
    if (this->GetEntity()->HasAttr(Attr::TriggerActive))
    {
        this->GetEntity()->SetBool(Attr::TriggerActive, b);
    }
}

//------------------------------------------------------------------------------
//  The lists may end the trigger's entity: entity and property are held.
//------------------------------------------------------------------------------
void TriggerProperty::OnBeginFrame()
{
    if (!this->active)
    {
        return;
    }
    // Both are taken before the test because the code after it still reads oneWay, may switch the
    // trigger off and stops the profiler.
    Ptr<TriggerProperty> self(this);
    Ptr<Game::Entity> entity = this->GetEntity();
    this->profiler.Start();
    // The transform is read anew for each test, so the volume follows an entity that moves, turns
    // or changes its scale.
    const bool fired = this->lists.Test(entity->GetMatrix44(Attr::Transform));
    if (fired && this->oneWay)
    {
        this->SetTriggerActive(false);
    }
    this->profiler.Stop();
}

//------------------------------------------------------------------------------
void TriggerProperty::OnRenderDebug()
{
    this->lists.DrawDebug(this->GetEntity(), true);
}
}
