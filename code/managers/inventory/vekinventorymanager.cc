#include "managers/inventory/vekinventorymanager.h"

#include "actions/inventory/drop.h"
#include "actions/inventory/hideinventoryitem.h"
#include "actions/inventory/pickup.h"
#include "actions/inventory/removeitem.h"
#include "actions/inventory/showinventoryitem.h"
#include "application/vekapp.h"
#include "attr/frameworkattributes.h"
#include "kernel/zassert.h"
#include "managers/dialogmanager.h"
#include "managers/entitymanager.h"
#include "managers/questmanager.h"
#include "managers/interaction/mousecursormanager.h"
#include "managers/interaction/userinteraction.h"
#include "managers/inventory/vekcombinemanager.h"
#include "managers/story/vekjournalmanager.h"
#include "msg/item/additem.h"
#include "msg/item/closeui.h"
#include "msg/item/dropitem.h"
#include "msg/item/openui.h"
#include "ui/dialogui.h"
#include "ui/server.h"
#include "ui/vekquestlogui.h"

FOUNDATION_IMPLEMENT_CLASS(Managers::VekInventoryManager, "Managers::VekInventoryManager", Game::Manager);

namespace Attr
{
const BoolAttributeDefinition Inventory("Inventory", ReadOnly, false);
const BoolAttributeDefinition InventoryHide("InventoryHide", ReadOnly, false);
}

