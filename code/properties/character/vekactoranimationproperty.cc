/*
 * Plays a character's body animation from a small state machine. Messages and the velocity
 * attributes choose the state; OnBeginFrame compares it with playedState and starts it when they
 * differ, so setting playedState to -1 forces a restart. Each state has a binding, either an
 * animation name or the id of a weighted list, which PickAlternative resolves afresh for each
 * clip. Clips pass through a queue of two, the playing one and its follower, whose fade shortens
 * the first. For the player character a second timer lays an idle alternative over the base now
 * and then.
 */
#include "properties/character/vekactoranimationproperty.h"

#include "actions/anim/resetanimstates.h"
#include "actions/behaviour/setrunning.h"
#include "actions/behaviour/setwalking.h"
#include "actions/character/changeanimstate.h"
#include "actions/character/setmoveblendingstate.h"
#include "attr/frameworkattributes.h"
#include "db2/database.h"
#include "db2/reader.h"
#include "db2/server.h"
#include "game/entity.h"
#include "game/systemtimesource.h"
#include "graphics/animtable.h"
#include "graphics/charentity.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "managers/globalattrsmanager.h"
#include "managers/interaction/userinteraction.h"
#include "managers/player/vekpcmanager.h"
#include "mathlib/zrandom.h"
#include "message/canceldialog.h"
#include "message/gfxgetactiveanimation.h"
#include "message/gfxsetanimation.h"
#include "message/movedirection.h"
#include "message/movestop.h"
#include "msg/anim/getalternativeanimstateof.h"
#include "msg/anim/setshutup.h"
#include "msg/anim/settalking.h"
#include "msg/behaviour/getcurrentanimstateof.h"
#include "msg/behaviour/playstepsound.h"
#include "msg/behaviour/setstartbaseblending.h"
#include "msg/behaviour/setstopbaseblending.h"
#include "msg/behaviour/stopstepsound.h"
#include "properties/actorgraphicsproperty.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::VekActorAnimationProperty, "Properties::VekActorAnimationProperty",
                           Game::Property);

namespace Attr
{
// AnimStates and Weighting are columns of the alternatives table, two lists split at semicolons
// and matched by position.
const StringAttributeDefinition AnimStates("AnimStates", ReadOnly, zString());
const StringAttributeDefinition Weighting("Weighting", ReadOnly, zString());
// From here to TrippleSteps, one attribute per state keeps its binding, so that a changed
// animation outlives a saved game.
const StringAttributeDefinition CurrAnimStateIdle("CurrAnimStateIdle", ReadOnly, zString());
const StringAttributeDefinition CurrAnimStateWalk("CurrAnimStateWalk", ReadOnly, zString());
const StringAttributeDefinition CurrAnimStateRun("CurrAnimStateRun", ReadOnly, zString());
const StringAttributeDefinition CurrAnimStateTalk("CurrAnimStateTalk", ReadOnly, zString());
const StringAttributeDefinition CurrAnimStateTalkIdle("CurrAnimStateTalkIdle", ReadOnly, zString());
const StringAttributeDefinition CurrAnimStateIdleAlt("CurrAnimStateIdleAlt", ReadOnly, zString());
const StringAttributeDefinition CurrAnimTurnR90("CurrAnimTurnR90", ReadOnly, zString());
const StringAttributeDefinition CurrAnimTurnL90("CurrAnimTurnL90", ReadOnly, zString());
const StringAttributeDefinition CurrAnimTurnR180("CurrAnimTurnR180", ReadOnly, zString());
const StringAttributeDefinition CurrAnimTurnL180("CurrAnimTurnL180", ReadOnly, zString());
const StringAttributeDefinition CurrAnimTurnR45("CurrAnimTurnR45", ReadOnly, zString());
const StringAttributeDefinition CurrAnimTurnL45("CurrAnimTurnL45", ReadOnly, zString());
const StringAttributeDefinition TrippleSteps("TrippleSteps", ReadOnly, zString());
// An index into the state table. Saved games hold the bare number, so reordering the states would
// change what it means.
const IntAttributeDefinition CurrState("CurrState", ReadOnly, 0);
// Both idle values are read from the global attributes in OnStart, not from the entity.
const FloatAttributeDefinition AlternativeIdleTimeIntervall("AlternativeIdleTimeIntervall", ReadOnly, 0.0f);
const FloatAttributeDefinition AlternativeIdleIntervallVariation("AlternativeIdleIntervallVariation", ReadOnly,
                                                                 0.0f);
}

