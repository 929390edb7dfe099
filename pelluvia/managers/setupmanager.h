#pragma once
//------------------------------------------------------------------------------
//  Managers::SetupManager: builds the running world and takes it down.
//
//  A state without a level (a menu) gets an empty world over a fixed box; the
//  game gets the world of the current level, loaded from the open database;
//  clean-up stops the world, saves it into the open database (so that leaving
//  the game keeps its state even when the player never saved) and removes it.
//  Only a world loaded from the database is saved into it: an empty world (a
//  menu's) belongs to no game, and its clocks and entities must not replace
//  those of the game left open behind the menu.
//  The current level is the global attribute "CurrentLevel", which travels
//  with the game's database.
//
//  A level change within the game (a door) moves the player character's row
//  to the next level as the world is saved: that save writes the next level
//  as the current one with it, in the same write, so that a program killed
//  at any moment leaves a game whose current level holds the player.
//
//  Rules:
//  - Setting a world up while entities are still active is a programming
//    error (asserted): every state that sets a world up cleans it up.
//  - The navigation server is open exactly while a world exists.
//  A singleton attached to the game server at start-up. Main thread only.
//------------------------------------------------------------------------------
#include "game/manager.h"
#include "mathlib/bbox3.h"
#include "util/zstring.h"

namespace Managers
{
class SetupManager : public Game::Manager
{
    FOUNDATION_DECLARE_CLASS(SetupManager);

public:
    // asserts when a set-up manager exists already
    SetupManager();
    ~SetupManager() override;
    // asserts when none exists
    static SetupManager* Instance();
    static bool HasInstance();

    //--- virtual operations after the manager's, in this order ---------------------
    // a world without a level: empty physics and graphics levels over the world box
    virtual void SetupEmptyWorld();
    // the world of the current level, loaded through the loader server and started
    virtual void SetupWorld();
    // stops, saves (a world of the open database) and removes the world
    virtual void CleanupWorld();
    // the same for a change to the level (not empty) within the game: the save writes it as the
    // current level, in one write with the world, and it is the current level from then on
    void CleanupWorldForLevel(const zString& nextLevel);

    // the global "CurrentLevel"; written to the database with the next save pass
    void SetCurrentLevel(const zString& levelName);
    // the global "CurrentLevel" set and written to the open database at once; false when not
    // even the game in memory took it (see Db2::Server::WriteGame)
    bool SaveCurrentLevel(const zString& levelName);
    // empty before any level was set
    zString GetCurrentLevel() const;

    // the standing world was set up from the open database (SetupWorld), not empty: the
    // world a save pass writes into that database
    bool HasDatabaseWorld() const;

    // the extent of an empty world
    const bbox3& GetWorldBox() const;

    // the depth of an empty world's cell tree
    static constexpr int EmptyWorldTreeDepth = 3;

private:
    // stops, saves and removes the world; a level named is saved as the current one with it
    void TakeDownWorld(const zString& nextLevel);

    static SetupManager* Singleton;

    bbox3 worldBox;
    // the standing world was set up from the open database (SetupWorld), so it is saved
    // into it when cleaned up
    bool worldFromDatabase;
};

//------------------------------------------------------------------------------
inline bool SetupManager::HasDatabaseWorld() const
{
    return this->worldFromDatabase;
}

inline const bbox3& SetupManager::GetWorldBox() const
{
    return this->worldBox;
}
}
