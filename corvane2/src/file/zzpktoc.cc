#include "file/zzpktoc.h"

#include <climits>
#include <cstring>

#include "file/zfile.h"
#include "file/zzpkfilewrapper.h"
#include "file/zzpktocentry.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "zpathseparator.h"

namespace
{
// The record tags, first character in the most significant byte.
const uint32_t TagDir = 0x4449525F;   // 'DIR_'
const uint32_t TagDend = 0x44454E44;  // 'DEND'
const uint32_t TagFile = 0x46494C45;  // 'FILE'

// Sequential reads of the table through a buffer: the table's many small fields cost a
// few large reads of the file.
class TocReader
{
public:
    explicit TocReader(zFile* file) : file(file), fill(0), pos(0) {}

    // bytes copied to dst (fewer than n only at the end of the file)
    int Read(void* dst, int n)
    {
        char* out = static_cast<char*>(dst);
        int done = 0;
        while (done < n)
        {
            if (this->pos == this->fill)
            {
                this->fill = this->file->Read(this->buf, sizeof(this->buf));
                this->pos = 0;
                if (this->fill <= 0)
                {
                    this->fill = 0;
                    break;
                }
            }
            int take = (n - done < this->fill - this->pos) ? (n - done) : (this->fill - this->pos);
            std::memcpy(out + done, this->buf + this->pos, static_cast<size_t>(take));
            this->pos += take;
            done += take;
        }
        return done;
    }

    bool ReadU32(uint32_t& value)
    {
        unsigned char b[4];
        if (this->Read(b, 4) != 4)
        {
            return false;
        }
        value = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
        return true;
    }

    // passes over n bytes; false when the file ends first
    bool Skip(uint32_t n)
    {
        char scratch[256];
        while (n > 0)
        {
            const int step = n < sizeof(scratch) ? static_cast<int>(n) : static_cast<int>(sizeof(scratch));
            if (this->Read(scratch, step) != step)
            {
                return false;
            }
            n -= static_cast<uint32_t>(step);
        }
        return true;
    }

    // a name: 16-bit length, then that many bytes; the length must be within the limit
    // (a longer name is left unread: tooLong, with its length in len)
    bool ReadName(char* name, uint32_t& len, bool& tooLong)
    {
        unsigned char b[2];
        tooLong = false;
        if (this->Read(b, 2) != 2)
        {
            return false;
        }
        len = b[0] | (b[1] << 8);
        if (len > zZpkToc::MaxNameLength)
        {
            tooLong = true;
            return false;
        }
        if (this->Read(name, static_cast<int>(len)) != static_cast<int>(len))
        {
            return false;
        }
        name[len] = 0;
        return true;
    }

private:
    zFile* file;
    char buf[16384];
    int fill;
    int pos;
};

// Names hold no separator and no terminator, and "." and ".." name places, not entries:
// such a name could never be looked up, and its full name would point elsewhere on disk.
bool IsEntryName(const char* name, uint32_t len)
{
    if (std::strlen(name) != len || 0 == std::strcmp(name, ".") || 0 == std::strcmp(name, ".."))
    {
        return false;
    }
    return !std::strpbrk(name, "/\\");
}

// Lookups compare with lower-cased path components, so names are kept in lower case: an
// entry written with capitals is found like any other.
void ToLower(char* name)
{
    for (; *name; name++)
    {
        if (*name >= 'A' && *name <= 'Z')
        {
            *name = static_cast<char>(*name - 'A' + 'a');
        }
    }
}
}

//------------------------------------------------------------------------------
zZpkToc::zZpkToc() :
    rootDir(nullptr),
    curDir(nullptr),
    stack{},
    curStackIndex(0)
{
}

zZpkToc::~zZpkToc()
{
    this->Clear();
}

void zZpkToc::Clear()
{
    delete this->rootDir;
    this->rootDir = nullptr;
    this->curDir = nullptr;
    this->curStackIndex = 0;
}

void zZpkToc::SetRootPath(const zString& path)
{
    this->rootPath = path;
}

zZpkTocEntry* zZpkToc::BeginDirEntry(zZpkFileWrapper* archive, const char* name)
{
    zZpkTocEntry* entry;
    if (this->curDir)
    {
        entry = new zZpkTocEntry(archive, this->rootPath.Get(), this->curDir, zZpkTocEntry::DIR, name);
        this->curDir->AddChild(entry);
    }
    else
    {
        z_assert(0 == this->rootDir);
        entry = new zZpkTocEntry(archive, this->rootPath.Get(), nullptr, zZpkTocEntry::DIR, name);
        this->rootDir = entry;
    }
    z_assert(this->curStackIndex < STACKSIZE);
    this->stack[this->curStackIndex++] = this->curDir;
    this->curDir = entry;
    return entry;
}

void zZpkToc::EndDirEntry()
{
    if (this->curStackIndex > 0)
    {
        this->curDir = this->stack[--this->curStackIndex];
    }
}

zZpkTocEntry* zZpkToc::AddFileEntry(zZpkFileWrapper* archive, const char* name, int64_t offset, int length)
{
    z_assert(this->curDir);
    zZpkTocEntry* entry = new zZpkTocEntry(archive, this->rootPath.Get(), this->curDir, zZpkTocEntry::FILE, name);
    entry->SetFileData(offset, length);
    this->curDir->AddChild(entry);
    return entry;
}

