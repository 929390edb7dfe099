#pragma once
//------------------------------------------------------------------------------
//  The hash code of the engine's hashed keys (zString::HashCode, and zBlob's
//  over its bytes): a one-at-a-time hash on a signed 32-bit accumulator. Each
//  byte enters as a signed value (0xE9 as -23), right shifts fill with the
//  sign, and the top bit of the result is cleared, so it is never negative.
//------------------------------------------------------------------------------
#include <cstdint>

// the hash of count bytes at bytes (bytes may be null when count is 0)
inline int HashBytes(const char* bytes, int count)
{
    // wrapping arithmetic in unsigned form; the right shifts on the signed form
    uint32_t h = 0;
    for (int i = 0; i < count; i++)
    {
        h += static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(bytes[i])));
        h += h << 10;
        h ^= static_cast<uint32_t>(static_cast<int32_t>(h) >> 6);
    }
    h += h << 3;
    h ^= static_cast<uint32_t>(static_cast<int32_t>(h) >> 11);
    h += h << 15;
    return static_cast<int>(h & 0x7fffffffu);
}
