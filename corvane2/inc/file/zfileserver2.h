#pragma once
//------------------------------------------------------------------------------
//  zFileServer2: the engine's file system front end, at "/sys/servers/file2".
//
//  Rules of the module:
//  - All file access goes through the file server: every name reaches the
//    system only after ManglePath, and every file and directory object comes
//    from NewFileObject / NewDirectoryObject, which the archive server
//    (zZpkFileServer) overrides, so that all other operations see archived
//    files too.
//  - Assigns map a logical prefix ("home:", "textures:") to a folder. They are
//    zenv objects under "/sys/share/assigns" (name without the colon, value the
//    folder with exactly one trailing "/"), so they outlive a replaced server.
//    The server sets "home", "bin", "user" and "temp" itself; names compare
//    exactly, as object names do.
//  - A singleton; assigns are set on the main thread at start-up and only read
//    afterwards (also by the resource loader thread).
//  - A missing file yields false, 0, an empty array or null without a message;
//    only CopyFile's unopenable source or target and a second file node of one
//    name are fatal.
//------------------------------------------------------------------------------
#include <cstdint>

#include "kernel/zref.h"
#include "kernel/zroot.h"
#include "util/zarray.h"
#include "util/zstring.h"

class zDirectory;
class zFile;
class zFileNode;

class zFileServer2 : public zRoot
{
public:
    enum
    {
        // passes of ManglePath before an expansion counts as an assign loop
        MaxAssignPasses = 32,
    };

    // finds the assigns of an earlier server, or creates them
    zFileServer2();
    // drops the reference to the assigns, which stay in the tree
    ~zFileServer2() override;
    // the file server; fatal while there is none
    static zFileServer2* Instance();

    //--- virtual operations ------------------------------------------------------
    // creates the missing folders of a path from the outermost in; true when it exists
    virtual bool MakePath(const zString& path);
    // copies a file (the source may be archived); an unopenable source or target is fatal
    virtual bool CopyFile(const zString& from, const zString& to);
    virtual bool DeleteFile(const zString& filename);
    // the folder must be empty
    virtual bool DeleteDirectory(const zString& dirName);
    // the CRC-32 of the whole file; false and 0 when it cannot be opened
    virtual bool Checksum(const zString& filename, uint32_t& crc);
    virtual void SetFileReadOnly(const zString& filename, bool readOnly);
    // true for a missing file
    virtual bool IsFileReadOnly(const zString& filename);
    // full names (folder, "/", entry) in the order the directory yields them
    virtual zArray<zString> ListFiles(const zString& dirName);
    virtual zArray<zString> ListMatchingFiles(const zString& dirName, const zString& pattern);
    virtual zArray<zString> ListDirectories(const zString& dirName);
    virtual zArray<zString> ListMatchingDirectories(const zString& dirName, const zString& pattern);
    virtual bool FileExists(const zString& pathName) const;
    // 0 when the file cannot be opened
    virtual int GetFileSize(const zString& pathName) const;
    virtual bool DirectoryExists(const zString& pathName) const;
    // as zFile::GetLastWriteTime; 0 when the file cannot be opened
    virtual uint64_t GetFileWriteTime(const zString& pathName) const;
    // a new closed directory object; the caller deletes it
    virtual zDirectory* NewDirectoryObject() const;
    // a new closed file object with the caller's reference; the caller releases it
    virtual zFile* NewFileObject() const;
    // a new file node at "/sys/share/files/<name>"; an existing one is fatal
    virtual zFileNode* CreateFileNode(const zString& name);

    //--- assigns and paths --------------------------------------------------------
    // stores an assign (always true); the path gets exactly one trailing "/"
    bool SetAssign(const zString& assignName, const zString& pathName);
    // the stored folder, or "<unknown_assign>"
    zString GetAssign(const zString& assignName) const;
    // expands the assigns of a name into a native path (see the source for the rules)
    zString ManglePath(const zString& pathName) const;
    // backslashes become "/", trailing separators go
    static void CleanupPathName(zString& path);
    // false for an expansion that failed ("<unknown_assign>..."), which never reaches the
    // system: on Linux such a name would be a valid relative file name
    static bool IsNativePath(const zString& mangledPath);
    // the "home" folder of an executable path: its folder, or two levels above it when that
    // folder is named "win32" (any case); with one trailing "/"
    static zString HomeFolderOf(const zString& exePath);

    //--- the server's own assigns (run once, by the first server) ---------------------
    void InitAssigns();
    void InitHomeAssign();
    void InitUserAssign();
    void InitTempAssign();

private:
    static zFileServer2* Singleton;

    zRef<zRoot> assignDir;  // "/sys/share/assigns"; the tree owns it
};
