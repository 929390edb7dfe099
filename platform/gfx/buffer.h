#pragma once
//------------------------------------------------------------------------------
//  Vertex buffers, index buffers and vertex declarations.
//
//  A buffer keeps its bytes in process memory and hands that memory out on
//  Lock; Unlock marks the locked range for upload, which happens when the
//  device next draws from the buffer. So a buffer can be created, filled and
//  read on any thread; only drawing must be on the device's thread.
//
//  Objects are made by the Device and owned by the caller, who ends them with
//  Release (or delete); they must go before their device does.
//------------------------------------------------------------------------------
#include "platform/gfx/resource.h"

#include <vector>

namespace platform::gfx
{
class Buffer : public Resource
{
public:
    ~Buffer() override;

    // offset and size in bytes; size 0 locks to the end. *data stays valid until Unlock.
    Result Lock(int offset, int size, void** data, uint32_t flags);
    Result Unlock();
    bool IsLocked() const { return this->locked; }
    int GetLength() const { return int(this->bytes.size()); }
    uint32_t GetUsage() const { return this->usage; }

    //--- used by the device on its thread ---
    // the GL buffer, uploaded; 0 for an empty buffer
    unsigned int Upload();
    int GetByteSize() const override { return this->GetLength(); }

protected:
    Buffer(Device* device, int length, uint32_t usage, Pool pool);

private:
    std::vector<uint8_t> bytes;
    uint32_t usage;
    unsigned int glName = 0;
    bool locked = false;
    int dirtyBegin = 0;       // range to upload, empty when dirtyBegin >= dirtyEnd
    int dirtyEnd = 0;
    int lockBegin = 0;
    int lockEnd = 0;
    bool glAllocated = false; // the GL buffer has storage of the right size
};

class VertexBuffer : public Buffer
{
public:
    VertexBuffer(Device* device, int length, uint32_t usage, Pool pool);
};

class IndexBuffer : public Buffer
{
public:
    // format: Index16 or Index32
    IndexBuffer(Device* device, int length, uint32_t usage, Format format, Pool pool);
    Format GetFormat() const { return this->format; }
    int GetIndexSize() const { return this->format == Format::Index32 ? 4 : 2; }

private:
    Format format;
};

class VertexDeclaration : public Resource
{
public:
    // elements up to (not including) DeclEnd
    VertexDeclaration(Device* device, const VertexElement* elements);
    ~VertexDeclaration() override;
    const std::vector<VertexElement>& GetElements() const { return this->elements; }
    // bytes one vertex of the stream spans in this declaration (end of its last element)
    int GetStreamSize(int stream) const;
    int GetByteSize() const override { return 0; }

private:
    std::vector<VertexElement> elements;
};
}
