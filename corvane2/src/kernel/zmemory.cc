/*
 * Wraps malloc and free, and copies strings into memory from the same allocator.
 */
#include "kernel/zmemory.h"

#include <cstdlib>

void* zMemAlloc(size_t size)
{
    // malloc may return null for size 0; asking for one byte keeps null as a sign of failure.
    return std::malloc(size ? size : 1);
}

void zMemFree(void* ptr)
{
    std::free(ptr);
}

// The caller owns the copy and frees it with zMemFree. The size includes the terminator, so "abc"
// takes 4 bytes.
char* StrDup(const char* from)
{
    z_assert(0 != from);
    size_t size = std::strlen(from) + 1;
    char* to = static_cast<char*>(zMemAlloc(size));
    zMemCopy(to, from, size);
    return to;
}
