// The environment-entity manager over a graphics level of the test's own scene objects, the
// built data folder's composites ("physics:") and a current game whose world knows the
// category "_Environment": which rows share the one environment entity and which get one of
// their own, and what the shared entity's two properties receive. The properties that own
// entities are made by name; where this build has none of that name, stand-ins that log their
// activation take the name.
#include "managers/enventitymanager.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "attr/frameworkattributes.h"
#include "db2/factory.h"
#include "db2/server.h"
#include "db2/valuetable.h"
#include "file/zfileserver2.h"
#include "foundation/factory.h"
#include "game/server.h"
#include "loader/userprofile.h"
#include "managers/categorymanager.h"
#include "managers/entitymanager.h"
#include "managers/factorymanager.h"
#include "pelluvia/util/gfxutilfixture.h"
#include "physics/level.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace enventitytest
{
std::vector<std::string>& ActivationLog()
{
    static std::vector<std::string> log;
    return log;
}

// a property that notes its activation, standing in for a framework property made by name
class StandInProperty : public Game::Property
{
    FOUNDATION_DECLARE_CLASS(StandInProperty);

public:
    void OnActivate() override
    {
        Game::Property::OnActivate();
        ActivationLog().push_back(this->GetRtti()->GetName().Get());
    }
};

class GraphicsStandIn : public StandInProperty
{
    FOUNDATION_DECLARE_CLASS(GraphicsStandIn);
};

class PathAnimStandIn : public StandInProperty
{
    FOUNDATION_DECLARE_CLASS(PathAnimStandIn);
};

class PhysicsStandIn : public StandInProperty
{
    FOUNDATION_DECLARE_CLASS(PhysicsStandIn);
};
}

FOUNDATION_IMPLEMENT_CLASS(enventitytest::StandInProperty, "enventitytest::StandInProperty", Game::Property);
FOUNDATION_IMPLEMENT_CLASS(enventitytest::GraphicsStandIn, "enventitytest::GraphicsStandIn",
                           enventitytest::StandInProperty);
FOUNDATION_IMPLEMENT_CLASS(enventitytest::PathAnimStandIn, "enventitytest::PathAnimStandIn",
                           enventitytest::StandInProperty);
FOUNDATION_IMPLEMENT_CLASS(enventitytest::PhysicsStandIn, "enventitytest::PhysicsStandIn",
                           enventitytest::StandInProperty);

namespace
{
using Managers::EnvEntityManager;
using gfxutiltest::ExpectNear;

// a row of the level's environment table
struct Row
{
    const char* id;
    const char* graphics;
    const char* animPath;
    matrix44 transform;
};

class EnvEntityManagerTest : public gfxutiltest::GfxUtilTest
{
protected:
    void SetUp() override
    {
        gfxutiltest::GfxUtilTest::SetUp();
        enventitytest::ActivationLog().clear();
        RegisterStandIn("Properties::GraphicsProperty", &enventitytest::GraphicsStandIn::RTTI);
        RegisterStandIn("Properties::PathAnimProperty", &enventitytest::PathAnimStandIn::RTTI);
        RegisterStandIn("Properties::PhysicsProperty", &enventitytest::PhysicsStandIn::RTTI);

        // the scene objects: "scenery/floor" has the sample floor's collide mesh as its
        // composite, "scenery/crate" the sample crate's movable body, "scenery/rock" none
        this->WriteObject("scenery/floor", "");
        this->WriteObject("scenery/crate", "");
        this->WriteObject("scenery/rock", "");
        zFileServer2* fs = zFileServer2::Instance();
        const std::string physicsDir = testenv::MakeTempDir("physics");
        std::filesystem::remove_all(physicsDir);
        std::filesystem::create_directories(physicsDir + "/scenery");
        for (const char* name : {"floor", "crate"})
        {
            std::filesystem::copy_file(std::string(BRINHOLT_DATA_DIR "/export/physics/") + name + ".xml",
                                       physicsDir + "/scenery/" + name + ".xml");
        }
        fs->SetAssign("physics", (physicsDir + "/").c_str());

        // a world that knows the environment category, copied into a new game
        fs->SetAssign("user", testenv::MakeTempDir("user").c_str());
        fs->SetAssign("export", testenv::MakeTempDir("export").c_str());
        fs->MakePath("export:db");
        const std::string worldPath = fs->ManglePath("export:db/world.db4").Get();
        std::filesystem::remove(worldPath);
        sqlite3* world = nullptr;
        ASSERT_EQ(SQLITE_OK, sqlite3_open(worldPath.c_str(), &world));
        const char* sql =
            "CREATE TABLE '_Categories' (\"CategoryName\" TEXT PRIMARY KEY ON CONFLICT REPLACE, "
            "\"IsVirtualCategory\" INTEGER, \"IsSpecialCategory\" INTEGER, \"CategoryTemplateTable\" TEXT, "
            "\"CategoryInstanceTable\" TEXT);"
            "INSERT INTO _Categories VALUES ('_Environment', 0, 1, '', '_Instance__Environment');"
            "CREATE TABLE '_Instance__Environment' (\"Guid\" BLOB PRIMARY KEY ON CONFLICT REPLACE, "
            "\"_ID\" TEXT, \"_Level\" TEXT, \"Graphics\" TEXT, \"AnimPath\" TEXT, \"Transform\" BLOB);";
        ASSERT_EQ(SQLITE_OK, sqlite3_exec(world, sql, nullptr, nullptr, nullptr));
        sqlite3_close(world);
        Loader::UserProfile::SetApplicationNames("V", "A");
        this->dbServer = Db2::Server::Create();
        this->profile = Loader::UserProfile::Create();
        this->profile->SetName("default");
        ASSERT_TRUE(this->dbServer->NewGame(this->profile));

        this->gameServer = Game::Server::Create();
        this->gameServer->Open();
        this->categories = Managers::CategoryManager::Create();
        this->gameServer->AttachManager(this->categories);
        this->entities = Managers::EntityManager::Create();
        this->gameServer->AttachManager(this->entities);
        this->factory = Managers::FactoryManager::Create();
        this->gameServer->AttachManager(this->factory);
        this->envEntities = EnvEntityManager::Create();
        this->gameServer->AttachManager(this->envEntities);
        this->categories->LoadInstances("cottage");
        this->table = this->categories->GetInstanceTable("_Environment");
    }

