/*
 * Turns an effect file into a platform Effect and drives it for the renderer. Loading picks a file
 * by shader profile, parses it, creates the effect and runs ValidateEffect, which selects the
 * first technique and maps engine parameters to effect indices in parameterHandles. Setters send
 * through those handles and note single values in curParams, so that SetParams and SetTexture can
 * skip what the effect already has. Drawing runs Begin, then BeginPass and EndPass for a pass,
 * then End, with the server's software vertex processing set to suit the current technique.
 */
#include "gfx2/zd3d9shader.h"

#include <string>
#include <vector>

#include "file/zfile.h"
#include "file/zfileserver2.h"
#include "gfx2/zd3d9server.h"
#include "gfx2/zd3d9texture.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "kernel/zmodule.h"
#include "mathlib/matrix44.h"
#include "mathlib/vector3.h"
#include "mathlib/vector4.h"
#include "platform/gfx/effect.h"

z_implement_class(zd3d9shader, zD3D9Shader, "zshader2", nullptr)

using platform::gfx::Effect;
using platform::gfx::Succeeded;

// The setters hand over the address of the first component and the effect reads on from there, so
// a padded type would send wrong numbers without an error. With these sizes 3 vector4 are 12
// floats in a row.
static_assert(sizeof(vector4) == 4 * sizeof(float), "vector4 arrays go to the effect as floats");
static_assert(sizeof(matrix44) == 16 * sizeof(float), "matrix44 arrays go to the effect as floats");
static_assert(sizeof(zFloat4) == 4 * sizeof(float), "zFloat4 arrays go to the effect as floats");

namespace
{
// "vs_3_0" for a version 0x300 and above, else "vs_2_0" (the lowest profile effects target)
zString Profile(const char* stage, int version)
{
    zString s(stage);
    s += version >= 0x300 ? "_3_0" : "_2_0";
    return s;
}

// the texture of a Texture argument as the effect takes it; null for none
platform::gfx::Texture* DeviceTexture(zRoot* tex)
{
    if (!tex)
    {
        return nullptr;
    }
    // The cast is unchecked: a non-null argument must really be a zD3D9Texture.
    return static_cast<zD3D9Texture*>(tex)->GetBaseTexture();
}
}

//------------------------------------------------------------------------------
zD3D9Shader::zD3D9Shader() :
    effect(nullptr),
    hasBeenValidated(false),
    didNotValidate(false),
    needsSoftwareVertexProcessing(false)
{
    for (int& h : this->parameterHandles)
    {
        // Index 0 is a real effect parameter, so -1 marks one the effect lacks; IsParameterUsed
        // answers false until a load fills the table.
        h = -1;
    }
}

zD3D9Shader::~zD3D9Shader()
{
    if (this->IsLoaded())
    {
        this->Unload();
    }
}

//------------------------------------------------------------------------------
bool zD3D9Shader::ReadEffectFile(zString& path, std::string& text)
{
    // Builds the file name from the profiles, reads the file into text and leaves the name in path
    // for later messages. On a server above DX8SB with both versions at 0x300, shaders:foo.fx is
    // looked for as shaders:foo_vs_3_0_ps_3_0; a lower feature set keeps 2_0 for both. When the
    // fallback does not open either, FatalError is called, so LoadResource has no false result to
    // test.
    zD3D9Server* gfx = zD3D9Server::Instance();
    zString vsProfile = "vs_2_0";
    zString psProfile = "ps_2_0";
    if (gfx->GetFeatureSet() > zGfxServer2::DX8SB)
    {
        vsProfile = Profile("vs", gfx->GetVertexShaderVersion());
        psProfile = Profile("ps", gfx->GetPixelShaderVersion());
    }
    zString name = this->GetFilename();
    name.StripExtension();
    path = name + "_" + vsProfile + "_" + psProfile;

    zFile* file = zFileServer2::Instance()->NewFileObject();
    if (!file->Open(path, "rb"))
    {
        LogPrintf("zD3D9Shader: could not load shader file '%s', falling back to 'obsolete' shader!\n", path.Get());
        // path is overwritten so that parse errors name the fallback that was read and not the
        // missing file.
        path = zString("shaders:obsolete_") + vsProfile + "_" + psProfile;
        if (!file->Open(path, "rb"))
        {
            FatalError("zD3D9Shader: failed to load fallback shader '%s'!", path.Get());
        }
    }
    const int size = file->GetSize();
    // A size of zero or below gives an empty text. The resize after the read cuts the zero bytes
    // left by a short one: 500 bytes read of 800 leave a text of 500.
    text.assign(size_t(size > 0 ? size : 0), '\0');
    const int bytesRead = size > 0 ? file->Read(text.data(), size) : 0;
    file->Close();
    file->Release();
    text.resize(size_t(bytesRead > 0 ? bytesRead : 0));
    return true;
}

