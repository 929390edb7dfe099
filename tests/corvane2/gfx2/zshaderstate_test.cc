/*
 * Pins the two-way mapping between shader parameter names and integer codes. A table holds chosen
 * names to fixed codes, a loop takes the codes 0 to 159 to their names and back, and the death
 * tests cover codes past the end and a null name.
 */
#include "gfx2/zshaderstate.h"

#include <gtest/gtest.h>

#include "support/testenv.h"

namespace
{
TEST(ZShaderState, NamesConvertToTheirCodesCaseSensitively)
{
    // The last three rows are near misses: a wrong letter case, an empty string and a trailing
    // space give 161, one past the count of 160.
    struct Row
    {
        const char* name;
        int param;
    } rows[] = {
        {"Model", 0},
        {"DiffMap0", 39},
        {"JointPalette", 76},
        {"Time", 77},
        {"CameraFocus", 127},
        {"RgbaMask", 159},
        {"model", 161},
        {"", 161},
        {"Model ", 161},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.param, zShaderState::StringToParam(row.name));
    }
    EXPECT_EQ(160, zShaderState::NumParameters);
    EXPECT_EQ(161, zShaderState::InvalidParameter);
}

TEST(ZShaderState, EveryParameterNameLeadsBackToItsCode)
{
    for (int p = 0; p < zShaderState::NumParameters; p++)
    {
        SCOPED_TRACE(p);
        const char* name = zShaderState::ParamToString(static_cast<zShaderState::Param>(p));
        // A null name has to stop the test here, because StringToParam asserts on null.
        ASSERT_NE(nullptr, name);
        EXPECT_EQ(p, zShaderState::StringToParam(name));
    }
}

TEST(ZShaderStateDeathTest, CodesOutsideTheListAndNullNamesAreAssertions)
{
    EXPECT_ENGINE_DEATH(zShaderState::ParamToString(zShaderState::NumParameters),
                        "\\(p >= 0\\) && \\(p < zShaderState::NumParameters\\)");
    EXPECT_ENGINE_DEATH(zShaderState::ParamToString(zShaderState::InvalidParameter), "p < zShaderState::NumParameters");
    EXPECT_ENGINE_DEATH(zShaderState::StringToParam(nullptr), "expression: str\n");
}
}
