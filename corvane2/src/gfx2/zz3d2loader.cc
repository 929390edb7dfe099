/*
 * Reads meshes from z3d2 text files, which hold a header of keyword lines followed by vertex,
 * triangle and edge lines. Open parses the header up to the last group line and leaves the file at
 * the first data line. ReadVertices, ReadIndices and ReadEdges each go on from where the previous
 * read stopped, so they must be called in the order in which their lines stand in the file. Tokens
 * point into one shared line buffer and last only until the next line is read.
 */
#include "gfx2/zz3d2loader.h"

#include <sys/types.h>

#include <charconv>
#include <cstdint>
#include <cstring>

#include "file/zfile.h"
#include "file/zfileserver2.h"
#include "gfx2/zmesh2.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"

namespace
{
// The carriage return is among the separators, so files with Windows line ends give the same
// tokens.
const char* const Separators = " \r\n\t";

// the component bit of a "vertexcomps" keyword, 0 for an unknown word
int ComponentOfKeyword(const char* word)
{
    static const struct
    {
        const char* keyword;
        int component;
    } keywords[] = {
        {"coord", zMesh2::Coord},       {"normal", zMesh2::Normal},  {"uv0", zMesh2::Uv0},
        {"uv1", zMesh2::Uv1},           {"uv2", zMesh2::Uv2},        {"uv3", zMesh2::Uv3},
        {"color", zMesh2::Color},       {"tangent", zMesh2::Tangent}, {"binormal", zMesh2::Binormal},
        {"weights", zMesh2::Weights},   {"jindices", zMesh2::JIndices},
    };
    for (const auto& k : keywords)
    {
        if (0 == strcmp(k.keyword, word))
        {
            return k.component;
        }
    }
    return 0;
}

// A whole token as a number, in the C locale whatever the process locale is (a leading
// "+" as the C library allows it); false for anything else.
bool ParseInt(const char* token, int& value)
{
    // from_chars takes a leading minus but no plus, so a plus is stepped over by hand.
    const char* begin = ('+' == token[0]) ? token + 1 : token;
    const char* end = begin + strlen(begin);
    const std::from_chars_result r = std::from_chars(begin, end, value);
    // The number must use up the whole token: "12" passes, "12x" stops at the x and fails, and a
    // value outside the range of int comes back as an error. The last test refuses an empty token.
    return (std::errc() == r.ec) && (end == r.ptr) && (begin != end);
}

bool ParseFloat(const char* token, float& value)
{
    const char* begin = ('+' == token[0]) ? token + 1 : token;
    const char* end = begin + strlen(begin);
    // Both "1.5" and "2e-3" are taken; "1,5" fails because the comma is left over.
    const std::from_chars_result r = std::from_chars(begin, end, value);
    return (std::errc() == r.ec) && (end == r.ptr) && (begin != end);
}
}

