// The inventory and item actions on the item tests' world: what each reads, saves, sends to whom
// and prints.
#include <gtest/gtest.h>

#include "actions/inventory/drop.h"
#include "actions/inventory/pickup.h"
#include "actions/inventory/removeitem.h"
#include "actions/inventory/setback.h"
#include "actions/inventory/setcombineable.h"
#include "actions/inventory/setfull.h"
#include "actions/inventory/show3dinventory.h"
#include "actions/item/examineitem.h"
#include "actions/item/setitemvisible.h"
#include "application/vekapp.h"
#include "itemworld.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
// Runs the inventory and item actions, mostly from command texts, and tells apart those an item
// hears itself from those the inventory manager carries out alone. For this the items made here
// accept all the actions under test, so an empty "heard" proves that nothing was handed to them.
// The other results are read from the entities' attributes, the inventory's state, the off-voice
// manager and the console lines. Actions find their target by the name in the text or, where they
// take none, by the entity the test sets.
class InventoryActionTest : public itemtest::ItemWorldTest
{
protected:
    // an item of the name (and template id) that notes every item action it hears
    Ptr<Game::Entity> Item(const char* name, const char* id = "")
    {
        // The qualification is needed: the method here hides the base class's one of the same
        // name, and the plain name would find only the version with two parameters, which does not
        // fit this call.
        return itemtest::ItemWorldTest::Item(
            name, id,
            {&Actions::PickUp::Id, &Actions::Drop::Id, &Actions::SetFull::Id, &Actions::SetCombineable::Id,
             &Actions::SetBack::Id, &Actions::SetItemVisible::Id, &Actions::RemoveItem::Id,
             &Actions::ExamineItem::Id, &Actions::Show3dInventory::Id});
    }
};

TEST_F(InventoryActionTest, CommandTextsReadTheirArgumentsAndSaveTheirFieldsAfterTheFrameworkPart)
{
    struct Row
    {
        const char* cmd;
        const char* saved;   // written and, read back, written again
    };
    // After the class, the entity and the duration come the action's own fields. "yes" and "off"
    // are saved as "true" and "false", and a script that was not given is saved as an empty name,
    // a lone "*". In the last row both spellings are present with different values:
    // "visiblity=false" wins over "visibility=true".
    const Row rows[] = {
        {"PickUp item=Lamp", "Actions::PickUp;none*;0.000000;Lamp*;"},
        {"Drop item=Lamp", "Actions::Drop;none*;0.000000;Lamp*;"},
        {"RemoveItem item=Lamp", "Actions::RemoveItem;none*;0.000000;Lamp*;"},
        {"SetFull item=Lamp value=yes", "Actions::SetFull;none*;0.000000;Lamp*;true;"},
        {"SetCombineable item=Lamp value=off", "Actions::SetCombineable;none*;0.000000;Lamp*;false;"},
        {"SetBack", "Actions::SetBack;none*;0.000000;"},
        {"Show3dInventory item=Letter", "Actions::Show3dInventory;none*;0.000000;Letter*;*;"},
        {"Show3dInventory item=Letter closeActionScript=ReadLetter",
         "Actions::Show3dInventory;none*;0.000000;Letter*;ReadLetter*;"},
        {"ExamineItem", "Actions::ExamineItem;none*;0.000000;"},
        {"SetItemVisible item=Lamp visiblity=true", "Actions::SetItemVisible;none*;0.000000;Lamp*;true;"},
        // the correctly spelt key is read as well
        {"SetItemVisible item=Lamp visibility=true", "Actions::SetItemVisible;none*;0.000000;Lamp*;true;"},
        {"SetItemVisible item=Lamp visiblity=false visibility=true",
         "Actions::SetItemVisible;none*;0.000000;Lamp*;false;"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.cmd);
        this->ExpectSaved(row.cmd, row.saved);
    }
}

