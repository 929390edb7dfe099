/*
 * Walks a directory that lies either on disk or inside a mounted archive, behind one interface.
 * Open tries the disk first and turns to the archives' tables of contents only when that fails;
 * isZpkDir then decides which side the other methods use. While a disk directory is walked, each
 * step also checks whether the current file stands for an archive entry, in which case name and
 * type come from that entry. The entry pointers belong to the archive's table, so archiveHold
 * keeps that archive while they are in use.
 */
#include "file/zzpkdirectory.h"

#include <cstring>

#include "file/zzpkfileserver.h"
#include "file/zzpktocentry.h"
#include "kernel/zassert.h"

namespace
{
zZpkTocEntry* FindArchiveEntry(const zString& absPath)
{
    // Instance gives null when the running file server is of another class; the disk entry is then
    // treated as an ordinary file.
    zZpkFileServer* fs = zZpkFileServer::Instance();
    return fs ? fs->FindTocEntry(absPath) : nullptr;
}
}

//------------------------------------------------------------------------------
zZpkDirectory::zZpkDirectory() :
    isZpkDir(false),
    isZpkEntry(false),
    tocEntry(nullptr),
    curSearchEntry(nullptr)
{
}

zZpkDirectory::~zZpkDirectory()
{
    // an archive directory holds nothing to give back; a disk one is closed by zDirectory
    if (this->isZpkDir)
    {
        this->ClearArchiveFields();
    }
}

void zZpkDirectory::ClearArchiveFields()
{
    // The pointers go before the hold: letting go of the last reference deletes the archive
    // together with the entries they point to.
    this->isZpkDir = false;
    this->isZpkEntry = false;
    this->tocEntry = nullptr;
    this->curSearchEntry = nullptr;
    this->archiveHold.Set(nullptr);
}

bool zZpkDirectory::Open(const zString& dirName)
{
    z_assert(dirName.IsValid());
    z_assert(!this->IsOpen());
    this->ClearArchiveFields();
    if (zDirectory::Open(dirName))
    {
        // An empty directory has no current entry to examine.
        if (!zDirectory::IsEmpty())
        {
            this->ExamineDiskEntry();
        }
        return true;
    }
    zZpkFileServer* fs = zZpkFileServer::Instance();
    // The tables are searched by full path, so assigns have to be expanded first.
    zZpkTocEntry* entry = fs ? fs->FindTocEntry(fs->ManglePath(dirName)) : nullptr;
    if (!entry || zZpkTocEntry::DIR != entry->GetType())
    {
        return false;
    }
    this->isZpkDir = true;
    this->tocEntry = entry;
    this->archiveHold.Set(entry->GetArchive());
    // Null for an empty directory. GetEntryName and GetEntryType assert on that, so callers ask
    // IsEmpty before reading the first entry.
    this->curSearchEntry = entry->GetFirstChild();
    return true;
}

void zZpkDirectory::Close()
{
    z_assert(this->IsOpen());
    if (this->isZpkDir)
    {
        this->ClearArchiveFields();
        return;
    }
    zDirectory::Close();
    // A walk over a disk directory can hold an archive too, through ExamineDiskEntry, so the
    // fields are cleared on this path as well.
    this->ClearArchiveFields();
}

bool zZpkDirectory::IsOpen() const
{
    return this->isZpkDir || zDirectory::IsOpen();
}

bool zZpkDirectory::IsEmpty()
{
    if (!this->isZpkDir)
    {
        return zDirectory::IsEmpty();
    }
    z_assert(this->tocEntry);
    return 0 == this->tocEntry->GetFirstChild();
}

bool zZpkDirectory::SetToFirstEntry()
{
    if (!this->isZpkDir)
    {
        bool result = zDirectory::SetToFirstEntry();
        if (result)
        {
            this->ExamineDiskEntry();
        }
        return result;
    }
    z_assert(this->isZpkDir);
    z_assert(this->tocEntry);
    this->curSearchEntry = this->tocEntry->GetFirstChild();
    return 0 != this->curSearchEntry;
}

bool zZpkDirectory::SetToNextEntry()
{
    if (!this->isZpkDir)
    {
        bool result = zDirectory::SetToNextEntry();
        if (result)
        {
            this->ExamineDiskEntry();
        }
        return result;
    }
    z_assert(this->isZpkDir);
    z_assert(this->tocEntry);
    z_assert(this->curSearchEntry);
    // After the last sibling this is null and the walk is over: another call would trip the assert
    // above, and only SetToFirstEntry starts again.
    this->curSearchEntry = this->curSearchEntry->GetNextSibling();
    return 0 != this->curSearchEntry;
}

// A disk entry that is an archive file whose full name is the path of an archive entry
// stands for that entry.
void zZpkDirectory::ExamineDiskEntry()
{
    this->isZpkEntry = false;
    this->curSearchEntry = nullptr;
    if (DIRECTORY == zDirectory::GetEntryType())
    {
        return;
    }
    zString name = zDirectory::GetEntryName();
    const char* dot = std::strrchr(name.Get(), '.');
    // The compare is case-sensitive and looks at the last dot only. Example: /game/art.zpk,
    // mounted for /game with a root directory named art.zpk, is found as that root directory.
    if (dot && 0 == std::strcmp(dot + 1, "zpk"))
    {
        this->curSearchEntry = FindArchiveEntry(name);
        this->isZpkEntry = (0 != this->curSearchEntry);
    }
    this->archiveHold.Set(this->curSearchEntry ? this->curSearchEntry->GetArchive() : nullptr);
}

zString zZpkDirectory::GetEntryName()
{
    if (this->isZpkDir || this->isZpkEntry)
    {
        z_assert(this->curSearchEntry);
        this->entryName = this->curSearchEntry->GetFullName();
        return this->entryName;
    }
    return zDirectory::GetEntryName();
}

zDirectory::EntryType zZpkDirectory::GetEntryType()
{
    if (this->isZpkDir || this->isZpkEntry)
    {
        z_assert(this->curSearchEntry);
        // An archive file on disk can therefore show up as a DIRECTORY, when the entry it stands
        // for is one.
        return (zZpkTocEntry::DIR == this->curSearchEntry->GetType()) ? DIRECTORY : FILE;
    }
    return zDirectory::GetEntryType();
}