//------------------------------------------------------------------------------
bool zZ3d2Loader::Open()
{
    z_assert(!this->file);
    this->file = zFileServer2::Instance()->NewFileObject();
    z_assert(this->file);
    const char* name = this->filename.Get();
    if (!this->file->Open(this->filename, "r"))
    {
        LogPrintf("zZ3d2Loader: could not open file '%s'!\n", name);
        return this->CloseAndFail();
    }

    enum
    {
        MaxTokens = 16,
    };
    const char* tokens[MaxTokens];
    int numTokens = 0;
    bool headerDone = false;
    // The loop ends at the last group line or at the end of the file. A file that ends early gets
    // no message here and goes on to CheckHeader with what was read.
    while (!headerDone && this->NextLine(MaxTokens, tokens, numTokens))
    {
        // Blank lines are allowed in the header only; NextDataLine refuses them between data
        // lines.
        if (0 == numTokens)
        {
            continue;
        }
        const char* keyword = tokens[0];
        // every header keyword but "vertexcomps" needs its values
        const struct
        {
            const char* keyword;
            int numValues;
        } arities[] = {{"type", 1}, {"numgroups", 1}, {"numvertices", 1}, {"numedges", 1},
                       {"numtris", 1}, {"vertexwidth", 1}, {"g", 6}};
        bool missing = false;
        for (const auto& a : arities)
        {
            // numTokens includes the keyword, so a "g" line needs seven tokens. Keywords that are
            // not in the table never count as missing values, and unknown ones are skipped without
            // a message.
            missing = missing || ((0 == strcmp(a.keyword, keyword)) && (numTokens < 1 + a.numValues));
        }
        if (missing)
        {
            LogPrintf("zZ3d2Loader: In file '%s' the line '%s' lacks its values\n", name, keyword);
            return this->CloseAndFail();
        }

        // every number of the line must be one
        int values[6] = {0, 0, 0, 0, 0, 0};
        // The value of "type" is a word and must not go through ParseInt; "vertexcomps" holds
        // words too.
        const bool numeric = (0 != strcmp(keyword, "type")) && (0 != strcmp(keyword, "vertexcomps"));
        bool badNumber = false;
        for (const auto& a : arities)
        {
            if (numeric && (0 == strcmp(a.keyword, keyword)))
            {
                for (int i = 0; i < a.numValues; i++)
                {
                    badNumber = badNumber || !ParseInt(tokens[1 + i], values[i]);
                }
            }
        }
        if (badNumber)
        {
            LogPrintf("zZ3d2Loader: In file '%s' the line '%s' holds a bad number\n", name, keyword);
            return this->CloseAndFail();
        }

        if (0 == strcmp(keyword, "type"))
        {
            if (0 != strcmp(tokens[1], "z3d2"))
            {
                LogPrintf("zZ3d2Loader: In file '%s' invalid type '%s', must be 'z3d2'\n", name,
                          tokens[1]);
                return this->CloseAndFail();
            }
        }
        else if (0 == strcmp(keyword, "numgroups"))
        {
            this->numGroups = values[0];
        }
        else if (0 == strcmp(keyword, "numvertices"))
        {
            this->numVertices = values[0];
        }
        else if (0 == strcmp(keyword, "numedges"))
        {
            this->numEdges = values[0];
        }
        else if (0 == strcmp(keyword, "vertexcomps"))
        {
            // Cleared first, so a repeated line replaces the earlier set instead of adding to it.
            this->fileVertexComponents = 0;
            for (int i = 1; i < numTokens; i++)
            {
                // An unknown word adds 0 and so changes nothing; "coord normal" gives Coord |
                // Normal.
                this->fileVertexComponents |= ComponentOfKeyword(tokens[i]);
            }
        }
        else if (0 == strcmp(keyword, "numtris"))
        {
            this->numTriangles = values[0];
            // The bound keeps 3 * numTriangles within int: 12 triangles give 36 indices, while a
            // count below 1 or above 715827882 gives 0.
            this->numIndices = (this->numTriangles > 0) && (this->numTriangles <= 0x7fffffff / 3)
                ? 3 * this->numTriangles : 0;
        }
        else if (0 == strcmp(keyword, "vertexwidth"))
        {
            this->fileVertexWidth = values[0];
        }
        else if (0 == strcmp(keyword, "g"))
        {
            const int firstTri = values[2];
            const int numTris = values[3];
            zMeshGroup group;
            group.SetFirstVertex(values[0]);
            group.SetNumVertices(values[1]);
            // The file counts triangles but the group counts indices: first triangle 10 with 20
            // triangles becomes first index 30 with 60 indices. A negative or overflowing value
            // turns into -1, which no valid range can contain.
            group.SetFirstIndex((firstTri >= 0) && (firstTri <= 0x7fffffff / 3) ? firstTri * 3 : -1);
            group.SetNumIndices((numTris >= 0) && (numTris <= 0x7fffffff / 3) ? numTris * 3 : -1);
            group.SetFirstEdge(values[4]);
            group.SetNumEdges(values[5]);
            this->groups.Append(group);
            // Compared after the append, so with "numgroups 2" the second "g" line ends the header
            // and the next line read is data. The "numgroups" line must therefore stand before the
            // last group.
            headerDone = (this->groups.Size() == this->numGroups);
        }
    }
    if (!this->CheckHeader(-1))
    {
        return this->CloseAndFail();
    }
    // The shortest data lines ("v 0 0 0", "t 0 0 0", "e 0 0 0 0", each with its line end) must
    // fit behind the header, so that a few bytes cannot make a caller allocate gigabytes.
    const int64_t shortestData = int64_t(this->numVertices) * (2 + 2 * int64_t(this->fileVertexWidth)) +
        int64_t(this->numTriangles) * 8 + int64_t(this->numEdges) * 10;
    // Tell gives the position behind the header, so the right side is what remains of the file.
    // Three vertices of width 3 and one triangle need at least 3 * 8 + 8 = 32 bytes. The sum is
    // made in 64 bits because the products can exceed an int.
    if (shortestData > int64_t(this->file->GetSize()) - this->file->Tell())
    {
        LogPrintf("zZ3d2Loader: the counts of '%s' reach past the end of the file!\n", name);
        return this->CloseAndFail();
    }
    // The base class's Open comes last, when the header fields are filled and checked, and its
    // answer is the result.
    return zMeshLoader::Open();
}

