// The actions that make and delete entities of the running level, on the item tests' world: where
// a new entity goes, which ones are deleted, and what they keep when saved.
#include <gtest/gtest.h>

#include "actions/story/createentity.h"
#include "actions/story/destroyentity.h"
#include "itemworld.h"
#include "message/settransform.h"
#include "support/testenv.h"

namespace
{
// Tobin is the fixed target of the tests: the positions they expect are worked out from his place
// and turn as set up here.
class EntityCreationTest : public itemtest::ItemWorldTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, because Item is its helper and makes the entity in the
        // world it has built.
        itemtest::ItemWorldTest::SetUp();
        // Tobin stands at (2, 0, 3), turned a quarter to the left
        this->tobin = this->Item("Tobin", "", {});
        matrix44 m;
        // The turn goes before the move. The other way round it would also swing the position
        // about the origin, away from (2, 0, 3).
        m.rotate_y(1.5707964f);
        m.translate(vector3(2.0f, 0.0f, 3.0f));
        this->tobin->SetMatrix44(Attr::Transform, m);
    }
    void TearDown() override
    {
        // The reference is let go while the base fixture's world still stands.
        this->tobin = 0;
        itemtest::ItemWorldTest::TearDown();
    }
    // the live entities of the name
    zArray<Ptr<Game::Entity>> Live(const char* name)
    {
        // An entity that only the database knows is not found here; the test of the key in the
        // garden relies on that. Several entities of one name are returned together, so a size
        // check also catches an unwanted second one.
        return this->entityManager->GetEntitiesByAttr(Attr::Attribute(Attr::Name, zString(name)), true, false);
    }
    // a carried item of the template id
    Ptr<Game::Entity> Carried(const char* name, const char* id)
    {
        // The item is made as a live entity first and then added at the end of the inventory. The
        // order of the calls is therefore the order a count works through.
        Ptr<Game::Entity> item = this->Item(name, id, {});
        this->inventory->AddItem(item);
        return item;
    }

    Ptr<Game::Entity> tobin;
};

// The two destinations differ by one unit on x: (2, 0, 3) becomes (3, 0, 3). Because Tobin is
// turned by a quarter, a step along his own x axis would end up on z instead, which is how the
// test tells the world's axis from his.
TEST_F(EntityCreationTest, SpawnPlacesTheNewEntityAtTheTargetAndSpawnNearOneAlongTheWorldsXAxis)
{
    struct Row
    {
        const char* where;
        vector3 position;
    };
    const Row rows[] = {{"spawn", vector3(2.0f, 0.0f, 3.0f)}, {"spawnNear", vector3(3.0f, 0.0f, 3.0f)}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.where);
        // What was heard before is dropped, so that the exact comparison below sees this creation
        // alone.
        this->heard.clear();
        const std::string cmd =
            std::string("CreateEntity category=Item templateId=rusty_key entityName=Tobin where=") + row.where;
        Ptr<Actions::Action> action = this->MakeAction(cmd.c_str());
        action->Execute();
        // The action's entity stays the target it was given; the new key has to be looked up by
        // name.
        EXPECT_EQ(this->tobin.get_unsafe(), action->GetEntity());
        zArray<Ptr<Game::Entity>> keys = this->Live("Rusty Key");
        ASSERT_EQ(1, keys.Size());
        EXPECT_TRUE(keys[0]->IsActive());
        // The whole list is compared, so a second message would fail here just as none would.
        EXPECT_EQ((Strings{"Rusty Key:Message::SetTransform Visible=1"}), this->heard);
        // turned as the target is; the step along x is not turned with it
        matrix44 expected = this->tobin->GetMatrix44(Attr::Transform);
        // Only the translation is replaced in a copy of Tobin's matrix, so the comparison covers
        // the rotation too.
        expected.set_translation(row.position);
        EXPECT_TRUE(keys[0]->GetMatrix44(Attr::Transform).isequal(expected, 0.0001f));
        EXPECT_FALSE(this->inventory->IsInInventory(keys[0]));
        // Without this the next row would find two keys and fail its size check.
        this->entityManager->RemoveEntity(keys[0]);
    }
}

