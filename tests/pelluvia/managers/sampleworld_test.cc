// The managers on the sample world database, read from the built data folder as the program
// reads it: a new game copies "export:db/world.db4" into the profile and opens the copy.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "attr/frameworkattributes.h"
#include "file/zfileserver2.h"
#include "foundation/ptr.h"
#include "game/gametimesource.h"
#include "game/server.h"
#include "kernel/ztimeserver.h"
#include "managers/categorymanager.h"
#include "managers/entitymanager.h"
#include "managers/factorymanager.h"
#include "managers/globalattrsmanager.h"
#include "managers/timemanager.h"
#include "serverfixture.h"

namespace
{
class ManagersSampleWorldTest : public db2test::ServerTest
{
protected:
    void SetUp() override
    {
        db2test::ServerTest::SetUp();
        zFileServer2::Instance()->SetAssign("export", BRINHOLT_DATA_DIR "/export");
        ASSERT_TRUE(this->server->NewGame(this->profile));
        this->gameServer = Game::Server::Create();
        this->gameServer->Open();
    }
    void TearDown() override
    {
        this->gameServer->Close();
        this->gameServer = 0;
        db2test::ServerTest::TearDown();
    }

    Ptr<Game::Server> gameServer;
};

TEST_F(ManagersSampleWorldTest, ANewGameStartsInTheCottageWithTheSamplesGlobals)
{
    Ptr<Managers::GlobalAttrsManager> globals = Managers::GlobalAttrsManager::Create();
    this->gameServer->AttachManager(globals);
    ASSERT_TRUE(globals->HasAttr(Attr::CurrentLevel));
    EXPECT_STREQ("cottage", globals->GetAttr(Attr::CurrentLevel).GetString().Get());
    EXPECT_EQ(7, globals->GetAttrs().GetAttrs().Size()) << "every column of the sample's row";
    EXPECT_EQ(0, globals->GetAttr(Attr::AttrId(zString("BellRings"))).GetInt());
}

TEST_F(ManagersSampleWorldTest, ANewGamesTimeSourcesStartAtZeroWithFactorOne)
{
    zTimeServer::Instance()->StopTime();
    Ptr<Managers::TimeManager> time = Managers::TimeManager::Create();
    this->gameServer->AttachManager(time);
    Ptr<Game::GameTimeSource> game = Game::GameTimeSource::Create();
    time->AttachTimeSource(game);
    game->SetTimeFactor(3.0f);
    game->UpdateTime(0.2);

    this->gameServer->Load();
    EXPECT_EQ(0.0, game->GetTime());
    EXPECT_EQ(1.0f, game->GetTimeFactor());
}

// The entity loader's walk over the sample's cottage: one entity per loaded instance row of
// every category but "Tree" and "_Environment", each built from its blueprint.
TEST_F(ManagersSampleWorldTest, TheSampleBluePrintsBuildTheCottagesEntities)
{
    zFileServer2::Instance()->SetAssign("data", BRINHOLT_DATA_DIR "/data/");
    Ptr<Managers::CategoryManager> categories = Managers::CategoryManager::Create();
    Ptr<Managers::EntityManager> entities = Managers::EntityManager::Create();
    Ptr<Managers::FactoryManager> factory = Managers::FactoryManager::Create();
    this->gameServer->AttachManager(categories);
    this->gameServer->AttachManager(entities);
    this->gameServer->AttachManager(factory);
    categories->LoadInstances("cottage");

    std::vector<std::string> built;
    for (int i = 0; i < categories->GetNumCategories(); i++)
    {
        const Managers::CategoryManager::Category& category = categories->GetCategoryAt(i);
        if (!category.HasInstanceDataset() || (category.GetName() == "Tree") || (category.GetName() == "_Environment"))
        {
            continue;
        }
        Db2::ValueTable* rows = categories->GetInstanceTable(category.GetName());
        for (int row = 0; row < rows->GetNumRows(); row++)
        {
            Game::Entity* entity =
                factory->CreateEntityByCategory(category.GetName(), rows, row, Game::Entity::LivePool);
            entities->AttachEntity(entity);
            built.push_back(std::string(category.GetName().Get()) + ":" + entity->GetString(Attr::Id).Get());
        }
    }
    std::sort(built.begin(), built.end());
    EXPECT_EQ((std::vector<std::string>{"Item:letter", "Item:oil_can", "Levels:cottage"}), built);
    entities->RemoveAllEntities();
}

TEST_F(ManagersSampleWorldTest, EveryPropertyTheSampleBluePrintsNameExists)
{
    zFileServer2::Instance()->SetAssign("data", BRINHOLT_DATA_DIR "/data/");
    Ptr<Managers::FactoryManager> factory = Managers::FactoryManager::Create();
    ASSERT_GT(factory->GetNumBluePrints(), 0);
    for (int i = 0; i < factory->GetNumBluePrints(); i++)
    {
        const Managers::FactoryManager::BluePrint& bluePrint = factory->GetBluePrintAt(i);
        EXPECT_STREQ("Entity", bluePrint.cppClass.Get()) << bluePrint.type.Get();
        for (int p = 0; p < bluePrint.properties.Size(); p++)
        {
            SCOPED_TRACE(bluePrint.properties[p].Get());
            Ptr<Game::Property> property = factory->CreateProperty(bluePrint.properties[p]);
            EXPECT_TRUE(property.isvalid());
        }
    }
}
}
