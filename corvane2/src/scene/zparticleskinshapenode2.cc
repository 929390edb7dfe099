/*
 * Emits particles from a character's skin as the skeleton currently poses it. Loading notes one
 * joint number per skin vertex and makes a second mesh of positions and normals only, which starts
 * out in the bind pose. On drawing, RenderGeometry poses the skeleton, rewrites this node's group
 * in that second mesh through the joint matrices and then renders the emitter. Nodes with the same
 * skin mesh can share the second mesh, and each holds its own reference to it. Unsuitable mesh
 * data is logged and does not fail the load; the node then emits nothing or does not follow the
 * skin.
 */
#include "scene/zparticleskinshapenode2.h"

#include <cstring>

#include "character/zcharskeleton.h"
#include "gfx2/zgfxserver2.h"
#include "gfx2/zmesh2.h"
#include "kernel/zassert.h"
#include "kernel/zclass.h"
#include "kernel/zlog.h"
#include "kernel/zmodule.h"

namespace
{
void zparticleskinshapenode2_initcmds(zClass* cl)
{
    cl->BeginCmds();
    zParticleEffect::AddCmds(cl);
    cl->EndCmds();
}

// Three floats of position and three of normal: the width of 6 that UpdateEmitterMesh insists on
// and MakeEmitterMesh steps by.
const int EmitterMeshComponents = zMesh2::Coord | zMesh2::Normal;
const int ParticleSkinComponents = zMesh2::Coord | zMesh2::Normal | zMesh2::JIndices;
// far beyond any skeleton; keeps the float to int conversion of mesh data defined
const float MaxJointNumber = 65536.0f;

// The skin's vertices hold a position, a normal and joint numbers, within the vertex width the
// mesh data gives (a width smaller than its components would read into the next vertex).
bool IsSkinLayout(const zMesh2* mesh)
{
    // Further components are allowed, since the mask only has to contain these three, and so is a
    // vertex wider than its components need.
    return mesh->HasAllVertexComponents(ParticleSkinComponents) &&
           (zMesh2::GetVertexWidthFromMask(mesh->GetVertexComponents()) <= mesh->GetVertexWidth());
}
}

z_implement_class(zparticleskinshapenode2, zParticleSkinShapeNode2, "zcharacter3skinshapenode",
                  zparticleskinshapenode2_initcmds)

zParticleSkinShapeNode2::zParticleSkinShapeNode2() :
    reported(false)
{
}

zParticleSkinShapeNode2::~zParticleSkinShapeNode2()
{
    // The reference is still held here if the resources were not unloaded first. It is absent when
    // no copy was ever made.
    if (this->refEmitterMesh.isvalid())
    {
        this->refEmitterMesh->Release();
        this->refEmitterMesh.set(nullptr);
    }
}

int zParticleSkinShapeNode2::GetMeshUsage() const
{
    return 2;
}

// Null as long as no load has produced a copy, and again after unloading. RenderTransform passes
// that null on, while UpdateEmitterMesh stops at it.
zMesh2* zParticleSkinShapeNode2::GetEmitterMesh() const
{
    return this->refEmitterMesh.isvalid() ? this->refEmitterMesh.get() : nullptr;
}

// The vertex must lie within the array filled by the last load. A result of -1 marks a vertex
// whose joint number was unusable.
int zParticleSkinShapeNode2::GetVertexJoint(int vertex) const
{
    return this->vertexJoints[vertex];
}

const zCharJoint& zParticleSkinShapeNode2::JointAt(const zCharSkeleton* skeleton, int index)
{
    return skeleton->GetJoint(index);
}

void zParticleSkinShapeNode2::ReportOnce(const char* text)
{
    // One flag serves all texts, so the first problem reported silences any later one of this
    // node. Without it the log would grow with every frame, and with every vertex in the joint
    // check.
    if (!this->reported)
    {
        LogPrintf("zParticleSkinShapeNode2 '%s': %s\n", this->GetName(), text);
        this->reported = true;
    }
}