void zZ3d2Loader::Close()
{
    this->CloseFile();
}

//------------------------------------------------------------------------------
bool zZ3d2Loader::NextLine(int maxTokens, const char** tokens, int& numTokens)
{
    numTokens = 0;
    if (!this->file->GetS(this->line, LineBufferSize))
    {
        return false;
    }
    char* save = nullptr;
    // strtok_r writes terminators into this->line, and the tokens point there. Runs of separators
    // count as one, so a blank line gives zero tokens and still returns true; false means that no
    // line could be read. Tokens beyond maxTokens are dropped.
    for (char* tok = strtok_r(this->line, Separators, &save); tok && (numTokens < maxTokens);
         tok = strtok_r(nullptr, Separators, &save))
    {
        tokens[numTokens++] = tok;
    }
    return true;
}

bool zZ3d2Loader::NextDataLine(const char* keyword, int numValues, const char** values)
{
    enum
    {
        MaxValues = 64,
    };
    // One slot more than the values, for the keyword. The limit of 64 matches the arrays in
    // ReadVertices.
    const char* tokens[MaxValues + 1];
    int numTokens = 0;
    if (!this->NextLine(MaxValues + 1, tokens, numTokens))
    {
        LogPrintf("zZ3d2Loader: '%s' ends before its last '%s' line!\n", this->filename.Get(),
                  keyword);
        return false;
    }
    if ((numTokens < 1) || (0 != strcmp(tokens[0], keyword)))
    {
        LogPrintf("zZ3d2Loader: '%s' has '%s' where a '%s' line belongs!\n", this->filename.Get(),
                  (numTokens < 1) ? "" : tokens[0], keyword);
        return false;
    }
    // Too few values are an error, while extra ones at the end of the line are ignored.
    if (numTokens < 1 + numValues)
    {
        LogPrintf("zZ3d2Loader: a '%s' line of '%s' has %d of its %d values!\n", keyword,
                  this->filename.Get(), numTokens - 1, numValues);
        return false;
    }
    for (int i = 0; i < numValues; i++)
    {
        // Only pointers are handed out, so the caller has to parse them before it asks for the
        // next line.
        values[i] = tokens[i + 1];
    }
    return true;
}

