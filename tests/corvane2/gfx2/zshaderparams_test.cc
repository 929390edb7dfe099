/*
 * Tests a block that maps shader parameters to arguments. The arguments are packed in the order in
 * which their parameters were first set, and setting a parameter again overwrites its entry. Clear
 * forgets the entries but keeps the storage, and copies share nothing with their source except the
 * textures they refer to. Reading an unset parameter asserts, so callers ask IsParameterValid
 * first.
 */
#include "gfx2/zshaderparams.h"

#include <gtest/gtest.h>

#include "corvane2/kernel/kernelfixture.h"
#include "support/testenv.h"

namespace
{
using zShaderState::Param;

void ExpectNoArguments(const zShaderParams& block)
{
    EXPECT_EQ(0, block.GetNumValidParams());
    // Every parameter is asked, but only a wrong one adds a failure, which keeps the output short
    // and names the parameter.
    for (int p = 0; p < zShaderState::NumParameters; p++)
    {
        if (block.IsParameterValid(static_cast<Param>(p)))
        {
            ADD_FAILURE() << "parameter " << p << " reports an argument";
        }
    }
}

TEST(ZShaderParams, ANewBlockHasNoArgumentForAnyParameter)
{
    zShaderParams block;
    ExpectNoArguments(block);
}

TEST(ZShaderParams, SettingAParameterTwiceOverwritesItsOneEntry)
{
    zShaderParams block;
    block.SetArg(zShaderState::Time, zShaderArg(1.0f));
    block.SetArg(zShaderState::Time, zShaderArg(2.0f));
    EXPECT_EQ(1, block.GetNumValidParams());
    EXPECT_EQ(2.0f, block.GetArg(zShaderState::Time).GetFloat());
    EXPECT_EQ(zShaderState::Time, block.GetParamByIndex(0));

    // another type for the same parameter replaces the value as well
    block.SetArg(zShaderState::Time, zShaderArg(3));
    EXPECT_EQ(1, block.GetNumValidParams());
    EXPECT_EQ(3, block.GetArg(zShaderState::Time).GetInt());
}

TEST(ZShaderParams, ArgumentsArePackedInFirstSetOrder)
{
    zShaderParams block;
    block.SetArg(zShaderState::RgbaMask, zShaderArg(vector4(1, 0, 0, 1)));
    block.SetArg(zShaderState::Model, zShaderArg(matrix44()));
    block.SetArg(zShaderState::AlphaRef, zShaderArg(128));
    // RgbaMask is set a second time: the count stays 3 and its place stays 0, only the value
    // changes.
    block.SetArg(zShaderState::RgbaMask, zShaderArg(vector4(0, 1, 0, 1)));

    ASSERT_EQ(3, block.GetNumValidParams());
    const Param order[] = {zShaderState::RgbaMask, zShaderState::Model, zShaderState::AlphaRef};
    for (int i = 0; i < 3; i++)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(order[i], block.GetParamByIndex(i));
        // Comparing addresses proves that both ways of access reach the same entry, not just equal
        // values.
        EXPECT_EQ(&block.GetArgByIndex(i), &block.GetArg(order[i]));
    }
    // The y component is 1 only in the second value set.
    EXPECT_EQ(1.0f, block.GetArg(zShaderState::RgbaMask).GetVector4().y);
    EXPECT_EQ(128, block.GetArg(zShaderState::AlphaRef).GetInt());
}

TEST(ZShaderParams, ClearForgetsEveryArgumentButKeepsTheBlock)
{
    zShaderParams block;
    block.SetArg(zShaderState::Wind, zShaderArg(0.5f));
    block.SetArg(zShaderState::Swing, zShaderArg(0.25f));
    // This address is kept across Clear to see whether the storage is reused. It is compared,
    // never read through.
    const zShaderArg* first = &block.GetArgByIndex(0);
    block.Clear();
    ExpectNoArguments(block);

    // Swing had index 1 before Clear and now takes index 0, so an old index left behind would
    // show.
    block.SetArg(zShaderState::Swing, zShaderArg(1));
    EXPECT_EQ(1, block.GetNumValidParams());
    EXPECT_EQ(first, &block.GetArgByIndex(0)) << "the kept block must be reused";
    EXPECT_EQ(1, block.GetArg(zShaderState::Swing).GetInt());
    EXPECT_FALSE(block.IsParameterValid(zShaderState::Wind));
}

