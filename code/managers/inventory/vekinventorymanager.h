#pragma once
//------------------------------------------------------------------------------
//  Managers::VekInventoryManager: what the player carries.
//
//  The inventory is a list of item entities in the order they were added. It
//  lives in two bool attributes of every item: "Inventory" (carried) and
//  "InventoryHide" (carried but not shown). The manager writes nothing of its
//  own into the save: OnStart rebuilds the list from the active entities
//  whose "Inventory" is true, so the saved attributes are the saved
//  inventory. From the list it derives the visible list (the carried items
//  not hidden, by "Name") that the inventory bar shows; a slot position of
//  the bar is a position in that list, not an index into the inventory.
//
//  The manager makes the inventory bar and the examine window when it
//  starts and lets them go when it is deactivated; bar and manager hold
//  each other until then. Items are examined only while the bar is open.
//
//  Messages: Message::OpenUI and Message::CloseUI (the bar), the hide and
//  show actions (a carried item leaves the bar or comes back; hiding the item
//  held at the mouse cursor cancels the combination), Message::AddItem (the
//  item is handed a pick-up), Message::DropItem (the item at a bar position
//  is handed a drop) and Actions::RemoveItem (the carried item of that name
//  leaves the inventory). Unknown names change nothing. While the
//  application is paused every message is ignored.
//
//  At a chapter change the shown carried items move into the next chapter's
//  level; hidden ones stay behind in theirs, and nothing moves after the
//  last chapter. Through a door within the chapter every carried item goes
//  along, hidden ones too: they are the results of the chapter's
//  combinations, which may be made in any of its locations.
//
//  All lookups by name compare exactly. A singleton. Main thread only.
//------------------------------------------------------------------------------
#include "attr/attributedefinition.h"
#include "foundation/ptr.h"
#include "game/entity.h"
#include "game/manager.h"
#include "ui/examineobjectinterface.h"
#include "ui/vekinventoryui.h"
#include "util/zarray.h"
#include "util/zstring.h"

namespace Managers
{
class VekInventoryManager : public Game::Manager
{
    FOUNDATION_DECLARE_CLASS(VekInventoryManager);

public:
    // fatal when one exists already
    VekInventoryManager();
    ~VekInventoryManager() override;
    // fatal when none exists
    static VekInventoryManager* Instance();
    static bool HasInstance();

    //--- manager steps -----------------------------------------------------------------------
    void SetupAcceptedMessages() override;
    // nothing while the application is paused
    void HandleMessage(Message::Msg* msg) override;
    // makes the bar, takes the carried items of the active entities in the entity manager's
    // order (hidden ones stay hidden), then makes the examine window
    void OnStart() override;
    // the open bar updates its slots, the open examine window gets its frame
    void OnFrame() override;
    // the bar's journal-notice hold ends; nothing is written
    void OnSave() override;
    // the bar and the examine window close and are let go
    void OnDeactivate() override;

    //--- the bar -------------------------------------------------------------------------------
    // false without a bar
    virtual bool IsInventoryOpen() const;
    // (re)opens the bar, which then takes the visible item names; nothing without a bar
    virtual void OpenInventory();
    virtual void CloseInventory();
    // a window that holds the player's attention opens over the game (the journal, the quest log,
    // a talk's dialog bar, the in-game menu): the bar closes, and a journal notice's hold on it
    // goes with it, as the bar would otherwise lie over that window; nothing without a bar
    void MakeWayForWindow();
    // what lies over play is put away, for whatever takes the screen from it (the in-game menu, a
    // cut-scene, a talk): the item hung at the cursor let go, the bar as MakeWayForWindow puts it
    // away, the journal, the quest log and the examine window, each leaving its own game state;
    // the managers and windows that are not there are passed over
    static void PutAwayWhatLiesOverPlay();
    // the journal, the quest log or a talk is up: the bar stays shut for the mouse at the screen's
    // bottom, for its key and for a journal notice until it is gone
    static bool IsWindowOfPlayOpen();
    // null until the manager starts and after it is deactivated
    UI::VekInventoryUI* GetInventoryUI() const;
    UI::ExamineObjectInterface* GetExamineWindow() const;

