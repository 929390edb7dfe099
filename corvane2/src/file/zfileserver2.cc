/*
 * Turns names such as "home:maps/a" into native paths and carries out file and folder operations
 * on them. Assigns are zenv objects under "/sys/share/assigns": SetAssign() writes them,
 * GetAssign() reads them and ManglePath() expands them, while an undefined one leaves a marker
 * that IsNativePath() rejects. Because the assigns live in the kernel's tree, a later server can
 * take them over. The constructor sets the singleton that zFile and zDirectory use to expand
 * names, so a server must exist before either opens anything.
 */
#include "file/zfileserver2.h"

#include <cstring>
#include <strings.h>

#include "file/zdirectory.h"
#include "file/zfile.h"
#include "file/zfilenode.h"
#include "kernel/zassert.h"
#include "kernel/zenv.h"
#include "kernel/zkernelserver.h"
#include "kernel/zlog.h"
#include "kernel/zmemory.h"
#include "kernel/zmodule.h"
#include "kernel/zstrutil.h"
#include "platform/sys/fileio.h"
#include "platform/sys/sysfolders.h"
#include "util/zcrc.h"
#include "zpathseparator.h"

void zfileserver2_initcmds(zClass* cl);
z_implement_class(zfileserver2, zFileServer2, "zroot", zfileserver2_initcmds)

zFileServer2* zFileServer2::Singleton = nullptr;

namespace
{
// Has no colon of its own, so it does not start another expansion in ManglePath().
const char* const UnknownAssign = "<unknown_assign>";

// The path without its last component: the text up to the last "/", else the last
// backslash, else the last ":", then trailing separators removed.
zString CutLastComponent(const zString& path)
{
    const char* text = path.Get();
    const char* cut = std::strrchr(text, '/');
    if (!cut)
    {
        cut = std::strrchr(text, '\\');
    }
    if (!cut)
    {
        cut = std::strrchr(text, ':');
    }
    if (!cut)
    {
        return path;
    }
    int len = static_cast<int>(cut - text);
    while (len > 0 && zPathSeparator::Is(text[len - 1]))
    {
        len--;
    }
    zString result;
    result.Set(text, len);
    return result;
}

// A process-heap block for the whole of an open file (the caller frees it); numBytes
// becomes the file's size.
void* AllocWholeFile(zFile* file, int& numBytes)
{
    numBytes = file->GetSize();
    // An empty file still asks for one byte, so the callers' assert on the block does not depend
    // on what a zero-sized allocation returns.
    return zMemAlloc(static_cast<size_t>(numBytes > 0 ? numBytes : 1));
}
}

//------------------------------------------------------------------------------
zFileServer2::zFileServer2()
{
    z_assert(0 == Singleton);
    Singleton = this;
    zRoot* assigns = zKernelServer::Instance()->Lookup("/sys/share/assigns");
    if (assigns)
    {
        // a server before this one set them up: keep every assign as it is
        this->assignDir.set(assigns);
    }
    else
    {
        this->InitAssigns();
    }
}

zFileServer2::~zFileServer2()
{
    z_assert(0 != Singleton);
    Singleton = nullptr;
    // Only the reference is dropped here; the constructor of a later server looks the assigns
    // object up by its path.
    this->assignDir.set(nullptr);
}

zFileServer2* zFileServer2::Instance()
{
    z_assert(Singleton);
    return Singleton;
}

//--- assigns --------------------------------------------------------------------
void zFileServer2::InitAssigns()
{
    z_assert(!this->assignDir.isvalid());
    // This has to come first, because SetAssign() searches and creates its objects under
    // assignDir.
    this->assignDir.set(zKernelServer::Instance()->New("zroot", "/sys/share/assigns"));
    this->InitHomeAssign();
    this->InitUserAssign();
    this->InitTempAssign();
}

