#include "managers/input/vekinputmanager.h"

#include <cmath>

#include "application/vekapp.h"
#include "attr/frameworkattributes.h"
#include "game/entity.h"
#include "game/gametimesource.h"
#include "game/systemtimesource.h"
#include "input/zinputserver.h"
#include "input2/inputevent.h"
#include "input2/inputserver.h"
#include "kernel/zassert.h"
#include "managers/cutscene/vekcutscenemanager.h"
#include "managers/entitymanager.h"
#include "managers/envquerymanager.h"
#include "managers/interaction/mousecursormanager.h"
#include "managers/interaction/userinteraction.h"
#include "managers/inventory/vekcombinemanager.h"
#include "managers/inventory/vekinventorymanager.h"
#include "managers/location/veklocationsetupmanager.h"
#include "managers/story/vekjournalmanager.h"
#include "managers/player/vekpcmanager.h"
#include "managers/story/vekdialogmanager.h"
#include "message/movestop.h"
#include "msg/behaviour/gotoposition.h"
#include "msg/interaction/isclicked.h"
#include "msg/interaction/isdoubleclicked.h"
#include "navigation/map.h"
#include "navigation/server.h"
#include "physics/entity.h"
#include "physics/filterset.h"
#include "physics/materialtable.h"
#include "physics/server.h"
#include "properties/abstractphysicsproperty.h"
#include "ui/console.h"

FOUNDATION_IMPLEMENT_CLASS(Managers::VekInputManager, "Managers::VekInputManager", Game::Manager);

namespace Attr
{
const BoolAttributeDefinition MoveState("MoveState", ReadOnly, true);
}

namespace
{
// the categories whose bodies the mouse ray passes through: the ground sees the ray itself
const char* const RayExcludedCategories[] = {"CollideObject", "GroundMeshes"};
// a click on one of these cancels a talk under way
const char* const InputClickExitCategory = "ClickExit";
// the characters a walk target keeps clear of
const char* const CharacterCategory = "NPC";
// tries of pulling a blocked walk target back before the walk is given up
const int MaxWalkRetries = 2;
}

