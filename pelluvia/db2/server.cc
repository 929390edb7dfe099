#include "db2/server.h"

#include <cerrno>
#include <string>
#include <vector>

#include "db2/sqlite3database.h"
#include "db2/sqlite3factory.h"
#include "file/zfile.h"
#include "file/zwritefailure.h"
#include "file/zfileserver2.h"
#include "kernel/zlog.h"
#include "loader/userprofile.h"
#include "platform/sys/fileio.h"

FOUNDATION_IMPLEMENT_CLASS(Db2::Server, "Db2::Server", Foundation::RefCounted);

namespace Db2
{
Server* Server::Singleton = 0;

Server::Server() :
    isOpen(false)
{
    z_assert(0 == Singleton);
    Singleton = this;
    this->factory = Sqlite3Factory::Create();
}

Server::~Server()
{
    z_assert(!this->IsOpen());
    this->db = 0;
    z_assert(Singleton);
    Singleton = 0;
    this->factory = 0;
}

Server* Server::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

bool Server::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
bool Server::OpenDatabase(const zString& dbPath)
{
    z_assert(!this->isOpen);
    return CheckFileToOpen(dbPath) && this->OpenCheckedDatabase(dbPath);
}

bool Server::OpenDatabaseToRead(const zString& dbPath)
{
    z_assert(!this->isOpen);
    return CheckFileToOpen(dbPath) && this->OpenConnection(dbPath, Database::ReadOnly);
}

bool Server::CheckFileToOpen(const zString& dbPath)
{
    z_assert(dbPath.IsValid());
    zString error;
    if (zFileServer2::Instance()->FileExists(dbPath) && !CheckDatabaseFile(dbPath, error))
    {
        // a damaged or edited file would stop the program while it is read
        LogPrintf("Db2::Server: refusing database '%s': %s\n", dbPath.Get(), error.Get());
        return false;
    }
    return true;
}

//------------------------------------------------------------------------------
//  The game writes into its database as it is played. One it can read but not
//  write (a read-only file or folder, a full disk) is played all the same: it
//  moves into memory at once, the file staying as it is, and the failure is
//  noted for the player to be told that the game cannot be kept.
//------------------------------------------------------------------------------
bool Server::OpenCheckedDatabase(const zString& dbPath)
{
    zString error;
    zWriteFailure::Kind failure = zWriteFailure::None;
    const bool writable =
        !zFileServer2::Instance()->FileExists(dbPath) || Sqlite3Database::CheckWritable(dbPath, error, failure);
    if (!this->OpenConnection(dbPath, Database::ReadWriteExisting))
    {
        return false;
    }
    if (writable)
    {
        return true;
    }
    LogPrintf("Db2::Server: database '%s' cannot be written (%s): it is played in memory\n", dbPath.Get(),
              error.Get());
    if (!this->db->MoveIntoMemory())
    {
        this->CloseDatabase();
        return false;
    }
    zWriteFailure::Note(failure, dbPath.Get());
    return true;
}

bool Server::OpenConnection(const zString& dbPath, int accessMode)
{
    z_assert(!this->isOpen);
    z_assert(!this->db.isvalid());
    this->db = this->factory->CreateDatabase();
    this->db->SetFilename(dbPath);
    this->db->SetAccessMode(accessMode);
    this->db->SetIgnoreUnknownColumns(true);
    if (!this->db->Open())
    {
        zString reason = this->db->GetError();
        reason.TrimRight("\n");
        LogPrintf("Db2::Server: cannot open database '%s': %s\n", dbPath.Get(), reason.Get());
        this->db = 0;
        return false;
    }
    this->isOpen = true;
    return true;
}

void Server::CloseDatabase()
{
    z_assert(this->isOpen);
    z_assert(this->db.isvalid());
    z_assert(this->db->IsOpen());
    this->db->Close();
    z_assert(this->db->GetRefCount() == 1);
    this->db = 0;
    this->isOpen = false;
}

Database* Server::GetDatabase() const
{
    return this->db.get_unsafe();
}

bool Server::IsOpen() const
{
    return this->isOpen;
}

//------------------------------------------------------------------------------
bool Server::HasCurrentGame(Loader::UserProfile* userProfile) const
{
    z_assert(0 != userProfile);
    return zFileServer2::Instance()->FileExists(userProfile->GetDatabasePath());
}

bool Server::OpenCurrentGame(Loader::UserProfile* userProfile)
{
    z_assert(0 != userProfile);
    if (this->isOpen)
    {
        this->CloseDatabase();
    }
    return this->OpenDatabase(userProfile->GetDatabasePath());
}

bool Server::NewGame(Loader::UserProfile* userProfile)
{
    z_assert(0 != userProfile);
    if (this->isOpen)
    {
        this->CloseDatabase();
    }
    zFileServer2* fileServer = zFileServer2::Instance();
    fileServer->MakePath(userProfile->GetProfileDirectory());
    zString dbPath = userProfile->GetDatabasePath();
    // the copy replaces the old game in one step, so no delete comes first; a journal the
    // old game left behind is settled first, or SQLite would apply it to the new file
    if (fileServer->FileExists(dbPath))
    {
        Sqlite3Database::SettleFile(dbPath);
    }
    if (!ReplaceFileWithCopy("export:db/world.db4", dbPath))
    {
        return false;
    }
    return this->OpenDatabase(dbPath);
}

bool Server::SaveGame(Loader::UserProfile* userProfile, const zString& saveName)
{
    z_assert(0 != userProfile);
    if (!IsValidFileName(saveName))
    {
        LogPrintf("Db2::Server::SaveGame(): '%s' is no valid save name\n", saveName.Get());
        return false;
    }
    zFileServer2* fileServer = zFileServer2::Instance();
    fileServer->MakePath(userProfile->GetSaveGameDirectory());
    zString dbPath = userProfile->GetDatabasePath();
    if (this->IsGameInMemory())
    {
        // the game the player plays is the one in memory, not the file's older one
        return this->db->WriteCopy(userProfile->GetSaveGamePath(saveName));
    }
    if (!fileServer->FileExists(dbPath))
    {
        return false;
    }
    // the open database has ended every transaction: its file is whole as it stands; a
    // closed one may still have to roll back what a crash left in its journal
    Sqlite3Database::SettleFile(dbPath);
    return ReplaceFileWithCopy(dbPath, userProfile->GetSaveGamePath(saveName));
}

//------------------------------------------------------------------------------
//  The file keeps the last game it took whole; the game in memory goes on
//  from there with the rolled-back write made again, so that nothing of the
//  running game is lost while the program runs, and the player can still
//  save it where a save can be written.
//------------------------------------------------------------------------------
bool Server::WriteGame(const std::function<bool()>& write)
{
    if (write())
    {
        return true;
    }
    if (!this->isOpen || this->db->IsInMemory() || !this->db->MoveIntoMemory())
    {
        LogPrintf("Db2::Server: a write of the game could not be made\n");
        return false;
    }
    return write();
}

bool Server::IsGameInMemory() const
{
    return this->isOpen && this->db->IsInMemory();
}

bool Server::LoadGame(Loader::UserProfile* userProfile, const zString& saveName)
{
    z_assert(0 != userProfile);
    if (this->isOpen)
    {
        this->CloseDatabase();
    }
    zFileServer2* fileServer = zFileServer2::Instance();
    fileServer->MakePath(userProfile->GetProfileDirectory());
    if (!IsValidFileName(saveName))
    {
        LogPrintf("Db2::Server::LoadGame(): '%s' is no valid save name\n", saveName.Get());
        return false;
    }
    zString savePath = userProfile->GetSaveGamePath(saveName);
    if (!fileServer->FileExists(savePath))
    {
        return false;
    }
    // the save is checked before it replaces the current game, which stays as it was
    // when the save is refused or the copy fails
    zString error;
    if (!CheckDatabaseFile(savePath, error))
    {
        LogPrintf("Db2::Server::LoadGame(): refusing save '%s': %s\n", savePath.Get(), error.Get());
        return false;
    }
    zString dbPath = userProfile->GetDatabasePath();
    if (fileServer->FileExists(dbPath))
    {
        Sqlite3Database::SettleFile(dbPath);
    }
    if (!ReplaceFileWithCopy(savePath, dbPath))
    {
        return false;
    }
    // the copy holds the bytes just checked: checking them again would double a load's time
    return this->OpenCheckedDatabase(dbPath);
}

//------------------------------------------------------------------------------
//  The check reads the file read-only, and a read-only connection cannot roll
//  back what a program stopped in the middle of a commit left in the file's
//  journal: it refuses such a file. So the journal is settled first; the file
//  is then as the last finished commit left it.
//------------------------------------------------------------------------------
bool Server::CheckDatabaseFile(const zString& dbPath, zString& error)
{
    Sqlite3Database::SettleFile(dbPath);
    return Sqlite3Database::CheckFile(dbPath, error);
}

bool Server::LooksWholeDatabaseFile(const zString& dbPath, zString& error)
{
    return Sqlite3Database::LooksWhole(dbPath, error);
}

//------------------------------------------------------------------------------
bool Server::IsValidFileName(const zString& name)
{
    if (name.IsEmpty() || (name == ".") || (name == ".."))
    {
        return false;
    }
    for (int i = 0; i < name.Length(); i++)
    {
        unsigned char c = static_cast<unsigned char>(name[i]);
        if ((c < 0x20) || (0x7f == c) || ('/' == c) || ('\\' == c) || (':' == c))
        {
            return false;
        }
    }
    return !zString::MatchPattern(name, "*..*");
}

bool Server::ReplaceFileWithCopy(const zString& from, const zString& to)
{
    zFileServer2* fileServer = zFileServer2::Instance();
    std::string target = fileServer->ManglePath(to).Get();
    // ":" never stands in a save or profile name, so the new file cannot be taken for one
    std::string temp = target + ":part";
    zFile* src = fileServer->NewFileObject();
    if (!src->Open(from, "rb"))
    {
        src->Release();
        LogPrintf("Db2::Server: cannot read '%s'\n", from.Get());
        return false;
    }
    int dst = platform::OpenFile(temp, platform::FileWrite);
    bool ok = dst >= 0;
    int writeError = ok ? 0 : errno;
    if (ok)
    {
        // a modest buffer: a save is copied on every save and load, and a large zeroed one costs
        // more than the extra reads
        std::vector<char> buffer(1 << 16);
        int bytesRead = 0;
        while (ok && ((bytesRead = src->Read(buffer.data(), static_cast<int>(buffer.size()))) > 0))
        {
            ok = platform::WriteFile(dst, buffer.data(), bytesRead) == bytesRead;
            writeError = ok ? 0 : errno;
        }
        ok = ok && (bytesRead >= 0) && (src->Tell() == src->GetSize());
        // the data must be on the disk before the name points at it
        if (ok && !platform::SyncFile(dst))
        {
            ok = false;
            writeError = errno;
        }
        platform::CloseFile(dst);
    }
    src->Close();
    src->Release();
    if (ok && !platform::ReplaceFile(temp, target))
    {
        ok = false;
        writeError = errno;
    }
    if (!ok)
    {
        platform::RemoveFile(temp);
        LogPrintf("Db2::Server: cannot copy '%s' to '%s'; '%s' is left as it was\n", from.Get(), to.Get(), to.Get());
        if (0 != writeError)
        {
            zWriteFailure::NoteErrorNumber(writeError, to.Get());
        }
    }
    return ok;
}
}
