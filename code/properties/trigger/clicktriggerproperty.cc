/*
 * Turns clicks on an entity into runs of the action lists held in its attributes. HandleMessage
 * passes right and double clicks to Click at once, but only notes a left click, which OnBeginFrame
 * hands to Click later. Click is the single gate: it checks the switch, the game state, item
 * combining and the player character's distance before an action runs, and switches a one-way
 * trigger off afterwards. The switch is kept twice, as a member that answers story questions and
 * as the entity's attribute that Click obeys.
 */
#include "properties/trigger/clicktriggerproperty.h"

#include "actions/trigger/setactive.h"
#include "actions/trigger/settriggeractive.h"
#include "attr/frameworkattributes.h"
#include "conditions/trigger/istriggeractive.h"
#include "game/entityattrs.h"
#include "kernel/zlog.h"
#include "managers/interaction/userinteraction.h"
#include "managers/inventory/vekcombinemanager.h"
#include "managers/player/vekpcmanager.h"
#include "msg/interaction/isclicked.h"
#include "msg/interaction/isdoubleclicked.h"
#include "properties/interaction/lookproperty.h"
#include "properties/location/exitproperty.h"
#include "properties/trigger/triggervolume.h"
#include "story/action.h"
#include "story/commandtext.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::ClickTriggerProperty, "Properties::ClickTriggerProperty", Game::Property);

namespace Attr
{
const StringAttributeDefinition LeftClickActions("LeftClickActions", ReadOnly, zString());
const StringAttributeDefinition RightClickActions("RightClickActions", ReadOnly, zString());
const StringAttributeDefinition DoubleClickActions("DoubleClickActions", ReadOnly, zString());
}

