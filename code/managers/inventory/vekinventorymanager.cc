#include "managers/inventory/vekinventorymanager.h"

#include "actions/inventory/removeitem.h"
#include "application/vekapp.h"
#include "attr/frameworkattributes.h"
#include "kernel/zassert.h"
#include "managers/entitymanager.h"

FOUNDATION_IMPLEMENT_CLASS(Managers::VekInventoryManager, "Managers::VekInventoryManager", Game::Manager);

namespace Attr
{
const BoolAttributeDefinition Inventory("Inventory", ReadWrite, false);
const BoolAttributeDefinition InventoryHide("InventoryHide", ReadWrite, false);
}

namespace Managers
{
VekInventoryManager* VekInventoryManager::Singleton = 0;

//------------------------------------------------------------------------------
VekInventoryManager::VekInventoryManager() :
    inventoryOpen(false),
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
    this->RegisterMessage(Actions::RemoveItem::Id);
    Game::Manager::SetupAcceptedMessages();
}

//------------------------------------------------------------------------------
void VekInventoryManager::HandleMessage(Message::Msg* msg)
{
    z_assert(msg);
    if (Application::VekApp::HasInstance() && Application::VekApp::Instance()->IsPaused())
    {
        return;
    }
    if (msg->CheckId(Actions::RemoveItem::Id))
    {
        Game::Entity* item = this->FindItemByName(static_cast<Actions::RemoveItem*>(msg)->GetItem());
        if (item)
        {
            this->RemoveItem(item);
        }
        return;
    }
    Game::Manager::HandleMessage(msg);
}

//------------------------------------------------------------------------------
//  After a load the carried items are those whose saved "Inventory" is true;
//  hidden ones are added too and stay hidden.
//------------------------------------------------------------------------------
void VekInventoryManager::OnStart()
{
    Game::Manager::OnStart();
    // a copy: adding sets attributes, which must not disturb the walk
    const zArray<Ptr<Game::Entity>> active = Managers::EntityManager::Instance()->GetEntities();
    for (int i = 0; i < active.Size(); i++)
    {
        Game::Entity* entity = active[i].get_unsafe();
        if (entity->HasAttr(Attr::Inventory) && entity->GetBool(Attr::Inventory) && !this->IsInInventory(entity))
        {
            this->AddItem(entity);
        }
    }
}

//------------------------------------------------------------------------------
void VekInventoryManager::OnDeactivate()
{
    Game::Manager::OnDeactivate();
    this->CloseInventory();
    this->examinedObject = 0;
    this->examineCloseScript = zString();
    this->entities.Clear();
    this->visibleIndices.Clear();
    this->visibleNames.Clear();
    this->selectedIndex = -1;
}

//------------------------------------------------------------------------------
bool VekInventoryManager::IsInventoryOpen() const
{
    return this->inventoryOpen;
}

//------------------------------------------------------------------------------
void VekInventoryManager::OpenInventory()
{
    if (this->IsInventoryOpen())
    {
        this->CloseInventory();
    }
    this->inventoryOpen = true;
}

//------------------------------------------------------------------------------
void VekInventoryManager::CloseInventory()
{
    this->inventoryOpen = false;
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
}

//------------------------------------------------------------------------------
void VekInventoryManager::ExamineObject(Game::Entity* examObject)
{
    z_assert(examObject);
    if (this->IsInventoryOpen())
    {
        this->examinedObject = examObject;
    }
}

//------------------------------------------------------------------------------
void VekInventoryManager::ExamineObjectWithScript(Game::Entity* examObject, const zString& closeActionScript)
{
    z_assert(examObject);
    z_assert(!closeActionScript.IsEmpty());
    if (this->IsInventoryOpen())
    {
        this->examineCloseScript = closeActionScript;
        this->examinedObject = examObject;
    }
}
}
