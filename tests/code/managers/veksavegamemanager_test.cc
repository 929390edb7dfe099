// The game's save-game manager over a small world database and the user profile: the files of a
// save (the save and its screenshot), saving through the framework, the auto-save action, loading
// and starting a chapter through the game state, and the names it refuses.
#include "managers/location/veksavegamemanager.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "actions/savegame/autosavegame.h"
#include "story/action.h"
#include "application/vekapp.h"
#include "application/vekgamestatehandler.h"
#include "attr/frameworkattributes.h"
#include "db2/server.h"
#include "file/zfileserver2.h"
#include "game/guitimesource.h"
#include "game/server.h"
#include "game/systemtimesource.h"
#include "gamestateapp.h"
#include "loader/server.h"
#include "managers/camera/vekcameramanager.h"
#include "managers/categorymanager.h"
#include "managers/globalattrsmanager.h"
#include "managers/player/vekpcmanager.h"
#include "managers/savegamemanager.h"
#include "managers/setupmanager.h"
#include "pelluvia/db2/serverfixture.h"
#include "pelluvia/managers/entityworld.h"
#include "support/enginedeath.h"
#include "support/testenv.h"
#include "vfx/effect.h"

namespace
{
class VekSaveGameManagerTest : public db2test::ServerTest
{
protected:
    void SetUp() override
    {
        db2test::ServerTest::SetUp();
        std::filesystem::remove(Native("export:db/world.db4"));
        std::filesystem::remove_all(Native("user:"));
        std::filesystem::create_directories(Native("user:"));
        RunOn(Native("export:db/world.db4"),
              {"CREATE TABLE '_Categories' (\"CategoryName\" TEXT PRIMARY KEY ON CONFLICT REPLACE, "
               "\"IsVirtualCategory\" INTEGER, \"IsSpecialCategory\" INTEGER, \"CategoryTemplateTable\" TEXT, "
               "\"CategoryInstanceTable\" TEXT)",
               "INSERT INTO _Categories VALUES ('Levels', 0, 1, '_Template_Levels', '')",
               "INSERT INTO _Categories VALUES ('Character', 0, 0, '', '_Instance_Character')",
               "CREATE TABLE '_Template_Levels' (\"Id\" TEXT PRIMARY KEY ON CONFLICT REPLACE, \"StartLevel\" INTEGER)",
               "INSERT INTO _Template_Levels VALUES ('cottage', 1)",
               "CREATE TABLE '_Instance_Character' (\"Guid\" BLOB PRIMARY KEY ON CONFLICT REPLACE, \"Id\" TEXT, "
               "\"_Level\" TEXT, \"Name\" TEXT, \"CurrentEntry\" TEXT)"});
        this->loader = Loader::Server::Create();
        ASSERT_TRUE(this->loader->Open());
        ASSERT_TRUE(this->server->NewGame(this->loader->GetUserProfile()));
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
        this->slots = Managers::VekSaveGameManager::Create();
        this->gameServer->AttachManager(this->slots);
    }
    void TearDown() override
    {
        if (this->pc.isvalid())
        {
            this->pc->OnDeactivate();
            this->pc = 0;
        }
        this->pcs = 0;
        this->cameras = 0;
        delete this->app;
        this->app = nullptr;
        if (this->gameServer.isvalid())
        {
            this->gameServer->Close();
        }
        this->gameServer = 0;
        this->slots = 0;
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
    // an application whose state "Game" is the game's handler
    Application::VekGameStateHandler* EnterGame() { return gametest::MakeGameApp(this->app); }
    // the player character, on a row of its own
    void MakePc()
    {
        zArray<Attr::Attribute> attrs;
        attrs.Append(Attr::Attribute(Attr::Name, zString("Tobin")));
        Managers::CategoryManager::Entry entry = this->categories->CreateInstanceFromAttrs("Character", attrs);
        this->pc = entityworld::CreateBareEntity("Character", entry.GetValues(), entry.GetRowIndex(),
                                                 Game::Entity::LivePool);
        this->pc->OnActivate();
        this->pcs = Managers::VekPcManager::Create();
        this->pcs->SetPcEntity(this->pc);
    }
    std::string Save(const char* file) const
    {
        return Native(this->loader->GetUserProfile()->GetSaveGameDirectory() + "/" + file);
    }
    static void Touch(const std::string& path, const char* text = "x")
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path) << text;
    }
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    Application::VekApp* app = nullptr;
    Ptr<Loader::Server> loader;
    Ptr<Game::Server> gameServer;
    Ptr<Managers::CategoryManager> categories;
    Ptr<Managers::GlobalAttrsManager> globals;
    Ptr<Managers::SetupManager> setup;
    Ptr<Managers::SaveGameManager> saveGames;
    Ptr<Managers::VekSaveGameManager> slots;
    Ptr<Managers::VekPcManager> pcs;
    Ptr<Managers::VekCameraManager> cameras;
    Ptr<Game::Entity> pc;
};

