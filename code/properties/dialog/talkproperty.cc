/*
 * Answers three messages for an entity the player can speak to: the offer of "Talk", the start of
 * the talk, and the choice of the spot to talk from. The offer hangs on IsTalkable. The start runs
 * in Talk, which builds a chain of turn, walk, turn and dialog and sends it to the player
 * character. "ActiveDelta" links the messages: SetActiveDelta writes it, and a later Talk reads it
 * to pick the walk's goal.
 */
#include "properties/dialog/talkproperty.h"

#include "actions/behaviour/performgoto.h"
#include "actions/behaviour/performmoveandturnto.h"
#include "actions/dialog/forcedialog.h"
#include "actions/dialog/setactivedelta.h"
#include "actions/interaction/interact.h"
#include "actions/interaction/talk.h"
#include "actions/script/sendaction.h"
#include "actions/sequenceaction.h"
#include "attr/frameworkattributes.h"
#include "game/entityattrs.h"
#include "input2/inputserver.h"
#include "kernel/zassert.h"
#include "navigation/server.h"
#include "managers/dialogmanager.h"
#include "managers/input/vekinputmanager.h"
#include "managers/interaction/userinteraction.h"
#include "managers/interaction/userinteractionitem.h"
#include "managers/player/vekpcmanager.h"
#include "managers/story/vekdialogmanager.h"
#include "managers/story/vekoffmanager.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::TalkProperty, "Properties::TalkProperty", Game::Property);

namespace Attr
{
const StringAttributeDefinition ActiveDelta("ActiveDelta", ReadOnly, zString());
// The default false does not silence an entity without the attribute: IsTalkable reads the value
// only when the entity carries it.
const BoolAttributeDefinition Talkable("Talkable", ReadOnly, false);
}