    void TearDown() override
    {
        if (this->gameServer.isvalid())
        {
            this->entities->RemoveAllEntities();
            this->gameServer->Close();
        }
        this->table = 0;
        this->envEntities = 0;
        this->factory = 0;
        this->entities = 0;
        this->categories = 0;
        this->gameServer = 0;
        if (this->dbServer.isvalid() && this->dbServer->IsOpen())
        {
            this->dbServer->CloseDatabase();
        }
        this->dbServer = 0;
        this->profile = 0;
        gfxutiltest::GfxUtilTest::TearDown();
    }

    // the stand-in takes the name unless a class of that name exists
    static void RegisterStandIn(const char* name, const Foundation::Rtti* rtti)
    {
        if (!Foundation::Factory::Instance()->ClassExists(name))
        {
            Foundation::Factory::Instance()->Register(rtti, name);
        }
    }

    // the type record of what the factory makes for the name
    static const Foundation::Rtti* MadeFor(const char* name)
    {
        Ptr<Foundation::RefCounted> probe = Foundation::Factory::Instance()->Create(name);
        return probe->GetRtti();
    }

    // a new row of the environment table, built into an object
    int Add(const Row& row)
    {
        const int index = this->table->AddRow();
        this->table->SetString(this->table->GetColumnIndex(Attr::ID_), index, row.id);
        this->table->SetString(this->table->GetColumnIndex(Attr::Graphics), index, row.graphics);
        this->table->SetString(this->table->GetColumnIndex(Attr::AnimPath), index, row.animPath);
        this->table->SetMatrix44(this->table->GetColumnIndex(Attr::Transform), index, row.transform);
        this->envEntities->CreateEnvironmentObject(this->table, index);
        return index;
    }

    // the entities of the entity manager other than the shared one
    std::vector<Game::Entity*> OwnEntities() const
    {
        std::vector<Game::Entity*> own;
        const zArray<Ptr<Game::Entity>>& all = this->entities->GetEntities();
        for (int i = 0; i < all.Size(); i++)
        {
            if (all[i].get() != this->envEntities->GetEnvironmentEntity())
            {
                own.push_back(all[i].get());
            }
        }
        return own;
    }

    // the type records of the entity's properties, in attach order
    static std::vector<const Foundation::Rtti*> PropertyTypes(Game::Entity* entity)
    {
        std::vector<const Foundation::Rtti*> types;
        for (int i = 0; i < entity->GetProperties().Size(); i++)
        {
            types.push_back(entity->GetProperties()[i]->GetRtti());
        }
        return types;
    }

