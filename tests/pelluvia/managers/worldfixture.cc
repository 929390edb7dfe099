/*
 * Builds a small game world for tests: a world database with items and actors, a temporary data
 * folder, and a game server with the category and entity managers attached. SetUp writes the
 * tables before it starts a new game, then loads the instances of the level "cottage". The helpers
 * write a blueprints file into the data folder and look up instances for the tests. TearDown
 * removes the entities while the managers are still attached.
 */
#include "worldfixture.h"

#include <filesystem>

#include "attr/frameworkattributes.h"
#include "file/zfileserver2.h"
#include "support/testenv.h"

namespace worldtest
{
namespace
{
// Used both for the inserted row and by RustyKeyGuid, so the two cannot drift apart.
const char* const RustyKeyGuidHex = "2C803D9E7F30614CBD0E9F807B6C5D02";
}

void WorldTest::SetUp()
{
    db2test::ServerTest::SetUp();
    // Written before NewGame and before the managers read their tables. The rusty key alone is
    // placed in "garden", a level that SetUp does not load.
    RunOn(Native("export:db/world.db4"),
          {"CREATE TABLE '_Categories' (\"CategoryName\" TEXT PRIMARY KEY ON CONFLICT REPLACE, "
           "\"IsVirtualCategory\" INTEGER, \"IsSpecialCategory\" INTEGER, \"CategoryTemplateTable\" TEXT, "
           "\"CategoryInstanceTable\" TEXT)",
           "INSERT INTO _Categories VALUES ('Item', 0, 0, '_Template_Item', '_Instance_Item'), "
           "('Actor', 0, 0, '', '_Instance_Actor')",
           "CREATE TABLE '_Template_Item' (\"Id\" TEXT PRIMARY KEY ON CONFLICT REPLACE, \"Name\" TEXT)",
           "INSERT INTO _Template_Item VALUES ('oil_can', 'Oil Can')",
           "CREATE TABLE '_Instance_Item' (\"Guid\" BLOB PRIMARY KEY ON CONFLICT REPLACE, \"Id\" TEXT, "
           "\"_Level\" TEXT, \"Name\" TEXT)",
           "INSERT INTO _Instance_Item VALUES (X'2C803D9E7F30614CBD0E9F807B6C5D01', 'oil_can', 'cottage', 'Oil Can'), "
           "(X'" + std::string(RustyKeyGuidHex) + "', 'rusty_key', 'garden', 'Rusty Key')",
           "CREATE TABLE '_Instance_Actor' (\"Guid\" BLOB PRIMARY KEY ON CONFLICT REPLACE, \"Id\" TEXT, "
           "\"_Level\" TEXT)",
           "INSERT INTO _Instance_Actor VALUES (X'4E000000000000000000000000000001', 'tobin', 'cottage'), "
           "(X'4E000000000000000000000000000002', 'camera_a', 'cottage'), "
           "(X'4E000000000000000000000000000003', 'camera_b', 'cottage'), "
           "(X'4E000000000000000000000000000004', 'camera_c', 'cottage')"});
    this->dataDir = testenv::MakeTempDir("data");
    // a death test's child runs this again with its own count of folders, so it may be handed
    // the folder of an earlier test, blueprints and all
    std::filesystem::remove_all(this->dataDir);
    std::filesystem::create_directories(this->dataDir);
    // Paths that begin with "data:" now lead into this test's own folder.
    zFileServer2::Instance()->SetAssign("data", (this->dataDir + "/").c_str());
    ASSERT_TRUE(this->server->NewGame(this->profile));

    this->gameServer = Game::Server::Create();
    this->gameServer->Open();
    this->categories = Managers::CategoryManager::Create();
    this->gameServer->AttachManager(this->categories);
    this->entities = Managers::EntityManager::Create();
    this->gameServer->AttachManager(this->entities);
    this->categories->LoadInstances("cottage");
}

void WorldTest::TearDown()
{
    // SetUp may have stopped at its assertion before the server was created; the managers are then
    // unset too and must not be used.
    if (this->gameServer.isvalid())
    {
        this->entities->RemoveAllEntities();
        this->gameServer->Close();
    }
    this->gameServer = 0;
    this->entities = 0;
    this->categories = 0;
    db2test::ServerTest::TearDown();
}

void WorldTest::WriteBluePrints(const std::string& xml)
{
    // SetUp leaves the folder empty, so the subfolder has to be made first. Through the assign it
    // is the same place that the next line addresses by its full path.
    zFileServer2::Instance()->MakePath("data:tables");
    ASSERT_TRUE(testenv::WriteFile(this->dataDir + "/tables/blueprints.xml", xml));
}

// Gives the first matching row, or -1 if the category's instance table has none.
int WorldTest::RowOf(const char* category, const char* id)
{
    Db2::ValueTable* values = Managers::CategoryManager::Instance()->GetInstanceTable(category);
    zArray<int> rows = values->FindRowIndicesByAttr(Attr::Attribute(Attr::Id, zString(id)), true);
    return rows.IsEmpty() ? -1 : rows[0];
}

zGuid WorldTest::RustyKeyGuid()
{
    unsigned char bytes[16];
    for (int i = 0; i < 16; i++)
    {
        // Two hex digits make one byte: for i = 3 the characters at 6 and 7 are read.
        bytes[i] = static_cast<unsigned char>(std::stoi(std::string(RustyKeyGuidHex + 2 * i, 2), nullptr, 16));
    }
    return zGuid(bytes, sizeof(bytes));
}
}
