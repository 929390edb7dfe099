/*
 * Sets up a complete small game for testing environment objects: scene and physics files, a world
 * database with an empty instance table, and a game server with its managers. A test writes rows
 * into that table and has the environment entity manager turn them into objects, then steps the
 * time and looks at the entities and properties that came out. The files and the database must be
 * in place before the managers start, because the category manager loads its table from the new
 * game. TearDown goes the other way, from the entities to the database to the graphics base.
 */
#include "envworldfixture.h"

#include <filesystem>

#include <sqlite3.h>

#include "attr/frameworkattributes.h"
#include "file/zfileserver2.h"
#include "foundation/factory.h"
#include "physics/server.h"
#include "support/testenv.h"

namespace enventitytest
{
void EnvWorldTest::SetUp()
{
    gfxutiltest::GfxUtilTest::SetUp();

    // the scene objects: "scenery/floor" has the sample floor's collide mesh as its
    // composite, "scenery/crate" the sample crate's movable body (linked to its "model"
    // node, modelled where the body starts), "scenery/rock" none
    this->WriteObject("scenery/floor", "");
    this->WriteObject("scenery/crate",
                      ".setlocalbox 0 0.3 0 0.3 0.3 0.3\n"
                      "new ztransformnode model\nsel model\n.setlocalbox 0 0 0 0.3 0.3 0.3\n"
                      ".setposition 0 0.3 0\nsel ..\n");
    this->WriteObject("scenery/rock", "");
    zFileServer2* fs = zFileServer2::Instance();
    this->physicsDir = testenv::MakeTempDir("physics");
    const std::string& physicsDir = this->physicsDir;
    // The copies below are made without an overwrite option and would throw on a file left from an
    // earlier run, so the directory is emptied first.
    std::filesystem::remove_all(physicsDir);
    std::filesystem::create_directories(physicsDir + "/scenery");
    for (const char* name : {"floor", "crate"})
    {
        // The copy goes below scenery, so a composite has the same relative name as its graphics
        // object, such as "scenery/crate".
        std::filesystem::copy_file(std::string(BRINHOLT_DATA_DIR "/export/physics/") + name + ".xml",
                                   physicsDir + "/scenery/" + name + ".xml");
    }
    fs->SetAssign("physics", (physicsDir + "/").c_str());
    this->animsDir = testenv::MakeTempDir("anims");
    fs->SetAssign("anims", (this->animsDir + "/").c_str());
    this->gameTime = Game::GameTimeSource::Create();

    // a world that knows the environment category, copied into a new game
    fs->SetAssign("user", testenv::MakeTempDir("user").c_str());
    fs->SetAssign("export", testenv::MakeTempDir("export").c_str());
    fs->MakePath("export:db");
    const std::string worldPath = fs->ManglePath("export:db/world.db4").Get();
    // The CREATE TABLE statements need a fresh file; one left over would already have the tables.
    std::filesystem::remove(worldPath);
    sqlite3* world = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open(worldPath.c_str(), &world));
    // The category row names its instance table, so that name must match the second CREATE TABLE.
    // That table has the columns AddRow fills. A row with a key already present replaces the old
    // one instead of failing.
    const char* sql =
        "CREATE TABLE '_Categories' (\"CategoryName\" TEXT PRIMARY KEY ON CONFLICT REPLACE, "
        "\"IsVirtualCategory\" INTEGER, \"IsSpecialCategory\" INTEGER, \"CategoryTemplateTable\" TEXT, "
        "\"CategoryInstanceTable\" TEXT);"
        "INSERT INTO _Categories VALUES ('_Environment', 0, 1, '', '_Instance__Environment');"
        "CREATE TABLE '_Instance__Environment' (\"Guid\" BLOB PRIMARY KEY ON CONFLICT REPLACE, "
        "\"_ID\" TEXT, \"_Level\" TEXT, \"Graphics\" TEXT, \"Physics\" TEXT, \"AnimPath\" TEXT, \"Transform\" BLOB);";
    ASSERT_EQ(SQLITE_OK, sqlite3_exec(world, sql, nullptr, nullptr, nullptr));
    // The connection is closed before NewGame copies the world.
    sqlite3_close(world);
    Loader::UserProfile::SetApplicationNames("V", "A");
    this->dbServer = Db2::Server::Create();
    this->profile = Loader::UserProfile::Create();
    this->profile->SetName("default");
    ASSERT_TRUE(this->dbServer->NewGame(this->profile));