TEST_F(VekSaveGameManagerTest, DeletingASaveTakesItsScreenshotNamedBeforeTheDotAndTheSave)
{
    Touch(Save("chapter1.bh"));
    Touch(Save("screenshot/chapter1.dds"));
    Touch(Save("chapter2.bh"));
    this->slots->DeleteSaveGame("chapter1.bh");
    EXPECT_FALSE(std::filesystem::exists(Save("chapter1.bh")));
    EXPECT_FALSE(std::filesystem::exists(Save("screenshot/chapter1.dds")));
    EXPECT_TRUE(std::filesystem::exists(Save("chapter2.bh")));
    // missing files are passed over
    this->slots->DeleteSaveGame("chapter1.bh");
}

TEST_F(VekSaveGameManagerTest, TheTemporaryScreenshotBecomesTheSavesUnderTheWholeNameWithoutADot)
{
    const std::string temporary = Native(this->slots->GetScreenshotFileName());
    EXPECT_NE(std::string::npos, temporary.find("/profiles/capture/")) << temporary;
    Touch(temporary, "picture");
    EXPECT_TRUE(this->slots->ScreenshotExists());
    this->slots->CopyScreenshot("quick");
    EXPECT_EQ(this->loader->GetUserProfile()->GetSaveGameDirectory() + "/screenshot/quick.dds",
              this->slots->GetScreenshotPath());
    EXPECT_EQ("picture", Read(Save("screenshot/quick.dds")));
}

TEST_F(VekSaveGameManagerTest, ASaveThatFailsStillDropsTheTemporaryScreenshot)
{
    Touch(Native(this->slots->GetScreenshotFileName()));
    kerneltest::CaptureOutput([&] { EXPECT_FALSE(this->slots->SaveGame("../slot.bh")); });
    EXPECT_FALSE(this->slots->ScreenshotExists());
}

TEST_F(VekSaveGameManagerTest, ASaveThatCannotBeMadeKeepsTheGameAndTellsWhy)
{
    this->EnterGame();
    // a folder where the save would go: its file cannot be opened for writing
    std::filesystem::create_directories(Save("folder.bh"));
    // a place that cannot be written is told as such; a name that is refused, by the general window
    const struct
    {
        const char* name;
        int told;
    } rows[] = {{"folder.bh", Application::VekApp::GameNotKeptUnwritable},
                {"..\\slot.bh", Application::VekApp::LowMemoryStatus},
                {"a\\b.bh", Application::VekApp::LowMemoryStatus},
                {"..", Application::VekApp::LowMemoryStatus}};
    for (const auto& row : rows)
    {
        const char* name = row.name;
        SCOPED_TRACE(name);
        Touch(Native(this->slots->GetScreenshotFileName()));
        this->app->ShowOkCancelWindow(Application::VekApp::StartNewGame);
        std::string log = kerneltest::CaptureOutput([&] { EXPECT_FALSE(this->slots->SaveGame(name)); });
        EXPECT_EQ(row.told, this->app->GetOkCancelKind()) << log;
        EXPECT_NE(std::string::npos, log.find("could not save the game")) << log;
        EXPECT_FALSE(this->slots->ScreenshotExists()) << "the temporary screenshot goes also on failure";
    }
    EXPECT_TRUE(std::filesystem::exists(Native(this->loader->GetUserProfile()->GetDatabasePath())));
}

