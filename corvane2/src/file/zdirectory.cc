/*
 * Walks the entries of one native folder over a listing held in memory. Open() expands the name
 * through the file server and reads the listing by way of SetToFirstEntry(); SetToNextEntry() then
 * only moves entryIndex, and the entry getters read the element it points at. A non-empty path is
 * what marks the directory as open, so Close() and a failed Open() both clear it.
 */
#include "file/zdirectory.h"

#include <vector>

#include "file/zfileserver2.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "platform/sys/fileio.h"

// One walk's entries, read when the walk starts.
class zDirectoryListing
{
public:
    std::vector<platform::FolderEntry> entries;
};

//------------------------------------------------------------------------------
zDirectory::zDirectory() :
    empty(true),
    handle(nullptr),
    entryIndex(0)
{
}

zDirectory::~zDirectory()
{
    if (this->IsOpen())
    {
        LogPrintf("Warning: Directory destroyed before closing\n");
        this->Close();
    }
    delete this->handle;
}

bool zDirectory::Open(const zString& dirName)
{
    z_assert(!this->IsOpen());
    z_assert(dirName.IsValid());

    this->path = zFileServer2::Instance()->ManglePath(dirName);
    delete this->handle;
    this->handle = nullptr;
    if (zFileServer2::IsNativePath(this->path) && platform::IsFolder(this->path.Get()))
    {
        // The path has to be set by now, since SetToFirstEntry() asserts that the directory is
        // open. The qualified name keeps the call on this class's own version.
        this->empty = !this->zDirectory::SetToFirstEntry();
        return true;
    }
    this->path.Delete();
    return false;
}

void zDirectory::Close()
{
    z_assert(this->IsOpen());
    delete this->handle;
    this->handle = nullptr;
    this->path.Delete();
}

bool zDirectory::IsOpen() const
{
    return this->path.IsValid();
}

bool zDirectory::IsEmpty()
{
    z_assert(this->IsOpen());
    return this->empty;
}

bool zDirectory::SetToFirstEntry()
{
    z_assert(this->IsOpen());
    delete this->handle;
    this->handle = new zDirectoryListing;
    this->entryIndex = 0;
    platform::ListFolder(this->path.Get(), this->handle->entries);
    return !this->handle->entries.empty();
}

// With three entries the index runs 0, 1, 2; the next call returns false and leaves it at 2, so
// the current entry stays valid.
bool zDirectory::SetToNextEntry()
{
    z_assert(this->IsOpen());
    z_assert(this->handle);
    const int count = static_cast<int>(this->handle->entries.size());
    if (this->entryIndex + 1 < count)
    {
        this->entryIndex++;
        return true;
    }
    return false;
}

const platform::FolderEntry& zDirectory::CurrentEntry() const
{
    z_assert(this->IsOpen());
    z_assert(this->handle);
    z_assert(!this->handle->entries.empty());
    return this->handle->entries[static_cast<size_t>(this->entryIndex)];
}

// The name includes the folder: path "/data" and entry "a.txt" give "/data/a.txt".
zString zDirectory::GetEntryName()
{
    const platform::FolderEntry& entry = this->CurrentEntry();
    this->entryName = this->path;
    this->entryName.Append("/");
    this->entryName.Append(entry.name.c_str());
    return this->entryName;
}

zDirectory::EntryType zDirectory::GetEntryType()
{
    return this->CurrentEntry().isFolder ? DIRECTORY : FILE;
}
