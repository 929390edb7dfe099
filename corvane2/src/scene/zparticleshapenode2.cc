#include "scene/zparticleshapenode2.h"

#include "kernel/zassert.h"
#include "kernel/zclass.h"
#include "kernel/zmodule.h"
#include "scene/zanimator.h"
#include "scene/zsceneserver.h"
#include "util/zstring.h"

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
    if (!this->AreResourcesValid())
    {
        this->LoadResources();
    }
    zString who;
    who.Format("zParticleShapeNode2 '%s'", this->GetName());
    this->CreateEmitter(renderContext, who.Get());
}

void zParticleShapeNode2::RenderContextDestroyed(zRenderContext* renderContext)
{
    zShapeNode::RenderContextDestroyed(renderContext);
    this->DeleteEmitter(renderContext);
}

bool zParticleShapeNode2::RenderTransform(zSceneServer* sceneServer, zRenderContext* renderContext,
                                          const matrix44& parentMatrix)
{
    z_assert(sceneServer);
    z_assert(renderContext);
    this->InvokeAnimators(zAnimator::Transform, renderContext);
    // the particles are written in world space
    sceneServer->GetCurrentGroup().modelTransform = matrix44();
    this->ConfigureEmitter(renderContext, this->GetTransform() * parentMatrix, parentMatrix,
                           this->GetMeshObject(), this->GetGroupIndex());
    return true;
}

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
    if (!zShapeNode::SaveCmds(ps))
    {
        return false;
    }
    this->SaveEffectCmds(ps, this);
    return true;
}
