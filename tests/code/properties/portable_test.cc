// Properties::Portable on the interaction tests' world: what may be taken and put down, and
// where a dropped item lands.
#include <gtest/gtest.h>

#include "actions/character/dopickup.h"
#include "actions/inventory/drop.h"
#include "actions/inventory/pickup.h"
#include "actions/inventory/setdropable.h"
#include "actions/inventory/setpickable.h"
#include "actions/item/setitemvisible.h"
#include "interactionworld.h"
#include "msg/item/additem.h"
#include "msg/item/candrop.h"
#include "properties/item/portable.h"
#include "support/testenv.h"

namespace
{
// Fixture in which Tobin is the player character of the inherited world. A test builds items with
// Portable(), sends them messages through Send(), then reads the inventory, the item's attributes
// and the lines the world has logged.
class PortableTest : public interactiontest::InteractionWorldTest
{
protected:
    void SetUp() override
    {
        interactiontest::InteractionWorldTest::SetUp();
        this->pc = this->Item("Tobin", "", {&Actions::DoPickUp::Id});
        this->pcManager->SetPcEntity(this->pc);
    }
    void TearDown() override
    {
        // The fixture's reference goes first, so that it does not outlast the world that the base
        // class takes down.
        this->pc = 0;
        interactiontest::InteractionWorldTest::TearDown();
    }
    // a portable item with the inventory's attributes and the flags
    Ptr<Game::Entity> Portable(const char* name, std::vector<Attr::AttrId> flags = {})
    {
        // The list was passed by value, so these additions leave the caller's own list as it was.
        flags.push_back(Attr::AttrId(Attr::Inventory));
        flags.push_back(Attr::AttrId(Attr::InventoryHide));
        flags.push_back(Attr::AttrId(Attr::Visible));
        return this->Entity("Item", name, "",
                            {interactiontest::OfferingProperty::Make(&this->heard, {}, flags),
                             Properties::Portable::Create()});
    }
    void Send(Game::Entity* item, Message::Msg* msg)
    {
        // Callers may pass a message straight from Create() and keep no reference themselves; this
        // one holds it until the item has handled it.
        Ptr<Message::Msg> held = msg;
        item->HandleMessage(msg);
    }

