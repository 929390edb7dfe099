/*
 * Builds the indices of a shadow volume on the CPU, from a mesh whose vertices come in pairs: the
 * original and, at the next index, its extruded copy. DescribeShadowMesh, CopyShadowGroup and
 * FillShadowMesh prepare such a mesh. Initialize sets up the faces and the index buffer, and
 * UpdateFaceLitFlags then flags each face by the light. WriteShadowVolume turns the flags into
 * sides and caps and sets the ranges that DrawShadowVolume draws. UnloadShared undoes Initialize.
 */
#include "shadow2/zshadowcaster2.h"

#include <algorithm>

#include "gfx2/zgfxserver2.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "kernel/zmodule.h"
#include "shadow2/zshadowserver2.h"

z_implement_class(zshadowcaster2, zShadowCaster2, "zresource", nullptr)

namespace
{
// no light seen yet: no real light type has this value
const int NoLightType = 4;
// Movements of the light vector within this tolerance do not count as a change in LightChanged.
const float LightTolerance = 0.001f;
}

//------------------------------------------------------------------------------
zShadowCaster2::zShadowCaster2() :
    meshGroupIndex(0),
    lastLightType(NoLightType),
    indexBufferStart(nullptr),
    indexBufferCurrent(nullptr),
    indexBufferEnd(nullptr),
    writeMesh(nullptr),
    meshIndices(nullptr),
    meshEdges(nullptr),
    overflowReported(false),
    drawNumIndices(0)
{
}

zShadowCaster2::~zShadowCaster2()
{
    this->Unload();
}

void zShadowCaster2::SetupShadowVolume(const zLight&, const matrix44&)
{
}

void zShadowCaster2::RenderShadowVolume()
{
}

zMesh2* zShadowCaster2::GetIndexBuffer() const
{
    return this->refIndexBuffer.get_unsafe();
}

//------------------------------------------------------------------------------
bool zShadowCaster2::UseZFail()
{
    zShadowServer2* shadowServer = zShadowServer2::InstanceIfAny();
    // Without a shadow server z-fail is assumed, so the caps are written too.
    return shadowServer ? shadowServer->GetUseZFail() : true;
}

int zShadowCaster2::IndexBufferSize(zMesh2* mesh)
{
    // Every face lands in exactly one cap and every edge gives at most one side quad, so a
    // group needs at most 6 indices per edge plus its own indices. A closed mesh stays within
    // four times its indices; open meshes with many border edges do not.
    int size = 4 * mesh->GetNumIndices();
    for (int i = 0; i < mesh->GetNumGroups(); i++)
    {
        const zMeshGroup& group = mesh->GetGroup(i);
        // A single triangle has 3 indices and 3 border edges: four times its indices is 12, but
        // its sides and cap can take 6 * 3 + 3 = 21. The largest group counts, because the buffer
        // is named after the file and not after the group.
        size = std::max(size, 6 * group.GetNumEdges() + group.GetNumIndices());
    }
    return size;
}

void zShadowCaster2::Initialize(zMesh2* mesh)
{
    z_assert(mesh);
    // A second call needs UnloadShared first, which clears both the buffer and the faces.
    z_assert(!this->refIndexBuffer.isvalid());
    z_assert(0 == this->faces.Size());

    const zMeshGroup& group = mesh->GetGroup(this->meshGroupIndex);
    this->faces.SetSize(group.GetNumIndices() / 3);
    this->UpdateFaceNormals(mesh);

    zString ibName = this->GetFilename();
    ibName += "_ib";
    zMesh2* indexBuffer = zGfxServer2::Instance()->NewMesh(ibName.Get());
    z_assert(indexBuffer);
    // A buffer that is already loaded under this name is used as it is, with the size it has;
    // WriteTriangle guards against one that is too small.
    if (!indexBuffer->IsLoaded())
    {
        indexBuffer->SetVertexUsage(zMesh2::Dynamic | zMesh2::NeedsVertexShader);
        indexBuffer->SetIndexUsage(zMesh2::Dynamic | zMesh2::NeedsVertexShader);
        indexBuffer->SetVertexComponents(0);
        indexBuffer->SetNumVertices(0);
        indexBuffer->SetNumEdges(0);
        indexBuffer->SetNumIndices(IndexBufferSize(mesh));
        indexBuffer->Load();
    }
    this->refIndexBuffer.set(indexBuffer);
    // Makes the next LightChanged return true, so that the first light is not missed.
    this->lastLightType = NoLightType;
}

