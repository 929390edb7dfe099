/*
 * Loads and holds one mesh per vertex stream as a single resource. Each entry pairs the wanted
 * filename and usage with the mesh held for them. LoadResource brings the two into line: it gives
 * back meshes that no longer match, creates those that are lacking and loads each in turn.
 * Unloading and destruction give the meshes back through ReleaseMeshAt, which does nothing for an
 * empty stream and so may run twice.
 */
#include "gfx2/zmesharray.h"

#include "gfx2/zgfxserver2.h"
#include "gfx2/zmesh2.h"
#include "kernel/zassert.h"
#include "kernel/zmodule.h"

z_implement_class(zmesharray, zMeshArray, "zresource", nullptr)

//------------------------------------------------------------------------------
zMeshArray::zMeshArray() :
    entries(MaxVertexStreams)
{
}

zMeshArray::~zMeshArray()
{
    this->Unload();
    // SetFilenameAt leaves the array Unloaded with its meshes still held
    for (int i = 0; i < MaxVertexStreams; i++)
    {
        this->ReleaseMeshAt(i);
    }
}

//------------------------------------------------------------------------------
int zMeshArray::GetByteSize()
{
    return 0;
}

bool zMeshArray::LoadResource()
{
    bool success = true;
    // The first mesh that fails ends the loop, so the streams after it stay as they were, without
    // a mesh or with an earlier one.
    for (int i = 0; success && (i < MaxVertexStreams); i++)
    {
        zMeshArrayEntry& entry = this->entries[i];
        zMesh2* mesh = entry.mesh.get_unsafe();
        if (mesh && ((mesh->GetFilename() != entry.filename) || (mesh->GetVertexUsage() != entry.usage)))
        {
            // a stream renamed (or emptied) since the last load gives its old mesh back
            this->ReleaseMeshAt(i);
            mesh = nullptr;
        }
        if (entry.filename.IsEmpty())
        {
            continue;
        }
        if (!mesh)
        {
            mesh = zGfxServer2::Instance()->NewMesh(entry.filename.Get());
            z_assert(mesh);
            entry.mesh.set(mesh);
        }
        mesh->SetFilename(entry.filename);
        mesh->SetUsage(entry.usage);
        success = mesh->Load();
    }
    // Valid even after a failed mesh: the streams that loaded are usable
    this->SetState(Valid);
    return success;
}

void zMeshArray::UnloadResource()
{
    zGfxServer2* gfxServer = zGfxServer2::Instance();
    // Unbound before its meshes go, so that the server is not left with a current array whose
    // streams are empty.
    if (gfxServer->GetMeshArray() == this)
    {
        gfxServer->SetMeshArray(nullptr);
    }
    for (int i = 0; i < MaxVertexStreams; i++)
    {
        this->ReleaseMeshAt(i);
    }
    this->SetState(Unloaded);
}

void zMeshArray::ReleaseMeshAt(int index)
{
    zMesh2* mesh = this->entries[index].mesh.get_unsafe();
    if (mesh)
    {
        // Cleared before Release, so the entry does not point at a mesh that Release may have
        // destroyed.
        this->entries[index].mesh.set(nullptr);
        mesh->Release();
    }
}

//------------------------------------------------------------------------------
const zString& zMeshArray::GetFilenameAt(int index) const
{
    return this->entries[index].filename;
}

void zMeshArray::SetUsageAt(int index, int usage)
{
    this->entries[index].usage = usage;
}

int zMeshArray::GetUsageAt(int index) const
{
    return this->entries[index].usage;
}

zMesh2* zMeshArray::GetMeshAt(int index) const
{
    return this->entries[index].mesh.get_unsafe();
}
