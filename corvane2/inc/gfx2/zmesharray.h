#pragma once
//------------------------------------------------------------------------------
//  zMeshArray: up to 16 meshes loaded together and drawn as parallel vertex
//  streams (script class "zmesharray"); the scene's blend shapes use it.
//
//  Each stream names a mesh file and the usage its mesh gets; an entry
//  without a file name has no mesh. The meshes come from the graphics server
//  (shared by name) and the array holds one reference on each while loaded.
//------------------------------------------------------------------------------
#include "gfx2/zmesh2.h"
#include "kernel/zref.h"
#include "resource/zresource.h"
#include "util/zfixedarray.h"
#include "util/zstring.h"

class zMeshArray : public zResource
{
public:
    enum
    {
        MaxVertexStreams = 16,
    };

    // one stream of the array
    class zMeshArrayEntry
    {
    public:
        // Static usage, no file name, no mesh
        zMeshArrayEntry();

        int usage;           // the usage of the entry's mesh, for both its buffers
        zString filename;    // empty: no mesh in this stream
        zRef<zMesh2> mesh;   // one counted reference while the array is loaded
    };

    zMeshArray();
    // unloads first
    ~zMeshArray() override;

    //--- resource ---------------------------------------------------------------------
    int GetByteSize() override;
    // loads the meshes of the named streams; Valid whatever happened
    bool LoadResource() override;
    // gives every mesh back; the file names stay
    void UnloadResource() override;

    //--- streams --------------------------------------------------------------------------
    // names the stream's mesh file; the array is Unloaded afterwards, so the next Load
    // reads it again
    virtual void SetFilenameAt(int index, const zString& filename);
    const zString& GetFilenameAt(int index) const;
    void SetUsageAt(int index, int usage);
    int GetUsageAt(int index) const;
    // the stream's mesh, null when it has none
    zMesh2* GetMeshAt(int index) const;

private:
    // gives the stream's mesh back and clears the entry's reference
    void ReleaseMeshAt(int index);

    zFixedArray<zMeshArrayEntry> entries;  // MaxVertexStreams
};

//------------------------------------------------------------------------------
inline zMeshArray::zMeshArrayEntry::zMeshArrayEntry() :
    usage(zMesh2::Static)
{
}

inline void zMeshArray::SetFilenameAt(int index, const zString& filename)
{
    this->entries[index].filename = filename;
    this->SetState(Unloaded);
}
