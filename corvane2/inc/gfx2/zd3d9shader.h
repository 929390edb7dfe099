#pragma once
//------------------------------------------------------------------------------
//  zD3D9Shader: the shader of the graphics device (script class "zd3d9shader").
//  It loads a compiled effect "<name>_<vs profile>_<ps profile>" from the
//  shader's file name (falling back to the "obsolete" effect of the same
//  profiles), binds the effect's parameters to the zShaderState codes by
//  name, and sends values to the effect.
//
//  Rules:
//  - Parameters the effect does not declare have no handle: the single-value
//    setters hand such values on to be refused, SetParams skips them.
//  - curParams holds the values last written through this object; SetParams
//    and SetTexture write only what differs from it, and every write counts
//    as one shader parameter change in the device's statistics. A lost
//    device empties curParams, so everything is written again after a reset.
//  - The effect lives in the device's effect pool: parameters the effect
//    declares shared have one value for all shaders.
//------------------------------------------------------------------------------
#include <string>

#include "gfx2/zshader2.h"

namespace platform::gfx
{
class Effect;
}

class zD3D9Shader : public zShader2
{
public:
    zD3D9Shader();
    // unloads first
    ~zD3D9Shader() override;

    //--- resource ---------------------------------------------------------------
    bool LoadResource() override;
    void UnloadResource() override;
    void OnLost() override;
    void OnRestored() override;

    //--- techniques and parameters -------------------------------------------------
    bool HasTechnique(const char* t) const override;
    bool SetTechnique(const char* t) override;
    int GetTechnique() const override;
    bool IsParameterUsed(zShaderState::Param p) override;
    void SetBool(zShaderState::Param p, bool val) override;
    void SetInt(zShaderState::Param p, int val) override;
    void SetFloat(zShaderState::Param p, float val) override;
    void SetVector4(zShaderState::Param p, const vector4& val) override;
    void SetVector3(zShaderState::Param p, const vector3& val) override;
    void SetFloat4(zShaderState::Param p, const zFloat4& val) override;
    void SetMatrix(zShaderState::Param p, const matrix44& val) override;
    void SetTexture(zShaderState::Param p, zTexture2* tex) override;
    void SetBoolArray(zShaderState::Param p, const bool* array, int count) override;
    void SetIntArray(zShaderState::Param p, const int* array, int count) override;
    void SetFloatArray(zShaderState::Param p, const float* array, int count) override;
    void SetFloat4Array(zShaderState::Param p, const zFloat4* array, int count) override;
    void SetVector4Array(zShaderState::Param p, const vector4* array, int count) override;
    void SetMatrixArray(zShaderState::Param p, const matrix44* array, int count) override;
    void SetMatrixPointerArray(zShaderState::Param p, const matrix44** array, int count) override;
    void SetParams(const zShaderParams& params) override;

    //--- drawing --------------------------------------------------------------------
    int Begin(bool saveState) override;
    void BeginPass(int pass) override;
    void CommitChanges() override;
    void EndPass() override;
    void End() override;

    //--- for the device and tests ------------------------------------------------------
    // the effect; null while unloaded
    platform::gfx::Effect* GetEffect() const { return this->effect; }
    // the values last written through this shader
    const zShaderParams& GetCurrentParams() const { return this->curParams; }

private:
    // reads "<name>_<vs>_<ps>", else the fallback, into memory; fatal when neither opens
    bool ReadEffectFile(zString& path, std::string& text);
    void ValidateEffect();
    void UpdateParameterHandles();
    // one more parameter change in the device's statistics
    void CountChange();
    // the device's software vertex processing follows the shader before every draw call
    void ApplySoftwareProcessing();

    platform::gfx::Effect* effect;  // owned; made by LoadResource, released by UnloadResource
    bool hasBeenValidated;
    bool didNotValidate;            // never set: kept so the draw-time checks read as designed
    bool needsSoftwareVertexProcessing;
    int parameterHandles[zShaderState::NumParameters];  // effect parameter index, or -1
    zShaderParams curParams;
};