bool zD3D9Shader::LoadResource()
{
    // A failure to parse or create ends in FatalError, and the lines after each check rely on that
    // call not returning. The asserts keep a second load from overwriting an effect still owned
    // here.
    z_assert(!this->IsLoaded());
    z_assert(0 == this->effect);
    zD3D9Server* gfx = zD3D9Server::Instance();
    z_assert(gfx->GetD3D9Device());
    platform::gfx::EffectPool* effectPool = gfx->GetEffectPool();
    z_assert(effectPool);

    zString path;
    std::string text;
    this->ReadEffectFile(path, text);

    // the reason goes to the log first: the fatal text itself only names the file
    platform::gfx::EffectDesc desc;
    std::string error;
    if (!platform::gfx::ParseEffectFile(text.data(), text.size(), desc, error))
    {
        LogPrintf("zD3D9Shader: '%s': %s\n", path.Get(), error.c_str());
        FatalError("zD3D9Shader: failed to create effect from file '%s'\n", path.Get());
    }
    this->effect = Effect::Create(gfx->GetD3D9Device(), desc, effectPool, error);
    if (!this->effect)
    {
        LogPrintf("zD3D9Shader: '%s': %s\n", path.Get(), error.c_str());
        FatalError("zD3D9Shader: failed to create effect from file '%s'\n", path.Get());
    }
    this->hasBeenValidated = false;
    this->didNotValidate = false;
    this->SetState(Valid);
    this->ValidateEffect();
    return true;
}

void zD3D9Shader::UnloadResource()
{
    z_assert(this->IsLoaded());
    z_assert(this->effect);
    zD3D9Server* gfx = zD3D9Server::Instance();
    z_assert(gfx->GetD3D9Device());
    // The server has to let go of the shader before the effect is deleted, or its current shader
    // would have no effect behind it.
    if (gfx->GetShader() == this)
    {
        gfx->SetShader(nullptr);
    }
    delete this->effect;
    this->effect = nullptr;
    // The cache describes the deleted effect; if kept, SetParams would skip values the next effect
    // has not received.
    this->curParams.Clear();
    this->SetState(Unloaded);
}

void zD3D9Shader::OnLost()
{
    // The effect object outlives the lost device, so parameterHandles stay as they are and
    // OnRestored does not validate again. Clearing curParams makes the next SetParams send its
    // values anew.
    z_assert(Lost != this->GetState());
    this->effect->OnLostDevice();
    this->SetState(Lost);
    this->curParams.Clear();
}

void zD3D9Shader::OnRestored()
{
    z_assert(Lost == this->GetState());
    this->effect->OnResetDevice();
    this->SetState(Valid);
}

//------------------------------------------------------------------------------
// GL programs that link are valid on the device: every technique validates as it stands,
// and none needs software vertex processing to do so.
void zD3D9Shader::ValidateEffect()
{
    z_assert(this->effect);
    zD3D9Server* gfx = zD3D9Server::Instance();
    // The mode belongs to the server and not to this shader, so it is remembered, switched off for
    // the work here and put back at the end.
    const bool software = gfx->GetSoftwareProcessing();
    gfx->SetSoftwareProcessing(false);
    this->hasBeenValidated = true;
    if (this->effect->GetNumTechniques() == 0)
    {
        LogPrintf("zD3D9Shader() warning: shader '%s' did not validate!\n", this->GetName());
    }
    else
    {
        // Makes the first technique current, so the effect can be drawn before anyone picks one,
        // and works out needsSoftwareVertexProcessing along the way.
        this->SetTechnique(this->effect->GetTechniqueName(0));
    }
    this->UpdateParameterHandles();
    gfx->SetSoftwareProcessing(software);
}

void zD3D9Shader::UpdateParameterHandles()
{
    z_assert(this->effect);
    // Handles are positions in the effect's own parameter list, so a new effect needs a new table.
    // Of three parameters where StringToParam knows the first and the last, these get 0 and 2, and
    // the other engine parameters stay at -1. If two names gave the same Param, the later index
    // would win.
    for (int& h : this->parameterHandles)
    {
        h = -1;
    }
    const int numParams = this->effect->GetNumParameters();
    for (int i = 0; i < numParams; i++)
    {
        const zShaderState::Param p = zShaderState::StringToParam(this->effect->GetParameterDesc(i).name.c_str());
        if (p != zShaderState::InvalidParameter)
        {
            this->parameterHandles[p] = i;
        }
    }
}

