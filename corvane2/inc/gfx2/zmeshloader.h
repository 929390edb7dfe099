#pragma once
//------------------------------------------------------------------------------
//  zMeshLoader: the base of the mesh file readers (zZvx2Loader for "zvx2",
//  zZ3d2Loader for "z3d2").
//
//  Calling order: SetFilename, optionally SetIndexType and
//  SetValidVertexComponents, Open, the header getters, then ReadVertices,
//  ReadIndices and (if wanted) ReadEdges in this order into buffers of exactly
//  the announced sizes, Close. Files are read through the file server only.
//
//  Files come from outside: Open refuses a file whose header or counts do not
//  fit the file (log line, false), and the reads refuse data that would lead
//  a user out of its buffers (indices or edge vertices beyond the vertices),
//  so a corrupt file never makes anyone read out of bounds.
//------------------------------------------------------------------------------
#include <cstdint>

#include "gfx2/zmeshgroup.h"
#include "util/zarray.h"
#include "util/zstring.h"

class zFile;

class zMeshLoader
{
public:
    enum IndexType
    {
        Index16 = 0,
        Index32 = 1,
    };

    zMeshLoader();
    // the reader must be closed
    virtual ~zMeshLoader();

    zMeshLoader(const zMeshLoader&) = delete;
    zMeshLoader& operator=(const zMeshLoader&) = delete;

    //--- virtual operations ----------------------------------------------------------
    // the readers read the header, then call this to derive the delivered layout
    virtual bool Open();
    virtual void Close();
    // bufferSize: numVertices * vertexWidth * 4
    virtual bool ReadVertices(void* buffer, int bufferSize);
    // bufferSize: numIndices * 2 (Index16) or * 4 (Index32)
    virtual bool ReadIndices(void* buffer, int bufferSize);
    // bufferSize: numEdges * 8
    virtual bool ReadEdges(void* buffer, int bufferSize);

    //--- set-up ------------------------------------------------------------------------
    void SetFilename(const zString& name);
    const zString& GetFilename() const;
    void SetIndexType(int t);
    int GetIndexType() const;
    // components the caller accepts; the others are dropped while reading
    void SetValidVertexComponents(int mask);
    int GetValidVertexComponents() const;

    //--- header --------------------------------------------------------------------------
    int GetNumGroups() const;
    const zMeshGroup& GetGroupAt(int i) const;
    int GetNumVertices() const;
    // floats per delivered vertex
    int GetVertexWidth() const;
    int GetNumTriangles() const;
    int GetNumIndices() const;
    int GetNumEdges() const;
    // components delivered
    int GetVertexComponents() const;

    //--- helpers -------------------------------------------------------------------------
    // the smallest and largest of count (at least 1) 16-bit indices, in one pass that the
    // compiler turns into vector code; the index check and the group boxes share it
    static void IndexRange16(const uint16_t* indices, int count, uint16_t& smallest, uint16_t& largest);

protected:
    // the Close of both readers: closes and releases the file object
    void CloseFile();
    // CloseFile, then false: the failure paths of the readers' Open
    bool CloseAndFail();
    // refuses (log line, false) a header whose counts, vertex layout or groups do not fit
    // together; fileBytesLeft is what the file holds behind the header, or -1 when unknown
    bool CheckHeader(int64_t fileBytesLeft);
    // copies the wanted components of one file vertex; returns the floats written
    int CopyVertexComponents(const float* src, float* dst) const;
    // refuses indices that point beyond the vertices (log line, false)
    bool CheckIndices(const void* buffer) const;
    // refuses edges whose vertices or triangles lie beyond the mesh (log line, false)
    bool CheckEdges(const zMeshEdge* edges) const;

    zString filename;
    zFile* file;              // owned reference; null while closed
    int indexType;
    int numGroups;
    int numVertices;
    int vertexWidth;          // floats per delivered vertex
    int fileVertexWidth;      // floats per vertex in the file
    int numTriangles;
    int numIndices;
    int numEdges;
    int vertexComponents;     // validVertexComponents AND fileVertexComponents
    int fileVertexComponents;
    int validVertexComponents;
    zArray<zMeshGroup> groups;
};

//------------------------------------------------------------------------------
inline const zString& zMeshLoader::GetFilename() const
{
    return this->filename;
}

inline void zMeshLoader::SetIndexType(int t)
{
    this->indexType = t;
}

inline int zMeshLoader::GetIndexType() const
{
    return this->indexType;
}

inline void zMeshLoader::SetValidVertexComponents(int mask)
{
    this->validVertexComponents = mask;
}

inline int zMeshLoader::GetValidVertexComponents() const
{
    return this->validVertexComponents;
}

inline int zMeshLoader::GetNumGroups() const
{
    return this->numGroups;
}

inline const zMeshGroup& zMeshLoader::GetGroupAt(int i) const
{
    return this->groups[i];
}

inline int zMeshLoader::GetNumVertices() const
{
    return this->numVertices;
}

inline int zMeshLoader::GetVertexWidth() const
{
    return this->vertexWidth;
}

inline int zMeshLoader::GetNumTriangles() const
{
    return this->numTriangles;
}

inline int zMeshLoader::GetNumIndices() const
{
    return this->numIndices;
}

inline int zMeshLoader::GetNumEdges() const
{
    return this->numEdges;
}

inline int zMeshLoader::GetVertexComponents() const
{
    return this->vertexComponents;
}
