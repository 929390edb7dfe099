#pragma once
//------------------------------------------------------------------------------
//  Plain files and folders on Linux, in the shape the engine's file objects
//  expect of the operating system: open, read, write, seek, sizes, write
//  times, folder listings, folder creation and removal, the read-only mark.
//
//  Rules of the layer:
//  - Paths are native ("/" separated). Content authored on Windows names files
//    in another letter case: every path is tried exactly first, then resolved
//    component by component against the disk, ignoring ASCII case (the first
//    match in byte order wins, so the choice is stable). A path to be created
//    resolves its folder that way and keeps its last component as given.
//  - Only regular files open as files: a folder, a pipe or a device never does
//    (opening a pipe would block, reading a folder would fail later).
//  - Folder listings leave out "." and ".." and come sorted by byte order.
//  - No buffering: each call goes to the system. Descriptors are plain ints,
//    -1 for none; they may be read from several threads with ReadAt.
//------------------------------------------------------------------------------
#include <cstdint>
#include <string>
#include <vector>

namespace platform
{
//--- paths ----------------------------------------------------------------------
// The path of an existing file or folder, its case resolved; empty when none exists.
std::string ResolvePath(const std::string& path);
// The path to create an entry at: its folder resolved (which must exist), its last
// component as given; empty when the folder does not exist.
std::string ResolveNewPath(const std::string& path);

//--- files ----------------------------------------------------------------------
enum FileAccess
{
    FileRead = 1,
    FileWrite = 2,  // creates the file, or truncates an existing one
};
enum FileSeekFrom
{
    SeekCurrent,
    SeekStart,
    SeekEnd,
};

// Opens a regular file with FileRead and/or FileWrite; -1 when it cannot be opened.
int OpenFile(const std::string& path, int access);
void CloseFile(int fd);
// Bytes read or written (short at the end of the file or on an error); retried on signals.
int64_t ReadFile(int fd, void* buffer, int64_t numBytes);
int64_t WriteFile(int fd, const void* buffer, int64_t numBytes);
// Reads at an absolute offset without moving the file's position.
int64_t ReadFileAt(int fd, void* buffer, int64_t numBytes, int64_t offset);
// The new position, or -1 when the move is refused (before the start, a bad origin).
int64_t SeekFile(int fd, int64_t offset, FileSeekFrom from);
// -1 on failure.
int64_t GetFileSize(int fd);
// Writes the file's data through to the disk; false when the system reports a failure.
bool SyncFile(int fd);
// The last write as a Windows file time (100 ns ticks since 1601-01-01 UTC); 0 on failure.
uint64_t GetFileWriteTime(int fd);

//--- entries by path ------------------------------------------------------------
// a regular file exists at the path
bool IsFile(const std::string& path);
// a folder exists at the path
bool IsFolder(const std::string& path);
// removes a file; false when it is missing or cannot be removed
bool RemoveFile(const std::string& path);
// removes an empty folder
bool RemoveFolder(const std::string& path);
// creates one folder whose parent exists (with the parent's case resolved)
bool MakeFolder(const std::string& path);
// no write permission for the owner; true for a missing entry, as Windows reports it
bool IsReadOnly(const std::string& path);
// clears every write permission, or gives the owner write permission back
bool SetReadOnly(const std::string& path, bool readOnly);
// Puts a file in place of another in one step (a reader sees the old file or the new one,
// never a mix), then writes the folder's entry through to the disk; both paths in one folder.
bool ReplaceFile(const std::string& from, const std::string& to);
// Writes the bytes into a new file beside the path (its name ending ":part") and puts it in place
// of the path only once every byte is on the disk: a reader, or a program killed on the way, sees
// the old file or the new one, never a part. 0 when written; else the system's error number (the
// new file removed, the old one as it was).
int WriteWholeFile(const std::string& path, const void* bytes, int64_t numBytes);

//--- folder listings ------------------------------------------------------------
struct FolderEntry
{
    std::string name;  // the entry's own name, no folder part
    bool isFolder;     // a folder, or a link to one
};
// Reads the entries of a folder, sorted by name; false (and no entries) when it cannot be read.
bool ListFolder(const std::string& path, std::vector<FolderEntry>& entries);
}
