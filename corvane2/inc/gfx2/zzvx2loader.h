#pragma once
//------------------------------------------------------------------------------
//  zZvx2Loader: reads binary "zvx2" mesh files (little-endian): the magic
//  "2XVZ", six 32-bit header counts, 24 bytes per group, then vertices
//  (floats), indices (16-bit) and edges (four 16-bit values each).
//------------------------------------------------------------------------------
#include "gfx2/zmeshloader.h"

class zZvx2Loader : public zMeshLoader
{
public:
    enum
    {
        Magic = ('Z' << 24) | ('V' << 16) | ('X' << 8) | '2',
        HeaderSize = 28,
        GroupSize = 24,
    };

    zZvx2Loader() = default;
    ~zZvx2Loader() override = default;

    bool Open() override;
    void Close() override;
    bool ReadVertices(void* buffer, int bufferSize) override;
    bool ReadIndices(void* buffer, int bufferSize) override;
    bool ReadEdges(void* buffer, int bufferSize) override;

private:
    // reads exactly numBytes; a short read is logged and false
    bool ReadExactly(void* buffer, int numBytes);
};
