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
//
//  A wrapper is counted: the server holds one reference while the archive is
//  mounted, and every file or directory object open on one of its entries
//  holds another (through a Hold). Mounting the archive again, or destroying
//  the server, only unlinks the wrapper and gives the server's reference back;
//  the table of contents and the archive handles an open object reads through
//  stay until the last of them closes.
//------------------------------------------------------------------------------
#include <atomic>
#include <cstdint>

#include "file/zzpktoc.h"
#include "util/znode.h"
#include "util/zstring.h"

class zFile;
class zFileServer2;

class zZpkFileWrapper : public zNode
{
public:
    // one reference: the creator's
    zZpkFileWrapper();
    zZpkFileWrapper(const zZpkFileWrapper&) = delete;
    zZpkFileWrapper& operator=(const zZpkFileWrapper&) = delete;

    // one more reference (any thread)
    void AddRef();
    // gives one reference back (any thread); the last one destroys the wrapper, which must
    // be unlinked from the server's list by then
    void Release();

    // A file or directory object's reference on the archive of the entry it is open on.
    class Hold
    {
    public:
        Hold() = default;
        ~Hold() { this->Set(nullptr); }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        // holds archive (null: nothing) and lets the one held before go
        void Set(zZpkFileWrapper* archive);

    private:
        zZpkFileWrapper* archive = nullptr;
    };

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
    // closes an open archive; only the last Release destroys a wrapper
    ~zZpkFileWrapper();
    // releases both archive files
    void ReleaseFiles();

    std::atomic<int> refCount{1};

    zString absFilename;
    zZpkToc toc;
    int64_t dataStart;   // dataOffset + 8: where the entries' offsets count from
    bool isOpen;
    zFile* binaryFile;   // owned (one reference); null while closed
    zFile* asciiFile;    // owned (one reference); null while closed
};

//------------------------------------------------------------------------------
inline void zZpkFileWrapper::AddRef()
{
    this->refCount.fetch_add(1, std::memory_order_relaxed);
}

inline void zZpkFileWrapper::Hold::Set(zZpkFileWrapper* newArchive)
{
    if (newArchive)
    {
        newArchive->AddRef();
    }
    if (this->archive)
    {
        this->archive->Release();
    }
    this->archive = newArchive;
}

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
