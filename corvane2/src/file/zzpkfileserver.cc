/*
 * Extends the file server with mounted archives, kept as a list of wrappers. ParseDirectory and
 * ParseArchive work out an archive's full name and the folder it answers for, and AddArchive opens
 * it and appends it to the list. Lookups go through FindTocEntry, which asks the archives in list
 * order. The file and directory objects created here reach it through Instance and fall back on it
 * when the disk has no match, so archives must be mounted before their contents can be found.
 */
#include "file/zzpkfileserver.h"

#include <cstring>

#include "file/zzpkdirectory.h"
#include "file/zzpkfile.h"
#include "file/zzpkfilewrapper.h"
#include "file/zzpktocentry.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "kernel/zmodule.h"

void zzpkfileserver_initcmds(zClass* cl);
z_implement_class(zzpkfileserver, zZpkFileServer, "zfileserver2", zzpkfileserver_initcmds)

//------------------------------------------------------------------------------
zZpkFileServer::zZpkFileServer()
{
}

zZpkFileServer::~zZpkFileServer()
{
    // a wrapper an open file still reads through stays until that file closes
    while (zZpkFileWrapper* wrapper = static_cast<zZpkFileWrapper*>(this->archives.RemHead()))
    {
        // RemHead has already unlinked the wrapper; its destructor asserts that it is in no list.
        // Release gives up the list's reference only.
        wrapper->Release();
    }
}

zZpkFileServer* zZpkFileServer::Instance()
{
    // Null when the file server in place is not of this class, so callers have to check the
    // result.
    return dynamic_cast<zZpkFileServer*>(zFileServer2::Instance());
}

zDirectory* zZpkFileServer::NewDirectoryObject() const
{
    zDirectory* result = new zZpkDirectory;
    z_assert(result != 0);
    return result;
}

zFile* zZpkFileServer::NewFileObject() const
{
    zFile* result = new zZpkFile;
    z_assert(result != 0);
    return result;
}

bool zZpkFileServer::AddArchive(const zString& rootPath, const zString& absFilename)
{
    z_assert(!rootPath.IsEmpty());
    z_assert(!absFilename.IsEmpty());

    // mounting an archive again replaces it; files open on the old one keep reading it
    zZpkFileWrapper* wrapper = static_cast<zZpkFileWrapper*>(this->archives.GetHead());
    while (wrapper)
    {
        // Fetched first, because Release may delete the wrapper and its link with it.
        zZpkFileWrapper* next = static_cast<zZpkFileWrapper*>(wrapper->GetSucc());
        // Names are compared as text, so both mounts must spell the full path alike to count as
        // the same archive.
        if (wrapper->GetAbsFilename() == absFilename)
        {
            wrapper->Remove();
            wrapper->Release();
        }
        wrapper = next;
    }

    zZpkFileWrapper* fileWrapper = new zZpkFileWrapper;
    z_assert(fileWrapper);
    if (fileWrapper->Open(this, rootPath, absFilename))
    {
        // Appended at the tail, so archives mounted earlier take precedence, and a replaced
        // archive moves behind the others.
        this->archives.AddTail(fileWrapper);
        return true;
    }
    fileWrapper->Release();
    return false;
}

bool zZpkFileServer::ParseArchive(const zString& path)
{
    z_assert(!path.IsEmpty());
    if (!this->FileExists(path))
    {
        return false;
    }
    zString absFilename = this->ManglePath(path);
    const char* text = absFilename.Get();
    const char* slash = std::strrchr(text, '/');
    zString rootPath;
    // The folder part without its slash: /game/data/art.zpk gives /game/data, and the archive's
    // contents then appear below that folder.
    rootPath.Set(text, slash ? static_cast<int>(slash - text) : 0);
    if (rootPath.IsEmpty())
    {
        // an archive in the root folder, or a bare name: it answers for its own folder
        rootPath = slash ? "/" : ".";
    }
    return this->AddArchive(rootPath, absFilename);
}

int zZpkFileServer::ParseDirectory(const zString& dirName, const zString& extension)
{
    z_assert(!dirName.IsEmpty());
    z_assert(!extension.IsEmpty());
    zString absDirName = this->ManglePath(dirName);
    zDirectory* dir = this->NewDirectoryObject();
    z_assert(dir);
    if (!dir->Open(absDirName))
    {
        LogPrintf("zZpkFileServer::ParseDirectory(): could not open dir '%s'\n", absDirName.Get());
        delete dir;
        return 0;
    }
    int count = 0;
    // An empty directory has no current entry, so its type and name must not be asked for.
    if (!dir->IsEmpty())
    {
        bool more = true;
        while (more)
        {
            // Subfolders are not descended into; only archives directly in this folder are
            // mounted.
            if (zDirectory::FILE == dir->GetEntryType())
            {
                zString name = dir->GetEntryName();
                const char* dot = std::strrchr(name.Get(), '.');
                // The extension is given without its dot and compared with case: "zpk" matches
                // art.zpk, while ".zpk" matches nothing.
                if (dot && 0 == std::strcmp(dot + 1, extension.Get()))
                {
                    LogPrintf("*** Reading zpk file '%s'\n", name.Get());
                    if (this->AddArchive(absDirName, name))
                    {
                        // Only archives that opened count, so the result can be lower than the
                        // number of names logged.
                        count++;
                    }
                }
            }
            more = dir->SetToNextEntry();
        }
    }
    dir->Close();
    delete dir;
    return count;
}

zZpkTocEntry* zZpkFileServer::FindTocEntry(const zString& absPath) const
{
    // The first hit wins. If two archives both hold the directory /game/data, the one mounted
    // first answers for the directory itself, but a file found only in the second is still reached
    // by its own path.
    for (zZpkFileWrapper* wrapper = static_cast<zZpkFileWrapper*>(this->archives.GetHead()); wrapper;
         wrapper = static_cast<zZpkFileWrapper*>(wrapper->GetSucc()))
    {
        if (zZpkTocEntry* entry = wrapper->GetToc()->FindEntry(absPath))
        {
            return entry;
        }
    }
    return nullptr;
}