// Finds the home folder for a given executable. "/game/app" gives "/game/", whereas
// "C:\game\bin\win32\app.exe" gives "C:/game/", since a folder named "win32" is taken to lie two
// levels below home.
zString zFileServer2::HomeFolderOf(const zString& exePath)
{
    zString path = exePath;
    for (int i = 0; i < path.Length(); i++)
    {
        if (path[i] == '\\')
        {
            path[i] = '/';
        }
    }
    // the executable's folder, with its trailing "/"
    const char* text = path.Get();
    const char* lastSlash = std::strrchr(text, '/');
    int folderEnd = lastSlash ? static_cast<int>(lastSlash - text) : 0;
    zString folder;
    // Without a slash there is no folder part, and the result is an empty string.
    folder.Set(text, lastSlash ? folderEnd + 1 : 0);

    // the folder's own name: the text between the last two slashes
    int nameStart = folderEnd;
    while (nameStart > 0 && text[nameStart - 1] != '/')
    {
        nameStart--;
    }
    zString name;
    name.Set(text + nameStart, folderEnd - nameStart);
    // The comparison ignores case, so "Win32" counts as well.
    if (0 != strcasecmp(name.Get(), "win32"))
    {
        return folder;
    }
    // two levels above the executable's folder: behind "win32", then behind its parent
    int end = nameStart - 1;  // the slash in front of "win32"
    // Moves back over the parent's name. For "C:/game/bin/win32/" end starts at the slash behind
    // "bin" and stops just behind "C:/game/".
    while (end > 0 && text[end - 1] != '/')
    {
        end--;
    }
    zString home;
    home.Set(text, (end > 0) ? end : 0);
    // With "/win32/app" there is no second level to climb: end is 0, the text is empty and the
    // root is used instead.
    return home.IsEmpty() ? zString("/") : home;
}

void zFileServer2::InitHomeAssign()
{
    std::string exe = platform::ExecutablePath();
    if (exe.empty())
    {
        FatalError("zFileServer2::InitHomeAssign(): GetModuleFileName() failed!\n");
    }
    zString exePath(exe.c_str());
    this->SetAssign("home", HomeFolderOf(exePath));
    zString bin(platform::ExecutableFolder().c_str());
    bin.Append("/");
    // "bin" is the executable's own folder, even where "home" lies two levels above it.
    this->SetAssign("bin", bin);
}

void zFileServer2::InitUserAssign()
{
    std::string user = platform::GetUserFolder(platform::UserFolder::Data);
    if (!platform::MakeFolders(user))
    {
        // A folder that cannot be created is only logged, and the assign is set regardless, so
        // startup goes on.
        LogPrintf("zFileServer2::InitUserAssign(): could not create '%s'\n", user.c_str());
    }
    zString path(user.c_str());
    path.Append("/");
    this->SetAssign("user", path);
}

void zFileServer2::InitTempAssign()
{
    zString path(platform::GetUserFolder(platform::UserFolder::Temp).c_str());
    path.Append("/");
    this->SetAssign("temp", path);
}

// Creates or overwrites an assign. The path is stored with a single trailing "/", so "/data//"
// becomes "/data/", and ManglePath() can join the rest of a name by plain appending.
bool zFileServer2::SetAssign(const zString& assignName, const zString& pathName)
{
    // An assign is one object under the assigns: a name with a separator would make a
    // path of objects no lookup finds again.
    zRoot* existing = assignName.IsValid() ? this->assignDir->Find(assignName.Get()) : nullptr;
    // An existing object that is no zEnv is refused too, as happens for "." and ".."; the cast
    // further down would otherwise yield null.
    if (assignName.IsEmpty() || std::strpbrk(assignName.Get(), "/:") || (existing && !dynamic_cast<zEnv*>(existing)))
    {
        LogPrintf("zFileServer2::SetAssign(): invalid assign name '%s'\n", assignName.Get());
        return false;
    }
    zString path = pathName;
    int len = path.Length();
    while (len > 0 && zPathSeparator::Is(path[len - 1]))
    {
        len--;
    }
    zString normalised;
    normalised.Set(path.Get(), len);
    normalised.Append("/");

    zKernelServer* ks = zKernelServer::Instance();
    // New() gets a bare name, so the assigns object must be the current directory for the new
    // object to land there. The push needs its matching PopCwd(), so keep early returns out of
    // this stretch.
    ks->PushCwd(this->assignDir.get());
    zRoot* obj = this->assignDir->Find(assignName.Get());
    zEnv* env = obj ? dynamic_cast<zEnv*>(obj) : static_cast<zEnv*>(ks->New("zenv", assignName.Get()));
    z_assert(env);
    env->SetS(normalised.Get());
    ks->PopCwd();
    return true;
}

