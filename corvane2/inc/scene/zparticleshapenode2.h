#pragma once
//------------------------------------------------------------------------------
//  zParticleShapeNode2: the scene node of a particle effect. Its mesh is not
//  drawn: the vertices and normals of its group are the emission points and
//  directions of the emitter each render context gets. The effect's
//  settings, curves, commands and emitters are zParticleEffect's.
//------------------------------------------------------------------------------
#include "scene/zparticleeffect.h"
#include "scene/zshapenode.h"

class zParticleShapeNode2 : public zShapeNode, public zParticleEffect
{
public:
    zParticleShapeNode2();
    ~zParticleShapeNode2() override;

    // the shape node's commands, then the effect's
    bool SaveCmds(zPersistServer* ps) override;
    // particle meshes are read by the emitter, not drawn
    int GetMeshUsage() const override;
    void RenderContextCreated(zRenderContext* renderContext) override;
    void RenderContextDestroyed(zRenderContext* renderContext) override;
    // configures the context's emitter; the particles are in world space already
    bool RenderTransform(zSceneServer* sceneServer, zRenderContext* renderContext,
                         const matrix44& parentMatrix) override;
    // the emitter draws from its own vertex stream: no mesh to set
    bool ApplyGeometry(zSceneServer* sceneServer) override;
    bool RenderGeometry(zSceneServer* sceneServer, zRenderContext* renderContext) override;
    // "Swing" (the parent's matrix) and "Switch0" (billboard orientation), then the material's
    bool RenderShader(zSceneServer* sceneServer, zShader2* shader, zRenderContext* renderContext) override;
};
