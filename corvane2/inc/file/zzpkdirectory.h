#pragma once
//------------------------------------------------------------------------------
//  zZpkDirectory: the archive server's directory object. A folder on disk wins;
//  otherwise a directory inside a mounted archive is walked, its entries in
//  table order, named as full paths below the archive's root path.
//------------------------------------------------------------------------------
#include "file/zdirectory.h"
#include "file/zzpkfilewrapper.h"

class zZpkTocEntry;

class zZpkDirectory : public zDirectory
{
public:
    zZpkDirectory();
    // closes a still open directory (quietly when it is an archived one)
    ~zZpkDirectory() override;

    bool Open(const zString& dirName) override;
    void Close() override;
    bool IsOpen() const override;
    bool IsEmpty() override;
    bool SetToFirstEntry() override;
    bool SetToNextEntry() override;
    zString GetEntryName() override;
    EntryType GetEntryType() override;

    // open on a directory inside an archive
    bool IsZpkDir() const;

private:
    // forgets the archive directory and entry
    void ClearArchiveFields();
    // after a disk entry was reached: notes whether it names an archive entry
    void ExamineDiskEntry();

    bool isZpkDir;                   // open on an archive directory
    bool isZpkEntry;                 // the current disk entry names an archive entry
    zZpkTocEntry* tocEntry;          // the archive directory when isZpkDir; owned by its archive
    zZpkTocEntry* curSearchEntry;    // the current archive entry; owned by its archive
    zZpkFileWrapper::Hold archiveHold;  // keeps the archive of tocEntry / curSearchEntry
};

//------------------------------------------------------------------------------
inline bool zZpkDirectory::IsZpkDir() const
{
    return this->isZpkDir;
}