    //--- the list -------------------------------------------------------------------------------
    // appends the entity (which must have "Inventory") and sets its "Inventory"; callers add an
    // entity once
    void AddItem(Game::Entity* entity);
    // takes the entity out (found by identity) and clears its "Inventory" and "InventoryHide";
    // the selection follows its item; an entity not carried changes nothing
    void RemoveItem(Game::Entity* entity);
    // carried, hidden or not
    bool IsInInventory(Game::Entity* entity) const;
    bool HasItemNamed(const zString& item) const;
    // the first carried item of the "Name", or null
    Game::Entity* FindItemByName(const zString& item) const;
    // the carried items whose "Id" (template id) is the id, in inventory order
    zArray<Ptr<Game::Entity>> FindItemsById(const zString& id) const;
    const zArray<Ptr<Game::Entity>>& GetItems() const;

    //--- the visible list and the selection ----------------------------------------------------
    // nothing selected for an empty name or one no carried item has
    void SelectItem(const zString& name);
    // into the inventory; -1 none
    int GetSelectedIndex() const;
    bool IsSelectedSlot(int slot) const;
    int GetNumVisibleItems() const;
    // null outside the visible list
    Game::Entity* GetVisibleItem(int slot) const;
    const zArray<zString>& GetVisibleItemNames() const;
    // rebuilds the visible list from the carried items; an open bar takes the new names
    void UpdateVisibleItems();

    //--- examining (only while the bar is open) -------------------------------------------------
    void ExamineObject(Game::Entity* examObject);
    // the script runs when the examine window closes; it must not be empty
    void ExamineObjectWithScript(Game::Entity* examObject, const zString& closeActionScript);
    // the item in the examine window, or null
    Game::Entity* GetExaminedObject() const;
    // the examine window's close script; empty without one
    zString GetExamineCloseScript() const;

    //--- chapters -------------------------------------------------------------------------------
    // the shown carried items move into the level after the current one ("_Level")
    void TransferItemsToNextLevel();
    // every carried item, hidden ones too, moves into the level the player character goes to
    // ("_Level"), so that it loads them with him
    void TransferItemsToLevel(const zString& level);

private:
    // the carried items (the hidden ones only with withHidden) into the level
    void MoveItemsToLevel(const zString& level, bool withHidden);
    // the item in the examine window, with the close script when there is one
    void Examine(Game::Entity* examObject, const zString& closeActionScript);
    // the hide and show requests
    void SetItemHidden(const zString& name, bool hide);

    static VekInventoryManager* Singleton;

    Ptr<UI::VekInventoryUI> inventoryUI;
    Ptr<UI::ExamineObjectInterface> examineWindow;
    zArray<Ptr<Game::Entity>> entities;    // the order of adding
    int selectedIndex;                     // into entities; -1 none
    zArray<int> visibleIndices;            // per visible position, the index into entities
    zArray<zString> visibleNames;          // per visible position, the item's "Name"
};

//------------------------------------------------------------------------------
inline UI::VekInventoryUI* VekInventoryManager::GetInventoryUI() const
{
    return this->inventoryUI.get_unsafe();
}

inline UI::ExamineObjectInterface* VekInventoryManager::GetExamineWindow() const
{
    return this->examineWindow.get_unsafe();
}

inline const zArray<Ptr<Game::Entity>>& VekInventoryManager::GetItems() const
{
    return this->entities;
}

inline int VekInventoryManager::GetSelectedIndex() const
{
    return this->selectedIndex;
}

inline const zArray<zString>& VekInventoryManager::GetVisibleItemNames() const
{
    return this->visibleNames;
}
}
FOUNDATION_REGISTER_CLASS(Managers::VekInventoryManager);

namespace Attr
{
// the item is carried
extern const BoolAttributeDefinition Inventory;
// the carried item is not shown in the bar
extern const BoolAttributeDefinition InventoryHide;
}
