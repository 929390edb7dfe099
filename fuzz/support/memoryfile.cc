/*
 * Serves one named input straight from memory and passes every other name to the disk file class.
 * Serve records path, pointer and length in statics shared by all file objects, and a later Open
 * for reading on that path points the object at those bytes. From then on a non-null bytes pointer
 * tells each method to work in memory. Construction and destruction keep the list of live objects
 * that ReleaseAll empties.
 */
#include "memoryfile.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "file/zfileserver2.h"
#include "kernel/zassert.h"

namespace fuzz
{
namespace
{
// what is served from memory; harnesses run on one thread
std::string servedPath;
const uint8_t* servedBytes = nullptr;
int servedSize = 0;
// every memory file that exists
std::vector<MemoryFile*> liveFiles;

bool IsServed(const zString& fileName)
{
    // Only the requested name is mangled here, so Serve needs the path already in native form. An
    // empty served path matches nothing.
    return !servedPath.empty() && servedPath == zFileServer2::Instance()->ManglePath(fileName).Get();
}
}

MemoryFile::MemoryFile() : bytes(nullptr), size(0), position(0)
{
    liveFiles.push_back(this);
}

MemoryFile::~MemoryFile()
{
    if (this->IsOpen())
    {
        this->Close();
    }
    liveFiles.erase(std::find(liveFiles.begin(), liveFiles.end(), this));
}

void MemoryFile::Serve(const zString& path, const uint8_t* data, size_t size)
{
    servedPath = path.Get();
    servedBytes = data;
    // the file model is 32-bit; libFuzzer's inputs are far smaller
    servedSize = int(std::min(size, size_t(INT_MAX)));
}

void MemoryFile::ReleaseAll()
{
    // what an abandoned reader held: its reference is the only one (a file object belongs to
    // the code that asked for it), so the release deletes it and takes it off the list
    const std::vector<MemoryFile*> files = liveFiles;
    // The loop walks a copy because a deleted file erases itself from liveFiles, which would
    // invalidate the iteration.
    for (MemoryFile* file : files)
    {
        if (file->IsOpen())
        {
            file->Close();
        }
        file->Release();
    }
}

bool MemoryFile::Exists(const zString& fileName) const
{
    return IsServed(fileName) || zFile::Exists(fileName);
}

bool MemoryFile::Open(const zString& fileName, const zString& accessMode)
{
    z_assert(!this->IsOpen());
    const bool writing = std::strchr(accessMode.Get(), 'w') || std::strchr(accessMode.Get(), 'W');
    if (writing || !IsServed(fileName))
    {
        return zFile::Open(fileName, accessMode);
    }
    this->bytes = servedBytes ? servedBytes : reinterpret_cast<const uint8_t*>("");
    this->size = servedSize;
    this->position = 0;
    this->isOpen = true;
    return true;
}

void MemoryFile::Close()
{
    z_assert(this->IsOpen());
    if (!this->bytes)
    {
        zFile::Close();
        return;
    }
    this->bytes = nullptr;
    this->isOpen = false;
}

int MemoryFile::Write(const void* buffer, int numBytes)
{
    return this->bytes ? 0 : zFile::Write(buffer, numBytes);
}

int MemoryFile::Read(void* buffer, int numBytes)
{
    if (!this->bytes)
    {
        return zFile::Read(buffer, numBytes);
    }
    z_assert(this->IsOpen());
    // With size 10 and position 8, a request for 5 bytes gives 2. At the end, or for a negative
    // count, it gives 0.
    const int n = std::max(0, std::min(numBytes, this->size - this->position));
    if (n > 0)
    {
        std::memcpy(buffer, this->bytes + this->position, size_t(n));
    }
    this->position += n;
    return n;
}

int MemoryFile::Tell() const
{
    return this->bytes ? this->position : zFile::Tell();
}

bool MemoryFile::Seek(int offset, int seekType)
{
    if (!this->bytes)
    {
        return zFile::Seek(offset, seekType);
    }
    int64_t from = 0;
    switch (seekType)
    {
    case CURRENT: from = this->position; break;
    case START: from = 0; break;
    case END: from = this->size; break;
    default: return false;
    }
    // The sum is made in 64 bits so it cannot overflow before the clamp. With size 100, END and
    // -30 give 70, while END and 20 stay at 100.
    this->position = int(std::clamp<int64_t>(from + offset, 0, this->size));
    return true;
}

bool MemoryFile::Eof() const
{
    return this->bytes ? this->position >= this->size : zFile::Eof();
}

int MemoryFile::GetSize() const
{
    return this->bytes ? this->size : zFile::GetSize();
}

uint64_t MemoryFile::GetLastWriteTime() const
{
    return this->bytes ? 0 : zFile::GetLastWriteTime();
}
}