// The running game's database gone behind the program's back (removed by hand or by a cleaner):
// a save into an earlier one is refused with the failure window, the earlier save stays, and the
// program goes on with the game it holds.
TEST_F(VekSaveGameManagerTest, ASaveWithoutTheRunningGamesDatabaseIsRefusedAndTheProgramGoesOn)
{
    this->EnterGame();
    kerneltest::CaptureOutput([&] { ASSERT_TRUE(this->slots->SaveGame("earlier.bh")); });
    const std::string earlier = Read(Save("earlier.bh"));
    ASSERT_TRUE(std::filesystem::remove(Native(this->loader->GetUserProfile()->GetDatabasePath())));
    this->app->ShowOkCancelWindow(Application::VekApp::StartNewGame);
    const std::string log = kerneltest::CaptureOutput([&] { EXPECT_FALSE(this->slots->SaveGame("earlier.bh")); });
    EXPECT_NE(std::string::npos, log.find("could not save the game")) << log;
    EXPECT_EQ(Application::VekApp::LowMemoryStatus, this->app->GetOkCancelKind());
    EXPECT_EQ(earlier, Read(Save("earlier.bh")));
}

TEST_F(VekSaveGameManagerTest, AReadOnlySaveIsWrittenOverWhenSavedIntoAgain)
{
    Touch(Save("kept.bh"), "old");
    std::filesystem::permissions(Save("kept.bh"), std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    kerneltest::CaptureOutput([&] { EXPECT_TRUE(this->slots->SaveGame("kept.bh")); });
    EXPECT_NE("old", Read(Save("kept.bh")));
    EXPECT_TRUE((std::filesystem::status(Save("kept.bh")).permissions() & std::filesystem::perms::owner_write) !=
                std::filesystem::perms::none);
}

// the file-size limit that makes every write past it fall short (or, with the signal at its
// default, kills the process in the middle of the write)
struct FileSizeLimit
{
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &this->before);
        rlimit limit = this->before;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &this->before); }
    rlimit before;
};

