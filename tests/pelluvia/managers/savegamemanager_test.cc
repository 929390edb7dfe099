// The save-game manager without a world: choosing the start level, and the sequences that
// must not run (no current game, a missing save, no current state, nothing to save).
#include "managers/savegamemanager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "application/app.h"
#include "application/statehandler.h"
#include "attr/frameworkattributes.h"
#include "file/zfileserver2.h"
#include "game/server.h"
#include "loader/server.h"
#include "managers/categorymanager.h"
#include "managers/globalattrsmanager.h"
#include "managers/questmanager.h"
#include "managers/setupmanager.h"
#include "pelluvia/db2/serverfixture.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
// A world database whose only category is the level list, the game server with the managers
// the sequences switch, and the loader server for the user profile.
class SaveGameManagerTest : public db2test::ServerTest
{
protected:
    // the level list holds the rows ("(Id, StartLevel), ..."); newGame: a current game is open
    void Start(const std::string& levelRows, bool newGame = true)
    {
        // the world and the profiles start from nothing, whatever a process before (a death
        // test's child among them) left in these folders
        std::filesystem::remove(Native("export:db/world.db4"));
        std::filesystem::remove_all(Native("user:"));
        std::filesystem::create_directories(Native("user:"));
        RunOn(Native("export:db/world.db4"),
              {"CREATE TABLE '_Categories' (\"CategoryName\" TEXT PRIMARY KEY ON CONFLICT REPLACE, "
               "\"IsVirtualCategory\" INTEGER, \"IsSpecialCategory\" INTEGER, \"CategoryTemplateTable\" TEXT, "
               "\"CategoryInstanceTable\" TEXT)",
               "INSERT INTO _Categories VALUES ('Levels', 0, 1, '_Template_Levels', '')",
               "CREATE TABLE '_Template_Levels' (\"Id\" TEXT PRIMARY KEY ON CONFLICT REPLACE, \"StartLevel\" INTEGER)",
               "INSERT INTO _Template_Levels VALUES " + levelRows});
        this->loader = Loader::Server::Create();
        ASSERT_TRUE(this->loader->Open());
        if (newGame)
        {
            ASSERT_TRUE(this->server->NewGame(this->loader->GetUserProfile()));
        }
        this->gameServer = Game::Server::Create();
        this->gameServer->Open();
        this->categories = Managers::CategoryManager::Create();
        this->globals = Managers::GlobalAttrsManager::Create();
        this->setup = Managers::SetupManager::Create();
        this->saveGames = Managers::SaveGameManager::Create();
        this->gameServer->AttachManager(this->categories);
        this->gameServer->AttachManager(this->globals);
        this->gameServer->AttachManager(this->setup);
        this->gameServer->AttachManager(this->saveGames);
    }
    // the current game's level list becomes these rows, as a new export would make it
    void ReplaceLevels(const std::vector<std::string>& statements)
    {
        RunOn(Native(this->loader->GetUserProfile()->GetDatabasePath()), statements);
        this->categories->OnDeactivate();
        this->categories->OnActivate();
    }
    // an application (given, or the framework's own) whose current state is a plain state "Game"
    void EnterState(Application::App* given = nullptr)
    {
        this->app = given ? given : new Application::App();
        Ptr<Application::StateHandler> state = Application::StateHandler::Create();
        state->SetName("Game");
        this->app->AddStateHandler(state);
        this->app->SetState("Game");
    }
    void TearDown() override
    {
        delete this->app;
        this->app = nullptr;
        if (this->gameServer.isvalid())
        {
            this->gameServer->Close();
        }
        this->gameServer = 0;
        this->saveGames = 0;
        this->setup = 0;
        this->globals = 0;
        this->categories = 0;
        if (this->loader.isvalid())
        {
            this->loader->Close();
        }
        this->loader = 0;
        db2test::ServerTest::TearDown();
    }

    Application::App* app = nullptr;
    Ptr<Loader::Server> loader;
    Ptr<Game::Server> gameServer;
    Ptr<Managers::CategoryManager> categories;
    Ptr<Managers::GlobalAttrsManager> globals;
    Ptr<Managers::SetupManager> setup;
    Ptr<Managers::SaveGameManager> saveGames;
};

const char* const NoStartLevel = "No start level defined!\nCheck db/levels.xml and do a batch export!";
const char* const SeveralStartLevels = "More then one start level defined!\nCheck db/levels.xml and do a batch export!";
}

