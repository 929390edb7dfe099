#pragma once
//------------------------------------------------------------------------------
//  zBlob: an owned buffer of raw bytes with its size, as blob columns of the
//  world database and keys of hash tables carry them.
//
//  Rules:
//  - A blob is valid while it holds bytes; an empty blob holds none (null
//    pointer, size 0). Only an empty blob may be Set, and only from a
//    non-empty source.
//  - The bytes live on the blob-buffer heap, blob objects made with new on
//    the blob-object heap; both are made on first use and live on.
//  - Comparisons need two valid blobs: a longer blob is the greater, equal
//    sizes compare bytewise as unsigned bytes.
//------------------------------------------------------------------------------
#include <cstddef>

#include "kernel/zheap.h"

class zBlob
{
public:
    //--- construction and release ---------------------------------------------
    zBlob();
    // Set from size bytes at ptr
    zBlob(const void* ptr, int size);
    // a copy of the source's bytes; an empty source gives an empty blob
    zBlob(const zBlob& rhs);
    // frees the bytes, then copies the source's (an empty source leaves this empty)
    zBlob& operator=(const zBlob& rhs);
    // frees the bytes
    ~zBlob();
    // frees the bytes: the blob is empty again
    void Delete();

    // blob objects made with new live on the blob-object heap
    static void* operator new(size_t size) noexcept;
    static void operator delete(void* ptr);

    //--- content --------------------------------------------------------------
    // copies fromSize bytes at fromPtr into a new buffer; the blob must be empty
    void Set(const void* fromPtr, int fromSize);
    bool IsValid() const;
    // the bytes (owned by the blob, null when empty), valid until the blob changes
    const void* Get() const;
    int Size() const;

    //--- comparison and hashing -----------------------------------------------
    // -1, 0 or 1: the longer blob is the greater; equal sizes compare bytewise
    int Compare(const zBlob& rhs) const;
    bool operator==(const zBlob& rhs) const;
    bool operator!=(const zBlob& rhs) const;
    bool operator<(const zBlob& rhs) const;
    bool operator>(const zBlob& rhs) const;
    bool operator<=(const zBlob& rhs) const;
    // never negative; 0 for an empty blob
    int HashCode() const;

    //--- storage diagnosis ----------------------------------------------------
    // the heaps of blob bytes and of blob objects (null until first used)
    static zHeap* GetBufferHeap();
    static zHeap* GetObjectHeap();

private:
    static zLazyHeap BufferHeap;   // the bytes of every blob
    static zLazyHeap ObjectHeap;   // zBlob objects made with new

    void* ptr;   // owned block of BufferHeap, or null
    int size;    // bytes in ptr; 0 when empty
};

//------------------------------------------------------------------------------
inline zBlob::~zBlob()
{
    this->Delete();
}

inline bool zBlob::IsValid() const
{
    return 0 != this->ptr;
}

inline const void* zBlob::Get() const
{
    return this->ptr;
}

inline int zBlob::Size() const
{
    return this->size;
}

inline bool zBlob::operator==(const zBlob& rhs) const
{
    return !(*this != rhs);
}

inline bool zBlob::operator!=(const zBlob& rhs) const
{
    return 0 != this->Compare(rhs);
}

inline bool zBlob::operator<(const zBlob& rhs) const
{
    return this->Compare(rhs) < 0;
}

inline bool zBlob::operator>(const zBlob& rhs) const
{
    return this->Compare(rhs) > 0;
}

inline bool zBlob::operator<=(const zBlob& rhs) const
{
    return this->Compare(rhs) < 1;
}
