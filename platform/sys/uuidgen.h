#pragma once
//------------------------------------------------------------------------------
//  New universally unique identifiers, in the Windows GUID byte layout.
//------------------------------------------------------------------------------
#include <cstdint>

namespace platform
{
// Fills bytes with a new random (version 4) UUID laid out as a Windows GUID: Data1 (32-bit),
// Data2 and Data3 (16-bit) little-endian, then the 8 bytes of Data4 as they stand.
void CreateUuid(uint8_t bytes[16]);
}