TEST_F(SaveGameManagerTest, TheStartLevelIsTheOverrideOrTheOneLevelMarked)
{
    this->Start("('cottage', 0), ('garden', 1), ('attic', 0)");
    struct Case
    {
        const char* rows;
        const char* override;
        const char* expected;
    };
    for (const Case& c : {Case{"('cottage', 0), ('garden', 1), ('attic', 0)", "", "garden"},
                          Case{"('cottage', 0), ('garden', 1)", "attic", "attic"},
                          // with an override the data's faults do not matter
                          Case{"('cottage', 0)", "attic", "attic"},
                          Case{"('cottage', 1), ('garden', 1)", "attic", "attic"}})
    {
        SCOPED_TRACE(c.rows);
        this->ReplaceLevels({"DELETE FROM _Template_Levels", std::string("INSERT INTO _Template_Levels VALUES ") + c.rows});
        this->saveGames->SetStartLevelOverride(c.override);
        EXPECT_STREQ(c.expected, this->saveGames->GetStartLevel().Get());
    }
}

// One case per test: a death test's child runs its test from the start, and each case ends
// in the program stopping.
struct FatalStartLevelCase
{
    const char* name;
    std::vector<std::string> statements;
    const char* message;
};

class SaveGameManagerFatalStartLevelTest : public SaveGameManagerTest,
                                           public testing::WithParamInterface<FatalStartLevelCase>
{
};

TEST_P(SaveGameManagerFatalStartLevelTest, StopsTheProgramNamingTheFix)
{
    this->Start("('cottage', 1)");
    this->ReplaceLevels(GetParam().statements);
    EXPECT_ENGINE_DEATH(this->saveGames->GetStartLevel(), testenv::EscapeRegex(GetParam().message));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveGameManagerFatalStartLevelTest,
    testing::Values(FatalStartLevelCase{"NoneMarked", {"UPDATE _Template_Levels SET StartLevel = 0"}, NoStartLevel},
                    FatalStartLevelCase{"NoneMarkedNull", {"UPDATE _Template_Levels SET StartLevel = NULL"}, NoStartLevel},
                    FatalStartLevelCase{"TwoMarked", {"INSERT INTO _Template_Levels VALUES ('garden', 1)"},
                                        SeveralStartLevels},
                    // a database without the level list has no start level either
                    FatalStartLevelCase{"NoLevelList", {"UPDATE _Categories SET CategoryTemplateTable = ''"},
                                        NoStartLevel}),
    [](const testing::TestParamInfo<FatalStartLevelCase>& info) { return std::string(info.param.name); });

TEST_F(SaveGameManagerTest, ContinuingWithoutACurrentGameIsAnError)
{
    this->Start("('cottage', 1)", false);
    this->EnterState();
    EXPECT_FALSE(this->saveGames->CurrentGameExists());
    EXPECT_ENGINE_DEATH(this->saveGames->ContinueGame(), testenv::EscapeRegex("this->CurrentGameExists()"));
}

// A current game a load can read: the level list, the level table and one row of globals.
const std::vector<std::string> LoadableGame = {
    "CREATE TABLE '_Instance_Levels' (\"Id\" TEXT, \"_Level\" TEXT, \"Center\" BLOB, \"Extents\" BLOB)",
    "INSERT INTO _Instance_Levels VALUES ('cottage', 'cottage', NULL, NULL)",
    "CREATE TABLE '_Globals' (\"CurrentLevel\" TEXT)", "INSERT INTO _Globals VALUES ('cottage')"};

struct UnloadableGameCase
{
    const char* label;
    std::vector<std::string> edit;   // applied to a copy of the loadable game
    const char* logged;
};