// The words for placing are matched with their case: "Spawn" and "SPAWNNEAR" are not among them
// and end up like "inventory".
TEST_F(EntityCreationTest, AnyOtherDestinationPutsTheNewEntityIntoTheInventory)
{
    for (const char* where : {"inventory", "Spawn", "SPAWNNEAR"})
    {
        SCOPED_TRACE(where);
        this->heard.clear();
        const std::string cmd =
            std::string("CreateEntity category=Item templateId=oil_can entityName=Tobin where=") + where;
        this->MakeAction(cmd.c_str())->Execute();
        ASSERT_FALSE(this->inventory->GetItems().IsEmpty());
        // The cans of earlier rounds are still carried, but the newest is last, so Back() is the
        // one just made.
        Game::Entity* made = this->inventory->GetItems().Back();
        EXPECT_STREQ("oil_can", made->GetString(Attr::Id).Get());
        EXPECT_TRUE(made->GetBool(Attr::Inventory));
        EXPECT_TRUE(made->IsActive());
        // not placed
        EXPECT_TRUE(this->heard.empty());
    }
    // Nothing is removed between the rounds. Three creations of one template give three separate
    // items, not one that is replaced.
    EXPECT_EQ(3, this->inventory->GetItems().Size());
}

// The checks come at different times: a missing "where" stops the engine while the command is
// read, before any Execute, whereas the target's name is first needed when the action runs.
TEST_F(EntityCreationTest, CreateEntityStopsWithoutItsArgumentsOrTarget)
{
    EXPECT_ENGINE_DEATH(this->MakeAction("CreateEntity category=Item templateId=oil_can"), "'where'");
    EXPECT_ENGINE_DEATH(this->MakeAction("CreateEntity category=Item templateId=oil_can where=spawn")->Execute(),
                        "this->targetEntityName.IsValid\\(\\)");
    // A name that is given but belongs to nobody passes the check for an empty name and fails in
    // the lookup.
    EXPECT_ENGINE_DEATH(
        this->MakeAction("CreateEntity category=Item templateId=oil_can where=spawn entityName=Nobody")->Execute(),
        "GetEntityByAttr failed, no entity found \\(attr: Name=Nobody\\)");
}

// Without a count one coin goes. With count=2 the first two go and Coin 3 stays, a count of 5
// takes the three there are without failing, and all=true wins even over count=0.
TEST_F(EntityCreationTest, DestroyEntityDeletesTheFirstCountCarriedItemsOfTheTemplateOrAll)
{
    struct Row
    {
        const char* cmd;
        std::vector<bool> deleted;   // of the three carried coins, in inventory order
    };
    const Row rows[] = {
        {"DestroyEntity category=Item templateId=coin", {true, false, false}},
        {"DestroyEntity category=Item templateId=coin count=2", {true, true, false}},
        {"DestroyEntity category=Item templateId=coin count=5", {true, true, true}},
        {"DestroyEntity category=Item templateId=coin count=0 all=true", {true, true, true}},
        {"DestroyEntity category=Item templateId=coin count=0", {false, false, false}},
        {"DestroyEntity category=Item templateId=button all=true", {false, false, false}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.cmd);
        // These references keep a deleted coin's object alive, so it can still be asked whether it
        // is active.
        std::vector<Ptr<Game::Entity>> coins;
        for (const char* name : {"Coin 1", "Coin 2", "Coin 3"})
        {
            coins.push_back(this->Carried(name, "coin"));
        }
        // a coin lying about is not carried and stays
        Ptr<Game::Entity> lying = this->Item("Coin 4", "coin", {});
        this->MakeAction(row.cmd)->Execute();
        // A destroyed entity stays active until the next frame, so one is run before the coins are
        // checked.
        this->gameServer->OnFrame();
        for (size_t i = 0; i < coins.size(); i++)
        {
            SCOPED_TRACE(i);
            // One flag answers both questions: a deleted coin is inactive and no longer carried, a
            // kept one is active and still carried.
            EXPECT_EQ(row.deleted[i], !coins[i]->IsActive());
            EXPECT_EQ(row.deleted[i], !this->inventory->IsInInventory(coins[i]));
        }
        EXPECT_TRUE(lying->IsActive());
        for (Ptr<Game::Entity>& coin : coins)
        {
            if (coin->IsActive())
            {
                // A coin left over from this row would stand first in the inventory, and the next
                // row's count would take it instead of its own Coin 1.
                this->inventory->RemoveItem(coin);
                this->entityManager->RemoveEntity(coin);
            }
        }
        this->entityManager->RemoveEntity(lying);
        this->gameServer->OnFrame();
    }
}