void zShadowCaster2::UpdateFaceNormals(zMesh2* mesh)
{
    const zMeshGroup& meshGroup = mesh->GetGroup(this->meshGroupIndex);
    const int numFaces = this->faces.Size();
    z_assert(meshGroup.GetNumIndices() == (numFaces * 3));

    const float* vertices = mesh->LockVertices();
    const uint16_t* indices = mesh->LockIndices();
    const int width = mesh->GetVertexWidth();
    // The group only moves the start in the index list; the indices themselves count from the
    // first vertex of the mesh.
    const uint16_t* faceIndices = indices + meshGroup.GetFirstIndex();
    for (int f = 0; f < numFaces; f++, faceIndices += 3)
    {
        const float* v0 = vertices + faceIndices[0] * width;
        const float* v1 = vertices + faceIndices[1] * width;
        const float* v2 = vertices + faceIndices[2] * width;
        const vector3 p0(v0[0], v0[1], v0[2]);
        const vector3 p1(v1[0], v1[1], v1[2]);
        const vector3 p2(v2[0], v2[1], v2[2]);
        Face& face = this->faces[f];
        // The winding decides the side: for (0,0,0), (1,0,0), (0,1,0) the normal is (0,0,1).
        face.normal = cross(p1 - p0, p2 - p0);
        face.normal.norm();
        // Any point of the face's plane would do for the point light test in UpdateFaceLitFlags;
        // the first corner is at hand.
        face.point = p0;
    }
    mesh->UnlockIndices();
    mesh->UnlockVertices();
}

//------------------------------------------------------------------------------
bool zShadowCaster2::LightChanged(const zLight& light, const matrix44& lightMatrix)
{
    const int type = light.GetType();
    // A directional light is compared by its axis alone, so moving it changes nothing; other types
    // are compared by position alone, so turning them changes nothing.
    const vector3 v = (zLight::Directional == type) ? lightMatrix.z_axis() : lightMatrix.translation();
    // The stored vector is not updated on this path, so slow drift adds up: after two steps of
    // 0.0006 along one axis the difference is 0.0012 and counts as a change.
    if ((type == this->lastLightType) && v.isequal(this->lastLightVector, LightTolerance))
    {
        return false;
    }
    this->lastLightType = type;
    this->lastLightVector = v;
    return true;
}

void zShadowCaster2::UpdateFaceLitFlags(const zLight& light, const matrix44& lightMatrix)
{
    const int numFaces = this->faces.Size();
    if (zLight::Directional == light.GetType())
    {
        // Normals are compared with this axis directly, so the light matrix must be given in the
        // space of the mesh's vertices.
        const vector3 dir = lightMatrix.z_axis();
        for (int f = 0; f < numFaces; f++)
        {
            Face& face = this->faces[f];
            face.flag = dot(face.normal, dir) > 0.0f;
        }
    }
    else if (zLight::Point == light.GetType())
    {
        const vector3 pos = lightMatrix.translation();
        for (int f = 0; f < numFaces; f++)
        {
            Face& face = this->faces[f];
            // The vector runs from the light to the face. With the light at (0,0,5) and a face
            // through the origin with normal (0,0,1), the product is -5 and the flag is false; a
            // face seen exactly edge-on gives 0 and is not flagged either.
            face.flag = dot(face.normal, face.point - pos) > 0.0f;
        }
    }
    else
    {
        FatalError("zShadowCaster2::UpdateFaceLitFlags(): unsupported light type!\n");
    }
}