    Ptr<Game::Entity> pc;
};

TEST_F(PortableTest, OnlyAnItemThatIsPickableAndNotCarriedIsTaken)
{
    struct Row
    {
        const char* name;
        // Whether the item has the Pickable attribute at all, which is a different case from
        // having it set to false.
        bool hasPickable;
        bool pickable;
        bool carried;
        // Whether the message itself takes the item. The "carried" row has false here and still
        // expects the item in the inventory, because it was there before.
        bool taken;
    };
    // Without the attribute an item counts as pickable; with it, its value decides. A carried item
    // is refused even though nothing marks it as not pickable.
    const Row rows[] = {
        {"no flag", false, false, false, true},
        {"pickable", true, true, false, true},
        {"not pickable", true, false, false, false},
        {"carried", false, false, true, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        std::vector<Attr::AttrId> flags;
        if (row.hasPickable)
        {
            flags.push_back(Attr::AttrId(Attr::Pickable));
        }
        Ptr<Game::Entity> item = this->Portable(row.name, flags);
        if (row.hasPickable)
        {
            item->SetBool(Attr::Pickable, row.pickable);
        }
        if (row.carried)
        {
            this->inventory->AddItem(item);
        }
        // Set anew for each row: a row that takes its item ends the state, and the next row needs
        // it on to show that a refusal leaves it on.
        this->combine->SetPickupState(true);
        this->Send(item, Actions::PickUp::Create());
        EXPECT_EQ(row.taken || row.carried, this->inventory->IsInInventory(item));
        // For "carried" this is 1, the item added above and not a second entry; for "not pickable"
        // it is 0.
        EXPECT_EQ((row.taken || row.carried) ? 1 : 0, this->inventory->GetItems().Size()) << "in the list once";
        EXPECT_EQ(!row.taken, this->combine->GetPickupState()) << "a pick-up ends the pick-up state";
        // The rows share one inventory, so it is emptied here; otherwise the second row would
        // count two items instead of one.
        if (this->inventory->IsInInventory(item))
        {
            this->inventory->RemoveItem(item);
        }
    }
}

TEST_F(PortableTest, TheInventorysAddRequestTakesAPortableItem)
{
    Ptr<Game::Entity> can = this->Portable("Oil Can");
    Ptr<Message::AddItem> add = Message::AddItem::Create();
    add->SetItem(can);
    // Here the request goes to the inventory and not to the item, the reverse of the pick-up
    // message above.
    this->inventory->HandleMessage(add);
    EXPECT_TRUE(this->inventory->IsInInventory(can));
    EXPECT_TRUE(can->GetBool(Attr::Inventory));
}

TEST_F(PortableTest, AnAnimatedPickUpGoesToThePlayerCharacterOnlyWhenTheItemMayBeTaken)
{
    Ptr<Game::Entity> can = this->Portable("Oil Can", {Attr::AttrId(Attr::Pickable)});
    Ptr<Actions::DoPickUp> doPickUp = Actions::DoPickUp::Create();
    this->Send(can, doPickUp);
    EXPECT_EQ((Strings{"Tobin:Actions::DoPickUp Visible=1"}), this->heard);
    can->SetBool(Attr::Pickable, false);
    this->Send(can, Actions::DoPickUp::Create());
    // The list still holds the first entry, so a size of 1 means that the second message was not
    // passed on to Tobin.
    EXPECT_EQ(1u, this->heard.size());
}

// DropDelta (0, 0, 1) puts the item one unit along the player character's third axis, turned
// as the player character is.
TEST_F(PortableTest, ADroppedItemLandsAtThePlayerCharacterAndLeavesTheInventoryShown)
{
    matrix44 tobin;
    // The quarter turn makes the offset's direction matter: a drop that ignored it would land at
    // (2, 0, 4), one unit along the world's z axis. Turning comes before moving, so that the
    // position stays (2, 0, 3).
    tobin.rotate_y(1.5707963f);
    tobin.translate(vector3(2.0f, 0.0f, 3.0f));
    this->pc->SetMatrix44(Attr::Transform, tobin);
    Ptr<Game::Entity> can = this->Portable("Tin", {Attr::AttrId(Attr::DropDelta)});
    can->SetVector3(Attr::DropDelta, vector3(0.0f, 0.0f, 1.0f));
    // Hidden beforehand, so that the check for Visible below can pass only through the drop.
    can->SetBool(Attr::Visible, false);
    this->inventory->AddItem(can);
    // Takes away what was logged up to here, leaving the drop's own lines for the last check.
    this->TakeLines();
    this->Send(can, Actions::Drop::Create());
    EXPECT_FALSE(this->inventory->IsInInventory(can));
    const matrix44& placed = can->GetMatrix44(Attr::Transform);
    const vector3 expected = tobin.translation() + tobin.z_axis();
    EXPECT_NEAR(expected.x, placed.translation().x, 1e-5f);
    EXPECT_NEAR(expected.y, placed.translation().y, 1e-5f);
    EXPECT_NEAR(expected.z, placed.translation().z, 1e-5f);
    EXPECT_TRUE(placed.z_axis().isequal(tobin.z_axis(), 1e-5f)) << "turned as Tobin is";
    EXPECT_TRUE(can->GetBool(Attr::Visible));
    EXPECT_EQ((Strings{"SetItemVisible item=Tin value=1"}), this->TakeLines());
}

TEST_F(PortableTest, AnItemThatIsNotDropableOrNotCarriedStaysWhereItIs)
{
    Ptr<Game::Entity> key = this->Portable("Key", {Attr::AttrId(Attr::Dropable)});
    // The attribute has to be present and false to refuse the drop; the tin above has none and is
    // dropped.
    key->SetBool(Attr::Dropable, false);
    this->inventory->AddItem(key);
    this->Send(key, Actions::Drop::Create());
    EXPECT_TRUE(this->inventory->IsInInventory(key));

    // The stone has no Dropable attribute, so the refusal comes from its not being carried.
    Ptr<Game::Entity> stone = this->Portable("Stone");
    // The answer is written into the message, so the test keeps a reference to read it afterwards.
    Ptr<Message::CanDrop> ask = Message::CanDrop::Create();
    stone->HandleMessage(ask);
    EXPECT_FALSE(ask->GetResult()) << "not carried";
    this->Send(stone, Actions::Drop::Create());
    EXPECT_TRUE(this->TakeLines().empty());
}
}

namespace
{
// A carried item shown in the world (a lantern in the hand) goes along with Tobin every frame, at
// its offset in his frame; one in the pocket, or one lying in the world, stays where it is
TEST_F(PortableTest, ACarriedItemShownInTheWorldFollowsTobinAtItsOffset)
{
    matrix44 tobin;
    tobin.rotate_y(1.5707963f);
    tobin.translate(vector3(2.0f, 0.0f, 3.0f));
    this->pc->SetMatrix44(Attr::Transform, tobin);
    // The three items get the same attributes and differ in their values and in whether they are
    // carried.
    const std::vector<Attr::AttrId> flags = {Attr::AttrId(Attr::InventoryVisibility),
                                             Attr::AttrId(Attr::VisibilityDelta), Attr::AttrId(Attr::Transform)};
    Ptr<Properties::Portable> lanternProp;
    Ptr<Game::Entity> lantern = this->Portable("Lantern", flags);
    lanternProp = static_cast<Properties::Portable*>(lantern->FindProperty(Properties::Portable::RTTI));
    ASSERT_TRUE(lanternProp.isvalid());
    lantern->SetBool(Attr::InventoryVisibility, true);
    lantern->SetVector3(Attr::VisibilityDelta, vector3(0.5f, 1.0f, 0.0f));
    // Carried, but its InventoryVisibility is not switched on; the stone below is the opposite
    // case, switched on but not carried. Each lacks one of the two conditions for following Tobin.
    Ptr<Game::Entity> pocketed = this->Portable("Coin", flags);
    Ptr<Game::Entity> lying = this->Portable("Stone", flags);
    lying->SetBool(Attr::InventoryVisibility, true);
    this->inventory->AddItem(lantern);
    this->inventory->AddItem(pocketed);
    const matrix44 away;
    for (Game::Entity* item : {lantern.get(), pocketed.get(), lying.get()})
    {
        // Placed after the inventory has been filled and just before the frame call, so that a
        // changed transform is the work of OnBeginFrame.
        item->SetMatrix44(Attr::Transform, away);
        static_cast<Properties::Portable*>(item->FindProperty(Properties::Portable::RTTI))->OnBeginFrame();
    }
    const matrix44& held = lantern->GetMatrix44(Attr::Transform);
    // The offset (0.5, 1, 0) is measured along Tobin's own axes: half a unit on his x, one on his
    // y, none on his z. Added to the world's axes instead, it would give (2.5, 1, 3) and fail.
    const vector3 expected = tobin.translation() + tobin.x_axis() * 0.5f + tobin.y_axis();
    EXPECT_NEAR(expected.x, held.translation().x, 1e-5f);
    EXPECT_NEAR(expected.y, held.translation().y, 1e-5f);
    EXPECT_NEAR(expected.z, held.translation().z, 1e-5f);
    EXPECT_TRUE(held.z_axis().isequal(tobin.z_axis(), 1e-5f)) << "turned as Tobin is";
    // Compared exactly, without a tolerance, since the frame should not have written this
    // transform.
    EXPECT_EQ(away, pocketed->GetMatrix44(Attr::Transform)) << "in the pocket";
    EXPECT_EQ(away, lying->GetMatrix44(Attr::Transform)) << "not carried";
}
}