TEST_F(InventoryActionTest, MissingRequiredArgumentsStopTheProgram)
{
    // Making the action is enough to stop the program; none of these lines executes anything.
    EXPECT_ENGINE_DEATH(this->MakeAction("PickUp"), "Missing argument: 'item'");
    EXPECT_ENGINE_DEATH(this->MakeAction("SetFull item=Lamp"), "arg 'value' not found");
    EXPECT_ENGINE_DEATH(this->MakeAction("SetCombineable value=true"), "Missing argument: 'item'");
    // Either spelling would satisfy the action, but with both missing the message names
    // "visiblity".
    EXPECT_ENGINE_DEATH(this->MakeAction("SetItemVisible item=Lamp"), "arg 'visiblity' not found");
    EXPECT_ENGINE_DEATH(this->MakeAction("SetItemVisible item=Lamp visiblity=maybe"),
                        "Invalid string value for bool!");
}

TEST_F(InventoryActionTest, SetFullHitsTheFirstNamedEntityWithFullSetCombineableEveryOne)
{
    // three entities named "Can": only the second has "Full" (the attributes are the category's)
    Ptr<Game::Entity> first = this->Marker("Can");
    Ptr<Game::Entity> second = this->Item("Can");
    Ptr<Game::Entity> third = this->Item("Can");
    // Renamed after it was made. It has both attributes, so only its name can keep it out, and the
    // search must go by the name it has now.
    third->SetString(Attr::Name, "Jar");
    Ptr<Game::Entity> fourth = this->Item("Can");
    ASSERT_FALSE(first->HasAttr(Attr::Full));
    // The first "Can" is passed over because it lacks "Full", the second is set, the third is now
    // called "Jar", and the fourth would match but is not reached, since the action stops at its
    // first hit.
    this->MakeAction("SetFull item=Can value=true")->Execute();
    EXPECT_TRUE(second->GetBool(Attr::Full));
    EXPECT_FALSE(third->GetBool(Attr::Full));
    EXPECT_FALSE(fourth->GetBool(Attr::Full));
    EXPECT_EQ((Strings{"Can:Actions::SetFull Visible=1"}), this->heard);
    EXPECT_EQ((Strings{"SetFull item=Can value=1"}), this->console->lines);

    this->heard.clear();
    this->console->lines.clear();
    // The same four entities under the other rule: every "Can" with the attribute is set, so the
    // second and the fourth change. The items are written to directly, without a message to them
    // or a console line.
    this->MakeAction("SetCombineable item=Can value=true")->Execute();
    EXPECT_FALSE(first->HasAttr(Attr::Combineable));
    EXPECT_TRUE(second->GetBool(Attr::Combineable));
    EXPECT_FALSE(third->GetBool(Attr::Combineable));
    EXPECT_TRUE(fourth->GetBool(Attr::Combineable));
    EXPECT_TRUE(this->heard.empty());
    EXPECT_TRUE(this->console->lines.empty());
}

TEST_F(InventoryActionTest, SetItemVisibleIsHeardWithTheOldVisibleWhichItWritesAfterwards)
{
    Ptr<Game::Entity> lamp = this->Item("Lamp");
    ASSERT_TRUE(lamp->GetBool(Attr::Visible));
    this->MakeAction("SetItemVisible item=Lamp visiblity=false")->Execute();
    EXPECT_FALSE(lamp->GetBool(Attr::Visible));
    // the correctly spelt key works alike
    this->MakeAction("SetItemVisible item=Lamp visibility=true")->Execute();
    EXPECT_TRUE(lamp->GetBool(Attr::Visible));
    // The lamp starts visible. Hiding it is heard with Visible=1 and showing it again with
    // Visible=0, so a property that hears the action still sees the state before the change. The
    // console lines carry the new values instead, 0 and then 1.
    EXPECT_EQ((Strings{"Lamp:Actions::SetItemVisible Visible=1", "Lamp:Actions::SetItemVisible Visible=0"}),
              this->heard);
    EXPECT_EQ((Strings{"SetItemVisible item=Lamp value=0", "SetItemVisible item=Lamp value=1"}),
              this->console->lines);
    EXPECT_ENGINE_DEATH(this->MakeAction("SetItemVisible item=Nobody visiblity=true")->Execute(),
                        "GetEntityByAttr failed, no entity found \\(attr: Name=Nobody\\)");
}