zString zFileServer2::GetAssign(const zString& assignName) const
{
    zRoot* obj = this->assignDir.isvalid() ? this->assignDir->Find(assignName.Get()) : nullptr;
    // "." and ".." find the assigns object and its parent, which are no assigns
    zEnv* env = dynamic_cast<zEnv*>(obj);
    // An object without a string value is treated like an undefined assign.
    if (env && zArg::String == env->GetType() && env->GetS())
    {
        return zString(env->GetS());
    }
    return zString(UnknownAssign);
}

// Brings a path into the form the other methods expect: forward slashes and none at the end.
// "a\b\" becomes "a/b".
void zFileServer2::CleanupPathName(zString& path)
{
    int len = path.Length();
    for (int i = 0; i < len; i++)
    {
        if (path[i] == '\\')
        {
            path[i] = '/';
        }
    }
    while (len > 0 && path[len - 1] == '/')
    {
        len--;
    }
    if (len < path.Length())
    {
        path.TerminateAtIndex(len);
    }
}

// Expands the assign in front of the first colon until none is left. A colon at position 0
// or 1 ends the expansion (a drive letter is never an assign), and so does a "/" in front
// of it: assign names hold none, so the colon belongs to a native folder's name. An
// undefined assign expands to "<unknown_assign>", which fails to open like a missing
// file. Assigns that lead back to themselves are cut off after MaxAssignPasses passes.
zString zFileServer2::ManglePath(const zString& pathName) const
{
    zString path = pathName;
    for (int pass = 0;; pass++)
    {
        const char* text = path.Get();
        const char* colon = std::strchr(text, ':');
        // With "tex" set to "home:textures/" and "home" to "/game/", "tex:a.png" becomes
        // "home:textures/a.png" in pass 0 and "/game/textures/a.png" in pass 1; pass 2 finds no
        // colon and stops.
        if (!colon || (colon - text) < 2 || std::memchr(text, '/', static_cast<size_t>(colon - text)))
        {
            break;
        }
        zString assign;
        assign.Set(text, static_cast<int>(colon - text));
        zString rest(colon + 1);
        if (pass == MaxAssignPasses)
        {
            LogPrintf("zFileServer2::ManglePath(): assign '%s' refers to itself through '%s', expansion stopped\n",
                      assign.Get(), pathName.Get());
            // The marker makes the result fail IsNativePath(), so a circular assign behaves like
            // an undefined one.
            path = UnknownAssign;
            path.Append(rest);
            break;
        }
        path = this->GetAssign(assign);
        path.Append(rest);
    }
    CleanupPathName(path);
    return path;
}

// Only the beginning is compared, because the rest of the name follows the marker directly, as in
// "<unknown_assign>maps/a".
bool zFileServer2::IsNativePath(const zString& mangledPath)
{
    return 0 != std::strncmp(mangledPath.Get(), UnknownAssign, std::strlen(UnknownAssign));
}

//--- file and directory objects -----------------------------------------------------
zFile* zFileServer2::NewFileObject() const
{
    zFile* result = new zFile;
    z_assert(result != 0);
    return result;
}

// The caller frees the result with delete, unlike file objects, which are given back with
// Release().
zDirectory* zFileServer2::NewDirectoryObject() const
{
    zDirectory* result = new zDirectory;
    z_assert(result != 0);
    return result;
}

bool zFileServer2::FileExists(const zString& pathName) const
{
    z_assert(pathName != 0);
    zFile* file = this->NewFileObject();
    bool result = file->Exists(pathName);
    file->Release();
    return result;
}