const UnloadableGameCase UnloadableGames[] = {
    {"two rows of globals", {"INSERT INTO _Globals VALUES ('garden')"}, "table \"_Globals\" holds 2 rows instead of one"},
    {"no row of globals", {"DELETE FROM _Globals"}, "table \"_Globals\" holds 0 rows instead of one"},
    {"no category list", {"DROP TABLE _Categories"}, "it has no table \"_Categories\""},
    {"a column of the category list missing",
     {"ALTER TABLE _Categories DROP COLUMN IsSpecialCategory"},
     "table \"_Categories\" has no column \"IsSpecialCategory\""},
    {"a category's table missing",
     {"DROP TABLE _Template_Levels"},
     "table '_Template_Levels' of category 'Levels' (\"_Categories\" row 0) is missing"},
    {"an instance table without levels",
     {"CREATE TABLE '_Instance_Item' (\"Id\" TEXT)", "INSERT INTO _Categories VALUES ('Item', 0, 0, '', '_Instance_Item')"},
     "instance table '_Instance_Item' of category 'Item' has no column \"_Level\""},
    {"no level table", {"DROP TABLE _Instance_Levels"}, "it has no table \"_Instance_Levels\""},
    {"a level table without centres",
     {"DROP TABLE _Instance_Levels", "CREATE TABLE '_Instance_Levels' (\"Id\" TEXT, \"Extents\" BLOB)"},
     "table \"_Instance_Levels\" has no column \"Center\""},
    {"a cell of the wrong type", {"UPDATE _Instance_Levels SET Center = 'middle'"}, "wrong type"},
    {"a current level the level table lacks",
     {"UPDATE _Globals SET CurrentLevel = 'attic'"},
     "the level 'attic' has 0 rows in table \"_Instance_Levels\" instead of one"},
    {"no current level", {"UPDATE _Globals SET CurrentLevel = NULL"}, "the level '' has 0 rows"},
    {"a level stored twice",
     {"INSERT INTO _Instance_Levels VALUES ('cottage', 'cottage', NULL, NULL)"},
     "the level 'cottage' has 2 rows in table \"_Instance_Levels\" instead of one"},
};

// A save or current game the load could not read is refused before anything changes: logged,
// false, the current game still open under active managers, no world set up.
TEST_F(SaveGameManagerTest, GamesThatCannotBeLoadedAreRefusedAndTheCurrentGameStays)
{
    this->Start("('cottage', 1)");
    this->EnterState();
    const std::string current = Native(this->loader->GetUserProfile()->GetDatabasePath());
    RunOn(current, LoadableGame);
    zString reason;
    ASSERT_TRUE(Managers::SaveGameManager::CheckGameFile(this->loader->GetUserProfile()->GetDatabasePath(), reason))
        << reason.Get();
    const std::string loadable = testenv::ReadFile(current);
    const std::string save = Native(this->loader->GetUserProfile()->GetSaveGamePath("bad"));
    std::filesystem::create_directories(Native(this->loader->GetUserProfile()->GetSaveGameDirectory()));

    auto expectNothingChanged = [&](const char* label) {
        EXPECT_TRUE(this->server->IsOpen()) << label;
        EXPECT_TRUE(this->globals->IsActive()) << label;
        EXPECT_TRUE(this->categories->IsActive()) << label;
        EXPECT_TRUE(this->categories->HasTemplateTable("Levels")) << label;
        EXPECT_FALSE(this->gameServer->IsStarted()) << label;
        EXPECT_FALSE(this->loader->IsProgressIndicatorOpen()) << label;
    };
    for (const UnloadableGameCase& c : UnloadableGames)
    {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(testenv::WriteFile(save, loadable));
        RunOn(save, c.edit);
        bool loaded = true;
        std::string log = kerneltest::CaptureOutput([&] { loaded = this->saveGames->LoadGame("bad"); });
        EXPECT_FALSE(loaded);
        EXPECT_NE(std::string::npos, log.find("refusing save game 'bad'")) << log;
        EXPECT_NE(std::string::npos, log.find(c.logged)) << log;
        expectNothingChanged(c.label);
        EXPECT_EQ(loadable, testenv::ReadFile(current)) << "the current game is kept";

        // the same fault in the current game refuses "Continue"
        RunOn(current, c.edit);
        std::string continued = kerneltest::CaptureOutput([&] { loaded = this->saveGames->ContinueGame(); });
        EXPECT_FALSE(loaded);
        EXPECT_NE(std::string::npos, continued.find("refusing the current game")) << continued;
        EXPECT_NE(std::string::npos, continued.find(c.logged)) << continued;
        expectNothingChanged(c.label);
        this->server->CloseDatabase();
        ASSERT_TRUE(testenv::WriteFile(current, loadable));
        ASSERT_TRUE(this->server->OpenCurrentGame(this->loader->GetUserProfile()));
    }

    ASSERT_TRUE(testenv::WriteFile(save, "these are not the bytes of a database file"));
    bool loaded = true;
    std::string log = kerneltest::CaptureOutput([&] { loaded = this->saveGames->LoadGame("bad"); });
    EXPECT_FALSE(loaded);
    EXPECT_NE(std::string::npos, log.find("refusing save game 'bad'")) << log;
    expectNothingChanged("not a database");
}

