/*
 * Ties a scene node to a shader of the render path and feeds that shader the node's parameters.
 * SetShader only stores a name, and LoadResources turns it into a bucket index. ApplyShader then
 * makes the shader current, and RenderShader runs per instance to send animated values and
 * overrides. The two share the paramsDirty flag, which RenderShader uses to resend the node's own
 * values after something else has changed them.
 */
#include "scene/zmaterialnode.h"

#include "gfx2/zgfxserver2.h"
#include "gfx2/zshader2.h"
#include "kernel/zassert.h"
#include "kernel/zcmd.h"
#include "kernel/zlog.h"
#include "kernel/zmodule.h"
#include "scene/zanimator.h"
#include "scene/zrendercontext.h"
#include "scene/zsceneserver.h"
#include "script/zpersistserver.h"

void zmaterialnode_initcmds(zClass* cl);
z_implement_class(zmaterialnode, zMaterialNode, "zabstractshadernode", zmaterialnode_initcmds)

zMaterialNode::zMaterialNode() :
    shaderIndex(-1),
    paramsDirty(false)
{
}

zMaterialNode::~zMaterialNode() = default;

// True for the kind of node and not for its state: it holds even while shaderIndex is -1.
bool zMaterialNode::HasShader() const
{
    return true;
}

void zMaterialNode::SetShader(const char* name)
{
    z_assert(name);
    // The bucket index is not touched here, so a new name takes effect at the next LoadResources.
    this->shaderName = name;
}

bool zMaterialNode::LoadResources()
{
    zSceneServer* sceneServer = zSceneServer::InstanceIfAny();
    if (this->shaderName.IsEmpty())
    {
        // an object script without "setshader": the node joins no bucket and draws nothing
        LogPrintf("zMaterialNode '%s': no shader set, the node is not drawn\n", this->GetName());
        // This also drops an index from an earlier load, in case the name has been emptied since.
        this->shaderIndex = -1;
    }
    else if (sceneServer && sceneServer->GetRenderPath().IsOpen())
    {
        zRenderPath2& renderPath = sceneServer->GetRenderPath();
        int index = renderPath.FindShaderIndex(this->shaderName);
        if (-1 == index)
        {
            // the name stays, so the warning comes again at every load
            LogPrintf("WARNING: Shader '%s' not found in '%s', falling back to shader 'obsolete'!\n",
                      this->shaderName.Get(), renderPath.GetFilename().Get());
            // The fallback is looked up in the same render path. A path that lacks it as well is a
            // fatal error, because no valid index would be left for GetShader below.
            index = renderPath.FindShaderIndex(zString("obsolete"));
            if (-1 == index)
            {
                FatalError("Failed falling back to shader 'obsolete' in '%s'!", renderPath.GetFilename().Get());
            }
        }
        // What is stored is the shader's bucket, not its position in the render path that
        // FindShaderIndex returned.
        this->shaderIndex = renderPath.GetShader(index).GetBucketIndex();
    }
    return zAbstractShaderNode::LoadResources();
}

bool zMaterialNode::ApplyShader(zSceneServer* sceneServer, zShader2* shader)
{
    z_assert(sceneServer);
    z_assert(shader);
    // With animators the values are known only per instance, so RenderShader sends them after the
    // animators have run.
    if (0 == this->GetNumAnimators())
    {
        shader->SetParams(this->GetShaderParams());
    }
    zGfxServer2::Instance()->SetShader(shader);
    return true;
}

bool zMaterialNode::RenderShader(zSceneServer* /*sceneServer*/, zShader2* shader, zRenderContext* renderContext)
{
    z_assert(shader);
    z_assert(renderContext);
    if (this->GetNumAnimators() > 0)
    {
        // The animators run with this instance's context and can change the node's parameters, so
        // the values sent for the previous instance no longer count.
        this->InvokeAnimators(zAnimator::Shader, renderContext);
        this->paramsDirty = true;
    }
    if (this->paramsDirty)
    {
        shader->SetParams(this->GetShaderParams());
        this->paramsDirty = false;
    }
    // Overrides go last so that they win over the node's own values. Without animators, if
    // instance A has overrides and B and C have none, A sets the flag, B resends the node's values
    // and clears it, and C sends nothing.
    if (renderContext->GetShaderOverrides().GetNumValidParams() > 0)
    {
        shader->SetParams(renderContext->GetShaderOverrides());
        // the next instance gets the node's own values again
        this->paramsDirty = true;
    }
    return true;
}

bool zMaterialNode::SaveCmds(zPersistServer* ps)
{
    if (!zAbstractShaderNode::SaveCmds(ps))
    {
        return false;
    }
    zCmd* cmd = nullptr;
    // An empty name is left out, so a loaded node keeps the empty name it starts with.
    if (!this->mayaShaderName.IsEmpty())
    {
        cmd = ps->GetCmd(this, FourCC("SMSN"));
        cmd->In()->SetS(this->mayaShaderName.Get());
        ps->PutCmd(cmd);
    }
    if (!this->shaderName.IsEmpty())
    {
        cmd = ps->GetCmd(this, FourCC("SSHD"));
        cmd->In()->SetS(this->shaderName.Get());
        ps->PutCmd(cmd);
    }
    return true;
}
