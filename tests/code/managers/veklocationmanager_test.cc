// The location manager over a small world database: the level records, the entry points and
// the switch to another level through the game state; and its save over the sample's own level
// rows, which must keep every column but the two flags it writes.
#include "managers/location/veklocationmanager.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "application/app.h"
#include "application/vekgamestatehandler.h"
#include "game/server.h"
#include "loader/server.h"
#include "pelluvia/db2/serverfixture.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
// a matrix44 blob whose position row is (x, y, z), as the export writes it
std::string TransformAt(const char* x, const char* y, const char* z)
{
    // The three fixed rows are the identity's, and x, y and z fill the fourth. Each must be eight
    // hex digits holding a little-endian float, so 1.0 is "0000803F" and 2.0 is "00000040"; the
    // blob then has sixteen floats, 64 bytes.
    return std::string("X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F00000000") + x +
           y + z + "0000803F'";
}

// SetUp opens the servers only. A test then calls StartWith or StartWithFile to build its world
// and attach the manager, and creates an App itself if it changes the location.
class VekLocationManagerTest : public db2test::ServerTest
{
protected:
    void SetUp() override
    {
        db2test::ServerTest::SetUp();
        this->loader = Loader::Server::Create();
        ASSERT_TRUE(this->loader->Open());
        this->gameServer = Game::Server::Create();
        this->gameServer->Open();
    }
    void TearDown() override
    {
        // A test that ended before StartWith attached the manager leaves the pointer null or the
        // manager inactive, and then there is nothing to remove.
        if (this->locations.isvalid() && this->locations->IsActive())
        {
            this->gameServer->RemoveManager(this->locations);
        }
        this->locations = 0;
        // The fixture owns the App through a plain pointer. Most of the tests never create one,
        // and deleting null does nothing.
        delete this->app;
        this->app = nullptr;
        this->gameServer->Close();
        this->gameServer = 0;
        this->loader->Close();
        this->loader = 0;
        db2test::ServerTest::TearDown();
    }
    // a new game over the statements' world; the manager attached (it reads the levels)
    void StartWith(const std::vector<std::string>& statements)
    {
        this->StartWithFile(statements, "");
    }
    void StartWithFile(const std::vector<std::string>& statements, const std::string& worldFile)
    {
        const std::string world = Native("export:db/world.db4");
        // The previous test's world must go first: copy_file throws when its target exists, and a
        // CREATE TABLE would fail on a table that is already there. Removing a file that does not
        // exist is no error.
        std::filesystem::remove(world);
        if (!worldFile.empty())
        {
            std::filesystem::copy_file(worldFile, world);
        }
        // The statements also run over a copied world file, so a test can start from the sample
        // and add to it. They must be done before NewGame, which starts the game from this world.
        RunOn(world, statements);
        ASSERT_TRUE(this->server->NewGame(this->loader->GetUserProfile()));
        this->locations = VekLocationManager::Create();
        this->gameServer->AttachManager(this->locations);
    }
    // every cell of a table of the running game's database, row by row in key order, as text
    std::vector<std::string> Cells(const char* table) const
    {
        // A connection of its own, read-only, sees only what has been committed to the file, so
        // the cells show what a save wrote and not what the manager holds in memory.
        sqlite3* db = nullptr;
        const std::string path = Native(this->loader->GetUserProfile()->GetDatabasePath());
        EXPECT_EQ(SQLITE_OK, sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr));
        // The fixed order lets two calls be compared cell by cell at the same index.
        const std::string sql = std::string("SELECT * FROM '") + table + "' ORDER BY Guid";
        sqlite3_stmt* stmt = nullptr;
        EXPECT_EQ(SQLITE_OK, sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr)) << sqlite3_errmsg(db);
        std::vector<std::string> cells;
        while (sqlite3_step(stmt) == SQLITE_ROW)
        {
            for (int col = 0; col < sqlite3_column_count(stmt); col++)
            {
                // SQLite gives a null pointer for an SQL NULL, which must not reach the string's
                // operator. The text is valid only until the next step, so it is copied at once.
                const unsigned char* text = sqlite3_column_text(stmt, col);
                cells.push_back(std::string(sqlite3_column_name(stmt, col)) + "=" +
                                (text ? reinterpret_cast<const char*>(text) : "NULL"));
            }
        }
        // The statement has to be finalized first, as sqlite3_close refuses to close a connection
        // that still has one.
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return cells;
    }

    static std::vector<std::string> LevelsTable()
    {
        // The two rows have opposite values in all three flags, so a flag read from the wrong row
        // shows. There is no LocationExplored column and no entry table, and tests below rely on
        // both being absent.
        return {"CREATE TABLE '_Instance_Levels' ( \"Guid\" BLOB PRIMARY KEY ON CONFLICT REPLACE,\"Id\" TEXT,"
                "\"Name\" TEXT,\"StartLevel\" INTEGER,\"LocationLocked\" INTEGER,\"WorldMapLocation\" INTEGER)",
                "INSERT INTO _Instance_Levels VALUES (X'000102030405060708090A0B0C0D0E01', 'cottage', 'The Cottage', 1, 0, 1)",
                "INSERT INTO _Instance_Levels VALUES (X'000102030405060708090A0B0C0D0E02', 'garden', 'The Garden', 0, 1, 0)"};
    }

    Application::App* app = nullptr;
    Ptr<Loader::Server> loader;
    Ptr<Game::Server> gameServer;
    Ptr<VekLocationManager> locations;
};