namespace Properties
{
// The index is the state number, so the order must match the state constants and BindingAttrs. The
// texts are matched against the names in messages and form the first part of table ids, so
// changing one cuts it off from the data.
const char* const VekActorAnimationProperty::StateNames[NumStates] = {
    "Idle",
    "Gehen",
    "Laufen",
    "Sprechen",
    "Sprechen_Idle",
    "Idle_Alternative",
    "Drehung_90_rechts",
    "Drehung_90_links",
    "Drehung_180_rechts",
    "Drehung_180_links",
    "Drehung_45_rechts",
    "Drehung_45_links",
    "Trippelschritte",
};

namespace
{
const char* const AlternativeTable = "_Template_Alternative_Anim";
const char* const PlayerName = "Tobin";
// the attribute of each state's binding, in state order
const Attr::StringAttributeDefinition* const BindingAttrs[VekActorAnimationProperty::NumStates] = {
    &Attr::CurrAnimStateIdle, &Attr::CurrAnimStateWalk,    &Attr::CurrAnimStateRun, &Attr::CurrAnimStateTalk,
    &Attr::CurrAnimStateTalkIdle, &Attr::CurrAnimStateIdleAlt, &Attr::CurrAnimTurnR90,  &Attr::CurrAnimTurnL90,
    &Attr::CurrAnimTurnR180, &Attr::CurrAnimTurnL180,      &Attr::CurrAnimTurnR45,  &Attr::CurrAnimTurnL45,
    &Attr::TrippleSteps,
};

// Null means the engine's generator. A source set here has to return 0 up to zRandom::Max, or Draw
// leaves the range 0 to 1 that the picks and delays count on.
int (*RandomSource)() = 0;
}

//------------------------------------------------------------------------------
VekActorAnimationProperty::VekActorAnimationProperty() :
    animTimerStart(0.0),
    animTimerDuration(0.0),
    animTimerActive(false),
    idleAltTimerStart(0.0),
    idleAltDelay(0.0),
    idleAltInterval(0.0f),
    idleAltVariation(0.0f),
    idleAltTimerActive(false),
    talking(false),
    playedState(-1),
    state(Idle),
    savedState(-1),
    fadeFactor(1.0f)
{
}

VekActorAnimationProperty::~VekActorAnimationProperty()
{
}

// One table serves all characters. It is built on the first call, so it exists however early it is
// asked for.
zDictionary<zString, VekActorAnimationProperty::AlternativeList>& VekActorAnimationProperty::Alternatives()
{
    static zDictionary<zString, AlternativeList> alternatives;
    return alternatives;
}

// An empty table is also what makes the next OnActivate read the database again. Until then,
// bindings that hold an id resolve to the id itself.
void VekActorAnimationProperty::ClearAlternatives()
{
    Alternatives().Clear();
}

void VekActorAnimationProperty::SetRandomSource(int (*next)())
{
    RandomSource = next;
}

float VekActorAnimationProperty::Draw()
{
    if (RandomSource)
    {
        return float(RandomSource()) / float(zRandom::Max);
    }
    return zRandom::Unit();
}

double VekActorAnimationProperty::Now()
{
    // a world without the system clock (a tool, a test of other parts) stands still
    return Game::SystemTimeSource::HasInstance() ? Game::SystemTimeSource::Instance()->GetTime() : 0.0;
}

//------------------------------------------------------------------------------
void VekActorAnimationProperty::SetupAcceptedMessages()
{
    this->RegisterMessage(Message::MoveDirection::Id);
    this->RegisterMessage(Message::MoveStop::Id);
    this->RegisterMessage(Message::GetCurrentAnimStateOf::Id);
    this->RegisterMessage(Message::GetAlternativeAnimStateOf::Id);
    this->RegisterMessage(Actions::ChangeAnimState::Id);
    this->RegisterMessage(Actions::ResetAnimStates::Id);
    this->RegisterMessage(Message::SetTalking::Id);
    this->RegisterMessage(Message::SetShutUp::Id);
    this->RegisterMessage(Message::CancelDialog::Id);
    this->RegisterMessage(Message::SetStartBaseBlending::Id);
    this->RegisterMessage(Message::SetStopBaseBlending::Id);
    Game::Property::SetupAcceptedMessages();
}

int VekActorAnimationProperty::GetActiveEntityPools() const
{
    return Game::Entity::LivePool;
}

void VekActorAnimationProperty::SetupDefaultAttributes()
{
    Game::Property::SetupDefaultAttributes();
    Game::Entity* entity = this->GetEntity();
    // Walks the same table as OnLoad and OnSave, so a new state needs its entry there to be kept.
    for (int i = 0; i < NumStates; i++)
    {
        entity->AddAttr(*BindingAttrs[i]);
    }
    entity->AddAttr(Attr::CurrState);
}

void VekActorAnimationProperty::SetupCallbacks()
{
    this->GetEntity()->RegisterPropertyCallback(this, Game::Property::BeginFrame);
}

//------------------------------------------------------------------------------
void VekActorAnimationProperty::OnActivate()
{
    Game::Property::OnActivate();
    // Has to come before the default bindings, which look up their keys in this table.
    LoadAlternativeList();
    for (int i = 0; i < NumStates; i++)
    {
        this->bindings[i] = this->DefaultBinding(i);
    }
    Game::Entity* entity = this->GetEntity();
    // Only the idle can be set up on the entity at this point; the other bindings are taken from
    // it in OnLoad. An empty text keeps the default.
    if (entity->HasAttr(Attr::CurrAnimStateIdle) && entity->GetString(Attr::CurrAnimStateIdle).IsValid())
    {
        this->bindings[Idle] = entity->GetString(Attr::CurrAnimStateIdle);
    }
    this->state = Idle;
    // Nothing has been started yet, so the first frame starts the idle.
    this->playedState = -1;
}

void VekActorAnimationProperty::OnLoad()
{
    Game::Property::OnLoad();
    Game::Entity* entity = this->GetEntity();
    for (int i = 0; i < NumStates; i++)
    {
        // An empty attribute means that no binding was stored; the default from OnActivate then
        // stays, so OnLoad has to run after it.
        if (entity->HasAttr(*BindingAttrs[i]) && entity->GetString(*BindingAttrs[i]).IsValid())
        {
            this->bindings[i] = entity->GetString(*BindingAttrs[i]);
        }
    }
    if (entity->HasAttr(Attr::CurrState))
    {
        const int saved = entity->GetInt(Attr::CurrState);
        // a state number from outside the table would index past the bindings
        if (saved >= 0 && saved < NumStates)
        {
            this->state = saved;
        }
        else
        {
            LogPrintf("VekActorAnimationProperty: '%s' has the unknown state %d; it idles\n",
                      entity->HasAttr(Attr::Name) ? entity->GetString(Attr::Name).Get() : "", saved);
            this->state = Idle;
        }
        // The loaded state or binding may differ from what is playing, so it is started anew.
        this->playedState = -1;
    }
}

//------------------------------------------------------------------------------
//  The managers start before the entities: the player character manager
//  stops the character it keeps, which starts the idle timer before the
//  interval is known here. Its delay, drawn from an interval of 0, would
//  play an idle alternative in the level's first frame; it is drawn again.
//------------------------------------------------------------------------------
void VekActorAnimationProperty::OnStart()
{
    Game::Property::OnStart();
    if (!Managers::GlobalAttrsManager::HasInstance())
    {
        return;
    }
    Managers::GlobalAttrsManager* globals = Managers::GlobalAttrsManager::Instance();
    // A missing value leaves the constructor's 0.
    if (globals->HasAttr(Attr::AlternativeIdleTimeIntervall))
    {
        this->idleAltInterval = globals->GetFloat(Attr::AlternativeIdleTimeIntervall);
    }
    if (globals->HasAttr(Attr::AlternativeIdleIntervallVariation))
    {
        this->idleAltVariation = globals->GetFloat(Attr::AlternativeIdleIntervallVariation);
    }
    if (this->idleAltTimerActive)
    {
        this->RestartIdleTimer();
    }
}

// Copies the live bindings and the state back into the attributes that OnLoad reads. Timers, the
// talking flag and the state remembered from before a talk are not stored.
void VekActorAnimationProperty::OnSave()
{
    Game::Entity* entity = this->GetEntity();
    for (int i = 0; i < NumStates; i++)
    {
        if (entity->HasAttr(*BindingAttrs[i]))
        {
            entity->SetString(*BindingAttrs[i], this->bindings[i]);
        }
    }
    if (entity->HasAttr(Attr::CurrState))
    {
        entity->SetInt(Attr::CurrState, this->state);
    }
    Game::Property::OnSave();
}

//------------------------------------------------------------------------------
//  Messages
//------------------------------------------------------------------------------
void VekActorAnimationProperty::HandleMessage(Message::Msg* msg)
{
    z_assert(msg);
    if (msg->CheckId(Message::MoveStop::Id))
    {
        // playedState is left alone: the difference makes the next frame end the step sound and
        // start the idle.
        this->state = Idle;
        // A repeated stop must not push a running timer back, or a character who is stopped again
        // and again would never play an alternative.
        if (!this->idleAltTimerActive)
        {
            this->talking = false;
            this->RestartIdleTimer();
        }
    }
    else if (msg->CheckId(Message::SetTalking::Id))
    {
        this->StopIdleAlternative();
        // Only the first line of a dialog stores the state. From Idle, talking stores Idle;
        // falling silent and talking again leaves it, so CancelDialog returns to Idle and not to
        // TalkIdle.
        if (this->savedState < 0)
        {
            this->savedState = this->state;
        }
        this->state = Talk;
        this->talking = true;
        this->idleAltTimerActive = false;
    }
    else if (msg->CheckId(Message::SetShutUp::Id))
    {
        this->StopIdleAlternative();
        // Silent but still in the dialog: the stored state is kept for CancelDialog.
        this->state = TalkIdle;
        this->talking = false;
        this->idleAltTimerActive = false;
    }
    else if (msg->CheckId(Message::CancelDialog::Id))
    {
        const bool moving = (this->state == Walk || this->state == Run);
        const bool savedMoving = (this->savedState == Walk || this->savedState == Run);
        // The state from before the talk comes back only if neither it nor the present one is Walk
        // or Run, so a character who has begun to walk during the dialog is not put back to
        // standing.
        if (this->savedState >= 0 && !moving && !savedMoving)
        {
            this->state = this->savedState;
            this->savedState = -1;
        }
        this->talking = false;
    }
    else if (msg->CheckId(Message::MoveDirection::Id))
    {
        // Otherwise the idle alternative would go on playing as an overlay over the walk.
        this->StopIdleAlternative();
        this->talking = false;
        this->idleAltTimerActive = false;
        Game::Entity* entity = this->GetEntity();
        // Without the attribute the velocity counts as 0.
        const float relVelocity = entity->HasAttr(Attr::RelVelocity) ? entity->GetFloat(Attr::RelVelocity) : 0.0f;
        this->state = (relVelocity > this->GetRunThreshold()) ? Run : Walk;
    }
    else if (msg->CheckId(Message::SetStartBaseBlending::Id) || msg->CheckId(Message::SetStopBaseBlending::Id))
    {
        auto* graphics = static_cast<Properties::ActorGraphicsProperty*>(
            this->GetEntity()->FindProperty(Properties::ActorGraphicsProperty::RTTI));
        if (graphics)
        {
            // One branch serves both messages; the id decides between full overlap and none.
            graphics->GetCharEntity()->SetOverlayEndOverlap(msg->CheckId(Message::SetStartBaseBlending::Id) ? 1.0
                                                                                                           : 0.0);
        }
    }
    else if (msg->CheckId(Message::GetCurrentAnimStateOf::Id))
    {
        auto* question = static_cast<Message::GetCurrentAnimStateOf*>(msg);
        const int s = FindState(question->GetState());
        // A name that is not a state is handed back unchanged, so the asker gets a name to play
        // either way.
        question->SetCurrent((s >= 0) ? this->bindings[s] : question->GetState());
    }
    else if (msg->CheckId(Message::GetAlternativeAnimStateOf::Id))
    {
        auto* question = static_cast<Message::GetAlternativeAnimStateOf*>(msg);
        // Draws anew each time, so two questions about the same original may get different
        // answers.
        question->SetCurrent(PickAlternative(question->GetOriginal()));
    }
    else if (msg->CheckId(Actions::ChangeAnimState::Id))
    {
        auto* change = static_cast<Actions::ChangeAnimState*>(msg);
        const int s = FindState(change->GetState());
        // An unknown state has no binding to change; the message is dropped here.
        if (s < 0)
        {
            return;
        }
        Game::Entity* entity = this->GetEntity();
        if (entity->HasAttr(*BindingAttrs[s]))
        {
            entity->SetString(*BindingAttrs[s], change->GetNewState());
        }
        if (s == Idle || s == IdleAlternative || s == Talk || s == TalkIdle)
        {
            this->SendStopStepSound();
        }
        this->bindings[s] = change->GetNewState();
        // A change to the state being played restarts it in the next frame, which also throws out
        // the queued follower made from the old binding. A change to another state waits until
        // that state is entered.
        if (s == this->state)
        {
            this->playedState = -1;
        }
    }
    else if (msg->CheckId(Actions::ResetAnimStates::Id))
    {
        // Only the live bindings go back to their defaults; the entity's attributes follow when
        // OnSave writes them.
        for (int i = 0; i < NumStates; i++)
        {
            this->bindings[i] = this->DefaultBinding(i);
        }
        this->playedState = -1;
    }
    else
    {
        Game::Property::HandleMessage(msg);
    }
}

//------------------------------------------------------------------------------
//  Frame
//------------------------------------------------------------------------------
void VekActorAnimationProperty::OnBeginFrame()
{
    // a message sent from here may end the entity's last hold on this property
    Ptr<VekActorAnimationProperty> self = this;
    Ptr<Game::Entity> entity = this->GetEntity();

    // Other characters never play idle alternatives by the timer, though their messages may arm
    // it.
    if (this->IsPlayerCharacter())
    {
        this->UpdateIdleAlternative();
    }
    // Must run before the switch below, so that a clip that has ended is replaced in the same
    // frame.
    this->UpdateAnimTimer();

    // While the character moves, his velocity has the last word over a state set by a message, and
    // a change between walk and run needs no message at all.
    if (entity->HasAttr(Attr::RunSpeed) && entity->HasAttr(Attr::WalkSpeed) && entity->HasAttr(Attr::MaxVelocity) &&
        entity->HasAttr(Attr::Moving) && entity->GetBool(Attr::Moving))
    {
        const float relVelocity = entity->HasAttr(Attr::RelVelocity) ? entity->GetFloat(Attr::RelVelocity) : 0.0f;
        const int wanted = (relVelocity > this->GetRunThreshold()) ? Run : Walk;
        if (wanted != this->state)
        {
            this->state = wanted;
            this->playedState = -1;
            // Starting here sets playedState to the new state, so the switch below does not start
            // it a second time.
            this->StartState(wanted);
            this->SendPlayStepSound();
        }
    }

    switch (this->state)
    {
        case Idle:
        case Talk:
        case TalkIdle:
            // Entering a standing state ends the steps of a walk before the new clip starts.
            // StartState arms the clip timer, so the block below is passed over in the same frame.
            if (this->playedState != this->state)
            {
                this->SendStopStepSound();
                this->StartState(this->state);
            }
            if (!this->animTimerActive)
            {
                this->NextClip(this->bindings[this->state]);
                // The duration is already short by the follower's fade, so the next clip begins
                // while this one is ending.
                this->StartAnimTimer(this->clipQueue[0].duration);
                this->PlayClip(false);
            }
            break;
        case Walk:
        case Run:
            if (this->playedState != this->state)
            {
                this->StartState(this->state);
                this->SendPlayStepSound();
            }
            if (!this->animTimerActive)
            {
                this->NextClip(this->bindings[this->state]);
                this->StartAnimTimer(this->clipQueue[0].duration);
                this->PlayClip(false);
                // Sent again with each clip, because the message names the animation and the next
                // alternative may be another one.
                this->SendPlayStepSound();
            }
            break;
        default:
            // the turns and steps are played by the actions that ask for them
            break;
    }
}

//------------------------------------------------------------------------------
//  The game's other states (the journal, the quest log, a dialog, the in-game
//  menu) disarm the timer; back in the normal state with Tobin standing, it
//  is armed again, as after a walk: else an alternative would wait for his
//  next walk, however long he then stood.
//------------------------------------------------------------------------------
void VekActorAnimationProperty::UpdateIdleAlternative()
{
    // Without the interaction manager the game counts as being in its normal state.
    const bool normal = !Managers::UserInteraction::HasInstance() ||
                        Managers::UserInteraction::Instance()->GetGameState() == Managers::UserInteraction::Normal;
    if (!normal)
    {
        this->idleAltTimerActive = false;
        return;
    }
    if (!this->idleAltTimerActive)
    {
        if (this->state == Idle)
        {
            this->RestartIdleTimer();
        }
        return;
    }
    if (Now() - this->idleAltTimerStart < this->idleAltDelay)
    {
        return;
    }
    Ptr<Game::Entity> entity = this->GetEntity();
    // the idle itself runs all along as the base: only another overlay keeps the alternative out
    if (this->ActiveOverlay().IsEmpty())
    {
        // Remembered so that StopIdleAlternative can tell this overlay from one that somebody else
        // started.
        this->idleAltClip = PickAlternative(this->bindings[IdleAlternative]);
        Ptr<Message::GfxSetAnimation> play = Message::GfxSetAnimation::Create();
        // The base is left empty: this message is only about the overlay.
        play->SetBaseAnimation(zString());
        play->SetOverlayAnimation(this->idleAltClip);
        play->SetBaseAnimTimeOffset(0.0);
        play->SetFadeTime(-1.0);
        play->SetStopOverlayAnimation(false);
        entity->HandleMessage(play);
    }
    // Also done when another overlay was in the way; the alternative then waits a whole new delay
    // instead of trying again in each frame.
    this->RestartIdleTimer();
}

bool VekActorAnimationProperty::IsPlayerCharacter() const
{
    return this->GetEntity()->GetCategory() == Managers::VekPcManager::PcCategory;
}

float VekActorAnimationProperty::GetRunThreshold() const
{
    const Game::Entity* entity = this->GetEntity();
    // The message branch for MoveDirection calls this without checking these attributes first, so
    // their absence has to be handled here.
    if (!entity->HasAttr(Attr::RunSpeed) || !entity->HasAttr(Attr::WalkSpeed) || !entity->HasAttr(Attr::MaxVelocity))
    {
        return DefaultRunThreshold;
    }
    // a character without a top speed has no speed ratio to compare: it walks below the default
    const float maxVelocity = entity->GetFloat(Attr::MaxVelocity);
    if (maxVelocity <= 0.0f)
    {
        return DefaultRunThreshold;
    }
    // Halfway between the walk's and the run's share of the top speed. With walk 2, run 6 and top
    // speed 8 the shares are 0.25 and 0.75 and the threshold is 0.5, so a relative velocity of 0.6
    // runs and 0.5 still walks.
    return (entity->GetFloat(Attr::WalkSpeed) / maxVelocity + entity->GetFloat(Attr::RunSpeed) / maxVelocity) / 2.0f;
}

//------------------------------------------------------------------------------
//  Clips
//------------------------------------------------------------------------------
VekActorAnimationProperty::ClipInfo VekActorAnimationProperty::LookUpClip(const zString& name) const
{
    Game::Entity* entity = this->GetEntity();
    auto* actorGraphicsProp = static_cast<Properties::ActorGraphicsProperty*>(
        entity->FindProperty(Properties::ActorGraphicsProperty::RTTI));
    // Every clip that is started or queued comes through here, so an entity with this property
    // needs actor graphics as well.
    z_assert(actorGraphicsProp);
    ClipInfo info;
    // Without the table the clip keeps ClipInfo's initial values.
    if (!Graphics::AnimTable::HasInstance())
    {
        return info;
    }
    const zString animSet = entity->HasAttr(Attr::AnimSet) ? entity->GetString(Attr::AnimSet) : zString();
    const Graphics::AnimTable::Entry entry =
        Graphics::AnimTable::Instance()->GetRandomAnimInfo(actorGraphicsProp->GetCharEntity(), animSet, name, 0.0f);
    info.duration = entry.duration;
    info.fadeTime = entry.fadeInTime;
    return info;
}

VekActorAnimationProperty::ClipEntry VekActorAnimationProperty::MakeEntry(const zString& binding) const
{
    ClipEntry entry;
    // The name is settled first, since length and fade belong to the alternative drawn. Each call
    // draws again, so two entries from one binding can be different clips.
    entry.name = PickAlternative(binding);
    const ClipInfo info = this->LookUpClip(entry.name);
    entry.duration = info.duration;
    entry.fadeTime = info.fadeTime;
    return entry;
}

void VekActorAnimationProperty::StartClips(const zString& binding)
{
    this->clipQueue.Clear();
    this->clipQueue.Append(this->MakeEntry(binding));
    this->clipQueue.Append(this->MakeEntry(binding));
    // The first clip gives up the follower's fade time: with 3.0 seconds and a fade of 0.2 the
    // timer runs 2.8. Entry 1 keeps its full length until it moves to the front.
    this->clipQueue[0].duration -= this->clipQueue[1].fadeTime;
}

void VekActorAnimationProperty::NextClip(const zString& binding)
{
    // Before anything has been started there is no follower to move up, so the queue is filled
    // from scratch.
    if (this->clipQueue.Size() < 2)
    {
        this->StartClips(binding);
        return;
    }
    // The follower moves up with its full length and only then gives up the fade of the new entry,
    // so the fade is taken off each clip exactly once.
    this->clipQueue.Erase(0);
    this->clipQueue.Append(this->MakeEntry(binding));
    this->clipQueue[0].duration -= this->clipQueue[1].fadeTime;
}

void VekActorAnimationProperty::PlayClip(bool stateStart)
{
    Ptr<Game::Entity> entity = this->GetEntity();
    const ClipEntry& clip = this->clipQueue[0];
    // The factor scales the fade from the animation table; the constructor's 1 leaves it as it is.
    double fadeTime = clip.fadeTime * double(this->fadeFactor);
    // Tobin's walk and run start without a fade unless the story asks for a blended start
    const bool moveStart = stateStart && (this->state == Walk || this->state == Run);
    if (moveStart && entity->HasAttr(Attr::Name) && entity->GetString(Attr::Name) == PlayerName &&
        (!entity->HasAttr(Attr::MoveStartBlending) || !entity->GetBool(Attr::MoveStartBlending)))
    {
        fadeTime = 0.0;
    }
    Ptr<Message::GfxSetAnimation> play = Message::GfxSetAnimation::Create();
    // The queued name has been resolved already and comes back unchanged, unless the table has an
    // id of the same name.
    play->SetBaseAnimation(PickAlternative(clip.name));
    play->SetOverlayAnimation(zString());
    play->SetFadeTime(fadeTime);
    // Offset and random value both lie between 0.1 and 1: a draw of 0.5 gives 0.55. The offset is
    // drawn before the random value, which counts for a source that replays a fixed row of
    // numbers.
    play->SetBaseAnimTimeOffset(double(Draw() * 0.9f + 0.1f));
    play->SetStopOverlayAnimation(false);
    play->SetAnimRandomValue(Draw() * 0.9f + 0.1f);
    entity->HandleMessage(play);
}

// Expects the state to be set to s already, because PlayClip looks at the state and not at s to
// recognise a walk or run starting. The queue has to be filled before the timer reads its first
// duration.
void VekActorAnimationProperty::StartState(int s)
{
    this->StartClips(this->bindings[s]);
    this->StartAnimTimer(this->clipQueue[0].duration);
    // Set before the message goes out, so that a handler which resets it to -1 is not overwritten.
    this->playedState = s;
    this->PlayClip(true);
    this->lastClip = this->clipQueue[0].name;
}

void VekActorAnimationProperty::SendPlayStepSound()
{
    Ptr<Message::PlayStepSound> steps = Message::PlayStepSound::Create();
    // Needs a filled queue, so the callers send this only after StartState or NextClip.
    steps->animation = this->clipQueue[0].name;
    steps->stopDelay = 0.0f;
    steps->walking = (this->state == Walk);
    Ptr<Game::Entity> entity = this->GetEntity();
    entity->HandleMessage(steps);
}

void VekActorAnimationProperty::SendStopStepSound()
{
    Ptr<Game::Entity> entity = this->GetEntity();
    entity->HandleMessage(Ptr<Message::StopStepSound>(Message::StopStepSound::Create()));
}

//------------------------------------------------------------------------------
//  Timers
//------------------------------------------------------------------------------
bool VekActorAnimationProperty::IsTalking() const
{
    return this->talking;
}

void VekActorAnimationProperty::StartAnimTimer(double duration)
{
    // Without a system clock the time stays at 0, so a clip with a positive duration never runs
    // out.
    this->animTimerStart = Now();
    this->animTimerDuration = duration;
    this->animTimerActive = true;
}

void VekActorAnimationProperty::UpdateAnimTimer()
{
    if (this->animTimerActive && (Now() - this->animTimerStart >= this->animTimerDuration))
    {
        // Only marks the end; OnBeginFrame sees the cleared flag and moves on to the next clip.
        this->animTimerActive = false;
    }
}

void VekActorAnimationProperty::RestartIdleTimer()
{
    this->idleAltTimerStart = Now();
    // The delay is spread evenly around the interval: 20 with a variation of 5 gives 15 + draw *
    // 10, so 15 to 25, and 20 for a draw of 0.5.
    this->idleAltDelay = double(this->idleAltInterval - this->idleAltVariation + Draw() * 2.0f * this->idleAltVariation);
    this->idleAltTimerActive = true;
}

zString VekActorAnimationProperty::ActiveOverlay() const
{
    Ptr<Message::GfxGetActiveAnimation> ask = Message::GfxGetActiveAnimation::Create();
    // Asks for the overlay and not the base. The answer is read from the same message as soon as
    // HandleMessage returns.
    ask->SetBase(false);
    this->GetEntity()->HandleMessage(ask);
    return ask->GetAnimation();
}

// Ends the overlay only if it is the alternative last played by the timer. The test for a valid
// name is needed because before the first alternative the name is empty and would equal the answer
// for no overlay.
void VekActorAnimationProperty::StopIdleAlternative()
{
    Ptr<Game::Entity> entity = this->GetEntity();
    // an overlay of the story's own (a pick-up, a wave) plays on
    if (this->idleAltClip.IsValid() && this->ActiveOverlay() == this->idleAltClip)
    {
        Ptr<Message::GfxSetAnimation> stop = Message::GfxSetAnimation::Create();
        stop->SetStopOverlayAnimation(true);
        entity->HandleMessage(stop);
    }
}

//------------------------------------------------------------------------------
//  State table and alternatives
//------------------------------------------------------------------------------
int VekActorAnimationProperty::FindState(const zString& name)
{
    // Compares the whole name; -1 means no such state, and callers have to test for it before
    // using it as an index.
    for (int i = 0; i < NumStates; i++)
    {
        if (name == StateNames[i])
        {
            return i;
        }
    }
    return -1;
}

const zString& VekActorAnimationProperty::GetBinding(int s) const
{
    z_assert(s >= 0 && s < NumStates);
    return this->bindings[s];
}

zString VekActorAnimationProperty::DefaultBinding(int s) const
{
    const Game::Entity* entity = this->GetEntity();
    const zString animSet = entity->HasAttr(Attr::AnimSet) ? entity->GetString(Attr::AnimSet) : zString();
    // State and animation set joined: "Gehen" with a set "abc" asks for the id "Gehen__abc". If
    // the table has it, the key itself becomes the binding, so each clip draws from the list;
    // otherwise the plain state name does.
    const zString key = zString(StateNames[s]) + "__" + animSet;
    if (Alternatives().Contains(key))
    {
        return key;
    }
    return zString(StateNames[s]);
}

//------------------------------------------------------------------------------
//  Faults in the table are the designers' data: a table that cannot be read, a
//  row without its columns, lists of unequal length or none, and a second row
//  of an id are logged and left out, and the names play as they are.
//------------------------------------------------------------------------------
void VekActorAnimationProperty::LoadAlternativeList()
{
    zDictionary<zString, AlternativeList>& alternatives = Alternatives();
    // The first character to activate fills the table for all. While it is empty, each further
    // activation tries again.
    if (alternatives.Size() > 0 || !Db2::Server::HasInstance() || !Db2::Server::Instance()->GetDatabase() ||
        !Db2::Server::Instance()->GetDatabase()->HasTable(AlternativeTable))
    {
        return;
    }
    Ptr<Db2::Reader> reader = Db2::Reader::Create();
    reader->SetTableName(AlternativeTable);
    if (!reader->Open())
    {
        LogPrintf("VekActorAnimationProperty::LoadAlternativeList(): failed to read %s table!\n", AlternativeTable);
        return;
    }
    for (int row = 0; row < reader->GetNumRows(); row++)
    {
        reader->SetToRow(row);
        if (!reader->HasAttr(Attr::Id) || !reader->HasAttr(Attr::AnimStates) || !reader->HasAttr(Attr::Weighting))
        {
            LogPrintf("%s: row %d lacks \"Id\", \"AnimStates\" or \"Weighting\"; left out\n", AlternativeTable, row);
            continue;
        }
        const zString id = reader->GetString(Attr::Id);
        // an empty id would answer for every empty binding
        if (id.IsEmpty())
        {
            LogPrintf("%s: row %d has no \"Id\"; left out\n", AlternativeTable, row);
            continue;
        }
        const zArray<zString> names = reader->GetString(Attr::AnimStates).Tokenize(";");
        const zArray<zString> weights = reader->GetString(Attr::Weighting).Tokenize(";");
        // Each weight belongs to the name at the same position, so lists of unequal length cannot
        // be matched.
        if (names.Size() == 0 || names.Size() != weights.Size())
        {
            LogPrintf("%s: row %d (%s) has %d alternatives and %d weights; left out\n", AlternativeTable, row,
                      id.Get(), names.Size(), weights.Size());
            continue;
        }
        // The first row of an id wins.
        if (alternatives.Contains(id))
        {
            LogPrintf("VekActorAnimationProperty::LoadAlternativeList(): %s is not unique! Row %d left out\n",
                      id.Get(), row);
            continue;
        }
        AlternativeList list;
        // Lays the weights end to end as ranges: "a;b;c" with "1;2;1" gives a 0 to 1, b 1 to 3, c
        // 3 to 4 and a total of 4. The weights need not add up to any fixed sum.
        for (int i = 0; i < names.Size(); i++)
        {
            Alternative entry;
            entry.name = names[i];
            entry.lower = list.totalWeight;
            list.totalWeight += weights[i].AsFloat();
            entry.upper = list.totalWeight;
            list.entries.Append(entry);
        }
        alternatives.Add(id, list);
    }
    // The rows left out above use continue and not return, so an opened reader is closed on each
    // path.
    reader->Close();
}

zString VekActorAnimationProperty::PickAlternative(const zString& name)
{
    const zDictionary<zString, AlternativeList>& alternatives = Alternatives();
    // A name without a list stands for itself, so callers can pass a binding or a plain animation
    // name without knowing which it is.
    if (!alternatives.Contains(name))
    {
        return name;
    }
    const AlternativeList& list = alternatives[name];
    // With the total of 4 from such a list, a draw of 0.5 gives 2 and picks b.
    const float x = Draw() * list.totalWeight;
    for (int i = 0; i < list.entries.Size(); i++)
    {
        // Both ends belong to the range; where two meet, the earlier entry wins, so 1 picks a.
        if (list.entries[i].lower <= x && x <= list.entries[i].upper)
        {
            return list.entries[i].name;
        }
    }
    // Reached when the value lies outside all ranges, as with a random source that returns more
    // than zRandom::Max.
    return name;
}
}
