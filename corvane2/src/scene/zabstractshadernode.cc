/*
 * A scene node that stores shader parameters, a UV transform per texture layer and texture names
 * bound to parameters. SetTexture only records a name and marks the node as not loaded;
 * LoadResources later fetches the textures and puts them into shaderParams. A binding with a valid
 * refTexture owns one reference to its texture, which UnloadTexture gives back. SaveCmds writes
 * the state out as persistence commands.
 */
#include "scene/zabstractshadernode.h"

#include "gfx2/zgfxserver2.h"
#include "gfx2/zshaderarg.h"
#include "gfx2/ztexture2.h"
#include "kernel/zassert.h"
#include "kernel/zcmd.h"
#include "kernel/zlog.h"
#include "kernel/zmodule.h"
#include "script/zpersistserver.h"

void zabstractshadernode_initcmds(zClass* cl);
z_implement_class(zabstractshadernode, zAbstractShaderNode, "ztransformnode", zabstractshadernode_initcmds)

zAbstractShaderNode::zAbstractShaderNode() :
    texNodeArray(0, 4)
{
}

zAbstractShaderNode::~zAbstractShaderNode()
{
    // a node deleted without its last Release (the kernel's shutdown) still gives its
    // textures back
    for (int i = 0; i < this->texNodeArray.Size(); i++)
    {
        this->UnloadTexture(i);
    }
}

//------------------------------------------------------------------------------
bool zAbstractShaderNode::CheckParam(zShaderState::Param param) const
{
    // Shared guard of the setters: an invalid parameter is logged with the node's name and the
    // call is dropped, leaving the stored values alone.
    if (zShaderState::InvalidParameter == param)
    {
        LogPrintf("WARNING: invalid shader parameter in object '%s'\n", this->GetName());
        return false;
    }
    return true;
}

void zAbstractShaderNode::SetInt(zShaderState::Param param, int val)
{
    if (this->CheckParam(param))
    {
        // The type of the value selects the kind of argument stored, and SaveCmds later picks its
        // command by that kind: an int is saved as SINT, a float as SFLT.
        this->shaderParams.SetArg(param, zShaderArg(val));
    }
}

void zAbstractShaderNode::SetFloat(zShaderState::Param param, float val)
{
    if (this->CheckParam(param))
    {
        this->shaderParams.SetArg(param, zShaderArg(val));
    }
}

void zAbstractShaderNode::SetVector(zShaderState::Param param, const vector4& val)
{
    if (this->CheckParam(param))
    {
        this->shaderParams.SetArg(param, zShaderArg(val));
    }
}

void zAbstractShaderNode::SetMatrix(zShaderState::Param param, const matrix44& val)
{
    if (this->CheckParam(param))
    {
        this->shaderParams.SetArg(param, zShaderArg(val));
    }
}

int zAbstractShaderNode::GetInt(zShaderState::Param param) const
{
    // Unlike the setters, the getters pass the parameter on unchecked, so the caller must supply a
    // valid one and ask for the type that was stored.
    return this->shaderParams.GetArg(param).GetInt();
}

float zAbstractShaderNode::GetFloat(zShaderState::Param param) const
{
    return this->shaderParams.GetArg(param).GetFloat();
}

vector4 zAbstractShaderNode::GetVector(zShaderState::Param param) const
{
    return this->shaderParams.GetArg(param).GetVector4();
}

const matrix44& zAbstractShaderNode::GetMatrix(zShaderState::Param param) const
{
    return this->shaderParams.GetArg(param).GetMatrix44();
}

//------------------------------------------------------------------------------
zAbstractShaderNode::UvTransform& zAbstractShaderNode::Layer(int layer)
{
    // Layers run from 0 to MaxTextureStages - 1. The UV setters and getters go through this check,
    // so a bad layer stops here and not in the array.
    z_assert(layer >= 0);
    z_assert(layer < zGfxServer2::MaxTextureStages);
    return this->uvTransforms[layer];
}

const zAbstractShaderNode::UvTransform& zAbstractShaderNode::Layer(int layer) const
{
    z_assert(layer >= 0);
    z_assert(layer < zGfxServer2::MaxTextureStages);
    return this->uvTransforms[layer];
}

void zAbstractShaderNode::SetUvPos(int layer, const vector2& p)
{
    UvTransform& uv = this->Layer(layer);
    uv.pos = p;
    // Raised on each call, even when the new value equals the old one.
    uv.changed = true;
}

const vector2& zAbstractShaderNode::GetUvPos(int layer) const
{
    // This is a reference into the layer, so a later SetUvPos also changes what the caller sees
    // through it.
    return this->Layer(layer).pos;
}

