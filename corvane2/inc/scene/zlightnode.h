#pragma once
//------------------------------------------------------------------------------
//  zLightNode: one light of a scene. Its type and cast-shadows flag live in
//  its zLight record; its colours, range and shadow intensity are shader
//  parameters of the node ("LightDiffuse", "LightRange", ...), which the
//  framework's light entities write. ApplyLight registers the light with the
//  graphics server once per light and pass; RenderLight hands the light's
//  position or direction to the shader of each shape it lights.
//------------------------------------------------------------------------------
#include "gfx2/zlight.h"
#include "scene/zabstractshadernode.h"

class zLightNode : public zAbstractShaderNode
{
public:
    // a point light without shadows
    zLightNode();
    ~zLightNode() override;

    bool SaveCmds(zPersistServer* ps) override;
    bool HasLight() const override;
    const zLight& ApplyLight(zSceneServer* sceneServer, zRenderContext* renderContext, const matrix44& lightMatrix,
                             const vector4& shadowLightMask) override;
    const zLight& RenderLight(zSceneServer* sceneServer, zRenderContext* renderContext,
                              const matrix44& lightMatrix) override;

    void SetType(zLight::Type t) { this->light.SetType(t); }
    zLight::Type GetType() const { return this->light.GetType(); }
    void SetCastShadows(bool b) { this->light.SetCastShadows(b); }
    bool GetCastShadows() const { return this->light.GetCastShadows(); }
    // "LightRange" when the node has it, else the record's
    float GetRange() const;
    // "LightShadowIntensity" when the node has it, else the record's
    float GetShadowIntensity() const;
    const zLight& GetLight() const { return this->light; }

private:
    zLight light;
};