//------------------------------------------------------------------------------
bool zParticleSkinShapeNode2::LoadResources()
{
    // The base class goes first because the skin mesh read below is one of its resources.
    if (!zCharacter3SkinShapeNode::LoadResources())
    {
        return false;
    }
    // loaded again without an unload (a new skin mesh): the copy of the old one is let go
    if (this->refEmitterMesh.isvalid())
    {
        this->refEmitterMesh->Release();
        this->refEmitterMesh.set(nullptr);
    }
    zMesh2* src = this->GetMeshObject();
    if (!src)
    {
        // logged by the shape node; the node emits nothing
        return true;
    }
    if (!IsSkinLayout(src))
    {
        LogPrintf("zParticleSkinShapeNode2 '%s': skin mesh '%s' has no coordinates, normals or joint indices, "
                  "the node emits nothing\n",
                  this->GetName(), src->GetFilename().Get());
        // This still counts as success, since the shape's own resources are loaded. Only the
        // emitter mesh stays absent.
        return true;
    }
    // The joint numbers belong to the node and not to the copy, so they are read even when another
    // node has already made the copy.
    this->ReadVertexJoints(src);

    zString name = src->GetFilename();
    if (name.IsEmpty())
    {
        // a mesh built in code has no file: its own resource name keeps its copy apart
        name = src->GetName();
    }
    // The suffix keeps the copy from being taken for the skin mesh itself: "a.mesh" gives
    // "a.mesh_pssn2". Nodes with the same skin arrive at the same name and so at the same copy.
    name.Append("_pssn2");
    zMesh2* dst = zGfxServer2::Instance()->NewMesh(name.Get());
    z_assert(dst);
    // A copy that is already loaded was filled by an earlier user and is taken as it is. When
    // making it fails, the reference from NewMesh is given back at once, because the node does not
    // keep the mesh.
    if (!dst->IsLoaded() && !this->MakeEmitterMesh(src, dst))
    {
        dst->Release();
        return true;
    }
    // From here on the node owns the reference from NewMesh; reloading, unloading and the
    // destructor each give it back and clear the pointer, so it is not released twice.
    this->refEmitterMesh.set(dst);
    return true;
}

void zParticleSkinShapeNode2::UnloadResources()
{
    // The skin mesh is kept: other nodes' copies were made from it, and the node reads its
    // joints again only when it loads again.
    zMaterialNode::UnloadResources();
    if (this->refEmitterMesh.isvalid())
    {
        this->refEmitterMesh->Release();
        this->refEmitterMesh.set(nullptr);
    }
    this->vertexJoints.SetSize(0);
}

// Fills one entry per vertex of the whole mesh, not just of this node's group, so that a mesh
// vertex number can be used directly as the index.
void zParticleSkinShapeNode2::ReadVertexJoints(zMesh2* src)
{
    const int numVertices = src->GetNumVertices();
    this->vertexJoints.SetSize(numVertices);
    if (0 == numVertices)
    {
        return;
    }
    // Width and offset count floats, not bytes. With a width of 10 and an offset of 6, the joint
    // number of vertex 2 is float 2 * 10 + 6 = 26.
    const int width = src->GetVertexWidth();
    const int offset = src->GetVertexComponentOffset(zMesh2::JIndices);
    const float* vertices = src->LockVertices();
    if (!vertices)
    {
        this->vertexJoints.Fill(-1);
        if (vertices)
        {
            src->UnlockVertices();
        }
        return;
    }
    for (int i = 0; i < numVertices; i++)
    {
        // Only the first float of the component is read, so a vertex follows a single joint. The
        // fraction is cut off: 3.0 gives 3, while -1.0 and 65536.0 both give -1.
        const float f = vertices[i * width + offset];
        // the comparisons are false for a NaN too
        this->vertexJoints[i] = ((f >= 0.0f) && (f < MaxJointNumber)) ? static_cast<int>(f) : -1;
    }
    src->UnlockVertices();
}

