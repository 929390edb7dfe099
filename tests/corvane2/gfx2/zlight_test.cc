/*
 * Checks the light record through its getters: the values of a fresh zLight, copying by
 * assignment, and the conversion between type names and type values. The tests share no state, as
 * each builds its own lights or calls the static converters. Invalid input to the converters ends
 * in a fatal engine error, so those cases run as death tests that match the message.
 */
#include "gfx2/zlight.h"

#include "support/testenv.h"

#include <gtest/gtest.h>

TEST(ZLight, DefaultsAreAWhitePointLight)
{
    zLight l;
    EXPECT_TRUE(l.GetTransform() == matrix44::identity);
    EXPECT_EQ(l.GetType(), zLight::Point);
    EXPECT_EQ(l.GetRange(), 1.0f);
    EXPECT_TRUE(l.GetDiffuse() == vector4(1, 1, 1, 1));
    EXPECT_TRUE(l.GetSpecular() == vector4(1, 1, 1, 1));
    EXPECT_TRUE(l.GetAmbient() == vector4(0, 0, 0, 0));
    EXPECT_TRUE(l.GetBackColor() == vector4(0.45f, 0.52f, 0.608f, 1.0f));
    EXPECT_TRUE(l.GetShadowLightMask() == vector4(0, 0, 0, 0));
    EXPECT_EQ(l.GetBackFactor(), 0.0f);
    EXPECT_EQ(l.GetShadowIntensity(), 0.5f);
    EXPECT_FALSE(l.GetCastShadows());
}

TEST(ZLight, AssignmentCopiesTheWholeRecord)
{
    zLight a;
    a.SetType(zLight::Spot);
    a.SetRange(20.0f);
    // component_vector4(2, 1.0f) puts 1 into component 2 and 0 into the others, hence the (0, 0,
    // 1, 0) expected of the copy.
    a.SetShadowLightMask(component_vector4(2, 1.0f));
    a.SetCastShadows(true);
    zLight b;
    b = a;
    EXPECT_EQ(b.GetType(), zLight::Spot);
    EXPECT_EQ(b.GetRange(), 20.0f);
    EXPECT_TRUE(b.GetShadowLightMask() == vector4(0, 0, 1, 0));
    EXPECT_TRUE(b.GetCastShadows());
}

TEST(ZLight, TypeNamesConvertBothWays)
{
    struct Row { const char* name; zLight::Type type; } rows[] = {
        {"Point", zLight::Point}, {"Directional", zLight::Directional}, {"Spot", zLight::Spot},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(zLight::StringToType(r.name), r.type);
        EXPECT_STREQ(zLight::TypeToString(r.type), r.name);
    }
}

TEST(ZLightDeathTest, AnUnknownTypeNameIsFatalEvenInAnotherCase)
{
    EXPECT_ENGINE_DEATH(zLight::StringToType("point"), "zLight::StringToType\\(\\): invalid light type string 'point'!");
    EXPECT_ENGINE_DEATH(zLight::StringToType("Sun"), "zLight::StringToType\\(\\): invalid light type string 'Sun'!");
    EXPECT_ENGINE_DEATH(zLight::StringToType(nullptr), "expression: str");
}

TEST(ZLightDeathTest, AnUnknownTypeValueIsFatal)
{
    // The cast is needed because no enumerator stands for this case: 3 is none of the three types.
    EXPECT_ENGINE_DEATH(zLight::TypeToString(static_cast<zLight::Type>(3)),
                        "zLight::TypeToString\\(\\): invalid light type value '3'!");
}
