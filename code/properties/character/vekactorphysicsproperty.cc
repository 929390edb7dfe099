/*
 * Locks the physics bodies of standing non-player characters and switches bodies on and off for
 * the story. Messages act at once: a movement or transform message unlocks a frozen body before
 * the parent sees it, and a stop locks it afterwards. OnBeginFrame does what has to wait: the
 * first lock, the lock after a cut-scene, the timed lock, and last the check of the two pill
 * switches. Locked and enabled are separate states: TryLock and Unfreeze handle the first,
 * SwitchPhysics the second. OnActivate reads the switches back from the attributes that
 * NotePillSwitches fills.
 */
#include "properties/character/vekactorphysicsproperty.h"

#include "actions/character/setcollideactive.h"
#include "actions/item/setactivecollidestate.h"
#include "attr/frameworkattributes.h"
#include "game/entity.h"
#include "game/systemtimesource.h"
#include "kernel/zassert.h"
#include "managers/cutscene/vekcutscenemanager.h"
#include "managers/envquerymanager.h"
#include "managers/input/vekinputmanager.h"
#include "managers/player/vekpcmanager.h"
#include "message/movedirection.h"
#include "message/movefollow.h"
#include "message/movegoto.h"
#include "message/moverotate.h"
#include "message/movesetvelocity.h"
#include "message/movestop.h"
#include "message/moveturn.h"
#include "message/settransform.h"
#include "message/updatetransform.h"
#include "physics/entity.h"
#include "physics/filterset.h"
#include "ui/console.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::VekActorPhysicsProperty, "Properties::VekActorPhysicsProperty",
                           Properties::ActorPhysicsProperty);

namespace Attr
{
const BoolAttributeDefinition IsPillActive("IsPillActive", ReadOnly, true);
const BoolAttributeDefinition TempPillActive("TempPillActive", ReadOnly, true);
}