TEST_F(EntityCreationTest, DestroyEntityByNameTakesACarriedEntityOutOfTheInventoryFirstAndIgnoresATemplate)
{
    Ptr<Game::Entity> coin = this->Carried("Coin", "coin");
    Ptr<Game::Entity> other = this->Carried("Other", "coin");
    // Both coins are of the template and all=true is given, so Other would go as well if the
    // template counted beside a name.
    this->MakeAction("DestroyEntity item=Coin category=Item templateId=coin all=true")->Execute();
    // out of the inventory at once, deleted at the next frame
    EXPECT_FALSE(this->inventory->IsInInventory(coin));
    // The entity's own flag is cleared along with its place in the list.
    EXPECT_FALSE(coin->GetBool(Attr::Inventory));
    EXPECT_TRUE(coin->IsActive());
    this->gameServer->OnFrame();
    EXPECT_FALSE(coin->IsActive());
    EXPECT_TRUE(this->inventory->IsInInventory(other));
    EXPECT_TRUE(other->IsActive());
}

TEST_F(EntityCreationTest, DestroyEntityByNameLoadsAnEntityOfTheLevelThatIsNotLoaded)
{
    // the rusty key lies in the garden, which is not loaded
    ASSERT_TRUE(this->Live("Rusty Key").IsEmpty());
    this->MakeAction("DestroyEntity item=\"Rusty Key\"")->Execute();
    this->gameServer->OnFrame();
    // The database is asked, because an empty result from Live could also mean that the key is
    // merely not loaded.
    EXPECT_TRUE(this->QueryFile("SELECT Name FROM _Instance_Item WHERE Name = 'Rusty Key'").empty());
    EXPECT_ENGINE_DEATH(this->MakeAction("DestroyEntity item=Nobody")->Execute(),
                        "GetEntityByAttr failed, no entity found \\(attr: Name=Nobody\\)");
    // a name reaches the database as a value, quotes and all
    EXPECT_ENGINE_DEATH(this->MakeAction("DestroyEntity item=\"Mara's Can' OR '1'='1\"")->Execute(),
                        "no entity found \\(attr: Name=Mara's Can' OR '1'='1\\)");
    // neither a name nor a template: nothing, and the check says why
    Ptr<Actions::Action> nothing = this->MakeAction("DestroyEntity category=Item");
    // Execute gets through without stopping here, so the check has to be called by itself.
    nothing->Execute();
    EXPECT_ENGINE_DEATH(nothing->AssertValid(), "Invalid parameter count");
}

TEST_F(EntityCreationTest, PendingCreationsAndDestructionsKeepTheirFieldsThroughASave)
{
    struct Row
    {
        const char* cmd;
        // A string ends in "*", so a lone "*" is an empty one. In the second row Coin is the item,
        // then come the empty category, template and storage, the default count of 1 and all as
        // false.
        const char* saved;
    };
    const Row rows[] = {
        {"CreateEntity category=Item templateId=rusty_key where=spawnNear entityName=Tobin",
         "Actions::CreateEntity;none*;0.000000;Item*;rusty_key*;spawnNear*;Tobin*;"},
        {"DestroyEntity item=Coin", "Actions::DestroyEntity;none*;0.000000;Coin*;*;*;*;1;false;"},
        {"DestroyEntity category=Item templateId=coin storage=Chest count=2 all=true",
         "Actions::DestroyEntity;none*;0.000000;*;Item*;coin*;Chest*;2;true;"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.cmd);
        this->ExpectSaved(row.cmd, row.saved);
    }
    // read back, a creation still works
    Ptr<Actions::Action> read = this->RoundTrip(this->MakeAction(rows[0].cmd));
    read->Execute();
    ASSERT_EQ(1, this->Live("Rusty Key").Size());
    EXPECT_TRUE(this->Live("Rusty Key")[0]->GetMatrix44(Attr::Transform).translation().isequal(
        vector3(3.0f, 0.0f, 3.0f), 0.0001f));
}
}