// The story's tables as a world with quests holds them.
const std::vector<std::string> StoryTables = {
    "CREATE TABLE '_Story_Tasks' (\"TaskGUID\" BLOB, \"TaskParentGuid\" BLOB, \"TaskState\" TEXT)",
    "CREATE TABLE '_Story_TaskOpenActions' (\"TaskGUID\" BLOB, \"ActionContent\" TEXT)",
    "CREATE TABLE '_Story_TaskCloseActions' (\"TaskGUID\" BLOB, \"ActionContent\" TEXT)",
    "CREATE TABLE '_Story_TaskOpenConditions' (\"ConditionBlockGUID\" BLOB, \"ConditionGUID\" BLOB, "
    "\"ConditionType\" TEXT, \"ConditionContent\" TEXT)",
    "CREATE TABLE '_Story_TaskCloseConditions' (\"ConditionBlockGUID\" BLOB, \"ConditionGUID\" BLOB, "
    "\"ConditionType\" TEXT, \"ConditionContent\" TEXT)"};

// Where a quest manager reads the quests, a save that lacks the story's tables (or a column the
// quests are read by) is refused and logged like any other save the load could not read, instead
// of stopping the program in the quests' reader; without a quest manager the tables are not
// needed.
TEST_F(SaveGameManagerTest, ASaveWithoutTheStorysTablesIsRefusedWhereQuestsAreRead)
{
    this->Start("('cottage', 1)");
    this->EnterState();
    const std::string current = Native(this->loader->GetUserProfile()->GetDatabasePath());
    RunOn(current, LoadableGame);
    RunOn(current, StoryTables);
    Ptr<Managers::QuestManager> quests = Managers::QuestManager::Create();
    const std::string loadable = testenv::ReadFile(current);
    const std::string save = Native(this->loader->GetUserProfile()->GetSaveGamePath("bad"));
    std::filesystem::create_directories(Native(this->loader->GetUserProfile()->GetSaveGameDirectory()));
    zString reason;
    ASSERT_TRUE(Managers::SaveGameManager::CheckGameFile(this->loader->GetUserProfile()->GetDatabasePath(), reason))
        << reason.Get();

    const UnloadableGameCase cases[] = {
        {"no tasks", {"DROP TABLE _Story_Tasks"}, "it has no table \"_Story_Tasks\""},
        {"no open actions", {"DROP TABLE _Story_TaskOpenActions"}, "it has no table \"_Story_TaskOpenActions\""},
        {"no close actions", {"DROP TABLE _Story_TaskCloseActions"}, "it has no table \"_Story_TaskCloseActions\""},
        {"no open conditions",
         {"DROP TABLE _Story_TaskOpenConditions"},
         "it has no table \"_Story_TaskOpenConditions\""},
        {"actions without their text",
         {"ALTER TABLE _Story_TaskCloseActions DROP COLUMN ActionContent"},
         "table \"_Story_TaskCloseActions\" has no column \"ActionContent\""},
        {"tasks without their parents",
         {"ALTER TABLE _Story_Tasks DROP COLUMN TaskParentGuid"},
         "table \"_Story_Tasks\" has no column \"TaskParentGuid\""},
    };
    for (const UnloadableGameCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(testenv::WriteFile(save, loadable));
        RunOn(save, c.edit);
        bool loaded = true;
        std::string log = kerneltest::CaptureOutput([&] { loaded = this->saveGames->LoadGame("bad"); });
        EXPECT_FALSE(loaded);
        EXPECT_NE(std::string::npos, log.find("refusing save game 'bad'")) << log;
        EXPECT_NE(std::string::npos, log.find(c.logged)) << log;
        EXPECT_TRUE(this->server->IsOpen());
        EXPECT_EQ(loadable, testenv::ReadFile(current)) << "the current game is kept";
    }

    quests = 0;
    ASSERT_FALSE(Managers::QuestManager::HasInstance());
    EXPECT_TRUE(Managers::SaveGameManager::CheckGameFile(this->loader->GetUserProfile()->GetSaveGamePath("bad"), reason))
        << reason.Get();
}

// An application whose player stands in the level it is told to answer, or, told none, nowhere.
class PlayerLevelApp : public Application::App
{
public:
    zString FindPlayerLevel(Db2::Database* /*db*/, const zString& savedLevel, zString& reason) const override
    {
        this->asked.push_back(savedLevel.Get());
        if (this->answer.empty())
        {
            reason = "nobody stands anywhere";
        }
        return this->answer.c_str();
    }
    std::string answer;
    mutable std::vector<std::string> asked;
};

