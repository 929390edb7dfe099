#pragma once
//------------------------------------------------------------------------------
//  Effect files: the text form of an effect, parsed into a description.
//
//  An effect file is XML:
//
//    <effect>
//      <parameter name="ModelViewProjection" type="matrix" shared="true"/>
//      <parameter name="MatDiffuse" type="float4" value="1 1 1 1"/>
//      <parameter name="CullMode" type="int" value="2"/>
//      <parameter name="DiffMap0" type="texture"/>
//      <sampler name="diffSampler" texture="DiffMap0" type="2d" minfilter="linear"/>
//      <code>...GLSL shared by every stage...</code>
//      <technique name="Default">
//        <pass name="p0">
//          <state name="ZWriteEnable" value="false"/>
//          <state name="CullMode" param="CullMode"/>
//          <sampler name="diffSampler" addressu="clamp"/>
//          <vertex>...GLSL...</vertex>
//          <fragment>...GLSL...</fragment>
//        </pass>
//      </technique>
//    </effect>
//
//  Rules:
//  - Parameters are the effect's top-level values; each becomes a GLSL
//    uniform of the same name in every stage. Types: bool, int, float,
//    float4, matrix (with count="N" an array), texture (no uniform: samplers
//    read textures). A shared parameter lives in the effect pool, one value
//    for every effect that declares it shared.
//  - Samplers are GLSL sampler uniforms ("2d" or "cube") over one texture
//    parameter, with sampler states; a pass may override a sampler's states.
//  - Render states take a constant (a number, or a name of the state's
//    values) or the current value of an int or bool parameter.
//  - Every name must be a GLSL identifier; nothing of the file is pasted into
//    generated code except the GLSL blocks themselves.
//------------------------------------------------------------------------------
#include <string>
#include <vector>

#include "platform/gfx/gfxtypes.h"

namespace platform::gfx
{
enum class EffectParamType
{
    Bool,
    Int,
    Float,
    Float4,
    Matrix,   // 4x4, rows as the engine stores them
    Texture,
};

struct EffectParamDecl
{
    std::string name;
    EffectParamType type = EffectParamType::Float;
    int count = 1;                     // array elements; 1 for a single value
    bool shared = false;
    std::vector<float> defaultValue;   // empty, or the floats of the whole value
};

struct EffectStateValue
{
    int state = 0;      // a RenderState or SamplerState
    int value = 0;      // the constant
    int param = -1;     // index of the parameter that gives the value, or -1 for the constant
};

struct EffectSamplerDecl
{
    std::string name;
    int texture = -1;                      // index of the texture parameter
    bool cube = false;
    std::vector<EffectStateValue> states;  // sampler states
};

struct EffectSamplerOverride
{
    int sampler = -1;
    std::vector<EffectStateValue> states;
};

struct EffectPassDecl
{
    std::string name;
    std::string vertexSource;
    std::string fragmentSource;
    int vertexLine = 1;    // line of the file where each GLSL block begins
    int fragmentLine = 1;
    std::vector<EffectStateValue> renderStates;
    std::vector<EffectSamplerOverride> samplers;
};

struct EffectTechniqueDecl
{
    std::string name;
    std::vector<EffectPassDecl> passes;
};

struct EffectDesc
{
    std::vector<EffectParamDecl> params;
    std::vector<EffectSamplerDecl> samplers;
    std::string code;      // GLSL placed before each stage's own code
    int codeLine = 1;
    std::vector<EffectTechniqueDecl> techniques;

    // the index of the parameter, sampler or technique of that name, or -1
    int FindParam(const std::string& name) const;
    int FindSampler(const std::string& name) const;
    int FindTechnique(const std::string& name) const;
};

// Parses an effect file's text (length bytes, need not end in a zero); false with a message
// naming the line when the text is not a well-formed effect.
bool ParseEffectFile(const char* text, size_t length, EffectDesc& desc, std::string& error);

// The RenderState or SamplerState of a name as effect files write it ("ZWriteEnable",
// "MinFilter"), in any letter case; -1 when there is none.
int EffectRenderStateByName(const std::string& name);
int EffectSamplerStateByName(const std::string& name);
}