namespace Managers
{
VekInventoryManager* VekInventoryManager::Singleton = 0;

//------------------------------------------------------------------------------
VekInventoryManager::VekInventoryManager() :
    selectedIndex(-1)
{
    z_assert(0 == Singleton);
    Singleton = this;
}

//------------------------------------------------------------------------------
VekInventoryManager::~VekInventoryManager()
{
    z_assert(Singleton == this);
    Singleton = 0;
}

//------------------------------------------------------------------------------
VekInventoryManager* VekInventoryManager::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

//------------------------------------------------------------------------------
bool VekInventoryManager::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
void VekInventoryManager::SetupAcceptedMessages()
{
    this->RegisterMessage(Message::OpenUI::Id);
    this->RegisterMessage(Message::CloseUI::Id);
    this->RegisterMessage(Actions::HideInventoryItem::Id);
    this->RegisterMessage(Actions::ShowInventoryItem::Id);
    this->RegisterMessage(Message::AddItem::Id);
    this->RegisterMessage(Message::DropItem::Id);
    this->RegisterMessage(Actions::RemoveItem::Id);
    Game::Manager::SetupAcceptedMessages();
}

//------------------------------------------------------------------------------
void VekInventoryManager::HandleMessage(Message::Msg* msg)
{
    z_assert(msg);
    if (Application::VekApp::HasInstance() && Application::VekApp::Instance()->IsIngameMenuOpen())
    {
        return;
    }
    if (msg->CheckId(Message::OpenUI::Id))
    {
        this->OpenInventory();
    }
    else if (msg->CheckId(Message::CloseUI::Id))
    {
        this->CloseInventory();
    }
    else if (msg->CheckId(Actions::HideInventoryItem::Id))
    {
        this->SetItemHidden(static_cast<Actions::HideInventoryItem*>(msg)->GetItemName(), true);
    }
    else if (msg->CheckId(Actions::ShowInventoryItem::Id))
    {
        this->SetItemHidden(static_cast<Actions::ShowInventoryItem*>(msg)->GetItemName(), false);
    }
    else if (msg->CheckId(Message::AddItem::Id))
    {
        // the item's portable property decides whether it may be taken, and takes it
        Ptr<Game::Entity> item = static_cast<Message::AddItem*>(msg)->GetItem();
        Ptr<Actions::PickUp> pickUp = Actions::PickUp::Create();
        pickUp->SetEntity(item);
        item->HandleMessage(pickUp);
    }
    else if (msg->CheckId(Message::DropItem::Id))
    {
        // the message refuses a negative position
        Game::Entity* item = this->GetVisibleItem(static_cast<Message::DropItem*>(msg)->GetItemIndex());
        z_assert(item);
        // held while its properties act: they may take it out of the inventory
        Ptr<Game::Entity> held = item;
        Ptr<Actions::Drop> drop = Actions::Drop::Create();
        drop->SetEntity(item);
        item->HandleMessage(drop);
    }
    else if (msg->CheckId(Actions::RemoveItem::Id))
    {
        Game::Entity* item = this->FindItemByName(static_cast<Actions::RemoveItem*>(msg)->GetItem());
        if (item)
        {
            this->RemoveItem(item);
        }
    }
    else
    {
        Game::Manager::HandleMessage(msg);
    }
}

//------------------------------------------------------------------------------
//  Hiding the item that hangs at the mouse cursor drops the combination
//  first, so that the player is not left holding an item the bar no longer
//  has.
//------------------------------------------------------------------------------
void VekInventoryManager::SetItemHidden(const zString& name, bool hide)
{
    Game::Entity* item = this->FindItemByName(name);
    if (!item || !item->HasAttr(Attr::InventoryHide))
    {
        return;
    }
    item->SetBool(Attr::InventoryHide, hide);
    if (hide && item->HasAttr(Attr::MouseCursor) && MouseCursorManager::HasInstance() &&
        MouseCursorManager::Instance()->IsItemCursorActive() &&
        (item->GetString(Attr::MouseCursor) == MouseCursorManager::Instance()->GetItemCursorName()) &&
        VekCombineManager::HasInstance())
    {
        VekCombineManager::Instance()->CancelCombine();
    }
    this->UpdateVisibleItems();
}

//------------------------------------------------------------------------------
//  After a load the carried items are those whose saved "Inventory" is true;
//  hidden ones are added too and stay hidden.
//------------------------------------------------------------------------------
void VekInventoryManager::OnStart()
{
    Game::Manager::OnStart();
    // a level loaded again within one game starts the manager again: it keeps its windows
    if (!this->inventoryUI.isvalid())
    {
        this->inventoryUI = UI::VekInventoryUI::Create();
        z_assert(this->inventoryUI.isvalid());
        this->inventoryUI->SetInventoryManager(this);
    }
    for (Game::Entity* entity : Managers::EntityManager::Instance()->GetEntities())
    {
        if (entity->HasAttr(Attr::Inventory) && entity->GetBool(Attr::Inventory) && !this->IsInInventory(entity))
        {
            this->AddItem(entity);
        }
    }
    if (!this->examineWindow.isvalid())
    {
        this->examineWindow = UI::ExamineObjectInterface::Create();
    }
}

//------------------------------------------------------------------------------
void VekInventoryManager::OnFrame()
{
    // an open UI server runs the frames of its windows; without one the manager runs them
    const bool uiRunsFrames = UI::Server::HasInstance() && UI::Server::Instance()->IsOpen();
    if (this->inventoryUI.isvalid() && this->inventoryUI->IsOpen())
    {
        this->inventoryUI->UpdateSlots();
        // the bar ends a journal notice whose blink is over
        if (!uiRunsFrames)
        {
            this->inventoryUI->OnFrame();
        }
    }
    if (this->examineWindow.isvalid() && this->examineWindow->IsOpen())
    {
        if (!uiRunsFrames)
        {
            this->examineWindow->OnFrame();
        }
        // after the user-interaction manager's cursor: the window's picture and its cursor
        this->examineWindow->OnPictureFrame();
    }
    Game::Manager::OnFrame();
}

//------------------------------------------------------------------------------
void VekInventoryManager::OnSave()
{
    if (this->inventoryUI.isvalid())
    {
        this->inventoryUI->SetJournalNotice(false);
    }
    Game::Manager::OnSave();
}

//------------------------------------------------------------------------------
//  The bar holds this manager counted: forgetting it breaks the cycle, so
//  that both go when the game ends. The examine window's registration goes
//  at once, so that the next game's manager can make its own.
//------------------------------------------------------------------------------
void VekInventoryManager::OnDeactivate()
{
    Game::Manager::OnDeactivate();
    if (this->inventoryUI.isvalid())
    {
        // a journal notice must not keep the bar of a finished game open
        this->inventoryUI->SetJournalNotice(false);
        this->inventoryUI->Close();
        this->inventoryUI->ReleaseManager();
        this->inventoryUI = nullptr;
    }
    if (this->examineWindow.isvalid())
    {
        this->examineWindow->Close();
        this->examineWindow->ClearSingleton();
        this->examineWindow = nullptr;
    }
    this->entities.Clear();
    this->visibleIndices.Clear();
    this->visibleNames.Clear();
    this->selectedIndex = -1;
}

//------------------------------------------------------------------------------
bool VekInventoryManager::IsInventoryOpen() const
{
    return this->inventoryUI.isvalid() && this->inventoryUI->IsOpen();
}

//------------------------------------------------------------------------------
void VekInventoryManager::OpenInventory()
{
    if (!this->inventoryUI.isvalid())
    {
        return;
    }
    if (this->inventoryUI->IsOpen())
    {
        this->inventoryUI->Close();
    }
    this->inventoryUI->Open();
    if (this->inventoryUI->IsOpen())
    {
        this->inventoryUI->RefreshItemNames();
    }
}

//------------------------------------------------------------------------------
void VekInventoryManager::CloseInventory()
{
    if (this->inventoryUI.isvalid() && this->inventoryUI->IsOpen())
    {
        this->inventoryUI->Close();
    }
}

//------------------------------------------------------------------------------
//------------------------------------------------------------------------------
void VekInventoryManager::MakeWayForWindow()
{
    if (!this->inventoryUI.isvalid())
    {
        return;
    }
    this->inventoryUI->SetJournalNotice(false);
    this->CloseInventory();
}

//------------------------------------------------------------------------------
//  The bar as a window of play makes way for it: its journal notice would
//  otherwise hold it open over what comes, where a plain close does nothing.
//  The item at the cursor is let go, not given up: what comes may be the
//  end of a walk to use it (the talk, the gate's scene).
//------------------------------------------------------------------------------
void VekInventoryManager::PutAwayWhatLiesOverPlay()
{
    if (MouseCursorManager::HasInstance() && MouseCursorManager::Instance()->IsItemCursorActive())
    {
        VekCombineManager::LetGoHeldItem();
    }
    if (HasInstance())
    {
        Instance()->MakeWayForWindow();
    }
    if (VekJournalManager::HasInstance() && VekJournalManager::Instance()->IsJournalOpen())
    {
        VekJournalManager::Instance()->CloseJournal();
    }
    if (QuestManager::HasInstance() && QuestManager::Instance()->GetQuestLogUserInterface() &&
        QuestManager::Instance()->IsQuestLogOpen())
    {
        QuestManager::Instance()->CloseQuestLog();
    }
    if (UI::ExamineObjectInterface::HasInstance() && UI::ExamineObjectInterface::Instance()->IsOpen())
    {
        UI::ExamineObjectInterface::Instance()->Close();
    }
}

//------------------------------------------------------------------------------
bool VekInventoryManager::IsWindowOfPlayOpen()
{
    if (VekJournalManager::HasInstance() && VekJournalManager::Instance()->IsJournalOpen())
    {
        return true;
    }
    if (UI::VekQuestLogUI::HasInstance() && UI::VekQuestLogUI::Instance()->IsOpen())
    {
        return true;
    }
    if (!DialogManager::HasInstance())
    {
        return false;
    }
    UI::DialogUI* dialogUi = DialogManager::Instance()->GetDialogUserInterface();
    return DialogManager::Instance()->IsDialogActive() || (dialogUi && dialogUi->IsDialogOpen());
}

//------------------------------------------------------------------------------
void VekInventoryManager::AddItem(Game::Entity* entity)
{
    z_assert(entity);
    z_assert(entity->HasAttr(Attr::Inventory));
    this->entities.Append(entity);
    entity->SetBool(Attr::Inventory, true);
    this->UpdateVisibleItems();
}

//------------------------------------------------------------------------------
//  The selection is an index into the list: it follows its item when an
//  earlier one leaves, and goes with its own, so that it never marks another
//  item.
//------------------------------------------------------------------------------
void VekInventoryManager::RemoveItem(Game::Entity* entity)
{
    z_assert(entity);
    z_assert(entity->HasAttr(Attr::Inventory));
    const int index = this->entities.FindIndex(entity);
    if (InvalidIndex == index)
    {
        return;
    }
    this->entities.Erase(index);
    if (this->selectedIndex == index)
    {
        this->selectedIndex = -1;
    }
    else if (this->selectedIndex > index)
    {
        this->selectedIndex--;
    }
    entity->SetBool(Attr::Inventory, false);
    if (entity->HasAttr(Attr::InventoryHide))
    {
        entity->SetBool(Attr::InventoryHide, false);
    }
    this->UpdateVisibleItems();
}
//------------------------------------------------------------------------------
bool VekInventoryManager::IsInInventory(Game::Entity* entity) const
{
    z_assert(entity);
    return InvalidIndex != this->entities.FindIndex(entity);
}

//------------------------------------------------------------------------------
bool VekInventoryManager::HasItemNamed(const zString& item) const
{
    return 0 != this->FindItemByName(item);
}

//------------------------------------------------------------------------------
Game::Entity* VekInventoryManager::FindItemByName(const zString& item) const
{
    z_assert(item.IsValid());
    for (int i = 0; i < this->entities.Size(); i++)
    {
        Game::Entity* entity = this->entities[i].get_unsafe();
        if (entity->HasAttr(Attr::Name) && (entity->GetString(Attr::Name) == item))
        {
            return entity;
        }
    }
    return 0;
}

//------------------------------------------------------------------------------
zArray<Ptr<Game::Entity>> VekInventoryManager::FindItemsById(const zString& id) const
{
    z_assert(id.IsValid());
    zArray<Ptr<Game::Entity>> found;
    for (int i = 0; i < this->entities.Size(); i++)
    {
        Game::Entity* entity = this->entities[i].get_unsafe();
        if (entity->HasAttr(Attr::Id) && (entity->GetString(Attr::Id) == id))
        {
            found.Append(entity);
        }
    }
    return found;
}

//------------------------------------------------------------------------------
void VekInventoryManager::SelectItem(const zString& name)
{
    this->selectedIndex = -1;
    if (name.IsEmpty())
    {
        return;
    }
    for (int i = 0; i < this->entities.Size(); i++)
    {
        if (this->entities[i]->HasAttr(Attr::Name) && (this->entities[i]->GetString(Attr::Name) == name))
        {
            this->selectedIndex = i;
            return;
        }
    }
}

//------------------------------------------------------------------------------
bool VekInventoryManager::IsSelectedSlot(int slot) const
{
    return (slot >= 0) && (slot < this->visibleIndices.Size()) && (this->visibleIndices[slot] == this->selectedIndex);
}

//------------------------------------------------------------------------------
int VekInventoryManager::GetNumVisibleItems() const
{
    int count = 0;
    for (int i = 0; i < this->entities.Size(); i++)
    {
        if (this->entities[i]->HasAttr(Attr::InventoryHide) && !this->entities[i]->GetBool(Attr::InventoryHide))
        {
            count++;
        }
    }
    return count;
}

//------------------------------------------------------------------------------
Game::Entity* VekInventoryManager::GetVisibleItem(int slot) const
{
    if ((slot < 0) || (slot >= this->visibleIndices.Size()))
    {
        return 0;
    }
    return this->entities[this->visibleIndices[slot]].get_unsafe();
}

//------------------------------------------------------------------------------
void VekInventoryManager::UpdateVisibleItems()
{
    this->visibleNames.Clear();
    this->visibleIndices.Clear();
    for (int i = 0; i < this->entities.Size(); i++)
    {
        z_assert(this->entities[i]->HasAttr(Attr::Name));
        z_assert(this->entities[i]->HasAttr(Attr::InventoryHide));
        if (!this->entities[i]->GetBool(Attr::InventoryHide))
        {
            this->visibleNames.Append(this->entities[i]->GetString(Attr::Name));
            this->visibleIndices.Append(i);
        }
    }
    if (this->inventoryUI.isvalid() && this->inventoryUI->IsOpen())
    {
        this->inventoryUI->RefreshItemNames();
    }
}

//------------------------------------------------------------------------------
void VekInventoryManager::ExamineObject(Game::Entity* examObject)
{
    z_assert(examObject);
    this->Examine(examObject, zString());
}

//------------------------------------------------------------------------------
void VekInventoryManager::ExamineObjectWithScript(Game::Entity* examObject, const zString& closeActionScript)
{
    z_assert(examObject);
    z_assert(!closeActionScript.IsEmpty());
    this->Examine(examObject, closeActionScript);
}

//------------------------------------------------------------------------------
//  The window's object change drops the close script of the item it showed,
//  so a script for the new item is given after the change: otherwise
//  examining with a script in an open window would lose it.
//------------------------------------------------------------------------------
void VekInventoryManager::Examine(Game::Entity* examObject, const zString& closeActionScript)
{
    if (!this->IsInventoryOpen() || !this->examineWindow.isvalid())
    {
        return;
    }
    if (!this->examineWindow->IsOpen())
    {
        if (closeActionScript.IsValid())
        {
            this->examineWindow->SetCloseActionScript(closeActionScript);
        }
        this->examineWindow->SetObject(examObject);
        this->examineWindow->Open();
    }
    else
    {
        this->examineWindow->SetExamineObject(examObject);
        if (closeActionScript.IsValid())
        {
            this->examineWindow->SetCloseActionScript(closeActionScript);
        }
    }
}

//------------------------------------------------------------------------------
Game::Entity* VekInventoryManager::GetExaminedObject() const
{
    return this->examineWindow.isvalid() ? this->examineWindow->GetObject() : 0;
}

//------------------------------------------------------------------------------
zString VekInventoryManager::GetExamineCloseScript() const
{
    return this->examineWindow.isvalid() ? this->examineWindow->GetCloseActionScript() : zString();
}

//------------------------------------------------------------------------------
//  Hidden items stay in the level they are in: a carried item the story has
//  hidden belongs to this chapter's puzzles, not to the player's pockets.
//------------------------------------------------------------------------------
void VekInventoryManager::TransferItemsToNextLevel()
{
    // without the game's application there is no chapter list, so no chapter follows
    const zString nextLevel = Application::VekApp::HasInstance() ? Application::VekApp::Instance()->GetNextLevel()
                                                                  : zString("gameFinished");
    if (nextLevel == "gameFinished")
    {
        return;
    }
    this->MoveItemsToLevel(nextLevel, false);
}

//------------------------------------------------------------------------------
//  Within a chapter the hidden items go along as well: they are the results
//  its combinations show, and a combination may be made in any of its
//  locations. Left in the level behind, the item could not be given there,
//  and the combination would be refused until the player went back.
//------------------------------------------------------------------------------
void VekInventoryManager::TransferItemsToLevel(const zString& level)
{
    this->MoveItemsToLevel(level, true);
}

//------------------------------------------------------------------------------
//  Each item's properties write their state into its attributes at once, as
//  the player character's do: the level left is saved before the next loads.
//------------------------------------------------------------------------------
void VekInventoryManager::MoveItemsToLevel(const zString& level, bool withHidden)
{
    z_assert(level.IsValid());
    for (int i = 0; i < this->entities.Size(); i++)
    {
        Game::Entity* entity = this->entities[i].get_unsafe();
        if (entity->GetBool(Attr::Inventory) && (withHidden || !entity->GetBool(Attr::InventoryHide)))
        {
            entity->SetString(Attr::Level_, level);
            entity->OnSave();
        }
    }
}
}
