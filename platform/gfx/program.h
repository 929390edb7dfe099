#pragma once
//------------------------------------------------------------------------------
//  GL programs: a vertex and a fragment stage in GLSL (version 330 core),
//  linked with the vertex attributes bound at the layer's fixed locations
//  (AttributeLocation / AttributeName), so any vertex declaration feeds any
//  program. Matrices go in as the engine keeps them (row-vector, row by row)
//  and are used in GLSL as M * v.
//------------------------------------------------------------------------------
#include "platform/gfx/resource.h"

#include <string>

namespace platform::gfx
{
class Program : public Resource
{
public:
    // made by Device::CreateProgram
    explicit Program(Device* device);
    ~Program() override;

    // compiles and links; false with the compiler's text in log (the program stays empty)
    bool Build(const char* vertexSource, const char* fragmentSource, std::string& log);
    bool IsValid() const { return this->glName != 0; }
    // -1 when the program has no such uniform
    int GetUniformLocation(const char* name) const;
    // the program must be the device's current one (Device::SetProgram)
    void SetInt(int location, int value);
    void SetFloat(int location, float value);
    void SetFloat2(int location, const float* values, int count = 1);
    void SetFloat4(int location, const float* values, int count = 1);
    void SetMatrix(int location, const float* rowMajor16, int count = 1);

    unsigned int GetGLName() const { return this->glName; }
    int GetByteSize() const override { return 0; }

private:
    unsigned int glName = 0;
};
}
