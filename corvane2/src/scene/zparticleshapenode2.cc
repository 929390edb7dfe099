/*
 * Draws particles emitted from the mesh of an ordinary shape node. The shape node base supplies
 * the mesh and shader handling, the particle effect base the settings and the emitters, which are
 * created and deleted along with a render context. While drawing, RenderTransform hands the effect
 * the mesh and group to emit from, and RenderGeometry renders the emitter belonging to the
 * context.
 */
#include "scene/zparticleshapenode2.h"

#include "kernel/zassert.h"
#include "kernel/zclass.h"
#include "kernel/zmodule.h"

namespace
{
void zparticleshapenode2_initcmds(zClass* cl)
{
    cl->BeginCmds();
    zParticleEffect::AddCmds(cl);
    cl->EndCmds();
}
}

z_implement_class(zparticleshapenode2, zParticleShapeNode2, "zshapenode", zparticleshapenode2_initcmds)

zParticleShapeNode2::zParticleShapeNode2() = default;

zParticleShapeNode2::~zParticleShapeNode2() = default;

int zParticleShapeNode2::GetMeshUsage() const
{
    return 2;
}

void zParticleShapeNode2::RenderContextCreated(zRenderContext* renderContext)
{
    zShapeNode::RenderContextCreated(renderContext);
    this->CreateEmitter(this, renderContext);
}

void zParticleShapeNode2::RenderContextDestroyed(zRenderContext* renderContext)
{
    zShapeNode::RenderContextDestroyed(renderContext);
    this->DeleteEmitter(renderContext);
}

bool zParticleShapeNode2::RenderTransform(zSceneServer* sceneServer, zRenderContext* renderContext,
                                          const matrix44& parentMatrix)
{
    this->RenderEffectTransform(this, sceneServer, renderContext, parentMatrix, this->GetMeshObject(),
                                this->GetGroupIndex());
    return true;
}

// Reports success without setting up the shape's mesh, because that mesh is only a source of
// particles; what is drawn comes from the emitter in RenderGeometry.
bool zParticleShapeNode2::ApplyGeometry(zSceneServer* /*sceneServer*/)
{
    return true;
}

bool zParticleShapeNode2::RenderGeometry(zSceneServer* sceneServer, zRenderContext* renderContext)
{
    z_assert(sceneServer);
    z_assert(renderContext);
    const float curTime = this->GetRenderTime(renderContext);
    zParticle2Emitter* emitter = this->GetEmitter(renderContext);
    // A context without an emitter, or an invisible node, skips the drawing but still counts as
    // handled.
    if (emitter && !this->GetInvisible())
    {
        emitter->Render(curTime);
    }
    return true;
}

bool zParticleShapeNode2::RenderShader(zSceneServer* sceneServer, zShader2* shader, zRenderContext* renderContext)
{
    this->ApplyEffectShaderParams(shader, renderContext);
    return zShapeNode::RenderShader(sceneServer, shader, renderContext);
}

bool zParticleShapeNode2::SaveCmds(zPersistServer* ps)
{
    // The base class's commands come first; if they fail, no particle settings are written.
    if (!zShapeNode::SaveCmds(ps))
    {
        return false;
    }
    this->SaveEffectCmds(ps, this);
    return true;
}
