/*
 * Builds shadow volumes for meshes that deform with a skeleton, by skinning them on the CPU.
 * LoadResource keeps two meshes: the bind pose, which is only read, and a shadow mesh with two
 * copies of each vertex, which receives the skinned positions. When the skeleton is marked dirty,
 * SetupShadowVolume skins from the first mesh into the second and renews the face normals before
 * it writes the volume. RenderShadowVolume draws what was set up, so setup has to come first.
 */
#include "shadow2/zskinnedshadowcaster2.h"

#include "character/zcharskeleton.h"
#include "gfx2/zgfxserver2.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "kernel/zmodule.h"

z_implement_class(zskinnedshadowcaster2, zSkinnedShadowCaster2, "zshadowcaster2", nullptr)

namespace
{
// what the CPU skinning reads of every bind-pose vertex
const int ShadowCasterComponents = zMesh2::Coord | zMesh2::Weights | zMesh2::JIndices;
}

//------------------------------------------------------------------------------
zSkinnedShadowCaster2::zSkinnedShadowCaster2() :
    charSkeleton(nullptr),
    charSkeletonDirty(false),
    numSkinUpdates(0)
{
}

zSkinnedShadowCaster2::~zSkinnedShadowCaster2()
{
    // Unload is called here because a virtual call made from a base class destructor would no
    // longer reach this class's UnloadResource.
    this->Unload();
}

zMesh2* zSkinnedShadowCaster2::GetSkinnedMesh() const
{
    return this->refSkinnedMesh.get_unsafe();
}

//------------------------------------------------------------------------------
bool zSkinnedShadowCaster2::LoadResource()
{
    z_assert(!this->IsLoaded());
    z_assert(0 == this->GetIndexBuffer());
    z_assert(!this->refBindPoseMesh.isvalid());
    z_assert(!this->refSkinnedMesh.isvalid());

    zString name = this->GetFilename();
    zGfxServer2* gfxServer = zGfxServer2::Instance();
    zMesh2* bindPoseMesh = gfxServer->NewMesh(name.Get());
    z_assert(bindPoseMesh);
    this->refBindPoseMesh.set(bindPoseMesh);
    // The mesh is looked up by name and may be loaded already, in which case it is used as it is.
    if (!bindPoseMesh->IsLoaded())
    {
        bindPoseMesh->SetFilename(name);
        // UpdateSkinning locks and reads these vertices on the CPU at every re-skin, and the bind
        // pose itself is not drawn here.
        bindPoseMesh->SetVertexUsage(zMesh2::CpuOnly);
        bindPoseMesh->SetIndexUsage(zMesh2::CpuOnly);
        if (!bindPoseMesh->Load())
        {
            FatalError("Error loading shadow skin mesh '%s'!\n", name.Get());
        }
    }
    // a mesh without skin data or with too many vertices cannot become a skinned shadow
    if (!bindPoseMesh->HasAllVertexComponents(ShadowCasterComponents))
    {
        LogPrintf("zSkinnedShadowCaster2: '%s' has no weights or joint indices!\n", name.Get());
        FatalError("Error loading shadow skin mesh '%s'!\n", name.Get());
    }
    if (!CheckShadowVertexCount(name, bindPoseMesh->GetNumVertices()))
    {
        FatalError("Error loading shadow skin mesh '%s'!\n", name.Get());
    }

    // The suffix gives the skinned mesh a resource name of its own. Under the plain name NewMesh
    // would look up the bind pose, and skinning would overwrite its own source.
    zString skinnedName = name;
    skinnedName += "s";
    zMesh2* skinnedMesh = gfxServer->NewMesh(skinnedName.Get());
    z_assert(skinnedMesh);
    this->refSkinnedMesh.set(skinnedMesh);
    // The sizes and groups are described before Load, and the contents are written after it. A
    // skinned mesh that is loaded already skips all of this.
    if (!skinnedMesh->IsLoaded())
    {
        DescribeShadowMesh(skinnedMesh, zMesh2::SystemMemory | zMesh2::NeedsVertexShader,
                           bindPoseMesh->GetNumVertices(), bindPoseMesh->GetNumIndices(),
                           bindPoseMesh->GetNumEdges(), bindPoseMesh->GetNumGroups());
        for (int i = 0; i < bindPoseMesh->GetNumGroups(); i++)
        {
            CopyShadowGroup(skinnedMesh->GetGroup(i), bindPoseMesh->GetGroup(i));
        }
        skinnedMesh->Load();
        const float* vertices = bindPoseMesh->LockVertices();
        const uint16_t* indices = bindPoseMesh->LockIndices();
        // Edges are optional. The null pointer tells FillShadowMesh that there are none and also
        // decides below whether an unlock is due.
        const zMeshEdge* edges = (bindPoseMesh->GetNumEdges() > 0) ? bindPoseMesh->LockEdges() : nullptr;
        FillShadowMesh(skinnedMesh, vertices, bindPoseMesh->GetVertexWidth(), indices, edges);
        if (edges)
        {
            bindPoseMesh->UnlockEdges();
        }
        bindPoseMesh->UnlockIndices();
        bindPoseMesh->UnlockVertices();
    }
    this->Initialize(skinnedMesh);
    this->SetState(Valid);
    return true;
}