// Where a game's player stands, the framework asks the application, which the game derives: a
// load sets the game up in the level the answer names, and an answer of none refuses the game
// for the answer's reason. The framework's own application answers the level the globals name.
TEST_F(SaveGameManagerTest, ALoadSetsTheGameUpWhereTheApplicationFindsItsPlayer)
{
    this->Start("('cottage', 1)");
    PlayerLevelApp* app = new PlayerLevelApp;
    this->EnterState(app);
    RunOn(Native(this->loader->GetUserProfile()->GetDatabasePath()), LoadableGame);
    RunOn(Native(this->loader->GetUserProfile()->GetDatabasePath()),
          {"INSERT INTO _Instance_Levels VALUES ('garden', 'garden', NULL, NULL)"});
    const zString path = this->loader->GetUserProfile()->GetDatabasePath();
    zString level;
    zString reason;
    app->answer = "garden";
    ASSERT_TRUE(this->saveGames->CheckGameFile(path, level, reason)) << reason.Get();
    EXPECT_STREQ("garden", level.Get());
    EXPECT_EQ((std::vector<std::string>{"cottage"}), app->asked) << "asked with the level the globals name";

    app->answer = "";
    EXPECT_FALSE(this->saveGames->CheckGameFile(path, level, reason));
    EXPECT_STREQ("nobody stands anywhere", reason.Get());
    EXPECT_STREQ("", level.Get());

    app->answer = "attic";
    EXPECT_FALSE(this->saveGames->CheckGameFile(path, level, reason));
    EXPECT_NE(std::string::npos, std::string(reason.Get()).find("the level 'attic' has 0 rows")) << reason.Get();

    zString own;
    EXPECT_STREQ("cottage", app->Application::App::FindPlayerLevel(nullptr, "cottage", own).Get());
}

// The save passes its check but cannot be copied over the current game (the new file cannot be
// made beside it): the current game is opened again as it was, under active managers.
TEST_F(SaveGameManagerTest, ASaveThatCannotBeCopiedLeavesTheCurrentGameOpen)
{
    this->Start("('cottage', 1)");
    this->EnterState();
    Loader::UserProfile* profile = this->loader->GetUserProfile();
    const std::string current = Native(profile->GetDatabasePath());
    RunOn(current, LoadableGame);
    std::filesystem::create_directories(Native(profile->GetSaveGameDirectory()));
    const std::string loadable = testenv::ReadFile(current);
    ASSERT_TRUE(testenv::WriteFile(Native(profile->GetSaveGamePath("good")), loadable));
    std::filesystem::create_directories(current + ":part");

    bool loaded = true;
    std::string log = kerneltest::CaptureOutput([&] { loaded = this->saveGames->LoadGame("good"); });
    EXPECT_FALSE(loaded);
    EXPECT_NE(std::string::npos, log.find("cannot copy")) << log;
    EXPECT_TRUE(this->server->IsOpen());
    EXPECT_TRUE(this->globals->IsActive());
    EXPECT_TRUE(this->categories->IsActive());
    EXPECT_TRUE(this->categories->HasTemplateTable("Levels"));
    EXPECT_STREQ("cottage", this->globals->GetAttr(Attr::CurrentLevel).GetString().Get());
    EXPECT_FALSE(this->gameServer->IsStarted());
    EXPECT_EQ(loadable, testenv::ReadFile(current));
    std::filesystem::remove_all(current + ":part");
}

TEST_F(SaveGameManagerTest, LoadingASaveThatIsNotThereIsRefusedAndLogged)
{
    this->Start("('cottage', 1)");
    this->EnterState();
    for (const char* name : {"nothing", "", "../world.db4"})
    {
        SCOPED_TRACE(name);
        bool loaded = true;
        std::string log = kerneltest::CaptureOutput([&] { loaded = this->saveGames->LoadGame(name); });
        EXPECT_FALSE(loaded);
        EXPECT_NE(std::string::npos, log.find(std::string("there is no save game '") + name + "'")) << log;
        EXPECT_TRUE(this->server->IsOpen());
        EXPECT_TRUE(this->categories->IsActive());
    }
}

TEST_F(SaveGameManagerTest, ANewGameNeedsACurrentState)
{
    this->Start("('cottage', 1)");
    this->app = new Application::App();
    EXPECT_ENGINE_DEATH(this->saveGames->NewGame(), "CORVANE ASSERTION");
}

TEST_F(SaveGameManagerTest, SavingWithoutACurrentGameIsRefused)
{
    this->Start("('cottage', 1)", false);
    EXPECT_FALSE(this->saveGames->SaveGame("slot"));
    EXPECT_FALSE(zFileServer2::Instance()->FileExists(this->loader->GetUserProfile()->GetSaveGamePath("slot")));
}
