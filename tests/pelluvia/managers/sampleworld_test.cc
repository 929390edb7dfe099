// The sample world's entity categories, read from the built data folder as the program reads
// them: a new game copies the world database into the profile, the category manager loads a
// level's instance rows and the entity manager finds entities in them. The managers of the
// globals, the time and the blueprints on the same data.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "attr/frameworkattributes.h"
#include "file/zfileserver2.h"
#include "foundation/factory.h"
#include "foundation/ptr.h"
#include "game/gametimesource.h"
#include "game/server.h"
#include "kernel/ztimeserver.h"
#include "managers/categorymanager.h"
#include "managers/entitymanager.h"
#include "managers/factorymanager.h"
#include "managers/globalattrsmanager.h"
#include "managers/timemanager.h"
#include "pelluvia/db2/serverfixture.h"
#include "pelluvia/managers/entityworld.h"
#include "pelluvia/managers/samplegameworld.h"
#include "pelluvia/managers/samplegameproperties.h"

namespace
{
// the bare entities of the framework: the sample's game properties are stand-ins here
class SampleCategoriesTest : public sampletest::SampleGameWorldTest
{
protected:
    void SetUp() override
    {
        sampletest::SampleGameWorldTest::SetUp();
        Managers::EntityManager::SetEntityCreator(&entityworld::CreateBareEntity);
    }
    void TearDown() override
    {
        this->entities->RemoveAllEntities();
        Managers::EntityManager::SetEntityCreator(nullptr);
        sampletest::SampleGameWorldTest::TearDown();
    }
};

TEST_F(SampleCategoriesTest, EveryCategoryOfTheSampleWorldLoads)
{
    // with the anim-set objects (the table, the flower bed), the things only looked at and the
    // story's objects with scripts; the doors out, the area, timed and labyrinth triggers and
    // the sound objects; the shut gate's wall; the gate's cut-scene camera; the flower bed's click trigger
    ASSERT_EQ(33, this->categories->GetNumCategories());
    // the action manager's hidden entity is made from its template
    EXPECT_EQ(1, this->categories->GetTemplateTable("ActionDummy")->GetNumRows());
    EXPECT_TRUE(this->categories->HasTemplateTable("Item"));
    // the oil can, the rusty key, the oiled key (made by combining) and the letter
    EXPECT_EQ(4, this->categories->GetTemplateTable("Item")->GetNumRows());
    EXPECT_FALSE(this->categories->HasTemplateTable("Tree"));
    // the default interactions of a click, in their order, and no entity of them
    EXPECT_EQ(4, this->categories->GetTemplateTable("defaultactions")->GetNumRows());
    EXPECT_FALSE(this->categories->GetCategory("defaultactions").HasInstanceDataset());
    EXPECT_TRUE(this->categories->GetCategory("Levels").IsSpecial());

    this->categories->LoadInstances("cottage");
    // each level row belongs to its own level; the cottage has its room and its crate, the oil
    // can, the letter, the storm lamp, its start camera, its game camera and its two set-up markers (the table's
    // and the safe's), its daylight and its lamp, Tobin and Mara, its wooden floor as a ground, and
    // the wall safe with its six number wheels, its handle and the camera trigger before it, the
    // table and the safe (where the letter is taken) as anim-set objects, the shelf and the set-up
    // marker of its close-up, its door to the garden and the sound object of the chapter's music
    EXPECT_EQ(30, this->categories->GetNumInstances());
    // the garden its ground, its surroundings, its sky and the sign by the gate, the rusty key,
    // the oiled key (carried hidden), the apple tree, the gate, its start camera, its sun, its two
    // looks (the doorstep's and the garden's), the flower bed's animation marker, the two
    // position markers where Tobin kneels and stands up, Mara's three waypoints, its own Tobin,
    // its gravel as a ground, its game camera and the three markers of its camera path, and the
    // flower bed and the gate as anim-set objects, and the bell rope by the gate; the cottage's wall with its
    // door and the door's exit, the path's bell trigger, the lighthouse's beam, the three
    // stepping stones and the sea; the shut gate's wall; the gate's cut-scene camera; the flower bed that takes clicks;
    // the chapter's music
    this->categories->LoadInstances("garden");
    EXPECT_EQ(40, this->categories->GetNumInstances());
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
        // the story's items belong to no layer: they load whatever the graphics quality
        {"cottage", "Oil Can", 1.0f, 5.0f, ""},
        {"cottage", "lagerliste", 3.85f, 0.0f, ""},
        {"garden", "Rusty Key", -1.3f, 0.0f, ""},   // in the flower bed; a NULL radius reads as the default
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
    EXPECT_EQ(31, this->categories->GetNumInstances());
}
}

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
    // with the idle alternatives' interval and spread
    EXPECT_EQ(9, globals->GetAttrs().GetAttrs().Size()) << "every column of the sample's row";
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
            // asleep: the bodies and graphics of the live pool want world services this test has not
            Game::Entity* entity =
                factory->CreateEntityByCategory(category.GetName(), rows, row, Game::Entity::SleepingPool);
            entities->AttachEntity(entity);
            built.push_back(std::string(category.GetName().Get()) + ":" + entity->GetString(Attr::Id).Get());
        }
    }
    std::sort(built.begin(), built.end());
    EXPECT_EQ((std::vector<std::string>{"AnimSetObject:safe_set", "AnimSetObject:table_set", "Camera:cottage_start_camera",
                                        "CameraMarker:cottage_safe_view", "CameraMarker:cottage_shelf_view",
                                        "CameraMarker:cottage_table_view",
                                        "CameraTrigger:safe_cam_trigger", "ClickExit:cottage_garden_door",
                                        "GameCamera:cottage_game_camera",
                                        "GroundMeshes:cottage_floor", "Item:cottage_lamp_item", "Item:letter", "Item:oil_can",
                                        "Levels:cottage", "Light:cottage_daylight", "Light:cottage_lamp",
                                        "LookAtItem:cottage_shelf", "NPC:mara", "PC:tobin", "Safe:tresor", "SafeHandle:griff",
                                        "SafeWheel:tresorrad", "SafeWheel:tresorrad", "SafeWheel:tresorrad",
                                        "SafeWheel:tresorrad", "SafeWheel:tresorrad", "SafeWheel:tresorrad",
                                        "SoundObject:cottage_music"}),
              built);
    entities->RemoveAllEntities();
}

