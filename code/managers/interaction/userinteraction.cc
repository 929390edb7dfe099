#include "managers/interaction/userinteraction.h"

#include "properties/interaction/lookproperty.h"

#include "actions/interaction/combine.h"
#include "actions/interaction/interact.h"
#include "actions/interaction/look.h"
#include "actions/interaction/talk.h"
#include "msg/script/canaction.h"
#include "msg/script/evalcanaction.h"
#include "msg/script/executeonaction.h"
#include "msg/script/onaction.h"
#include "actions/inventory/setfull.h"
#include "attr/frameworkattributes.h"
#include "input2/inputserver.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "locale/zlocaleserver.h"
#include "managers/categorymanager.h"
#include "managers/entitymanager.h"
#include "managers/envquerymanager.h"
#include "managers/input/vekinputmanager.h"
#include "managers/interaction/mousecursormanager.h"
#include "managers/inventory/vekcombinemanager.h"
#include "managers/inventory/vekinventorymanager.h"
#include "managers/player/vekpcmanager.h"
#include "managers/story/vekdialogmanager.h"
#include "managers/story/vekoffmanager.h"
#include "db2/valuetable.h"
#include "message/movestop.h"
#include "msg/interaction/isclicked.h"
#include "physics/contactpoint.h"
#include "physics/entity.h"
#include "physics/materialtable.h"
#include "physics/server.h"
#include "properties/abstractphysicsproperty.h"
#include "ui/console.h"

FOUNDATION_IMPLEMENT_CLASS(Managers::UserInteraction, "Managers::UserInteraction", Game::Manager);

namespace Attr
{
const StringAttributeDefinition Cursor("Cursor", ReadOnly, zString());
const StringAttributeDefinition TooltipTextFull("TooltipTextFull", ReadOnly, zString());
const StringAttributeDefinition TooltipTextEmpty("TooltipTextEmpty", ReadOnly, zString());
const StringAttributeDefinition MouseCursor("MouseCursor", ReadOnly, zString());
}

namespace
{
// the names in the order the parser compares them, with their codes
struct InteractionGameStateName
{
    const char* name;
    int code;
};
const InteractionGameStateName InteractionGameStateNames[] = {
    {"Normal", Managers::UserInteraction::Normal},
    {"Stairs", Managers::UserInteraction::Stairs},
    {"CloseUp", Managers::UserInteraction::CloseUp},
    {"SafeMinigameActive", Managers::UserInteraction::SafeMinigameActive},
    {"DialogRunning", Managers::UserInteraction::DialogRunning},
    {"Journal", Managers::UserInteraction::Journal},
    {"ExamineItem", Managers::UserInteraction::ExamineItem},
    {"Cutscene", Managers::UserInteraction::Cutscene},
    {"AnimPlays", Managers::UserInteraction::AnimPlays},
    {"GamePaused", Managers::UserInteraction::GamePaused},
};

// the mouse ray's reach, in world units
const float MouseRayLength = 100.0f;

// the cursor states: an entity offers its interactions there
bool IsInteractiveState(int state)
{
    return (Managers::UserInteraction::Normal == state) || (Managers::UserInteraction::CloseUp == state) ||
           (Managers::UserInteraction::SafeMinigameActive == state);
}
}

