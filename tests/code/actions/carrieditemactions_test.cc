// The actions that hide and show carried items and say whether items may be taken or put down,
// on the interaction tests' world (entities with the attributes they are given).
#include <gtest/gtest.h>

#include "actions/inventory/hideinventoryitem.h"
#include "actions/inventory/setdropable.h"
#include "actions/inventory/setpickable.h"
#include "actions/inventory/showinventoryitem.h"
#include "interactionworld.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
class CarriedItemActionTest : public interactiontest::InteractionWorldTest
{
protected:
    // an item of the name with the inventory's attributes and the flags
    Ptr<Game::Entity> Flagged(const char* category, const char* name, std::vector<Attr::AttrId> attrs)
    {
        return this->Offering(category, name, {}, attrs);
    }
    // Gives the item both attributes and puts it into the inventory before handing it back, so a
    // test can read InventoryHide from the very entity that is carried.
    Ptr<Game::Entity> Carried(const char* name)
    {
        Ptr<Game::Entity> item = this->Flagged(
            "Item", name, {Attr::AttrId(Attr::Inventory), Attr::AttrId(Attr::InventoryHide)});
        this->inventory->AddItem(item);
        return item;
    }
    // The action is made and executed in one statement and not kept, so the tests judge it by the
    // entities, the inventory and the printed lines.
    void Run(const std::string& cmd) { this->MakeAction(cmd.c_str())->Execute(); }
};

TEST_F(CarriedItemActionTest, CommandTextsReadTheirArgumentsAndSaveTheirFieldsAfterTheFrameworkPart)
{
    struct Row
    {
        const char* cmd;
        const char* saved;   // written and, read back, written again
    };
    const Row rows[] = {
        {"HideInventoryItem item=Lamp", "Actions::HideInventoryItem;none*;0.000000;Lamp*;"},
        {"ShowInventoryItem item=Lamp", "Actions::ShowInventoryItem;none*;0.000000;Lamp*;"},
        {"SetPickable item=Lamp value=false", "Actions::SetPickable;none*;0.000000;Lamp*;false;"},
        {"SetDropable item=Lamp value=YES", "Actions::SetDropable;none*;0.000000;Lamp*;true;"},
    };
    // The last two rows show how a truth value is saved: YES in the command comes out as true, and
    // false stays false. The test makes no Lamp, since reading and saving a command need no entity
    // of that name.
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.cmd);
        this->ExpectSaved(row.cmd, row.saved);
    }
    Ptr<Actions::Action> show = this->MakeAction("ShowInventoryItem item=Lamp");
    EXPECT_STREQ("Lamp", static_cast<Actions::ShowInventoryItem*>(show.get())->GetItemName().Get());
}

TEST_F(CarriedItemActionTest, MissingOrBadArgumentsStopTheProgram)
{
    // None of these commands is executed: the stop comes while the arguments are read. An item
    // that is left out and an item that is given but empty stop with different messages.
    EXPECT_ENGINE_DEATH(this->MakeAction("HideInventoryItem"), "Missing argument: 'item'");
    EXPECT_ENGINE_DEATH(this->MakeAction("ShowInventoryItem item=\"\""), "IsValid");
    EXPECT_ENGINE_DEATH(this->MakeAction("SetPickable item=Lamp"), "arg 'value' not found");
    EXPECT_ENGINE_DEATH(this->MakeAction("SetDropable value=true"), "Missing argument: 'item'");
    EXPECT_ENGINE_DEATH(this->MakeAction("SetDropable item=Lamp value=maybe"), "Invalid string value for bool!");
}

TEST_F(CarriedItemActionTest, HidingKeepsTheItemCarriedAndShowingBringsItBack)
{
    Ptr<Game::Entity> lamp = this->Carried("Lamp");
    // A second item stays visible, so the list after the hiding must hold exactly Note, and the
    // count goes from 1 back to 2 after the showing.
    this->Carried("Note");
    this->Run("HideInventoryItem item=Lamp");
    EXPECT_TRUE(lamp->GetBool(Attr::InventoryHide));
    EXPECT_TRUE(this->inventory->IsInInventory(lamp));
    // The size is asserted because the next line reads element 0.
    ASSERT_EQ(1, this->inventory->GetVisibleItemNames().Size());
    EXPECT_STREQ("Note", this->inventory->GetVisibleItemNames()[0].Get());
    this->Run("ShowInventoryItem item=Lamp");
    EXPECT_FALSE(lamp->GetBool(Attr::InventoryHide));
    EXPECT_EQ(2, this->inventory->GetNumVisibleItems());
}

TEST_F(CarriedItemActionTest, HidingOrShowingAnItemNotCarriedDoesNothingAndPrintsNothing)
{
    // Stone has both attributes but is never added to the inventory, so being carried is the one
    // condition it misses.
    Ptr<Game::Entity> lying = this->Flagged("Item", "Stone",
                                            {Attr::AttrId(Attr::Inventory), Attr::AttrId(Attr::InventoryHide)});
    this->Run("HideInventoryItem item=Stone");
    // The showing goes to another name than the hiding, so it cannot undo a flag wrongly set on
    // Stone and mask it in the check below.
    this->Run("ShowInventoryItem item=Nobody");
    EXPECT_FALSE(lying->GetBool(Attr::InventoryHide));
    EXPECT_TRUE(this->TakeLines().empty());
}

// The first live entity of the name that has the flag gets it, even when another of the name
// without it comes first; no such entity: nothing set, nothing printed.
TEST_F(CarriedItemActionTest, TheFlagActionsSetTheFirstNamedEntityThatHasTheFlag)
{
    struct Row
    {
        const char* action;
        Attr::AttrId flag;
    };
    const Row rows[] = {
        {"SetPickable", Attr::AttrId(Attr::Pickable)},
        {"SetDropable", Attr::AttrId(Attr::Dropable)},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.action);
        // The name differs per row, so the entities left over from the first row are not found in
        // the second. It contains spaces, which is why the command below puts it in quotes.
        const std::string name = std::string("Can of ") + row.action;
        Ptr<Game::Entity> without = this->Flagged("Marker", name.c_str(), {});
        Ptr<Game::Entity> first = this->Flagged("Item", name.c_str(), {row.flag});
        Ptr<Game::Entity> second = this->Flagged("Item", name.c_str(), {row.flag});
        // Drops whatever was printed so far, so that the comparison below sees the action's line
        // alone.
        this->TakeLines();
        this->Run(std::string(row.action) + " item=\"" + name + "\" value=false");
        // The entity without the flag must not be given it either.
        EXPECT_FALSE(without->HasAttr(row.flag));
        EXPECT_FALSE(first->GetBool(row.flag));
        // The untouched second entity still reads true, so false on the first one is the action's
        // work.
        EXPECT_TRUE(second->GetBool(row.flag));
        // The printed line has the name without quotes and the value as a number, for example
        // "SetPickable item=Can of SetPickable value=0".
        EXPECT_EQ((Strings{std::string(row.action) + " item=" + name + " value=0"}), this->TakeLines());

        this->Run(std::string(row.action) + " item=Nobody value=true");
        EXPECT_TRUE(this->TakeLines().empty());
    }
}
}