void zSkinnedShadowCaster2::UnloadResource()
{
    z_assert(Unloaded != this->GetState());
    // Both references are checked one by one, so a caster that holds only one of the meshes can be
    // unloaded as well.
    zRef<zMesh2>* refs[2] = {&this->refBindPoseMesh, &this->refSkinnedMesh};
    for (zRef<zMesh2>* ref : refs)
    {
        if (ref->isvalid())
        {
            zMesh2* mesh = ref->get();
            ref->set(nullptr);
            mesh->Release();
        }
    }
    this->UnloadShared();
}

//------------------------------------------------------------------------------
void zSkinnedShadowCaster2::UpdateSkinning()
{
    z_assert(this->charSkeleton);
    zMesh2* srcMesh = this->refBindPoseMesh.get();
    zMesh2* dstMesh = this->refSkinnedMesh.get();
    const zMeshGroup& srcGroup = srcMesh->GetGroup(this->GetMeshGroupIndex());
    const zMeshGroup& dstGroup = dstMesh->GetGroup(this->GetMeshGroupIndex());
    const int numSrcVertices = srcGroup.GetNumVertices();
    const int numDstVertices = dstGroup.GetNumVertices();
    // Each bind-pose vertex yields two shadow vertices, so a source group of 50 vertices needs a
    // destination group of 100. A mismatch would make the loop below write outside the group.
    z_assert((2 * numSrcVertices) == numDstVertices);

    // with only these components a bind-pose vertex is position, four weights, four joint indices
    const int srcWidth = srcMesh->GetVertexWidth();
    // Both offsets count floats from the start of a vertex, as does the vertex width by which src
    // advances.
    const int weightsOffset = srcMesh->GetVertexComponentOffset(zMesh2::Weights);
    const int jointsOffset = srcMesh->GetVertexComponentOffset(zMesh2::JIndices);
    const float* src = srcMesh->LockVertices() + srcGroup.GetFirstVertex() * srcWidth;
    // A shadow vertex is four floats, a position and a marker. The loop therefore moves dst by 8
    // floats, one pair of copies, per source vertex.
    float* dst = dstMesh->LockVertices() + dstGroup.GetFirstVertex() * 4;
    for (int i = 0; i < numSrcVertices; i++, src += srcWidth, dst += 8)
    {
        const vector3 pos(src[0], src[1], src[2]);
        vector3 skinned;
        for (int w = 0; w < 4; w++)
        {
            const float weight = src[weightsOffset + w];
            // Unused influences have weight 0 and are skipped, so their joint index is never
            // looked up. With weights 0.75 and 0.25, and joints that move the point to x = 2 and x
            // = 6, the sum is 1.5 + 1.5 = 3.
            if (weight > 0.0f)
            {
                const zCharJoint& joint = this->charSkeleton->GetJoint(int(src[jointsOffset + w]));
                joint.GetSkinMatrix44().mult_add(pos, skinned, weight);
            }
        }
        dst[0] = dst[4] = skinned.x;
        dst[1] = dst[5] = skinned.y;
        dst[2] = dst[6] = skinned.z;
        // The fourth float is the only difference between the two copies. It lets a vertex shader
        // tell them apart and move just one of them away from the light.
        dst[3] = 0.0f;
        dst[7] = 1.0f;
    }
    dstMesh->UnlockVertices();
    srcMesh->UnlockVertices();
    this->numSkinUpdates++;
}

void zSkinnedShadowCaster2::SetupShadowVolume(const zLight& light, const matrix44& lightMatrix)
{
    zMesh2* skinnedMesh = this->refSkinnedMesh.get();
    if (this->charSkeletonDirty)
    {
        // The order matters: the face normals are computed from the positions that UpdateSkinning
        // has just written.
        this->UpdateSkinning();
        this->UpdateFaceNormals(skinnedMesh);
    }
    // after a re-skin the flags are refreshed without remembering the light
    if (this->charSkeletonDirty || this->LightChanged(light, lightMatrix))
    {
        this->UpdateFaceLitFlags(light, lightMatrix);
    }
    this->WriteShadowVolume(skinnedMesh);
    // Cleared only after the update, so later calls with an unchanged skeleton reuse the skinned
    // positions and normals.
    this->charSkeletonDirty = false;
}

void zSkinnedShadowCaster2::RenderShadowVolume()
{
    this->DrawShadowVolume();
}