TEST_F(InventoryActionTest, PickUpStartsTheItemsPickUpRemarkAndIsHeardByTheItem)
{
    // The command finds the item by its name "Lamp", while the remark is found by the template id
    // "lamp"; both must be given.
    this->Item("Lamp", "lamp");
    Managers::VekOffManager::LookAtText remark;
    remark.texts[Managers::VekOffManager::LookAtText::EntityId] = "lamp";
    remark.texts[Managers::VekOffManager::LookAtText::PickUpText] = "A lamp for the dark.";
    this->off->AddLookAtRecord(remark);
    this->MakeAction("PickUp item=Lamp")->Execute();
    EXPECT_EQ((Strings{"Lamp:Actions::PickUp Visible=1"}), this->heard);
    EXPECT_STREQ("A lamp for the dark.", this->off->GetText().Get());
    // The kind is checked besides the text, because it tells a pick-up remark from other off-voice
    // texts.
    EXPECT_EQ(Managers::VekOffManager::PickUp, this->off->GetTextKind());
    EXPECT_TRUE(this->console->lines.empty());
    EXPECT_ENGINE_DEATH(this->MakeAction("PickUp item=Nobody")->Execute(), "GetEntityByAttr failed");
}

TEST_F(InventoryActionTest, PickUpMadeInCodeAndHandedToTheItemSpeaksNoRemark)
{
    Ptr<Game::Entity> lamp = this->Item("Lamp", "lamp");
    Ptr<Actions::PickUp> pickUp = Actions::PickUp::Create();
    // The message goes straight to the entity and Execute is not run. The item hears it all the
    // same, but no remark starts, so the remark belongs to Execute and not to the hearing.
    lamp->HandleMessage(pickUp);
    EXPECT_EQ((Strings{"Lamp:Actions::PickUp Visible=1"}), this->heard);
    EXPECT_EQ(Managers::VekOffManager::Nothing, this->off->GetTextKind());
    EXPECT_FALSE(this->off->IsOffTextShown());
    // executed without a name it does nothing at all
    pickUp->Execute();
    EXPECT_EQ(1u, this->heard.size());
}

TEST_F(InventoryActionTest, DropAndSetBackAreHandedToTheirItem)
{
    Ptr<Game::Entity> lamp = this->Item("Lamp");
    this->MakeAction("Drop item=Lamp")->Execute();
    Ptr<Actions::Action> setBack = this->MakeAction("SetBack");
    // SetBack takes no item name, unlike Drop, so its entity must be set before it is executed.
    setBack->SetEntity(lamp);
    setBack->Execute();
    EXPECT_EQ((Strings{"Lamp:Actions::Drop Visible=1", "Lamp:Actions::SetBack Visible=1"}), this->heard);
    EXPECT_ENGINE_DEATH(this->MakeAction("Drop item=Nobody")->Execute(), "GetEntityByAttr failed");
}

