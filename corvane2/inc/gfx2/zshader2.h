#pragma once
//------------------------------------------------------------------------------
//  zShader2: the shader resource (script class "zshader2", resource type
//  Shader). Everything drawn goes through a shader: an effect with techniques
//  of passes, whose parameters are addressed by zShaderState code, never by
//  name. Values travel singly or in blocks (zShaderParams).
//
//  This class only declares the operations; each does nothing here and
//  answers false or 0. The device's class (zD3D9Shader) carries them out.
//
//  Drawing protocol: n = Begin(saveState); for each pass i < n: BeginPass(i),
//  draw (CommitChanges after changing values inside a pass), EndPass(); then
//  End().
//------------------------------------------------------------------------------
#include "gfx2/zshaderparams.h"
#include "gfx2/zshaderstate.h"
#include "resource/zresource.h"

class matrix44;
class vector3;
class vector4;
class zTexture2;

// four floats as the array setters take them
struct zFloat4
{
    float x, y, z, w;
};

class zShader2 : public zResource
{
public:
    zShader2();
    ~zShader2() override;

    //--- techniques -------------------------------------------------------------
    virtual bool HasTechnique(const char* t) const;
    // selects the technique of that name (a shader without it selects its first)
    virtual bool SetTechnique(const char* t);
    // the current technique's handle; 0 when there is none
    virtual int GetTechnique() const;
    // the effect declares the parameter
    virtual bool IsParameterUsed(zShaderState::Param p);

    //--- single values ----------------------------------------------------------
    virtual void SetBool(zShaderState::Param p, bool val);
    virtual void SetInt(zShaderState::Param p, int val);
    virtual void SetFloat(zShaderState::Param p, float val);
    virtual void SetVector4(zShaderState::Param p, const vector4& val);
    // sent as (x, y, z, 1)
    virtual void SetVector3(zShaderState::Param p, const vector3& val);
    virtual void SetFloat4(zShaderState::Param p, const zFloat4& val);
    virtual void SetMatrix(zShaderState::Param p, const matrix44& val);
    // null: no texture; the texture is not owned and must outlive its use
    virtual void SetTexture(zShaderState::Param p, zTexture2* tex);

    //--- arrays (the values are copied) ------------------------------------------
    virtual void SetBoolArray(zShaderState::Param p, const bool* array, int count);
    virtual void SetIntArray(zShaderState::Param p, const int* array, int count);
    virtual void SetFloatArray(zShaderState::Param p, const float* array, int count);
    virtual void SetFloat4Array(zShaderState::Param p, const zFloat4* array, int count);
    virtual void SetVector4Array(zShaderState::Param p, const vector4* array, int count);
    virtual void SetMatrixArray(zShaderState::Param p, const matrix44* array, int count);
    virtual void SetMatrixPointerArray(zShaderState::Param p, const matrix44** array, int count);

    //--- blocks -------------------------------------------------------------------
    // writes the block's values that differ from the ones last written
    virtual void SetParams(const zShaderParams& params);

    //--- drawing ------------------------------------------------------------------
    // the number of passes of the current technique
    virtual int Begin(bool saveState);
    virtual void BeginPass(int pass);
    // values set inside a pass reach the device
    virtual void CommitChanges();
    virtual void EndPass();
    virtual void End();
};