void zD3D9Shader::CountChange()
{
    zD3D9Server::Instance()->CountShaderParamSet();
}

void zD3D9Shader::ApplySoftwareProcessing()
{
    // The server's mode is shared between shaders, so Begin, End and the pass methods set it anew
    // each time. SetTechnique changes just the flag, and the server follows at the next of those
    // calls.
    zD3D9Server::Instance()->SetSoftwareProcessing(this->needsSoftwareVertexProcessing);
}

//------------------------------------------------------------------------------
bool zD3D9Shader::HasTechnique(const char* t) const
{
    // Tests for the exact name. SetTechnique takes unknown names too and falls back to index 0, so
    // its result does not tell whether a technique exists.
    z_assert(t);
    z_assert(this->effect);
    return this->effect->FindTechnique(t) >= 0;
}

bool zD3D9Shader::SetTechnique(const char* t)
{
    z_assert(t);
    z_assert(this->effect);
    int technique = this->effect->FindTechnique(t);
    if (technique < 0)
    {
        // techniques a shader does not implement draw with its first
        technique = 0;
    }
    this->needsSoftwareVertexProcessing = false;
    if (zD3D9Server::Instance()->AreVertexShadersEmulated())
    {
        // every pass of an effect here has a vertex program
        z_assert(0 != this->effect->GetNumPasses(technique));
        this->needsSoftwareVertexProcessing = true;
    }
    if (!Succeeded(this->effect->SetTechnique(technique)))
    {
        LogPrintf("zD3D9Shader::SetTechnique(%s) on shader %s failed!\n", t, this->GetName());
        return false;
    }
    return true;
}

int zD3D9Shader::GetTechnique() const
{
    z_assert(this->effect);
    return this->effect->GetTechnique();
}

bool zD3D9Shader::IsParameterUsed(zShaderState::Param p)
{
    // The answer comes from the table UpdateParameterHandles built, so it holds for the effect
    // loaded last.
    z_assert(p < zShaderState::NumParameters);
    return -1 != this->parameterHandles[p];
}

//------------------------------------------------------------------------------
void zD3D9Shader::SetBool(zShaderState::Param p, bool val)
{
    // The setters from here to SetMatrix record the value in curParams, send it by handle and
    // count the change, even when the value is the recorded one. The record is for SetParams:
    // without it, SetParams would compare with an outdated value and could drop one that is
    // needed.
    z_assert(this->effect && (p < zShaderState::NumParameters));
    this->curParams.SetArg(p, zShaderArg(val));
    z_assert2(Succeeded(this->effect->SetBool(this->parameterHandles[p], val)), "SetBool() on shader failed!");
    this->CountChange();
}

void zD3D9Shader::SetInt(zShaderState::Param p, int val)
{
    z_assert(this->effect && (p < zShaderState::NumParameters));
    this->curParams.SetArg(p, zShaderArg(val));
    z_assert2(Succeeded(this->effect->SetInt(this->parameterHandles[p], val)), "SetInt() on shader failed!");
    this->CountChange();
}

void zD3D9Shader::SetFloat(zShaderState::Param p, float val)
{
    z_assert(this->effect && (p < zShaderState::NumParameters));
    this->curParams.SetArg(p, zShaderArg(val));
    z_assert2(Succeeded(this->effect->SetFloat(this->parameterHandles[p], val)), "SetFloat() on shader failed!");
    this->CountChange();
}

void zD3D9Shader::SetVector4(zShaderState::Param p, const vector4& val)
{
    z_assert(this->effect && (p < zShaderState::NumParameters));
    this->curParams.SetArg(p, zShaderArg(val));
    z_assert2(Succeeded(this->effect->SetVector(this->parameterHandles[p], &val.x)), "SetVector() on shader failed!");
    this->CountChange();
}

void zD3D9Shader::SetVector3(zShaderState::Param p, const vector3& val)
{
    // Goes out with w = 1, so (2, 3, 4) arrives as (2, 3, 4, 1).
    this->SetVector4(p, vector4(val.x, val.y, val.z, 1.0f));
}

void zD3D9Shader::SetFloat4(zShaderState::Param p, const zFloat4& val)
{
    this->SetVector4(p, vector4(val.x, val.y, val.z, val.w));
}