bool zZ3d2Loader::ReadVertices(void* buffer, int byteSize)
{
    const size_t bufferSize = size_t(byteSize);
    z_assert(buffer);
    z_assert(this->file);
    // The buffer must fit exactly: 100 vertices of width 8 need 100 * 8 * 4 = 3200 bytes. The
    // width is the one asked for, which can be smaller than the file's.
    z_assert((this->numVertices * this->vertexWidth * sizeof(float)) == bufferSize);
    // If the wanted components are those of the file, the floats are parsed straight into the
    // buffer. Otherwise each vertex goes into scratch first, and CopyVertexComponents moves the
    // wanted part over.
    const bool allComponents = (this->vertexComponents == this->fileVertexComponents);
    if (allComponents)
    {
        z_assert(this->vertexWidth == this->fileVertexWidth);
    }
    // widths above 64 floats are refused by the header check (at most 36 exist)
    const char* values[64];
    float scratch[64];
    float* dst = static_cast<float*>(buffer);
    for (int v = 0; v < this->numVertices; v++)
    {
        if (!this->NextDataLine("v", this->fileVertexWidth, values))
        {
            return false;
        }
        float* target = allComponents ? dst : scratch;
        for (int i = 0; i < this->fileVertexWidth; i++)
        {
            if (!ParseFloat(values[i], target[i]))
            {
                LogPrintf("zZ3d2Loader: vertex %d of '%s' holds the bad number '%s'!\n", v,
                          this->filename.Get(), values[i]);
                return false;
            }
        }
        // dst counts in floats. In the direct case the vertex is already in place and dst steps
        // over it; otherwise the return value of the copy is the step.
        dst += allComponents ? this->fileVertexWidth : this->CopyVertexComponents(scratch, dst);
    }
    return true;
}

bool zZ3d2Loader::ReadIndices(void* buffer, int byteSize)
{
    const size_t bufferSize = size_t(byteSize);
    z_assert(buffer);
    z_assert(this->file);
    // The size depends on the index type: 36 indices take 72 bytes with 16 bits and 144 bytes with
    // 32.
    if (Index16 == this->indexType)
    {
        z_assert(bufferSize == (this->numIndices * sizeof(ushort)));
    }
    else
    {
        z_assert(bufferSize == (this->numIndices * sizeof(uint)));
    }
    const char* values[3];
    for (int t = 0; t < this->numTriangles; t++)
    {
        if (!this->NextDataLine("t", 3, values))
        {
            return false;
        }
        for (int i = 0; i < 3; i++)
        {
            int index = 0;
            if (!ParseInt(values[i], index))
            {
                LogPrintf("zZ3d2Loader: triangle %d of '%s' holds the bad index '%s'!\n", t,
                          this->filename.Get(), values[i]);
                return false;
            }
            if (Index16 == this->indexType)
            {
                // Three slots per triangle: corner 2 of triangle 4 goes to slot 14.
                static_cast<ushort*>(buffer)[t * 3 + i] = ushort(index);
            }
            else
            {
                static_cast<uint*>(buffer)[t * 3 + i] = uint(index);
            }
        }
    }
    // The check needs the filled buffer, so a false result can come after the buffer was written;
    // the caller must not use its content then.
    return this->CheckIndices(buffer);
}

bool zZ3d2Loader::ReadEdges(void* buffer, int byteSize)
{
    const size_t bufferSize = size_t(byteSize);
    z_assert(buffer);
    z_assert(this->file);
    // Four 16-bit values per edge, so 10 edges need 80 bytes; zMeshEdge must keep that size for
    // the cast below to hold.
    z_assert(bufferSize == (this->numEdges * 4 * sizeof(ushort)));
    zMeshEdge* edges = static_cast<zMeshEdge*>(buffer);
    const char* values[4];
    for (int e = 0; e < this->numEdges; e++)
    {
        if (!this->NextDataLine("e", 4, values))
        {
            return false;
        }
        int v[4] = {0, 0, 0, 0};
        for (int i = 0; i < 4; i++)
        {
            if (!ParseInt(values[i], v[i]))
            {
                LogPrintf("zZ3d2Loader: edge %d of '%s' holds the bad number '%s'!\n", e,
                          this->filename.Get(), values[i]);
                return false;
            }
        }
        // kept in 16 bits: -1 and 65535 both give the no-triangle value
        edges[e].face0 = ushort(v[0]);
        // The line gives both faces before both vertices: "e 0 1 5 9" is the edge from vertex 5 to
        // vertex 9 between triangles 0 and 1.
        edges[e].face1 = ushort(v[1]);
        edges[e].vertex0 = ushort(v[2]);
        edges[e].vertex1 = ushort(v[3]);
    }
    return this->CheckEdges(edges);
}
