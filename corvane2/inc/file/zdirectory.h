#pragma once
//------------------------------------------------------------------------------
//  zDirectory: walks the entries of one folder on disk.
//
//  Handed out by zFileServer2::NewDirectoryObject (a zZpkDirectory once the
//  archive server is in place, which also walks folders inside archives); the
//  user deletes it through the virtual destructor. Not reference counted and
//  not in the object tree.
//
//  Open stands on the first entry already. The walk reads the folder once, when
//  it starts, and yields its entries in byte order of their names, "." and ".."
//  left out, hidden entries included. Entry names are full names: the folder
//  path as opened (assigns expanded), "/", the entry's own name.
//------------------------------------------------------------------------------
#include "util/zstring.h"

namespace platform
{
struct FolderEntry;
}
class zDirectoryListing;

class zDirectory
{
public:
    enum EntryType
    {
        FILE = 0,
        DIRECTORY = 1,
    };

    // closed; empty
    zDirectory();
    // warns and closes when still open
    virtual ~zDirectory();
    zDirectory(const zDirectory&) = delete;
    zDirectory& operator=(const zDirectory&) = delete;

    //--- virtual operations (the archive directory overrides them) -------------
    // opens a folder (assigns resolved) and stands on its first entry; false for a missing
    // path or a file's path
    virtual bool Open(const zString& dirName);
    virtual void Close();
    virtual bool IsOpen() const;
    // no entry besides "." and ".."
    virtual bool IsEmpty();
    // restarts the walk; false when there is no entry
    virtual bool SetToFirstEntry();
    // false once the walk has passed the last entry
    virtual bool SetToNextEntry();
    // the current entry's full name
    virtual zString GetEntryName();
    virtual EntryType GetEntryType();

protected:
    bool empty;        // true after construction and for a folder without entries
    zString path;      // the expanded folder path while open; empty while closed
    zString entryName; // the last full name built by GetEntryName

private:
    // the entry the walk stands on; asserts a running walk
    const platform::FolderEntry& CurrentEntry() const;

    zDirectoryListing* handle;  // the running walk's snapshot, owned; null when none
    int entryIndex;             // the current entry of handle
};