bool zFileServer2::DirectoryExists(const zString& pathName) const
{
    z_assert(pathName != 0);
    zDirectory* dir = this->NewDirectoryObject();
    // Opening also reads the folder's whole listing, so the test costs more for large folders.
    bool result = dir->Open(pathName);
    if (result)
    {
        dir->Close();
    }
    delete dir;
    return result;
}

// A file that cannot be opened gives 0, the same as an empty one.
int zFileServer2::GetFileSize(const zString& pathName) const
{
    z_assert(pathName.IsValid());
    zFile* file = this->NewFileObject();
    int size = 0;
    if (file->Open(pathName, "r"))
    {
        size = file->GetSize();
        file->Close();
    }
    file->Release();
    return size;
}

uint64_t zFileServer2::GetFileWriteTime(const zString& pathName) const
{
    zFile* file = this->NewFileObject();
    uint64_t time = 0;
    if (file->Open(pathName, "r"))
    {
        time = file->GetLastWriteTime();
        file->Close();
    }
    file->Release();
    return time;
}

//--- file operations ------------------------------------------------------------
bool zFileServer2::DeleteFile(const zString& filename)
{
    zString path = this->ManglePath(filename);
    return IsNativePath(path) && platform::RemoveFile(path.Get());
}

bool zFileServer2::DeleteDirectory(const zString& dirName)
{
    zString path = this->ManglePath(dirName);
    return IsNativePath(path) && platform::RemoveFolder(path.Get());
}

bool zFileServer2::IsFileReadOnly(const zString& filename)
{
    zString path = this->ManglePath(filename);
    // A name that does not resolve counts as read-only.
    return !IsNativePath(path) || platform::IsReadOnly(path.Get());
}

void zFileServer2::SetFileReadOnly(const zString& filename, bool readOnly)
{
    zString path = this->ManglePath(filename);
    if (IsNativePath(path))
    {
        platform::SetReadOnly(path.Get(), readOnly);
    }
}

// Climbs from the full path to the nearest folder that opens, noting what is missing, then creates
// the missing folders. If only "/a" exists, "/a/b/c" collects "/a/b/c" and "/a/b".
bool zFileServer2::MakePath(const zString& path)
{
    zDirectory* dir = this->NewDirectoryObject();
    z_assert(dir);
    zString cur = this->ManglePath(path);
    zArray<zString> missing;
    while (cur.IsValid() && !dir->Open(cur))
    {
        missing.Append(cur);
        zString cut = CutLastComponent(cur);
        // Nothing is left to cut off, and without this break the loop would try the same path
        // forever.
        if (cut == cur)
        {
            break;
        }
        cur = cut;
    }
    if (dir->IsOpen())
    {
        dir->Close();
    }
    delete dir;

    // An undefined assign ends up here: "<unknown_assign>x" has no separator to cut, stays in cur
    // and must not be created as a folder of that name.
    if (cur.IsEmpty() || !IsNativePath(cur))
    {
        return false;
    }
    // The outermost folder was appended last, so going backwards creates each parent before its
    // child. Folders already made stay when a later one fails.
    for (int i = missing.Size() - 1; i >= 0; i--)
    {
        if (!platform::MakeFolder(missing[i].Get()))
        {
            return false;
        }
    }
    return true;
}

// The return value carries no failure: a file that does not open goes to FatalError(), and a short
// read or write trips an assert.
bool zFileServer2::CopyFile(const zString& from, const zString& to)
{
    if (this->FileExists(to))
    {
        zString target = this->ManglePath(to);
        // An existing target may be read-only, which would keep it from being opened for writing.
        platform::SetReadOnly(target.Get(), false);
    }
    // The source is read whole before the target is opened: a copy onto itself then
    // keeps the file instead of reading it back truncated.
    zFile* src = this->NewFileObject();
    if (!src->Open(from, "rb"))
    {
        FatalError("zFileServer2::CopyFile(%s, %s): could not open source file!", from.Get(), to.Get());
    }
    int bufSize = 0;
    void* buffer = AllocWholeFile(src, bufSize);
    z_assert(buffer);
    int bytesRead = src->Read(buffer, bufSize);
    z_assert(bytesRead == bufSize);
    src->Close();
    src->Release();

    zFile* dst = this->NewFileObject();
    if (!dst->Open(to, "wb"))
    {
        FatalError("zFileServer2::CopyFile(%s, %s): could not open target file!", from.Get(), to.Get());
    }
    int bytesWritten = dst->Write(buffer, bufSize);
    z_assert(bytesWritten == bufSize);
    zMemFree(buffer);
    dst->Close();
    dst->Release();
    return true;
}

