#pragma once
//------------------------------------------------------------------------------
//  zZ3d2Loader: reads text "z3d2" mesh files: header lines (type, numgroups,
//  numvertices, numedges, vertexcomps, numtris, vertexwidth, one "g" line per
//  group), then one "v" line per vertex, one "t" line per triangle and one
//  "e" line per edge. Lines are at most 1,023 characters.
//------------------------------------------------------------------------------
#include "gfx2/zmeshloader.h"

class zZ3d2Loader : public zMeshLoader
{
public:
    enum
    {
        LineBufferSize = 1024,
    };

    zZ3d2Loader() = default;
    ~zZ3d2Loader() override = default;

    bool Open() override;
    void Close() override;
    bool ReadVertices(void* buffer, int bufferSize) override;
    bool ReadIndices(void* buffer, int bufferSize) override;
    bool ReadEdges(void* buffer, int bufferSize) override;

private:
    // reads the next line and splits it: tokens[0] the keyword; false at the end of file
    bool NextLine(int maxTokens, const char** tokens, int& numTokens);
    // reads a data line that must start with keyword and carry numValues values
    bool NextDataLine(const char* keyword, int numValues, const char** values);

    char line[LineBufferSize];
};