    Ptr<Loader::UserProfile> profile;
    Ptr<Db2::Server> dbServer;
    Ptr<Game::Server> gameServer;
    Ptr<Managers::CategoryManager> categories;
    Ptr<Managers::EntityManager> entities;
    Ptr<Managers::FactoryManager> factory;
    Ptr<EnvEntityManager> envEntities;
    Ptr<Db2::ValueTable> table;
};

TEST_F(EnvEntityManagerTest, StaticRowsShareOneEntityKeyedByTheirIds)
{
    EXPECT_EQ(nullptr, this->envEntities->GetEnvironmentEntity());
    const matrix44 first = Place(vector3(1.0f, 0.0f, 2.0f));
    const matrix44 second = Place(vector3(-4.0f, 0.0f, 3.0f), 90.0f);
    this->Add({"floor_a", "scenery/floor", "", first});
    Game::Entity* shared = this->envEntities->GetEnvironmentEntity();
    ASSERT_NE(nullptr, shared);
    this->Add({"floor_b", "scenery/floor", "", second});
    this->Add({"rock_1", "scenery/rock", "", first});

    // one game entity for all three, made by the first row: the two properties in that order
    EXPECT_EQ(shared, this->envEntities->GetEnvironmentEntity());
    ASSERT_EQ(1, this->entities->GetEntities().Size());
    EXPECT_EQ(shared, this->entities->GetEntities()[0].get());
    EXPECT_EQ("_Environment", std::string(shared->GetCategory().Get()));
    EXPECT_TRUE(shared->IsActive());
    EXPECT_EQ((std::vector<const Foundation::Rtti*>{&Properties::EnvironmentGraphicsProperty::RTTI,
                                                   &Properties::EnvironmentCollideProperty::RTTI}),
              PropertyTypes(shared));
    EXPECT_TRUE(enventitytest::ActivationLog().empty());

    // each row is its own graphics entry, attached at the row's transform
    Properties::EnvironmentGraphicsProperty* graphics = this->envEntities->GetGraphicsProperty();
    EXPECT_EQ(3, graphics->GetNumEntries());
    const struct
    {
        const char* id;
        matrix44 at;
    } placed[] = {{"floor_a", first}, {"floor_b", second}, {"rock_1", first}};
    for (const auto& p : placed)
    {
        zArray<Ptr<Graphics::Entity>> gfx = this->envEntities->GetGraphicsEntities(p.id);
        ASSERT_EQ(1, gfx.Size()) << p.id;
        EXPECT_NE(nullptr, gfx[0]->GetCell()) << p.id;
        ExpectNear(p.at, gfx[0]->GetTransform(), p.id);
    }
    EXPECT_NE(this->envEntities->GetGraphicsEntities("floor_a")[0].get(),
              this->envEntities->GetGraphicsEntities("floor_b")[0].get());

    // the floor's composite is a collide mesh: both floors collide, the rock without one does not
    Properties::EnvironmentCollideProperty* collide = this->envEntities->GetCollideProperty();
    EXPECT_EQ(2, collide->GetNumEntries());
    EXPECT_TRUE(collide->HasShapes("floor_a"));
    EXPECT_TRUE(collide->HasShapes("floor_b"));
    EXPECT_FALSE(collide->HasShapes("rock_1"));
    Physics::Level* physicsLevel = this->physicsServer->GetLevel();
    EXPECT_EQ(collide->GetShapes("floor_a").Size() + collide->GetShapes("floor_b").Size(),
              physicsLevel->GetNumShapes());
}

TEST_F(EnvEntityManagerTest, MovingObjectsGetEntitiesOfTheirOwn)
{
    struct Case
    {
        const char* what;
        Row row;
        std::vector<const char*> properties;   // names made by the factory, in attach order
    };
    const Case cases[] = {
        {"a path animation beats the floor's collide mesh",
         {"boat", "scenery/floor", "paths/boat", Place(vector3(3.0f, 0.0f, 0.0f))},
         {"Properties::GraphicsProperty", "Properties::PathAnimProperty"}},
        {"a composite of movable bodies only",
         {"crate_1", "scenery/crate", "", Place(vector3(0.0f, 0.0f, 3.0f))},
         {"Properties::PhysicsProperty", "Properties::GraphicsProperty"}},
    };
    int made = 0;
    for (const Case& c : cases)
    {
        const int rowIndex = this->Add(c.row);
        made++;
        std::vector<Game::Entity*> own = this->OwnEntities();
        ASSERT_EQ(size_t(made), own.size()) << c.what;
        Game::Entity* entity = own.back();
        EXPECT_EQ("_Environment", std::string(entity->GetCategory().Get())) << c.what;
        EXPECT_EQ(this->table.get(), entity->GetAttrTable()) << c.what;
        EXPECT_EQ(rowIndex, entity->GetAttrTableRowIndex()) << c.what;
        EXPECT_TRUE(entity->IsLive()) << c.what;
        EXPECT_TRUE(entity->IsActive()) << c.what;
        std::vector<const Foundation::Rtti*> expected;
        for (const char* name : c.properties)
        {
            expected.push_back(MadeFor(name));
        }
        EXPECT_EQ(expected, PropertyTypes(entity)) << c.what;

        // nothing of the row reaches the shared entity, which the row still makes
        ASSERT_NE(nullptr, this->envEntities->GetEnvironmentEntity()) << c.what;
        EXPECT_EQ(0, this->envEntities->GetGraphicsProperty()->GetNumEntries()) << c.what;
        EXPECT_EQ(0, this->envEntities->GetCollideProperty()->GetNumEntries()) << c.what;
        EXPECT_TRUE(this->envEntities->GetGraphicsEntities(c.row.id).IsEmpty()) << c.what;
    }
    EXPECT_EQ(0, this->physicsServer->GetLevel()->GetNumShapes());
}

TEST_F(EnvEntityManagerTest, DeactivationForgetsTheSharedEntityAndCleanupEmptiesTheLevels)
{
    this->Add({"floor_a", "scenery/floor", "", Place(vector3(0.0f, 0.0f, 0.0f))});
    Ptr<Game::Entity> shared = this->envEntities->GetEnvironmentEntity();
    Ptr<Graphics::Entity> gfx = this->envEntities->GetGraphicsEntities("floor_a")[0];
    ASSERT_LT(0, this->physicsServer->GetLevel()->GetNumShapes());

    // the manager lets go; the entity stays with the entity manager until the world is cleaned up
    this->gameServer->RemoveManager(this->envEntities);
    EXPECT_EQ(nullptr, this->envEntities->GetEnvironmentEntity());
    EXPECT_EQ(nullptr, this->envEntities->GetGraphicsProperty());
    EXPECT_EQ(nullptr, this->envEntities->GetCollideProperty());
    EXPECT_TRUE(this->envEntities->GetGraphicsEntities("floor_a").IsEmpty());
    EXPECT_TRUE(shared->IsActive());
    EXPECT_NE(nullptr, gfx->GetCell());

    this->entities->RemoveAllEntities();
    EXPECT_FALSE(shared->IsActive());
    EXPECT_EQ(nullptr, gfx->GetCell());
    EXPECT_EQ(0, this->physicsServer->GetLevel()->GetNumShapes());

    // the next level starts a shared entity of its own
    this->gameServer->AttachManager(this->envEntities);
    this->Add({"floor_a", "scenery/floor", "", Place(vector3(0.0f, 0.0f, 0.0f))});
    EXPECT_NE(shared.get(), this->envEntities->GetEnvironmentEntity());
}

TEST_F(EnvEntityManagerTest, BrokenCallsAreAssertions)
{
    EXPECT_ENGINE_DEATH(EnvEntityManager::Create(),
                        testenv::AssertionRegex("0 == Singleton", "managers/enventitymanager.cc"));
    EXPECT_ENGINE_DEATH(this->envEntities->CreateEnvironmentObject(nullptr, 0),
                        testenv::AssertionRegex("0 != instTable", "managers/enventitymanager.cc"));
    EXPECT_ENGINE_DEATH(this->envEntities->CreateEnvironmentObject(this->table, InvalidIndex),
                        testenv::AssertionRegex("InvalidIndex != instTableRowIndex", "managers/enventitymanager.cc"));
    // one id given twice to the collide property
    this->Add({"floor_a", "scenery/floor", "", Place(vector3(0.0f, 0.0f, 0.0f))});
    EXPECT_ENGINE_DEATH(this->Add({"floor_a", "scenery/floor", "", Place(vector3(5.0f, 0.0f, 0.0f))}),
                        testenv::AssertionRegex("!this->entries.Contains(id)",
                                                "properties/environmentcollideproperty.cc"));
}
}