// Returns false with crc at 0 if the file does not open. An empty file is a success, with the
// checksum taken over zero bytes, so callers must look at the return value and not at crc.
bool zFileServer2::Checksum(const zString& filename, uint32_t& crc)
{
    crc = 0;
    zFile* file = this->NewFileObject();
    z_assert(file);
    bool result = false;
    if (file->Open(filename, "rb"))
    {
        int numBytes = 0;
        void* buf = AllocWholeFile(file, numBytes);
        z_assert(buf);
        int numRead = file->Read(buf, numBytes);
        z_assert(numRead == numBytes);
        crc = zCrc().Checksum(static_cast<const unsigned char*>(buf), static_cast<uint32_t>(numBytes));
        zMemFree(buf);
        file->Close();
        result = true;
    }
    file->Release();
    return result;
}

//--- listings ---------------------------------------------------------------------
namespace
{
// The full names of the entries of one type, matching pattern unless it is null.
zArray<zString> List(const zFileServer2* fs, const zString& dirName, zDirectory::EntryType type,
                     const char* pattern)
{
    zArray<zString> result;
    zDirectory* dir = fs->NewDirectoryObject();
    // A folder that cannot be opened gives an empty list, just like one without matching entries.
    if (dir->Open(dirName))
    {
        // IsEmpty() tells what Open() found, but SetToFirstEntry() reads the folder again. Its
        // result must be checked too, since the folder may have been emptied in between and
        // GetEntryType() asserts that there is an entry.
        if (!dir->IsEmpty() && dir->SetToFirstEntry())
        {
            do
            {
                if (dir->GetEntryType() == type)
                {
                    zString name = dir->GetEntryName();
                    // The pattern is tested against the full name, so it has to allow for the
                    // folder in front of the entry's own name.
                    if (!pattern || MatchPattern(name.Get(), pattern))
                    {
                        result.Append(name);
                    }
                }
            } while (dir->SetToNextEntry());
        }
        dir->Close();
    }
    delete dir;
    return result;
}
}

zArray<zString> zFileServer2::ListFiles(const zString& dirName)
{
    return List(this, dirName, zDirectory::FILE, nullptr);
}

zArray<zString> zFileServer2::ListMatchingFiles(const zString& dirName, const zString& pattern)
{
    return List(this, dirName, zDirectory::FILE, pattern.Get());
}

zArray<zString> zFileServer2::ListDirectories(const zString& dirName)
{
    return List(this, dirName, zDirectory::DIRECTORY, nullptr);
}

zArray<zString> zFileServer2::ListMatchingDirectories(const zString& dirName, const zString& pattern)
{
    return List(this, dirName, zDirectory::DIRECTORY, pattern.Get());
}

//--- file nodes -------------------------------------------------------------------
zFileNode* zFileServer2::CreateFileNode(const zString& name)
{
    zString path("/sys/share/files/");
    path.Append(name);
    zKernelServer* ks = zKernelServer::Instance();
    // Node names must be unique under "/sys/share/files/"; a second node of the same name is a
    // fatal error rather than a reuse of the first.
    if (ks->Lookup(path.Get()))
    {
        FatalError("zFileServer2: file node '%s' exists!", name.Get());
    }
    // The cast relies on "zfilenode" being the class name under which zFileNode is registered. The
    // new node holds no file until its Open() is called.
    return static_cast<zFileNode*>(ks->New("zfilenode", path.Get()));
}