TEST_F(InventoryActionTest, RemoveItemTakesTheCarriedItemOutAndOnlyPrintsForOneNotCarried)
{
    Ptr<Game::Entity> lamp = this->Item("Lamp");
    Ptr<Game::Entity> key = this->Item("Key");
    // Only the lamp is carried. The key exists as an entity, which separates "not carried" from
    // "no such item", where the program stops.
    this->inventory->AddItem(lamp);
    // The line is printed although nothing is taken out, so the console line alone does not prove
    // a removal.
    this->MakeAction("RemoveItem item=Key")->Execute();
    EXPECT_TRUE(this->inventory->IsInInventory(lamp));
    EXPECT_EQ((Strings{"RemoveItem id=Key"}), this->console->lines);

    this->MakeAction("RemoveItem item=Lamp")->Execute();
    EXPECT_FALSE(this->inventory->IsInInventory(lamp));
    // Taking an item out also clears its own "Inventory" attribute; the manager's list and the
    // attribute must agree.
    EXPECT_FALSE(lamp->GetBool(Attr::Inventory));
    EXPECT_EQ((Strings{"RemoveItem id=Key", "RemoveItem id=Lamp"}), this->console->lines);
    // the item itself hears nothing: the inventory manager does the work
    EXPECT_TRUE(this->heard.empty());
    EXPECT_ENGINE_DEATH(this->MakeAction("RemoveItem item=Nobody")->Execute(), "GetEntityByAttr failed");
}

TEST_F(InventoryActionTest, RemoveItemChangesNothingWhileTheGameIsPaused)
{
    Application::VekApp app;
    Ptr<Game::Entity> lamp = this->Item("Lamp");
    this->inventory->AddItem(lamp);
    // The open in-game menu is what pauses the game for this test.
    app.SetIngameMenuOpen(true);
    this->MakeAction("RemoveItem item=Lamp")->Execute();
    EXPECT_TRUE(this->inventory->IsInInventory(lamp));
    app.SetIngameMenuOpen(false);
    // The same command with the menu closed takes the lamp out, so it was the pause alone that
    // held the first one back.
    this->MakeAction("RemoveItem item=Lamp")->Execute();
    EXPECT_FALSE(this->inventory->IsInInventory(lamp));
}

TEST_F(InventoryActionTest, Show3dInventoryOpensTheInventoryAndExaminesOnlyACarriedItem)
{
    Ptr<Game::Entity> letter = this->Item("Note");
    Ptr<Game::Entity> lamp = this->Item("Lamp");
    this->inventory->AddItem(letter);
    // The lamp exists but is not carried: the inventory opens all the same, and no object is
    // examined.
    this->MakeAction("Show3dInventory item=Lamp")->Execute();
    EXPECT_TRUE(this->inventory->IsInventoryOpen());
    EXPECT_EQ(nullptr, this->inventory->GetExaminedObject());

    this->MakeAction("Show3dInventory item=Note closeActionScript=ReadNote")->Execute();
    EXPECT_EQ(letter.get_unsafe(), this->inventory->GetExaminedObject());
    // The script's name is kept with the examined object, for when the examining is closed.
    EXPECT_STREQ("ReadNote", this->inventory->GetExamineCloseScript().Get());
    // nothing of it reaches the items
    EXPECT_TRUE(this->heard.empty());
    // no match keeps the entity it has; without one it stops
    EXPECT_ENGINE_DEATH(this->MakeAction("Show3dInventory item=Nobody")->Execute(), "this->entity.isvalid\\(\\)");
}

TEST_F(InventoryActionTest, ExamineItemShowsItsEntityOnlyWhileTheInventoryIsOpen)
{
    Ptr<Game::Entity> lamp = this->Item("Lamp");
    Ptr<Actions::Action> examine = this->MakeAction("ExamineItem");
    examine->SetEntity(lamp);
    // With the inventory closed the action does nothing and does not open it, unlike
    // Show3dInventory.
    examine->Execute();
    EXPECT_EQ(nullptr, this->inventory->GetExaminedObject());
    this->inventory->OpenInventory();
    // The same action object runs a second time; only the open inventory differs from the first
    // run.
    examine->Execute();
    EXPECT_EQ(lamp.get_unsafe(), this->inventory->GetExaminedObject());
    // The inventory is open by now, so the stop comes from the missing entity and not from a
    // closed inventory.
    EXPECT_ENGINE_DEATH(this->MakeAction("ExamineItem")->Execute(), "this->GetEntity\\(\\)");
}
}
