/*
 * Copies, blends and loads one set of look values together with a counted reference to its sky
 * texture. LoadSkyTexture takes the first count, assignment passes further counts on through
 * SetSkyTextureRef, and UnloadSkyTexture, which the destructor also calls, gives a set's count
 * back. Blend works in place on the numbers and the light's rotation and leaves the texture alone,
 * so a caller that fades between two skies has to take the second one from the target set itself.
 */
#include "posteffects/params.h"

#include "file/zfileserver2.h"
#include "gfx2/zgfxserver2.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "mathlib/quaternion.h"

namespace
{
// f is not clamped here; Server::BlendStep keeps it within 0 to 1. From 5000 toward 1000 with f =
// 0.25 the result is 5000 - 4000 * 0.25 = 4000.
float Lerp(float a, float b, float f)
{
    return a + (b - a) * f;
}

// w is mixed like the other components, so a colour's fourth value fades too.
vector4 Lerp(const vector4& a, const vector4& b, float f)
{
    return vector4(Lerp(a.x, b.x, f), Lerp(a.y, b.y, f), Lerp(a.z, b.z, f), Lerp(a.w, b.w, f));
}

// the rotation of m without its scale and translation: a region's transform carries its
// size in the axes, which must not reach the light's direction
quaternion RotationOf(const matrix44& m)
{
    vector3 x = m.x_axis();
    vector3 y = m.y_axis();
    vector3 z = m.z_axis();
    // A region scaled by 20 has axes of length 20; at length 1 they describe the turn alone, which
    // is what get_quaternion needs.
    x.norm();
    y.norm();
    z.norm();
    const matrix44 rot(x.x, x.y, x.z, 0.0f, y.x, y.y, y.z, 0.0f, z.x, z.y, z.z, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
    return rot.get_quaternion();
}
}

namespace PostEffects
{
//------------------------------------------------------------------------------
Params::Params() :
    lastTime(0.0),
    skyBlend(0.0f),
    saturation(1.0f),
    bloomScale(1.0f),
    brightPassThreshold(1.0f),
    fogNearDist(0.0f),
    fogFarDist(5000.0f),
    fogHeight(400.0f),
    focusDist(0.0f),
    focusLength(5000.0f),
    backLightFactor(0.0f),
    skyContrast(1.0f),
    skyBrightness(0.0f),
    lightShadowIntensity(0.5f),
    bloomColor(1.0f, 1.0f, 1.0f, 1.0f),
    balance(1.0f, 1.0f, 1.0f, 1.0f),
    fogColor(0.5f, 0.5f, 0.5f, 1.0f),
    lightDiffuse(1.0f, 1.0f, 1.0f, 1.0f),
    lightOppositeColor(0.5f, 0.5f, 0.5f, 1.0f),
    lightAmbient(0.2f, 0.2f, 0.2f, 1.0f)
{
}

//------------------------------------------------------------------------------
Params::Params(const Params& rhs) :
    Params()
{
    *this = rhs;
}

//------------------------------------------------------------------------------
Params::~Params()
{
    this->UnloadSkyTexture();
}

//------------------------------------------------------------------------------
Params& Params::operator=(const Params& rhs)
{
    if (this == &rhs)
    {
        return *this;
    }
    // The copy constructor also ends up here, so a field left out of this list would keep its
    // constructor default in each copy. A new field belongs here and in the constructor, and in
    // Blend if it is to fade.
    this->lastTime = rhs.lastTime;
    this->lightTransform = rhs.lightTransform;
    this->skyBlend = rhs.skyBlend;
    this->saturation = rhs.saturation;
    this->bloomScale = rhs.bloomScale;
    this->brightPassThreshold = rhs.brightPassThreshold;
    this->fogNearDist = rhs.fogNearDist;
    this->fogFarDist = rhs.fogFarDist;
    this->fogHeight = rhs.fogHeight;
    this->focusDist = rhs.focusDist;
    this->focusLength = rhs.focusLength;
    this->backLightFactor = rhs.backLightFactor;
    this->skyContrast = rhs.skyContrast;
    this->skyBrightness = rhs.skyBrightness;
    this->lightShadowIntensity = rhs.lightShadowIntensity;
    this->bloomColor = rhs.bloomColor;
    this->balance = rhs.balance;
    this->fogColor = rhs.fogColor;
    this->lightDiffuse = rhs.lightDiffuse;
    this->lightOppositeColor = rhs.lightOppositeColor;
    this->lightAmbient = rhs.lightAmbient;
    this->skyTexture = rhs.skyTexture;
    // Copying the bare reference would leave two holders with one count; this call adds the count
    // that the destructor later gives back.
    this->SetSkyTextureRef(rhs.skyTextureRef.get_unsafe());
    return *this;
}

//------------------------------------------------------------------------------
void Params::SetSkyTextureRef(zTexture2* tex)
{
    zTexture2* old = this->skyTextureRef.get_unsafe();
    // Server::ApplyTarget assigns the same region's look frame after frame; with the texture
    // unchanged no count moves.
    if (tex == old)
    {
        return;
    }
    // The new count is taken before the old one is released, and the release comes last because it
    // may destroy the old texture.
    if (tex)
    {
        tex->AddRef();
    }
    this->skyTextureRef.set(tex);
    if (old)
    {
        old->Release();
    }
}

//------------------------------------------------------------------------------
void Params::Blend(const Params& target, const matrix44& targetTransform, float f)
{
    this->skyBlend = this->skyBlend + (1.0f - this->skyBlend) * f;
    // Each call starts from where the last one stopped, so f is a share of the remaining way, not
    // of the whole fade. Saturation going from 1 to 0 with f = 1/3, 1/2, 1 passes 2/3 and 1/3 and
    // ends at 0.
    this->saturation = Lerp(this->saturation, target.saturation, f);
    this->bloomScale = Lerp(this->bloomScale, target.bloomScale, f);
    this->bloomColor = Lerp(this->bloomColor, target.bloomColor, f);
    this->brightPassThreshold = Lerp(this->brightPassThreshold, target.brightPassThreshold, f);
    this->fogNearDist = Lerp(this->fogNearDist, target.fogNearDist, f);
    this->fogFarDist = Lerp(this->fogFarDist, target.fogFarDist, f);
    this->fogHeight = Lerp(this->fogHeight, target.fogHeight, f);
    this->focusDist = Lerp(this->focusDist, target.focusDist, f);
    this->focusLength = Lerp(this->focusLength, target.focusLength, f);
    this->balance = Lerp(this->balance, target.balance, f);
    this->fogColor = Lerp(this->fogColor, target.fogColor, f);
    this->lightDiffuse = Lerp(this->lightDiffuse, target.lightDiffuse, f);
    this->lightOppositeColor = Lerp(this->lightOppositeColor, target.lightOppositeColor, f);
    this->lightAmbient = Lerp(this->lightAmbient, target.lightAmbient, f);
    this->backLightFactor = Lerp(this->backLightFactor, target.backLightFactor, f);
    this->skyContrast = Lerp(this->skyContrast, target.skyContrast, f);
    this->skyBrightness = Lerp(this->skyBrightness, target.skyBrightness, f);
    this->lightShadowIntensity = Lerp(this->lightShadowIntensity, target.lightShadowIntensity, f);

    // only the light's rotation turns; its translation row and fourth column stay
    quaternion q;
    // Both sides are stripped of their size, because lightTransform can itself be a whole region
    // transform that Server::ApplyTarget copied in.
    q.slerp(RotationOf(this->lightTransform), RotationOf(targetTransform), f);
    const matrix44 rot(q);
    for (int row = 0; row < 3; row++)
    {
        for (int col = 0; col < 3; col++)
        {
            this->lightTransform.m[row][col] = rot.m[row][col];
        }
    }
}

//------------------------------------------------------------------------------
void Params::LoadSkyTexture(const char* owner)
{
    // A held texture wins over a changed name: to switch skies, call UnloadSkyTexture first, then
    // load.
    if (this->skyTexture.IsEmpty() || this->skyTextureRef.isvalid())
    {
        return;
    }
    zTexture2* tex = zGfxServer2::Instance()->NewTexture(this->skyTexture.Get());
    z_assert(tex);
    if (!tex->IsLoaded())
    {
        // the device stands a placeholder in for a missing file; a region that names a sky
        // it does not ship is a fault of the level's data
        tex->SetFilename(this->skyTexture);
        if (!zFileServer2::Instance()->FileExists(this->skyTexture) || !tex->Load())
        {
            // The reference is not set yet, so the count from NewTexture must be given back here
            // or nobody would release it.
            tex->Release();
            if (owner)
            {
                // The fatal message below names only the texture, so the owner has to be logged
                // before it.
                LogPrintf("%s: the sky texture '%s' cannot be loaded\n", owner, this->skyTexture.Get());
            }
            FatalError("PostEffects::Entity(): failed to load sky texture '%s'!", this->skyTexture.Get());
            return;
        }
    }
    // NewTexture gave us the count the reference holds
    this->skyTextureRef.set(tex);
}

//------------------------------------------------------------------------------
void Params::UnloadSkyTexture()
{
    zTexture2* tex = this->skyTextureRef.get_unsafe();
    if (tex)
    {
        // The reference is cleared before the release, which may destroy the texture. A second
        // call finds null and does nothing; the name stays, so LoadSkyTexture can load it again.
        this->skyTextureRef.set(nullptr);
        tex->Release();
    }
}
}
