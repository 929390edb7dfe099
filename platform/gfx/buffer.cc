/*
 * Tracks two half-open byte ranges per buffer: the one being locked and the one waiting for
 * upload. Lock records the first, Unlock merges it into the second, and Upload sends the second to
 * GL and empties it. The bytes in process memory stay the master copy, so unchanged bytes may be
 * sent along with changed ones. Vertex declarations copy their element list and derive each
 * stream's extent from it.
 */
#include "platform/gfx/buffer.h"

#include "platform/gfx/device.h"
#include "platform/gfx/glinternal.h"

#include <algorithm>
#include <cstring>

namespace platform::gfx
{
Buffer::Buffer(Device* device, int length, uint32_t usage, Pool pool) :
    Resource(device, pool),
    bytes(size_t(length), 0),
    usage(usage),
    dirtyBegin(0),
    dirtyEnd(length)
{
}

Buffer::~Buffer()
{
    this->device->Unbind(this);
    if (this->glName)
    {
        // GL deletes names in the current context, so the device's context has to be current
        // first.
        this->device->MakeCurrent();
        glDeleteBuffers(1, &this->glName);
    }
}

Result Buffer::Lock(int offset, int size, void** data, uint32_t flags)
{
    if (!data)
    {
        return Result::InvalidCall;
    }
    *data = nullptr;
    const int length = this->GetLength();
    if (this->locked || offset < 0 || size < 0 || offset > length || offset + size > length)
    {
        return Result::InvalidCall;
    }
    // An offset equal to the length passes the check above and gives an empty lock here.
    if (size == 0)
    {
        size = length - offset;
    }
    this->locked = true;
    this->lockBegin = offset;
    // A read-only lock is recorded as an empty range, so Unlock leaves the dirty range alone.
    this->lockEnd = (flags & LockReadOnly) ? offset : offset + size;
    *data = this->bytes.data() + offset;
    return Result::Ok;
}

Result Buffer::Unlock()
{
    if (!this->locked)
    {
        return Result::InvalidCall;
    }
    this->locked = false;
    if (this->lockEnd > this->lockBegin)
    {
        // One range covers all pending locks: dirty 0..16 and a lock of 64..80 become 0..80. With
        // nothing pending the lock's range replaces the old one, as merging with the reset 0..0
        // would stretch it back to the start.
        if (this->dirtyEnd > this->dirtyBegin)
        {
            this->dirtyBegin = std::min(this->dirtyBegin, this->lockBegin);
            this->dirtyEnd = std::max(this->dirtyEnd, this->lockEnd);
        }
        else
        {
            this->dirtyBegin = this->lockBegin;
            this->dirtyEnd = this->lockEnd;
        }
    }
    return Result::Ok;
}

unsigned int Buffer::Upload()
{
    if (this->dirtyEnd <= this->dirtyBegin && this->glAllocated)
    {
        return this->glName;
    }
    if (!this->glName)
    {
        glGenBuffers(1, &this->glName);
    }
    // the array binding is not part of the vertex array state, so any binding point serves
    glBindBuffer(GL_COPY_WRITE_BUFFER, this->glName);
    const GLenum hint = (this->usage & UsageDynamic) ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    // The first upload creates the storage and sends every byte, whatever the dirty range says.
    if (!this->glAllocated)
    {
        glBufferData(GL_COPY_WRITE_BUFFER, GLsizeiptr(this->bytes.size()), this->bytes.data(), hint);
        this->glAllocated = true;
    }
    else
    {
        glBufferSubData(GL_COPY_WRITE_BUFFER, this->dirtyBegin, this->dirtyEnd - this->dirtyBegin,
                        this->bytes.data() + this->dirtyBegin);
    }
    this->dirtyBegin = 0;
    this->dirtyEnd = 0;
    return this->glName;
}

//------------------------------------------------------------------------------
VertexBuffer::VertexBuffer(Device* device, int length, uint32_t usage, Pool pool) :
    Buffer(device, length, usage, pool)
{
}

IndexBuffer::IndexBuffer(Device* device, int length, uint32_t usage, Format format, Pool pool) :
    Buffer(device, length, usage, pool),
    format(format)
{
}

//------------------------------------------------------------------------------
VertexDeclaration::VertexDeclaration(Device* device, const VertexElement* elements) :
    Resource(device, Pool::Managed)
{
    // The array must end with an element whose stream is 255; nothing else stops the loop.
    for (const VertexElement* e = elements; e->stream != 255; e++)
    {
        this->elements.push_back(*e);
    }
}

VertexDeclaration::~VertexDeclaration()
{
    this->device->Unbind(this);
}

int VertexDeclaration::GetStreamSize(int stream) const
{
    int size = 0;
    for (const VertexElement& e : this->elements)
    {
        // Elements may come in any order: 4 bytes at offset 12 and 12 bytes at offset 0 give 16.
        if (e.stream == stream)
        {
            size = std::max(size, int(e.offset) + DeclTypeSize(e.type));
        }
    }
    return size;
}
}