// Every property the sample's blueprints name is built: the framework's own for real, the game's
// (listed in samplegameproperties.cc, built for real by the game's tests) as the stand-in. A
// name that is neither, a misspelt framework property for one, is unknown to the factory.
TEST_F(ManagersSampleWorldTest, EveryPropertyTheSampleBluePrintsNameExists)
{
    zFileServer2::Instance()->SetAssign("data", BRINHOLT_DATA_DIR "/data/");
    Ptr<Managers::FactoryManager> factory = Managers::FactoryManager::Create();
    ASSERT_GT(factory->GetNumBluePrints(), 0);
    std::vector<std::string> gameProperties;
    for (int i = 0; i < factory->GetNumBluePrints(); i++)
    {
        const Managers::FactoryManager::BluePrint& bluePrint = factory->GetBluePrintAt(i);
        EXPECT_STREQ("Entity", bluePrint.cppClass.Get()) << bluePrint.type.Get();
        for (int p = 0; p < bluePrint.properties.Size(); p++)
        {
            const zString& name = bluePrint.properties[p];
            SCOPED_TRACE(std::string(bluePrint.type.Get()) + ": " + name.Get());
            zString className("Properties::");
            className.Append(name);
            ASSERT_TRUE(Foundation::Factory::Instance()->ClassExists(className)) << "no such property class";
            Ptr<Game::Property> property = factory->CreateProperty(name);
            ASSERT_TRUE(property.isvalid());
            const bool standIn = property->IsA(samplegame::GamePropertyStandIn::RTTI) ||
                                 (property->GetRtti() == samplegame::FrameworkStandInOf(name));
            // a listed name that the framework has a class of is no game property
            EXPECT_EQ(samplegame::IsGameProperty(name), standIn);
            if (standIn)
            {
                gameProperties.push_back(name.Get());
            }
            else
            {
                EXPECT_EQ(className, zString(property->GetRtti()->GetName()));
            }
        }
    }
    // every listed game property is one the blueprints name, so the list does not outlive its use
    for (int i = 0; i < samplegame::NumGamePropertyNames; i++)
    {
        EXPECT_NE(gameProperties.end(),
                  std::find(gameProperties.begin(), gameProperties.end(), samplegame::GamePropertyNames[i]))
            << samplegame::GamePropertyNames[i];
    }
}
}
