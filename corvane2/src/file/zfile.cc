/*
 * Reads and writes native files through a platform descriptor. Open() expands assigns with the
 * file server and leaves the rest to OpenExpanded(), which turns the mode letters into access
 * flags. Read(), Write(), Seek() and Tell() share the descriptor's position, and the text and
 * append helpers are built on them, so their results depend on where earlier calls left it.
 */
#include "file/zfile.h"

#include <climits>
#include <cstring>

#include "file/zfileserver2.h"
#include "kernel/zassert.h"
#include "kernel/zmemory.h"
#include "platform/sys/fileio.h"

namespace
{
// Sizes and positions beyond the 32-bit model read as the largest one.
int ClampToInt(int64_t value)
{
    // 3000000000 becomes 2147483647, while a negative error value passes through unchanged.
    return (value > INT_MAX) ? INT_MAX : static_cast<int>(value);
}

// Tests both cases of the letter: for 'r' the second search looks for 'r' - 'a' + 'A', which is
// 'R'.
bool HasLetter(const zString& mode, char lower)
{
    return std::strchr(mode.Get(), lower) || std::strchr(mode.Get(), lower - 'a' + 'A');
}
}

//------------------------------------------------------------------------------
zFile::zFile() :
    isOpen(false),
    handle(-1)
{
}

zFile::~zFile()
{
    if (this->IsOpen())
    {
        this->Close();
    }
}

bool zFile::Exists(const zString& fileName) const
{
    z_assert(fileName.IsValid());
    zString path = zFileServer2::Instance()->ManglePath(fileName);
    return zFileServer2::IsNativePath(path) && platform::IsFile(path.Get());
}

bool zFile::Open(const zString& fileName, const zString& accessMode)
{
    z_assert(!this->IsOpen());
    z_assert(fileName.IsValid());
    z_assert(accessMode.IsValid());

    return this->OpenExpanded(zFileServer2::Instance()->ManglePath(fileName), accessMode);
}

bool zFile::OpenExpanded(const zString& path, const zString& accessMode)
{
    if (!zFileServer2::IsNativePath(path))
    {
        return false;
    }
    // The flags add up, so "rw" asks for both kinds of access. Other letters are ignored: "rb"
    // opens like "r".
    int access = 0;
    if (HasLetter(accessMode, 'r'))
    {
        access |= platform::FileRead;
    }
    if (HasLetter(accessMode, 'w'))
    {
        access |= platform::FileWrite;
    }
    this->handle = platform::OpenFile(path.Get(), access);
    if (this->handle < 0)
    {
        this->handle = -1;
        return false;
    }
    this->isOpen = true;
    return true;
}

void zFile::Close()
{
    z_assert(this->IsOpen());
    platform::CloseFile(this->handle);
    this->handle = -1;
    this->isOpen = false;
}

int zFile::Write(const void* buffer, int numBytes)
{
    z_assert(this->IsOpen());
    if (numBytes <= 0)
    {
        return 0;
    }
    return static_cast<int>(platform::WriteFile(this->handle, buffer, numBytes));
}

int zFile::Read(void* buffer, int numBytes)
{
    z_assert(this->IsOpen());
    if (numBytes <= 0)
    {
        return 0;
    }
    return static_cast<int>(platform::ReadFile(this->handle, buffer, numBytes));
}

// The 64-bit offset reaches places that Tell() can only report as INT_MAX.
int zFile::ReadAt(void* buffer, int numBytes, int64_t offset) const
{
    z_assert(this->IsOpen());
    // an archived entry is open without a descriptor of its own: a positioned read would read
    // nothing, silently
    z_assert2(this->handle >= 0, "zFile::ReadAt() needs a disk file");
    if (numBytes <= 0 || offset < 0)
    {
        return 0;
    }
    return static_cast<int>(platform::ReadFileAt(this->handle, buffer, numBytes, offset));
}

int zFile::Tell() const
{
    z_assert(this->IsOpen());
    return ClampToInt(platform::SeekFile(this->handle, 0, platform::SeekCurrent));
}

bool zFile::Seek(int offset, int seekType)
{
    z_assert(this->IsOpen());
    platform::FileSeekFrom from;
    switch (seekType)
    {
    case CURRENT: from = platform::SeekCurrent; break;
    case START: from = platform::SeekStart; break;
    case END: from = platform::SeekEnd; break;
    // An unknown seek type fails before the position is touched.
    default: return false;
    }
    return platform::SeekFile(this->handle, offset, from) >= 0;
}

bool zFile::Eof() const
{
    z_assert(this->IsOpen());
    // Compares the 64-bit values rather than Tell() and GetSize(). Both of those are clamped to
    // INT_MAX, so in a larger file they would become equal long before the end.
    return platform::SeekFile(this->handle, 0, platform::SeekCurrent) >= platform::GetFileSize(this->handle);
}

int zFile::GetSize() const
{
    z_assert(this->IsOpen());
    int64_t size = platform::GetFileSize(this->handle);
    return (size < 0) ? 0 : ClampToInt(size);
}

uint64_t zFile::GetLastWriteTime() const
{
    z_assert(this->IsOpen());
    return platform::GetFileWriteTime(this->handle);
}

// Copies through one buffer of the other file's full size. The other file must stand at its start,
// because the read begins at its current position and is asserted to return the whole size; the
// data lands at this file's current position.
int zFile::AppendFile(zFile* other)
{
    z_assert(other);
    int numBytes = other->GetSize();
    if (0 == numBytes)
    {
        return 0;
    }
    void* buffer = zMemAlloc(static_cast<size_t>(numBytes));
    z_assert(buffer);
    int numBytesRead = other->Read(buffer, numBytes);
    z_assert(numBytesRead == numBytes);
    int numBytesWritten = this->Write(buffer, numBytes);
    z_assert(numBytesWritten == numBytes);
    zMemFree(buffer);
    return numBytes;
}

// Reads one line without its newline and returns false only when already at the end. With "ab\ncd"
// the first call reads all five characters, finds the newline at index 2, seeks to 3 and returns
// "ab"; the next returns "cd". A line longer than the buffer comes back in pieces over several
// calls.
bool zFile::GetS(char* buf, int bufSize)
{
    z_assert(this->IsOpen());
    z_assert(buf);
    z_assert(bufSize > 1);

    if (this->Eof())
    {
        return false;
    }
    const int start = this->Tell();
    bufSize--;  // room for the terminator
    const int chunkSize = (bufSize < 256) ? bufSize : 256;
    int filled = 0;
    int i;
    for (i = 0; i < bufSize; i++)
    {
        // Refills whenever i reaches a chunk boundary. A buffer of 600 leaves room for 599
        // characters, read as 256, 256 and 87.
        if (0 == (i % chunkSize))
        {
            if (this->Eof())
            {
                break;
            }
            int toRead = (bufSize - i < chunkSize) ? (bufSize - i) : chunkSize;
            filled += this->Read(buf + filled, toRead);
        }
        // A short read ends the text: nothing behind it was read.
        if (i >= filled)
        {
            break;
        }
        if (buf[i] == '\n')
        {
            // The chunk usually reaches past the newline, so the position goes back to the
            // character behind it.
            this->Seek(start + i + 1, START);
            break;
        }
    }
    // Here i is the index of the newline, the end of the data or the reduced bufSize, so the
    // terminator fits in each case.
    buf[i] = 0;
    return true;
}

// True only if the whole text was written; an empty string counts as success. No newline is added.
bool zFile::PutS(const zString& buffer)
{
    z_assert(this->IsOpen());
    int len = buffer.Length();
    return this->Write(buffer.Get(), len) == len;
}
