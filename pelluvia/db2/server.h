#pragma once
//------------------------------------------------------------------------------
//  Db2::Server: owns the SQLite factory and the one database the game works
//  on. The shipped world database is never written: a new game copies it into
//  the user's profile, play changes that copy, a save copies it to a file of
//  the profile's save folder, and loading copies a save back over it.
//
//  Rules:
//  - Every copy is written to a new file beside its target, synced, and then
//    renamed over the target: a crash or power loss at any moment leaves the
//    old file or the new one, whole, never a mix and never neither.
//  - A file is settled (a journal a crash left is rolled back) and checked
//    before it is opened: a damaged file, one that is no database, or a cell
//    whose storage does not fit its attribute (a save edited by hand) is
//    refused with a logged reason.
//  - A save is only ever read where it lies (OpenDatabaseToRead): the game
//    writes into the copy that a load makes of it, so loading leaves the save
//    byte for byte as it was.
//  - Save names become file names: a name with a path separator, "..", ":" or
//    a control character is refused and logged.
//  - Main thread only; a singleton.
//------------------------------------------------------------------------------
#include <functional>

#include "foundation/ptr.h"
#include "foundation/refcounted.h"
#include "util/zstring.h"

namespace Loader
{
class UserProfile;
}

namespace Db2
{
class Database;
class Sqlite3Factory;

class Server : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(Server);

public:
    // creates the SQLite factory, which installs the factory singletons
    Server();
    // asserts the database is closed
    ~Server() override;
    static Server* Instance();
    static bool HasInstance();

    // opens the file as the game's database; false (logged, nothing open) when it is
    // missing, damaged or cannot be opened
    bool OpenDatabase(const zString& dbPath);
    // opens the file as the game's database to be read, never written (a save looked at before
    // it is loaded: a change tried through it fails); checked and refused as OpenDatabase does
    bool OpenDatabaseToRead(const zString& dbPath);
    // nobody else may still hold the database
    void CloseDatabase();
    Database* GetDatabase() const;
    bool IsOpen() const;

    // the profile's current game database exists
    bool HasCurrentGame(Loader::UserProfile* userProfile) const;
    bool OpenCurrentGame(Loader::UserProfile* userProfile);
    // a fresh copy of the world database as the current game, opened
    bool NewGame(Loader::UserProfile* userProfile);
    // copies the current game database to the named save, replacing it
    bool SaveGame(Loader::UserProfile* userProfile, const zString& saveName);
    // Runs a write of the open game (true when the file took it). Where the file does not take
    // it (a full disk, a folder that cannot be written; rolled back, the file keeping the game it
    // had), the game goes on in memory: the database moves there and the write runs again.
    // False when even that fails. Not inside a transaction.
    bool WriteGame(const std::function<bool()>& write);
    // the open game is written in memory only: the file is no longer written
    bool IsGameInMemory() const;
    // copies the named save over the current game database and opens it; the current
    // game is kept when the save is missing, damaged or cannot be copied
    bool LoadGame(Loader::UserProfile* userProfile, const zString& saveName);

    // whether an existing file may be opened: its journal settled (what a crash in the
    // middle of a commit left is rolled back), then checked; false with the reason
    static bool CheckDatabaseFile(const zString& dbPath, zString& error);
    // a first look at an existing file, cheap enough for a list of many: its header is a
    // database's and it holds the pages the header counts; false with the reason. A file that
    // passes may still fail CheckDatabaseFile
    static bool LooksWholeDatabaseFile(const zString& dbPath, zString& error);
    // a name that may become one file name of a folder (also used for profiles and characters)
    static bool IsValidFileName(const zString& name);
    // copies a file to a new file beside the target, syncs it and renames it over the
    // target; false (logged, the target unchanged) when any step fails
    static bool ReplaceFileWithCopy(const zString& from, const zString& to);

private:
    // the file checked as it stands before it is opened, unless it is missing (which the open
    // then reports); false (logged) when it is refused
    static bool CheckFileToOpen(const zString& dbPath);
    // OpenDatabase for a file already checked as it stands (a copy of a checked save)
    bool OpenCheckedDatabase(const zString& dbPath);
    // the file opened in the access mode as the game's database; false (logged, nothing open)
    bool OpenConnection(const zString& dbPath, int accessMode);

    bool isOpen;
    Ptr<Sqlite3Factory> factory;
    Ptr<Database> db;

    static Server* Singleton;
};
}