// Vertices, indices and groups keep the numbering of the skin mesh, so vertex i and group g mean
// the same in both meshes. UpdateEmitterMesh depends on this when it writes vertex i from vertex
// i. False makes LoadResources drop the copy.
bool zParticleSkinShapeNode2::MakeEmitterMesh(zMesh2* src, zMesh2* dst)
{
    const int numVertices = src->GetNumVertices();
    const int numIndices = src->GetNumIndices();
    const int numGroups = src->GetNumGroups();
    if ((numVertices <= 0) || (numIndices <= 0) || (numGroups <= 0))
    {
        LogPrintf("zParticleSkinShapeNode2 '%s': skin mesh '%s' has no triangles to emit from\n", this->GetName(),
                  src->GetFilename().Get());
        return false;
    }
    // The same usage that GetMeshUsage returns for the skin mesh.
    dst->SetUsage(2);
    dst->SetVertexComponents(EmitterMeshComponents);
    dst->SetVertexWidth(zMesh2::GetVertexWidthFromMask(EmitterMeshComponents));
    dst->SetNumVertices(numVertices);
    dst->SetNumIndices(numIndices);
    dst->SetNumGroups(numGroups);
    for (int i = 0; i < numGroups; i++)
    {
        dst->GetGroup(i) = src->GetGroup(i);
    }
    // Layout and counts are set before loading, and the buffers are locked only after it.
    if (!dst->Load())
    {
        LogPrintf("zParticleSkinShapeNode2 '%s': the emitter mesh '%s' could not be made\n", this->GetName(),
                  dst->GetName());
        return false;
    }
    // Each lock is checked and undone separately, so that one failing does not leave the other
    // buffer locked.
    const uint16_t* srcIndices = src->LockIndices();
    uint16_t* dstIndices = dst->LockIndices();
    if (srcIndices && dstIndices)
    {
        // The size is in bytes and an index takes two of them: 300 indices are 600 bytes.
        std::memcpy(dstIndices, srcIndices, size_t(numIndices) * sizeof(uint16_t));
    }
    if (dstIndices)
    {
        dst->UnlockIndices();
    }
    if (srcIndices)
    {
        src->UnlockIndices();
    }
    // Until the first pose the copy holds the bind pose, so that a node invisible from its
    // first frame on emits from the skin as modelled rather than from undefined data.
    const float* srcVertices = src->LockVertices();
    float* dstVertices = dst->LockVertices();
    if (srcVertices && dstVertices)
    {
        const int srcWidth = src->GetVertexWidth();
        const int normal = src->GetVertexComponentOffset(zMesh2::Normal);
        for (int i = 0; i < numVertices; i++)
        {
            // The position is taken from the start of the source vertex, the normal from its own
            // offset. In the copy vertex 2 starts at float 12 and its normal at float 15.
            const float* s = srcVertices + i * srcWidth;
            float* d = dstVertices + i * 6;
            std::memcpy(d, s, 3 * sizeof(float));
            std::memcpy(d + 3, s + normal, 3 * sizeof(float));
        }
    }
    if (dstVertices)
    {
        dst->UnlockVertices();
    }
    if (srcVertices)
    {
        src->UnlockVertices();
    }
    return true;
}

//------------------------------------------------------------------------------
bool zParticleSkinShapeNode2::UpdateEmitterMesh()
{
    // False at any of the checks leaves the copy with what it last held: the bind pose, or the
    // last pose written to it.
    const zCharSkeleton* skeleton = this->GetCharSkeleton();
    if (!skeleton)
    {
        this->ReportOnce("no skeleton (is the skin animator set?), emitting from the bind pose");
        return false;
    }
    zMesh2* src = this->GetMeshObject();
    zMesh2* dst = this->GetEmitterMesh();
    if (!src || !dst)
    {
        return false;
    }
    const int groupIndex = this->GetGroupIndex();
    // The index has to be proven for both meshes before GetGroup is called on them below.
    if ((groupIndex < 0) || (groupIndex >= src->GetNumGroups()) || (groupIndex >= dst->GetNumGroups()))
    {
        this->ReportOnce("mesh group index out of range, the particles do not follow the skin");
        return false;
    }
    // Only the vertices of this node's group are rewritten, the rest of the copy stays untouched.
    // With first 100 and num 50 these are vertices 100 to 149.
    const zMeshGroup& srcGroup = src->GetGroup(groupIndex);
    const zMeshGroup& dstGroup = dst->GetGroup(groupIndex);
    const int first = srcGroup.GetFirstVertex();
    const int num = srcGroup.GetNumVertices();
    const int srcWidth = src->GetVertexWidth();
    const int dstWidth = dst->GetVertexWidth();
    // the group's range is mesh data: it must lie within both meshes and the joint array
    const bool fits = (num == dstGroup.GetNumVertices()) && (first == dstGroup.GetFirstVertex()) && (first >= 0) &&
                      (num >= 0) && (first + num <= src->GetNumVertices()) &&
                      (first + num <= dst->GetNumVertices()) && (first + num <= this->vertexJoints.Size()) &&
                      (6 == dstWidth) && IsSkinLayout(src);
    // For that same group, each mesh and the joint array must hold at least 150 entries. These
    // checks are what lets the loop below index without testing again.
    if (!fits)
    {
        this->ReportOnce("skin mesh and emitter mesh do not fit each other, the particles do not follow the skin");
        return false;
    }
    // An empty group has nothing to pose, which is no error, so neither mesh is locked.
    if (0 == num)
    {
        return true;
    }
    const float* srcVertices = src->LockVertices();
    float* dstVertices = dst->LockVertices();
    if (srcVertices && dstVertices)
    {
        const int normal = src->GetVertexComponentOffset(zMesh2::Normal);
        const int numJoints = skeleton->GetNumJoints();
        for (int i = first; i < first + num; i++)
        {
            const float* s = srcVertices + i * srcWidth;
            float* d = dstVertices + i * dstWidth;
            vector3 pos(s[0], s[1], s[2]);
            vector3 nrm(s[normal], s[normal + 1], s[normal + 2]);
            const int joint = this->vertexJoints[i];
            // Loading could only bound the number roughly; the skeleton's real size is known here.
            // With 40 joints, 39 is the last one accepted, and both 40 and -1 leave the vertex
            // unposed.
            if ((joint >= 0) && (joint < numJoints))
            {
                const zCharJoint& j = JointAt(skeleton, joint);
                // The position goes through the 4x4 matrix, which also moves it. The normal is a
                // direction and goes through the 3x3 matrix, which has no translation.
                pos = pos * j.skinMatrix44;
                nrm = nrm * j.skinMatrix33;
            }
            else
            {
                this->ReportOnce("a vertex names a joint outside the skeleton and stays in its bind pose");
            }
            d[0] = pos.x;
            d[1] = pos.y;
            d[2] = pos.z;
            d[3] = nrm.x;
            d[4] = nrm.y;
            d[5] = nrm.z;
        }
    }
    if (dstVertices)
    {
        dst->UnlockVertices();
    }
    if (srcVertices)
    {
        src->UnlockVertices();
    }
    return true;
}