// The format's limits (16 open directory levels, names of up to 511 bytes, one root
// directory, files only inside a directory) are checked here, before the entries are
// built, and so is that every file lies inside the archive. A damaged record costs only
// itself: an entry that breaks a limit or lies outside the archive is left out with a
// logged line (a directory with everything inside it), the entries read so far and after
// it stay usable. A table must end with a record of another tag (the data block's); one
// that runs into the end of the file is cut off there and keeps what it holds. Only an
// archive left without a root directory is refused.
bool zZpkToc::Parse(zFile* file, zZpkFileWrapper* archive, int64_t dataStart, int64_t fileSize)
{
    const char* archiveName = archive->GetAbsFilename().Get();
    TocReader reader(file);
    char name[MaxNameLength + 1];
    // directories opened inside a refused one: their records are read and left out
    int skipDepth = 0;
    auto refuse = [&](const char* what, const char* entryName) {
        LogPrintf("zZpkToc: %s, entry '%s' left out of '%s'\n", what, entryName, archiveName);
    };
    for (;;)
    {
        unsigned char tagBytes[4];
        int got = reader.Read(tagBytes, 4);
        uint32_t blockLen;
        if (got != 4 || !reader.ReadU32(blockLen))
        {
            LogPrintf("zZpkToc: table of contents is cut off in '%s'\n", archiveName);
            break;
        }
        uint32_t tag = tagBytes[0] | (tagBytes[1] << 8) | (tagBytes[2] << 16) | (static_cast<uint32_t>(tagBytes[3]) << 24);
        if (TagDir == tag)
        {
            uint32_t len;
            bool tooLong = false;
            if (!reader.ReadName(name, len, tooLong))
            {
                if (!tooLong || !reader.Skip(len))
                {
                    LogPrintf("zZpkToc: table of contents is cut off in '%s'\n", archiveName);
                    break;
                }
                refuse("directory name longer than 511 bytes", "");
                skipDepth++;
            }
            else if (skipDepth > 0)
            {
                skipDepth++;
            }
            else if (!IsEntryName(name, len))
            {
                refuse("invalid directory name", name);
                skipDepth++;
            }
            else if (!this->curDir && this->rootDir)
            {
                refuse("second root directory", name);
                skipDepth++;
            }
            else if (this->curStackIndex >= STACKSIZE)
            {
                refuse("directories nested deeper than 16 levels", name);
                skipDepth++;
            }
            else
            {
                ToLower(name);
                this->BeginDirEntry(archive, name);
            }
        }
        else if (TagDend == tag)
        {
            if (skipDepth > 0)
            {
                skipDepth--;
            }
            else
            {
                this->EndDirEntry();
            }
        }
        else if (TagFile == tag)
        {
            uint32_t offset, length, len;
            bool tooLong = false;
            if (!reader.ReadU32(offset) || !reader.ReadU32(length) || !reader.ReadName(name, len, tooLong))
            {
                if (!tooLong || !reader.Skip(len))
                {
                    LogPrintf("zZpkToc: table of contents is cut off in '%s'\n", archiveName);
                    break;
                }
                refuse("file name longer than 511 bytes", "");
            }
            else if (skipDepth > 0)
            {
                // inside a refused directory: left out with it
            }
            else if (!IsEntryName(name, len))
            {
                refuse("invalid file name", name);
            }
            else if (!this->curDir)
            {
                refuse("file outside any directory", name);
            }
            else if (length > INT_MAX || dataStart + offset + static_cast<int64_t>(length) > fileSize)
            {
                refuse("file entry outside the archive", name);
            }
            else
            {
                ToLower(name);
                this->AddFileEntry(archive, name, dataStart + offset, static_cast<int>(length));
            }
        }
        else
        {
            break;
        }
    }
    if (!this->rootDir)
    {
        LogPrintf("zZpkToc: no root directory in '%s'\n", archiveName);
        this->Clear();
        return false;
    }
    return true;
}

// The root path must be the front of absPath, compared exactly, and be followed by a
// separator: an archive in /game answers for /game/..., not for /game2/.... The rest is
// lower-cased and split at "/" and backslashes; its first part names the root directory,
// "." stays and ".." goes up (above the root: nothing).
zZpkTocEntry* zZpkToc::FindEntry(const zString& absPath) const
{
    z_assert(this->rootDir);
    const int rootLen = this->rootPath.Length();
    const char* text = absPath.Get();
    if (absPath.Length() <= rootLen + 1 || 0 != std::strncmp(text, this->rootPath.Get(), static_cast<size_t>(rootLen)) ||
        !zPathSeparator::Is(text[rootLen]))
    {
        return nullptr;
    }
    zString local(text + rootLen + 1);
    local.ToLower();
    const int len = local.Length();
    for (int i = 0; i < len; i++)
    {
        if (zPathSeparator::Is(local[i]))
        {
            local[i] = 0;
        }
    }

    const char* rootName = this->rootDir->GetName();
    zZpkTocEntry* cur = nullptr;
    for (int i = 0; i < len;)
    {
        const char* part = local.Get() + i;
        int partLen = static_cast<int>(std::strlen(part));
        i += partLen + 1;
        if (0 == partLen)
        {
            continue;
        }
        if (!cur)
        {
            if (0 != std::strcmp(part, rootName ? rootName : ""))
            {
                return nullptr;
            }
            cur = this->rootDir;
        }
        else if (zZpkTocEntry::FILE == cur->GetType())
        {
            return nullptr;
        }
        else if (0 == std::strcmp(part, "."))
        {
            continue;
        }
        else if (0 == std::strcmp(part, ".."))
        {
            cur = cur->GetParent();
            if (!cur)
            {
                return nullptr;
            }
        }
        else
        {
            cur = cur->FindChild(part);
            if (!cur)
            {
                return nullptr;
            }
        }
    }
    return cur;
}