TEST_F(VekLocationManagerTest, TheLevelRowsBecomeLocationsInTableOrder)
{
    this->StartWith(LevelsTable());
    ASSERT_EQ(2, this->locations->GetLocations().Size());
    Location::VekLocation* cottage = this->locations->FindLocation("cottage");
    ASSERT_NE(nullptr, cottage);
    EXPECT_STREQ("The Cottage", cottage->GetDisplayName().Get());
    EXPECT_TRUE(cottage->startLevel);
    EXPECT_TRUE(cottage->worldMapLocation);
    EXPECT_FALSE(cottage->locationLocked);
    EXPECT_TRUE(this->locations->FindLocation("garden")->locationLocked);
    EXPECT_FALSE(this->locations->FindLocation("garden")->locationExplored) << "no column: the field stays";
    EXPECT_EQ(nullptr, this->locations->FindLocation("Garden")) << "names compare byte by byte";
}

// Guid and Id are enough to make a location. The missing Name column must give an empty string and
// not stop the load.
TEST_F(VekLocationManagerTest, ALevelTableWithoutNamesGivesEmptyDisplayNames)
{
    this->StartWith({"CREATE TABLE '_Instance_Levels' ( \"Guid\" BLOB PRIMARY KEY ON CONFLICT REPLACE,\"Id\" TEXT)",
                     "INSERT INTO _Instance_Levels VALUES (X'000102030405060708090A0B0C0D0E01', 'cottage')"});
    ASSERT_NE(nullptr, this->locations->FindLocation("cottage"));
    EXPECT_STREQ("", this->locations->FindLocation("cottage")->GetDisplayName().Get());
}

TEST_F(VekLocationManagerTest, AnEmptyEntryNameIsTheIdentityWithoutAQuery)
{
    // there is no entry table at all: a query would stop the program
    this->StartWith(LevelsTable());
    EXPECT_EQ(matrix44::identity, this->locations->GetEntryTransform("garden", ""));
}

