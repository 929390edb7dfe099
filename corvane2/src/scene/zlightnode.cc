/*
 * Keeps one light record in a scene node and fills it from the node's shader parameters.
 * ApplyLight copies the transform, the shadow mask and the parameters that are present into the
 * record and passes it to the gfx server. RenderLight sets the light's transform and gives the
 * current shader the light's place in model space if it uses one. The record's type and shadow
 * flag are not shader parameters, so SaveCmds writes them as commands of their own.
 */
#include "scene/zlightnode.h"

#include "gfx2/zgfxserver2.h"
#include "gfx2/zshader2.h"
#include "kernel/zcmd.h"
#include "kernel/zlog.h"
#include "kernel/zmodule.h"
#include "script/zpersistserver.h"

// Defined in zlightnode_cmds.cc and declared here because the class macro below names it.
void zlightnode_initcmds(zClass* cl);
z_implement_class(zlightnode, zLightNode, "zabstractshadernode", zlightnode_initcmds)

zLightNode::zLightNode() = default;

zLightNode::~zLightNode() = default;

bool zLightNode::HasLight() const
{
    return true;
}

float zLightNode::GetRange() const
{
    // The parameter wins over the record because the record takes it over only in ApplyLight. With
    // a LightRange of 50 set and no ApplyLight yet, this already returns 50.
    return this->HasParam(zShaderState::LightRange) ? this->GetFloat(zShaderState::LightRange) : this->light.GetRange();
}

float zLightNode::GetShadowIntensity() const
{
    return this->HasParam(zShaderState::LightShadowIntensity) ? this->GetFloat(zShaderState::LightShadowIntensity)
                                                              : this->light.GetShadowIntensity();
}

const zLight& zLightNode::ApplyLight(zSceneServer* /*sceneServer*/, zRenderContext* /*renderContext*/,
                                     const matrix44& lightMatrix, const vector4& shadowLightMask)
{
    this->light.SetTransform(lightMatrix);
    // A light node is meant to carry all four; one that lacks a value (a hand-written script)
    // keeps the record's own rather than reading a parameter it does not have.
    if (this->HasParam(zShaderState::LightRange))
    {
        this->light.SetRange(this->GetFloat(zShaderState::LightRange));
    }
    if (this->HasParam(zShaderState::LightDiffuse))
    {
        this->light.SetDiffuse(this->GetVector(zShaderState::LightDiffuse));
    }
    if (this->HasParam(zShaderState::LightSpecular))
    {
        this->light.SetSpecular(this->GetVector(zShaderState::LightSpecular));
    }
    if (this->HasParam(zShaderState::LightAmbient))
    {
        this->light.SetAmbient(this->GetVector(zShaderState::LightAmbient));
    }
    if (this->HasParam(zShaderState::LightBackFactor))
    {
        this->light.SetBackFactor(this->GetFloat(zShaderState::LightBackFactor));
    }
    // The mask comes from the caller and not from a parameter, so it is set on every call without
    // a HasParam test.
    this->light.SetShadowLightMask(shadowLightMask);
    if (this->HasParam(zShaderState::LightBackColor))
    {
        this->light.SetBackColor(this->GetVector(zShaderState::LightBackColor));
    }
    if (this->HasParam(zShaderState::LightShadowIntensity))
    {
        this->light.SetShadowIntensity(this->GetFloat(zShaderState::LightShadowIntensity));
    }
    // This has to follow the setters above, or the server would be handed the values of the
    // previous call.
    zGfxServer2::Instance()->AddLight(this->light);
    // The reference is to the node's own record, which the next ApplyLight overwrites. A caller
    // that needs these values for longer must copy them.
    return this->light;
}

const zLight& zLightNode::RenderLight(zSceneServer* /*sceneServer*/, zRenderContext* /*renderContext*/,
                                      const matrix44& lightMatrix)
{
    zGfxServer2* gfx = zGfxServer2::Instance();
    // The light matrix is set before InvModelLight is read back below, so that the matrix read
    // there can belong to this light.
    gfx->SetTransform(zGfxServer2::Light, lightMatrix);
    zShader2* shader = gfx->GetShader();
    if (shader && shader->IsParameterUsed(zShaderState::ModelLightPos))
    {
        const matrix44& modelLight = gfx->GetTransform(zGfxServer2::InvModelLight);
        // A directional light has no position, so its z axis (row 2) is sent in place of the
        // translation (row 3).
        const int row = (zLight::Directional == this->light.GetType()) ? 2 : 3;
        shader->SetVector3(zShaderState::ModelLightPos,
                           vector3(modelLight.m[row][0], modelLight.m[row][1], modelLight.m[row][2]));
    }
    return this->light;
}

bool zLightNode::SaveCmds(zPersistServer* ps)
{
    // The base class writes its commands first. If it fails, none of this node's commands are
    // written.
    if (!zAbstractShaderNode::SaveCmds(ps))
    {
        return false;
    }
    zCmd* cmd = ps->GetCmd(this, FourCC("STYP"));
    // The type is saved by name, which n_settype turns back into the enum through StringToType.
    cmd->In()->SetS(zLight::TypeToString(this->light.GetType()));
    ps->PutCmd(cmd);
    cmd = ps->GetCmd(this, FourCC("STCS"));
    cmd->In()->SetB(this->light.GetCastShadows());
    ps->PutCmd(cmd);
    return true;
}
