#include "platform/sys/fileio.h"

#include <algorithm>
#include <cstdio>
#include <cerrno>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace platform
{
namespace
{
// Seconds from 1601-01-01 (the Windows epoch) to 1970-01-01.
const uint64_t WindowsToUnixSeconds = 11644473600ULL;

bool EntryExists(const std::string& path)
{
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

std::string JoinPath(const std::string& folder, const std::string& name)
{
    if (folder.empty())
    {
        return name;
    }
    if (folder.back() == '/')
    {
        return folder + name;
    }
    return folder + "/" + name;
}

// The names of the folders searched for a case-insensitive match lately. A listing stands
// while the folder's modification time is unchanged: adding, removing or renaming an entry
// sets it. Folder times are coarse (a change within the same tick as the listing could
// leave it unchanged), so only a listing taken well after the folder last changed is kept.
class FolderListings
{
public:
    // the names of folder, fresh or kept; false when it cannot be read. kept tells whether
    // the listing stands (is or may be kept), changed gives the folder's time it stands for.
    bool Names(const std::string& folder, std::vector<std::string>& names, bool& kept,
               struct timespec& changed)
    {
        const std::string path = folder.empty() ? "." : folder;
        struct stat info;
        if (stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        {
            return false;
        }
        changed = info.st_mtim;
        kept = false;
        {
            std::lock_guard<std::mutex> lock(this->mutex);
            for (const Listing& listing : this->listings)
            {
                if (listing.folder == path && SameTime(listing.changed, info.st_mtim))
                {
                    names = listing.names;
                    kept = true;
                    return true;
                }
            }
        }
        struct timespec now;
        clock_gettime(CLOCK_REALTIME, &now);
        DIR* dir = opendir(path.c_str());
        if (!dir)
        {
            return false;
        }
        names.clear();
        while (struct dirent* entry = readdir(dir))
        {
            names.push_back(entry->d_name);
        }
        closedir(dir);
        if (now.tv_sec - info.st_mtim.tv_sec >= SettledSeconds)
        {
            kept = true;
            std::lock_guard<std::mutex> lock(this->mutex);
            if (this->listings.size() >= MaxListings)
            {
                this->listings.erase(this->listings.begin());
            }
            this->listings.push_back({path, info.st_mtim, names});
        }
        return true;
    }

    // Remembers that path does not exist in any case because folder, the deepest part of it
    // that exists as written, had no entry for its next component at the folder's time
    // changed (a listing that stands). Nothing else decides it: the parts before the folder
    // exist as written, and any entry added to the folder changes its time.
    void NoteMissing(const std::string& path, const std::string& folder, const struct timespec& changed)
    {
        std::lock_guard<std::mutex> lock(this->mutex);
        if (this->misses.size() >= MaxMisses)
        {
            this->misses.clear();
        }
        this->misses[path] = {folder.empty() ? "." : folder, changed};
    }

    // true when path was noted missing and its folder has not changed since: a name the
    // archives serve is tried on the disk first on every open, and a missing one costs a
    // single stat instead of a walk of the path
    bool KnownMissing(const std::string& path)
    {
        Miss miss;
        {
            std::lock_guard<std::mutex> lock(this->mutex);
            auto found = this->misses.find(path);
            if (found == this->misses.end())
            {
                return false;
            }
            miss = found->second;
        }
        struct stat info;
        if (stat(miss.folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && SameTime(miss.changed, info.st_mtim))
        {
            return true;
        }
        std::lock_guard<std::mutex> lock(this->mutex);
        this->misses.erase(path);
        return false;
    }

private:
    static constexpr long SettledSeconds = 2;
    static constexpr size_t MaxListings = 32;
    static constexpr size_t MaxMisses = 4096;   // a level's archived files, about a megabyte at most

    struct Miss
    {
        std::string folder;
        struct timespec changed;
    };

    struct Listing
    {
        std::string folder;
        struct timespec changed;
        std::vector<std::string> names;
    };

    static bool SameTime(const struct timespec& a, const struct timespec& b)
    {
        return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
    }

    std::mutex mutex;
    std::vector<Listing> listings;
    std::unordered_map<std::string, Miss> misses;
};

FolderListings& Listings()
{
    static FolderListings* listings = new FolderListings;  // lives to the end of the process
    return *listings;
}

// The entry of folder whose name equals name but for ASCII case; the first in byte order
// when several do. Empty when there is none. kept and changed as for FolderListings::Names
// (kept is false when the folder cannot be read).
std::string FindIgnoringCase(const std::string& folder, const std::string& name, bool& kept,
                             struct timespec& changed)
{
    std::vector<std::string> names;
    kept = false;
    if (!Listings().Names(folder, names, kept, changed))
    {
        return std::string();
    }
    std::string best;
    for (const std::string& entry : names)
    {
        if (strcasecmp(entry.c_str(), name.c_str()) == 0 && (best.empty() || best > entry))
        {
            best = entry;
        }
    }
    return best;
}

// Walks the components of path; each is taken as it stands when it exists, else by a match
// that ignores case. With keepLast, a missing last component is kept as given. Empty when
// a component cannot be found. The longest leading part that exists as written is found
// first (from the end, usually one step), so the walk only looks at the parts behind it.
std::string Resolve(const std::string& path, bool keepLast, bool knownMissing = false)
{
    if (path.empty())
    {
        return std::string();
    }
    if (!knownMissing && EntryExists(path))
    {
        return path;
    }
    if (!keepLast && Listings().KnownMissing(path))
    {
        return std::string();
    }
    std::string resolved = (path[0] == '/') ? "/" : "";
    std::string::size_type start = 0;
    // the end of the shortest leading part found missing by lstat (the whole path, unless
    // only a failed open said so, which does not see a dangling link): the first part of
    // the walk when it ends there, which need not be looked at again
    std::string::size_type missingEnd = knownMissing ? std::string::npos : path.size();
    for (std::string::size_type cut = path.rfind('/'); cut != std::string::npos && cut > 0;
         cut = path.rfind('/', cut - 1))
    {
        std::string prefix = path.substr(0, cut);
        if (EntryExists(prefix))
        {
            resolved = prefix;
            start = cut + 1;
            break;
        }
        missingEnd = cut;
    }
    // no step into a folder by a match in another case yet: a miss depends on one folder alone
    bool exactSoFar = true;
    while (start < path.size())
    {
        std::string::size_type end = path.find('/', start);
        if (end == std::string::npos)
        {
            end = path.size();
        }
        std::string part = path.substr(start, end - start);
        start = end + 1;
        if (part.empty())
        {
            continue;
        }
        std::string next = JoinPath(resolved, part);
        if (end == missingEnd || !EntryExists(next))
        {
            bool last = path.find_first_not_of('/', end) == std::string::npos;
            bool kept;
            struct timespec changed;
            std::string match = FindIgnoringCase(resolved, part, kept, changed);
            if (!match.empty())
            {
                next = JoinPath(resolved, match);
                exactSoFar = false;
            }
            else if (!(keepLast && last))
            {
                if (!keepLast && kept && exactSoFar)
                {
                    Listings().NoteMissing(path, resolved, changed);
                }
                return std::string();
            }
        }
        resolved = next;
    }
    return resolved;
}

// Repeats a transfer of the rest until all bytes moved, the end came or an error other
// than a signal; step(done) moves bytes from offset done and returns what the system call did.
template<class STEP> int64_t Transfer(int64_t numBytes, STEP step)
{
    int64_t done = 0;
    while (done < numBytes)
    {
        ssize_t n = step(done);
        if (n < 0 && errno == EINTR)
        {
            continue;
        }
        if (n <= 0)
        {
            break;
        }
        done += n;
    }
    return done;
}
}

std::string ResolvePath(const std::string& path)
{
    return Resolve(path, false);
}

std::string ResolveNewPath(const std::string& path)
{
    return Resolve(path, true);
}

int OpenFile(const std::string& path, int access)
{
    const bool write = (access & FileWrite) != 0;
    const bool read = (access & FileRead) != 0;
    if (!read && !write)
    {
        return -1;
    }
    int flags = (read && write) ? O_RDWR : (write ? O_WRONLY : O_RDONLY);
    if (write)
    {
        flags |= O_CREAT;
    }
    // Non-blocking, so that a pipe cannot hang the open. The flag stays on the regular files
    // kept below: reads and writes of a regular file never block on it, so clearing it
    // would only cost a call.
    auto openAs = [flags](const std::string& name)
    {
        int opened;
        do
        {
            opened = open(name.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
        } while (opened < 0 && errno == EINTR);
        return opened;
    };
    // A file read under its exact name opens at once; any other case goes through the
    // resolution, which looks for the name ignoring case when it is not there as given.
    int fd = write ? -1 : openAs(path);
    if (fd < 0)
    {
        // after a failed open of the exact name the resolution need not look at it again
        const bool missing = !write && (errno == ENOENT);
        std::string resolved = write ? ResolveNewPath(path) : Resolve(path, false, missing);
        if (resolved.empty())
        {
            return -1;
        }
        fd = openAs(resolved);
    }
    if (fd < 0)
    {
        return -1;
    }
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
    {
        close(fd);
        return -1;
    }
    // Truncate only once the entry is known to be a regular file.
    if (write && ftruncate(fd, 0) != 0)
    {
        close(fd);
        return -1;
    }
    return fd;
}

void CloseFile(int fd)
{
    if (fd >= 0)
    {
        close(fd);
    }
}

int64_t ReadFile(int fd, void* buffer, int64_t numBytes)
{
    char* bytes = static_cast<char*>(buffer);
    return Transfer(numBytes, [&](int64_t done) { return read(fd, bytes + done, static_cast<size_t>(numBytes - done)); });
}

int64_t WriteFile(int fd, const void* buffer, int64_t numBytes)
{
    const char* bytes = static_cast<const char*>(buffer);
    return Transfer(numBytes, [&](int64_t done) { return write(fd, bytes + done, static_cast<size_t>(numBytes - done)); });
}

int64_t ReadFileAt(int fd, void* buffer, int64_t numBytes, int64_t offset)
{
    char* bytes = static_cast<char*>(buffer);
    return Transfer(numBytes, [&](int64_t done) {
        return pread(fd, bytes + done, static_cast<size_t>(numBytes - done), offset + done);
    });
}

int64_t SeekFile(int fd, int64_t offset, FileSeekFrom from)
{
    int whence;
    switch (from)
    {
    case SeekCurrent: whence = SEEK_CUR; break;
    case SeekStart: whence = SEEK_SET; break;
    case SeekEnd: whence = SEEK_END; break;
    default: return -1;
    }
    return lseek(fd, offset, whence);
}

int64_t GetFileSize(int fd)
{
    struct stat info;
    if (fstat(fd, &info) != 0)
    {
        return -1;
    }
    return info.st_size;
}

bool SyncFile(int fd)
{
    return fsync(fd) == 0;
}

uint64_t GetFileWriteTime(int fd)
{
    struct stat info;
    if (fstat(fd, &info) != 0 || info.st_mtim.tv_sec < -static_cast<int64_t>(WindowsToUnixSeconds))
    {
        return 0;
    }
    uint64_t seconds = static_cast<uint64_t>(info.st_mtim.tv_sec + static_cast<int64_t>(WindowsToUnixSeconds));
    return seconds * 10000000ULL + static_cast<uint64_t>(info.st_mtim.tv_nsec) / 100;
}

bool IsFile(const std::string& path)
{
    std::string resolved = ResolvePath(path);
    struct stat info;
    return !resolved.empty() && stat(resolved.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool IsFolder(const std::string& path)
{
    std::string resolved = ResolvePath(path);
    struct stat info;
    return !resolved.empty() && stat(resolved.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool RemoveFile(const std::string& path)
{
    std::string resolved = ResolvePath(path);
    struct stat info;
    if (resolved.empty() || lstat(resolved.c_str(), &info) != 0 || S_ISDIR(info.st_mode))
    {
        return false;
    }
    return unlink(resolved.c_str()) == 0;
}

bool RemoveFolder(const std::string& path)
{
    std::string resolved = ResolvePath(path);
    return !resolved.empty() && rmdir(resolved.c_str()) == 0;
}

bool ReplaceFile(const std::string& from, const std::string& to)
{
    std::string source = ResolvePath(from);
    std::string target = ResolveNewPath(to);
    if (source.empty() || target.empty() || rename(source.c_str(), target.c_str()) != 0)
    {
        return false;
    }
    // the rename itself lives in the folder: without this a power loss may undo it
    std::string::size_type slash = target.rfind('/');
    std::string folder = (std::string::npos == slash) ? std::string(".") : target.substr(0, slash + 1);
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
    {
        return false;
    }
    bool synced = fsync(fd) == 0;
    close(fd);
    return synced;
}

int WriteWholeFile(const std::string& path, const void* bytes, int64_t numBytes)
{
    const std::string temp = path + ":part";
    const int fd = OpenFile(temp, FileWrite);
    if (fd < 0)
    {
        return errno ? errno : EACCES;
    }
    int error = 0;
    if (WriteFile(fd, bytes, numBytes) != numBytes)
    {
        error = errno ? errno : EIO;
    }
    else if (!SyncFile(fd))
    {
        error = errno ? errno : EIO;
    }
    CloseFile(fd);
    if ((0 == error) && !ReplaceFile(temp, path))
    {
        error = errno ? errno : EACCES;
    }
    if (0 != error)
    {
        RemoveFile(temp);
    }
    return error;
}

bool MakeFolder(const std::string& path)
{
    std::string resolved = ResolveNewPath(path);
    return !resolved.empty() && mkdir(resolved.c_str(), 0777) == 0;
}

bool IsReadOnly(const std::string& path)
{
    std::string resolved = ResolvePath(path);
    struct stat info;
    if (resolved.empty() || stat(resolved.c_str(), &info) != 0)
    {
        return true;
    }
    return (info.st_mode & S_IWUSR) == 0;
}

bool SetReadOnly(const std::string& path, bool readOnly)
{
    std::string resolved = ResolvePath(path);
    struct stat info;
    if (resolved.empty() || stat(resolved.c_str(), &info) != 0)
    {
        return false;
    }
    mode_t mode = info.st_mode & 07777;
    mode = readOnly ? (mode & ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH)) : (mode | S_IWUSR);
    return chmod(resolved.c_str(), mode) == 0;
}

bool ListFolder(const std::string& path, std::vector<FolderEntry>& entries)
{
    entries.clear();
    std::string resolved = ResolvePath(path);
    DIR* dir = resolved.empty() ? nullptr : opendir(resolved.c_str());
    if (!dir)
    {
        return false;
    }
    while (struct dirent* entry = readdir(dir))
    {
        std::string name = entry->d_name;
        if (name == "." || name == "..")
        {
            continue;
        }
        bool isFolder = entry->d_type == DT_DIR;
        if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK)
        {
            struct stat info;
            isFolder = stat(JoinPath(resolved, name).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
        }
        entries.push_back(FolderEntry{name, isFolder});
    }
    closedir(dir);
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    return true;
}
}
