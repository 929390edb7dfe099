/*
 * Brings up the engine's servers and managers for a test that loads a level, and takes them down
 * again afterwards. SetUp works from the Foundation server up to the game server's managers;
 * TearDown begins with the game and ends with Foundation. Both share the fixture's members, and
 * the checks in TearDown allow for a SetUp that stopped at a failed ASSERT. RecordingLoader notes
 * the states of the loading screen, RunOnGame edits the current game's database file, and the two
 * entity queries split the entity list by the category "_Environment".
 */
#include "levelworld.h"

#include <sqlite3.h>

#include <algorithm>

#include "attr/frameworkattributes.h"
#include "file/zfileserver2.h"
#include "game/entity.h"
#include "kernel/zkernelserver.h"
#include "loader/entityloader.h"
#include "loader/environmentloader.h"
#include "loader/userprofile.h"
#include "support/testenv.h"

FOUNDATION_IMPLEMENT_CLASS(loadertest::RecordingLoader, "loadertest::RecordingLoader", Loader::Server);

namespace loadertest
{
void RecordingLoader::UpdateProgressDisplay()
{
    // The base call comes first, so the frame holds the text and progress as they stand after it.
    // The text is copied into a std::string, so later updates do not change it.
    Loader::Server::UpdateProgressDisplay();
    this->frames.push_back(Frame{this->GetProgressText().Get(), this->GetProgress()});
}

std::vector<std::string> RecordingLoader::Texts() const
{
    std::vector<std::string> texts;
    for (const Frame& frame : this->frames)
    {
        texts.push_back(frame.text);
    }
    return texts;
}

void LevelWorldTest::SetUp()
{
    this->foundation = new Foundation::Server("Quayside", "Brinholt", "bin:Brinholt - 1.0");
    // "home:" has to exist before Open, because the script directory given below is a "home:"
    // path.
    zFileServer2::Instance()->SetAssign("home", BRINHOLT_DATA_DIR "/");
    // the start-up script keeps these and derives the other content assigns from "export:"
    zFileServer2::Instance()->SetAssign("export", BRINHOLT_DATA_DIR "/export/");
    zFileServer2::Instance()->SetAssign("data", BRINHOLT_DATA_DIR "/data/");
    this->foundation->SetScriptDirectory("home:export/scripts/");
    ASSERT_TRUE(this->foundation->Open());
    // Open set up the file server afresh: the profiles go to the test's own folder
    zFileServer2::Instance()->SetAssign("user", (testenv::MakeTempDir("user") + "/").c_str());
    Loader::UserProfile::SetApplicationNames("Quayside", "Brinholt");

    this->graphics = Graphics::Server::Create();
    zDisplayMode2 mode;
    mode.SetType(zDisplayMode2::Windowed);
    // The size is read here, after the constructor of a derived fixture has run and before Open:
    // 160 by 120 unless that constructor set other values.
    mode.SetWidth(this->displayWidth);
    mode.SetHeight(this->displayHeight);
    this->graphics->SetDisplayMode(mode);
    ASSERT_TRUE(this->graphics->Open());
    this->physics = Physics::Server::Create();
    ASSERT_TRUE(this->physics->Open());
    this->navigation = Navigation::Server::Create();
    this->ui = UI::Server::Create();

    this->db = Db2::Server::Create();
    this->loader = RecordingLoader::Create();
    ASSERT_TRUE(this->loader->Open());
    // NewGame takes the profile from the loader server, so the loader is opened before it.
    ASSERT_TRUE(this->db->NewGame(this->loader->GetUserProfile()));
    this->loader->AttachLoader(Loader::EntityLoader::Create());
    this->loader->AttachLoader(Loader::EnvironmentLoader::Create());

    this->game = Game::Server::Create();
    ASSERT_TRUE(this->game->Open());
    this->categories = Managers::CategoryManager::Create();
    this->globals = Managers::GlobalAttrsManager::Create();
    this->entities = Managers::EntityManager::Create();
    this->setup = Managers::SetupManager::Create();
    this->factory = Managers::FactoryManager::Create();
    this->envEntities = Managers::EnvEntityManager::Create();
    // the characters' picking properties join its passes; its mouse test is not run here
    this->envQuery = Managers::EnvQueryManager::Create();
    this->game->AttachManager(this->categories);
    this->game->AttachManager(this->globals);
    this->game->AttachManager(this->entities);
    this->game->AttachManager(this->setup);
    this->game->AttachManager(this->factory);
    this->game->AttachManager(this->envEntities);
}

void LevelWorldTest::TearDown()
{
    // No ASSERT follows the game server's Open in SetUp, so an open game server means that the
    // navigation server and the managers used in here exist as well.
    if (this->game.isvalid() && this->game->IsOpen())
    {
        if (this->navigation->IsOpen())
        {
            this->setup->CleanupWorld();
        }
        else
        {
            // a level loaded without the set-up manager
            this->entities->RemoveAllEntities();
            this->graphics->SetLevel(0);
        }
        this->game->Close();
    }
    this->envEntities = 0;
    this->envQuery = 0;
    this->factory = 0;
    this->setup = 0;
    this->entities = 0;
    this->globals = 0;
    this->categories = 0;
    this->game = 0;
    if (this->loader.isvalid() && this->loader->IsOpen())
    {
        if (this->loader->IsProgressIndicatorOpen())
        {
            this->loader->CloseProgressIndicator();
        }
        this->loader->Close();
    }
    if (this->db.isvalid() && this->db->IsOpen())
    {
        this->db->CloseDatabase();
    }
    this->loader = 0;
    this->db = 0;
    this->ui = 0;
    this->navigation = 0;
    if (this->physics.isvalid() && this->physics->IsOpen())
    {
        this->physics->SetLevel(0);
        this->physics->Close();
    }
    this->physics = 0;
    if (this->graphics.isvalid() && this->graphics->IsOpen())
    {
        this->graphics->Close();
    }
    this->graphics = 0;
    // Foundation goes last. It is held by a plain pointer, not a Ptr, so it has to be deleted by
    // hand.
    this->foundation->Close();
    delete this->foundation;
    this->foundation = nullptr;
}

void LevelWorldTest::RunOnGame(const std::vector<std::string>& statements)
{
    // ManglePath turns the engine path into a native one, which SQLite can open.
    const std::string path =
        zFileServer2::Instance()->ManglePath(this->loader->GetUserProfile()->GetDatabasePath()).Get();
    sqlite3* handle = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open(path.c_str(), &handle)) << path;
    for (const std::string& sql : statements)
    {
        char* error = nullptr;
        // A failing statement is reported but does not stop the loop, so the connection is closed
        // either way. SQLite leaves error null on success, and sqlite3_free accepts null.
        EXPECT_EQ(SQLITE_OK, sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, &error)) << sql << ": " << error;
        sqlite3_free(error);
    }
    sqlite3_close(handle);
}

std::vector<std::string> LevelWorldTest::EntityIds() const
{
    std::vector<std::string> ids;
    for (Game::Entity* entity : this->entities->GetEntities())
    {
        if (entity->GetCategory() == "_Environment")
        {
            continue;
        }
        // An entity without an Id still counts, as an empty string: entities with "b", no Id and
        // "a" give {"", "a", "b"}.
        ids.push_back(entity->HasAttr(Attr::Id) ? entity->GetString(Attr::Id).Get() : "");
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

int LevelWorldTest::NumEnvironmentEntities() const
{
    int count = 0;
    for (Game::Entity* entity : this->entities->GetEntities())
    {
        count += (entity->GetCategory() == "_Environment") ? 1 : 0;
    }
    return count;
}
}
