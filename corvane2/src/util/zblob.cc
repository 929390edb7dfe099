/*
 * Holds an owned copy of a run of bytes, with buffers and blob objects taken from two separate
 * heaps. Set does the copying for the constructors and for assignment, and it accepts only an
 * empty blob, so Delete must run before new content goes in.
 */
#include "util/zblob.h"

#include "kernel/zassert.h"
#include "kernel/zmemory.h"
#include "util/zhashbytes.h"

constinit zLazyHeap zBlob::BufferHeap("blob buffer");
constinit zLazyHeap zBlob::ObjectHeap("blob object");

//------------------------------------------------------------------------------
zBlob::zBlob() : ptr(nullptr), size(0)
{
    BufferHeap.Get();
}

zBlob::zBlob(const void* ptr, int size) : zBlob()
{
    this->Set(ptr, size);
}

zBlob::zBlob(const zBlob& rhs) : zBlob()
{
    if (rhs.IsValid())
    {
        this->Set(rhs.ptr, rhs.size);
    }
}

zBlob& zBlob::operator=(const zBlob& rhs)
{
    if (&rhs != this)
    {
        // Set asserts that the blob is empty, so the old buffer goes first. An invalid rhs leaves
        // this blob empty.
        this->Delete();
        if (rhs.IsValid())
        {
            this->Set(rhs.ptr, rhs.size);
        }
    }
    return *this;
}

void zBlob::Delete()
{
    if (this->ptr)
    {
        BufferHeap.Get()->Release(this->ptr);
        this->ptr = nullptr;
    }
    this->size = 0;
}

// Being noexcept, a null result makes the new expression yield null without running the
// constructor.
void* zBlob::operator new(size_t size) noexcept
{
    return ObjectHeap.Get()->AllocBlock(size);
}

void zBlob::operator delete(void* ptr)
{
    if (!ptr)
    {
        return;
    }
    zHeap* ObjectHeap = zBlob::ObjectHeap.Peek();
    z_assert(0 != ObjectHeap);
    ObjectHeap->Release(ptr);
}

zHeap* zBlob::GetBufferHeap()
{
    return BufferHeap.Peek();
}

zHeap* zBlob::GetObjectHeap()
{
    return ObjectHeap.Peek();
}

//------------------------------------------------------------------------------
void zBlob::Set(const void* fromPtr, int fromSize)
{
    z_assert(!this->IsValid());
    z_assert((0 != fromPtr) && (fromSize > 0));
    void* to = BufferHeap.Get()->AllocBlock(static_cast<size_t>(fromSize));
    zMemCopy(to, fromPtr, static_cast<size_t>(fromSize));
    this->ptr = to;
    this->size = fromSize;
}

// Size decides before content, so this is not dictionary order: the one byte {9} sorts before the
// two bytes {1, 1}. Bytes are compared unsigned, and both blobs must hold data.
int zBlob::Compare(const zBlob& rhs) const
{
    z_assert(0 != this->ptr);
    z_assert(0 != rhs.ptr);
    if (this->size != rhs.size)
    {
        return (this->size > rhs.size) ? 1 : -1;
    }
    const unsigned char* a = static_cast<const unsigned char*>(this->ptr);
    const unsigned char* b = static_cast<const unsigned char*>(rhs.ptr);
    for (int i = 0; i < this->size; i++)
    {
        if (a[i] != b[i])
        {
            return (a[i] < b[i]) ? -1 : 1;
        }
    }
    return 0;
}

int zBlob::HashCode() const
{
    return HashBytes(static_cast<const char*>(this->ptr), this->size);
}
