#pragma once
//------------------------------------------------------------------------------
//  zLight: one light as the graphics server hands it to the shaders (each
//  field feeds the shader parameter named beside it). A plain value: the light
//  node fills it for every light pass.
//------------------------------------------------------------------------------
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "mathlib/matrix44.h"
#include "mathlib/vector4.h"

#include <cstring>

class zLight
{
public:
    enum Type
    {
        Point = 0,
        Directional = 1,
        Spot = 2,
    };

    zLight();

    //--- text forms: a name or value outside the table is fatal ---
    // "Point", "Directional", "Spot"; exact, case-sensitive
    static Type StringToType(const char* str);
    static const char* TypeToString(Type t);

    //--- fields ---
    void SetTransform(const matrix44& m) { this->transform = m; }
    const matrix44& GetTransform() const { return this->transform; }
    void SetType(Type t) { this->type = t; }
    Type GetType() const { return this->type; }
    void SetRange(float r) { this->range = r; }
    float GetRange() const { return this->range; }
    void SetDiffuse(const vector4& c) { this->diffuse = c; }
    const vector4& GetDiffuse() const { return this->diffuse; }
    void SetSpecular(const vector4& c) { this->specular = c; }
    const vector4& GetSpecular() const { return this->specular; }
    void SetAmbient(const vector4& c) { this->ambient = c; }
    const vector4& GetAmbient() const { return this->ambient; }
    void SetBackColor(const vector4& c) { this->backColor = c; }
    const vector4& GetBackColor() const { return this->backColor; }
    void SetShadowLightMask(const vector4& m) { this->shadowLightMask = m; }
    const vector4& GetShadowLightMask() const { return this->shadowLightMask; }
    void SetBackFactor(float f) { this->backFactor = f; }
    float GetBackFactor() const { return this->backFactor; }
    void SetShadowIntensity(float i) { this->shadowIntensity = i; }
    float GetShadowIntensity() const { return this->shadowIntensity; }
    void SetCastShadows(bool b) { this->castShadows = b; }
    bool GetCastShadows() const { return this->castShadows; }

    matrix44 transform;       // world transform
    Type type;                // "LightType"
    float range;              // "LightRange"; the graphics server requires it above 0
    vector4 diffuse;          // "LightDiffuse"
    vector4 specular;         // "LightSpecular"
    vector4 ambient;          // "LightAmbient"; also the fixed-function ambient colour
    vector4 backColor;        // "LightBackColor"
    vector4 shadowLightMask;  // "ShadowIndex": the shadow channel mask
    float backFactor;         // "LightBackFactor"
    float shadowIntensity;    // "LightShadowIntensity"
    bool castShadows;
};

//------------------------------------------------------------------------------
inline zLight::zLight() :
    type(Point),
    range(1.0f),
    diffuse(1.0f, 1.0f, 1.0f, 1.0f),
    specular(1.0f, 1.0f, 1.0f, 1.0f),
    ambient(0.0f, 0.0f, 0.0f, 0.0f),
    backColor(0.45f, 0.52f, 0.608f, 1.0f),
    shadowLightMask(0.0f, 0.0f, 0.0f, 0.0f),
    backFactor(0.0f),
    shadowIntensity(0.5f),
    castShadows(false)
{
}

inline zLight::Type
zLight::StringToType(const char* str)
{
    z_assert(str);
    if (0 == std::strcmp(str, "Point")) return Point;
    if (0 == std::strcmp(str, "Directional")) return Directional;
    if (0 == std::strcmp(str, "Spot")) return Spot;
    FatalError("zLight::StringToType(): invalid light type string '%s'!", str);
}

inline const char*
zLight::TypeToString(Type t)
{
    switch (t)
    {
        case Point: return "Point";
        case Directional: return "Directional";
        case Spot: return "Spot";
    }
    FatalError("zLight::TypeToString(): invalid light type value '%d'!", static_cast<int>(t));
}