TEST_F(VekSaveGameManagerTest, AProgramKilledInTheMiddleOfASaveLeavesTheEarlierSaveLoadable)
{
    kerneltest::CaptureOutput([&] { ASSERT_TRUE(this->slots->SaveGame("kept.bh")); });
    const std::string before = Read(Save("kept.bh"));
    ASSERT_GT(before.size(), 4096u);
    fflush(nullptr);
    const pid_t child = fork();
    if (0 == child)
    {
        // the kernel stops the program halfway through the new copy
        signal(SIGXFSZ, SIG_DFL);
        FileSizeLimit limit(before.size() / 2);
        this->slots->SaveGame("kept.bh");
        _exit(0);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    ASSERT_TRUE(WIFSIGNALED(status)) << "the save was expected to be killed while writing";
    EXPECT_EQ(SIGXFSZ, WTERMSIG(status));
    EXPECT_EQ(before, Read(Save("kept.bh"))) << "the earlier save was touched";
    zString reason;
    EXPECT_TRUE(Db2::Server::CheckDatabaseFile(this->loader->GetUserProfile()->GetSaveGameDirectory() + "/kept.bh",
                                               reason))
        << reason.Get();
}

TEST_F(VekSaveGameManagerTest, AWriteThatFallsShortKeepsTheEarlierSaveAndItsThumbnail)
{
    this->EnterGame();
    kerneltest::CaptureOutput([&] { ASSERT_TRUE(this->slots->SaveGame("kept.bh")); });
    Touch(Save("screenshot/kept.dds"), "old picture");
    const std::string before = Read(Save("kept.bh"));
    Touch(Native(this->slots->GetScreenshotFileName()), "new picture");
    this->slots->CopyScreenshot("fresh.bh");
    ASSERT_EQ("new picture", Read(Save("screenshot/fresh.dds")));
    struct Row
    {
        const char* name;
        const char* saveName;
    } rows[] = {{"over the same save", "kept.bh"}, {"as a new save", "fresh.bh"}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        this->app->ShowOkCancelWindow(Application::VekApp::StartNewGame);
        sighandler_t previous = signal(SIGXFSZ, SIG_IGN);
        std::string log;
        {
            FileSizeLimit limit(before.size() / 2);
            log = kerneltest::CaptureOutput([&] { EXPECT_FALSE(this->slots->SaveGame(row.saveName)); });
        }
        signal(SIGXFSZ, previous);
        // told why: the disk took no more
        EXPECT_EQ(Application::VekApp::GameNotKeptDiskFull, this->app->GetOkCancelKind()) << log;
        EXPECT_EQ(before, Read(Save("kept.bh")));
        EXPECT_EQ("old picture", Read(Save("screenshot/kept.dds")));
    }
    EXPECT_FALSE(std::filesystem::exists(Save("fresh.bh")));
    EXPECT_FALSE(std::filesystem::exists(Save("screenshot/fresh.dds"))) << "a thumbnail without its save";
    // no half-written file is left beside the saves
    for (const auto& file : std::filesystem::directory_iterator(Save("")))
    {
        EXPECT_EQ(std::string::npos, file.path().filename().string().find("part")) << file.path();
    }
}

TEST_F(VekSaveGameManagerTest, NamesThatLeadOutOfTheSaveFolderAreRefused)
{
    Touch(Native(this->loader->GetUserProfile()->GetProfileDirectory() + "/keep.bh"));
    for (const char* name : {"../keep.bh", "a/b.bh", ""})
    {
        SCOPED_TRACE(name);
        std::string log = kerneltest::CaptureOutput([&] {
            EXPECT_FALSE(this->slots->SaveGame(name));
            this->slots->DeleteSaveGame(name);
        });
        EXPECT_NE(std::string::npos, log.find("refused the save name")) << log;
    }
    EXPECT_TRUE(std::filesystem::exists(Native(this->loader->GetUserProfile()->GetProfileDirectory() + "/keep.bh")));
}

// the saves of the folder whose names begin with the text
std::vector<std::string> SavesBeginningWith(const std::string& folder, const std::string& begin)
{
    std::vector<std::string> found;
    for (const auto& file : std::filesystem::directory_iterator(folder))
    {
        const std::string name = file.path().filename().string();
        if ((0 == name.rfind(begin, 0)) && (name.size() > 3) && (name.substr(name.size() - 3) == ".bh"))
        {
            found.push_back(name);
        }
    }
    return found;
}

TEST_F(VekSaveGameManagerTest, TheAutosaveActionWritesALoadableSaveThatReplacesOnlyTheEarlierAutoSave)
{
    // without a locale table the place of an auto-save is its id, and the date the other
    // languages' form
    Touch(Save("AutoSave2001Jan_01_10_00_00.bh"), "earlier auto-save");
    Touch(Save("screenshot/AutoSave2001Jan_01_10_00_00.dds"), "earlier picture");
    Touch(Save("level_start2001Feb_02_11_00_00.bh"), "the player's save");
    Touch(Save("screenshot/level_start2001Feb_02_11_00_00.dds"), "the player's picture");
    Ptr<Actions::AutosaveGame> autosave = Actions::AutosaveGame::Create();
    kerneltest::CaptureOutput([&] { autosave->Execute(); });
    const std::vector<std::string> autoSaves = SavesBeginningWith(Save(""), "AutoSave");
    ASSERT_EQ(1u, autoSaves.size());
    EXPECT_NE("AutoSave2001Jan_01_10_00_00.bh", autoSaves[0]);
    zString reason;
    EXPECT_TRUE(Db2::Server::CheckDatabaseFile(
        this->loader->GetUserProfile()->GetSaveGameDirectory() + "/" + autoSaves[0].c_str(), reason))
        << reason.Get();
    EXPECT_FALSE(std::filesystem::exists(Save("screenshot/AutoSave2001Jan_01_10_00_00.dds")));
    EXPECT_EQ("the player's save", Read(Save("level_start2001Feb_02_11_00_00.bh")));
    EXPECT_EQ("the player's picture", Read(Save("screenshot/level_start2001Feb_02_11_00_00.dds")));
}

TEST_F(VekSaveGameManagerTest, AnAutoSaveThatCannotBeWrittenKeepsTheEarlierOne)
{
    this->EnterGame();
    Touch(Save("AutoSave2001Jan_01_10_00_00.bh"), "earlier auto-save");
    const std::string database = Read(Native(this->loader->GetUserProfile()->GetDatabasePath()));
    sighandler_t previous = signal(SIGXFSZ, SIG_IGN);
    bool saved = true;
    {
        FileSizeLimit limit(database.size() / 2);
        kerneltest::CaptureOutput([&] { saved = this->slots->AutoSave("AutoSave"); });
    }
    signal(SIGXFSZ, previous);
    EXPECT_FALSE(saved);
    EXPECT_EQ(Application::VekApp::GameNotKeptDiskFull, this->app->GetOkCancelKind()) << "told why";
    const std::vector<std::string> autoSaves = SavesBeginningWith(Save(""), "AutoSave");
    ASSERT_EQ(1u, autoSaves.size());
    EXPECT_EQ("earlier auto-save", Read(Save("AutoSave2001Jan_01_10_00_00.bh")));
}

TEST_F(VekSaveGameManagerTest, LoadingPreparesTheGameStateAndRequestsIt)
{
    Application::VekGameStateHandler* game = this->EnterGame();
    kerneltest::CaptureOutput([&] { ASSERT_TRUE(this->slots->SaveGame("slot.bh")); });
    // the level a load sets up, and the player character standing in it, which this small world
    // lacks
    RunOn(Save("slot.bh"), {"CREATE TABLE '_Globals' (\"CurrentLevel\" TEXT)",
                            "INSERT INTO _Globals VALUES ('cottage')",
                            "CREATE TABLE '_Instance_Levels' (\"Id\" TEXT, \"Center\" BLOB, \"Extents\" BLOB)",
                            "INSERT INTO _Instance_Levels VALUES ('cottage', NULL, NULL)",
                            "INSERT INTO _Categories VALUES ('PC', 0, 0, '', '_Instance_PC')",
                            "CREATE TABLE '_Instance_PC' (\"Guid\" BLOB PRIMARY KEY, \"_Level\" TEXT)",
                            "INSERT INTO _Instance_PC VALUES (X'5FB3608A1D2E4F6B8C7D9EA0B1C2D301', 'cottage')"});
    game->SetLevelName("cottage");
    EXPECT_TRUE(this->slots->LoadGame("slot.bh"));
    EXPECT_STREQ("slot.bh", game->GetSaveGameName().Get());
    EXPECT_STREQ("", game->GetLevelName().Get());
    EXPECT_EQ(Application::GameStateHandler::LoadSaveGame, game->GetSetupMode());
    EXPECT_STREQ("Game", this->app->GetRequestedState().Get());
}

// A save that cannot be loaded is refused before the game state hears of it: nothing of the game
// changes, and the player is told that it cannot be read
TEST_F(VekSaveGameManagerTest, ASaveThatCannotBeLoadedIsToldOfAndChangesNothing)
{
    Application::VekGameStateHandler* game = this->EnterGame();
    kerneltest::CaptureOutput([&] { ASSERT_TRUE(this->slots->SaveGame("slot.bh")); });
    const std::string whole = Read(Save("slot.bh"));
    std::ofstream(Save("cut.bh"), std::ios::binary) << whole.substr(0, whole.size() / 2);
    for (const char* name : {"missing.bh", "cut.bh", "../slot.bh"})
    {
        SCOPED_TRACE(name);
        game->SetLevelName("cottage");
        game->SetSetupMode(Application::GameStateHandler::NewGame);
        this->app->ShowOkCancelWindow(Application::VekApp::StartNewGame);
        bool loaded = true;
        const std::string log = kerneltest::CaptureOutput([&] { loaded = this->slots->LoadGame(name); });
        EXPECT_FALSE(loaded);
        EXPECT_NE(std::string::npos, log.find("cannot be loaded")) << log;
        EXPECT_EQ(Application::VekApp::SaveUnreadable, this->app->GetOkCancelKind());
        EXPECT_STREQ("", game->GetSaveGameName().Get());
        EXPECT_STREQ("cottage", game->GetLevelName().Get());
        EXPECT_EQ(Application::GameStateHandler::NewGame, game->GetSetupMode());
        EXPECT_STREQ("", this->app->GetRequestedState().Get());
    }
}

TEST_F(VekSaveGameManagerTest, AChapterStartsWithItsEntryInTheNextFrameAndAnUnknownLevelWithNone)
{
    Application::VekGameStateHandler* game = this->EnterGame();
    this->MakePc();
    struct Row
    {
        const char* level;
        const char* entry;
    };
    const Row rows[] = {{"portsend", "defaultSettings_kap2"}, {"k6_abspann", "Ende"}, {"garden", ""}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.level);
        this->pc->SetString(Attr::CurrentEntry, "before");
        this->slots->StartChapter(row.level);
        EXPECT_STREQ(row.entry, this->pc->GetString(Attr::CurrentEntry).Get());
        EXPECT_STREQ(row.level, game->GetLevelName().Get());
        EXPECT_EQ(Application::GameStateHandler::LoadLevel, game->GetSetupMode());
        EXPECT_TRUE(game->GetStartFlag());
        EXPECT_TRUE(this->slots->IsChapterStartPending());
        this->slots->OnBeginFrame();
        EXPECT_FALSE(this->slots->IsChapterStartPending());
        EXPECT_STREQ("Game", this->app->GetRequestedState().Get());
    }
}