//------------------------------------------------------------------------------
void zParticleSkinShapeNode2::RenderContextCreated(zRenderContext* renderContext)
{
    zCharacter3SkinShapeNode::RenderContextCreated(renderContext);
    this->CreateEmitter(this, renderContext);
}

void zParticleSkinShapeNode2::RenderContextDestroyed(zRenderContext* renderContext)
{
    zCharacter3SkinShapeNode::RenderContextDestroyed(renderContext);
    this->DeleteEmitter(renderContext);
}

bool zParticleSkinShapeNode2::RenderTransform(zSceneServer* sceneServer, zRenderContext* renderContext,
                                              const matrix44& parentMatrix)
{
    // The effect gets the posed copy here, not the skin mesh. The skin's group index remains right
    // because the groups were copied one for one.
    this->RenderEffectTransform(this, sceneServer, renderContext, parentMatrix, this->GetEmitterMesh(),
                                this->GetGroupIndex());
    return true;
}

bool zParticleSkinShapeNode2::ApplyGeometry(zSceneServer* /*sceneServer*/)
{
    return true;
}

bool zParticleSkinShapeNode2::RenderGeometry(zSceneServer* sceneServer, zRenderContext* renderContext)
{
    z_assert(sceneServer);
    z_assert(renderContext);
    // Must come before UpdateEmitterMesh, which reads the joints' skin matrices. It runs for an
    // invisible node too.
    this->PoseSkeleton(renderContext);
    const float curTime = this->GetRenderTime(renderContext);
    zParticle2Emitter* emitter = this->GetEmitter(renderContext);
    if (emitter && !this->GetInvisible())
    {
        // Posing directly before rendering matters because another node sharing the copy may have
        // written its own pose there. The result is not needed: if the update fails, the emitter
        // renders from what the copy holds. An invisible node skips the work.
        this->UpdateEmitterMesh();
        emitter->Render(curTime);
    }
    return true;
}

bool zParticleSkinShapeNode2::RenderShader(zSceneServer* sceneServer, zShader2* shader,
                                           zRenderContext* renderContext)
{
    this->ApplyEffectShaderParams(shader, renderContext);
    return zCharacter3SkinShapeNode::RenderShader(sceneServer, shader, renderContext);
}

bool zParticleSkinShapeNode2::SaveCmds(zPersistServer* ps)
{
    // The particle settings are added only after the base class has saved its own commands.
    if (!zCharacter3SkinShapeNode::SaveCmds(ps))
    {
        return false;
    }
    this->SaveEffectCmds(ps, this);
    return true;
}
