// The inventory manager on the item tests' world: the carried list, the visible list and its
// selection, what a load brings back, and the examine view.
#include <gtest/gtest.h>

#include "actions/inventory/drop.h"
#include "actions/inventory/hideinventoryitem.h"
#include "actions/inventory/pickup.h"
#include "application/vekapp.h"
#include "interactionworld.h"
#include "itemworld.h"
#include "managers/inventory/vekinventorymanager.h"
#include "msg/item/additem.h"
#include "msg/item/closeui.h"
#include "msg/item/dropitem.h"
#include "msg/item/openui.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
// Builds small inventories and checks three views of them against each other: the carried list,
// the visible list that slots are counted in, and the bar and examine window fed from it. Carried
// calls AddItem directly instead of running a pick-up, so the order of its calls is the inventory
// order. Hide marks the entity and has the visible list rebuilt. The tests share the manager in
// this->inventory, which they drive by direct calls or by messages passed to HandleMessage.
class VekInventoryManagerTest : public itemtest::ItemWorldTest
{
protected:
    Ptr<Game::Entity> Carried(const char* name, const char* id = "")
    {
        // The item gets a drop action as well as a pick-up, because a DropItem request ends in the
        // item's own Actions::Drop, which the test of the requests expects to hear.
        Ptr<Game::Entity> item = this->Item(name, id, {&Actions::PickUp::Id, &Actions::Drop::Id});
        this->inventory->AddItem(item);
        return item;
    }
    void Hide(Game::Entity* item)
    {
        // The flag goes straight onto the entity, past the manager, so the visible list has to be
        // recomputed afterwards or it would go on showing the item.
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
    // Positions count the visible items: A, B, C are carried at 0, 1, 2, and with B hidden C moves
    // up to 1. A position past the end or below zero gives null instead of an assertion, so
    // callers may probe a slot without checking the count first.
    EXPECT_EQ(a.get_unsafe(), this->inventory->GetVisibleItem(0));
    EXPECT_EQ(c.get_unsafe(), this->inventory->GetVisibleItem(1));
    EXPECT_EQ(nullptr, this->inventory->GetVisibleItem(2));
    EXPECT_EQ(nullptr, this->inventory->GetVisibleItem(-1));
    // C is third in the carried list but stands in slot 1 while B is hidden, so a slot check that
    // used the carried position would look at slot 2 and fail here.
    this->inventory->SelectItem("C");
    EXPECT_TRUE(this->inventory->IsSelectedSlot(1));
    EXPECT_FALSE(this->inventory->IsSelectedSlot(0));
    // The empty name has to clear the selection left on C; the unknown name then meets an empty
    // selection and must leave it at -1.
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
    // A hide flag left over from before the removal would bring the item back carried but without
    // a slot, and both counts would be 0. The second RemoveItem above must not have upset the list
    // either.
    this->inventory->AddItem(a);
    EXPECT_EQ(1, this->inventory->GetNumVisibleItems());
    EXPECT_EQ(1, this->inventory->GetVisibleItemNames().Size());
}

TEST_F(VekInventoryManagerTest, ItemsOfATemplateAreFoundInInventoryOrder)
{
    // "Coin 2" is added before "Coin 1", with a key of another template between them. A result
    // sorted by name would swap the two, and one that ignored the template would have three
    // entries.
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
    // The items were not given to AddItem; they merely bear the flags a load leaves on entities.
    // The new manager has to find them by these flags when it starts, and Stone, without the flag,
    // must stay out.
    lamp->SetBool(Attr::Inventory, true);
    note->SetBool(Attr::Inventory, true);
    note->SetBool(Attr::InventoryHide, true);
    // a new game's manager over the same entities
    this->inventory->OnDeactivate();
    // The fixture's reference to the old manager is given up before Create runs, so that the next
    // manager does not start while this one is still held here.
    this->inventory = 0;
    this->inventory = Managers::VekInventoryManager::Create();
    this->inventory->OnActivate();
    this->inventory->OnStart();
    EXPECT_TRUE(this->inventory->IsInInventory(lamp));
    EXPECT_TRUE(this->inventory->IsInInventory(note));
    EXPECT_FALSE(this->inventory->IsInInventory(stone));
    EXPECT_EQ(1, this->inventory->GetNumVisibleItems());
    // started again (a level loaded again within the game): the same windows, each item once
    UI::VekInventoryUI* bar = this->inventory->GetInventoryUI();
    this->inventory->OnStart();
    EXPECT_EQ(bar, this->inventory->GetInventoryUI());
    // Lamp and Note make two, the hidden one included. A second start that appended to the list
    // instead of rebuilding it would give four.
    EXPECT_EQ(2, this->inventory->GetItems().Size());
}

TEST_F(VekInventoryManagerTest, ExaminingNeedsTheOpenInventoryAndAScriptThatIsNotEmpty)
{
    Ptr<Game::Entity> note = this->Carried("Note");
    // The bar is still closed, so the request is ignored without an error and no object is
    // recorded as examined.
    this->inventory->ExamineObjectWithScript(note, "ReadNote");
    EXPECT_EQ(nullptr, this->inventory->GetExaminedObject());
    this->inventory->OpenInventory();
    // Opening twice must leave the inventory open; a call that toggled would close it again here.
    this->inventory->OpenInventory();
    EXPECT_TRUE(this->inventory->IsInventoryOpen());
    this->inventory->ExamineObjectWithScript(note, "ReadNote");
    EXPECT_EQ(note.get_unsafe(), this->inventory->GetExaminedObject());
    EXPECT_STREQ("ReadNote", this->inventory->GetExamineCloseScript().Get());
    // With the inventory open an empty script is an error of the caller and trips the assertion.
    // ExamineObject is the call for examining without a script. The parentheses are escaped
    // because the expected text is a regular expression.
    EXPECT_ENGINE_DEATH(this->inventory->ExamineObjectWithScript(note, ""), "!closeActionScript.IsEmpty\\(\\)");
    this->inventory->CloseInventory();
    EXPECT_FALSE(this->inventory->IsInventoryOpen());
}

// Taking an item out of the list moves the later ones up; the selection must go on marking the
// item it marked, or none when that item is the one taken out.
TEST_F(VekInventoryManagerTest, RemovingAnItemKeepsTheSelectionOnItsItemOrClearsIt)
{
    struct Row
    {
        const char* selected;
        const char* removed;
        const char* stillSelected;   // empty: nothing selected
    };
    // The selection is held as an index, so with A, B, C at 0, 1, 2 the rows cover the cases
    // around it. Removing A before the selected C must lower 2 to 1, and so must removing B.
    // Removing C behind the selected A leaves 0 alone, and removing the selected B itself gives
    // -1.
    const Row rows[] = {
        {"C", "A", "C"},
        {"B", "B", ""},
        {"A", "C", "A"},
        {"C", "B", "C"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string(row.selected) + " selected, " + row.removed + " removed");
        Ptr<Game::Entity> a = this->Carried("A");
        Ptr<Game::Entity> b = this->Carried("B");
        Ptr<Game::Entity> c = this->Carried("C");
        this->inventory->SelectItem(row.selected);
        this->inventory->RemoveItem(this->inventory->FindItemByName(row.removed));
        const int selected = this->inventory->GetSelectedIndex();
        if (*row.stillSelected)
        {
            // The range is asserted before the index is used, because GetItems()[-1] would read
            // outside the array. The index refers to the carried list, not to the slots.
            ASSERT_GE(selected, 0);
            ASSERT_LT(selected, this->inventory->GetItems().Size());
            EXPECT_EQ(this->inventory->FindItemByName(row.stillSelected), this->inventory->GetItems()[selected]);
        }
        else
        {
            // Two items remain in slots 0 and 1 after the removal, and neither may have inherited
            // the mark of the one that left.
            EXPECT_EQ(-1, selected);
            EXPECT_FALSE(this->inventory->IsSelectedSlot(0));
            EXPECT_FALSE(this->inventory->IsSelectedSlot(1));
        }
        // The next row needs an empty inventory, or its three items would be added behind the old
        // ones. One of the three is already out by now, which RemoveItem accepts without effect.
        for (Game::Entity* item : {a.get_unsafe(), b.get_unsafe(), c.get_unsafe()})
        {
            this->inventory->RemoveItem(item);
        }
    }
}

TEST_F(VekInventoryManagerTest, OpenAndCloseRequestsDriveTheBarWhichTakesTheShownNames)
{
    this->Carried("A");
    Ptr<Game::Entity> b = this->Carried("B");
    this->Hide(b);
    UI::VekInventoryUI* bar = this->inventory->GetInventoryUI();
    ASSERT_NE(nullptr, bar);
    Ptr<Message::OpenUI> open = Message::OpenUI::Create();
    this->inventory->HandleMessage(open);
    EXPECT_TRUE(this->inventory->IsInventoryOpen());
    // B is carried but hidden, so the bar receives one name. The size is asserted first because
    // the next line reads element 0.
    ASSERT_EQ(1, bar->GetItemNames().Size());
    EXPECT_STREQ("A", bar->GetItemNames()[0].Get());
    // a change of the list reaches the open bar
    this->Carried("C");
    // The names are now A and C. The bar is not reopened between the two checks, so the change
    // must have been passed on by AddItem.
    EXPECT_EQ(2, bar->GetItemNames().Size());
    Ptr<Message::CloseUI> close = Message::CloseUI::Create();
    this->inventory->HandleMessage(close);
    EXPECT_FALSE(this->inventory->IsInventoryOpen());
}

TEST_F(VekInventoryManagerTest, AJournalNoticeHoldsTheBarOpenUntilTheGameIsSaved)
{
    this->inventory->OpenInventory();
    this->inventory->GetInventoryUI()->SetJournalNotice(true);
    // While the notice is set, a close request has no effect and gives no error. Code that needs
    // the bar gone has to check IsInventoryOpen afterwards or wait until the hold is lifted, as it
    // is after OnSave.
    this->inventory->CloseInventory();
    EXPECT_TRUE(this->inventory->IsInventoryOpen());
    this->inventory->OnSave();
    this->inventory->CloseInventory();
    EXPECT_FALSE(this->inventory->IsInventoryOpen());
}

TEST_F(VekInventoryManagerTest, TheBarKeepsItsLastPageFullAsItemsLeave)
{
    zArray<Ptr<Game::Entity>> items;
    for (int i = 0; i < 10; i++)
    {
        items.Append(this->Carried(("Item " + std::to_string(i)).c_str()));
    }
    this->inventory->OpenInventory();
    UI::VekInventoryUI* bar = this->inventory->GetInventoryUI();
    // Ten items with the first slot at 2 leave eight to show, which counts as a full page and
    // stays. With nine items the same start would show seven, so the bar moves back to 9 - 8 = 1.
    bar->SetFirstSlot(2);
    this->inventory->OnFrame();
    EXPECT_EQ(2, bar->GetFirstSlot());
    this->inventory->RemoveItem(items[0]);
    // The frame has to run before the first slot is read; the expected correction is that of the
    // manager's next frame, not of RemoveItem alone.
    this->inventory->OnFrame();
    EXPECT_EQ(9, bar->GetItemCount());
    EXPECT_EQ(1, bar->GetFirstSlot());
}

TEST_F(VekInventoryManagerTest, AddRequestsHandTheItemAPickUpAndDropRequestsGoByShownPosition)
{
    Ptr<Game::Entity> a = this->Carried("A");
    Ptr<Game::Entity> b = this->Carried("B");
    Ptr<Game::Entity> c = this->Carried("C");
    this->Hide(b);
    Ptr<Message::DropItem> drop = Message::DropItem::Create();
    // Index 1 is a slot, not a carried position: with B hidden the slots are A and C, so C is
    // dropped. Counting in the carried list would drop the hidden B.
    drop->SetItemIndex(1);
    this->inventory->HandleMessage(drop);
    Ptr<Game::Entity> stone = this->Item("Stone", "", {&Actions::PickUp::Id});
    Ptr<Message::AddItem> add = Message::AddItem::Create();
    add->SetItem(stone);
    this->inventory->HandleMessage(add);
    // The manager answers both requests by having the item run its own action, and the entries
    // stand in the order the actions ran.
    EXPECT_EQ((Strings{"C:Actions::Drop Visible=1", "Stone:Actions::PickUp Visible=1"}), this->heard);

    // The two bad indices fail at different checks: -1 is rejected by the check on the index
    // itself, while 2 passes it but names no shown item, so the check on the item found stops it.
    drop->SetItemIndex(-1);
    EXPECT_ENGINE_DEATH(this->inventory->HandleMessage(drop), "this->itemIndex >= 0");
    drop->SetItemIndex(2);
    EXPECT_ENGINE_DEATH(this->inventory->HandleMessage(drop), "item");
    Ptr<Message::AddItem> empty = Message::AddItem::Create();
    EXPECT_ENGINE_DEATH(this->inventory->HandleMessage(empty), "this->item.isvalid\\(\\)");
}

TEST_F(VekInventoryManagerTest, WhileThePauseLastsNoRequestActs)
{
    Application::VekApp app;
    Ptr<Game::Entity> a = this->Carried("A");
    // The open in-game menu is what makes the pause. Three different kinds of request are sent
    // during it, and the three expectations below show in turn that the bar, the hide flag and the
    // item's actions stayed untouched.
    app.SetIngameMenuOpen(true);
    Ptr<Message::OpenUI> open = Message::OpenUI::Create();
    this->inventory->HandleMessage(open);
    Ptr<Actions::HideInventoryItem> hide = Actions::HideInventoryItem::Create();
    hide->SetItemName("A");
    this->inventory->HandleMessage(hide);
    Ptr<Message::DropItem> drop = Message::DropItem::Create();
    drop->SetItemIndex(0);
    this->inventory->HandleMessage(drop);
    EXPECT_FALSE(this->inventory->IsInventoryOpen());
    EXPECT_FALSE(a->GetBool(Attr::InventoryHide));
    EXPECT_TRUE(this->heard.empty());
    app.SetIngameMenuOpen(false);
    // The same message object works once the menu is closed, which shows that the pause held it
    // back and not a mistake in how it was built.
    this->inventory->HandleMessage(open);
    EXPECT_TRUE(this->inventory->IsInventoryOpen());
}

TEST_F(VekInventoryManagerTest, AScriptGivenForAnotherItemInTheOpenExamineWindowIsKept)
{
    Ptr<Game::Entity> note = this->Carried("Note");
    Ptr<Game::Entity> lamp = this->Carried("Lamp");
    this->inventory->OpenInventory();
    this->inventory->ExamineObjectWithScript(note, "ReadNote");
    EXPECT_TRUE(this->inventory->GetExamineWindow()->IsOpen());
    // The window is still open for the note when the lamp arrives. Clearing the note's script on
    // the change of object must not also wipe the script that came with this very call.
    this->inventory->ExamineObjectWithScript(lamp, "LookAtLamp");
    EXPECT_EQ(lamp.get_unsafe(), this->inventory->GetExaminedObject());
    EXPECT_STREQ("LookAtLamp", this->inventory->GetExamineCloseScript().Get());
    // without a script, the other item's script goes with it
    this->inventory->ExamineObject(note);
    EXPECT_EQ(note.get_unsafe(), this->inventory->GetExaminedObject());
    EXPECT_TRUE(this->inventory->GetExamineCloseScript().IsEmpty());
}

TEST_F(VekInventoryManagerTest, AChapterChangeMovesTheShownCarriedItemsOnlyAndNothingAfterTheLast)
{
    Application::VekApp app;
    Ptr<Game::Entity> shown = this->Carried("Lamp");
    Ptr<Game::Entity> hidden = this->Carried("Note");
    Ptr<Game::Entity> lying = this->Item("Stone", "", {});
    this->Hide(hidden);
    // The levels are copied before anything moves, so the checks compare with whatever the fixture
    // assigned instead of relying on a fixed name.
    const zString shownLevel = shown->GetString(Attr::Level_);
    const zString hiddenLevel = hidden->GetString(Attr::Level_);
    const zString lyingLevel = lying->GetString(Attr::Level_);

    app.SetCurrentLevel("k6_abspann");
    this->inventory->TransferItemsToNextLevel();
    EXPECT_EQ(shownLevel, shown->GetString(Attr::Level_)) << "after the last chapter nothing moves";

    // The target follows from the application's current level: from "kestrel" it is "portsend".
    // Where no chapter follows, as above, the level attribute is left as it was and not emptied.
    app.SetCurrentLevel("kestrel");
    this->inventory->TransferItemsToNextLevel();
    EXPECT_STREQ("portsend", shown->GetString(Attr::Level_).Get());
    EXPECT_EQ(hiddenLevel, hidden->GetString(Attr::Level_)) << "hidden items stay behind";
    EXPECT_EQ(lyingLevel, lying->GetString(Attr::Level_));
}

// Through a door within the chapter everything carried goes along, the hidden items too: they are
// the results the chapter's combinations show, wherever the player makes them.
TEST_F(VekInventoryManagerTest, ADoorTakesEveryCarriedItemAlongTheHiddenOnesToo)
{
    Ptr<Game::Entity> shown = this->Carried("Lamp");
    Ptr<Game::Entity> hidden = this->Carried("Note");
    Ptr<Game::Entity> lying = this->Item("Stone", "", {});
    this->Hide(hidden);
    const zString lyingLevel = lying->GetString(Attr::Level_);

    // Here the caller names the target, so no application object is needed, unlike
    // TransferItemsToNextLevel, which works it out from the current level.
    this->inventory->TransferItemsToLevel("garden");
    EXPECT_STREQ("garden", shown->GetString(Attr::Level_).Get());
    EXPECT_STREQ("garden", hidden->GetString(Attr::Level_).Get()) << "the hidden item goes along";
    EXPECT_TRUE(hidden->GetBool(Attr::InventoryHide)) << "and stays hidden";
    EXPECT_EQ(lyingLevel, lying->GetString(Attr::Level_)) << "what is not carried stays";
}

TEST_F(VekInventoryManagerTest, DeactivatingLetsTheBarAndTheExamineWindowGo)
{
    Ptr<Game::Entity> note = this->Carried("Note");
    this->inventory->OpenInventory();
    this->inventory->ExamineObject(note);
    // These references keep both windows alive after the manager lets go of them, so that their
    // state can still be read.
    Ptr<UI::VekInventoryUI> bar = this->inventory->GetInventoryUI();
    Ptr<UI::ExamineObjectInterface> window = this->inventory->GetExamineWindow();
    this->inventory->OnDeactivate();
    EXPECT_FALSE(bar->IsOpen());
    // The bar can outlive the manager, as it does here, so its pointer back must be cleared or it
    // would point to a manager that may be gone.
    EXPECT_EQ(nullptr, bar->GetInventoryManager());
    EXPECT_FALSE(window->IsOpen());
    // The window object still exists through the reference above. Its registration as the instance
    // must therefore end with the deactivation and not wait for its destruction.
    EXPECT_FALSE(UI::ExamineObjectInterface::HasInstance()) << "the next game makes its own";
    EXPECT_FALSE(this->inventory->IsInventoryOpen());
}

// Hiding the item at the mouse cursor ends the combination before the bar is rebuilt; hiding
// another item leaves it.
class InventoryHeldItemTest : public interactiontest::InteractionWorldTest
{
protected:
    Ptr<Game::Entity> Carried(const char* name)
    {
        Ptr<Game::Entity> item = this->Offering(
            "Item", name, {},
            {Attr::AttrId(Attr::Inventory), Attr::AttrId(Attr::InventoryHide), Attr::AttrId(Attr::MouseCursor)});
        // Hold sets the cursor from the same "items/" text, so the item at the cursor and the
        // carried entity agree on their cursor name.
        item->SetString(Attr::MouseCursor, zString("items/") + name);
        this->inventory->AddItem(item);
        return item;
    }
    void Hold(const char* name)
    {
        // An item counts as held through three separate states: the cursor, the selection and the
        // running combination. Hiding the item has to undo them together.
        this->cursor->SetItemCursor(zString("items/") + name);
        this->inventory->SelectItem(name);
        this->combine->StartCombine(name);
    }
    void Hide(const char* name)
    {
        // The hiding runs as an action made from its text form, such as "HideInventoryItem
        // item=Can", so it takes the route through the action instead of setting the flag by hand.
        Ptr<Actions::Action> hide = this->MakeAction((std::string("HideInventoryItem item=") + name).c_str());
        hide->Execute();
    }
};

TEST_F(InventoryHeldItemTest, HidingTheHeldItemCancelsTheCombination)
{
    this->Carried("Can");
    this->Carried("Key");
    this->Hold("Can");
    // Key is hidden first as the counter-check: a version that cancelled on hiding whatever item
    // would already fail at the next two lines.
    this->Hide("Key");
    EXPECT_TRUE(this->combine->IsCombineActive()) << "another item hidden";
    EXPECT_TRUE(this->cursor->IsItemCursorActive());
    this->Hide("Can");
    EXPECT_FALSE(this->combine->IsCombineActive());
    EXPECT_FALSE(this->cursor->IsItemCursorActive());
    EXPECT_EQ(-1, this->inventory->GetSelectedIndex());
    EXPECT_EQ(0, this->inventory->GetNumVisibleItems());
}

TEST_F(InventoryHeldItemTest, TheExamineWindowHoldsTheGameInExamineItemWhileOpen)
{
    Ptr<Game::Entity> can = this->Carried("Can");
    // With the bar closed the examine request is ignored, so the game state must not change
    // either; otherwise the game would wait on a window that is not open.
    this->inventory->ExamineObject(can);
    EXPECT_EQ(Managers::UserInteraction::Normal, this->ui->GetGameState()) << "the bar is closed";
    this->inventory->OpenInventory();
    this->inventory->ExamineObject(can);
    EXPECT_EQ(Managers::UserInteraction::ExamineItem, this->ui->GetGameState());
    // The window is closed directly and not through the manager, so the return to Normal has to
    // come with the window's own closing.
    this->inventory->GetExamineWindow()->Close();
    EXPECT_EQ(Managers::UserInteraction::Normal, this->ui->GetGameState());
}
}
