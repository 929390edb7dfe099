/*
 * Fills a mesh with the contents of another mesh, srcMesh, instead of reading a file. InitResource
 * gives the target the source's counts and groups, and Load then copies the vertex and index data
 * through locks on both meshes. InitResource must come first, because Load takes its loop limits
 * from the source and does not size the target.
 */
#include "resource/zmeshcopyresourceloader.h"

#include "kernel/zkernelserver.h"
#include "kernel/zmodule.h"

z_implement_class(zmeshcopyresourceloader, zMeshCopyResourceLoader, "zresourceloader", nullptr)

//------------------------------------------------------------------------------
zMeshCopyResourceLoader::zMeshCopyResourceLoader() :
    copied(false)
{
}

//------------------------------------------------------------------------------
bool zMeshCopyResourceLoader::InitResource(const char*, zResource* callingResource)
{
    z_assert(this->srcMesh.isvalid());
    z_assert(callingResource);
    z_assert(callingResource->IsA(zKernelServer::Instance()->FindClass("zmesh2")));
    zMesh2* src = this->srcMesh.get();
    zMesh2* dst = static_cast<zMesh2*>(callingResource);
    if (src->IsUnloaded())
    {
        src->Load();
    }
    // A loaded target is left as it is, and the false result tells the caller that nothing was set
    // up. The source has been asked to load by then in either case.
    if (dst->IsLoaded())
    {
        return false;
    }
    dst->SetNumVertices(src->GetNumVertices());
    dst->SetNumIndices(src->GetNumIndices());
    dst->SetNumEdges(src->GetNumEdges());
    dst->SetNumGroups(src->GetNumGroups());
    for (int i = 0; i < src->GetNumGroups(); i++)
    {
        dst->GetGroup(i) = src->GetGroup(i);
    }
    return true;
}

bool zMeshCopyResourceLoader::Load(const char*, zResource* callingResource)
{
    z_assert(this->srcMesh.isvalid());
    z_assert(callingResource);
    z_assert(callingResource->IsA(zKernelServer::Instance()->FindClass("zmesh2")));
    zMesh2* src = this->srcMesh.get();
    zMesh2* dst = static_cast<zMesh2*>(callingResource);

    const float* srcVertices = src->LockVertices();
    float* dstVertices = dst->LockVertices();
    // Only components present in both meshes are copied. With source mask 0111 and target mask
    // 0101 the result is 0101, so bit 1 is skipped and its source floats are ignored.
    const int common = src->GetVertexComponents() & dst->GetVertexComponents();
    const int srcWidth = src->GetVertexWidth();
    const int dstWidth = dst->GetVertexWidth();
    for (int bit = 0; bit < zMesh2::NumVertexComponents; bit++)
    {
        const int component = 1 << bit;
        if (0 == (common & component))
        {
            continue;
        }
        const int width = zMesh2::GetVertexWidthFromMask(component);
        const int srcOffset = src->GetVertexComponentOffset(component);
        const int dstOffset = dst->GetVertexComponentOffset(component);
        for (int v = 0; v < src->GetNumVertices(); v++)
        {
            for (int f = 0; f < width; f++)
            {
                // Offsets and widths count floats. For v = 2 and f = 1, a source of width 8 and
                // offset 3 is read at 20, while a target of width 6 and offset 3 is written at 16.
                dstVertices[v * dstWidth + dstOffset + f] = srcVertices[v * srcWidth + srcOffset + f];
            }
        }
    }
    dst->UnlockVertices();
    src->UnlockVertices();

    const uint16_t* srcIndices = src->LockIndices();
    uint16_t* dstIndices = dst->LockIndices();
    for (int i = 0; i < src->GetNumIndices(); i++)
    {
        dstIndices[i] = srcIndices[i];
    }
    dst->UnlockIndices();
    src->UnlockIndices();
    this->copied = true;
    return true;
}