//------------------------------------------------------------------------------
void zShadowCaster2::WriteShadowVolume(zMesh2* mesh)
{
    this->BeginWriteIndices(mesh);
    this->WriteSides();
    // The z-fail method counts correctly only for a closed volume, so it needs both caps besides
    // the sides.
    if (UseZFail())
    {
        this->WriteCap(true);
        this->WriteCap(false);
    }
    this->EndWriteIndices();

    const zMeshGroup& group = mesh->GetGroup(this->meshGroupIndex);
    zGfxServer2* gfxServer = zGfxServer2::Instance();
    // Vertices come from the mesh and indices from the caster's own buffer. This must follow
    // EndWriteIndices, which unlocks that buffer and sets drawNumIndices.
    gfxServer->SetMesh(mesh, this->refIndexBuffer.get());
    gfxServer->SetVertexRange(group.GetFirstVertex(), group.GetNumVertices());
    gfxServer->SetIndexRange(0, this->drawNumIndices);
}

void zShadowCaster2::BeginWriteIndices(zMesh2* mesh)
{
    // A begin without its EndWriteIndices, which resets the pointer, is caught here.
    z_assert(0 == this->indexBufferStart);
    z_assert(mesh);
    zMesh2* indexBuffer = this->refIndexBuffer.get();
    this->indexBufferStart = indexBuffer->LockIndices();
    z_assert(this->indexBufferStart);
    this->indexBufferCurrent = this->indexBufferStart;
    // Points just past the last index; WriteTriangle measures the remaining room from it.
    this->indexBufferEnd = this->indexBufferStart + indexBuffer->GetNumIndices();
    this->drawNumIndices = 0;
    this->writeMesh = mesh;
    this->meshIndices = mesh->LockIndices();
    // a mesh without edges casts caps only
    this->meshEdges = (mesh->GetNumEdges() > 0) ? mesh->LockEdges() : nullptr;
}

int zShadowCaster2::GroupFace(uint16_t meshFace) const
{
    // faces of other groups are not this caster's: their edges count as open borders
    const int firstFace = this->writeMesh->GetGroup(this->meshGroupIndex).GetFirstIndex() / 3;
    // Edges name faces by their number in the whole mesh. In a group whose first index is 36 the
    // first face is 12, so mesh face 15 becomes face 3 of this caster.
    const int f = int(meshFace) - firstFace;
    return ((zMeshEdge::NoFace != meshFace) && (f >= 0) && (f < this->faces.Size())) ? f : -1;
}

void zShadowCaster2::WriteSides()
{
    const zMeshGroup& group = this->writeMesh->GetGroup(this->meshGroupIndex);
    if (!this->meshEdges)
    {
        return;
    }
    const int endEdge = group.GetFirstEdge() + group.GetNumEdges();
    for (int e = group.GetFirstEdge(); e < endEdge; e++)
    {
        const zMeshEdge& edge = this->meshEdges[e];
        const int f0 = this->GroupFace(edge.face0);
        const int f1 = this->GroupFace(edge.face1);
        bool forward;
        if (f0 < 0)
        {
            if (f1 < 0)
            {
                // an edge of no face of the group has no side
                continue;
            }
            forward = this->faces[f1].flag;
        }
        else
        {
            // Two faces with equal flags have no outline between them. An edge with just one face
            // in the group always gets a side, as nothing closes the volume there.
            if ((f1 >= 0) && (this->faces[f0].flag == this->faces[f1].flag))
            {
                continue;
            }
            forward = this->faces[f0].flag;
        }
        // The extruded copy of a vertex is the index after it. An edge from 6 to 14 in forward
        // direction gives the triangles 6, 14, 7 and 14, 15, 7, which together form the side quad.
        const uint16_t r = forward ? edge.vertex0 : edge.vertex1;
        const uint16_t s = forward ? edge.vertex1 : edge.vertex0;
        this->WriteTriangle(r, s, uint16_t(r + 1));
        this->WriteTriangle(s, uint16_t(s + 1), uint16_t(r + 1));
    }
}

