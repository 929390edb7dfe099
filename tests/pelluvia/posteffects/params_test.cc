// Blending one post-effect look toward another.
#include "posteffects/params.h"

#include <cmath>

#include <gtest/gtest.h>

namespace
{
using PostEffects::Params;

// a look far from the defaults in every blended field
Params Evening()
{
    // Each field set here differs from its default, as saturation 0.4 against 1 and fogFarDist 110
    // against 5000, so a field that Blend left out would show up in the first test. The light's
    // transform is not set; the tests that need one turn it themselves.
    Params p;
    p.skyBlend = 0.75f;  // not a target: the current weight always rises toward 1
    p.saturation = 0.4f;
    p.bloomScale = 3.0f;
    p.brightPassThreshold = 0.25f;
    p.fogNearDist = 10.0f;
    p.fogFarDist = 110.0f;
    p.fogHeight = 40.0f;
    p.focusDist = 6.0f;
    p.focusLength = 50.0f;
    p.backLightFactor = 0.5f;
    p.skyContrast = 2.0f;
    p.skyBrightness = 0.5f;
    p.lightShadowIntensity = 1.0f;
    p.bloomColor = vector4(1.0f, 0.5f, 0.0f, 1.0f);
    p.balance = vector4(1.0f, 0.8f, 0.6f, 1.0f);
    p.fogColor = vector4(0.3f, 0.2f, 0.1f, 0.5f);
    p.lightDiffuse = vector4(1.0f, 0.6f, 0.3f, 1.0f);
    p.lightOppositeColor = vector4(0.1f, 0.1f, 0.3f, 1.0f);
    p.lightAmbient = vector4(0.05f, 0.05f, 0.1f, 1.0f);
    p.skyTexture = "textures:sky/evening.dds";
    return p;
}

TEST(PostEffectParamsTest, EachStepMovesTheShareOfWhatIsLeftAndTheSkyWeightRisesTowardOne)
{
    const Params target = Evening();
    Params p;
    // the server's steps at a steady frame: a third, a half of what is left, then all of it
    const float fractions[] = {1.0f / 3.0f, 0.5f, 1.0f};
    // The share of the whole way after each step: 1/3, then 1/3 + 1/2 of the remaining 2/3 = 2/3,
    // then all. Saturation thus goes 1, 0.8, 0.6, 0.4.
    const float reached[] = {1.0f / 3.0f, 2.0f / 3.0f, 1.0f};
    for (int i = 0; i < 3; i++)
    {
        SCOPED_TRACE(i);
        // p carries over from round to round, so each fraction applies to what the last step left.
        p.Blend(target, matrix44::identity, fractions[i]);
        const float r = reached[i];
        EXPECT_NEAR(1.0f + (0.4f - 1.0f) * r, p.saturation, 1e-5f);
        EXPECT_NEAR(1.0f + (3.0f - 1.0f) * r, p.bloomScale, 1e-5f);
        EXPECT_NEAR(1.0f + (0.25f - 1.0f) * r, p.brightPassThreshold, 1e-5f);
        EXPECT_NEAR(10.0f * r, p.fogNearDist, 1e-3f);
        // The tolerance grows with the value: near 5000 neighbouring floats lie about 0.0005
        // apart, so 1e-5 could not be met by rounding alone.
        EXPECT_NEAR(5000.0f + (110.0f - 5000.0f) * r, p.fogFarDist, 1e-2f);
        EXPECT_NEAR(400.0f + (40.0f - 400.0f) * r, p.fogHeight, 1e-3f);
        EXPECT_NEAR(6.0f * r, p.focusDist, 1e-4f);
        EXPECT_NEAR(5000.0f + (50.0f - 5000.0f) * r, p.focusLength, 1e-2f);
        EXPECT_NEAR(0.5f * r, p.backLightFactor, 1e-5f);
        EXPECT_NEAR(1.0f + r, p.skyContrast, 1e-5f);
        EXPECT_NEAR(0.5f * r, p.skyBrightness, 1e-5f);
        EXPECT_NEAR(0.5f + 0.5f * r, p.lightShadowIntensity, 1e-5f);
        EXPECT_NEAR(1.0f - 0.5f * r, p.bloomColor.y, 1e-5f);
        EXPECT_NEAR(1.0f - 0.4f * r, p.balance.z, 1e-5f);
        EXPECT_NEAR(0.5f + (0.1f - 0.5f) * r, p.fogColor.z, 1e-5f);
        EXPECT_NEAR(1.0f - 0.5f * r, p.fogColor.w, 1e-5f);
        EXPECT_NEAR(1.0f - 0.7f * r, p.lightDiffuse.z, 1e-5f);
        EXPECT_NEAR(0.5f + (0.3f - 0.5f) * r, p.lightOppositeColor.z, 1e-5f);
        EXPECT_NEAR(0.2f + (0.05f - 0.2f) * r, p.lightAmbient.x, 1e-5f);
        EXPECT_NEAR(r, p.skyBlend, 1e-5f) << "toward 1, not toward the target's 0.75";
    }
    EXPECT_TRUE(p.skyTexture.IsEmpty()) << "the sky's name is not blended";
    // The target's texture pointer is not taken over either.
    EXPECT_EQ(nullptr, p.GetSkyTexture());
}

TEST(PostEffectParamsTest, TheLightTurnsTowardTheTargetsRotationAndKeepsItsPlaceAndSize)
{
    // the target region is scaled and placed far away: only its rotation may reach the light
    matrix44 target;
    target.scale(vector3(30.0f, 30.0f, 30.0f));
    target.rotate_y(1.5707963f);
    target.translate(vector3(100.0f, 5.0f, -40.0f));
    Params p;
    // Row 3 holds the translation, so the light stands at (1, 20, 0), far from the target's (100,
    // 5, -40).
    p.lightTransform.m[3][0] = 1.0f;
    p.lightTransform.m[3][1] = 20.0f;
    p.lightTransform.m[3][3] = 1.0f;

    // Half of the quarter turn from an unturned light is 0.785 radians.
    p.Blend(Params(), target, 0.5f);
    matrix44 halfway;
    halfway.rotate_y(0.78539816f);
    halfway.set_translation(vector3(1.0f, 20.0f, 0.0f));
    // Comparing whole matrices checks the turn, the unit size and the kept place at once; a leaked
    // scale of 30 would fail here.
    EXPECT_TRUE(halfway.isequal(p.lightTransform, 1e-5f));

    // Goes on from the halfway light, so a fraction of 1 covers the remaining eighth of a turn.
    p.Blend(Params(), target, 1.0f);
    matrix44 quarter;
    quarter.rotate_y(1.5707963f);
    quarter.set_translation(vector3(1.0f, 20.0f, 0.0f));
    EXPECT_TRUE(quarter.isequal(p.lightTransform, 1e-5f));
}

TEST(PostEffectParamsTest, AStepOfNothingLeavesTheLookAsItWas)
{
    // a step of 0 (the frame that begins a blend) leaves every value where it was
    Params p = Evening();
    // The target's rotation is the identity, so the light needs a turn of its own for an unwanted
    // step to show.
    p.lightTransform.rotate_x(0.3f);
    const Params before = p;
    p.Blend(Params(), matrix44::identity, 0.0f);
    // Exact comparison holds because adding zero times the difference changes nothing; the light's
    // matrix below is allowed some rounding.
    EXPECT_EQ(before.saturation, p.saturation);
    EXPECT_EQ(before.fogFarDist, p.fogFarDist);
    EXPECT_EQ(before.skyBlend, p.skyBlend);
    EXPECT_TRUE(before.lightTransform.isequal(p.lightTransform, 1e-5f));
}
}