TEST(ZShaderParams, ABlockHoldsAsManyArgumentsAsItsSlotsCanIndex)
{
    zShaderParams block;
    for (int p = 0; p < zShaderParams::MaxArgs; p++)
    {
        // Each argument carries its parameter's number, so a wrong mapping from parameter to slot
        // would give a wrong value.
        block.SetArg(static_cast<Param>(p), zShaderArg(p));
    }
    ASSERT_EQ(zShaderParams::MaxArgs, block.GetNumValidParams());
    EXPECT_EQ(127, block.GetArg(static_cast<Param>(127)).GetInt());
    // Model's own enum value is 0, so it received the argument 0.
    EXPECT_EQ(0, block.GetArg(zShaderState::Model).GetInt());
}

TEST(ZShaderParams, CopiesAreIndependentBlocks)
{
    zShaderParams a;
    a.SetArg(zShaderState::Time, zShaderArg(1.0f));
    a.SetArg(zShaderState::Scale, zShaderArg(2.0f));
    // One copy is constructed and the other assigned over a block that already holds an entry,
    // which must disappear.
    zShaderParams b(a);
    zShaderParams c;
    c.SetArg(zShaderState::Noise, zShaderArg(true));
    c = a;
    // Changing and clearing the source must leave 1.0 and 2.0 in both copies.
    a.SetArg(zShaderState::Time, zShaderArg(9.0f));
    a.Clear();

    for (const zShaderParams* copy : {&b, &c})
    {
        ASSERT_EQ(2, copy->GetNumValidParams());
        EXPECT_EQ(1.0f, copy->GetArg(zShaderState::Time).GetFloat());
        EXPECT_EQ(2.0f, copy->GetArg(zShaderState::Scale).GetFloat());
        EXPECT_EQ(zShaderState::Scale, copy->GetParamByIndex(1));
    }
    EXPECT_FALSE(c.IsParameterValid(zShaderState::Noise));
}

class ShaderParamsTextureTest : public kerneltest::KernelTest
{
};

TEST_F(ShaderParamsTextureTest, TextureArgumentsInABlockFollowTheirTexture)
{
    zRoot* tex = this->ks->New("zroot", "/tex/diffuse");
    zShaderParams block;
    block.SetArg(zShaderState::DiffMap0, zShaderArg(tex));
    // growing the argument block moves the reference into the new block
    for (int p = zShaderState::DiffMap1; p <= zShaderState::DiffMap7; p++)
    {
        // Seven more arguments follow the texture, so the reference has to survive being moved.
        block.SetArg(static_cast<Param>(p), zShaderArg(p));
    }
    zShaderParams copy(block);
    EXPECT_EQ(tex, block.GetArg(zShaderState::DiffMap0).GetTexture());
    EXPECT_EQ(tex, copy.GetArg(zShaderState::DiffMap0).GetTexture());
    // The block and its copy add no count, so this destroys the texture and both references turn
    // null.
    tex->Release();
    EXPECT_EQ(nullptr, block.GetArg(zShaderState::DiffMap0).GetTexture());
    EXPECT_EQ(nullptr, copy.GetArg(zShaderState::DiffMap0).GetTexture());
}

TEST(ZShaderParamsDeathTest, MisuseIsAnAssertion)
{
    EXPECT_ENGINE_DEATH(zShaderParams().GetArg(zShaderState::Model), "index != -1");
    // NumParameters is the first value outside the range, which tests the bound exactly.
    EXPECT_ENGINE_DEATH(zShaderParams().SetArg(zShaderState::NumParameters, zShaderArg(1)),
                        "p < zShaderState::NumParameters");
    EXPECT_ENGINE_DEATH(zShaderParams().GetArg(zShaderState::InvalidParameter), "p < zShaderState::NumParameters");
    EXPECT_ENGINE_DEATH(
        {
            zShaderParams block;
            for (int p = 0; p <= zShaderParams::MaxArgs; p++)
            {
                // The last round asks for one argument more than MaxArgs. It reaches the size
                // check only because parameter number MaxArgs is itself still below NumParameters.
                block.SetArg(static_cast<Param>(p), zShaderArg(p));
            }
        },
        "this->args.Size\\(\\) < MaxArgs");
}
}