void zAbstractShaderNode::SetUvEuler(int layer, const vector2& e)
{
    UvTransform& uv = this->Layer(layer);
    uv.euler = e;
    uv.changed = true;
}

const vector2& zAbstractShaderNode::GetUvEuler(int layer) const
{
    return this->Layer(layer).euler;
}

void zAbstractShaderNode::SetUvScale(int layer, const vector2& s)
{
    UvTransform& uv = this->Layer(layer);
    uv.scale = s;
    uv.changed = true;
}

const vector2& zAbstractShaderNode::GetUvScale(int layer) const
{
    return this->Layer(layer).scale;
}

//------------------------------------------------------------------------------
void zAbstractShaderNode::SetTexture(zShaderState::Param param, const char* texName)
{
    // Null is not allowed, but an empty name is: the binding stays in the array and LoadTexture
    // passes over it.
    z_assert(texName);
    if (!this->CheckParam(param))
    {
        return;
    }
    int index = 0;
    const int num = this->texNodeArray.Size();
    // Keeps at most one binding per parameter. With three bindings and a match in the second,
    // index stops at 1; without a match it reaches 3, equal to num, and a new binding is appended.
    while ((index < num) && (this->texNodeArray[index].shaderParameter != param))
    {
        index++;
    }
    if (index == num)
    {
        TextureBinding binding;
        binding.shaderParameter = param;
        binding.texName = texName;
        this->texNodeArray.Append(binding);
    }
    else
    {
        // The old texture must go before the name changes. LoadTexture skips a binding whose
        // reference is still valid, so the new name would otherwise not be loaded.
        this->UnloadTexture(index);
        this->texNodeArray[index].texName = texName;
    }
    // only the flag: the other bindings keep their textures until the next load
    zSceneNode::UnloadResources();
}

// The pointer belongs to the binding's string, so use or copy it before the next SetTexture. Null
// means that the parameter has no binding.
const char* zAbstractShaderNode::GetTexture(zShaderState::Param param) const
{
    for (int i = 0; i < this->texNodeArray.Size(); i++)
    {
        if (this->texNodeArray[i].shaderParameter == param)
        {
            return this->texNodeArray[i].texName.Get();
        }
    }
    return nullptr;
}

bool zAbstractShaderNode::IsTextureUsed(zShaderState::Param /*param*/)
{
    // LoadTexture asks this before it loads. An override that returns false for a parameter keeps
    // its texture from being loaded, while the name stays bound and is still saved.
    return true;
}

bool zAbstractShaderNode::LoadTexture(int index)
{
    TextureBinding& binding = this->texNodeArray[index];
    // Already loaded, unnamed and unused bindings all count as success. The first test also makes
    // repeated loads harmless, since no second reference is taken.
    if (binding.refTexture.isvalid() || binding.texName.IsEmpty() ||
        !this->IsTextureUsed(binding.shaderParameter))
    {
        return true;
    }
    zGfxServer2* gfx = zGfxServer2::Instance();
    z_assert(gfx);
    zTexture2* tex = gfx->NewTexture(binding.texName.Get());
    z_assert(tex);
    // The texture handed back may be in use elsewhere and already loaded, so the file name is set
    // and the load started only when it is not.
    if (tex->IsUnloaded())
    {
        tex->zRoot::Lock();
        tex->SetFilename(binding.texName);
        tex->zRoot::Unlock();
        // True may also mean that the load was only queued, so a texture can be bound before its
        // data has arrived.
        if (!tex->Load())
        {
            LogPrintf("zAbstractShaderNode: Error loading texture '%s'\n", binding.texName.Get());
            // Gives back the reference from NewTexture. The binding's own reference stays unset,
            // so the next LoadResources tries this texture again.
            tex->Release();
            return false;
        }
    }
    binding.refTexture.set(tex);
    this->shaderParams.SetArg(binding.shaderParameter, zShaderArg(static_cast<zRoot*>(tex)));
    return true;
}

void zAbstractShaderNode::UnloadTexture(int index)
{
    TextureBinding& binding = this->texNodeArray[index];
    if (binding.refTexture.isvalid())
    {
        zTexture2* tex = binding.refTexture.get();
        // Cleared before the release, so the binding does not refer to an object that may be gone,
        // and a second call finds nothing to release.
        binding.refTexture.set(nullptr);
        tex->Release();
    }
}

