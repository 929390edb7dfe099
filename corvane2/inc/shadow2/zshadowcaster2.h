#pragma once
//------------------------------------------------------------------------------
//  zShadowCaster2: a resource that turns one group of a shadow mesh into a
//  stencil shadow volume for a light (script class "zshadowcaster2").
//
//  Shadow mesh layout: Coord4 vertices only; source vertex k becomes vertex
//  2k (w 0) and 2k+1 (w 1, the copy the shadow effect extrudes away from the
//  light). Indices and edge vertices are doubled, so index i names the
//  unextruded copy and i + 1 the extruded one.
//
//  Per light the caster flags the faces turned away from it and writes an
//  index list over the shadow mesh: the silhouette sides and, in Z-fail mode,
//  the back and front caps. The list goes into an index-only mesh that all
//  casters of one mesh file share and rewrite right before drawing.
//  The subclasses build the shadow mesh: zStaticShadowCaster2 from a mesh
//  file once, zSkinnedShadowCaster2 from a skinned mesh it re-skins on the CPU.
//------------------------------------------------------------------------------
#include <cstdint>

#include "gfx2/zlight.h"
#include "gfx2/zmesh2.h"
#include "kernel/zref.h"
#include "mathlib/matrix44.h"
#include "mathlib/vector3.h"
#include "resource/zresource.h"
#include "util/zfixedarray.h"

class zShadowCaster2 : public zResource
{
public:
    // one triangle of the casting group
    struct Face
    {
        vector3 normal;       // unit length (left as computed when degenerate)
        vector3 point;        // the triangle's first vertex
        bool flag = false;    // turned away from the current light
    };

    zShadowCaster2();
    // unloads first
    ~zShadowCaster2() override;
    // the object's own initialisation stays reachable beside the mesh's (protected, below)
    using zResource::Initialize;

    //--- virtual operations (nothing here) ------------------------------------------------
    // builds the index list for the light and sets the graphics server's mesh and ranges;
    // lightMatrix is the light's transform in the caster's model space
    virtual void SetupShadowVolume(const zLight& light, const matrix44& lightMatrix);
    // draws what the last SetupShadowVolume set, inside the current shader pass
    virtual void RenderShadowVolume();

    //--- configuration, before loading ----------------------------------------------------
    void SetMeshGroupIndex(int i) { this->meshGroupIndex = i; }
    int GetMeshGroupIndex() const { return this->meshGroupIndex; }

    //--- state, for the shadow server and tests --------------------------------------------
    int GetNumFaces() const { return this->faces.Size(); }
    const Face& GetFace(int i) const { return this->faces[i]; }
    // indices written by the last index list
    int GetDrawNumIndices() const { return this->drawNumIndices; }
    // the shared index-only mesh; null while unloaded
    zMesh2* GetIndexBuffer() const;

protected:
    // sizes the faces and computes them from the finished shadow mesh, then obtains the
    // shared index buffer; called by the subclasses' LoadResource
    void Initialize(zMesh2* mesh);
    // normals and points of the group's faces from the mesh's positions
    void UpdateFaceNormals(zMesh2* mesh);
    // true (and remembers the light) when type or vector differ from the last light seen
    bool LightChanged(const zLight& light, const matrix44& lightMatrix);
    // flags the faces turned away from the light; a spot light is fatal
    void UpdateFaceLitFlags(const zLight& light, const matrix44& lightMatrix);
    // sides (and caps in Z-fail mode) over the mesh, then the graphics server's mesh and ranges
    void WriteShadowVolume(zMesh2* mesh);
    // draws the range the last WriteShadowVolume set; the subclasses' RenderShadowVolume
    void DrawShadowVolume();
    // the shared part of UnloadResource; the subclasses release their meshes first
    void UnloadShared();

    //--- writing the index list -------------------------------------------------------------
    void BeginWriteIndices(zMesh2* mesh);
    void WriteSides();
    void WriteCap(bool back);
    void EndWriteIndices();

    //--- building a shadow mesh (both subclasses) --------------------------------------------
    // usage and the Coord4 layout for twice the source vertices, the counts and numGroups
    // zero groups; the caller copies the groups with CopyShadowGroup and then loads the mesh
    static void DescribeShadowMesh(zMesh2* shadowMesh, int vertexUsage, int numSrcVertices, int numIndices,
                                   int numEdges, int numGroups);
    // the source group with its vertex range doubled
    static void CopyShadowGroup(zMeshGroup& dst, const zMeshGroup& src);
    // fills the loaded shadow mesh: each source position (the first three of srcStride floats)
    // twice, w 0 then w 1; indices doubled; edges with their vertex indices doubled
    static void FillShadowMesh(zMesh2* shadowMesh, const float* srcVertices, int srcStride,
                               const uint16_t* srcIndices, const zMeshEdge* srcEdges);
    // false (and a log line) when the doubled vertices of a source mesh would not fit 16-bit indices
    static bool CheckShadowVertexCount(const zString& name, int numSrcVertices);

    // the shadow server's Z-fail switch; Z-fail when there is no shadow server
    static bool UseZFail();
    // indices the shared index buffer needs for the mesh: four times its indices, or more when
    // a group's sides and caps could need more (open meshes with many border edges)
    static int IndexBufferSize(zMesh2* mesh);

private:
    // writes one triangle when it fits the index buffer; reports the first that does not
    void WriteTriangle(uint16_t a, uint16_t b, uint16_t c);
    // face index of an edge relative to the group, or -1 when missing or outside the group
    int GroupFace(uint16_t meshFace) const;

    zRef<zMesh2> refIndexBuffer;   // one counted reference while loaded
    zFixedArray<Face> faces;
    int meshGroupIndex;
    int lastLightType;             // 4 while no light was seen
    vector3 lastLightVector;

    // while writing (between BeginWriteIndices and EndWriteIndices)
    uint16_t* indexBufferStart;    // locked indices of the index buffer; null while not writing
    uint16_t* indexBufferCurrent;
    uint16_t* indexBufferEnd;      // one past the last index the buffer holds
    zMesh2* writeMesh;             // not owned: the shadow mesh being read
    uint16_t* meshIndices;         // its locked indices
    zMeshEdge* meshEdges;          // its locked edges
    bool overflowReported;

    int drawNumIndices;
};