namespace Managers
{
VekInputManager* VekInputManager::Singleton = 0;

//------------------------------------------------------------------------------
VekInputManager::VekInputManager() :
    clickTimerStart(0.0),
    clickTimerDuration(0.0),
    clickTimerActive(false),
    walkAllowed(true),
    clickConfirmed(false),
    pressPending(false),
    doubleClickPending(false),
    stifleReported(false),
    pressLeft(false),
    pressRight(false),
    mouseStifle(false),
    mouseStifleTime(0.0),
    exitLock(false),
    leftHeld(false),
    pressWalks(false),
    pressTaken(false),
    walkRepeatInterval(DefaultWalkRepeatInterval),
    lastWalkRepeat(0.0),
    clickTime(DefaultClickTime),
    walkRetries(0)
{
    z_assert(0 == Singleton);
    Singleton = this;
}

VekInputManager::~VekInputManager()
{
    z_assert(Singleton);
    Singleton = 0;
}

VekInputManager* VekInputManager::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

bool VekInputManager::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
void VekInputManager::OnActivate()
{
    Game::Manager::OnActivate();
    Input2::InputServer* inputServer = Input2::InputServer::HasInstance() ? Input2::InputServer::Instance() : 0;
    z_assert(inputServer);
    this->mouseHandler = Input2::Mouse::Create();
    inputServer->AttachInputHandler(1, this->mouseHandler);
}

void VekInputManager::OnDeactivate()
{
    if (this->mouseHandler.isvalid() && Input2::InputServer::HasInstance())
    {
        Input2::InputServer::Instance()->RemoveInputHandler(this->mouseHandler);
    }
    this->mouseHandler = 0;
    this->clickedEntity = 0;
    Game::Manager::OnDeactivate();
}

//------------------------------------------------------------------------------
//  The player character and the level's ground and collision bodies would
//  otherwise catch the mouse ray before the floor behind them.
//------------------------------------------------------------------------------
void VekInputManager::OnStart()
{
    this->rayExcludedIds.Clear();
    Game::Entity* pc = PlayerCharacter();
    if (pc)
    {
        this->ExcludeFromRay(pc);
    }
    if (EntityManager::HasInstance())
    {
        for (Game::Entity* entity : EntityManager::Instance()->GetEntities())
        {
            for (const char* category : RayExcludedCategories)
            {
                if (entity->GetCategory() == category)
                {
                    this->ExcludeFromRay(entity);
                }
            }
        }
    }
    if (EnvQueryManager::HasInstance())
    {
        EnvQueryManager* envQuery = EnvQueryManager::Instance();
        Physics::FilterSet filter = envQuery->GetMouseFilterSet();
        for (int i = 0; i < this->rayExcludedIds.Size(); i++)
        {
            filter.AddEntityId(this->rayExcludedIds[i]);
        }
        envQuery->SetMouseFilterSet(filter);
    }
    if (pc && pc->HasAttr(Attr::MoveState))
    {
        this->walkAllowed = pc->GetBool(Attr::MoveState);
    }
    Game::Manager::OnStart();
}

void VekInputManager::ExcludeFromRay(Game::Entity* entity)
{
    Properties::AbstractPhysicsProperty* physics = Properties::AbstractPhysicsProperty::FindIn(entity);
    if (physics && physics->GetPhysicsEntity())
    {
        this->rayExcludedIds.Append(physics->GetPhysicsEntity()->GetUniqueId());
    }
}

//------------------------------------------------------------------------------
//  The player character's "MoveState" is the saved truth (scripts and saves
//  write it); the flag is what the walking actions read in between, so it is
//  copied every frame, whether the mouse is handled or not.
//------------------------------------------------------------------------------
void VekInputManager::OnFrame()
{
    // a handler below may end this manager's game
    Ptr<VekInputManager> keep = this;
    Game::Entity* pc = PlayerCharacter();
    if (pc && pc->HasAttr(Attr::MoveState))
    {
        this->walkAllowed = pc->GetBool(Attr::MoveState);
    }

    if (this->clickTimerActive && (SystemTime() - this->clickTimerStart) >= this->clickTimerDuration)
    {
        this->clickTimerActive = false;
    }
    if (this->mouseStifleTime > 0.0)
    {
        if (Game::GameTimeSource::HasInstance() && !Game::GameTimeSource::Instance()->IsPaused())
        {
            this->mouseStifleTime -= Game::GameTimeSource::Instance()->GetFrameTime();
        }
        if (!this->stifleReported)
        {
            this->stifleReported = true;
            if (UI::Console::HasInstance())
            {
                UI::Console::Instance()->Print("The MouseStifle is ON");
            }
        }
    }
    if (!this->mouseStifle && !IsInputElsewhere())
    {
        // the inventory bar opens and closes with its key, but does not open over the quest log
        // or a talk's dialog bar
        if (this->InventoryKeyFired() && VekInventoryManager::HasInstance())
        {
            VekInventoryManager* inventory = VekInventoryManager::Instance();
            if (inventory->IsInventoryOpen())
            {
                // the item hung from the bar goes back with it, as a right click gives it up
                if (this->IsItemAtCursor())
                {
                    VekCombineManager::GiveUpHeldItem();
                }
                inventory->CloseInventory();
            }
            else if (!VekInventoryManager::IsWindowOfPlayOpen())
            {
                inventory->OpenInventory();
            }
        }
        // while clicks wait (the short stifle of a walk, a door leading out) a right click still
        // gives up the item hung at the cursor, with the walk to use it: that is never lost
        Ptr<Input2::Mouse> mouse = this->GetMouse();
        const int right = Input2::InputEvent::RightButton;
        if (!this->TakesClicks() && mouse.isvalid() && mouse->ButtonDown(right) &&
            !mouse->ButtonDown(Input2::InputEvent::LeftButton) && this->IsItemAtCursor() && !this->IsMouseOverWindow())
        {
            VekCombineManager::GiveUpHeldItem();
        }
    }
    if (this->TakesClicks())
    {
        if (this->stifleReported)
        {
            this->stifleReported = false;
            if (UI::Console::HasInstance())
            {
                UI::Console::Instance()->Print("The MouseStifle is OFF");
            }
        }
        this->HandleMouse();
    }
    this->pressTaken = false;
    Game::Manager::OnFrame();
}

//------------------------------------------------------------------------------
void VekInputManager::TakePress()
{
    this->pressTaken = true;
}

//------------------------------------------------------------------------------
//  A paused game and an open journal keep the keys and the mouse to
//  themselves. On the stairs the transfer walks the player character: a
//  click must not send it elsewhere.
//------------------------------------------------------------------------------
bool VekInputManager::IsInputElsewhere()
{
    const bool journalOpen = VekJournalManager::HasInstance() && VekJournalManager::Instance()->IsJournalOpen();
    return journalOpen || (Application::VekApp::HasInstance() && Application::VekApp::Instance()->IsIngameMenuOpen());
}

bool VekInputManager::TakesClicks() const
{
    if (this->mouseStifle || IsInputElsewhere() || this->exitLock || (this->mouseStifleTime > 0.0))
    {
        return false;
    }
    const bool onStairs =
        UserInteraction::HasInstance() && (UserInteraction::Stairs == UserInteraction::Instance()->GetGameState());
    const bool holdStill = (0 == PlayerCharacter()) || onStairs ||
                           (DialogManager::HasInstance() && DialogManager::Instance()->IsDialogActive()) ||
                           (VekCutsceneManager::HasInstance() && VekCutsceneManager::Instance()->IsCutscenePlaying());
    return !holdStill;
}

//------------------------------------------------------------------------------
//  Each step may end a handler's entity (or the player character, or this
//  manager's game); the entity captured at the press is held until the
//  next press, the mouse handler for the frame.
//------------------------------------------------------------------------------
void VekInputManager::HandleMouse()
{
    Ptr<Input2::Mouse> mouse = this->GetMouse();
    if (!mouse.isvalid())
    {
        return;
    }
    const bool wasActive = this->IsActive();
    const int left = Input2::InputEvent::LeftButton;
    const int right = Input2::InputEvent::RightButton;

    if (this->pressPending && !this->clickTimerActive)
    {
        this->pressPending = false;
        this->doubleClickPending = false;
        this->clickConfirmed = true;
    }
    const bool pressed = mouse->ButtonDown(left) || mouse->ButtonDown(right) || mouse->ButtonDoubleClicked(left);
    if (pressed && this->pressTaken)
    {
        // another mouse reader answered this press: it starts nothing here, and a button held
        // on from it walks nowhere (a click confirmed from an earlier press still acts below)
        this->pressPending = false;
        this->doubleClickPending = false;
        this->StopClickTimer();
        this->pressWalks = false;
    }
    else
    {
        // a right click gives up the item hung at the cursor wherever it comes, in the room as on
        // the bar (which gives it up itself); it is no press of its own, so no look follows
        if (mouse->ButtonDown(right) && !mouse->ButtonDown(left) && this->IsItemAtCursor() &&
            !this->IsMouseOverWindow())
        {
            VekCombineManager::GiveUpHeldItem();
            return;
        }
        if (mouse->ButtonDown(left) || mouse->ButtonDown(right))
        {
            // the click acts on what is under the mouse now, at the press, and on nothing that
            // comes there before it is confirmed
            this->clickedEntity = this->QueryEntityUnderMouse();
            this->pressPending = true;
            this->clickConfirmed = false;
            this->doubleClickPending = false;
            this->StartClickTimer(this->clickTime);
            this->pressLeft = mouse->ButtonDown(left);
            this->pressRight = !this->pressLeft;
            if (this->pressLeft)
            {
                this->pressWalks =
                    !this->clickedEntity.isvalid() && !this->IsMouseOverWindow() && !this->IsItemAtCursor();
            }
        }
        if (mouse->ButtonDoubleClicked(left))
        {
            this->StopClickTimer();
            this->pressPending = false;
            this->clickConfirmed = false;
            this->doubleClickPending = true;
        }
    }

    if (this->clickConfirmed)
    {
        this->clickConfirmed = false;
        Ptr<Game::Entity> entity = this->clickedEntity;
        if (entity.isvalid())
        {
            this->CancelDialogStartOnExit(entity);
            this->SendClick(entity, this->pressLeft);
            if (this->WasEndedByHandler(wasActive))
            {
                return;
            }
        }
        else
        {
            if (this->IsItemAtCursor())
            {
                return;
            }
            // a press on a window walks nowhere, though the window may have gone since
            if (this->pressLeft && this->pressWalks)
            {
                this->SendWalkTarget(false);
            }
        }
        this->pressLeft = false;
        this->pressRight = false;
    }

    if (!mouse->ButtonPressed(left))
    {
        this->leftHeld = false;
    }
    else if (!this->leftHeld)
    {
        this->leftHeld = true;
        this->lastWalkRepeat = GameTime();
    }
    else if (this->pressWalks)
    {
        if (this->IsItemAtCursor())
        {
            return;
        }
        const double now = GameTime();
        if (now >= this->lastWalkRepeat + this->walkRepeatInterval)
        {
            this->lastWalkRepeat = now;
            if (!this->IsMouseOverWindow())
            {
                this->SendWalkTarget(false);
            }
        }
    }

    if (this->doubleClickPending)
    {
        this->doubleClickPending = false;
        Ptr<Game::Entity> entity = this->clickedEntity;
        if (entity.isvalid())
        {
            this->CancelDialogStartOnExit(entity);
            Ptr<Message::IsDoubleClicked> msg = Message::IsDoubleClicked::Create();
            entity->HandleMessage(msg);
            if (this->WasEndedByHandler(wasActive))
            {
                return;
            }
        }
        else
        {
            if (this->IsItemAtCursor())
            {
                return;
            }
            if (!this->IsMouseOverWindow())
            {
                this->SendWalkTarget(true);
            }
        }
        if (entity.isvalid() && !this->IsMouseOverWindow())
        {
            Ptr<Game::Entity> pc = PlayerCharacter();
            if (pc.isvalid())
            {
                Ptr<Message::MoveStop> stop = Message::MoveStop::Create();
                pc->HandleMessage(stop);
            }
            this->SendClick(entity, true);
        }
        this->leftHeld = false;
    }

    if (mouse->ButtonUp(left))
    {
        this->leftHeld = false;
    }
}

//------------------------------------------------------------------------------
void VekInputManager::CancelDialogStartOnExit(Game::Entity* entity)
{
    if (VekDialogManager::HasInstance() && VekDialogManager::Instance()->IsDialogStarting() &&
        entity->GetCategory() == InputClickExitCategory)
    {
        VekDialogManager::Instance()->SetDialogStartCancelled(true);
    }
}

void VekInputManager::SendClick(Game::Entity* entity, bool leftButton)
{
    Ptr<Game::Entity> held = entity;
    Ptr<Message::IsClicked> msg = Message::IsClicked::Create();
    msg->SetLeftButton(leftButton);
    msg->SetEntity(held);
    held->HandleMessage(msg);
    this->HandClickToInteraction(msg);
}

bool VekInputManager::WasEndedByHandler(bool wasActive) const
{
    return (wasActive && !this->IsActive()) || (0 == PlayerCharacter());
}

bool VekInputManager::IsItemAtCursor() const
{
    return MouseCursorManager::HasInstance() && MouseCursorManager::Instance()->IsItemCursorActive();
}


//------------------------------------------------------------------------------
void VekInputManager::SendWalkTarget(bool running)
{
    Ptr<Game::Entity> pcEntity = PlayerCharacter();
    z_assert(pcEntity.isvalid());
    if (pcEntity->HasAttr(Attr::MoveState))
    {
        this->walkAllowed = pcEntity->GetBool(Attr::MoveState);
    }
    vector3 target;
    if (!this->FindWalkTarget(target))
    {
        return;
    }
    target = this->AdjustWalkTarget(target);
    if (target.len() > 0.0f)
    {
        Ptr<Message::GotoPosition> msg = Message::GotoPosition::Create();
        msg->position = target;
        msg->distance = 0.1f;
        msg->stopmove = false;
        msg->fast = running;
        pcEntity->HandleMessage(msg);
    }
}

//------------------------------------------------------------------------------
//  One answer for the walk cursor and for the click, so that the cursor
//  never promises a walk the click does not make. The path search starts and
//  ends at the nodes nearest to the character and to the point: a point with
//  no node near it, or whose node lies beyond the character's reach (the
//  meadow beyond the shut gate), would leave him standing or walking into
//  the fence. A point well above its node (up a wall, over the beams where
//  the ray passes the ceiling) is no ground to walk to, though a node lies
//  within the search's reach of it.
//------------------------------------------------------------------------------
bool VekInputManager::FindWalkTarget(vector3& target)
{
    const Game::Entity* pc = PlayerCharacter();
    if (!pc)
    {
        return false;
    }
    const bool allowed = pc->HasAttr(Attr::MoveState) ? pc->GetBool(Attr::MoveState) : this->walkAllowed;
    vector3 point;
    if (!allowed || !this->GetMouseWorldPosition(point))
    {
        return false;
    }
    Navigation::Server* navServer = Navigation::Server::HasInstance() ? Navigation::Server::Instance() : 0;
    Navigation::Map* map = navServer ? navServer->GetMap() : 0;
    if (!map)
    {
        // without a map every position can be walked to
        target = point;
        return true;
    }
    const int to = map->FindNode(point);
    if ((to < 0) || (std::fabs(point.y - map->GetNode(to).position.y) > GroundHeight))
    {
        return false;
    }
    const int from = map->FindNode(pc->GetMatrix44(Attr::Transform).translation());
    if ((from < 0) || !map->Reaches(from, to))
    {
        return false;
    }
    // off the map's triangles (the floor by a wall, a fence's rail): the node next to it
    target = navServer->IsValidPosition(point) ? point : map->GetNode(to).position;
    return true;
}

//------------------------------------------------------------------------------
//  The map's node search answers the nearest node within its search radius,
//  so the node found under the point is the nearest one.
//------------------------------------------------------------------------------
vector3 VekInputManager::NearestNavNode(const vector3& point)
{
    Navigation::Map* map = Navigation::Server::HasInstance() ? Navigation::Server::Instance()->GetMap() : 0;
    if (0 == map)
    {
        return point;
    }
    const int found = map->FindNode(point);
    return (found < 0) ? point : map->GetNodes()[found].position;
}

//------------------------------------------------------------------------------
vector3 VekInputManager::AdjustWalkTarget(const vector3& point)
{
    bool blocked = false;
    if (EntityManager::HasInstance())
    {
        for (Game::Entity* entity : EntityManager::Instance()->GetEntities())
        {
            if (!entity->IsLive() || entity->GetCategory() != CharacterCategory)
            {
                continue;
            }
            // a character the place's set-up keeps off stage stands in nobody's way
            if (VekLocationSetupManager::HasInstance() && VekLocationSetupManager::Instance()->IsHiddenBySetup(entity))
            {
                continue;
            }
            const vector3 position = entity->GetMatrix44(Attr::Transform).translation();
            const vector3 atHeight(point.x, position.y, point.z);
            if ((position - atHeight).len() < CharacterClearance)
            {
                blocked = true;
                break;
            }
        }
    }
    if (!blocked)
    {
        this->walkRetries = 0;
        return point;
    }
    if (this->walkRetries > MaxWalkRetries)
    {
        this->walkRetries = 0;
        return vector3(0.0f, 0.0f, 0.0f);
    }
    Game::Entity* pc = PlayerCharacter();
    Navigation::Map* map = Navigation::Server::HasInstance() ? Navigation::Server::Instance()->GetMap() : 0;
    if (0 == pc || 0 == map)
    {
        return point;
    }
    const vector3 pcPosition = pc->GetMatrix44(Attr::Transform).translation();
    const float scale = 0.85f - 0.5f * static_cast<float>(this->walkRetries);
    const vector3 trial(pcPosition.x + (point.x - pcPosition.x) * scale, point.y,
                        pcPosition.z + (point.z - pcPosition.z) * scale);
    const int node = map->FindNode(trial);
    if (node < 0)
    {
        return point;
    }
    vector3 next = map->GetNodes()[node].position;
    if (!Navigation::Server::Instance()->IsValidPosition(next))
    {
        next = this->NearestNavNode(next);
    }
    this->walkRetries++;
    return this->AdjustWalkTarget(next);
}

//------------------------------------------------------------------------------
void VekInputManager::SetMoveState(bool canMove)
{
    if (canMove != this->walkAllowed)
    {
        this->walkAllowed = canMove;
    }
    // a player character without the attribute keeps only the flag
    Game::Entity* pc = PlayerCharacter();
    if (pc && pc->HasAttr(Attr::MoveState))
    {
        pc->SetBool(Attr::MoveState, canMove);
    }
}

void VekInputManager::StartClickTimer(double duration)
{
    this->clickTimerStart = SystemTime();
    this->clickTimerDuration = duration;
    this->clickTimerActive = true;
}

//------------------------------------------------------------------------------
//  Probe shapes (a character's look-ahead) touch everything near it; they
//  are nobody's presence.
//------------------------------------------------------------------------------
zArray<Ptr<Game::Entity>> VekInputManager::GetEntitiesInBox(const vector3& scale, const matrix44& transform) const
{
    Physics::FilterSet filter;
    filter.AddMaterialType(Physics::MaterialTable::StringToMaterial("Probe"));
    zArray<Ptr<Physics::Entity>> physicsEntities;
    Physics::Server::Instance()->GetEntitiesInBox(scale, transform, filter, physicsEntities);
    return EnvQueryManager::LiveEntitiesOf(physicsEntities);
}

zArray<Ptr<Game::Entity>> VekInputManager::GetEntitiesInSphere(const vector3& centre, float radius) const
{
    Physics::FilterSet filter;
    filter.AddMaterialType(Physics::MaterialTable::StringToMaterial("Probe"));
    zArray<Ptr<Physics::Entity>> physicsEntities;
    Physics::Server::Instance()->GetEntitiesInSphere(centre, radius, filter, physicsEntities);
    return EnvQueryManager::LiveEntitiesOf(physicsEntities);
}

//------------------------------------------------------------------------------
Input2::Mouse* VekInputManager::GetMouse() const
{
    return this->mouseHandler.get_unsafe();
}

Game::Entity* VekInputManager::QueryEntityUnderMouse()
{
    if (UserInteraction::HasInstance())
    {
        return UserInteraction::Instance()->GetEntityUnderMouse();
    }
    return EnvQueryManager::HasInstance() ? EnvQueryManager::Instance()->GetEntityUnderMouse() : 0;
}

bool VekInputManager::IsMouseOverWindow()
{
    return EnvQueryManager::IsMouseOverGui();
}

bool VekInputManager::GetMouseWorldPosition(vector3& position)
{
    if (!EnvQueryManager::HasInstance() || !EnvQueryManager::Instance()->HasMouseIntersection())
    {
        return false;
    }
    position = EnvQueryManager::Instance()->GetMousePos3d();
    return true;
}

bool VekInputManager::InventoryKeyFired()
{
    const zInputServer* engineInput = zInputServer::InstanceOrNull();
    return engineInput && engineInput->GetButton("i");
}

//------------------------------------------------------------------------------
//  The user-interaction manager picks the interaction of the game state for
//  the entity under the mouse; until it is attached nobody else takes it.
//------------------------------------------------------------------------------
void VekInputManager::HandClickToInteraction(Message::IsClicked* msg)
{
    if (UserInteraction::HasInstance())
    {
        UserInteraction::Instance()->HandleMessage(msg);
    }
}

//------------------------------------------------------------------------------
double VekInputManager::SystemTime()
{
    return Game::SystemTimeSource::HasInstance() ? Game::SystemTimeSource::Instance()->GetTime() : 0.0;
}

double VekInputManager::GameTime()
{
    return Game::GameTimeSource::HasInstance() ? Game::GameTimeSource::Instance()->GetTime() : 0.0;
}

Game::Entity* VekInputManager::PlayerCharacter()
{
    return VekPcManager::HasInstance() ? VekPcManager::Instance()->GetPcEntity() : 0;
}
}