namespace Properties
{
//------------------------------------------------------------------------------
ClickTriggerProperty::ClickTriggerProperty() :
    active(false),
    oneWay(false),
    leftClickState(Idle)
{
}

ClickTriggerProperty::~ClickTriggerProperty()
{
}

//------------------------------------------------------------------------------
void ClickTriggerProperty::SetupAcceptedMessages()
{
    this->RegisterMessage(Actions::SetTriggerActive::Id);
    this->RegisterMessage(Actions::SetActive::Id);
    this->RegisterMessage(Conditions::IsTriggerActive::Id);
    this->RegisterMessage(Message::IsClicked::Id);
    this->RegisterMessage(Message::IsDoubleClicked::Id);
    Game::Property::SetupAcceptedMessages();
}

void ClickTriggerProperty::SetupDefaultAttributes()
{
    Game::Property::SetupDefaultAttributes();
    this->GetEntity()->AddAttr(Attr::Active);
    this->GetEntity()->AddAttr(Attr::OneWayTrigger);
}

void ClickTriggerProperty::SetupCallbacks()
{
    this->GetEntity()->RegisterPropertyCallback(this, Game::Property::BeginFrame);
}

void ClickTriggerProperty::OnLoad()
{
    Game::Entity* entity = this->GetEntity();
    // Click works from these members, so a list attribute changed later counts only after OnLoad
    // has run again.
    this->leftActions = EntityAttrs::ListOf(entity, Attr::LeftClickActions);
    this->rightActions = EntityAttrs::ListOf(entity, Attr::RightClickActions);
    this->doubleActions = EntityAttrs::ListOf(entity, Attr::DoubleClickActions);
    this->oneWay = entity->HasAttr(Attr::OneWayTrigger) && entity->GetBool(Attr::OneWayTrigger);
    this->active = entity->HasAttr(Attr::Active) && entity->GetBool(Attr::Active);
    Game::Property::OnLoad();
}

void ClickTriggerProperty::SetActive(bool b)
{
    // Both copies change together: Click reads the attribute, IsTriggerActive answers from the
    // member. Were only one written, the trigger could report itself on and still drop its clicks.
    this->active = b;
    if (this->GetEntity()->HasAttr(Attr::Active))
    {
        this->GetEntity()->SetBool(Attr::Active, b);
    }
}

//------------------------------------------------------------------------------
void ClickTriggerProperty::HandleMessage(Message::Msg* msg)
{
    if (msg->CheckId(Actions::SetTriggerActive::Id))
    {
        this->SetActive(static_cast<Actions::SetTriggerActive*>(msg)->GetStatus());
    }
    else if (msg->CheckId(Actions::SetActive::Id))
    {
        this->SetActive(static_cast<Actions::SetActive*>(msg)->GetStatus());
    }
    else if (msg->CheckId(Conditions::IsTriggerActive::Id))
    {
        static_cast<Conditions::IsTriggerActive*>(msg)->SetAnswer(this->active);
    }
    else if (msg->CheckId(Message::IsClicked::Id))
    {
        if (!static_cast<Message::IsClicked*>(msg)->IsLeftButton())
        {
            this->Click(Right);
        }
        else if (Idle == this->leftClickState)
        {
            // Only noted here. A left click that comes while the state is Waiting or Ran matches
            // no branch and is lost, not queued.
            this->leftClickState = Waiting;
        }
    }
    else if (msg->CheckId(Message::IsDoubleClicked::Id))
    {
        // leftClickState stays as it is, so a left click already Waiting still runs at the next
        // begin-frame.
        this->Click(Double);
    }
    else
    {
        Game::Property::HandleMessage(msg);
    }
}

//------------------------------------------------------------------------------
void ClickTriggerProperty::OnBeginFrame()
{
    if (Waiting == this->leftClickState)
    {
        // Set before Click, because the actions may end the entity and this object with it, and no
        // member is touched after Click returns. A left click the actions themselves cause also
        // finds Ran and is dropped.
        this->leftClickState = Ran;
        this->Click(Left);
    }
    else if (Ran == this->leftClickState)
    {
        // Example: a click noted before frame 1 runs in frame 1, which leaves Ran; frame 2 sets
        // Idle. A left click between the two frames is dropped, one after frame 2 counts.
        this->leftClickState = Idle;
    }
}

//------------------------------------------------------------------------------
//  The actions may end the trigger's entity: entity and property are held.
//------------------------------------------------------------------------------
void ClickTriggerProperty::Click(Button button)
{
    Ptr<ClickTriggerProperty> self(this);
    Ptr<Game::Entity> entity = this->GetEntity();
    // A return from here down to the loop also skips the one-way switch-off, so a refused click
    // does not use the trigger up.
    if (!entity->HasAttr(Attr::Active) || !entity->GetBool(Attr::Active))
    {
        return;
    }
    if (Managers::UserInteraction::HasInstance())
    {
        const int state = Managers::UserInteraction::Instance()->GetGameState();
        if ((Managers::UserInteraction::Stairs == state) || (Managers::UserInteraction::AnimPlays == state))
        {
            return;
        }
    }
    if (Managers::VekCombineManager::HasInstance() && Managers::VekCombineManager::Instance()->IsCombineActive())
    {
        return;
    }
    Ptr<Game::Entity> pc =
        Managers::VekPcManager::HasInstance() ? Managers::VekPcManager::Instance()->GetPcEntity() : nullptr;
    if (!pc.isvalid())
    {
        LogPrintf("Properties::ClickTriggerProperty: a click without a player character; dropped\n");
        return;
    }
    // Without the attribute the reach is 0. A distance equal to the reach still counts: with 2.5,
    // a click from 2.5 away runs and one from 2.6 is dropped.
    const float reach = entity->HasAttr(Attr::PickingRange) ? entity->GetFloat(Attr::PickingRange) : 0.0f;
    if (ExitProperty::DistanceBetween(entity, pc) > reach)
    {
        return;
    }
    // The left list is the fallback, so a double click without its own list keeps it; a right
    // click with an empty list runs nothing, yet still reaches the one-way switch-off below.
    zArray<zString> actions = this->leftActions;
    if (Right == button)
    {
        actions = this->rightActions;
    }
    else if ((Double == button) && (this->doubleActions.Size() > 0))
    {
        actions = this->doubleActions;
    }
    for (int i = 0; i < actions.Size(); i++)
    {
        Ptr<Actions::Action> action = Actions::Action::CreatePlayedAction(actions[i], "ClickTriggerProperty");
        if (!action.isvalid())
        {
            continue;
        }
        if (!action->HasEntity())
        {
            action->SetEntity(pc);
        }
        action->Execute();
    }
    if (this->oneWay)
    {
        // the entity as a whole, as a story action switches it: its click body leaves the mouse's
        // way now, not only once a game saved so is loaded; this property's handler follows too
        Ptr<Actions::SetActive> off = Actions::SetActive::Create();
        off->SetStatus(false);
        off->SetTarget(entity);
        entity->HandleMessage(off);
    }
}
}
