#pragma once
//------------------------------------------------------------------------------
//  zZpkFileWrapper: one mounted "ZPK0" archive: the archive file, held open
//  for the rest of the run, and its table of contents.
//
//  The archive is opened twice as a plain disk file (never through another
//  archive): once for entries opened in binary mode, once for text mode. Reads
//  of its entries go through zFile::ReadAt, which leaves the handle's position
//  alone, so the main thread and the resource loader thread may read one
//  archive at the same time without a lock.
//------------------------------------------------------------------------------
#include <cstdint>

#include "file/zzpktoc.h"
#include "util/znode.h"
#include "util/zstring.h"

class zFile;
class zFileServer2;

class zZpkFileWrapper : public zNode
{
public:
    zZpkFileWrapper();
    // closes an open archive; the wrapper must be unlinked
    ~zZpkFileWrapper();
    zZpkFileWrapper(const zZpkFileWrapper&) = delete;
    zZpkFileWrapper& operator=(const zZpkFileWrapper&) = delete;

    // opens the archive at absFilename (expanded) answering for the folder rootPath and
    // reads its table; false, with the reason logged, for a missing, unreadable or
    // damaged archive
    bool Open(zFileServer2* fs, const zString& rootPath, const zString& absFilename);
    void Close();
    bool IsOpen() const;

    const zString& GetAbsFilename() const;
    zZpkToc* GetToc();
    // the archive file for entries opened in binary / text mode; the wrapper owns them
    zFile* GetBinaryFile() const;
    zFile* GetAsciiFile() const;

private:
    // releases both archive files
    void ReleaseFiles();

    zString absFilename;
    zZpkToc toc;
    int64_t dataStart;   // dataOffset + 8: where the entries' offsets count from
    bool isOpen;
    zFile* binaryFile;   // owned (one reference); null while closed
    zFile* asciiFile;    // owned (one reference); null while closed
};

//------------------------------------------------------------------------------
inline bool zZpkFileWrapper::IsOpen() const
{
    return this->isOpen;
}

inline const zString& zZpkFileWrapper::GetAbsFilename() const
{
    return this->absFilename;
}

inline zZpkToc* zZpkFileWrapper::GetToc()
{
    return &this->toc;
}
