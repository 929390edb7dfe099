/*
 * Reads a ZVX2 mesh. Open takes the header and the group records and has the counts checked, then
 * ReadVertices, ReadIndices and ReadEdges each read on from the current file position. Nothing
 * here seeks, so those calls must come after a successful Open and in the order the file stores
 * their data. The counts that Open keeps give the size of each later read, and the callers'
 * buffers must match them exactly.
 */
#include "gfx2/zzvx2loader.h"

#include <sys/types.h>

#include <bit>
#include <cstdint>
#include <cstring>

#include "file/zfile.h"
#include "file/zfileserver2.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "kernel/zmemory.h"
#include "util/zarray.h"

// vertices and indices are read straight into the caller's buffers
static_assert(std::endian::native == std::endian::little, "zvx2 files are little-endian");

namespace
{
// the little-endian 32-bit integer at bytes
int LittleEndianInt(const uint8_t* bytes)
{
    // Each byte is widened to uint32_t before its shift: as a plain int, a top byte of 0x80 or
    // more shifted by 24 would reach the sign bit. The bytes 01 02 00 00 give 0x0201, or 513. A
    // top byte of 0x80 or more gives a negative result, so callers have to test counts for that.
    return int(uint32_t(bytes[0]) | (uint32_t(bytes[1]) << 8) | (uint32_t(bytes[2]) << 16) |
               (uint32_t(bytes[3]) << 24));
}
}

//------------------------------------------------------------------------------
bool zZvx2Loader::Open()
{
    z_assert(!this->file);
    this->file = zFileServer2::Instance()->NewFileObject();
    z_assert(this->file);
    if (!this->file->Open(this->filename, "rb"))
    {
        LogPrintf("zZvx2Loader: could not open file '%s'!\n", this->filename.Get());
        return this->CloseAndFail();
    }

    // the header, then every group record, each in one read: a read is a system call, and a
    // field at a time made a small mesh's open cost more than its data
    uint8_t header[HeaderSize];
    const int headerRead = this->file->Read(header, HeaderSize);
    // The length is tested first, so the magic is not compared with bytes that were never read.
    if ((headerRead < 4) || (Magic != LittleEndianInt(header)))
    {
        LogPrintf("zZvx2Loader: '%s' is not a ZVX2 file!\n", this->filename.Get());
        return this->CloseAndFail();
    }
    if (headerRead != HeaderSize)
    {
        LogPrintf("zZvx2Loader: '%s' has a short header!\n", this->filename.Get());
        return this->CloseAndFail();
    }
    this->numGroups = LittleEndianInt(header + 4);
    this->numVertices = LittleEndianInt(header + 8);
    this->fileVertexWidth = LittleEndianInt(header + 12);
    this->numTriangles = LittleEndianInt(header + 16);
    this->numEdges = LittleEndianInt(header + 20);
    this->fileVertexComponents = LittleEndianInt(header + 24);
    // The largest count that fits is 715827882 triangles, or 2147483646 indices; a count outside 1
    // to that limit leaves 0 instead of an overflowed product.
    this->numIndices = (this->numTriangles > 0) && (this->numTriangles <= 0x7fffffff / 3)
        ? this->numTriangles * 3 : 0;

    // the group records must be in the file before any of them is read
    const int64_t groupBytes = int64_t(this->numGroups) * GroupSize;
    const int64_t fileSize = this->file->GetSize();
    // groupBytes is 64-bit, so a huge group count cannot wrap round to a small size and pass this
    // test.
    if ((this->numGroups < 0) || (HeaderSize + groupBytes > fileSize))
    {
        LogPrintf("zZvx2Loader: the %d groups of '%s' reach past the end of the file!\n",
                  this->numGroups, this->filename.Get());
        return this->CloseAndFail();
    }
    if (this->numGroups > 0)
    {
        // no larger than the file, as checked above
        zArray<uint8_t> records(int(groupBytes), 0, 0);
        if (!this->ReadExactly(&records[0], int(groupBytes)))
        {
            return this->CloseAndFail();
        }
        for (int i = 0; i < this->numGroups; i++)
        {
            const uint8_t* rec = &records[i * GroupSize];
            const int firstTriangle = LittleEndianInt(rec + 8);
            const int numTriangles = LittleEndianInt(rec + 12);
            zMeshGroup group;
            group.SetFirstVertex(LittleEndianInt(rec));
            group.SetNumVertices(LittleEndianInt(rec + 4));
            // The file counts in triangles but a group counts in indices, so first triangle 10
            // becomes first index 30. A value that is negative or would overflow becomes -1, which
            // no valid range has.
            group.SetFirstIndex((firstTriangle >= 0) && (firstTriangle <= 0x7fffffff / 3) ? firstTriangle * 3 : -1);
            group.SetNumIndices((numTriangles >= 0) && (numTriangles <= 0x7fffffff / 3) ? numTriangles * 3 : -1);
            group.SetFirstEdge(LittleEndianInt(rec + 16));
            group.SetNumEdges(LittleEndianInt(rec + 20));
            this->groups.Append(group);
        }
    }
    if (!this->CheckHeader(fileSize - HeaderSize - groupBytes))
    {
        return this->CloseAndFail();
    }
    return zMeshLoader::Open();
}

