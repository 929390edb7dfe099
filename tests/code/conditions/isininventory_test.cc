// Conditions::IsInInventory on the item tests' world: carried and shown counts, hidden does not.
#include <gtest/gtest.h>

#include "actions/inventory/showinventoryitem.h"
#include "conditions/inventory/isininventory.h"
#include "itemworld.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
// Carries, hides, shows and removes items in the item world's inventory and checks the condition
// after each change. Make() turns text into a condition and reports text that gives none. The
// tests keep one condition across several changes, so its answer has to follow the inventory and
// not the moment it was made.
class IsInInventoryTest : public itemtest::ItemWorldTest
{
protected:
    static Ptr<Conditions::Condition> Make(const char* cmd)
    {
        Ptr<Conditions::Condition> condition = Conditions::Condition::CreateConditionFromString(cmd);
        // An ASSERT macro returns without a value and would not compile here, so a null condition
        // is reported but still handed back.
        EXPECT_TRUE(condition.isvalid()) << cmd;
        return condition;
    }
};

TEST_F(IsInInventoryTest, AHiddenItemDoesNotCountUntilItIsShownAgain)
{
    Ptr<Game::Entity> key = this->Item("Rusty Key", "", {});
    Ptr<Conditions::Condition> condition = Make("IsInInventory item=\"Rusty Key\"");
    EXPECT_FALSE(condition->Evaluate()) << "not carried";
    this->inventory->AddItem(key);
    EXPECT_TRUE(condition->Evaluate());
    EXPECT_EQ(key.get_unsafe(), static_cast<Conditions::IsInInventory*>(condition.get())->GetItem());

    key->SetBool(Attr::InventoryHide, true);
    // The attribute is written directly, so the visible items are brought up to date by hand
    // before asking.
    this->inventory->UpdateVisibleItems();
    EXPECT_FALSE(condition->Evaluate()) << "hidden";
    // No update follows this time: the action alone has to make the item count again.
    this->MakeAction("ShowInventoryItem item=\"Rusty Key\"")->Execute();
    EXPECT_TRUE(condition->Evaluate()) << "shown again";

    this->inventory->RemoveItem(key);
    EXPECT_FALSE(condition->Evaluate());
    // The item found earlier must not linger once it is no longer carried.
    EXPECT_EQ(nullptr, static_cast<Conditions::IsInInventory*>(condition.get())->GetItem());
    EXPECT_FALSE(Make("IsInInventory item=Nobody")->Evaluate());
}

TEST_F(IsInInventoryTest, TheItemNameIsRequiredAndSavedAfterTheConditionsFields)
{
    // A missing argument and an empty one stop at different checks, so each has its own pattern.
    EXPECT_ENGINE_DEATH(Make("IsInInventory"), "arg 'item' not found");
    EXPECT_ENGINE_DEATH(Make("IsInInventory item=\"\""), "s.IsValid\\(\\)");
    Ptr<Conditions::Condition> condition = Make("IsInInventory item=Lamp");
    Story::ActionReader writer;
    condition->Write(writer);
    Story::ActionReader reader;
    reader.SetText(writer.GetText());
    Ptr<Conditions::IsInInventory> read = Conditions::IsInInventory::Create();
    read->Read(reader);
    EXPECT_STREQ("Lamp", read->GetItemName().Get());
}
}
