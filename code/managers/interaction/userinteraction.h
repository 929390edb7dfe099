#pragma once
//------------------------------------------------------------------------------
//  Managers::UserInteraction: what the player's mouse means. It owns the
//  game state, finds the entity under the mouse, collects the interactions
//  that entity offers, hands its tooltip to the off-voice, chooses the mouse
//  cursor each frame and turns a click into an action.
//
//  Game states (GameState; the names are those GameStateFromString reads and
//  the console prints, an unlisted code prints an empty name):
//    0 "Normal", 1 "SafeMinigameActive", 2 "GamePaused", 3 "DialogRunning",
//    4 "Journal", 5 "ExamineItem", 6 "Cutscene", 7 "CloseUp", 8 "Stairs",
//    9 "AnimPlays"; 11 for any other name (no behaviour at all).
//  Windows and scripts stack them: SetGameState without the reset flag
//  pushes the state, ResetGameState(new, left) pops it when the left state
//  is on top and otherwise keeps the reset pending until it is (a window
//  closed under another one leaves its state when the upper one has gone).
//  Reaching Normal by a change empties the stack and the pending resets. A
//  state set with the reset flag replaces the current one and leaves the
//  stack alone. Each change prints "Game State is set to <name>" (pushed) or
//  "Game State is resettet to <name> !!!!" (reset flag) on the console;
//  setting the current state again prints nothing.
//
//  Each frame (OnBeginFrame, before the input manager reads the buttons):
//  in Normal, CloseUp and SafeMinigameActive the entity under the mouse
//  shows its tooltip and offers its interactions (Actions::Interact: the
//  left-click and the right-click items), and the cursor follows what is
//  under the mouse (Walk over walkable ground, Talk over a character, Look,
//  LookGrab, Combine ...); the other states show the Standard cursor, or
//  none during a cut-scene without a dialog. In Normal the items are
//  collected again at the end of the frame.
//
//  A click (Message::IsClicked from the input manager): nothing during a
//  cut-scene; otherwise the player character stops and, when the entity
//  that was under the mouse at the press (never what lies there when the
//  click is confirmed) offers items for the button, a right click makes it
//  looked at (Actions::Look), a left click runs its default item: the first
//  Actions::Combine while an item is in hand, else the first item whose
//  class comes first in the designers' priority table "defaultactions", else
//  the first item. A verb's entity may carry scripts for it: a can-action
//  condition that does not hold stops the verb, on-action scripts run after
//  it (the script messages, answered by the script property).
//
//  A look property that starts a close-up tells the manager
//  (SetCloseUpLook); while that close-up is pending and not yet entered,
//  IsInNormalState gives it up (the player character stops, the camera goes
//  back). The inventory bar's slots come with the bar; until then no slot is
//  ever under the mouse. A singleton, made for each game and attached right
//  after the input manager. Main thread only.
//------------------------------------------------------------------------------
#include "attr/attributedefinition.h"
#include "foundation/ptr.h"
#include "game/entity.h"
#include "game/manager.h"
#include "input2/mouse.h"
#include "managers/interaction/userinteractionitem.h"
#include "mathlib/vector2.h"
#include "util/zarray.h"
#include "util/zstring.h"

namespace Properties
{
class LookProperty;
}

namespace Managers
{
class UserInteraction : public Game::Manager
{
    FOUNDATION_DECLARE_CLASS(UserInteraction);

public:
    enum GameState
    {
        Normal = 0,
        SafeMinigameActive = 1,
        GamePaused = 2,
        DialogRunning = 3,
        Journal = 4,
        ExamineItem = 5,
        Cutscene = 6,
        CloseUp = 7,
        Stairs = 8,
        AnimPlays = 9,
        UnknownState = 11,
    };

    // fatal when one exists already
    UserInteraction();
    ~UserInteraction() override;
    // fatal when none exists
    static UserInteraction* Instance();
    static bool HasInstance();

    //--- manager steps ---------------------------------------------------------------------
    // Message::IsClicked, then the base's
    void SetupAcceptedMessages() override;
    // Message::IsClicked: HandleClick with its button
    void HandleMessage(Message::Msg* msg) override;
    // the mouse handler (on the input server, when there is one) and the default actions
    void OnActivate() override;
    // the mouse handler leaves, the no-tooltip list empties
    void OnDeactivate() override;
    // tooltip, items and cursor for the entity under the mouse
    void OnBeginFrame() override;
    // in Normal the items of the entity under the mouse again
    void OnEndFrame() override;

    //--- game state ---------------------------------------------------------------------------
    void SetGameState(int state, bool reset);
    // leaves the left state towards the new one, now or once the left state is on top
    void ResetGameState(int newState, int leftState);
    int GetGameState() const;
    // the running interaction's game state; Normal where none runs (tools, windows shown alone)
    static int CurrentGameState();
    // exact and case-sensitive: "normal" is 11
    static int GameStateFromString(const zString& name);
    // empty for a code without a name
    static const char* GameStateToString(int state);
    // Normal; a pending close-up is given up first
    bool IsInNormalState();
    // the look property whose close-up was requested last (null: none); it is held
    void SetCloseUpLook(Properties::LookProperty* look);
    Properties::LookProperty* GetCloseUpLook() const;
    // bottom first
    const zArray<int>& GetGameStateStack() const;
    int GetNumPendingResets() const;