namespace Properties
{
namespace
{
bool Has(const Game::Entity* entity, const Attr::AttrId& attr)
{
    return attr.IsValid() && entity->HasAttr(attr);
}

// the stop distance of a walk to the entity itself
float DefaultTalkingRange(const Game::Entity* entity)
{
    const Attr::AttrId range = EntityAttrs::OptionalAttrId("TalkingRange");
    return Has(entity, range) ? entity->GetFloat(range) : 0.6f;
}

// the point lies on the navigation map; without a map every point does
bool IsOnNavigationMap(const vector3& point)
{
    Navigation::Server* navigation = Navigation::Server::HasInstance() ? Navigation::Server::Instance() : 0;
    return !navigation || !navigation->IsOpen() || navigation->IsValidPosition(point);
}
}

//------------------------------------------------------------------------------
TalkProperty::TalkProperty()
{
}

TalkProperty::~TalkProperty()
{
}

//------------------------------------------------------------------------------
void TalkProperty::SetupAcceptedMessages()
{
    this->RegisterMessage(Actions::Interact::Id);
    this->RegisterMessage(Actions::Talk::Id);
    this->RegisterMessage(Actions::SetActiveDelta::Id);
    Game::Property::SetupAcceptedMessages();
}

//------------------------------------------------------------------------------
void TalkProperty::HandleMessage(Message::Msg* msg)
{
    z_assert(msg);
    if (msg->CheckId(Actions::SetActiveDelta::Id))
    {
        // An entity without the attribute drops the message. The name is stored unchecked; Talk
        // sorts out names that are no talk position.
        if (this->GetEntity()->HasAttr(Attr::ActiveDelta))
        {
            this->GetEntity()->SetString(Attr::ActiveDelta,
                                         static_cast<Actions::SetActiveDelta*>(msg)->GetActiveDelta());
        }
        return;
    }
    if (msg->CheckId(Actions::Interact::Id))
    {
        // An entity that cannot talk adds no item here; HotspotProperty::IsUsable counts such
        // items to decide whether the entity may glow.
        if (this->IsTalkable())
        {
            Ptr<Actions::Talk> talk = Actions::Talk::Create();
            talk->SetEntity(this->GetEntity());
            Ptr<Managers::UserInteractionItem> item = Managers::UserInteractionItem::Create();
            item->SetAction(talk);
            item->SetLabel("Talk");
            static_cast<Actions::Interact*>(msg)->AddInteractionItem(item);
        }
        return;
    }
    if (msg->CheckId(Actions::Talk::Id))
    {
        this->Talk();
        return;
    }
    Game::Property::HandleMessage(msg);
}

//------------------------------------------------------------------------------
bool TalkProperty::IsTalkable() const
{
    const Game::Entity* entity = this->GetEntity();
    if (!entity->HasAttr(Attr::Name))
    {
        return false;
    }
    // Only a "Talkable" that is present and false forbids the talk; absent or true, the dialogs
    // decide.
    if (entity->HasAttr(Attr::Talkable) && !entity->GetBool(Attr::Talkable))
    {
        return false;
    }
    const zString& name = entity->GetString(Attr::Name);
    return name.IsValid() && Managers::DialogManager::HasInstance() &&
           Managers::DialogManager::Instance()->HasDialogs(name, false);
}

//------------------------------------------------------------------------------
//  The ForceDialog is the sequence's marked child: the walk may be cut short,
//  the dialog start counts.
//------------------------------------------------------------------------------
void TalkProperty::Talk()
{
    // The checks come first and return without a trace: until the sequence is sent near the end,
    // neither the player character nor the dialog manager has been told anything.
    Game::Entity* entity = this->GetEntity();
    if (!entity->HasAttr(Attr::Name))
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
    // Tobin does not walk off in the middle of what is being said: a remark of his (a look-at,
    // a pick-up, a combination) or a narrator's line; a tooltip or a line that is over does not
    // hold him
    if (Managers::VekOffManager::HasInstance() && Managers::VekOffManager::Instance()->IsOffTextShown())
    {
        return;
    }
    Game::Entity* pc = Managers::VekPcManager::HasInstance() ? Managers::VekPcManager::Instance()->GetPcEntity() : 0;
    if (!pc)
    {
        return;
    }
    const zString& name = entity->GetString(Attr::Name);

    Ptr<Actions::PerformGoto> walk = Actions::PerformGoto::Create();
    walk->SetRun(false);
    walk->SetTargetEntity(entity);
    walk->SetDistance(DefaultTalkingRange(entity));
    if (entity->HasAttr(Attr::ActiveDelta))
    {
        const zString& delta = entity->GetString(Attr::ActiveDelta);
        // Any other text gives an invalid id, which Has turns down, so a stray attribute name
        // cannot serve as an offset.
        const Attr::AttrId offset = ((delta == "Delta1") || (delta == "Delta2") || (delta == "Delta3"))
                                        ? EntityAttrs::OptionalAttrId(delta.Get())
                                        : Attr::AttrId();
        if (Has(entity, offset))
        {
            const matrix44& transform = entity->GetMatrix44(Attr::Transform);
            const vector3 own = transform.translation();
            // The offset is negated in the entity's own space and then carried into the world, so
            // it turns with the entity. Unrotated at (10, 0, 5) with offset (0, 0, 2), the goal is
            // (10, 0, 3).
            vector3 goal = transform * (-entity->GetVector3(offset));
            bool reachable = IsOnNavigationMap(goal);
            // Only an entity with its own "TalkingRange" gets this second try; the 0.6 fallback
            // does not count. With a range of 2, a map point 1.5 from the entity is taken, while
            // one at 2.5 leaves the walk aimed at the entity.
            if (!reachable && Has(entity, EntityAttrs::OptionalAttrId("TalkingRange")) &&
                Managers::VekInputManager::HasInstance())
            {
                // off the map: the nearest map point still within talking range
                goal = Managers::VekInputManager::Instance()->NearestNavNode(goal);
                reachable = (goal - own).len() <= DefaultTalkingRange(entity);
            }
            if (reachable)
            {
                walk->SetTargetPosition(goal);
                // A talk position is approached to within 0.1. When it coincides with the entity's
                // own place, as with a zero offset, the distance is 1.0, so that the player
                // character stops short of the entity.
                walk->SetDistance((goal == own) ? 1.0f : 0.1f);
            }
        }
    }
    Ptr<Actions::SequenceAction> sequence = Actions::SequenceAction::Create();
    // The first turn faces the entity before setting off, the second corrects the facing once the
    // walk is over. The flag marks the first turn and, below, the dialog, but not the walk or the
    // second turn.
    for (int i = 0; i < 2; i++)
    {
        Ptr<Actions::PerformMoveAndTurnTo> turn = Actions::PerformMoveAndTurnTo::Create();
        turn->SetTurnOnly(true);
        turn->SetTarget(name);
        sequence->AppendAction(turn, 0 == i);
        if (0 == i)
        {
            sequence->AppendAction(walk, false);
        }
    }
    Ptr<Actions::ForceDialog> force = Actions::ForceDialog::Create();
    force->SetDialog(name);
    sequence->AppendAction(force, true);

    Ptr<Actions::SendAction> send = Actions::SendAction::Create();
    send->SetReceiver(pc);
    send->SetAction(sequence);
    send->Execute();
    if (Managers::VekDialogManager::HasInstance())
    {
        // Reached only once the sequence has been sent, so an early return above leaves no talk
        // announced.
        Managers::VekDialogManager::Instance()->SetDialogStarting(true);
    }
    if (Input2::InputServer::HasInstance())
    {
        Input2::InputServer::Instance()->Reset();
    }
}
}