namespace Properties
{
namespace
{
const char* const PhysicsNpcCategory = "NPC";
}

//------------------------------------------------------------------------------
VekActorPhysicsProperty::VekActorPhysicsProperty() :
    lockAtInit(true),
    cutsceneSeen(false),
    cutsceneWatch(true),
    lastSetTransform(0.0),
    lastUpdateTransform(0.0),
    lockTimerArmed(false),
    relockAfterCutscene(false),
    pillActive(true),
    pillSwitchedOff(false)
{
}

VekActorPhysicsProperty::~VekActorPhysicsProperty()
{
}

double VekActorPhysicsProperty::Now()
{
    // a world without the system clock (a tool, a test of other parts) stands still
    return Game::SystemTimeSource::HasInstance() ? Game::SystemTimeSource::Instance()->GetTime() : 0.0;
}

bool VekActorPhysicsProperty::IsNpc() const
{
    return this->GetEntity()->GetCategory() == PhysicsNpcCategory;
}

bool VekActorPhysicsProperty::CutscenePlaying()
{
    return Managers::VekCutsceneManager::HasInstance() && Managers::VekCutsceneManager::Instance()->IsCutscenePlaying();
}

bool VekActorPhysicsProperty::IsFrozen() const
{
    // A character without a physics body counts as not frozen, so callers may use the body after a
    // true result without a null check.
    Physics::Entity* body = this->GetPhysicsEntity();
    return body && body->IsLocked();
}

//------------------------------------------------------------------------------
void VekActorPhysicsProperty::SetupAcceptedMessages()
{
    this->RegisterMessage(Actions::SetCollideActive::Id);
    this->RegisterMessage(Actions::SetActiveCollideState::Id);
    ActorPhysicsProperty::SetupAcceptedMessages();
}

void VekActorPhysicsProperty::SetupCallbacks()
{
    this->GetEntity()->RegisterPropertyCallback(this, Game::Property::BeginFrame);
    ActorPhysicsProperty::SetupCallbacks();
}

void VekActorPhysicsProperty::SetupDefaultAttributes()
{
    ActorPhysicsProperty::SetupDefaultAttributes();
    this->GetEntity()->AddAttr(Attr::IsPillActive);
    this->GetEntity()->AddAttr(Attr::TempPillActive);
}

void VekActorPhysicsProperty::OnActivate()
{
    // a smaller probe than the framework's: the cottage's doors are narrow
    this->probeClearance = 0.4f;
    this->probeRadius = 0.5f;
    Game::Entity* entity = this->GetEntity();
    // Only unlocks; the next lock comes from OnBeginFrame or a stop. Clearing the timer flag keeps
    // an old countdown from locking the body.
    if (this->IsNpc() && this->IsFrozen())
    {
        this->GetPhysicsEntity()->Unlock();
        this->lockTimerArmed = false;
    }
    if (entity->HasAttr(Attr::IsPillActive))
    {
        this->pillActive = entity->GetBool(Attr::IsPillActive);
    }
    // "TempPillActive" holds whether the body is on (what SetActiveCollideState wrote), so the
    // body was switched off when it is false
    if (entity->HasAttr(Attr::TempPillActive))
    {
        this->pillSwitchedOff = !entity->GetBool(Attr::TempPillActive);
    }
    ActorPhysicsProperty::OnActivate();
}

//------------------------------------------------------------------------------
void VekActorPhysicsProperty::TryLock(bool needStanding)
{
    Game::Entity* entity = this->GetEntity();
    Physics::Entity* body = this->GetPhysicsEntity();
    if (!this->IsNpc() || !body || body->IsLocked() || CutscenePlaying())
    {
        return;
    }
    // A stop passes false and so locks without looking at Moving or at whether physics is on; the
    // frame checks pass true and leave a walking character free. A missing Moving attribute counts
    // as standing.
    if (needStanding && (!this->IsEnabled() || (entity->HasAttr(Attr::Moving) && entity->GetBool(Attr::Moving))))
    {
        return;
    }
    body->Lock();
}

void VekActorPhysicsProperty::Unfreeze(bool armTimer)
{
    // The timer flag changes only when a body is really unlocked. A SetTransform sent to a
    // character that a MoveGoto has already unlocked therefore arms no timer, and the later
    // MoveStop locks it.
    if (this->IsNpc() && this->IsEnabled() && this->IsFrozen())
    {
        this->GetPhysicsEntity()->Unlock();
        this->lockTimerArmed = armTimer;
    }
}

void VekActorPhysicsProperty::SwitchPhysics(bool on)
{
    // Acts only on a difference, so the check in every frame does not enable or disable a body
    // twice.
    if (on && !this->IsEnabled())
    {
        this->EnablePhysics();
    }
    else if (!on && this->IsEnabled())
    {
        this->DisablePhysics();
    }
}

void VekActorPhysicsProperty::NotePillSwitches()
{
    Game::Entity* entity = this->GetEntity();
    if (entity->HasAttr(Attr::IsPillActive))
    {
        entity->SetBool(Attr::IsPillActive, this->pillActive);
    }
    if (entity->HasAttr(Attr::TempPillActive))
    {
        // Stored the other way round: pillSwitchedOff true is written as false, and OnActivate
        // turns it back.
        entity->SetBool(Attr::TempPillActive, !this->pillSwitchedOff);
    }
}

void VekActorPhysicsProperty::ApplyPillSwitch()
{
    // SetActiveCollideState false followed by SetCollideActive true gives true && !true, so the
    // body stays off; a SetActiveCollideState true then sets both switches and turns it on.
    this->SwitchPhysics(this->pillActive && !this->pillSwitchedOff);
}

void VekActorPhysicsProperty::OnBeginFrame()
{
    // The first-frame attempt is made once, whether or not it locks. While a cut-scene plays
    // TryLock refuses, and the relock after the cut-scene takes its place.
    if (this->lockAtInit)
    {
        this->TryLock(true);
        this->lockAtInit = false;
    }

    const bool cutscene = CutscenePlaying();
    // Latches the start of a cut-scene. cutsceneSeen stays true until the first frame without one,
    // where the block below relocks and readies the watch for the next.
    if (cutscene && this->cutsceneWatch)
    {
        this->cutsceneSeen = true;
        this->cutsceneWatch = false;
    }
    if (this->cutsceneSeen && !cutscene)
    {
        this->relockAfterCutscene = true;
    }
    if (this->relockAfterCutscene)
    {
        // One attempt per cut-scene: a character still walking now is left for a later stop or for
        // the timer.
        this->TryLock(true);
        this->lockAtInit = false;
        this->cutsceneSeen = false;
        this->cutsceneWatch = true;
        this->relockAfterCutscene = false;
    }

    if (this->lockTimerArmed)
    {
        const double now = Now();
        // Both times must be more than five seconds back. With SetTransform at 10.0 and
        // UpdateTransform at 12.0, a frame at 16.0 sees 6.0 and 4.0 and waits; one at 17.5 sees
        // 7.5 and 5.5 and tries the lock.
        if ((now - this->lastSetTransform > RelockDelay) && (now - this->lastUpdateTransform > RelockDelay))
        {
            // The flag stays set, so a character still walking is tried again each frame; once it
            // is locked, TryLock returns early.
            this->TryLock(true);
        }
    }

    // the framework's activation turns every body on: a loaded character whose body the story
    // switched off loses it here again
    this->ApplyPillSwitch();
}

//------------------------------------------------------------------------------
void VekActorPhysicsProperty::HandleMessage(Message::Msg* msg)
{
    z_assert(msg);
    Game::Entity* entity = this->GetEntity();
    if (msg->CheckId(Actions::SetActiveCollideState::Id))
    {
        // both switches are written as they now stand, so that a loaded game has the body
        // this one has: switched on, it is on for good; switched off, only for a while
        const bool collideActive = static_cast<Actions::SetActiveCollideState*>(msg)->GetCollideActive();
        this->pillSwitchedOff = !collideActive;
        if (collideActive)
        {
            this->pillActive = true;
        }
        this->NotePillSwitches();
        this->ApplyPillSwitch();
        if (collideActive && (entity->GetCategory() == Managers::VekPcManager::PcCategory))
        {
            this->ExcludeFromMousePicking();
        }
    }
    else if (msg->CheckId(Actions::SetCollideActive::Id))
    {
        // a body switched off for a while stays off until it is switched on again for a while
        this->pillActive = static_cast<Actions::SetCollideActive*>(msg)->GetStatus();
        this->NotePillSwitches();
        this->ApplyPillSwitch();
    }
    else if (msg->CheckId(Message::MoveStop::Id))
    {
        if (this->IsEnabled())
        {
            ActorPhysicsProperty::HandleMessage(msg);
        }
        this->TryLock(false);
    }
    else if (msg->CheckId(Message::MoveDirection::Id) || msg->CheckId(Message::MoveGoto::Id) ||
             msg->CheckId(Message::MoveTurn::Id) || msg->CheckId(Message::MoveFollow::Id) ||
             msg->CheckId(Message::MoveRotate::Id))
    {
        // The body is unlocked before the parent gets the movement. False arms no timer, since the
        // lock is left to the next MoveStop.
        this->Unfreeze(false);
        if (this->IsEnabled())
        {
            ActorPhysicsProperty::HandleMessage(msg);
        }
    }
    else if (msg->CheckId(Message::MoveSetVelocity::Id))
    {
        this->Unfreeze(false);
        if (this->IsEnabled())
        {
            // The parent does not get this message; its velocity goes straight into RelVelocity.
            entity->SetFloat(Attr::RelVelocity, static_cast<Message::MoveSetVelocity*>(msg)->GetRelVelocity());
        }
    }
    else if (msg->CheckId(Message::SetTransform::Id))
    {
        // True arms the timer, so that a character merely placed freezes again without a MoveStop.
        this->Unfreeze(true);
        if (!this->IsEnabled())
        {
            // With physics off the message skips the actor's own handling and goes to the base
            // further up, and the time is not noted.
            AbstractPhysicsProperty::HandleMessage(msg);
            return;
        }
        ActorPhysicsProperty::HandleMessage(msg);
        this->lastSetTransform = Now();
    }
    else if (msg->CheckId(Message::UpdateTransform::Id))
    {
        this->Unfreeze(true);
        ActorPhysicsProperty::HandleMessage(msg);
        this->lastUpdateTransform = Now();
    }
    else
    {
        ActorPhysicsProperty::HandleMessage(msg);
    }
}

//------------------------------------------------------------------------------
//  The player's own body must not catch the clicks meant for the ground and the
//  things around him.
//------------------------------------------------------------------------------
void VekActorPhysicsProperty::ExcludeFromMousePicking()
{
    Physics::Entity* body = this->GetPhysicsEntity();
    if (!body || !Managers::VekInputManager::HasInstance() || !Managers::EnvQueryManager::HasInstance())
    {
        return;
    }
    const unsigned int id = body->GetUniqueId();
    Managers::VekInputManager* input = Managers::VekInputManager::Instance();
    if (input->GetRayExcludedIds().FindIndex(id) >= 0)
    {
        return;
    }
    if (UI::Console::HasInstance())
    {
        UI::Console::Instance()->Printf("Id added to exclude set!!");
    }
    // The filter set is changed as a local copy, so the added id counts only once it is set back.
    // The id also goes into the input manager's list, which the check above reads, so a second
    // call adds nothing.
    Physics::FilterSet filter = Managers::EnvQueryManager::Instance()->GetMouseFilterSet();
    filter.AddEntityId(id);
    Managers::EnvQueryManager::Instance()->SetMouseFilterSet(filter);
    input->AddRayExcludedId(id);
}
}
