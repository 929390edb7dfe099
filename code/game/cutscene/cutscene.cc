/*
 * Clears the stage for a scene and puts it back afterwards. AddEntity collects the actors, Start
 * hides the other characters and puts them to sleep, and Finish undoes this in a fixed order and
 * empties the lists. The list addedEntities changes its meaning on the way: it holds the actors
 * until Start moves them to participants, then the hidden characters. From then on addedEntities
 * and sleepingEntities run in parallel, index by index, and Finish relies on that pairing.
 */
#include "game/cutscene/cutscene.h"

#include "actions/script/executeforcedactions.h"
#include "attr/frameworkattributes.h"
#include "kernel/zassert.h"
#include "managers/camera/vekcameramanager.h"
#include "managers/entitymanager.h"
#include "managers/focusmanager.h"
#include "managers/location/veklocationsetupmanager.h"
#include "managers/variables/vektimermanager.h"
#include "message/cutscenecontrol.h"
#include "message/gfxgetactiveanimation.h"
#include "message/gfxsetanimation.h"
#include "message/gfxsetvisible.h"
#include "msg/behaviour/actionstop.h"
#include "properties/actoranimationproperty.h"
#include "properties/character/vekactoranimationproperty.h"
#include "properties/character/vekactorgraphicsproperty.h"
#include "ui/console.h"

FOUNDATION_IMPLEMENT_CLASS(Game::Cutscene, "Game::Cutscene", Foundation::RefCounted);