void zShadowCaster2::WriteCap(bool back)
{
    const zMeshGroup& group = this->writeMesh->GetGroup(this->meshGroupIndex);
    const uint16_t* faceIndices = this->meshIndices + group.GetFirstIndex();
    const int numFaces = this->faces.Size();
    for (int f = 0; f < numFaces; f++, faceIndices += 3)
    {
        // Unflagged faces form the back cap from the extruded copies, flagged ones the front cap
        // from the originals. Both swap the last two corners to turn the winding round: the face
        // 0, 2, 4 gives 1, 5, 3 at the back or 0, 4, 2 at the front.
        const bool flag = this->faces[f].flag;
        if (back && !flag)
        {
            this->WriteTriangle(uint16_t(faceIndices[0] + 1), uint16_t(faceIndices[2] + 1),
                                uint16_t(faceIndices[1] + 1));
        }
        else if (!back && flag)
        {
            this->WriteTriangle(faceIndices[0], faceIndices[2], faceIndices[1]);
        }
    }
}

void zShadowCaster2::WriteTriangle(uint16_t a, uint16_t b, uint16_t c)
{
    // The buffer is sized for the worst case of its mesh; a buffer of the same name made
    // smaller elsewhere still must not be overrun, so the volume is then drawn incomplete.
    if ((this->indexBufferEnd - this->indexBufferCurrent) < 3)
    {
        // Logged once per caster, since each further triangle of the volume would end up here as
        // well.
        if (!this->overflowReported)
        {
            this->overflowReported = true;
            zString name = this->GetFilename();
            LogPrintf("zShadowCaster2: the shadow volume of '%s' does not fit its index buffer of %d "
                      "indices; the rest is not drawn!\n",
                      name.Get(), int(this->indexBufferEnd - this->indexBufferStart));
        }
        return;
    }
    this->indexBufferCurrent[0] = a;
    this->indexBufferCurrent[1] = b;
    this->indexBufferCurrent[2] = c;
    this->indexBufferCurrent += 3;
}

void zShadowCaster2::EndWriteIndices()
{
    z_assert(this->indexBufferStart);
    z_assert(0 == this->drawNumIndices);
    // The edges were locked only if the mesh has some.
    if (this->meshEdges)
    {
        this->writeMesh->UnlockEdges();
    }
    this->writeMesh->UnlockIndices();
    this->refIndexBuffer->UnlockIndices();
    // Counts indices, not triangles, and must be taken before the pointers are cleared.
    this->drawNumIndices = int(this->indexBufferCurrent - this->indexBufferStart);
    this->indexBufferStart = nullptr;
    this->indexBufferCurrent = nullptr;
    this->indexBufferEnd = nullptr;
    this->writeMesh = nullptr;
    this->meshIndices = nullptr;
    this->meshEdges = nullptr;
}

//------------------------------------------------------------------------------
void zShadowCaster2::DescribeShadowMesh(zMesh2* shadowMesh, int vertexUsage, int numSrcVertices, int numIndices,
                                        int numEdges, int numGroups)
{
    shadowMesh->SetVertexUsage(vertexUsage);
    shadowMesh->SetIndexUsage(zMesh2::CpuOnly);
    shadowMesh->SetVertexComponents(zMesh2::Coord4);
    shadowMesh->SetVertexWidth(4);
    // Room for each source vertex and its extruded copy, four floats apiece. Indices and edges
    // keep their number, because the sides and caps go to the caster's index buffer.
    shadowMesh->SetNumVertices(2 * numSrcVertices);
    shadowMesh->SetNumIndices(numIndices);
    shadowMesh->SetNumEdges(numEdges);
    shadowMesh->SetNumGroups(numGroups);
}