    // The server is opened first and the managers are attached to it afterwards, so closing it in
    // TearDown comes before their references are dropped.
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
    // No rows were inserted above, so the table starts empty and the first AddRow begins its
    // contents.
    this->categories->LoadInstances("cottage");
    this->table = this->categories->GetInstanceTable("_Environment");
}

void EnvWorldTest::TearDown()
{
    // If SetUp stopped at a failed ASSERT, there is no game server and no entity manager either,
    // so this one check covers both calls.
    if (this->gameServer.isvalid())
    {
        // The entities go while all managers are still there for them.
        this->entities->RemoveAllEntities();
        this->gameServer->Close();
    }
    // The table reference is dropped before the category manager and the database it came from.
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
    this->gameTime = 0;
    gfxutiltest::GfxUtilTest::TearDown();
}

// Asks the factory for an object by class name and returns the type it really made. The object is
// released on return, but the type information belongs to the class and stays valid, so the
// pointer can be compared with those from PropertyTypes.
const Foundation::Rtti* EnvWorldTest::MadeFor(const char* name)
{
    Ptr<Foundation::RefCounted> probe = Foundation::Factory::Instance()->Create(name);
    return probe->GetRtti();
}

// Columns are looked up by attribute, so their order in the CREATE TABLE does not matter. The Guid
// and _Level columns are not set here. The returned index is what CreateEnvironmentObject takes.
int EnvWorldTest::AddRow(const Row& row)
{
    const int index = this->table->AddRow();
    this->table->SetString(this->table->GetColumnIndex(Attr::ID_), index, row.id);
    this->table->SetString(this->table->GetColumnIndex(Attr::Graphics), index, row.graphics);
    this->table->SetString(this->table->GetColumnIndex(Attr::AnimPath), index, row.animPath);
    this->table->SetString(this->table->GetColumnIndex(Attr::Physics), index, row.physics);
    this->table->SetMatrix44(this->table->GetColumnIndex(Attr::Transform), index, row.transform);
    return index;
}

// Adds the row and builds its object at once; AddRow alone leaves the object unbuilt.
int EnvWorldTest::Add(const Row& row)
{
    const int index = this->AddRow(row);
    this->envEntities->CreateEnvironmentObject(this->table, index);
    return index;
}

// Writes a text animation with one key per position, so three positions give "numkeys 3" and the
// same count in the group line. Only the first curve, the translation, reads the keys. The other
// two hold constants, the rotation 0 0 0 1 and the scale 1 1 1, so the object moves without
// turning or growing.
void EnvWorldTest::WritePath(const std::string& name, const std::vector<vector3>& positions, bool loop)
{
    std::string text = "type zanim2\nnumgroups 1\nnumkeys " + std::to_string(positions.size()) + "\n";
    text += "group 3 0 " + std::to_string(positions.size()) + " 1 1 0 " + (loop ? "repeat" : "clamp") + "\n";
    text += "curve linear 0 1 0 0 0 0\ncurve quat -1 0 0 0 0 1\ncurve linear -1 0 1 1 1 0\n";
    for (const vector3& p : positions)
    {
        // A float printed with %g takes at most 12 characters, so a line stays far below 128.
        // Positions are written with six significant digits.
        char line[128];
        snprintf(line, sizeof(line), "key %g %g %g 0\n", p.x, p.y, p.z);
        text += line;
    }
    ASSERT_TRUE(testenv::WriteFile(this->animsDir + "/" + name + ".zanim2", text));
}

// Moves the game clock and the physics clock on by the same step before the entities run their
// frame, so that both agree when a property reads them. The step is added to the current time, so
// repeated calls add up.
void EnvWorldTest::NextGameFrame(double frameTime)
{
    this->gameTime->UpdateTime(frameTime);
    this->physicsServer->SetTime(this->physicsServer->GetTime() + frameTime);
    this->entities->OnFrame();
}

std::vector<Game::Entity*> EnvWorldTest::OwnEntities() const
{
    std::vector<Game::Entity*> own;
    for (Game::Entity* entity : this->entities->GetEntities())
    {
        // The entity manager also holds the environment entity that the environment manager keeps
        // for itself. It is left out, so what remains are the entities made for single objects.
        if (entity != this->envEntities->GetEnvironmentEntity())
        {
            own.push_back(entity);
        }
    }
    return own;
}

// Lists the exact types in the order the entity holds its properties, so a test can check both
// which ones were attached and their sequence.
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