    //--- mouse and interactions -----------------------------------------------------------------
    // the entity the mouse points at, or null; null too while the mouse is over a window, so that
    // the cursor there is the arrow
    Game::Entity* GetEntityUnderMouse() const;
    // the normalised mouse position of this frame; (0, 0) before the mouse is known
    vector2 GetMousePos() const;
    // the frame's work for the entity found under the mouse (null: none): tooltip, items and
    // cursor as the game state asks
    void UpdateUnderMouse(Game::Entity* entity);
    // the confirmed click on the entity pressed on (null: none): nothing during a cut-scene,
    // without a button, in a state where nothing offers interactions or for an entity no longer
    // live; else its items collected as it offers them now and ExecuteClick on it, whatever
    // lies under the mouse by now
    void HandleClick(bool left, bool right, Game::Entity* pressed);
    // the entity must not be null; an item hung at the cursor that the entity offers nothing
    // for is refused (RefusesHeldItem); else nothing when it offers no item for the button
    void ExecuteClick(bool left, bool right, Game::Entity* entity);
    // an item hangs at the cursor, and a left click on the entity would leave it without an
    // answer: the entity takes clicks (offers an interaction, or is a trigger) but offers
    // neither "Combine" nor a talk, and is no door
    bool RefusesHeldItem(Game::Entity* entity) const;
    // the combine manager's answer to a pair it does not list: a remark, the item off the cursor
    static void RefuseHeldItem(Game::Entity* entity);
    // Message::MoveStop to the player character, when there is one
    void StopPlayerCharacter();
    int CountItems(bool rightClick) const;
    // 0 <= i < CountItems(rightClick)
    UserInteractionItem* GetItem(int i, bool rightClick) const;
    // runs the item's action unless the item is not executable (RunVerb)
    void ExecuteItem(int i, bool rightClick);
    // the verb's entity may forbid it (a can-action condition that does not hold); else it
    // runs, then the entity's on-action scripts for it
    static void RunVerb(Actions::Action* verb);
    // into the left-click items
    int GetDefaultItemIndex() const;
    // into the right-click or the left-click items by its flag; not null
    void AddItem(UserInteractionItem* uiItem);
    void ClearItems();
    // the items the entity offers now, both kinds (ClearItems first)
    void CollectItems(Game::Entity* entity);
    // the things that take their clicks themselves while "Active" (a door, a click or labyrinth
    // trigger): they name their own cursor and look their tooltip up in the locale
    static bool IsClickCategory(const zString& category);

    //--- tooltips ---------------------------------------------------------------------------------
    // the entity's "TooltipText" to the off-voice, unless the state or the entity forbids it
    void ShowTooltip(Game::Entity* entity);
    void AddNoTooltipEntity(Game::Entity* entity);
    void ClearNoTooltipEntities();

    //--- default actions ------------------------------------------------------------------------
    // "Id" of every row of the "defaultactions" template table, in row order; only once
    void LoadDefaultActions();
    const zArray<zString>& GetDefaultActionTable() const;

    // the category whose template table lists the default actions
    static const char* const DefaultActionsCategory;

private:
    // the cursor kind of Normal, CloseUp and SafeMinigameActive for the entity (null: none)
    int ChooseCursor(Game::Entity* entity) const;
    // without an entity under the mouse: no close-up, no window under the mouse, and a left
    // click there walks the player character (the input manager's walk target)
    bool CanWalkUnderMouse() const;
    // the engine GUI or a framework window lies under the mouse
    static bool IsMouseOverWindow();
    static bool IsDialogActive();
    void ProcessPendingResets();
    // removes the top of the stack
    void PopGameState();

    struct PendingReset
    {
        int newState = Normal;
        int leftState = Normal;
    };

    static UserInteraction* Singleton;

    zArray<Ptr<UserInteractionItem>> userInteractionItems;
    zArray<Ptr<UserInteractionItem>> userInteractionItemsRightClick;
    zArray<zString> defaultActionTable;
    zArray<Ptr<Game::Entity>> noTooltipEntities;
    Ptr<Input2::Mouse> mouseInputHandler;
    int gameState;
    zArray<int> gameStateStack;
    zArray<PendingReset> pendingResets;
    Ptr<Properties::LookProperty> closeUpLook;
};

//------------------------------------------------------------------------------
inline int UserInteraction::GetGameState() const
{
    return this->gameState;
}

inline const zArray<int>& UserInteraction::GetGameStateStack() const
{
    return this->gameStateStack;
}

inline Properties::LookProperty* UserInteraction::GetCloseUpLook() const
{
    return this->closeUpLook.get_unsafe();
}

inline int UserInteraction::GetNumPendingResets() const
{
    return this->pendingResets.Size();
}

inline int UserInteraction::CountItems(bool rightClick) const
{
    return rightClick ? this->userInteractionItemsRightClick.Size() : this->userInteractionItems.Size();
}

inline const zArray<zString>& UserInteraction::GetDefaultActionTable() const
{
    return this->defaultActionTable;
}
}

namespace Attr
{
// the cursor ("Standard", "Walk", "Look" ...) over a click trigger, click exit or labyrinth trigger
extern const StringAttributeDefinition Cursor;
// the tooltip's ending for a "Full" entity that is full, and one that is empty
extern const StringAttributeDefinition TooltipTextFull;
extern const StringAttributeDefinition TooltipTextEmpty;
// the texture an item shows at the cursor
extern const StringAttributeDefinition MouseCursor;
}