void zShadowCaster2::CopyShadowGroup(zMeshGroup& dst, const zMeshGroup& src)
{
    // The index and edge ranges carry over unchanged; only the vertex range doubles, so a group
    // starting at vertex 10 now starts at 20.
    dst = src;
    dst.SetFirstVertex(2 * src.GetFirstVertex());
    dst.SetNumVertices(2 * src.GetNumVertices());
}

void zShadowCaster2::FillShadowMesh(zMesh2* shadowMesh, const float* srcVertices, int srcStride,
                                    const uint16_t* srcIndices, const zMeshEdge* srcEdges)
{
    float* dst = shadowMesh->LockVertices();
    const int numSrcVertices = shadowMesh->GetNumVertices() / 2;
    // srcStride counts floats. Each step writes two vertices of four floats: source vertex 3
    // becomes vertex 6 with w = 0 and vertex 7 with w = 1.
    for (int i = 0; i < numSrcVertices; i++, srcVertices += srcStride, dst += 8)
    {
        dst[0] = dst[4] = srcVertices[0];
        dst[1] = dst[5] = srcVertices[1];
        dst[2] = dst[6] = srcVertices[2];
        dst[3] = 0.0f;
        dst[7] = 1.0f;
    }
    shadowMesh->UnlockVertices();

    uint16_t* indices = shadowMesh->LockIndices();
    const int numIndices = shadowMesh->GetNumIndices();
    for (int i = 0; i < numIndices; i++)
    {
        // Points at the original of the pair, so shadow mesh indices are even and WriteSides and
        // WriteCap reach the copy by adding 1.
        indices[i] = uint16_t(2 * srcIndices[i]);
    }
    shadowMesh->UnlockIndices();

    const int numEdges = shadowMesh->GetNumEdges();
    if (numEdges > 0)
    {
        zMeshEdge* edges = shadowMesh->LockEdges();
        for (int i = 0; i < numEdges; i++)
        {
            // The face numbers stay valid, as the order of the faces does not change; only the
            // vertices need doubling.
            edges[i] = srcEdges[i];
            edges[i].vertex0 = uint16_t(2 * srcEdges[i].vertex0);
            edges[i].vertex1 = uint16_t(2 * srcEdges[i].vertex1);
        }
        shadowMesh->UnlockEdges();
    }
}

// Must hold before FillShadowMesh, which cuts the doubled indices to 16 bits. With 32768 source
// vertices the last copy has index 2 * 32767 + 1 = 65535, the highest that fits.
bool zShadowCaster2::CheckShadowVertexCount(const zString& name, int numSrcVertices)
{
    // the extruded copy of the last vertex must still have a 16-bit index
    if (2 * numSrcVertices > 65536)
    {
        LogPrintf("zShadowCaster2: '%s' has %d vertices; a shadow mesh holds at most 32768!\n", name.Get(),
                  numSrcVertices);
        return false;
    }
    return true;
}

//------------------------------------------------------------------------------
void zShadowCaster2::DrawShadowVolume()
{
    // Relies on the mesh and ranges that WriteShadowVolume has set in the graphics server, so no
    // other mesh may be set in between.
    zGfxServer2::Instance()->DrawIndexedNS(zGfxServer2::TriangleList);
}

void zShadowCaster2::UnloadShared()
{
    z_assert(this->refIndexBuffer.isvalid());
    z_assert(this->faces.Size() > 0);
    this->faces.Delete();
    // The pointer is fetched before the reference is cleared, as it is still needed for the
    // release. Releasing gives up what NewMesh returned in Initialize.
    zMesh2* indexBuffer = this->refIndexBuffer.get();
    this->refIndexBuffer.set(nullptr);
    indexBuffer->Release();
    this->SetState(Unloaded);
}
