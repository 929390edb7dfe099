#pragma once
//------------------------------------------------------------------------------
//  zZpkToc: the table of contents of one mounted "ZPK0" archive: a tree of
//  directory and file entries below one root directory, and the folder the
//  archive answers for (its root path).
//
//  Parse leaves out every entry that breaks the format's limits or lies
//  outside the archive (see zzpktoc.cc), so a damaged or hostile archive is
//  never read out of bounds, while its sound entries stay usable.
//------------------------------------------------------------------------------
#include <cstdint>

#include "util/zstring.h"

class zFile;
class zZpkFileWrapper;
class zZpkTocEntry;

class zZpkToc
{
public:
    enum
    {
        STACKSIZE = 16,       // directory levels open at once, the root counted
        MaxNameLength = 511,  // bytes of one entry name
    };

    zZpkToc();
    // destroys the whole entry tree
    ~zZpkToc();
    zZpkToc(const zZpkToc&) = delete;
    zZpkToc& operator=(const zZpkToc&) = delete;

    // the folder the archive lies in, as expanded (no trailing "/")
    void SetRootPath(const zString& path);
    const char* GetRootPath() const;
    // null until a table was parsed
    zZpkTocEntry* GetRootEntry() const;

    // Reads the records from the file's position on; dataStart is where file offsets count
    // from, fileSize the archive's size. Damaged entries are left out with a logged line each
    // and a table cut off keeps what it holds; false (no entries kept) only when no root
    // directory was read.
    bool Parse(zFile* file, zZpkFileWrapper* archive, int64_t dataStart, int64_t fileSize);
    // destroys every entry
    void Clear();

    // the entry at an absolute path below the root path, null when none (see zzpktoc.cc)
    zZpkTocEntry* FindEntry(const zString& absPath) const;

    //--- building, as the records come (the limits are checked by the caller) ------
    // opens a directory inside the current one, or the root directory
    zZpkTocEntry* BeginDirEntry(zZpkFileWrapper* archive, const char* name);
    // closes the current directory; an unbalanced close is ignored
    void EndDirEntry();
    // a file of the current directory
    zZpkTocEntry* AddFileEntry(zZpkFileWrapper* archive, const char* name, int64_t offset, int length);
    bool HasCurrentDir() const;
    bool HasRootDir() const;
    int GetStackDepth() const;

private:
    zZpkTocEntry* rootDir;           // owned with its subtree
    zString rootPath;
    zZpkTocEntry* curDir;            // the directory being filled; null outside the root
    zZpkTocEntry* stack[STACKSIZE];  // the directories enclosing curDir
    int curStackIndex;
};

//------------------------------------------------------------------------------
inline const char* zZpkToc::GetRootPath() const
{
    return this->rootPath.Get();
}

inline zZpkTocEntry* zZpkToc::GetRootEntry() const
{
    return this->rootDir;
}

inline bool zZpkToc::HasCurrentDir() const
{
    return 0 != this->curDir;
}

inline bool zZpkToc::HasRootDir() const
{
    return 0 != this->rootDir;
}

inline int zZpkToc::GetStackDepth() const
{
    return this->curStackIndex;
}
