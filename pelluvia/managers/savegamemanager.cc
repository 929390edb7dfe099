#include "managers/savegamemanager.h"

#include "application/app.h"
#include "application/statehandler.h"
#include "attr/frameworkattributes.h"
#include "db2/database.h"
#include "db2/factory.h"
#include "db2/server.h"
#include "db2/valuetable.h"
#include "file/zfileserver2.h"
#include "game/server.h"
#include "kernel/zlog.h"
#include "loader/levelloader.h"
#include "loader/server.h"
#include "loader/userprofile.h"
#include "managers/categorymanager.h"
#include "managers/globalattrsmanager.h"
#include "managers/questmanager.h"
#include "managers/setupmanager.h"

FOUNDATION_IMPLEMENT_CLASS(Managers::SaveGameManager, "Managers::SaveGameManager", Game::Manager);

namespace Managers
{
SaveGameManager* SaveGameManager::Singleton = 0;

namespace
{
const char* const LevelsCategory = "Levels";

// the state that is told before and after a world is set up from a database
Application::StateHandler* CurrentStateHandler()
{
    Application::StateHandler* curAppStateHandler = Application::App::Instance()->GetCurrentStateHandler();
    z_assert(curAppStateHandler);
    return curAppStateHandler;
}

// neither manager may keep data of the database about to be replaced
void DeactivateDatabaseManagers()
{
    CategoryManager::Instance()->OnDeactivate();
    GlobalAttrsManager::Instance()->OnDeactivate();
}

// the globals first: the category manager's instances depend on the current level
void ActivateDatabaseManagers()
{
    GlobalAttrsManager::Instance()->OnActivate();
    CategoryManager::Instance()->OnActivate();
}
}

//------------------------------------------------------------------------------
SaveGameManager::SaveGameManager()
{
    z_assert(0 == Singleton);
    Singleton = this;
}

//------------------------------------------------------------------------------
SaveGameManager::~SaveGameManager()
{
    z_assert(0 != Singleton);
    Singleton = 0;
}

//------------------------------------------------------------------------------
SaveGameManager* SaveGameManager::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

//------------------------------------------------------------------------------
bool SaveGameManager::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
bool SaveGameManager::CurrentGameExists() const
{
    return Db2::Server::Instance()->HasCurrentGame(Loader::Server::Instance()->GetUserProfile());
}

//------------------------------------------------------------------------------
//  The start level is data of the world database, so a level list with no or
//  several start levels is a data fault; the texts name the export step that
//  mends it.
//------------------------------------------------------------------------------
zString SaveGameManager::GetStartLevel() const
{
    if (this->startLevelOverride.IsValid())
    {
        return this->startLevelOverride;
    }
    // a database without the level list or its flag has no start level either
    CategoryManager* categories = CategoryManager::Instance();
    Db2::ValueTable* levels = 0;
    zArray<int> rows;
    if (categories->HasTemplateTable(LevelsCategory))
    {
        levels = categories->GetTemplateTable(LevelsCategory);
        if (levels->HasColumn(Attr::StartLevel) && levels->HasColumn(Attr::Id))
        {
            rows = levels->FindRowIndicesByAttr(Attr::Attribute(Attr::StartLevel, true), false);
        }
    }
    if (rows.Size() == 0)
    {
        FatalError("No start level defined!\nCheck db/levels.xml and do a batch export!");
    }
    if (rows.Size() > 1)
    {
        FatalError("More then one start level defined!\nCheck db/levels.xml and do a batch export!");
    }
    return levels->GetString(levels->GetColumnIndex(Attr::Id), rows[0]);
}

//------------------------------------------------------------------------------
bool SaveGameManager::NewGame()
{
    Loader::UserProfile* userProfile = Loader::Server::Instance()->GetUserProfile();
    Application::StateHandler* curAppStateHandler = CurrentStateHandler();

    Loader::Server::Instance()->OpenProgressIndicator();
    DeactivateDatabaseManagers();
    if (!Db2::Server::Instance()->NewGame(userProfile))
    {
        // a profile folder that cannot be written, a full disk: the server logged why, and
        // the game the profile had is left as it was
        LogPrintf("SaveGameManager::NewGame(): no new game could be started in '%s'\n",
                  userProfile->GetDatabasePath().Get());
        ActivateDatabaseManagers();
        Loader::Server::Instance()->CloseProgressIndicator();
        return false;
    }
    ActivateDatabaseManagers();

    // written at once: the file's level is the template's until the first save, and a program
    // killed before it would continue the game in that level
    SetupManager::Instance()->SaveCurrentLevel(this->GetStartLevel());
    SetupWorldBehindProgress(curAppStateHandler);
    return true;
}

//------------------------------------------------------------------------------
//  A game from the player's folder is outside data: a crash, a damaged disk or
//  an edit can leave it in any state, and the reads of a load stop the program
//  on what they cannot read. So everything they need is checked first, on a
//  connection of its own, while the managers still hold the game they have.
//------------------------------------------------------------------------------
bool SaveGameManager::CheckGameFile(const zString& dbPath, zString& reason)
{
    zString level;
    return CheckGameFile(dbPath, level, reason);
}

bool SaveGameManager::CheckGameFile(const zString& dbPath, zString& level, zString& reason)
{
    level.Delete();
    if (!Db2::Server::CheckDatabaseFile(dbPath, reason))
    {
        return false;
    }
    Ptr<Db2::Database> db = Db2::Factory::Instance()->CreateDatabase();
    db->SetFilename(dbPath);
    db->SetAccessMode(Db2::Database::ReadOnly);
    db->SetIgnoreUnknownColumns(true);
    if (!db->Open())
    {
        reason = db->GetError();
        reason.TrimRight("\n");
        return false;
    }
    Attr::AttributeContainer globals;
    // the quests are read from the game's own tables where a quest manager runs
    bool loadable = CategoryManager::CheckTables(db, reason) && GlobalAttrsManager::CheckTable(db, globals, reason) &&
                    (!QuestManager::HasInstance() || QuestManager::CheckTables(db, reason));
    if (loadable)
    {
        // the level a load sets up is the one the game's globals name, unless the game finds
        // its player in another or in none
        const zString savedLevel =
            globals.HasAttr(Attr::CurrentLevel) ? globals.GetAttr(Attr::CurrentLevel).GetString() : zString();
        zString nowhere;
        level = Application::App::HasInstance()
                    ? Application::App::Instance()->FindPlayerLevel(db, savedLevel, nowhere)
                    : savedLevel;
        if (level.IsEmpty() && nowhere.IsValid())
        {
            reason = nowhere;
            loadable = false;
        }
        else
        {
            loadable = Loader::LevelLoader::CheckLevelTable(db, level, reason);
        }
    }
    db->Close();
    return loadable;
}

//------------------------------------------------------------------------------
//  A current game that cannot be loaded is refused before anything changes:
//  the open database and the managers stay as they were.
//------------------------------------------------------------------------------
bool SaveGameManager::ContinueGame()
{
    z_assert(this->CurrentGameExists());
    Loader::UserProfile* userProfile = Loader::Server::Instance()->GetUserProfile();
    Application::StateHandler* curAppStateHandler = CurrentStateHandler();

    zString level;
    zString reason;
    if (!CheckGameFile(userProfile->GetDatabasePath(), level, reason))
    {
        LogPrintf("SaveGameManager::ContinueGame(): refusing the current game '%s': %s\n",
                  userProfile->GetDatabasePath().Get(), reason.Get());
        return false;
    }
    Loader::Server::Instance()->OpenProgressIndicator();
    DeactivateDatabaseManagers();
    if (!Db2::Server::Instance()->OpenCurrentGame(userProfile))
    {
        // the server logged why; the managers go on without a database
        ActivateDatabaseManagers();
        Loader::Server::Instance()->CloseProgressIndicator();
        return false;
    }
    ActivateDatabaseManagers();

    SetupCheckedGame(curAppStateHandler, level);
    return true;
}

//------------------------------------------------------------------------------
//  The save is checked, then copied over the current game before the loading
//  screen opens. A save that is missing or cannot be loaded is refused before
//  anything changes; a copy that fails leaves the current game as it was, and
//  it is opened again.
//------------------------------------------------------------------------------
bool SaveGameManager::LoadGame(const zString& saveName)
{
    Loader::UserProfile* userProfile = Loader::Server::Instance()->GetUserProfile();
    Application::StateHandler* curAppStateHandler = CurrentStateHandler();

    if (!Db2::Server::IsValidFileName(saveName) ||
        !zFileServer2::Instance()->FileExists(userProfile->GetSaveGamePath(saveName)))
    {
        LogPrintf("SaveGameManager::LoadGame(): there is no save game '%s'\n", saveName.Get());
        return false;
    }
    zString level;
    zString reason;
    if (!CheckGameFile(userProfile->GetSaveGamePath(saveName), level, reason))
    {
        LogPrintf("SaveGameManager::LoadGame(): refusing save game '%s': %s\n", saveName.Get(), reason.Get());
        return false;
    }
    DeactivateDatabaseManagers();
    Db2::Server* dbServer = Db2::Server::Instance();
    if (!dbServer->LoadGame(userProfile, saveName))
    {
        if (this->CurrentGameExists())
        {
            dbServer->OpenCurrentGame(userProfile);
        }
        ActivateDatabaseManagers();
        return false;
    }
    Loader::Server::Instance()->OpenProgressIndicator();
    ActivateDatabaseManagers();

    SetupCheckedGame(curAppStateHandler, level);
    return true;
}

//------------------------------------------------------------------------------
//  Everything the running game holds is written into the open database before
//  the file is copied, so the save is the game as it is now. Without an open
//  current game there is nothing to write into (the save pass would stop the
//  program on the missing database), so that is refused before the pass.
//  Saved from a menu, the world standing is the menu's empty one: the game
//  was written into its database when it was left, and the menu's clocks and
//  state must not replace it.
//------------------------------------------------------------------------------
bool SaveGameManager::SaveGame(const zString& saveName)
{
    if (!Db2::Server::Instance()->IsOpen() || !this->CurrentGameExists())
    {
        LogPrintf("SaveGameManager::SaveGame(): no current game to save as '%s'\n", saveName.Get());
        return false;
    }
    if (SetupManager::Instance()->HasDatabaseWorld() && !Db2::Server::Instance()->WriteGame([]() {
            const bool written = Game::Server::Instance()->Save();
            CategoryManager::Instance()->CommitChanges();
            return written;
        }))
    {
        // not even the game in memory took it: a save of it would not be the game as it is
        LogPrintf("SaveGameManager::SaveGame(): the running game could not be written; '%s' is not made\n",
                  saveName.Get());
        return false;
    }
    return Db2::Server::Instance()->SaveGame(Loader::Server::Instance()->GetUserProfile(), saveName);
}

//------------------------------------------------------------------------------
//  The level is the one CheckGameFile found the player in. The file is the
//  current game (a loaded save's copy, never the save itself), so mending its
//  level leaves the save as it was.
//------------------------------------------------------------------------------
void SaveGameManager::SetupCheckedGame(Application::StateHandler* stateHandler, const zString& level)
{
    SetupManager* setup = SetupManager::Instance();
    if (setup->GetCurrentLevel() != level)
    {
        LogPrintf("SaveGameManager: the game names the level '%s', but its player stands in '%s': it goes on "
                  "there\n",
                  setup->GetCurrentLevel().Get(), level.Get());
        setup->SaveCurrentLevel(level);
    }
    SetupWorldBehindProgress(stateHandler);
}

//------------------------------------------------------------------------------
void SaveGameManager::SetupWorldBehindProgress(Application::StateHandler* stateHandler)
{
    Loader::Server* loader = Loader::Server::Instance();
    loader->ProgressStep("On Load Before...");
    stateHandler->OnLoadBefore();
    loader->ProgressStep("Setup World...");
    SetupManager::Instance()->SetupWorld();
    loader->ProgressStep("On Load After...");
    stateHandler->OnLoadAfter();
    loader->CloseProgressIndicator();
    // the mark in the log from which on the player is in the level
    LogPrintf("SaveGameManager: level '%s' is set up\n", SetupManager::Instance()->GetCurrentLevel().Get());
}

}
