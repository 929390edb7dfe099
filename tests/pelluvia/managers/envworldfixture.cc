#include "envworldfixture.h"

#include <filesystem>

#include <sqlite3.h>

#include "attr/frameworkattributes.h"
#include "file/zfileserver2.h"
#include "foundation/factory.h"
#include "support/testenv.h"

FOUNDATION_IMPLEMENT_CLASS(enventitytest::StandInProperty, "enventitytest::StandInProperty", Game::Property);
FOUNDATION_IMPLEMENT_CLASS(enventitytest::GraphicsStandIn, "enventitytest::GraphicsStandIn",
                           enventitytest::StandInProperty);
FOUNDATION_IMPLEMENT_CLASS(enventitytest::PathAnimStandIn, "enventitytest::PathAnimStandIn",
                           enventitytest::StandInProperty);
FOUNDATION_IMPLEMENT_CLASS(enventitytest::PhysicsStandIn, "enventitytest::PhysicsStandIn",
                           enventitytest::StandInProperty);

namespace enventitytest
{
std::vector<std::string>& ActivationLog()
{
    static std::vector<std::string> log;
    return log;
}

void StandInProperty::OnActivate()
{
    Game::Property::OnActivate();
    ActivationLog().push_back(this->GetRtti()->GetName().Get());
}

void EnvWorldTest::SetUp()
{
    gfxutiltest::GfxUtilTest::SetUp();
    ActivationLog().clear();
    RegisterStandIn("Properties::GraphicsProperty", &GraphicsStandIn::RTTI);
    RegisterStandIn("Properties::PathAnimProperty", &PathAnimStandIn::RTTI);
    RegisterStandIn("Properties::PhysicsProperty", &PhysicsStandIn::RTTI);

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
    this->envEntities = Managers::EnvEntityManager::Create();
    this->gameServer->AttachManager(this->envEntities);
    this->categories->LoadInstances("cottage");
    this->table = this->categories->GetInstanceTable("_Environment");
}

void EnvWorldTest::TearDown()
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

void EnvWorldTest::RegisterStandIn(const char* name, const Foundation::Rtti* rtti)
{
    if (!Foundation::Factory::Instance()->ClassExists(name))
    {
        Foundation::Factory::Instance()->Register(rtti, name);
    }
}

const Foundation::Rtti* EnvWorldTest::MadeFor(const char* name)
{
    Ptr<Foundation::RefCounted> probe = Foundation::Factory::Instance()->Create(name);
    return probe->GetRtti();
}

int EnvWorldTest::Add(const Row& row)
{
    const int index = this->table->AddRow();
    this->table->SetString(this->table->GetColumnIndex(Attr::ID_), index, row.id);
    this->table->SetString(this->table->GetColumnIndex(Attr::Graphics), index, row.graphics);
    this->table->SetString(this->table->GetColumnIndex(Attr::AnimPath), index, row.animPath);
    this->table->SetMatrix44(this->table->GetColumnIndex(Attr::Transform), index, row.transform);
    this->envEntities->CreateEnvironmentObject(this->table, index);
    return index;
}

std::vector<Game::Entity*> EnvWorldTest::OwnEntities() const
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

std::vector<const Foundation::Rtti*> EnvWorldTest::PropertyTypes(Game::Entity* entity)
{
    std::vector<const Foundation::Rtti*> types;
    for (int i = 0; i < entity->GetProperties().Size(); i++)
    {
        types.push_back(entity->GetProperties()[i]->GetRtti());
    }
    return types;
}
}