// the GUI clock stepped by the test, without the UI servers it feeds in the game
class SteppedGuiClock : public Game::GuiTimeSource
{
public:
    void UpdateTime(double frameTime) override { Game::TimeSource::UpdateTime(frameTime); }
};

// the camera manager with fade effects that open no window
class WindowlessFadeCameras : public Managers::VekCameraManager
{
protected:
    Ptr<VFX::Effect> CreateFadeEffect(const zString&, double duration, const zString& name) override
    {
        Ptr<VFX::Effect> effect = VFX::Effect::Create();
        effect->SetDuration(duration);
        effect->SetName(name);
        effect->SetTimeSource(Game::GuiTimeSource::Instance());
        return effect;
    }
};

// "DoFadeOut; StartChapter": the action always leaves the black screen up after the fade-out,
// and the chapter starts when the darkening ends, black screen or not.
TEST_F(VekSaveGameManagerTest, AChapterStartWaitsForTheEndOfTheFadeOut)
{
    const struct
    {
        const char* name;
        bool black;
    } rows[] = {{"a fade-out that leaves the screen as it was", false},
                {"the DoFadeOut action, which leaves the screen black", true}};
    this->EnterGame();
    this->MakePc();
    Ptr<SteppedGuiClock> gui = new SteppedGuiClock;
    Ptr<Game::SystemTimeSource> system = Game::SystemTimeSource::Create();
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        this->app->RequestState("");
        this->cameras = new WindowlessFadeCameras;
        // a fade-out of 2 s: the GUI clock runs at half speed until it ends
        if (row.black)
        {
            Ptr<Actions::Action> fadeOut = Actions::Action::CreateActionFromString("DoFadeOut fadeOutTime=2");
            ASSERT_TRUE(fadeOut.isvalid());
            fadeOut->Execute();
        }
        else
        {
            this->cameras->DoFadeOut(2.0, false);
        }
        this->slots->StartChapter("kestrel");
        for (int frame = 0; frame < 3; frame++)
        {
            gui->UpdateTime(0.5);
            this->cameras->UpdateFade();
            this->slots->OnBeginFrame();
            EXPECT_TRUE(this->slots->IsChapterStartPending()) << frame;
            EXPECT_STREQ("", this->app->GetRequestedState().Get());
        }
        gui->UpdateTime(0.5);
        this->cameras->UpdateFade();
        ASSERT_EQ(row.black, this->cameras->IsBlackScreenShown());
        this->slots->OnBeginFrame();
        EXPECT_FALSE(this->slots->IsChapterStartPending());
        EXPECT_STREQ("Game", this->app->GetRequestedState().Get());
        this->cameras = 0;
    }
}

TEST_F(VekSaveGameManagerTest, AnEmptyEntryIsAnError)
{
    this->slots->SetEntry("north_door");
    EXPECT_STREQ("north_door", this->slots->GetEntry().Get());
    EXPECT_ENGINE_DEATH(this->slots->SetEntry(""), "entry.IsValid\\(\\)");
}
}