void zD3D9Shader::SetMatrix(zShaderState::Param p, const matrix44& val)
{
    z_assert(this->effect && (p < zShaderState::NumParameters));
    this->curParams.SetArg(p, zShaderArg(val));
    z_assert2(Succeeded(this->effect->SetMatrix(this->parameterHandles[p], &val.m[0][0])),
              "SetMatrix() on shader failed!");
    this->CountChange();
}

void zD3D9Shader::SetTexture(zShaderState::Param p, zTexture2* tex)
{
    z_assert(this->effect && (p < zShaderState::NumParameters));
    if (tex)
    {
        // Textures are compared by unique id, and a match returns before the effect or the counter
        // is touched. The recorded argument must be a non-null Texture before its id is read, as
        // the branch below records null ones.
        if (this->curParams.IsParameterValid(p))
        {
            const zShaderArg& cur = this->curParams.GetArg(p);
            if (cur.GetType() == zShaderArg::Texture && cur.GetTexture() &&
                static_cast<zTexture2*>(cur.GetTexture())->GetUniqueId() == tex->GetUniqueId())
            {
                return;
            }
        }
        this->curParams.SetArg(p, zShaderArg(static_cast<zRoot*>(tex)));
        z_assert2(Succeeded(this->effect->SetTexture(this->parameterHandles[p], DeviceTexture(tex))),
                  "SetTexture() on shader failed!");
    }
    else
    {
        z_assert2(Succeeded(this->effect->SetTexture(this->parameterHandles[p], nullptr)),
                  "SetTexture(0) on shader failed!");
        // Null is recorded as well, so that setting the earlier texture again is not taken for a
        // repeat.
        this->curParams.SetArg(p, zShaderArg(static_cast<zRoot*>(nullptr)));
    }
    this->CountChange();
}

//------------------------------------------------------------------------------
void zD3D9Shader::SetBoolArray(zShaderState::Param p, const bool* array, int count)
{
    // The array setters leave curParams alone, so nothing is compared and each call goes to the
    // effect. count is in elements: 3 vector4 are a count of 3, not 12.
    z_assert(this->effect && (p < zShaderState::NumParameters));
    z_assert2(Succeeded(this->effect->SetBoolArray(this->parameterHandles[p], array, count)),
              "SetBoolArray() on shader failed!");
    this->CountChange();
}

void zD3D9Shader::SetIntArray(zShaderState::Param p, const int* array, int count)
{
    z_assert(this->effect && (p < zShaderState::NumParameters));
    z_assert2(Succeeded(this->effect->SetIntArray(this->parameterHandles[p], array, count)),
              "SetIntArray() on shader failed!");
    this->CountChange();
}

void zD3D9Shader::SetFloatArray(zShaderState::Param p, const float* array, int count)
{
    z_assert(this->effect && (p < zShaderState::NumParameters));
    z_assert2(Succeeded(this->effect->SetFloatArray(this->parameterHandles[p], array, count)),
              "SetFloatArray() on shader failed!");
    this->CountChange();
}

void zD3D9Shader::SetFloat4Array(zShaderState::Param p, const zFloat4* array, int count)
{
    z_assert(this->effect && (p < zShaderState::NumParameters));
    z_assert2(Succeeded(this->effect->SetVectorArray(this->parameterHandles[p], &array->x, count)),
              "SetVectorArray() on shader failed!");
    this->CountChange();
}

void zD3D9Shader::SetVector4Array(zShaderState::Param p, const vector4* array, int count)
{
    z_assert(this->effect && (p < zShaderState::NumParameters));
    z_assert2(Succeeded(this->effect->SetVectorArray(this->parameterHandles[p], &array->x, count)),
              "SetVectorArray() on shader failed!");
    this->CountChange();
}

void zD3D9Shader::SetMatrixArray(zShaderState::Param p, const matrix44* array, int count)
{
    z_assert(this->effect && (p < zShaderState::NumParameters));
    z_assert2(Succeeded(this->effect->SetMatrixArray(this->parameterHandles[p], &array->m[0][0], count)),
              "SetMatrixArray() on shader failed!");
    this->CountChange();
}

