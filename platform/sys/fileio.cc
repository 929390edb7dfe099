#include "platform/sys/fileio.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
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

std::string Join(const std::string& folder, const std::string& name)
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

// The entry of folder whose name equals name but for ASCII case; the first in byte order
// when several do. Empty when there is none.
std::string FindIgnoringCase(const std::string& folder, const std::string& name)
{
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
    {
        return std::string();
    }
    std::string best;
    while (struct dirent* entry = readdir(dir))
    {
        if (strcasecmp(entry->d_name, name.c_str()) == 0 && (best.empty() || best > entry->d_name))
        {
            best = entry->d_name;
        }
    }
    closedir(dir);
    return best;
}

// Walks the components of path; each is taken as it stands when it exists, else by a match
// that ignores case. With keepLast, a missing last component is kept as given. Empty when
// a component cannot be found.
std::string Resolve(const std::string& path, bool keepLast)
{
    if (path.empty())
    {
        return std::string();
    }
    if (EntryExists(path))
    {
        return path;
    }
    std::string resolved = (path[0] == '/') ? "/" : "";
    std::string::size_type start = 0;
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
        std::string next = Join(resolved, part);
        if (!EntryExists(next))
        {
            bool last = path.find_first_not_of('/', end) == std::string::npos;
            std::string match = FindIgnoringCase(resolved, part);
            if (!match.empty())
            {
                next = Join(resolved, match);
            }
            else if (!(keepLast && last))
            {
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
    std::string resolved = write ? ResolveNewPath(path) : ResolvePath(path);
    if (resolved.empty())
    {
        return -1;
    }
    int flags = (read && write) ? O_RDWR : (write ? O_WRONLY : O_RDONLY);
    if (write)
    {
        flags |= O_CREAT;
    }
    // Non-blocking only while opening, so that a pipe cannot hang the open.
    int fd;
    do
    {
        fd = open(resolved.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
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
    if ((write && ftruncate(fd, 0) != 0) || fcntl(fd, F_SETFL, 0) != 0)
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
            isFolder = stat(Join(resolved, name).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
        }
        entries.push_back(FolderEntry{name, isFolder});
    }
    closedir(dir);
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    return true;
}
}
