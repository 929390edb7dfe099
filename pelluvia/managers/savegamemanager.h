#pragma once
//------------------------------------------------------------------------------
//  Managers::SaveGameManager: the sequences that start a new game, continue
//  the current one, load a saved game and save the running one.
//
//  A game is a copy of the world database in the user's profile; a save is a
//  copy of that copy (see Db2::Server). Each sequence switches the database
//  under the managers that hold database state (the category manager and the
//  global-attributes manager are deactivated before the switch and activated
//  again after it, so both mirror the database that is open), brings the
//  world up through the set-up manager and tells the current application
//  state before and after, with the loading screen showing each step.
//
//  Rules:
//  - The world of the previous database has been cleaned up before a
//    sequence starts (the state that was left did that).
//  - A current game or save that is missing, damaged or lacks what a load
//    reads is outside data: ContinueGame and LoadGame refuse it (logged,
//    false) before anything changes, and the caller keeps the player where
//    they were.
//  - So is a game's database that cannot be made, opened or written (a
//    profile folder that cannot be written, a full disk, a file another
//    process holds): NewGame, ContinueGame and LoadGame refuse it the same way.
//  - A game is set up in the level its player stands in. The file's
//    "CurrentLevel" names it; a file written by an older program may name
//    the level the player had just left (a program killed after a door), and
//    the application's FindPlayerLevel, which the game answers, then names
//    the right one: the game starts there, and the file is mended. A file without the player in any level is
//    refused as a damaged one is.
//  - A new game's level is written into its file at once, so that a program
//    killed before its first save continues where it began.
//  - A current application state must exist ("curAppStateHandler").
//  The game derives its own manager for slots, screenshots and auto-save.
//  A singleton; main thread only.
//------------------------------------------------------------------------------
#include "game/manager.h"
#include "util/zstring.h"

namespace Application
{
class StateHandler;
}

namespace Db2
{
class Database;
}

namespace Managers
{
class SaveGameManager : public Game::Manager
{
    FOUNDATION_DECLARE_CLASS(SaveGameManager);

public:
    // asserts when a save-game manager exists already
    SaveGameManager();
    ~SaveGameManager() override;
    // asserts when none exists
    static SaveGameManager* Instance();
    static bool HasInstance();

    //--- virtual operations after the manager's, in this order ---------------------
    // a fresh copy of the world database, started in GetStartLevel; false (logged) when it
    // cannot be made, opened or written
    virtual bool NewGame();
    // the profile's current game, in the level it was left in; asserts one exists; false
    // (logged, nothing changed) when it cannot be loaded
    virtual bool ContinueGame();
    // writes the running game into its database and copies that to the named save;
    // false when there is no current game file or the copy fails
    virtual bool SaveGame(const zString& saveName);
    // the named save over the current game, started in its level; false (logged, the
    // current game kept) when the save is missing or cannot be loaded
    virtual bool LoadGame(const zString& saveName);

    // the loader server's user profile has a current game
    bool CurrentGameExists() const;
    // whether a game's database file can be loaded: whole, its cells of the types their
    // attributes read, holding the tables and columns the categories, the globals and the
    // level loader read, and its player in a level; false with the reason. The file stays
    // closed.
    static bool CheckGameFile(const zString& dbPath, zString& reason);
    // the same, with the level a load sets the game up in
    static bool CheckGameFile(const zString& dbPath, zString& level, zString& reason);

    // the override when set, otherwise the one level of "Levels" marked "StartLevel"
    // (fatal when none or several are)
    zString GetStartLevel() const;

    // a new game starts in this level instead of the database's start level; empty
    // (the start) turns the override off
    void SetStartLevelOverride(const zString& levelName);
    const zString& GetStartLevelOverride() const;

    // the common end of a world's set-up behind the open loading screen: the state is
    // told before and after the set-up, each step shown, and the screen closes; the game
    // state loads a level of the open game through it too
    static void SetupWorldBehindProgress(Application::StateHandler* stateHandler);

private:
    // the file just opened (CheckGameFile gave the level) set up in the level; a level its
    // globals did not name is written into it first
    static void SetupCheckedGame(Application::StateHandler* stateHandler, const zString& level);

    static SaveGameManager* Singleton;

    zString startLevelOverride;
};

//------------------------------------------------------------------------------
inline void SaveGameManager::SetStartLevelOverride(const zString& levelName)
{
    this->startLevelOverride = levelName;
}

inline const zString& SaveGameManager::GetStartLevelOverride() const
{
    return this->startLevelOverride;
}
}
