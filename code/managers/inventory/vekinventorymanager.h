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
//  not hidden, by "Name") that the inventory bar shows.
//
//  The inventory bar and the examine window are windows of their own that
//  come later; until they exist the manager keeps their state itself: whether
//  the bar is open, and the item being examined with the script to run when
//  its view closes.
//
//  Messages: Actions::RemoveItem (the carried item of that name leaves the
//  inventory; no such item: nothing). While the application is paused every
//  message is ignored.
//
//  All lookups by name compare exactly. A singleton. Main thread only.
//------------------------------------------------------------------------------
#include "attr/attributedefinition.h"
#include "foundation/ptr.h"
#include "game/entity.h"
#include "game/manager.h"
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
    // the carried items of the active entities, in the entity manager's order
    void OnStart() override;
    // the bar closes and the examined item is forgotten
    void OnDeactivate() override;

    //--- the bar -------------------------------------------------------------------------------
    virtual bool IsInventoryOpen() const;
    // (re)opens the bar
    virtual void OpenInventory();
    virtual void CloseInventory();

    //--- the list -------------------------------------------------------------------------------
    // appends the entity (which must have "Inventory") and sets its "Inventory"; callers add an
    // entity once
    void AddItem(Game::Entity* entity);
    // takes the entity out (found by identity) and clears its "Inventory" and "InventoryHide";
    // an entity not carried changes nothing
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
    int GetSelectedIndex() const;
    bool IsSelectedSlot(int slot) const;
    int GetNumVisibleItems() const;
    // null outside the visible list
    Game::Entity* GetVisibleItem(int slot) const;
    const zArray<zString>& GetVisibleItemNames() const;
    // rebuilds the visible list from the carried items
    void UpdateVisibleItems();

    //--- examining (only while the bar is open) -------------------------------------------------
    void ExamineObject(Game::Entity* examObject);
    // the script runs when the examine view closes; it must not be empty
    void ExamineObjectWithScript(Game::Entity* examObject, const zString& closeActionScript);
    // the item in the examine view, or null
    Game::Entity* GetExaminedObject() const;
    const zString& GetExamineCloseScript() const;

private:
    static VekInventoryManager* Singleton;

    bool inventoryOpen;                    // the bar's state, until the bar is a window
    Ptr<Game::Entity> examinedObject;      // the examine view's item, until it is a window
    zString examineCloseScript;
    zArray<Ptr<Game::Entity>> entities;    // the order of adding
    int selectedIndex;                     // into entities; -1 none
    zArray<int> visibleIndices;            // per visible position, the index into entities
    zArray<zString> visibleNames;          // per visible position, the item's "Name"
};

//------------------------------------------------------------------------------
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

inline Game::Entity* VekInventoryManager::GetExaminedObject() const
{
    return this->examinedObject.get_unsafe();
}

inline const zString& VekInventoryManager::GetExamineCloseScript() const
{
    return this->examineCloseScript;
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
