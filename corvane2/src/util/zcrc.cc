#include "util/zcrc.h"

#include <cstdio>
#include <cstdlib>

#include <sys/stat.h>

#include "kernel/zassert.h"

uint32_t zCrc::table[256];
bool zCrc::tableBuilt = false;

namespace
{
const uint32_t CrcPolynomial = 0x04C11DB7u;
}

// The first construction builds the table; constructions racing on other
// threads wait for it through the guarded static, so it is built exactly once
// and read only after the flag is set.
zCrc::zCrc()
{
    static const bool built = (BuildTable(), true);
    (void)built;
}

void zCrc::BuildTable()
{
    for (uint32_t i = 0; i < 256; i++)
    {
        uint32_t c = i << 24;
        for (int bit = 0; bit < 8; bit++)
        {
            const bool topBit = (c & 0x80000000u) != 0;
            c <<= 1;
            if (topBit)
            {
                c ^= CrcPolynomial;
            }
        }
        table[i] = c;
    }
    tableBuilt = true;
}

bool zCrc::IsTableBuilt()
{
    return tableBuilt;
}

uint32_t zCrc::Checksum(const unsigned char* buf, uint32_t len) const
{
    z_assert(tableBuilt);
    uint32_t reg = 0;
    for (uint32_t i = 0; i < len; i++)
    {
        reg = (reg << 8) ^ table[(reg >> 24) ^ buf[i]];
    }
    return reg;
}

bool zCrc::ChecksumFile(const char* path, uint32_t& checksum)
{
    z_assert(path);
    checksum = 0;
    // a folder opens for reading on Linux but has no bytes to check
    struct stat info;
    if ((0 != stat(path, &info)) || !S_ISREG(info.st_mode))
    {
        return false;
    }
    FILE* file = std::fopen(path, "rb");
    if (!file)
    {
        return false;
    }
    long numBytes = -1;
    if (0 == std::fseek(file, 0, SEEK_END))
    {
        numBytes = std::ftell(file);
        std::rewind(file);
    }
    // the checksum counts its bytes in 32 bits; a longer file (or one that cannot
    // be measured, such as a pipe) gets no checksum rather than a wrong one
    if ((numBytes < 0) || (static_cast<unsigned long>(numBytes) > 0xffffffffUL))
    {
        LogPrintf("zCrc::ChecksumFile: cannot checksum '%s': size unknown or above 4 GB\n", path);
        std::fclose(file);
        return false;
    }
    // malloc(0) may give null; one spare byte keeps an empty file a valid block
    unsigned char* buf = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(numBytes) + 1));
    z_assert(buf);
    const size_t numRead = std::fread(buf, 1, static_cast<size_t>(numBytes), file);
    std::fclose(file);
    bool ok = true;
    if (numRead != static_cast<size_t>(numBytes))
    {
        LogPrintf("zCrc::ChecksumFile: read %zu of %ld bytes of '%s'\n", numRead, numBytes, path);
        ok = false;
    }
    else
    {
        zCrc crc;
        checksum = crc.Checksum(buf, static_cast<uint32_t>(numBytes));
    }
    std::free(buf);
    return ok;
}
