#pragma once
//------------------------------------------------------------------------------
//  Numbers as the file formats the engine reads store them: least significant
//  byte first, whatever the machine's own order.
//------------------------------------------------------------------------------
#include <cstdint>

namespace zLittleEndian
{
inline uint16_t U16(const uint8_t* p)
{
    return uint16_t(p[0] | (p[1] << 8));
}

inline uint32_t U32(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
}
