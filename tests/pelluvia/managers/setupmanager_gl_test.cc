// Building and cleaning up worlds with the set-up manager over the whole engine: empty worlds
// for the menus, the world of a level of the sample's database, and the clean-up that saves
// the world into the current game.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "attr/frameworkattributes.h"
#include "db2/reader.h"
#include "graphics/cell.h"
#include "graphics/level.h"
#include "pelluvia/loader/levelworld.h"
#include "physics/meshcache.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

using loadertest::LevelWorldTest;

namespace
{
using Strings = std::vector<std::string>;

class SetupManagerGlTest : public LevelWorldTest
{
protected:
    // an item made from the oil can's template, live in the world
    void AddItem()
    {
        Game::Entity* item = this->factory->CreateEntityByTemplate("Item", "oil_can", Game::Entity::LivePool);
        this->entities->AttachEntity(item);
        ASSERT_TRUE(this->entities->HasActiveEntities());
    }
    // "CurrentLevel" as stored in the game's database
    static std::string StoredCurrentLevel()
    {
        Ptr<Db2::Reader> reader = Db2::Reader::Create();
        reader->SetTableName("_Globals");
        EXPECT_TRUE(reader->Open());
        EXPECT_EQ(1, reader->GetNumRows());
        reader->SetToRow(0);
        const std::string level = reader->GetString(Attr::CurrentLevel).Get();
        reader->Close();
        return level;
    }
    // the texts shown from the first of first on, in order
    Strings TextsFrom(const std::string& first) const
    {
        const Strings texts = this->loader->Texts();
        return Strings(std::find(texts.begin(), texts.end(), first), texts.end());
    }
};
}

TEST_F(SetupManagerGlTest, TwoEmptyWorldsInARowLeaveNoEntity)
{
    for (int round = 0; round < 2; round++)
    {
        this->setup->SetupEmptyWorld();
        EXPECT_TRUE(this->game->IsStarted());
        EXPECT_TRUE(this->navigation->IsOpen());
        EXPECT_TRUE(Physics::MeshCache::Instance()->IsOpen());
        EXPECT_NE(nullptr, this->physics->GetLevel());
        ASSERT_NE(nullptr, this->graphics->GetLevel());
        const bbox3& box = this->graphics->GetLevel()->GetRootCell()->GetBox();
        EXPECT_FLOAT_EQ(-500.0f, box.vmin.x);
        EXPECT_FLOAT_EQ(-100.0f, box.vmin.y);
        EXPECT_FLOAT_EQ(500.0f, box.vmax.z);
        // a menu may place something in its world; the clean-up takes it away
        this->AddItem();
        this->setup->CleanupWorld();
        EXPECT_FALSE(this->entities->HasActiveEntities()) << "round " << round;
    }
}

TEST_F(SetupManagerGlTest, CleaningUpLeavesNoLevelAndClosesNavigation)
{
    this->setup->SetupEmptyWorld();
    this->setup->CleanupWorld();
    EXPECT_FALSE(this->game->IsStarted());
    EXPECT_EQ(nullptr, this->graphics->GetLevel());
    EXPECT_EQ(nullptr, this->physics->GetLevel());
    EXPECT_FALSE(this->navigation->IsOpen());
    EXPECT_FALSE(Physics::MeshCache::Instance()->IsOpen());
}

TEST_F(SetupManagerGlTest, SettingUpOverALiveWorldIsAnError)
{
    this->setup->SetupEmptyWorld();
    this->AddItem();
    EXPECT_ENGINE_DEATH(this->setup->SetupEmptyWorld(),
                        testenv::EscapeRegex("!EntityManager::Instance()->HasActiveEntities()"));
    EXPECT_ENGINE_DEATH(this->setup->SetupWorld(),
                        testenv::EscapeRegex("!EntityManager::Instance()->HasActiveEntities()"));
}

TEST_F(SetupManagerGlTest, TheWorldOfTheCurrentLevelLoadsAndStartsBehindTheLoadingScreen)
{
    this->setup->SetCurrentLevel("orchard");
    EXPECT_STREQ("orchard", this->setup->GetCurrentLevel().Get());
    this->loader->OpenProgressIndicator();
    this->setup->SetupWorld();

    EXPECT_TRUE(this->game->IsStarted());
    EXPECT_TRUE(this->navigation->IsOpen());
    EXPECT_EQ((Strings{"lamp", "orchard", "watering_can"}), this->EntityIds());
    // after the level loader, the game server's load pass, then the start
    EXPECT_EQ((Strings{"Level Loader Done...", "Calling OnLoad() on loaded entities...",
                       "Calling OnLoad() on manager 'Managers::CategoryManager'",
                       "Calling OnLoad() on manager 'Managers::GlobalAttrsManager'",
                       "Calling OnLoad() on manager 'Managers::EntityManager'",
                       "Calling OnLoad() on manager 'Managers::SetupManager'",
                       "Calling OnLoad() on manager 'Managers::FactoryManager'",
                       "Calling OnLoad() on manager 'Managers::EnvEntityManager'", "Game::Server::Load() done!",
                       "Starting Game World...", "After Start Game World..."}),
              this->TextsFrom("Level Loader Done..."));
}

TEST_F(SetupManagerGlTest, CleaningUpSavesTheWorldIntoTheCurrentGame)
{
    this->setup->SetCurrentLevel("orchard");
    this->loader->OpenProgressIndicator();
    this->setup->SetupWorld();
    // the player walks to the garden and leaves without saving
    this->setup->SetCurrentLevel("garden");
    this->setup->CleanupWorld();
    EXPECT_EQ("garden", StoredCurrentLevel());
    EXPECT_FALSE(this->entities->HasActiveEntities());
}

TEST_F(SetupManagerGlTest, WithoutADatabaseTheWorldIsRemovedUnsaved)
{
    this->setup->SetupEmptyWorld();
    this->AddItem();
    this->db->CloseDatabase();
    this->setup->CleanupWorld();
    EXPECT_FALSE(this->entities->HasActiveEntities());
    EXPECT_EQ(nullptr, this->graphics->GetLevel());
}

TEST_F(SetupManagerGlTest, TheCurrentLevelIsEmptyBeforeOneIsSet)
{
    this->globals->ClearAttrs();
    EXPECT_STREQ("", this->setup->GetCurrentLevel().Get());
    this->setup->SetCurrentLevel("attic");
    EXPECT_STREQ("attic", this->setup->GetCurrentLevel().Get());
}
