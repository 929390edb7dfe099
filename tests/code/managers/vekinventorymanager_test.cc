// The inventory manager on the item tests' world: the carried list, the visible list and its
// selection, what a load brings back, and the examine view.
#include <gtest/gtest.h>

#include "itemworld.h"
#include "managers/inventory/vekinventorymanager.h"
#include "support/testenv.h"

namespace
{
class VekInventoryManagerTest : public itemtest::ItemWorldTest
{
protected:
    Ptr<Game::Entity> Carried(const char* name, const char* id = "")
    {
        Ptr<Game::Entity> item = this->Item(name, id, {});
        this->inventory->AddItem(item);
        return item;
    }
    void Hide(Game::Entity* item)
    {
        item->SetBool(Attr::InventoryHide, true);
        this->inventory->UpdateVisibleItems();
    }
};

TEST_F(VekInventoryManagerTest, AHiddenItemStaysCarriedButLeavesTheSlotsToTheOthers)
{
    Ptr<Game::Entity> a = this->Carried("A");
    Ptr<Game::Entity> b = this->Carried("B");
    Ptr<Game::Entity> c = this->Carried("C");
    this->Hide(b);
    EXPECT_TRUE(this->inventory->IsInInventory(b));
    EXPECT_EQ(b.get_unsafe(), this->inventory->FindItemByName("B"));
    EXPECT_EQ(2, this->inventory->GetNumVisibleItems());
    EXPECT_EQ(a.get_unsafe(), this->inventory->GetVisibleItem(0));
    EXPECT_EQ(c.get_unsafe(), this->inventory->GetVisibleItem(1));
    EXPECT_EQ(nullptr, this->inventory->GetVisibleItem(2));
    EXPECT_EQ(nullptr, this->inventory->GetVisibleItem(-1));
    this->inventory->SelectItem("C");
    EXPECT_TRUE(this->inventory->IsSelectedSlot(1));
    EXPECT_FALSE(this->inventory->IsSelectedSlot(0));
    for (const char* name : {"", "Nobody"})
    {
        this->inventory->SelectItem(name);
        EXPECT_EQ(-1, this->inventory->GetSelectedIndex()) << name;
    }
}

TEST_F(VekInventoryManagerTest, RemovingClearsBothFlagsSoAddingAgainShowsTheItem)
{
    Ptr<Game::Entity> a = this->Carried("A");
    this->Hide(a);
    this->inventory->RemoveItem(a);
    EXPECT_FALSE(a->GetBool(Attr::Inventory));
    EXPECT_FALSE(a->GetBool(Attr::InventoryHide));
    EXPECT_FALSE(this->inventory->HasItemNamed("A"));
    // not carried: nothing changes
    this->inventory->RemoveItem(a);
    this->inventory->AddItem(a);
    EXPECT_EQ(1, this->inventory->GetNumVisibleItems());
    EXPECT_EQ(1, this->inventory->GetVisibleItemNames().Size());
}

TEST_F(VekInventoryManagerTest, ItemsOfATemplateAreFoundInInventoryOrder)
{
    Ptr<Game::Entity> second = this->Carried("Coin 2", "coin");
    this->Carried("Key", "key");
    Ptr<Game::Entity> first = this->Carried("Coin 1", "coin");
    const zArray<Ptr<Game::Entity>> coins = this->inventory->FindItemsById("coin");
    ASSERT_EQ(2, coins.Size());
    EXPECT_EQ(second, coins[0]);
    EXPECT_EQ(first, coins[1]);
    EXPECT_TRUE(this->inventory->FindItemsById("button").IsEmpty());
}

TEST_F(VekInventoryManagerTest, StartingBringsBackTheCarriedEntitiesHiddenOnesHidden)
{
    Ptr<Game::Entity> lamp = this->Item("Lamp", "", {});
    Ptr<Game::Entity> note = this->Item("Note", "", {});
    Ptr<Game::Entity> stone = this->Item("Stone", "", {});
    lamp->SetBool(Attr::Inventory, true);
    note->SetBool(Attr::Inventory, true);
    note->SetBool(Attr::InventoryHide, true);
    // a new game's manager over the same entities
    this->inventory->OnDeactivate();
    this->inventory = 0;
    this->inventory = Managers::VekInventoryManager::Create();
    this->inventory->OnActivate();
    this->inventory->OnStart();
    EXPECT_TRUE(this->inventory->IsInInventory(lamp));
    EXPECT_TRUE(this->inventory->IsInInventory(note));
    EXPECT_FALSE(this->inventory->IsInInventory(stone));
    EXPECT_EQ(1, this->inventory->GetNumVisibleItems());
}

TEST_F(VekInventoryManagerTest, ExaminingNeedsTheOpenInventoryAndAScriptThatIsNotEmpty)
{
    Ptr<Game::Entity> note = this->Carried("Note");
    this->inventory->ExamineObjectWithScript(note, "ReadNote");
    EXPECT_EQ(nullptr, this->inventory->GetExaminedObject());
    this->inventory->OpenInventory();
    this->inventory->OpenInventory();
    EXPECT_TRUE(this->inventory->IsInventoryOpen());
    this->inventory->ExamineObjectWithScript(note, "ReadNote");
    EXPECT_EQ(note.get_unsafe(), this->inventory->GetExaminedObject());
    EXPECT_STREQ("ReadNote", this->inventory->GetExamineCloseScript().Get());
    EXPECT_ENGINE_DEATH(this->inventory->ExamineObjectWithScript(note, ""), "!closeActionScript.IsEmpty\\(\\)");
    this->inventory->CloseInventory();
    EXPECT_FALSE(this->inventory->IsInventoryOpen());
}
}