void zD3D9Shader::SetMatrixPointerArray(zShaderState::Param p, const matrix44** array, int count)
{
    z_assert(this->effect && (p < zShaderState::NumParameters));
    // The effect wants the address of each matrix's first float, so the pointers are converted one
    // by one and null entries stay null.
    std::vector<const float*> rows(size_t(array && count > 0 ? count : 0), nullptr);
    for (size_t i = 0; i < rows.size(); i++)
    {
        rows[i] = array[i] ? &array[i]->m[0][0] : nullptr;
    }
    z_assert2(Succeeded(this->effect->SetMatrixPointerArray(this->parameterHandles[p], rows.data(), count)),
              "SetMatrixPointerArray() on shader failed!");
    this->CountChange();
}

//------------------------------------------------------------------------------
void zD3D9Shader::SetParams(const zShaderParams& params)
{
    // Sends a block of arguments, leaving out those the effect lacks, those of type Void and those
    // equal to the record in curParams. If a block of 5 has one the effect lacks and two
    // unchanged, 2 are sent and counted.
    z_assert(this->effect);
    const int num = params.GetNumValidParams();
    for (int i = 0; i < num; i++)
    {
        const zShaderState::Param p = params.GetParamByIndex(i);
        const zShaderArg& arg = params.GetArgByIndex(i);
        const int handle = this->parameterHandles[p];
        if (-1 == handle || arg.GetType() == zShaderArg::Void)
        {
            continue;
        }
        if (this->curParams.IsParameterValid(p) && this->curParams.GetArg(p) == arg)
        {
            continue;
        }
        this->curParams.SetArg(p, arg);
        platform::gfx::Result hr = platform::gfx::Result::Ok;
        switch (arg.GetType())
        {
        case zShaderArg::Bool: hr = this->effect->SetBool(handle, arg.GetBool()); break;
        case zShaderArg::Int: hr = this->effect->SetInt(handle, arg.GetInt()); break;
        case zShaderArg::Float: hr = this->effect->SetFloat(handle, arg.GetFloat()); break;
        case zShaderArg::Float4:
        {
            const vector4 v = arg.GetVector4();
            hr = this->effect->SetVector(handle, &v.x);
            break;
        }
        case zShaderArg::Matrix44: hr = this->effect->SetMatrix(handle, &arg.GetMatrix44().m[0][0]); break;
        case zShaderArg::Texture: hr = this->effect->SetTexture(handle, DeviceTexture(arg.GetTexture())); break;
        default: break;
        }
        z_assert2(Succeeded(hr), "Failed to set shader parameter in zD3D9Shader::SetParams");
        this->CountChange();
    }
}

//------------------------------------------------------------------------------
int zD3D9Shader::Begin(bool saveState)
{
    // Returns the number of passes in the current technique; with 2 passes the caller runs
    // BeginPass(0), its draws and EndPass(), the same for pass 1, and then End().
    this->ApplySoftwareProcessing();
    z_assert(this->effect);
    // LoadResource validates already, so this serves an effect whose flag is still false.
    // ValidateEffect puts back the server mode applied just above.
    if (!this->hasBeenValidated)
    {
        this->ValidateEffect();
    }
    int numPasses = 0;
    const uint32_t flags = saveState ? 0 : 7;
    z_assert2(Succeeded(this->effect->Begin(&numPasses, flags)), "zD3D9Shader: Begin() failed on effect");
    return numPasses;
}

void zD3D9Shader::BeginPass(int pass)
{
    // Applied again because another user of the server may have changed the mode since Begin.
    this->ApplySoftwareProcessing();
    z_assert(this->effect);
    z_assert(this->hasBeenValidated && !this->didNotValidate);
    z_assert2(Succeeded(this->effect->BeginPass(pass)), "zD3D9Shader:BeginPass() failed on effect");
}

void zD3D9Shader::CommitChanges()
{
    this->ApplySoftwareProcessing();
    z_assert(this->effect);
    z_assert(this->hasBeenValidated && !this->didNotValidate);
    z_assert2(Succeeded(this->effect->CommitChanges()), "zD3D9Shader: CommitChanges() failed on effect");
}

void zD3D9Shader::EndPass()
{
    this->ApplySoftwareProcessing();
    z_assert(this->effect);
    z_assert(this->hasBeenValidated && !this->didNotValidate);
    z_assert2(Succeeded(this->effect->EndPass()), "zD3D9Shader: EndPass() failed on effect");
}

void zD3D9Shader::End()
{
    this->ApplySoftwareProcessing();
    z_assert(this->effect);
    // Like Begin, this does not assert on didNotValidate as the pass methods do, so the two can be
    // paired even where a pass call would assert.
    z_assert(this->hasBeenValidated);
    z_assert2(Succeeded(this->effect->End()), "End() failed on effect");
}
