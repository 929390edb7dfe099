#pragma once
//------------------------------------------------------------------------------
//  zZpkTocEntry: one directory or file in the table of contents of a mounted
//  "ZPK0" archive.
//
//  A directory owns its children (hashed by name, 32 buckets, in table order);
//  destroying an entry destroys its subtree. A file entry knows where its bytes
//  lie in the archive file. Entries are built while the archive is mounted and
//  stay unchanged until it is unmounted.
//------------------------------------------------------------------------------
#include <cstdint>

#include "util/zhashlist.h"
#include "util/zhashnode.h"
#include "util/zstring.h"

class zZpkFileWrapper;

class zZpkTocEntry : public zHashNode
{
public:
    enum Type
    {
        DIR = 0,
        FILE = 1,
    };

    // rootPath is the table's, shared: it must outlive the entry
    zZpkTocEntry(zZpkFileWrapper* archive, const char* rootPath, zZpkTocEntry* parent, Type type,
                 const char* name);
    // takes every child off the list and destroys it; the entry itself must be unlinked
    ~zZpkTocEntry();
    zZpkTocEntry(const zZpkTocEntry&) = delete;
    zZpkTocEntry& operator=(const zZpkTocEntry&) = delete;

    // links a new child at the end of this directory's children; the directory owns it
    void AddChild(zZpkTocEntry* child);
    // the child of exactly that name, null when none (or this is a file)
    zZpkTocEntry* FindChild(const char* name) const;
    // first child, null when none
    zZpkTocEntry* GetFirstChild() const;
    // next sibling, null at the end
    zZpkTocEntry* GetNextSibling() const;

    // the root path, "/", then the names from the root directory down to this entry
    zString GetFullName() const;

    Type GetType() const;
    zZpkTocEntry* GetParent() const;
    zZpkFileWrapper* GetArchive() const;
    // absolute position of a file's bytes in the archive file; 0 for a directory
    int64_t GetFileOffset() const;
    int GetFileLength() const;
    void SetFileData(int64_t offset, int length);

private:
    zZpkFileWrapper* archive;  // the mounted archive, not owned
    const char* rootPath;      // the table's root path, not owned
    zZpkTocEntry* parent;      // null for the root directory
    Type type;
    int64_t fileOffset;
    int fileLength;
    zHashList* children;       // owned with the entries in it; null until the first child
};

//------------------------------------------------------------------------------
inline zZpkTocEntry::Type zZpkTocEntry::GetType() const
{
    return this->type;
}

inline zZpkTocEntry* zZpkTocEntry::GetParent() const
{
    return this->parent;
}

inline zZpkFileWrapper* zZpkTocEntry::GetArchive() const
{
    return this->archive;
}

inline int64_t zZpkTocEntry::GetFileOffset() const
{
    return this->fileOffset;
}

inline int zZpkTocEntry::GetFileLength() const
{
    return this->fileLength;
}

inline void zZpkTocEntry::SetFileData(int64_t offset, int length)
{
    this->fileOffset = offset;
    this->fileLength = length;
}

inline zZpkTocEntry* zZpkTocEntry::FindChild(const char* name) const
{
    return this->children ? static_cast<zZpkTocEntry*>(this->children->Find(name)) : nullptr;
}

inline zZpkTocEntry* zZpkTocEntry::GetFirstChild() const
{
    return this->children ? static_cast<zZpkTocEntry*>(this->children->GetHead()) : nullptr;
}

inline zZpkTocEntry* zZpkTocEntry::GetNextSibling() const
{
    return static_cast<zZpkTocEntry*>(this->GetSucc());
}