void zZvx2Loader::Close()
{
    this->CloseFile();
}

// A short read counts as a failure, even if part of the buffer was filled.
bool zZvx2Loader::ReadExactly(void* buffer, int numBytes)
{
    const int numRead = this->file->Read(buffer, numBytes);
    if (numRead != numBytes)
    {
        LogPrintf("zZvx2Loader: '%s' ends early (%d of %d bytes)!\n", this->filename.Get(), numRead,
                  numBytes);
        return false;
    }
    return true;
}

//------------------------------------------------------------------------------
bool zZvx2Loader::ReadVertices(void* buffer, int bufferSize)
{
    z_assert(buffer);
    z_assert(this->file);
    // With 100 vertices of 8 floats the buffer must be 3200 bytes.
    z_assert((this->numVertices * this->vertexWidth * int(sizeof(float))) == bufferSize);
    if (this->vertexComponents == this->fileVertexComponents)
    {
        z_assert(this->vertexWidth == this->fileVertexWidth);
        return this->ReadExactly(buffer, bufferSize);
    }
    // only some components wanted: one file vertex at a time through a scratch vertex
    float scratch[64];
    const int readSize = this->fileVertexWidth * int(sizeof(float));
    z_assert(this->fileVertexWidth <= 64);
    float* dst = static_cast<float*>(buffer);
    for (int i = 0; i < this->numVertices; i++)
    {
        const int numRead = this->file->Read(scratch, readSize);
        if (numRead != readSize)
        {
            LogPrintf("zZvx2Loader: '%s' ends early in vertex %d!\n", this->filename.Get(), i);
            return false;
        }
        // The return value moves dst on in floats, so the output is packed by what was copied and
        // not by the file's vertex width.
        dst += this->CopyVertexComponents(scratch, dst);
    }
    return true;
}

bool zZvx2Loader::ReadIndices(void* buffer, int bufferSize)
{
    z_assert(buffer);
    z_assert(this->file);
    if (Index16 == this->indexType)
    {
        z_assert((this->numIndices * int(sizeof(ushort))) == bufferSize);
        if (!this->ReadExactly(buffer, bufferSize))
        {
            return false;
        }
    }
    else
    {
        z_assert((this->numIndices * int(sizeof(uint))) == bufferSize);
        // The file holds 16-bit indices whatever indexType asks for, so they are read into a
        // scratch block and widened one by one: 300 indices are 600 bytes in the file and 1200 in
        // the buffer.
        const int readSize = this->numIndices * int(sizeof(uint16_t));
        uint16_t* scratch = static_cast<uint16_t*>(zMemAlloc(size_t(readSize)));
        z_assert(scratch);
        const bool ok = this->ReadExactly(scratch, readSize);
        uint32_t* dst = static_cast<uint32_t*>(buffer);
        for (int i = 0; ok && (i < this->numIndices); i++)
        {
            dst[i] = scratch[i];
        }
        // Freed before the result is tested, so a short read does not leak the block.
        zMemFree(scratch);
        if (!ok)
        {
            return false;
        }
    }
    return this->CheckIndices(buffer);
}

bool zZvx2Loader::ReadEdges(void* buffer, int byteSize)
{
    const size_t bufferSize = size_t(byteSize);
    // Tested before the asserts, so a mesh without edges may pass a null buffer and gets false.
    if (this->numEdges < 1)
    {
        return false;
    }
    z_assert(buffer);
    z_assert(this->file);
    // An edge is four 16-bit values, 8 bytes, so 10 edges need 80.
    z_assert(bufferSize == (this->numEdges * 4 * sizeof(ushort)));
    return this->ReadExactly(buffer, byteSize) &&
        this->CheckEdges(static_cast<const zMeshEdge*>(buffer));
}
