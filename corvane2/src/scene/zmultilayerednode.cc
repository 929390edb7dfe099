/*
 * Stores a uv stretch and a specular intensity per layer and hands them to the shader before the
 * base class applies it. ApplyShader picks the form by feature set: below DX9 it sends one scale
 * matrix per layer, otherwise two packed vector arrays. Parameters the shader lacks are skipped
 * and reported once per node. SaveCmds writes both values of each layer as indexed commands.
 */
#include "scene/zmultilayerednode.h"

#include "gfx2/zgfxserver2.h"
#include "gfx2/zshader2.h"
#include "kernel/zassert.h"
#include "kernel/zcmd.h"
#include "kernel/zlog.h"
#include "kernel/zmodule.h"
#include "script/zpersistserver.h"

void zmultilayerednode_initcmds(zClass* cl);
z_implement_class(zmultilayerednode, zMultiLayeredNode, "zshapenode", zmultilayerednode_initcmds)

zMultiLayeredNode::zMultiLayeredNode() :
    missingParamsReported(false)
{
    // One is the neutral factor, so a layer that no script sets keeps its uv scale and specular
    // strength.
    for (int i = 0; i < MaxLayers; i++)
    {
        this->uvStretch[i] = 1.0f;
        this->specIntensity[i] = 1.0f;
    }
}

zMultiLayeredNode::~zMultiLayeredNode() = default;

void zMultiLayeredNode::SetUvStretch(int i, float val)
{
    // The index must lie between 0 and MaxLayers - 1. The same rule holds for the three accessors
    // below.
    z_assert((i >= 0) && (i < MaxLayers));
    this->uvStretch[i] = val;
}

float zMultiLayeredNode::GetUvStretch(int i) const
{
    z_assert((i >= 0) && (i < MaxLayers));
    return this->uvStretch[i];
}

void zMultiLayeredNode::SetSpecIntensity(int i, float val)
{
    z_assert((i >= 0) && (i < MaxLayers));
    this->specIntensity[i] = val;
}

float zMultiLayeredNode::GetSpecIntensity(int i) const
{
    z_assert((i >= 0) && (i < MaxLayers));
    return this->specIntensity[i];
}

bool zMultiLayeredNode::SaveCmds(zPersistServer* ps)
{
    if (!zShapeNode::SaveCmds(ps))
    {
        return false;
    }
    // All layers are written, those still at 1 included. The index goes before the value, the
    // order in which the script handlers read them.
    for (int i = 0; i < MaxLayers; i++)
    {
        zCmd* cmd = ps->GetCmd(this, FourCC("STUS"));
        cmd->In()->SetI(i);
        cmd->In()->SetF(this->uvStretch[i]);
        ps->PutCmd(cmd);
        cmd = ps->GetCmd(this, FourCC("SSPI"));
        cmd->In()->SetI(i);
        cmd->In()->SetF(this->specIntensity[i]);
        ps->PutCmd(cmd);
    }
    return true;
}

bool zMultiLayeredNode::ApplyShader(zSceneServer* sceneServer, zShader2* shader)
{
    z_assert(shader);
    // Setting a parameter the effect lacks stops the device layer. An effect not written for
    // layers (the "obsolete" fallback of a missing shader, say) gets what it has, and the node
    // says once that its layers are not stretched
    bool missing = false;
    if (zGfxServer2::Instance()->GetFeatureSet() < zGfxServer2::DX9)
    {
        // older shader models take no arrays: a scale matrix per layer, no specular intensities
        for (int i = 0; i < MaxLayers; i++)
        {
            // This relies on the enum listing the stretch parameters one after another from
            // UVStretch0: layer 3 uses UVStretch0 + 3.
            const zShaderState::Param param = static_cast<zShaderState::Param>(zShaderState::UVStretch0 + i);
            if (!shader->IsParameterUsed(param))
            {
                missing = true;
                // Just this layer is passed over, and the later ones still get their matrix.
                continue;
            }
            const float s = this->uvStretch[i];
            // The factor stands on the whole diagonal. With s = 2, a uv of (0.5, 0.25, 0, 1)
            // becomes (1, 0.5, 0, 2).
            matrix44 m(s, 0.0f, 0.0f, 0.0f, 0.0f, s, 0.0f, 0.0f, 0.0f, 0.0f, s, 0.0f, 0.0f, 0.0f, 0.0f, s);
            shader->SetMatrix(param, m);
        }
    }
    else
    {
        // Layers are packed four to a vector, so layer 5 ends up in the y of the second one. The
        // fixed indices 0 to 7 need MaxLayers to be at least 8.
        const vector4 stretch[2] = {vector4(this->uvStretch[0], this->uvStretch[1], this->uvStretch[2], this->uvStretch[3]),
                                    vector4(this->uvStretch[4], this->uvStretch[5], this->uvStretch[6], this->uvStretch[7])};
        const vector4 spec[2] = {
            vector4(this->specIntensity[0], this->specIntensity[1], this->specIntensity[2], this->specIntensity[3]),
            vector4(this->specIntensity[4], this->specIntensity[5], this->specIntensity[6], this->specIntensity[7])};
        // The two arrays are tested separately, so a shader with just one of them still gets that
        // one.
        if (shader->IsParameterUsed(zShaderState::MLPUVStretch))
        {
            shader->SetVector4Array(zShaderState::MLPUVStretch, stretch, 2);
        }
        else
        {
            missing = true;
        }
        if (shader->IsParameterUsed(zShaderState::MLPSpecIntensity))
        {
            shader->SetVector4Array(zShaderState::MLPSpecIntensity, spec, 2);
        }
        else
        {
            missing = true;
        }
    }
    // The flag keeps the log to one line per node, however often the shader is applied. It is not
    // reset here, so a later shader that lacks parameters is not reported either.
    if (missing && !this->missingParamsReported)
    {
        LogPrintf("zMultiLayeredNode '%s': shader '%s' lacks the layers' uv stretch or specular parameters, "
                  "they are not given\n",
                  this->GetFullName().Get(), shader->GetName());
        this->missingParamsReported = true;
    }
    // The base class runs even if parameters were missing, so the node still gets its shader.
    return zShapeNode::ApplyShader(sceneServer, shader);
}
