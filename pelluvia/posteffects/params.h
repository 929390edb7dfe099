#pragma once
//------------------------------------------------------------------------------
//  PostEffects::Params: the complete look of one post-effect region: colour
//  saturation and balance, HDR bloom, fog, camera focus, the global light's
//  colours and direction, and the sky texture with its contrast and
//  brightness. The server keeps one as the look in effect and moves it toward
//  the target region's set with Blend.
//
//  A plain value type. The sky texture reference holds a count of the shared
//  engine texture: copies take a count of their own and the old texture of
//  the target gives its count back, so each set releases exactly what it
//  holds. Main thread only.
//------------------------------------------------------------------------------
#include "gfx2/ztexture2.h"
#include "kernel/zref.h"
#include "mathlib/matrix44.h"
#include "mathlib/vector4.h"
#include "util/zstring.h"

namespace PostEffects
{
class Params
{
public:
    // the neutral look: no tint, no fog to 5000 units, no sky texture
    Params();
    Params(const Params& rhs);
    // gives back the count of the sky texture
    ~Params();
    // copies every field; the sky texture changes its count as described above
    Params& operator=(const Params& rhs);

    // moves every blended field the share f of the way toward target; the light's
    // rotation turns toward the rotation of targetTransform (its translation is not
    // used); skyBlend rises toward 1, whatever the target's value. The sky texture
    // name and reference stay.
    void Blend(const Params& target, const matrix44& targetTransform, float f);
    // loads the texture skyTexture names, unless none is named or one is already held;
    // a texture that cannot be loaded is fatal, after a log line naming owner when one is
    // given (the level's object whose look names the sky)
    void LoadSkyTexture(const char* owner = nullptr);
    // gives back the held sky texture, if any
    void UnloadSkyTexture();
    // the held sky texture, or null
    zTexture2* GetSkyTexture() const;

    double lastTime;
    matrix44 lightTransform;
    float skyBlend;
    float saturation;
    float bloomScale;
    float brightPassThreshold;
    float fogNearDist;
    float fogFarDist;
    float fogHeight;
    float focusDist;
    float focusLength;
    float backLightFactor;
    float skyContrast;
    float skyBrightness;
    float lightShadowIntensity;
    vector4 bloomColor;
    vector4 balance;
    vector4 fogColor;
    vector4 lightDiffuse;
    vector4 lightOppositeColor;
    vector4 lightAmbient;
    zString skyTexture;

private:
    // takes a count of tex (may be null) and gives back the one of the old texture
    void SetSkyTextureRef(zTexture2* tex);

    zRef<zTexture2> skyTextureRef;
};

//------------------------------------------------------------------------------
inline zTexture2* Params::GetSkyTexture() const
{
    return this->skyTextureRef.get_unsafe();
}
}