// The three x values tell the possible mistakes apart: taking the last match would give 2 for the
// garden, and ignoring the level would give 1 for the cottage.
TEST_F(VekLocationManagerTest, AnEntryIsTheFirstMatchingRowAndAMissingOneTheIdentityLogged)
{
    std::vector<std::string> world = LevelsTable();
    world.push_back("CREATE TABLE '_Instance_Entry' ( \"Guid\" BLOB PRIMARY KEY ON CONFLICT REPLACE,\"_Level\" TEXT,"
                    "\"EntryName\" TEXT,\"Transform\" BLOB)");
    // the first at x = 1, a second of the same pair at x = 2, the same name in the cottage at x = 3
    world.push_back("INSERT INTO _Instance_Entry VALUES (X'000102030405060708090A0B0C0D0F01', 'garden', 'door', " +
                    TransformAt("0000803F", "00000000", "00000000") + ")");
    world.push_back("INSERT INTO _Instance_Entry VALUES (X'000102030405060708090A0B0C0D0F02', 'garden', 'door', " +
                    TransformAt("00000040", "00000000", "00000000") + ")");
    world.push_back("INSERT INTO _Instance_Entry VALUES (X'000102030405060708090A0B0C0D0F03', 'cottage', 'door', " +
                    TransformAt("00004040", "00000000", "00000000") + ")");
    this->StartWith(world);
    EXPECT_FLOAT_EQ(1.0f, this->locations->GetEntryTransform("garden", "door").m[3][0]);
    EXPECT_FLOAT_EQ(3.0f, this->locations->GetEntryTransform("cottage", "door").m[3][0]);
    // A missing entry does not stop the program: the caller gets the identity, and the log names
    // both the entry and the location.
    std::string log = kerneltest::CaptureOutput(
        [&] { EXPECT_EQ(matrix44::identity, this->locations->GetEntryTransform("garden", "window")); });
    EXPECT_NE(std::string::npos, log.find("no entry 'window' in the location 'garden'")) << log;
}

TEST_F(VekLocationManagerTest, ChangingTheLocationPreparesTheGameStateAndSwitchesAtTheNextStateChange)
{
    this->StartWith(LevelsTable());
    this->app = new Application::App();
    // ChangeLocation finds this handler by its name "Game", then gives it the level's name and the
    // LoadLevel mode before it requests the state.
    Ptr<Application::VekGameStateHandler> game = Application::VekGameStateHandler::Create();
    game->SetName("Game");
    this->app->AddStateHandler(game);
    this->locations->ChangeLocation("garden");
    EXPECT_STREQ("garden", game->GetLevelName().Get());
    EXPECT_EQ(Application::GameStateHandler::LoadLevel, game->GetSetupMode());
    EXPECT_STREQ("Game", this->app->GetRequestedState().Get()) << "requested, not switched yet";
    EXPECT_STRNE("Game", this->app->GetCurrentState().Get());
}

TEST_F(VekLocationManagerTest, ChangingTheLocationNeedsTheGameStateAndAName)
{
    this->StartWith(LevelsTable());
    this->app = new Application::App();
    // The App has no "Game" handler here, so the first call stops at the state check. The second
    // lacks the handler too but stops at the name, which shows that the name is checked first. The
    // patterns are regular expressions, hence the escaped brackets.
    EXPECT_ENGINE_DEATH(this->locations->ChangeLocation("garden"), "locState");
    EXPECT_ENGINE_DEATH(this->locations->ChangeLocation(""), "locationName.IsValid\\(\\)");
}

TEST_F(VekLocationManagerTest, SavingTheSampleLevelsChangesOnlyTheTwoFlagsOfTheirRows)
{
    this->StartWithFile({}, std::string(BRINHOLT_DATA_DIR) + "/export/db/world.db4");
    ASSERT_GE(this->locations->GetLocations().Size(), 2);
    // The first save comes before the baseline is read, so both readings follow a save and differ
    // only by what was set between them.
    this->locations->OnSave();
    const std::vector<std::string> before = this->Cells("_Instance_Levels");
    this->locations->FindLocation("garden")->locationExplored = true;
    this->locations->FindLocation("cottage")->locationLocked = true;
    this->locations->OnSave();
    const std::vector<std::string> after = this->Cells("_Instance_Levels");
    // This has to be an ASSERT, because the loop below indexes both lists by the length of the
    // first.
    ASSERT_EQ(before.size(), after.size()) << "no row added or lost";
    std::vector<std::string> changed;
    for (size_t i = 0; i < before.size(); i++)
    {
        if (before[i] != after[i])
        {
            changed.push_back(before[i] + " -> " + after[i]);
        }
    }
    // The changes come in Guid order and not in the order they were made: the cottage's lock is
    // listed first although the garden's flag was set before it.
    EXPECT_EQ((std::vector<std::string>{"LocationLocked=0 -> LocationLocked=1", "LocationExplored=0 -> LocationExplored=1"}),
              changed);
}
}
