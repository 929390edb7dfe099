#pragma once
//------------------------------------------------------------------------------
//  Guarded memory copies and plain process-heap blocks.
//
//  Every copy of string characters, blob bytes and GUID bytes goes through
//  zMemCopy, which stops the program on a null or identical source and
//  destination. Blocks from zMemAlloc and StrDup carry no header: give them
//  back with zMemFree, never with operator delete.
//------------------------------------------------------------------------------
#include <cstddef>
#include <cstring>

#include "kernel/zassert.h"

// copies size bytes; overlapping ranges are copied correctly, the identical start is fatal
inline void zMemCopy(void* to, const void* from, size_t size)
{
    if (size != 0)
    {
        z_assert(0 != from);
        z_assert(0 != to);
        z_assert(from != to);
        std::memmove(to, from, size);
    }
}

// a plain process-heap block of size bytes (null when it cannot be supplied), owned by the caller
void* zMemAlloc(size_t size);
// gives back a block of zMemAlloc or StrDup; null does nothing
void zMemFree(void* ptr);
// a copy of a zero-terminated text in a zMemAlloc block, owned by the caller; a null text is fatal
char* StrDup(const char* from);