namespace Game
{
namespace
{
const char* const CutsceneTimer = "globalCutscene";
// the hidden characters take their base animation back over this blend
const double AnimationBlendTime = 0.2;

// Silent where there is no console. The text goes in as an argument, so a percent sign in it is
// not read as a format.
void Print(const char* text)
{
    if (UI::Console::HasInstance())
    {
        UI::Console::Instance()->Printf("%s", text);
    }
}
}

//------------------------------------------------------------------------------
Cutscene::Cutscene()
{
}

Cutscene::~Cutscene()
{
}

//------------------------------------------------------------------------------
void Cutscene::AddEntity(Entity* entity)
{
    Ptr<Entity> held(entity);
    z_assert(held.isvalid());
    this->addedEntities.Append(held);
    ShowEntity(entity);
}

//------------------------------------------------------------------------------
//  Shows the entity whatever the place's set-up says: the set-up manager shows
//  it with its picking and collision; without one, visible and pickable.
//------------------------------------------------------------------------------
void Cutscene::ShowEntity(Entity* entity)
{
    // The flag true overrides the set-up; Finish calls the same method with false to go back to
    // it.
    if (VekLocationSetupManager::HasInstance())
    {
        VekLocationSetupManager::Instance()->ShowEntity(entity, true);
        return;
    }
    Ptr<Message::GfxSetVisible> visible = Message::GfxSetVisible::Create();
    visible->SetVisible(true);
    entity->HandleMessage(visible);
    if (entity->HasAttr(Attr::PolyPickingEnabled))
    {
        entity->SetBool(Attr::PolyPickingEnabled, true);
    }
}

// Entities of other categories stay visible and awake during the scene. The player character
// counts as hidden too, unless it was added as a participant.
bool Cutscene::IsHiddenCategory(const zString& category)
{
    return (category == "PC") || (category == "NPC") || (category == "Monster");
}

//------------------------------------------------------------------------------
//  The messages below go to entities whose handlers may do anything: each
//  entity is held while it is worked on, and the arrays are walked by index
//  on their own copies.
//------------------------------------------------------------------------------
void Cutscene::Start()
{
    // Taken over before addedEntities is cleared and filled again with the characters to hide.
    this->participants = this->addedEntities;
    zArray<Ptr<Entity>> candidates;
    Managers::EntityManager* entities = Managers::EntityManager::Instance();
    entities->CollectEntitiesInActivityRange(candidates);

    this->addedEntities.Clear();
    for (int i = 0; i < candidates.Size(); i++)
    {
        Entity* candidate = candidates[i].get_unsafe();
        // With the candidates A, B and C, all live characters, and B a participant, FindIndex
        // gives -1 for A and C only, and those two are hidden.
        if (candidate->IsActive() && candidate->IsLive() && IsHiddenCategory(candidate->GetCategory()) &&
            (-1 == this->participants.FindIndex(candidates[i])))
        {
            this->addedEntities.Append(candidates[i]);
        }
    }
    // Copied to give both lists the same length; the loop below then replaces each slot with the
    // entity that MakeEntitySleeping returns.
    this->sleepingEntities = this->addedEntities;

    const zArray<Ptr<Entity>> hidden = this->addedEntities;
    for (int i = 0; i < hidden.Size(); i++)
    {
        Ptr<Entity> entity = hidden[i];
        // the scene hides the character only while it plays: what it saves, and shows again
        // when it wakes after the scene, is the visibility the story gave it
        const bool notesVisibility = entity->HasAttr(Attr::IsVisible);
        // Read before the message goes out, since its handler may write the attribute. The value
        // is put back before OnSave, so a character that was visible is saved as visible.
        const bool wasVisible = notesVisibility && entity->GetBool(Attr::IsVisible);
        Ptr<Message::GfxSetVisible> invisible = Message::GfxSetVisible::Create();
        invisible->SetVisible(false);
        entity->HandleMessage(invisible);
        if (notesVisibility)
        {
            entity->SetBool(Attr::IsVisible, wasVisible);
        }
        Ptr<Message::ActionStop> stop = Message::ActionStop::Create();
        entity->HandleMessage(stop);
        // The message carries the answer back and is read after HandleMessage. A character that
        // gives none is stored with an empty name, which Finish skips.
        Ptr<Message::GfxGetActiveAnimation> ask = Message::GfxGetActiveAnimation::Create();
        ask->SetBase(true);
        entity->HandleMessage(ask);
        StoredAnimation stored;
        stored.entity = entity;
        stored.animation = ask->GetAnimation().IsValid() ? ask->GetAnimation() : zString("");
        this->storedAnimations.Append(stored);
        // Saving comes before the sleep, while the entity is still the live one.
        entity->OnSave();
        Ptr<Entity> sleeping = entities->MakeEntitySleeping(entity);
        // The handlers called above can reach this object and shorten the list, so the slot is
        // checked before it is written.
        if (i < this->sleepingEntities.Size())
        {
            this->sleepingEntities[i] = sleeping;
        }
    }
}

//------------------------------------------------------------------------------
void Cutscene::Finish()
{
    Managers::EntityManager* entities = Managers::EntityManager::Instance();
    const zArray<Ptr<Entity>> sleeping = this->sleepingEntities;
    for (int i = 0; i < sleeping.Size(); i++)
    {
        // Wakes only what is still there: an empty slot or an entity no longer active is passed
        // over, and its place in addedEntities stays as it was.
        if (sleeping[i].isvalid() && sleeping[i]->IsActive() && (i < this->addedEntities.Size()))
        {
            this->addedEntities[i] = entities->MakeEntityLive(sleeping[i]);
        }
    }
    if (Managers::VekTimerManager::HasInstance())
    {
        Managers::VekTimerManager::Instance()->TerminateTimer(CutsceneTimer);
    }

    // the stop may reach the cut-scene camera, which finishes the cut-scene again: the
    // manager's guard makes that call return
    Managers::FocusManager* focus = Managers::FocusManager::HasInstance() ? Managers::FocusManager::Instance() : 0;
    // Sent before the focus moves to the game camera below, so the stop reaches the entity that
    // has been focused up to now.
    if ((0 != focus) && (0 != focus->GetFocusEntity()))
    {
        Ptr<Entity> focused = focus->GetFocusEntity();
        Ptr<Message::CutsceneControl> stop = Message::CutsceneControl::Create();
        stop->SetCommand(1);
        focused->HandleMessage(stop);
    }
    if ((0 != focus) && Managers::VekCameraManager::HasInstance())
    {
        Ptr<Entity> camera = Managers::VekCameraManager::Instance()->GetActiveCamera();
        if (camera.isvalid())
        {
            focus->SetInputFocusEntity(camera);
            focus->SetCameraFocusEntity(camera);
        }
    }

    // Has to run before participants is emptied at the end, as it takes its targets from there.
    this->ExecuteForcedActions();

    // Moved to a local copy and cleared before any message is sent, so a handler that comes back
    // here finds no animations left to restore.
    const zArray<StoredAnimation> stored = this->storedAnimations;
    this->storedAnimations.Clear();
    for (int i = 0; i < stored.Size(); i++)
    {
        // Either of the two animation properties will do, but it must be active on the entity.
        if ((stored[i].entity->HasActiveProperty(Properties::ActorAnimationProperty::RTTI) ||
             stored[i].entity->HasActiveProperty(Properties::VekActorAnimationProperty::RTTI)) &&
            !stored[i].animation.IsEmpty())
        {
            Ptr<Message::GfxSetAnimation> animation = Message::GfxSetAnimation::Create();
            animation->SetBaseAnimation(stored[i].animation);
            animation->SetFadeTime(AnimationBlendTime);
            stored[i].entity->HandleMessage(animation);
        }
    }

    // the actors go back to what the place's set-up says of them: one it hides is hidden and
    // unpickable again, and the set-up is applied anew at the next camera change
    if (VekLocationSetupManager::HasInstance())
    {
        VekLocationSetupManager* setups = VekLocationSetupManager::Instance();
        const zArray<Ptr<Entity>> actors = this->participants;
        for (int i = 0; i < actors.Size(); i++)
        {
            // The player character is left as the scene showed it, whatever the set-up holds for
            // it.
            if (actors[i]->GetCategory() != "PC")
            {
                setups->ShowEntity(actors[i], false);
            }
        }
        setups->SetForceNextActivation(true);
    }

    this->addedEntities.Clear();
    this->sleepingEntities.Clear();
    this->participants.Clear();
}

//------------------------------------------------------------------------------
void Cutscene::Pause()
{
    Print("Cutscene::Pause()!!");
    // Needs the timer manager to exist, as do Continue and IsPaused; Finish checks for it first.
    // The paused state lives in the timer, not in this object.
    Managers::VekTimerManager::Instance()->PauseTimer(CutsceneTimer);
}

void Cutscene::Continue()
{
    Print("Cutscene::Continue()!!");
    Managers::VekTimerManager::Instance()->ContinueTimer(CutsceneTimer);
}

bool Cutscene::IsPaused() const
{
    return Managers::VekTimerManager::Instance()->IsTimerPaused(CutsceneTimer);
}

//------------------------------------------------------------------------------
void Cutscene::ExecuteForcedActions()
{
    // One object serves as the message for all participants. They are walked on a copy, because a
    // forced action may change the list.
    Ptr<Actions::ExecuteForcedActions> forced = Actions::ExecuteForcedActions::Create();
    const zArray<Ptr<Entity>> targets = this->participants;
    for (int i = 0; i < targets.Size(); i++)
    {
        targets[i]->HandleMessage(forced);
    }
}
}
