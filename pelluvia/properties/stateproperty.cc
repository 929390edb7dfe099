#include "properties/stateproperty.h"

#include "attr/frameworkattributes.h"
#include "audio/server.h"
#include "game/entity.h"
#include "game/gametimesource.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "message/configurestates.h"
#include "message/containsstate.h"
#include "message/getactivestate.h"
#include "message/internalswitchactivestate.h"
#include "message/settransform.h"
#include "message/switchactivestate.h"
#include "properties/entitylogname.h"
#include "scene/zscenenode.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::StateProperty, "Properties::StateProperty", Game::Property);

namespace Attr
{
const StringAttributeDefinition State("State", ReadOnly, zString());
const StringAttributeDefinition StateTarget("StateTarget", ReadWrite, zString());
const FloatAttributeDefinition StateTransitionTime("StateTransitionTime", ReadWrite, 0.0f);
}

namespace Properties
{
namespace
{
const char* const SoundAttr = "ysSound";
const char* const TransitionTimeAttr = "ysTransitionTime";
const char* const TransitionsAttr = "ysTransitions";

// A world built without the game's clocks (a tool, a loading test) has no game time: there it
// stands at 0, so state objects still load and switch, and a timed transition waits.
double GameTime()
{
    return Game::GameTimeSource::HasInstance() ? Game::GameTimeSource::Instance()->GetTime() : 0.0;
}
}

//------------------------------------------------------------------------------
StateProperty::StateProperty() :
    inTransition(false),
    transitionStart(0.0)
{
}

//------------------------------------------------------------------------------
void StateProperty::SetupAcceptedMessages()
{
    this->RegisterMessage(Message::SwitchActiveState::Id);
    this->RegisterMessage(Message::GetActiveState::Id);
    this->RegisterMessage(Message::ConfigureStates::Id);
    this->RegisterMessage(Message::ContainsState::Id);
    this->RegisterMessage(Message::SetTransform::Id);
    Game::Property::SetupAcceptedMessages();
}

//------------------------------------------------------------------------------
void StateProperty::HandleMessage(Message::Msg* msg)
{
    z_assert(0 != msg);
    if (msg->CheckId(Message::SwitchActiveState::Id))
    {
        // copied: the switch sends messages whose handlers may let go of the request
        const zString requested = static_cast<Message::SwitchActiveState*>(msg)->GetStateName();
        this->SwitchTo(requested);
    }
    else if (msg->CheckId(Message::GetActiveState::Id))
    {
        static_cast<Message::GetActiveState*>(msg)->SetStateName(this->GetEntity()->GetString(Attr::State));
    }
    else if (msg->CheckId(Message::ConfigureStates::Id))
    {
        const zArray<zRef<zSceneNode>>& nodes = static_cast<Message::ConfigureStates*>(msg)->GetStateNodes();
        for (int i = 0; i < nodes.Size(); i++)
        {
            if (nodes[i].isvalid())
            {
                this->ConfigureStates(nodes[i].get());
            }
        }
    }
    else if (msg->CheckId(Message::ContainsState::Id))
    {
        Message::ContainsState* ask = static_cast<Message::ContainsState*>(msg);
        if (ask->GetStateName().IsValid())
        {
            ask->SetContainsState(this->states.Contains(ask->GetStateName()));
        }
    }
    else if (msg->CheckId(Message::SetTransform::Id))
    {
        this->storedTransform = static_cast<Message::SetTransform*>(msg)->GetMatrix();
    }
    else
    {
        Game::Property::HandleMessage(msg);
    }
}

//------------------------------------------------------------------------------
int StateProperty::GetActiveEntityPools() const
{
    return Game::Entity::LivePool | Game::Entity::SleepingPool;
}

//------------------------------------------------------------------------------
void StateProperty::SetupDefaultAttributes()
{
    this->GetEntity()->AddAttr(Attr::State);
    this->GetEntity()->AddAttr(Attr::StateTarget);
    this->GetEntity()->AddAttr(Attr::StateTransitionTime);
    Game::Property::SetupDefaultAttributes();
}

//------------------------------------------------------------------------------
void StateProperty::SetupCallbacks()
{
    this->GetEntity()->RegisterPropertyCallback(this, Game::Property::BeginFrame);
}

//------------------------------------------------------------------------------
//  A save made during a transition holds the transition state in "State", the
//  target in "StateTarget" and the seconds already spent in
//  "StateTransitionTime": the transition state is entered again and runs out
//  what was left of its time, so that the object reaches its target. Saves
//  made before the target was kept have neither column: a transition state
//  that leads to one target only goes on there (all of its time), any other
//  state is entered at once.
//------------------------------------------------------------------------------
void StateProperty::OnLoad()
{
    Game::Property::OnLoad();
    Ptr<Game::Entity> entity = this->GetEntity();
    if (entity->HasAttr(Attr::Transform))
    {
        this->storedTransform = entity->GetMatrix44(Attr::Transform);
    }
    const zString saved = entity->GetString(Attr::State);
    zString target = entity->HasAttr(Attr::StateTarget) ? entity->GetString(Attr::StateTarget) : zString();
    if (target.IsEmpty())
    {
        target = this->OnlyTargetThrough(saved);
    }
    if (saved.IsValid() && target.IsValid() && !(target == saved) && entity->IsActive())
    {
        const float spent =
            entity->HasAttr(Attr::StateTransitionTime) ? entity->GetFloat(Attr::StateTransitionTime) : 0.0f;
        this->inTransition = true;
        this->transitionTarget = target;
        this->transitionStart = GameTime() - ((spent > 0.0f) ? double(spent) : 0.0);
        this->Enter(saved);
        return;
    }
    Ptr<Message::SwitchActiveState> restore = Message::SwitchActiveState::Create();
    restore->SetStateName(saved);
    entity->HandleMessage(restore);
}

//------------------------------------------------------------------------------
zString StateProperty::OnlyTargetThrough(const zString& transitionState) const
{
    zString target;
    for (int i = 0; i < this->states.Size(); i++)
    {
        const zDictionary<zString, zString>& transitions = this->states.ValueAtIndex(i).transitions;
        for (int t = 0; t < transitions.Size(); t++)
        {
            if (!(transitions.ValueAtIndex(t) == transitionState))
            {
                continue;
            }
            if (target.IsValid() && !(target == transitions.KeyAtIndex(t)))
            {
                return zString();
            }
            target = transitions.KeyAtIndex(t);
        }
    }
    return target;
}

//------------------------------------------------------------------------------
void StateProperty::OnSave()
{
    Game::Entity* entity = this->GetEntity();
    const double spent = this->inTransition ? (GameTime() - this->transitionStart) : 0.0;
    entity->SetFloat(Attr::StateTransitionTime, float(spent));
    Game::Property::OnSave();
}

//------------------------------------------------------------------------------
void StateProperty::OnBeginFrame()
{
    if (!this->GetEntity()->IsActive() || !this->inTransition)
    {
        return;
    }
    // a transition state that no node describes lasts no time
    const int index = this->states.FindIndex(this->currentState);
    const double duration = (InvalidIndex != index) ? this->states.ValueAtIndex(index).transitionTime : 0.0;
    if (this->transitionStart + duration <= GameTime())
    {
        Ptr<Message::SwitchActiveState> next = Message::SwitchActiveState::Create();
        next->SetStateName(this->transitionTarget);
        this->GetEntity()->HandleMessage(next);
    }
}

//------------------------------------------------------------------------------
//  The transition list comes from scene files a designer writes: an entry
//  that is not two state names is logged with its node and left out, and the
//  object goes on with the transitions that are well formed.
//------------------------------------------------------------------------------
void StateProperty::ConfigureStates(zSceneNode* node)
{
    State state;
    if (node->HasAttr(SoundAttr))
    {
        state.sound = node->GetStringAttr(SoundAttr);
    }
    if (node->HasAttr(TransitionTimeAttr))
    {
        state.transitionTime = node->GetFloatAttr(TransitionTimeAttr);
    }
    const zString stateName = node->GetName();
    if (node->HasAttr(TransitionsAttr))
    {
        const zArray<zString> entries = node->GetStringAttr(TransitionsAttr).Tokenize(";");
        for (int i = 0; i < entries.Size(); i++)
        {
            const zArray<zString> transTargetTokens = entries[i].Tokenize(" >");
            if (transTargetTokens.Size() != 2)
            {
                LogPrintf("Properties::StateProperty: entity '%s', state node '%s': the %s entry '%s' is not "
                          "two state names ('transition>target'); skipped\n",
                          EntityLogName(this->GetEntity()).Get(), stateName.Get(), TransitionsAttr, entries[i].Get());
                continue;
            }
            const zString& transitionState = transTargetTokens[0];
            const zString& target = transTargetTokens[1];
            if (state.transitions.Contains(target))
            {
                state.transitions[target] = transitionState;
            }
            else
            {
                state.transitions.Add(target, transitionState);
            }
        }
    }
    // a second ConfigureStates (the graphics made again as the entity wakes) describes the
    // same nodes: replace rather than hold a name twice
    if (this->states.Contains(stateName))
    {
        this->states[stateName] = state;
    }
    else
    {
        this->states.Add(stateName, state);
    }
}

//------------------------------------------------------------------------------
void StateProperty::SwitchTo(const zString& requested)
{
    Ptr<Game::Entity> entity = this->GetEntity();
    if (!entity->IsActive())
    {
        this->currentState = requested;
        return;
    }
    if (requested == this->currentState)
    {
        return;
    }
    this->transitionStart = GameTime();
    this->inTransition = false;
    this->transitionTarget.Delete();

    zString stateName = requested;
    const int currentIndex = this->states.FindIndex(this->currentState);
    if (this->currentState.IsValid() && (InvalidIndex != currentIndex))
    {
        const zDictionary<zString, zString>& transitions = this->states.ValueAtIndex(currentIndex).transitions;
        const int transitionIndex = transitions.FindIndex(requested);
        if (InvalidIndex != transitionIndex)
        {
            this->inTransition = true;
            this->transitionTarget = requested;
            stateName = transitions.ValueAtIndex(transitionIndex);
        }
    }
    this->Enter(stateName);
}

//------------------------------------------------------------------------------
//  The entity may lose this property (or its life) to a handler of the
//  messages sent here: the entity is held, and the transform is sent only
//  while the property is still active.
//------------------------------------------------------------------------------
void StateProperty::Enter(const zString& stateName)
{
    Ptr<Game::Entity> entity = this->GetEntity();
    // without an open audio server (a tool, a test without sound) the state changes silently
    const int stateIndex = this->states.FindIndex(stateName);
    if ((InvalidIndex != stateIndex) && this->states.ValueAtIndex(stateIndex).sound.IsValid() &&
        Audio::Server::HasInstance() && Audio::Server::Instance()->IsOpen())
    {
        const vector3 position =
            entity->HasAttr(Attr::Transform) ? entity->GetMatrix44(Attr::Transform).translation() : vector3();
        const vector3 velocity = entity->HasAttr(Attr::VelocityVector) ? entity->GetVector3(Attr::VelocityVector)
                                                                         : vector3();
        Audio::Server::Instance()->PlaySoundEffect(this->states.ValueAtIndex(stateIndex).sound, position, velocity,
                                                   1.0f);
    }

    this->currentState = stateName;
    entity->SetString(Attr::State, stateName);
    entity->SetString(Attr::StateTarget, this->inTransition ? this->transitionTarget : zString());

    Ptr<Message::InternalSwitchActiveState> internal = Message::InternalSwitchActiveState::Create();
    internal->SetStateName(stateName);
    entity->HandleMessage(internal);

    if (!this->inTransition && this->IsActive())
    {
        Ptr<Message::SetTransform> place = Message::SetTransform::Create();
        place->SetMatrix(this->storedTransform);
        entity->HandleMessage(place);
    }
}
}
