#include "gfx2/zzvx2loader.h"

#include <sys/types.h>

#include <bit>
#include <cstring>

#include "file/zfile.h"
#include "file/zfileserver2.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "kernel/zmemory.h"

// vertices and indices are read straight into the caller's buffers
static_assert(std::endian::native == std::endian::little, "zvx2 files are little-endian");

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

    int magic = 0;
    if (!this->ReadInt(magic) || (Magic != magic))
    {
        LogPrintf("zZvx2Loader: '%s' is not a ZVX2 file!\n", this->filename.Get());
        return this->CloseAndFail();
    }
    const bool header = this->ReadInt(this->numGroups) && this->ReadInt(this->numVertices) &&
        this->ReadInt(this->fileVertexWidth) && this->ReadInt(this->numTriangles) &&
        this->ReadInt(this->numEdges) && this->ReadInt(this->fileVertexComponents);
    if (!header)
    {
        LogPrintf("zZvx2Loader: '%s' has a short header!\n", this->filename.Get());
        return this->CloseAndFail();
    }
    this->numIndices = (this->numTriangles > 0) && (this->numTriangles <= 0x7fffffff / 3)
        ? this->numTriangles * 3 : 0;

    // the group records must be in the file before any of them is read
    const int64_t groupBytes = int64_t(this->numGroups) * GroupSize;
    const int64_t fileSize = this->file->GetSize();
    if ((this->numGroups < 0) || (HeaderSize + groupBytes > fileSize))
    {
        LogPrintf("zZvx2Loader: the %d groups of '%s' reach past the end of the file!\n",
                  this->numGroups, this->filename.Get());
        return this->CloseAndFail();
    }
    for (int i = 0; i < this->numGroups; i++)
    {
        int rec[6] = {0, 0, 0, 0, 0, 0};
        for (int& value : rec)
        {
            if (!this->ReadInt(value))
            {
                return this->CloseAndFail();
            }
        }
        zMeshGroup group;
        group.SetFirstVertex(rec[0]);
        group.SetNumVertices(rec[1]);
        group.SetFirstIndex((rec[2] >= 0) && (rec[2] <= 0x7fffffff / 3) ? rec[2] * 3 : -1);
        group.SetNumIndices((rec[3] >= 0) && (rec[3] <= 0x7fffffff / 3) ? rec[3] * 3 : -1);
        group.SetFirstEdge(rec[4]);
        group.SetNumEdges(rec[5]);
        this->groups.Append(group);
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

bool zZvx2Loader::ReadInt(int& value)
{
    value = 0;
    uint8_t bytes[4] = {0, 0, 0, 0};
    if (4 != this->file->Read(bytes, 4))
    {
        return false;
    }
    value = int(uint32_t(bytes[0]) | (uint32_t(bytes[1]) << 8) | (uint32_t(bytes[2]) << 16) |
                (uint32_t(bytes[3]) << 24));
    return true;
}

//------------------------------------------------------------------------------
bool zZvx2Loader::ReadVertices(void* buffer, int bufferSize)
{
    z_assert(buffer);
    z_assert(this->file);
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
        const int readSize = this->numIndices * int(sizeof(uint16_t));
        uint16_t* scratch = static_cast<uint16_t*>(zMemAlloc(size_t(readSize)));
        z_assert(scratch);
        const bool ok = this->ReadExactly(scratch, readSize);
        uint32_t* dst = static_cast<uint32_t*>(buffer);
        for (int i = 0; ok && (i < this->numIndices); i++)
        {
            dst[i] = scratch[i];
        }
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
    if (this->numEdges < 1)
    {
        return false;
    }
    z_assert(buffer);
    z_assert(this->file);
    z_assert(bufferSize == (this->numEdges * 4 * sizeof(ushort)));
    return this->ReadExactly(buffer, byteSize) &&
        this->CheckEdges(static_cast<const zMeshEdge*>(buffer));
}
