#pragma once
//------------------------------------------------------------------------------
//  zZpkFile: the archive server's file object. Open tries the disk first and
//  then the mounted archives; on disk it is a plain zFile, inside an archive
//  a read-only view of the entry's bytes (the first write is fatal).
//------------------------------------------------------------------------------
#include "file/zfile.h"
#include "file/zzpkfilewrapper.h"

class zZpkTocEntry;

class zZpkFile : public zFile
{
public:
    zZpkFile();
    ~zZpkFile() override;

    bool Exists(const zString& fileName) const override;
    bool Open(const zString& filename, const zString& accessMode) override;
    void Close() override;
    int Write(const void* buffer, int numBytes) override;
    int Read(void* buffer, int numBytes) override;
    int Tell() const override;
    // inside an archive: any origin but CURRENT, START and END means the start; the
    // position is clamped to the entry and the result is always true
    bool Seek(int offset, int seekType) override;
    bool Eof() const override;
    int GetSize() const override;
    // 0 inside an archive
    uint64_t GetLastWriteTime() const override;

    // open on an archived file
    bool IsZpkFile() const;

private:
    // forgets the archived file
    void ClearArchiveFields();

    zZpkTocEntry* tocEntry;  // the archived file while open on one; owned by its archive
    zZpkFileWrapper::Hold archiveHold;  // keeps tocEntry's archive while open on it
    bool isZpkFile;
    bool isAsciiAccess;      // opened without "b" in the mode
    int filePos;             // position within the archived file
};

//------------------------------------------------------------------------------
inline bool zZpkFile::IsZpkFile() const
{
    return this->isZpkFile;
}
