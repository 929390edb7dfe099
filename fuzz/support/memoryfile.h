#pragma once
//------------------------------------------------------------------------------
//  fuzz::MemoryFile: the file object of the harnesses' file server
//  (zFuzzFileServer). Opened for reading on the name the server serves from
//  memory, it reads the input's bytes where they are; on any other name it is a
//  plain file of the disk.
//
//  Every memory file that exists is listed, so that after the engine stopped
//  an input the harness can close and release the file objects the abandoned
//  reader still held (ReleaseAll): a stop then leaves no open file behind.
//------------------------------------------------------------------------------
#include <cstddef>
#include <cstdint>

#include "file/zfile.h"

namespace fuzz
{
class MemoryFile : public zFile
{
public:
    MemoryFile();
    ~MemoryFile() override;

    // the bytes served under that native path from now on (not copied: they must outlive
    // every file opened on them)
    static void Serve(const zString& path, const uint8_t* data, size_t size);
    // closes and releases every memory file that still exists
    static void ReleaseAll();

    bool Exists(const zString& fileName) const override;
    bool Open(const zString& fileName, const zString& accessMode) override;
    void Close() override;
    // nothing is written to the served bytes: 0
    int Write(const void* buffer, int numBytes) override;
    int Read(void* buffer, int numBytes) override;
    int Tell() const override;
    // in memory: the position is clamped to the bytes; false for an unknown origin
    bool Seek(int offset, int seekType) override;
    bool Eof() const override;
    int GetSize() const override;
    // 0 in memory
    uint64_t GetLastWriteTime() const override;

private:
    // the served bytes while open on them, null otherwise
    const uint8_t* bytes;
    int size;
    int position;
};
}
