/*
 * A shader with neutral behaviour: the setters drop their values, and questions about techniques
 * and parameters are answered with false or 0. Begin returns 0, so a caller that takes the result
 * as its number of passes never gets to BeginPass.
 */
#include "gfx2/zshader2.h"

#include "kernel/zmodule.h"

z_implement_class(zshader2, zShader2, "zresource", nullptr)

//------------------------------------------------------------------------------
zShader2::zShader2() = default;

zShader2::~zShader2()
{
    // Parts added by a subclass are already destroyed at this point, and a virtual call would
    // reach no override below zShader2. A subclass with resources of its own has to free them in
    // its own destructor.
    this->Unload();
}

bool zShader2::HasTechnique(const char*) const { return false; }
bool zShader2::SetTechnique(const char*) { return false; }
int zShader2::GetTechnique() const { return 0; }
bool zShader2::IsParameterUsed(zShaderState::Param) { return false; }
void zShader2::SetBool(zShaderState::Param, bool) {}
void zShader2::SetInt(zShaderState::Param, int) {}
void zShader2::SetFloat(zShaderState::Param, float) {}
void zShader2::SetVector4(zShaderState::Param, const vector4&) {}
void zShader2::SetVector3(zShaderState::Param, const vector3&) {}
void zShader2::SetFloat4(zShaderState::Param, const zFloat4&) {}
void zShader2::SetMatrix(zShaderState::Param, const matrix44&) {}
void zShader2::SetTexture(zShaderState::Param, zTexture2*) {}
void zShader2::SetBoolArray(zShaderState::Param, const bool*, int) {}
void zShader2::SetIntArray(zShaderState::Param, const int*, int) {}
void zShader2::SetFloatArray(zShaderState::Param, const float*, int) {}
void zShader2::SetFloat4Array(zShaderState::Param, const zFloat4*, int) {}
void zShader2::SetVector4Array(zShaderState::Param, const vector4*, int) {}
void zShader2::SetMatrixArray(zShaderState::Param, const matrix44*, int) {}
void zShader2::SetMatrixPointerArray(zShaderState::Param, const matrix44**, int) {}
void zShader2::SetParams(const zShaderParams&) {}
int zShader2::Begin(bool) { return 0; }
void zShader2::BeginPass(int) {}
void zShader2::CommitChanges() {}
void zShader2::EndPass() {}
void zShader2::End() {}
