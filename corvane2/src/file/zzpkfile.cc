/*
 * Reads a file from disk or, when the disk has none to open, from a mounted archive. Open expands
 * the name and chooses the side; isZpkFile records the choice, and the other methods either pass
 * on to zFile or work on the archive entry. An archived file has no file handle of its own: it
 * keeps a position within its entry and reads through the handles its archive shares among its
 * readers. archiveHold keeps the archive, and with it tocEntry, until Close.
 */
#include "file/zzpkfile.h"

#include <cstring>

#include "file/zfileserver2.h"
#include "file/zzpkfileserver.h"
#include "file/zzpkfilewrapper.h"
#include "file/zzpktocentry.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"

namespace
{
// the FILE entry of the archives at an expanded path, null when none
zZpkTocEntry* FindArchivedPath(const zString& path)
{
    zZpkFileServer* fs = zZpkFileServer::Instance();
    zZpkTocEntry* entry = fs ? fs->FindTocEntry(path) : nullptr;
    // A directory entry at this path does not count as a file.
    return (entry && zZpkTocEntry::FILE == entry->GetType()) ? entry : nullptr;
}

// the FILE entry of the archives at the name (assigns resolved), null when none
zZpkTocEntry* FindArchivedFile(const zString& name)
{
    zZpkFileServer* fs = zZpkFileServer::Instance();
    return fs ? FindArchivedPath(fs->ManglePath(name)) : nullptr;
}
}

//------------------------------------------------------------------------------
zZpkFile::zZpkFile() :
    tocEntry(nullptr),
    isZpkFile(false),
    isAsciiAccess(false),
    filePos(0)
{
}

zZpkFile::~zZpkFile()
{
    // Inside a destructor virtual calls stop at this class, so this Close still sees the archive
    // fields; in the base destructor it would be too late.
    if (this->IsOpen())
    {
        this->Close();
    }
}

void zZpkFile::ClearArchiveFields()
{
    // tocEntry points into the archive's table, so it is dropped before the hold that keeps the
    // table.
    this->tocEntry = nullptr;
    this->archiveHold.Set(nullptr);
    this->isZpkFile = false;
    this->isAsciiAccess = false;
    this->filePos = 0;
}

bool zZpkFile::Exists(const zString& fileName) const
{
    return zFile::Exists(fileName) || FindArchivedFile(fileName);
}

bool zZpkFile::Open(const zString& filename, const zString& accessMode)
{
    z_assert(!this->IsOpen());
    z_assert(filename.IsValid());
    z_assert(accessMode.IsValid());
    this->ClearArchiveFields();
    // the name is expanded once for the disk and the archives
    const zString path = zFileServer2::Instance()->ManglePath(filename);
    if (zFile::OpenExpanded(path, accessMode))
    {
        return true;
    }
    zZpkTocEntry* entry = FindArchivedPath(path);
    if (!entry)
    {
        return false;
    }
    this->tocEntry = entry;
    // With the hold the entry stays valid even if the server replaces or drops the archive while
    // this file is open.
    this->archiveHold.Set(entry->GetArchive());
    this->isZpkFile = true;
    // Any b in the mode selects the binary handle: "rb" is binary, "r" is ascii.
    this->isAsciiAccess = !std::strpbrk(accessMode.Get(), "bB");
    this->filePos = 0;
    // The disk open failed and left the base class closed, so the flag is set here; IsOpen then
    // works for both kinds.
    this->isOpen = true;
    return true;
}

void zZpkFile::Close()
{
    if (this->isZpkFile)
    {
        z_assert(this->IsOpen());
        this->ClearArchiveFields();
        this->isOpen = false;
        return;
    }
    zFile::Close();
}

int zZpkFile::Write(const void* buffer, int numBytes)
{
    if (this->isZpkFile)
    {
        FatalError("zZpkFile: Writing to zpk files not supported!");
    }
    return zFile::Write(buffer, numBytes);
}

int zZpkFile::Read(void* buffer, int numBytes)
{
    if (!this->isZpkFile)
    {
        return zFile::Read(buffer, numBytes);
    }
    z_assert(this->IsOpen());
    z_assert(this->tocEntry);
    zZpkFileWrapper* fileWrapper = this->tocEntry->GetArchive();
    z_assert(fileWrapper);
    const int fileLength = this->tocEntry->GetFileLength();
    z_assert(this->filePos <= fileLength);
    if (numBytes <= 0)
    {
        return 0;
    }
    // Reads stop at the end of the entry, not of the archive. Example: length 100, position 90, 20
    // bytes asked: 10 are read, and the next call reads 0. Comparing with the remainder avoids the
    // overflow that filePos + numBytes could have.
    if (numBytes >= fileLength - this->filePos)
    {
        numBytes = fileLength - this->filePos;
    }
    zFile* archive = this->isAsciiAccess ? fileWrapper->GetAsciiFile() : fileWrapper->GetBinaryFile();
    // The handle is shared, so the place is given with every read instead of relying on where the
    // handle stands. An entry at offset 5000 with position 90 reads from 5090.
    int numRead = archive->ReadAt(buffer, numBytes, this->tocEntry->GetFileOffset() + this->filePos);
    this->filePos += numRead;
    return numRead;
}

int zZpkFile::Tell() const
{
    if (!this->isZpkFile)
    {
        return zFile::Tell();
    }
    z_assert(this->IsOpen());
    return this->filePos;
}

bool zZpkFile::Seek(int offset, int seekType)
{
    if (!this->isZpkFile)
    {
        return zFile::Seek(offset, seekType);
    }
    z_assert(this->IsOpen());
    // Summed in 64 bits, so a large offset cannot overflow before it is clamped.
    const int64_t length = this->tocEntry->GetFileLength();
    int64_t pos;
    switch (seekType)
    {
    case CURRENT: pos = static_cast<int64_t>(offset) + this->filePos; break;
    case START: pos = offset; break;
    case END: pos = static_cast<int64_t>(offset) + length; break;
    default: pos = 0; break;
    }
    // Out-of-range targets are clamped, not refused. With length 100, END plus 10 lands on 100,
    // and CURRENT minus 20 from position 5 lands on 0.
    pos = (pos < 0) ? 0 : ((pos > length) ? length : pos);
    this->filePos = static_cast<int>(pos);
    return true;
}

bool zZpkFile::Eof() const
{
    if (!this->isZpkFile)
    {
        return zFile::Eof();
    }
    z_assert(this->IsOpen());
    // True as soon as the position reaches the length, without a failed read first; an empty file
    // is at its end right after Open.
    return this->filePos >= this->tocEntry->GetFileLength();
}

int zZpkFile::GetSize() const
{
    if (!this->isZpkFile)
    {
        return zFile::GetSize();
    }
    z_assert(this->IsOpen());
    return this->tocEntry->GetFileLength();
}

uint64_t zZpkFile::GetLastWriteTime() const
{
    if (!this->isZpkFile)
    {
        return zFile::GetLastWriteTime();
    }
    z_assert(this->IsOpen());
    // The records in the archive's table carry offset, length and name but no time, so 0 is
    // reported.
    return 0;
}
