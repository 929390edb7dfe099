#pragma once
//------------------------------------------------------------------------------
//  zCrc: the engine's 32-bit cyclic redundancy check, used to tell changed or
//  damaged files apart.
//
//  Polynomial 0x04C11DB7, most significant bit first, register starting at 0,
//  no final inversion and no length step. One 256-entry table serves every
//  zCrc object; the first construction builds it (see zcrc.cc).
//------------------------------------------------------------------------------
#include <cstdint>

class zCrc
{
public:
    // builds the shared table unless an earlier object did
    zCrc();

    // the CRC of len bytes at buf (buf may be null when len is 0)
    uint32_t Checksum(const unsigned char* buf, uint32_t len) const;

    // The whole-file checksum: reads the file at a host path into one block and
    // checksums it. Returns false with checksum 0 when the file cannot be opened
    // or read whole. The file server's own Checksum, which resolves assigns and
    // archives, reads through its file objects and computes over the block the
    // same way; this is the plain-file form for code that runs without it.
    static bool ChecksumFile(const char* path, uint32_t& checksum);

    // true once the shared table exists (for tests)
    static bool IsTableBuilt();

private:
    static void BuildTable();

    static uint32_t table[256];
    static bool tableBuilt;
};
