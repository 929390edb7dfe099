/*
 * Lends out the vertex buffer of a mesh for geometry that is rewritten often, and draws it batch
 * by batch. Initialize has to come first: it gets a mesh from the graphics server, shared by name
 * or not, and loads it with buffers of fixed size. Non-indexed drawing then runs through Begin, a
 * Swap for each full buffer and a closing End. The buffer stays locked between these calls, so the
 * caller can write through the pointer it was given.
 */
#include "gfx2/zdynamicmesh.h"

#include "gfx2/zmesh2.h"
#include "kernel/zassert.h"

namespace
{
// usage bit 16 has no name; it only tells dynamic meshes apart
constexpr int UnnamedUsage16 = 16;
}

//------------------------------------------------------------------------------
zDynamicMesh::zDynamicMesh() :
    indexedRendering(true),
    primitiveType(zGfxServer2::TriangleList)
{
}

zDynamicMesh::~zDynamicMesh()
{
    zMesh2* m = this->mesh.get_unsafe();
    if (m)
    {
        // Cleared before the release, so the reference does not outlive the mesh it points to.
        this->mesh.set(nullptr);
        m->Release();
    }
}

//------------------------------------------------------------------------------
bool zDynamicMesh::Initialize(zGfxServer2::PrimitiveType primType, int vertexComponents, int usage, bool indexed,
                              const zString& rsrcBaseName, bool shared)
{
    this->primitiveType = primType;
    this->indexedRendering = indexed;
    // A repeated call keeps the mesh it already has; if that is loaded, only the primitive type
    // and the indexing flag change.
    zMesh2* mesh = this->mesh.get_unsafe();
    if (!mesh)
    {
        zGfxServer2* gfxServer = zGfxServer2::Instance();
        if (shared)
        {
            z_assert(rsrcBaseName.Length() < 64);
            // One letter per flag. The letters repeat (Uv0 and Weights are both f), so users of
            // one base name must pass the same components, usage and indexing.
            const struct
            {
                int flags;
                bool usageFlag;
                char letter;
            } letters[] = {
                {zMesh2::Coord, false, 'a'},     {zMesh2::Normal, false, 'b'},   {zMesh2::Tangent, false, 'c'},
                {zMesh2::Binormal, false, 'd'},  {zMesh2::Color, false, 'e'},    {zMesh2::Uv0, false, 'f'},
                {zMesh2::Uv1, false, 'g'},       {zMesh2::Uv2, false, 'h'},      {zMesh2::Uv3, false, 'i'},
                {zMesh2::Weights, false, 'f'},   {zMesh2::JIndices, false, 'g'}, {UnnamedUsage16, true, 'h'},
                {zMesh2::RtPatches, true, 'i'},  {zMesh2::Points, true, 'j'},
            };
            zString name = rsrcBaseName;
            for (const auto& l : letters)
            {
                // With base name "foo", components Coord and Uv0, no named usage and indexing on,
                // the result is "fooafl".
                if ((l.usageFlag ? usage : vertexComponents) & l.flags)
                {
                    const char letter[2] = {l.letter, 0};
                    name.Append(letter);
                }
            }
            if (indexed)
            {
                name.Append("l");
            }
            mesh = gfxServer->NewMesh(name.Get());
        }
        else
        {
            mesh = gfxServer->NewMesh(nullptr);
        }
        z_assert(mesh);
        this->mesh.set(mesh);
    }
    if (mesh->IsLoaded())
    {
        // another user of the name has set it up
        return true;
    }
    mesh->SetVertexUsage(usage | zMesh2::Dynamic);
    mesh->SetIndexUsage(usage | zMesh2::Dynamic);
    mesh->SetVertexComponents(vertexComponents & zMesh2::AllComponents);
    mesh->SetVertexWidth(zMesh2::GetVertexWidthFromMask(vertexComponents & zMesh2::AllComponents));
    mesh->SetNumVertices(NumVertices);
    // A mesh without indices gets an index count of 0, which matches the non-indexed path of
    // Begin, Swap and End.
    mesh->SetNumIndices(indexed ? NumIndices : 0);
    // the file-less load: empty buffers of these counts
    mesh->Load();
    return true;
}

bool zDynamicMesh::IsValid() const
{
    zMesh2* m = this->mesh.get_unsafe();
    return m && m->IsLoaded();
}

zMesh2* zDynamicMesh::GetMesh() const
{
    return this->mesh.get_unsafe();
}

//------------------------------------------------------------------------------
void zDynamicMesh::Begin(float*& vertexPointer, int& maxVertices)
{
    z_assert(!this->indexedRendering);
    zMesh2* m = this->mesh.get();
    // The same mesh serves as vertex and index source, and stays set until End clears both.
    zGfxServer2::Instance()->SetMesh(m, m);
    vertexPointer = m->LockVertices();
    // This is the room in one batch; the caller must call Swap or End before writing past it.
    maxVertices = m->GetNumVertices();
}

void zDynamicMesh::Swap(int numVertices, float*& vertexPointer)
{
    z_assert(!this->indexedRendering);
    // The buffer is unlocked for the draw and locked again afterwards. The new lock may give
    // another address, so the caller must go on with the pointer returned here.
    this->mesh->UnlockVertices();
    this->Draw(numVertices);
    vertexPointer = this->mesh->LockVertices();
}

void zDynamicMesh::End(int numVertices)
{
    z_assert(!this->indexedRendering);
    this->mesh->UnlockVertices();
    // A count of 0 is fine here, for example when the last Swap has already drawn everything.
    if (numVertices > 0)
    {
        this->Draw(numVertices);
    }
    zGfxServer2::Instance()->SetMesh(nullptr, nullptr);
}

void zDynamicMesh::Draw(int numVertices)
{
    zGfxServer2* gfxServer = zGfxServer2::Instance();
    // Each batch is written from the start of the buffer, so the range begins at 0.
    gfxServer->SetVertexRange(0, numVertices);
    gfxServer->DrawNS(this->primitiveType);
}
