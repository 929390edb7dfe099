#pragma once
//------------------------------------------------------------------------------
//  zZpkFileServer: the file server with "ZPK0" archives mounted over the disk.
//
//  It takes the plain server's place at "/sys/servers/file2" at start-up and
//  keeps its assigns. An archive answers for the folder it lies in: one in
//  /game whose root directory is "export" stands for /game/export. Its file
//  and directory objects look on disk first and then in the archives, in mount
//  order, so a loose file on disk always wins over an archived one. Archives
//  are read-only; mounting happens on the main thread.
//------------------------------------------------------------------------------
#include "file/zfileserver2.h"
#include "util/zlist.h"

class zZpkTocEntry;

class zZpkFileServer : public zFileServer2
{
public:
    // no archive mounted
    zZpkFileServer();
    // unmounts every archive
    ~zZpkFileServer() override;

    //--- the file and directory objects see the archives --------------------------
    // a zZpkDirectory
    zDirectory* NewDirectoryObject() const override;
    // a zZpkFile
    zFile* NewFileObject() const override;

    //--- mounting ---------------------------------------------------------------------
    // mounts one archive (an assign may lead the path); false when it is missing or damaged
    virtual bool ParseArchive(const zString& path);
    // mounts every file of a folder with that extension ("zpk"), in the folder's order;
    // the number mounted
    virtual int ParseDirectory(const zString& dirName, const zString& extension);
    // mounts the archive absFilename (expanded) for the folder rootPath; an archive of the
    // same name mounted before is replaced
    bool AddArchive(const zString& rootPath, const zString& absFilename);

    // the entry at an expanded path in the first archive that holds one, null when none
    zZpkTocEntry* FindTocEntry(const zString& absPath) const;
    // the file server in place when it is the archive server, else null
    static zZpkFileServer* Instance();

private:
    zList archives;  // zZpkFileWrapper nodes in mount order, owned
};