namespace Managers
{
UserInteraction* UserInteraction::Singleton = 0;
const char* const UserInteraction::DefaultActionsCategory = "defaultactions";

//------------------------------------------------------------------------------
UserInteraction::UserInteraction() :
    gameState(Normal)
{
    z_assert(0 == Singleton);
    Singleton = this;
}

//------------------------------------------------------------------------------
UserInteraction::~UserInteraction()
{
    z_assert(Singleton);
    Singleton = 0;
}

//------------------------------------------------------------------------------
UserInteraction* UserInteraction::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

//------------------------------------------------------------------------------
bool UserInteraction::HasInstance()
{
    return 0 != Singleton;
}

int UserInteraction::CurrentGameState()
{
    return Singleton ? Singleton->GetGameState() : int(Normal);
}

//------------------------------------------------------------------------------
void UserInteraction::SetupAcceptedMessages()
{
    this->RegisterMessage(Message::IsClicked::Id);
    Game::Manager::SetupAcceptedMessages();
}

//------------------------------------------------------------------------------
void UserInteraction::HandleMessage(Message::Msg* msg)
{
    z_assert(msg);
    if (msg->CheckId(Message::IsClicked::Id))
    {
        const Message::IsClicked* click = static_cast<Message::IsClicked*>(msg);
        this->HandleClick(click->IsLeftButton(), !click->IsLeftButton(), click->GetEntity());
        return;
    }
    Game::Manager::HandleMessage(msg);
}

//------------------------------------------------------------------------------
//  The handler is made even without an input server (the manager then sees
//  no mouse position): the game's tests and tools run without one.
//------------------------------------------------------------------------------
void UserInteraction::OnActivate()
{
    Game::Manager::OnActivate();
    this->mouseInputHandler = Input2::Mouse::Create();
    if (Input2::InputServer::HasInstance())
    {
        Input2::InputServer::Instance()->AttachInputHandler(1, this->mouseInputHandler);
    }
    this->LoadDefaultActions();
}

//------------------------------------------------------------------------------
void UserInteraction::OnDeactivate()
{
    if (Input2::InputServer::HasInstance())
    {
        Input2::InputServer::Instance()->RemoveInputHandler(this->mouseInputHandler);
    }
    this->mouseInputHandler = 0;
    this->ClearNoTooltipEntities();
    this->ClearItems();
    this->closeUpLook = 0;
    Game::Manager::OnDeactivate();
}

//------------------------------------------------------------------------------
void UserInteraction::OnBeginFrame()
{
    Game::Manager::OnBeginFrame();
    // held: a property answering the interaction may delete the entity
    Ptr<Game::Entity> entity = this->GetEntityUnderMouse();
    this->UpdateUnderMouse(entity.get_unsafe());
}

//------------------------------------------------------------------------------
void UserInteraction::OnEndFrame()
{
    Game::Manager::OnEndFrame();
    if (Normal != this->gameState)
    {
        return;
    }
    Ptr<Game::Entity> entity = this->GetEntityUnderMouse();
    if (entity.isvalid())
    {
        this->CollectItems(entity);
    }
}

//------------------------------------------------------------------------------
void UserInteraction::UpdateUnderMouse(Game::Entity* entity)
{
    Ptr<Game::Entity> held = entity;
    if (entity && IsInteractiveState(this->gameState))
    {
        this->ShowTooltip(entity);
        this->CollectItems(entity);
    }
    if (!MouseCursorManager::HasInstance())
    {
        return;
    }
    MouseCursorManager* cursor = MouseCursorManager::Instance();
    switch (this->gameState)
    {
        case Normal:
        case CloseUp:
        case SafeMinigameActive:
            cursor->SetCursor(this->ChooseCursor(entity));
            break;
        case Cutscene:
            cursor->SetCursor(IsDialogActive() ? MouseCursorManager::Standard : MouseCursorManager::NoCursor);
            break;
        case GamePaused:
        case DialogRunning:
        case Journal:
        case ExamineItem:
        case Stairs:
        case AnimPlays:
            cursor->SetCursor(MouseCursorManager::Standard);
            break;
        default:
            // an unknown state changes nothing
            break;
    }
}

//------------------------------------------------------------------------------
int UserInteraction::ChooseCursor(Game::Entity* entity) const
{
    int kind = MouseCursorManager::Standard;
    if ((Normal != this->gameState) && !entity && !IsDialogActive() && !IsMouseOverWindow())
    {
        kind = MouseCursorManager::Turn;
    }
    const MouseCursorManager* cursor = MouseCursorManager::Instance();
    if (!entity)
    {
        if (cursor->IsItemCursorActive())
        {
            return MouseCursorManager::Standard;
        }
        return this->CanWalkUnderMouse() ? int(MouseCursorManager::Walk) : kind;
    }

    if (IsClickCategory(entity->GetCategory()))
    {
        kind = entity->HasAttr(Attr::Cursor) ? MouseCursorManager::CursorKindFromName(entity->GetString(Attr::Cursor))
                                             : int(MouseCursorManager::Standard);
        // a name the table does not know gives no cursor; over a trigger that would hide it
        if (MouseCursorManager::NoCursor == kind)
        {
            kind = MouseCursorManager::Standard;
        }
    }
    const bool hasLeft = this->CountItems(false) > 0;
    const bool hasRight = this->CountItems(true) > 0;
    if (hasRight && !hasLeft)
    {
        kind = MouseCursorManager::Look;
    }
    if (!hasLeft)
    {
        return kind;
    }
    const zString& defaultName = this->GetItem(this->GetDefaultItemIndex(), false)->GetActionName();
    const bool inventoryOpen = VekInventoryManager::HasInstance() && VekInventoryManager::Instance()->IsInventoryOpen();
    if (inventoryOpen)
    {
        if ((defaultName == "Actions::Combine") && hasRight)
        {
            kind = MouseCursorManager::Combine;
            if (IsMouseOverWindow())
            {
                kind = MouseCursorManager::Look;
                if (cursor->IsItemCursorActive() && entity->HasAttr(Attr::MouseCursor) &&
                    (entity->GetString(Attr::MouseCursor) != cursor->GetItemCursorName()))
                {
                    kind = MouseCursorManager::Combine;
                }
            }
        }
        else
        {
            kind = MouseCursorManager::LookGrab;
        }
    }
    else if (defaultName == "Actions::DoPickUp")
    {
        kind = MouseCursorManager::LookGrab;
    }
    else if (defaultName == "Actions::Combine")
    {
        kind = MouseCursorManager::Combine;
    }
    if (entity->GetCategory() == "NPC")
    {
        kind = MouseCursorManager::Talk;
    }
    return kind;
}

//------------------------------------------------------------------------------
bool UserInteraction::CanWalkUnderMouse() const
{
    const vector2 mousePos = this->GetMousePos();
    if ((0.0f == mousePos.x) && (0.0f == mousePos.y))
    {
        return false;
    }
    if ((CloseUp == this->gameState) || IsMouseOverWindow() || !VekInputManager::HasInstance())
    {
        return false;
    }
    // the click's own answer: the cursor promises no walk that the click does not make
    vector3 target;
    return VekInputManager::Instance()->FindWalkTarget(target);
}

//------------------------------------------------------------------------------
bool UserInteraction::IsMouseOverWindow()
{
    return EnvQueryManager::IsMouseOverGui();
}

//------------------------------------------------------------------------------
bool UserInteraction::IsDialogActive()
{
    return DialogManager::HasInstance() && DialogManager::Instance()->IsDialogActive();
}

//------------------------------------------------------------------------------
vector2 UserInteraction::GetMousePos() const
{
    return this->mouseInputHandler.isvalid() ? this->mouseInputHandler->GetScreenPos() : vector2(0.0f, 0.0f);
}

//------------------------------------------------------------------------------
//  The inventory bar's slots come with the bar; until then the mouse is never
//  over one of them.
//------------------------------------------------------------------------------
Game::Entity* UserInteraction::GetEntityUnderMouse() const
{
    if (VekInputManager::HasInstance() && VekInputManager::Instance()->GetMouseStifle())
    {
        return 0;
    }
    if (IsDialogActive())
    {
        return 0;
    }
    // a window lies between the mouse and the room: what stands behind it takes no cursor, no
    // name and no click (the window's own clicks never reach the room)
    if (IsMouseOverWindow())
    {
        return 0;
    }
    const vector2 mousePos = this->GetMousePos();
    if ((0.0f == mousePos.x) && (0.0f == mousePos.y))
    {
        return 0;
    }
    EntityManager* entityManager = EntityManager::Instance();
    const bool hasPlayer = VekPcManager::HasInstance() && VekPcManager::Instance()->GetPcEntity();
    if (hasPlayer && Physics::Server::HasInstance())
    {
        Physics::FilterSet filter;
        for (Game::Entity* ground : entityManager->GetEntities())
        {
            if (ground->GetCategory() != "GroundMeshes")
            {
                continue;
            }
            Properties::AbstractPhysicsProperty* physics = static_cast<Properties::AbstractPhysicsProperty*>(
                ground->FindProperty(Properties::AbstractPhysicsProperty::RTTI));
            if (physics && physics->IsEnabled() && physics->GetPhysicsEntity())
            {
                filter.AddEntityId(physics->GetPhysicsEntity()->GetUniqueId());
            }
        }
        // the player himself: his body would stand in front of whatever he blocks
        Properties::AbstractPhysicsProperty* pcPhysics = static_cast<Properties::AbstractPhysicsProperty*>(
            VekPcManager::Instance()->GetPcEntity()->FindProperty(Properties::AbstractPhysicsProperty::RTTI));
        if (pcPhysics && pcPhysics->GetPhysicsEntity())
        {
            filter.AddEntityId(pcPhysics->GetPhysicsEntity()->GetUniqueId());
        }
        // and what the input manager listed at the level's start
        if (VekInputManager::HasInstance())
        {
            const zArray<unsigned int>& excluded = VekInputManager::Instance()->GetRayExcludedIds();
            for (int i = 0; i < excluded.Size(); i++)
            {
                filter.AddEntityId(excluded[i]);
            }
        }
        const int probe = Physics::MaterialTable::StringToMaterial("Probe");
        if (-1 != probe)
        {
            filter.AddMaterialType(probe);
        }
        const Physics::ContactPoint* contact =
            Physics::Server::Instance()->GetClosestContactUnderMouse(mousePos, MouseRayLength, filter);
        if (contact && contact->GetEntity())
        {
            return entityManager->GetEntityByUniqueId(contact->GetEntity()->GetUserData(), true);
        }
        return 0;
    }
    if (!EnvQueryManager::HasInstance())
    {
        return 0;
    }
    Game::Entity* entity = EnvQueryManager::Instance()->GetEntityUnderMouse();
    if (entity && (entity->GetCategory() != "GroundMeshes") && entity->HasAttr(Attr::Name))
    {
        return entity;
    }
    return 0;
}

//------------------------------------------------------------------------------
//  The click is confirmed after its double-click window, and what lies under
//  the mouse by then may have come there since the press (the safe's letter
//  behind the handle that opened the door): only the entity pressed on is
//  asked for its interactions, as it offers them now. One that has left the
//  level since, or a state in which nothing offers interactions, takes
//  nothing.
//------------------------------------------------------------------------------
void UserInteraction::HandleClick(bool left, bool right, Game::Entity* pressed)
{
    if ((Cutscene == this->gameState) || (!left && !right) || !pressed || !IsInteractiveState(this->gameState))
    {
        return;
    }
    Ptr<Game::Entity> entity = pressed;
    if (!entity->IsLive())
    {
        return;
    }
    this->CollectItems(entity);
    this->ExecuteClick(left, right, entity);
}

//------------------------------------------------------------------------------
void UserInteraction::ExecuteClick(bool left, bool right, Game::Entity* entityUnderMouse)
{
    z_assert(entityUnderMouse);
    // held: stopping the player or the action may release the entity
    Ptr<Game::Entity> clicked = entityUnderMouse;
    if (!right && this->RefusesHeldItem(clicked))
    {
        this->StopPlayerCharacter();
        RefuseHeldItem(clicked);
        return;
    }
    // the right button's list for a right click, else the left one's
    (void)left;
    if (0 == this->CountItems(right))
    {
        return;
    }
    this->StopPlayerCharacter();
    if (right)
    {
        Ptr<Actions::Look> look = Actions::Look::Create();
        look->SetEntity(clicked);
        RunVerb(look);
        return;
    }
    // with an item in hand what the click sets going is the item's use, given up with the item
    if (VekCombineManager::HasInstance() && VekCombineManager::Instance()->IsCombineActive())
    {
        VekCombineManager::Instance()->SetUseUnderWay(true);
    }
    this->ExecuteItem(this->GetDefaultItemIndex(), false);
}

//------------------------------------------------------------------------------
//  An item hung at the cursor is used on the thing a left click finds. A thing
//  that offers "Combine" combines or refuses it itself, a talk takes it off the
//  cursor, a door is left through with it dropped; every other thing that
//  takes clicks (one only looked at, a trigger, a stepping stone, a thing to
//  take) offers nothing for it, and the player would be left with no answer
//  and the item still hung. Scenery, which takes no clicks, ignores it as the
//  floor does. While a found combination fetches its target, the click is the
//  fetch's.
//------------------------------------------------------------------------------
bool UserInteraction::RefusesHeldItem(Game::Entity* entity) const
{
    if (!VekCombineManager::HasInstance() || !VekCombineManager::Instance()->IsCombineActive() ||
        VekCombineManager::Instance()->IsCombinePending() || (entity->GetCategory() == "ClickExit"))
    {
        return false;
    }
    const bool takesClicks = (this->CountItems(false) > 0) || (this->CountItems(true) > 0) ||
                             IsClickCategory(entity->GetCategory());
    if (!takesClicks)
    {
        return false;
    }
    for (int i = 0; i < this->userInteractionItems.Size(); i++)
    {
        const Actions::Action* action = this->userInteractionItems[i]->GetAction();
        if (action && (action->IsA(Actions::Combine::RTTI) || action->IsA(Actions::Talk::RTTI)))
        {
            return false;
        }
    }
    return true;
}

//------------------------------------------------------------------------------
//  The refusal is the combine manager's answer to a pair it does not list: a
//  remark the player reads, the item off the cursor.
//------------------------------------------------------------------------------
void UserInteraction::RefuseHeldItem(Game::Entity* entity)
{
    VekCombineManager* combines = VekCombineManager::Instance();
    const zString name = entity->HasAttr(Attr::Name) ? entity->GetString(Attr::Name) : zString();
    combines->SetCombineTarget(name.IsValid() ? name : entity->GetCategory());
    Ptr<Actions::Combine> combine = Actions::Combine::Create();
    combine->SetEntity(entity);
    combines->HandleMessage(combine);
}

//------------------------------------------------------------------------------
void UserInteraction::StopPlayerCharacter()
{
    if (!VekPcManager::HasInstance())
    {
        return;
    }
    Ptr<Game::Entity> pc = VekPcManager::Instance()->GetPcEntity();
    if (pc.isvalid())
    {
        Ptr<Message::MoveStop> msg = Message::MoveStop::Create();
        pc->HandleMessage(msg);
    }
}

//------------------------------------------------------------------------------
UserInteractionItem* UserInteraction::GetItem(int i, bool rightClick) const
{
    z_assert(0 <= i && i < CountItems(rightClick));
    if (rightClick)
    {
        z_assert(this->userInteractionItemsRightClick[i] != 0);
        return this->userInteractionItemsRightClick[i].get_unsafe();
    }
    z_assert(this->userInteractionItems[i] != 0);
    return this->userInteractionItems[i].get_unsafe();
}

//------------------------------------------------------------------------------
//  The item and its action are held while the action runs: it may clear the
//  lists (a dialog that starts, a level change).
//------------------------------------------------------------------------------
void UserInteraction::ExecuteItem(int i, bool rightClick)
{
    Ptr<UserInteractionItem> item = this->GetItem(i, rightClick);
    if (!item->IsExecutable() || !item->HasAction())
    {
        return;
    }
    Ptr<Actions::Action> action = item->GetAction();
    RunVerb(action);
}

//------------------------------------------------------------------------------
//  The designers' scripts on the verb's entity: a can-action condition that
//  does not hold stops the verb; the on-action scripts run after it. The
//  entity is held: the verb may end it.
//------------------------------------------------------------------------------
void UserInteraction::RunVerb(Actions::Action* verb)
{
    z_assert(verb);
    Ptr<Actions::Action> action = verb;
    Ptr<Game::Entity> entity = action->HasEntity() ? action->GetEntity() : 0;
    if (entity.isvalid())
    {
        Ptr<Message::CanAction> hasCondition = Message::CanAction::Create();
        hasCondition->SetAction(action);
        entity->HandleMessage(hasCondition);
        if (hasCondition->GetResult())
        {
            Ptr<Message::EvalCanAction> allowed = Message::EvalCanAction::Create();
            allowed->SetAction(action);
            entity->HandleMessage(allowed);
            if (!allowed->GetResult())
            {
                return;
            }
        }
    }
    action->Execute();
    if (entity.isvalid())
    {
        Ptr<Message::OnAction> hasScripts = Message::OnAction::Create();
        hasScripts->SetAction(action);
        entity->HandleMessage(hasScripts);
        if (hasScripts->GetResult())
        {
            Ptr<Message::ExecuteOnAction> run = Message::ExecuteOnAction::Create();
            run->SetAction(action);
            entity->HandleMessage(run);
        }
    }
}

//------------------------------------------------------------------------------
int UserInteraction::GetDefaultItemIndex() const
{
    if (VekCombineManager::HasInstance() && VekCombineManager::Instance()->IsCombineActive())
    {
        for (int i = 0; i < this->userInteractionItems.Size(); i++)
        {
            const Actions::Action* action = this->userInteractionItems[i]->GetAction();
            if (action && action->IsA(Actions::Combine::RTTI))
            {
                return i;
            }
        }
    }
    for (int d = 0; d < this->defaultActionTable.Size(); d++)
    {
        for (int i = 0; i < this->userInteractionItems.Size(); i++)
        {
            if (this->userInteractionItems[i]->GetActionName() == this->defaultActionTable[d])
            {
                return i;
            }
        }
    }
    return 0;
}

//------------------------------------------------------------------------------
void UserInteraction::AddItem(UserInteractionItem* uiItem)
{
    z_assert(uiItem);
    if (uiItem->IsRightClick())
    {
        this->userInteractionItemsRightClick.Append(uiItem);
    }
    else
    {
        this->userInteractionItems.Append(uiItem);
    }
}

//------------------------------------------------------------------------------
void UserInteraction::ClearItems()
{
    this->userInteractionItems.Clear();
    this->userInteractionItemsRightClick.Clear();
}

//------------------------------------------------------------------------------
void UserInteraction::CollectItems(Game::Entity* entity)
{
    z_assert(entity);
    this->ClearItems();
    Ptr<Game::Entity> held = entity;
    Ptr<Actions::Interact> interact = Actions::Interact::Create();
    held->HandleMessage(interact);
    const zArray<Ptr<UserInteractionItem>>& items = interact->GetItems();
    for (int i = 0; i < items.Size(); i++)
    {
        this->AddItem(items[i]);
    }
}

//------------------------------------------------------------------------------
bool UserInteraction::IsClickCategory(const zString& category)
{
    return (category == "ClickTrigger") || (category == "ClickExit") || (category == "LabyrinthTrigger");
}

//------------------------------------------------------------------------------
void UserInteraction::ShowTooltip(Game::Entity* entity)
{
    if ((GamePaused == this->gameState) || (ExamineItem == this->gameState) || (Cutscene == this->gameState))
    {
        return;
    }
    // by index: Find answers null for a thing the list lacks, which is no end of a list that holds some
    if (!entity || !entity->HasAttr(Attr::TooltipText) || (-1 != this->noTooltipEntities.FindIndex(entity)))
    {
        return;
    }
    zString text = entity->GetString(Attr::TooltipText);
    if (IsClickCategory(entity->GetCategory()) && zLocaleServer::Instance())
    {
        text = zLocaleServer::Instance()->GetLocaleText(text);
    }
    if (text.IsEmpty())
    {
        return;
    }
    if (entity->HasAttr(Attr::Full))
    {
        const bool full = entity->GetBool(Attr::Full);
        const Attr::StringAttributeDefinition& ending = full ? Attr::TooltipTextFull : Attr::TooltipTextEmpty;
        if (entity->HasAttr(ending))
        {
            text.Append(" ");
            text.Append(entity->GetString(ending));
        }
    }
    if (VekOffManager::HasInstance())
    {
        VekOffManager::Instance()->ShowTooltip(text);
    }
}

//------------------------------------------------------------------------------
void UserInteraction::AddNoTooltipEntity(Game::Entity* entity)
{
    z_assert(entity);
    this->noTooltipEntities.Append(entity);
}

//------------------------------------------------------------------------------
void UserInteraction::ClearNoTooltipEntities()
{
    this->noTooltipEntities.Clear();
}

//------------------------------------------------------------------------------
//  A world without the table has no priorities (the first item is the
//  default): logged, as the game runs on.
//------------------------------------------------------------------------------
void UserInteraction::LoadDefaultActions()
{
    z_assert(this->defaultActionTable.Size() == 0);
    CategoryManager* categories = CategoryManager::Instance();
    if (!categories->HasCategory(DefaultActionsCategory) || !categories->HasTemplateTable(DefaultActionsCategory))
    {
        LogPrintf("UserInteraction: the world has no template table of '%s': no default actions\n",
                  DefaultActionsCategory);
        return;
    }
    Db2::ValueTable* table = categories->GetTemplateTable(DefaultActionsCategory);
    if (!table->HasColumn(Attr::Id))
    {
        LogPrintf("UserInteraction: the template table of '%s' has no column 'Id': no default actions\n",
                  DefaultActionsCategory);
        return;
    }
    const int column = table->GetColumnIndex(Attr::Id);
    for (int row = 0; row < table->GetNumRows(); row++)
    {
        this->defaultActionTable.Append(table->GetString(column, row));
    }
}

//------------------------------------------------------------------------------
//  Game state
//------------------------------------------------------------------------------
int UserInteraction::GameStateFromString(const zString& name)
{
    for (const InteractionGameStateName& entry : InteractionGameStateNames)
    {
        if (name == entry.name)
        {
            return entry.code;
        }
    }
    return UnknownState;
}

//------------------------------------------------------------------------------
const char* UserInteraction::GameStateToString(int state)
{
    for (const InteractionGameStateName& entry : InteractionGameStateNames)
    {
        if (state == entry.code)
        {
            return entry.name;
        }
    }
    return "";
}

//------------------------------------------------------------------------------
bool UserInteraction::IsInNormalState()
{
    if (this->closeUpLook.isvalid() && this->closeUpLook->IsCloseUpPending())
    {
        // held: giving up stops the player character, whose handlers may end this manager's look
        Ptr<Properties::LookProperty> look = this->closeUpLook;
        this->closeUpLook = 0;
        look->CancelPendingCloseUp();
    }
    return Normal == this->gameState;
}

//------------------------------------------------------------------------------
void UserInteraction::SetCloseUpLook(Properties::LookProperty* look)
{
    this->closeUpLook = look;
}

//------------------------------------------------------------------------------
void UserInteraction::SetGameState(int state, bool reset)
{
    if (state != this->gameState)
    {
        if (UI::Console::HasInstance())
        {
            if (reset)
            {
                UI::Console::Instance()->Printf("Game State is resettet to %s !!!!", GameStateToString(state));
            }
            else
            {
                UI::Console::Instance()->Printf("Game State is set to %s", GameStateToString(state));
            }
        }
        this->gameState = state;
        if (Normal == state)
        {
            this->gameStateStack.Clear();
            this->pendingResets.Clear();
        }
        if ((DialogRunning == state) && VekInventoryManager::HasInstance())
        {
            VekInventoryManager::Instance()->MakeWayForWindow();
        }
    }
    if (!reset)
    {
        this->gameStateStack.Append(state);
    }
}

//------------------------------------------------------------------------------
void UserInteraction::PopGameState()
{
    this->gameStateStack.Erase(this->gameStateStack.Size() - 1);
}

//------------------------------------------------------------------------------
void UserInteraction::ResetGameState(int newState, int leftState)
{
    // a lone entry is left only by the reset of its own state too: a window's reset must not
    // take away a state another window or a script set after it
    if (!this->gameStateStack.IsEmpty())
    {
        if (leftState == this->gameStateStack.Back())
        {
            // removed first: a change to Normal empties the stack itself
            this->PopGameState();
            this->SetGameState(this->gameStateStack.IsEmpty() ? newState : this->gameStateStack.Back(), true);
        }
        else
        {
            PendingReset pending;
            pending.newState = newState;
            pending.leftState = leftState;
            this->pendingResets.Append(pending);
        }
    }
    this->ProcessPendingResets();
}

//------------------------------------------------------------------------------
//  A pass walks the pending resets from the newest; each whose left state is
//  on top pops it. The last one to pop the last entry sets its own new state;
//  the others return to the state below. Passes repeat while one pops.
//------------------------------------------------------------------------------
void UserInteraction::ProcessPendingResets()
{
    while (!this->pendingResets.IsEmpty())
    {
        if (this->gameStateStack.IsEmpty())
        {
            // a change to Normal empties the pending list; in Normal already it is kept
            this->SetGameState(Normal, true);
            return;
        }
        const int numPending = this->pendingResets.Size();
        zArray<int> matched;
        for (int i = numPending - 1; i >= 0; i--)
        {
            if (this->gameStateStack.IsEmpty())
            {
                break;
            }
            const PendingReset pending = this->pendingResets[i];
            if (pending.leftState != this->gameStateStack.Back())
            {
                continue;
            }
            const bool othersMatched = (matched.Size() == numPending - 1);
            if (othersMatched && (1 == this->gameStateStack.Size()))
            {
                this->PopGameState();
                this->SetGameState(pending.newState, true);
            }
            else if (this->gameStateStack.Size() > 1)
            {
                this->PopGameState();
                this->SetGameState(this->gameStateStack.Back(), true);
            }
            else
            {
                this->PopGameState();
            }
            matched.Append(i);
        }
        if (matched.IsEmpty())
        {
            return;
        }
        // the indices were noted from the highest down
        for (int m = 0; m < matched.Size(); m++)
        {
            if (matched[m] < this->pendingResets.Size())
            {
                this->pendingResets.Erase(matched[m]);
            }
        }
    }
}
}
