#pragma once
//------------------------------------------------------------------------------
//  Graphics::LightEntity: a light of a graphics level. It creates its own
//  engine light node under the graphics resource pool when it is activated
//  ("lights/light0", "lights/light1" ... one new name per activation, never
//  reused) and loads that node as its resource; its range decides, in each
//  frame's visibility pass, which entities it touches, and its description
//  feeds the light's shader parameters.
//
//  Point and directional lights only: a spot light that reaches the
//  visibility pass is fatal. Main thread only.
//------------------------------------------------------------------------------
#include "gfx2/zlight.h"
#include "graphics/entity.h"
#include "kernel/zref.h"
#include "mathlib/matrix44.h"
#include "scene/zlightnode.h"

namespace Graphics
{
class LightEntity : public Entity
{
    FOUNDATION_DECLARE_CLASS(LightEntity);

public:
    // a point light with the engine's light defaults, intensity 1
    LightEntity();
    ~LightEntity() override;

    //--- Entity ----------------------------------------------------------------------------
    // Light
    int GetType() const override;
    // creates the light node and loads it as the entity's resource
    void OnActivate() override;
    // gives the resource back and releases the light node
    void OnDeactivate() override;
    // a directional light shows as a sphere around its box; others draw nothing
    void RenderDebug() override;
    // a directional light reaches everything, a point light the boxes its range sphere
    // touches; fatal for any other light type
    int GetBoxClipStatus(const bbox3& box) override;
    // a directional light is always visible
    bool TestLodVisibility() override;
    // the intensity and the light transform take effect at once
    void UpdateRenderContextVariables() override;

    //--- light description ---------------------------------------------------------------------
    void SetLight(const zLight& l);
    const zLight& GetLight() const;
    void SetLightType(zLight::Type t);
    void SetRange(float r);
    void SetDiffuse(const vector4& c);
    void SetSpecular(const vector4& c);
    void SetAmbient(const vector4& c);
    void SetBackColor(const vector4& c);
    void SetBackFactor(float f);
    void SetShadowIntensity(float i);
    void SetCastShadows(bool b);
    // placed before the entity's transform in the render context
    void SetLightTransform(const matrix44& m);
    const matrix44& GetLightTransform() const;
    // multiplies the diffuse colour; takes effect from the next frame on
    void SetIntensity(float i);
    float GetIntensity() const;
    // pushes the description into the light node; call it after changing the description
    // while the light is active
    void UpdateLightNode();
    // the node made at activation, null while inactive; owned by the object tree
    zLightNode* GetLightNode() const;

private:
    // the name the next activated light entity gives its node
    static int lightCounter;

    zLight light;
    zRef<zLightNode> refLightNode;
    matrix44 lightTransform;
    float intensity;
};

//------------------------------------------------------------------------------
inline const zLight& LightEntity::GetLight() const
{
    return this->light;
}

inline void LightEntity::SetLight(const zLight& l)
{
    this->light = l;
}

inline void LightEntity::SetLightType(zLight::Type t)
{
    this->light.SetType(t);
}

inline void LightEntity::SetRange(float r)
{
    this->light.SetRange(r);
}

inline void LightEntity::SetDiffuse(const vector4& c)
{
    this->light.SetDiffuse(c);
}

inline void LightEntity::SetSpecular(const vector4& c)
{
    this->light.SetSpecular(c);
}

inline void LightEntity::SetAmbient(const vector4& c)
{
    this->light.SetAmbient(c);
}

inline void LightEntity::SetBackColor(const vector4& c)
{
    this->light.SetBackColor(c);
}

inline void LightEntity::SetBackFactor(float f)
{
    this->light.SetBackFactor(f);
}

inline void LightEntity::SetShadowIntensity(float i)
{
    this->light.SetShadowIntensity(i);
}

inline void LightEntity::SetCastShadows(bool b)
{
    this->light.SetCastShadows(b);
}

inline void LightEntity::SetLightTransform(const matrix44& m)
{
    this->lightTransform = m;
}

inline const matrix44& LightEntity::GetLightTransform() const
{
    return this->lightTransform;
}

inline void LightEntity::SetIntensity(float i)
{
    this->intensity = i;
}

inline float LightEntity::GetIntensity() const
{
    return this->intensity;
}

inline zLightNode* LightEntity::GetLightNode() const
{
    return this->refLightNode.get_unsafe();
}
}
