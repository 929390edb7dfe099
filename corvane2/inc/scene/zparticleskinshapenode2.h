#pragma once
//------------------------------------------------------------------------------
//  zParticleSkinShapeNode2: a particle effect that emits from the surface of
//  an animated skin (fire on a body, dust from clothes). The skin mesh is
//  not drawn: before each draw the node poses a copy of the group's
//  positions and normals with the character's current skeleton, and the
//  context's emitter emits from that copy when the particle server next
//  updates it (so new particles start from the pose of the previous draw).
//
//  The copy (the emitter mesh, coordinates and normals only) is a shared
//  resource named after the skin mesh's file plus "_pssn2": every node over
//  the same skin file poses the same copy. Each vertex follows the first of
//  its joints alone; its weights and further joints are not read.
//
//  The skin mesh is never written: its joint numbers (floats in the mesh)
//  are read once, when the node loads, into an array of the node's own, so
//  the mesh stays usable by anything that draws it with float joints.
//  Joint numbers and vertex ranges come from mesh data: a vertex whose joint
//  is not in the skeleton stays in its bind pose, and meshes or groups that
//  do not fit each other emit from the last pose written (both logged once).
//------------------------------------------------------------------------------
#include "character/zcharacter3skinshapenode.h"
#include "kernel/zref.h"
#include "scene/zparticleeffect.h"
#include "util/zfixedarray.h"

class zCharJoint;

class zParticleSkinShapeNode2 : public zCharacter3SkinShapeNode, public zParticleEffect
{
public:
    zParticleSkinShapeNode2();
    ~zParticleSkinShapeNode2() override;

    // the skin node's commands, then the effect's
    bool SaveCmds(zPersistServer* ps) override;
    // textures and the skin mesh, then the shared emitter mesh (made by the first node of
    // the skin file, which writes its indices and the bind pose into it)
    bool LoadResources() override;
    // the textures and this node's hold on the emitter mesh; the skin mesh stays loaded
    void UnloadResources() override;
    void RenderContextCreated(zRenderContext* renderContext) override;
    void RenderContextDestroyed(zRenderContext* renderContext) override;
    // configures the context's emitter over the emitter mesh; particles are in world space
    bool RenderTransform(zSceneServer* sceneServer, zRenderContext* renderContext,
                         const matrix44& parentMatrix) override;
    // nothing to set: the skin is not drawn
    bool ApplyGeometry(zSceneServer* sceneServer) override;
    // poses the skeleton, then (unless invisible) the emitter mesh, and draws the particles
    bool RenderGeometry(zSceneServer* sceneServer, zRenderContext* renderContext) override;
    // "Swing" and "Switch0", then the skin node's parameters
    bool RenderShader(zSceneServer* sceneServer, zShader2* shader, zRenderContext* renderContext) override;
    // the skin mesh is read by the node, not drawn
    int GetMeshUsage() const override;

    // the shared posed copy; null while the node is not loaded or its skin mesh did not load
    zMesh2* GetEmitterMesh() const;
    // the skeleton joint a vertex of the skin mesh follows: -1 when its joint number is no
    // joint number at all (negative, fractional beyond range, not a number)
    int GetVertexJoint(int vertex) const;
    // writes the posed positions and normals of the node's group into the emitter mesh (the
    // geometry pass does it before each draw); false (logged once) when the skeleton, the
    // meshes or the group do not fit
    bool UpdateEmitterMesh();

private:
    // describes dst after src (coordinates and normals, src's counts and groups), loads it and
    // writes src's indices and bind pose into it; false when it cannot be made
    bool MakeEmitterMesh(zMesh2* src, zMesh2* dst);
    // reads the first joint number of every vertex of src into vertexJoints
    void ReadVertexJoints(zMesh2* src);
    // logs text once for this node
    void ReportOnce(const char* text);
    // the skeleton's joint at an index the caller has checked
    static const zCharJoint& JointAt(const zCharSkeleton* skeleton, int index);

    zRef<zMesh2> refEmitterMesh;    // one counted reference while loaded
    zFixedArray<int> vertexJoints;  // per skin-mesh vertex, -1: none
    bool reported;                  // a mismatch was logged
};