bool zAbstractShaderNode::LoadResources()
{
    zSceneNode::LoadResources();
    for (int i = 0; i < this->texNodeArray.Size(); i++)
    {
        // The result is not used: a texture that fails has been logged by LoadTexture, and the
        // remaining ones still get their turn.
        this->LoadTexture(i);
    }
    return true;
}

void zAbstractShaderNode::UnloadResources()
{
    zSceneNode::UnloadResources();
    for (int i = 0; i < this->texNodeArray.Size(); i++)
    {
        this->UnloadTexture(i);
    }
}

//------------------------------------------------------------------------------
bool zAbstractShaderNode::SaveCmds(zPersistServer* ps)
{
    if (!zTransformNode::SaveCmds(ps))
    {
        return false;
    }
    zCmd* cmd = nullptr;
    // Values equal to these defaults are not written. If layer 2 has scale (2, 2) and nothing else
    // set, it yields a single SUVS command with 2, 2.0 and 2.0.
    const vector2 zero(0.0f, 0.0f);
    const vector2 one(1.0f, 1.0f);
    for (int layer = 0; layer < zGfxServer2::MaxTextureStages; layer++)
    {
        const UvTransform& uv = this->uvTransforms[layer];
        const struct
        {
            uint32_t fourcc;
            const vector2& value;
            bool save;
        } parts[] = {
            {FourCC("SUVP"), uv.pos, !(uv.pos == zero)},
            {FourCC("SUVE"), uv.euler, !(uv.euler == zero)},
            {FourCC("SUVS"), uv.scale, !(uv.scale == one)},
        };
        for (const auto& part : parts)
        {
            if (part.save)
            {
                cmd = ps->GetCmd(this, part.fourcc);
                cmd->In()->SetI(layer);
                cmd->In()->SetF(part.value.x);
                cmd->In()->SetF(part.value.y);
                ps->PutCmd(cmd);
            }
        }
    }
    // Textures are saved by file name from the bindings, so they are written even when no texture
    // is loaded at the moment.
    for (int i = 0; i < this->texNodeArray.Size(); i++)
    {
        const TextureBinding& binding = this->texNodeArray[i];
        cmd = ps->GetCmd(this, FourCC("STXT"));
        cmd->In()->SetS(zShaderState::ParamToString(binding.shaderParameter));
        cmd->In()->SetS(binding.texName.Get());
        ps->PutCmd(cmd);
    }
    for (int i = 0; i < this->shaderParams.GetNumValidParams(); i++)
    {
        const zShaderState::Param param = this->shaderParams.GetParamByIndex(i);
        const zShaderArg& arg = this->shaderParams.GetArgByIndex(i);
        switch (arg.GetType())
        {
        case zShaderArg::Void:
        case zShaderArg::Texture:
            // The pointer still holds the command put last, so without this reset the check below
            // would put that command a second time. Texture arguments need no command, as their
            // bindings were saved above.
            cmd = nullptr;
            break;
        case zShaderArg::Int:
            cmd = ps->GetCmd(this, FourCC("SINT"));
            cmd->In()->SetS(zShaderState::ParamToString(param));
            cmd->In()->SetI(arg.GetInt());
            break;
        case zShaderArg::Float:
            cmd = ps->GetCmd(this, FourCC("SFLT"));
            cmd->In()->SetS(zShaderState::ParamToString(param));
            cmd->In()->SetF(arg.GetFloat());
            break;
        case zShaderArg::Float4:
        {
            const vector4 v = arg.GetVector4();
            cmd = ps->GetCmd(this, FourCC("SVEC"));
            cmd->In()->SetS(zShaderState::ParamToString(param));
            cmd->In()->SetF(v.x);
            cmd->In()->SetF(v.y);
            cmd->In()->SetF(v.z);
            cmd->In()->SetF(v.w);
            break;
        }
        case zShaderArg::Matrix44:
        {
            const matrix44& m = arg.GetMatrix44();
            cmd = ps->GetCmd(this, FourCC("SMTX"));
            cmd->In()->SetS(zShaderState::ParamToString(param));
            // The sixteen floats follow the parameter name row by row, so element [1][2] is number
            // 1 * 4 + 2 = 6, counted from 0. Code that reads the command back must keep this
            // order.
            for (int row = 0; row < 4; row++)
            {
                for (int col = 0; col < 4; col++)
                {
                    cmd->In()->SetF(m.m[row][col]);
                }
            }
            break;
        }
        default:
            FatalError("zAbstractShaderNode::SaveCmds(): Invalid variable type!\n");
            break;
        }
        if (cmd)
        {
            ps->PutCmd(cmd);
        }
    }
    return true;
}
