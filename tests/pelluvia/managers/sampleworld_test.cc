// The sample world's entity categories, read from the built data folder as the program reads
// them: a new game copies the world database into the profile, the category manager loads a
// level's instance rows and the entity manager finds entities in them.
#include <gtest/gtest.h>

#include "attr/frameworkattributes.h"
#include "file/zfileserver2.h"
#include "game/server.h"
#include "managers/categorymanager.h"
#include "managers/entitymanager.h"
#include "pelluvia/db2/serverfixture.h"
#include "pelluvia/managers/entityworld.h"

namespace
{
class SampleCategoriesTest : public db2test::ServerTest
{
protected:
    void SetUp() override
    {
        db2test::ServerTest::SetUp();
        zFileServer2::Instance()->SetAssign("export", BRINHOLT_DATA_DIR "/export");
        ASSERT_TRUE(this->server->NewGame(this->profile));
        this->gameServer = Game::Server::Create();
        ASSERT_TRUE(this->gameServer->Open());
        this->categories = Managers::CategoryManager::Create();
        this->entities = Managers::EntityManager::Create();
        this->gameServer->AttachManager(this->categories);
        this->gameServer->AttachManager(this->entities);
        Managers::EntityManager::SetEntityCreator(&entityworld::CreateBareEntity);
    }
    void TearDown() override
    {
        this->entities->RemoveAllEntities();
        this->gameServer->Close();
        Managers::EntityManager::SetEntityCreator(nullptr);
        this->entities = 0;
        this->categories = 0;
        this->gameServer = 0;
        db2test::ServerTest::TearDown();
    }

    Ptr<Game::Server> gameServer;
    Ptr<Managers::CategoryManager> categories;
    Ptr<Managers::EntityManager> entities;
};

TEST_F(SampleCategoriesTest, EveryCategoryOfTheSampleWorldLoads)
{
    ASSERT_EQ(4, this->categories->GetNumCategories());
    EXPECT_TRUE(this->categories->HasTemplateTable("Item"));
    EXPECT_EQ(3, this->categories->GetTemplateTable("Item")->GetNumRows());
    EXPECT_FALSE(this->categories->HasTemplateTable("Tree"));
    EXPECT_TRUE(this->categories->GetCategory("Levels").IsSpecial());

    this->categories->LoadInstances("cottage");
    // each level row belongs to its own level; the cottage has its room, the oil can and the letter
    EXPECT_EQ(4, this->categories->GetNumInstances());
    // the garden its ground, the rusty key and the apple tree
    this->categories->LoadInstances("garden");
    EXPECT_EQ(4, this->categories->GetNumInstances());
}

TEST_F(SampleCategoriesTest, TheItemsCarryTheirPlacementLayersAndTriggerRadius)
{
    struct Case
    {
        const char* level;
        const char* name;
        float x;
        float triggerRadius;
        const char* layers;
    };
    const Case cases[] = {
        {"cottage", "Oil Can", 1.0f, 5.0f, "items"},
        {"cottage", "Letter", 1.0f, 0.0f, "items quest"},
        {"garden", "Rusty Key", 3.0f, 0.0f, "items quest"},   // a NULL radius reads as the default
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        this->categories->LoadInstances(c.level);
        Game::Entity* item = this->entities->GetEntityByName(c.name, false);
        ASSERT_NE(nullptr, item);
        EXPECT_EQ(zString("Item"), item->GetCategory());
        EXPECT_FALSE(item->GetGuid(Attr::Guid) == zGuid());
        EXPECT_FLOAT_EQ(c.x, item->GetMatrix44(Attr::Transform).translation().x);
        EXPECT_FLOAT_EQ(c.triggerRadius, item->GetFloat(Attr::EntityTriggerRadius));
        EXPECT_EQ(zString(c.layers), item->GetString(Attr::Layers_));
        vector3 justInside = item->GetMatrix44(Attr::Transform).translation();
        justInside.x += 100.0f + c.triggerRadius - 0.01f;
        EXPECT_TRUE(this->entities->IsInActivityRange(item, justInside));
        justInside.x += 0.02f;
        EXPECT_FALSE(this->entities->IsInActivityRange(item, justInside));
        this->entities->RemoveAllEntities();
    }
}

TEST_F(SampleCategoriesTest, AnItemOfTheOtherLevelIsFoundInTheDatabaseAsleep)
{
    this->categories->LoadInstances("cottage");
    EXPECT_FALSE(this->entities->ExistsLiveEntityByName("Rusty Key"));
    Game::Entity* key = this->entities->GetEntityByName("Rusty Key", false);
    ASSERT_NE(nullptr, key);
    EXPECT_EQ(Game::Entity::SleepingPool, key->GetEntityPool());
    EXPECT_EQ(zString("garden"), key->GetString(Attr::Level_));
    EXPECT_EQ(5, this->categories->GetNumInstances());
}
}
