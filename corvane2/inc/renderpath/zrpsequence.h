#pragma once
//------------------------------------------------------------------------------
//  zRpSequence: the innermost level of the render path. A phase draws, per
//  sequence, the shapes whose material uses the sequence's shader alias,
//  with the sequence's own shader states and technique.
//------------------------------------------------------------------------------
#include "gfx2/zshaderparams.h"
#include "util/zarray.h"
#include "util/zstring.h"
#include "variable/zvariable.h"

class zRenderPath2;
class zShader2;

class zRpSequence
{
public:
    zRpSequence();

    //--- set up by the reader ----------------------------------------------------
    void SetRenderPath(zRenderPath2* rp) { this->renderPath = rp; }
    void SetShaderAlias(const zString& s) { this->shaderAlias = s; }
    const zString& GetShaderAlias() const { return this->shaderAlias; }
    void SetTechnique(const zString& t) { this->technique = t; }
    const zString& GetTechnique() const { return this->technique; }
    void SetFirstLightAlphaEnabled(bool b) { this->firstLightAlpha = b; }
    bool GetFirstLightAlphaEnabled() const { return this->firstLightAlpha; }
    void SetShaderUpdatesEnabled(bool b) { this->shaderUpdates = b; }
    bool GetShaderUpdatesEnabled() const { return this->shaderUpdates; }
    void SetMvpOnly(bool b) { this->mvpOnly = b; }
    bool GetMvpOnly() const { return this->mvpOnly; }
    // constant shader states
    zShaderParams& GetShaderParams() { return this->shaderParams; }
    const zShaderParams& GetShaderParams() const { return this->shaderParams; }
    // bindings: a variable handle with an Int value that is the shader parameter
    zArray<zVariable>& GetVariableBindings() { return this->varBindings; }
    const zArray<zVariable>& GetVariableBindings() const { return this->varBindings; }

    //--- validation and drawing ----------------------------------------------------
    // resolves the shader alias once; fatal when the render path does not define it
    void Validate();
    // the bucket index of the sequence's render-path shader; -1 before Validate
    int GetShaderIndex() const { return this->shaderIndex; }
    // begins the variant of the sequence's shader (without saving state); the number of
    // shader passes
    int Begin(int variant);
    // the same with the given technique instead of the sequence's own
    int Begin(int variant, const zString& techniqueName);
    void BeginPass(int pass);
    void EndPass();
    void End();
    // the shader begun; asserts one is
    zShader2* GetCurrentShader() const;
    bool IsBegun() const { return nullptr != this->shader; }

private:
    int BeginShader(int variant, const zString& techniqueName);

    zRenderPath2* renderPath;  // not owned
    zString shaderAlias;
    zShaderParams shaderParams;
    zArray<zVariable> varBindings;
    zString technique;
    int shaderIndex;
    bool firstLightAlpha;
    bool shaderUpdates;
    bool mvpOnly;
    zShader2* shader;  // the shader begun; not owned, null while not begun
};
